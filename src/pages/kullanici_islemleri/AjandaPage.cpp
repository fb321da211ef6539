/*
 * Shows a calendar with the days that have entries marked, and below it the entries of the chosen
 * day. The state object loads the user's entries, keeps them and filters them by local date, so
 * choosing a day needs no request. Its degisti signal makes the page redraw both marks and list.
 * Closing the entry dialog loads everything again and then recomputes the day's list. While the
 * page redraws, a flag silences the calendar's own signals so that they don't feed back into the
 * state.
 */
#include "AjandaPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwTema.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

using namespace KavDeger;

namespace {

QVariantMap icerik(const QVariantMap &kayit)
{
    // The field may hold a ready map or JSON text. Other types, and JSON that isn't an object,
    // give an empty map, so such an entry is still listed, with a blank title and description.
    const QVariant v = kayit.value(L("OZEL_ALAN1"));
    if (v.typeId() == QMetaType::QVariantMap)
        return v.toMap();
    if (v.typeId() != QMetaType::QString)
        return {};
    const QVariant okunan = KavJson::parse(v.toString().toUtf8());
    return okunan.typeId() == QMetaType::QVariantMap ? okunan.toMap() : QVariantMap();
}

QString metin(const QVariant &v)
{
    return bos(v) ? QString() : v.toString();
}

} // namespace

AjandaPageState::AjandaPageState(const QDateTime &acilis, QObject *parent)
    : QObject(parent)
    , m_secili(acilis)
{
}

QCoro::Task<void> AjandaPageState::ac()
{
    QPointer<AjandaPageState> ben(this);
    co_await verileriGetir();
    if (!ben)
        co_return;
    // verileriGetir replaces only the full set of entries; the chosen day's list has to be
    // filtered from it here and announced again.
    m_gunluk = getVeriler(m_secili);
    Q_EMIT degisti();
}

QCoro::Task<void> AjandaPageState::verileriGetir()
{
    QPointer<AjandaPageState> ben(this);
    const KavHttp::Form form { { L("kullaniciID"),
        QString::number(tamsayi(KavLocalStorage().storagePersonelGetirMapped().value(L("ID")), -1)) } };
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(L("/DigerIslemler/AjandaKayitlariGetir"), form);
    if (!ben)
        co_return;
    if (s.kod() == 1) {
        // The old entries are dropped only once a successful answer is in hand. Elements that
        // aren't maps are skipped.
        m_kayitlar.clear();
        for (const QVariant &v : s.SonucJSON.toList())
            if (v.typeId() == QMetaType::QVariantMap)
                m_kayitlar << v.toMap();
    } else {
        // the entries shown stay; the reason is said and logged
        KwDialogs::snackBar(dil("Uyarı"), kwOkumaHatasi(dil("İşlem sırasında bir hata oluştu"), s), 4000);
    }
    Q_EMIT degisti();
}

std::optional<QDateTime> AjandaPageState::kayitZamani(const QVariantMap &kayit)
{
    const auto t = KavTarih::oku(metin(kayit.value(L("TARIH"))));
    if (!t || !t->gecerli())
        return std::nullopt;
    // Days are compared in local time: at UTC+3 an entry of 22:30 UTC on 1 May belongs to 2 May,
    // 01:30.
    return t->zaman.toLocalTime();
}

QList<QVariantMap> AjandaPageState::getVeriler(const QDateTime &gun) const
{
    // The whole date is compared: an entry of last year is not listed on this year's day.
    const QDate aranan = gun.date();
    QList<QVariantMap> l;
    for (const QVariantMap &k : m_kayitlar) {
        const auto z = kayitZamani(k);
        // An entry whose date can't be read is listed under no day; isaretliGunler skips it as
        // well.
        if (z && z->date() == aranan)
            l << k;
    }
    return l;
}

QSet<QDate> AjandaPageState::isaretliGunler() const
{
    // Several entries on one day give a single date to mark.
    QSet<QDate> s;
    for (const QVariantMap &k : m_kayitlar)
        if (const auto z = kayitZamani(k))
            s.insert(z->date());
    return s;
}

void AjandaPageState::tarihSec(const QDateTime &secilen, const QDateTime &odak)
{
    Q_UNUSED(secilen);
    m_secili = odak;
    // Filtered from the entries already held, without a request.
    m_gunluk = getVeriler(m_secili);
    Q_EMIT degisti();
}

void AjandaPageState::ayDegisti(int yil, int ay)
{
    // Turning the month moves the date to its first day but sends no signal, so the list on screen
    // stays as it was. An entry added now gets this date as its tarih.
    m_secili = QDateTime(QDate(yil, ay, 1), QTime(0, 0), Qt::UTC);
}

QCoro::Task<void> AjandaPageState::ajandaKayitEkleGuncelle(QWidget *context, qint64 dataId)
{
    QPointer<AjandaPageState> ben(this);
    const QVariantMap argumanlar { { L("dataId"), dataId }, { L("tarih"), m_secili } };
    // The page can be closed while the dialog is open, so ben is tested after this wait and again
    // after the reload.
    co_await SayfaKayitlari::modalAc(context, L("AjandaYonetimPage"), argumanlar);
    if (!ben)
        co_return;
    // The dialog's result isn't looked at; the entries are loaded again however it was closed.
    co_await verileriGetir();
    if (!ben)
        co_return;
    // Choosing the same day again rebuilds its list from the fresh entries and redraws.
    tarihSec(m_secili, m_secili);
}

QString AjandaPageState::baslik(const QVariantMap &kayit)
{
    return metin(icerik(kayit).value(L("BASLIK")));
}

QString AjandaPageState::aciklama(const QVariantMap &kayit)
{
    return metin(icerik(kayit).value(L("ACIKLAMA")));
}

QString AjandaPageState::altSatir(const QVariantMap &kayit)
{
    const auto z = kayitZamani(kayit);
    // The separator stays even when a side is empty: a customer without a readable date gives the
    // name followed by " - ".
    return metin(kayit.value(L("CARI_UNVAN"))) + L(" - ") + (z ? Ortak::tarihGoster(*z, true) : QString());
}

AjandaPage::AjandaPage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new AjandaPageState(QDateTime::currentDateTime(), this))
{
    setObjectName(L("AjandaPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, dil("AjandaPage"));
    QToolButton *ekle = bar->ikonAksiyonu(KwIkon::glifKodu(L("add")), L("ekleButonu"));
    // -1 stands for a new entry; a click on a listed one passes its ID instead.
    connect(ekle, &QToolButton::clicked, this, [this] { m_durum->ajandaKayitEkleGuncelle(this, -1); });
    kolon->addWidget(bar);

    m_takvim = new QCalendarWidget;
    m_takvim->setObjectName(L("takvim"));
    // month and day names in the language the user chose
    const QString dilKodu = Static::yukluCulture();
    m_takvim->setLocale(dilKodu.isEmpty() ? QLocale(QLocale::Turkish, QLocale::Turkey) : QLocale(dilKodu));
    m_takvim->setGridVisible(false);
    m_takvim->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    const QDate bugun = QDate::currentDate();
    m_takvim->setDateRange(bugun.addDays(-999), bugun.addDays(999));
    // Set before the signals are connected, so this first selection doesn't reach tarihSec.
    m_takvim->setSelectedDate(m_durum->seciliGun().date());
    kolon->addWidget(m_takvim);
    connect(m_takvim, &QCalendarWidget::selectionChanged, this, [this] {
        // ciz sets the selection itself. Without this check that would call tarihSec, whose signal
        // calls ciz again.
        if (m_ciziyor)
            return;
        // Midnight UTC merely carries the calendar day: date() gives back the day picked, with no
        // shift to local time.
        const QDateTime gun(m_takvim->selectedDate(), QTime(0, 0), Qt::UTC);
        m_durum->tarihSec(gun, gun);
    });
    connect(m_takvim, &QCalendarWidget::currentPageChanged, this, [this](int yil, int ay) {
        if (m_ciziyor)
            return;
        m_durum->ayDegisti(yil, ay);
    });

    auto *ayrac = new QFrame;
    ayrac->setFixedHeight(2);
    ayrac->setStyleSheet(L("background: %1").arg(KwTema::renk().name()));
    kolon->addWidget(ayrac);

    kolon->addWidget(KwListeCercevesi::kaydirmaliListe(&m_liste), 1);
    connect(m_durum, &AjandaPageState::degisti, this, &AjandaPage::ciz);
    // The page is drawn once without entries, so it has its layout before the server answers. The
    // signal is connected before ac starts, so the loaded entries bring a redraw.
    ciz();
    m_durum->ac();
}

void AjandaPage::ciz()
{
    m_ciziyor = true;
    // The calendar keeps a day's format until it is replaced. The old marks are reset first, or a
    // day whose last entry was deleted would stay marked.
    for (const QDate &g : std::as_const(m_isaretli))
        m_takvim->setDateTextFormat(g, QTextCharFormat());
    m_isaretli = m_durum->isaretliGunler();
    QTextCharFormat isaret;
    isaret.setFontWeight(QFont::Bold);
    isaret.setFontUnderline(true);
    isaret.setForeground(KwTema::renk());
    for (const QDate &g : std::as_const(m_isaretli))
        m_takvim->setDateTextFormat(g, isaret);
    // A month turned to keeps its page: the selection shown moves only with a chosen day.
    const QDate secili = m_durum->seciliGun().date();
    if (secili.year() == m_takvim->yearShown() && secili.month() == m_takvim->monthShown())
        m_takvim->setSelectedDate(secili);
    // Lowered only after the selection is set, since setSelectedDate can emit the signals the flag
    // holds back.
    m_ciziyor = false;

    KwListeCercevesi::temizle(m_liste);
    for (const QVariantMap &k : m_durum->ajandaNotifier()) {
        auto *kutu = new KwTiklanabilir;
        kutu->setObjectName(L("ajandaKaydi:") + metin(k.value(L("ID"))));
        kutu->setFrameShape(QFrame::StyledPanel);
        kutu->setStyleSheet(L("KwTiklanabilir { border: 1px solid #d0d0d0; border-radius: 8px; }"));
        auto *l = new QVBoxLayout(kutu);
        QLabel *b = KwListeParcalari::etiket(AjandaPageState::baslik(k));
        b->setObjectName(L("baslik"));
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        QLabel *a = KwListeParcalari::etiket(AjandaPageState::aciklama(k));
        a->setObjectName(L("aciklama"));
        a->setWordWrap(true);
        // Room for two lines of text: a line spacing of 16 gives 34 pixels, and longer
        // descriptions are cut off.
        a->setMaximumHeight(a->fontMetrics().lineSpacing() * 2 + 2);
        QLabel *alt = KwListeParcalari::etiket(AjandaPageState::altSatir(k));
        alt->setObjectName(L("altSatir"));
        l->addWidget(b);
        l->addWidget(a);
        l->addWidget(alt);
        // Read out here so that the click handler holds its own copy of the number and not a
        // reference to the loop's entry.
        const qint64 id = tamsayi(k.value(L("ID")), -1);
        connect(kutu, &KwTiklanabilir::tiklandi, this, [this, id] { m_durum->ajandaKayitEkleGuncelle(this, id); });
        m_liste->addWidget(kutu);
    }
    // Takes up the leftover height, so a few boxes stay together at the top.
    m_liste->addStretch(1);
}
