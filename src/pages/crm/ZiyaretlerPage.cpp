/*
 * Draws visit records in three tabs and keeps the filters they share. The page owns the widgets
 * and the state owns the search text, dates, statuses and users. The state's setters only store a
 * value, so the caller has to redraw through yenile. That method turns the filters into a request,
 * puts the list widget built by CrmBack into the shown tab and then starts a separate read that
 * fills the export rows. Page methods that wait for a dialog check a QPointer before they touch
 * the page again.
 */
#include "ZiyaretlerPage.h"

#include "BaseRepository.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KwDateTime.h"
#include "KwDialogs.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwMultipleSelectBox.h"
#include "KwSearchBar.h"
#include "KwTema.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using namespace KavDeger;

namespace {

// Private use code points, which fit one char16_t and become pictures only through an icon font.
constexpr char16_t pdfGlifi = 0xe415;
constexpr char16_t tabloGlifi = 0xe265;
constexpr char16_t ekleGlifi = 0xe145;
constexpr char16_t kisiGlifi = 0xe7fd;

} // namespace

ZiyaretlerPageState::ZiyaretlerPageState(const QDateTime &simdi, QObject *parent)
    : QObject(parent)
{
    // The range opens at 1 January of the year of simdi, 00:00, and ends at simdi itself: 14 May
    // 10:30 gives 1 January 00:00 to 14 May 10:30.
    filtre = { { L("TARIH1"), QDateTime(QDate(simdi.date().year(), 1, 1), QTime(0, 0)) }, { L("TARIH2"), simdi },
        { L("DURUM"), QVariantList { 1, 2 } }, { L("KULLANICI"), -1 } };
    const QVariantMap ben = KavLocalStorage().storagePersonelGetirMapped();
    secilenKullanicilar = { tamsayi(ben.value(L("CLIENT_SLSMAN_REF")), -1) };
    // A lone placeholder row, which stands until kullanicilariGetir replaces the whole list.
    kullanicilar = { QVariantMap { { L("ID"), -1 }, { L("CLIENT_NAME"), dil("Seçiniz") } } };
}

// Turns a filter value into numbers for the request. Values that bos accepts are left out, since
// toLongLong would turn them into 0; [1, "2"] gives [1, 2], and a null variant gives an empty
// list.
QList<qint64> ZiyaretlerPageState::sayilar(const QVariant &liste)
{
    QList<qint64> l;
    for (const QVariant &v : liste.toList())
        if (!bos(v))
            l << v.toLongLong();
    return l;
}

void ZiyaretlerPageState::kullanicilariGetir()
{
    const QVariantMap ben = KavLocalStorage().storagePersonelGetirMapped();
    const bool yonetici = tamsayi(ben.value(L("AUTH_ID"))) == 1;
    const qint64 benId = tamsayi(ben.value(L("ID")), -1);
    QVariantList l;
    for (const QVariantMap &u : BaseRepository(L("M_USER")).getAll()) {
        // The fallback is -2 here and -1 for the user's own ID, so a row without an ID or
        // PARENT_ID cannot match a user whose own ID is missing.
        const qint64 id = tamsayi(u.value(L("ID")), -2);
        // Only one level down is taken. For own ID 5, a row with PARENT_ID 5 is kept, but a row
        // whose PARENT_ID is 8 is left out even when user 8 reports to 5.
        if (yonetici || id == benId || tamsayi(u.value(L("PARENT_ID")), -2) == benId)
            l << u;
    }
    kullanicilar = l;
    Q_EMIT degisti();
}

// Builds a new request from the current filters at each call. The list widget and the export read
// both start from it, so a filter added here reaches the two alike.
CrmBack::ListeIstegi ZiyaretlerPageState::listeIstegi(qint64 tur) const
{
    CrmBack::ListeIstegi i;
    i.turler = { tur };
    i.cariID = -1;
    i.aranan = aranan;
    i.tarih1 = filtre.value(L("TARIH1")).toDateTime();
    i.tarih2 = filtre.value(L("TARIH2")).toDateTime();
    i.durumlar = sayilar(filtre.value(L("DURUM")));
    i.kullaniciID = filtre.value(L("KULLANICI")).toLongLong();
    i.secilenKullaniciIdList = sayilar(secilenKullanicilar);
    i.unvan = true;
    return i;
}

QCoro::Task<void> ZiyaretlerPageState::crmKayitlariGetirMetod(qint64 tur)
{
    QPointer<ZiyaretlerPageState> ben(this);
    // Numbers the reads so that only the newest may store rows. If tab 1 takes number 1 and tab 2
    // takes number 2, a late answer to the first finds 1 != 2 and is dropped.
    const int okuma = ++m_okuma;
    // The request is a local of the coroutine, so it stays alive and unchanged during the wait
    // even if the filters move on.
    const CrmBack::ListeIstegi i = listeIstegi(tur);
    const auto satirlar = co_await m_crm.crmKayitlariGetir(
        i.tarih1, i.tarih2, i.durumlar, i.cariID, i.aranan, i.kullaniciID, i.secilenKullaniciIdList);
    // The rows of the tab drawn last; a failed read keeps what an export would take.
    if (!ben || okuma != m_okuma || !satirlar)
        co_return;
    disaAktarim = CrmBack::disaAktarimSatirlari(*satirlar, tur);
}

QCoro::Task<QString> ZiyaretlerPageState::exceleAktar()
{
    // A local back end lives in the coroutine's own frame until the export ends, so it does not
    // depend on the lifetime of m_crm.
    CrmBack crm;
    co_return co_await crm.exceleAktar(disaAktarim);
}

QCoro::Task<void> ZiyaretlerPageState::pdfYazdir()
{
    CrmBack crm;
    co_await crm.pdfYazdir(disaAktarim);
}

void ZiyaretlerPageState::tarihSecildi(const QString &alan, const QVariant &deger)
{
    // The type must be exactly QDate. A string is refused even when it reads like a date, because
    // QVariant could otherwise convert it silently.
    if (deger.typeId() != QMetaType::QDate || !deger.toDate().isValid())
        return;
    filtre.insert(alan, QDateTime(deger.toDate(), QTime(0, 0)));
}

void ZiyaretlerPageState::durumlarSecildi(const QVariantList &durumlar)
{
    filtre.insert(L("DURUM"), durumlar);
}

void ZiyaretlerPageState::kullanicilarSecildi(const QVariantList &kullanicilar)
{
    secilenKullanicilar = kullanicilar;
}

ZiyaretlerPage::ZiyaretlerPage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new ZiyaretlerPageState(QDateTime::currentDateTime(), this))
{
    setObjectName(L("ziyaretlerPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("Crm"), KwAppBar::Gorunum::Tema);
    KwAppBar *bar = cerceve->baslikCubugu();
    QToolButton *pdf = bar->ikonAksiyonu(pdfGlifi, L("pdfButonu"));
    QToolButton *excel = bar->ikonAksiyonu(tabloGlifi, L("excelButonu"));
    QToolButton *ekle = bar->ikonAksiyonu(ekleGlifi, L("ekleButonu"));
    // The returned task is dropped on purpose-free ground: a QCoro task starts at once and runs on
    // without its handle.
    connect(pdf, &QToolButton::clicked, this, [this] { m_durum->pdfYazdir(); });
    connect(excel, &QToolButton::clicked, this, [this] { m_durum->exceleAktar(); });
    connect(ekle, &QToolButton::clicked, this, [this] { yeniZiyaret(); });

    m_sekmeler = new QTabWidget;
    m_sekmeler->setObjectName(L("sekmeler"));
    // The order fixes the visit type, since gecerliTur is the tab index plus one: ziyaret is 1,
    // firsat 2, destek 3.
    for (const char *ad : { "ziyaret", "firsat", "destek" }) {
        auto *sekme = new QWidget;
        auto *k = new QVBoxLayout(sekme);
        KwSearchBar::Ayarlar a;
        a.icons = { { KwIkon::ikon(KwIkon::filtre, KwTema::renk()), KwTema::renk(), L("filtre") } };
        a.onSubmit = [this](const QString &t) {
            // The text must be stored before yenile, which copies aranan back into the field and
            // would otherwise overwrite what was typed.
            m_durum->aranan = t;
            yenile();
        };
        a.onIconPressed = [this](const QString &id) {
            if (id == QLatin1String("filtre"))
                filtreAc();
        };
        auto *arama = new KwSearchBar(a);
        arama->setObjectName(L("arama_%1").arg(m_aramalar.size() + 1));
        k->addWidget(arama);
        auto *icerik = new QVBoxLayout;
        icerik->setContentsMargins(0, 0, 0, 0);
        k->addLayout(icerik, 1);
        // Both lists are indexed by tab position, so they must grow in step with addTab.
        m_aramalar << arama;
        m_icerikler << icerik;
        m_sekmeler->addTab(sekme, dil(ad));
    }
    cerceve->govdeEkle(m_sekmeler);
    // Connected after the tabs are added, because the first addTab already changes the current
    // index and would cause an extra draw and read.
    connect(m_sekmeler, &QTabWidget::currentChanged, this, [this] { yenile(); });
    // Queued, so the redraw asked for by kullanicilariGetir below runs after the constructor has
    // returned.
    connect(m_durum, &ZiyaretlerPageState::degisti, this, &ZiyaretlerPage::yenile, Qt::QueuedConnection);
    yenile();
    m_durum->kullanicilariGetir();
}

qint64 ZiyaretlerPage::gecerliTur() const
{
    return m_sekmeler->currentIndex() + 1;
}

void ZiyaretlerPage::yenile()
{
    const int sekme = m_sekmeler->currentIndex();
    // One search text for the three tabs.
    if (m_aramalar.at(sekme)->alan()->text() != m_durum->aranan)
        m_aramalar.at(sekme)->alan()->setText(m_durum->aranan);
    // All three tabs are emptied, not just the shown one, so a hidden tab cannot keep a list made
    // with older filters. It is built again when currentChanged brings it up.
    for (QVBoxLayout *l : std::as_const(m_icerikler))
        KwListeCercevesi::temizle(l);
    const qint64 tur = gecerliTur();
    CrmBack::ListeIstegi istek = m_durum->listeIstegi(tur);
    QPointer<ZiyaretlerPage> ben(this);
    // The callback may outlive the page, hence the QPointer. The call is queued because yenile
    // clears the layout that holds the calling list, which should not happen while that list's
    // code is still running.
    istek.degisti = [ben] {
        if (ben)
            QMetaObject::invokeMethod(ben, &ZiyaretlerPage::yenile, Qt::QueuedConnection);
    };
    QWidget *liste = CrmBack::crmKayitlari(std::move(istek));
    liste->setObjectName(L("ziyaretListesi_%1").arg(tur));
    m_icerikler.at(sekme)->addWidget(liste);
    m_durum->crmKayitlariGetirMetod(tur);
}

QCoro::Task<void> ZiyaretlerPage::yeniZiyaret()
{
    QPointer<ZiyaretlerPage> ben(this);
    // The modal's result is not used: the list is read again however the editor was closed.
    co_await SayfaKayitlari::modalAc(this, L("ZiyaretYonetimPage"));
    if (ben)
        yenile();
}

QCoro::Task<void> ZiyaretlerPage::filtreAc()
{
    QPointer<ZiyaretlerPage> ben(this);
    // The sheet edits these lists in place while it is open.
    auto durumlar = std::make_shared<QVariantList>(m_durum->filtre.value(L("DURUM")).toList());
    // The select boxes receive raw pointers to these lists. The builder and the callbacks share
    // ownership, which keeps the pointers valid each time the sheet is rebuilt.
    auto kullanicilar = std::make_shared<QVariantList>(m_durum->secilenKullanicilar);
    // A named content, not a temporary of the awaited call: this compiler released the
    // temporary's captures twice when the sheet closed.
    const KwDialogs::SheetIcerigi icerik = [this, durumlar, kullanicilar](const std::function<void()> &yenile) -> QWidget * {
        // Inside this builder yenile means the sheet's rebuild function and hides the page method
        // of the same name.
        auto *w = new QWidget;
        auto *k = new QVBoxLayout(w);
        const auto tarih = [this, k](const char *baslik, const char *alan) {
            KwDateTime::Ayarlar a;
            a.value = m_durum->filtre.value(QLatin1String(alan)).toDateTime().date();
            a.title = new QLabel(dil(baslik));
            // alan is captured as a bare pointer, which holds only because the callers below pass
            // string literals.
            a.onChanged = [this, alan](const QVariant &v) { m_durum->tarihSecildi(QLatin1String(alan), v); };
            auto *d = new KwDateTime(a);
            d->setObjectName(QLatin1String(alan));
            k->addWidget(d);
            KwListeCercevesi::ayracEkle(k);
        };
        tarih("baslangic_tarihi", "TARIH1");
        tarih("bitis_tarihi", "TARIH2");
        auto *durum = new KwMultipleSelectBox(dil("Durum"), L("ID"), L("NAME"), nullptr,
            Static::staticListe().value(L("ZIYARET_DURUM_TURLERI")), durumlar.get(),
            [this, durumlar, yenile](const QVariantList &l) {
                *durumlar = l;
                // The state takes the choice at once, so closing the sheet does not undo it; the
                // visit list itself follows after the sheet closes.
                m_durum->durumlarSecildi(l);
                // The boxes show what was chosen only when the sheet is built again.
                yenile();
            });
        durum->setObjectName(L("DURUM"));
        k->addWidget(durum);
        KwListeCercevesi::ayracEkle(k);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(kisiGlifi, KwTema::renk()));
        // Keyed by SLSMAN_REF, not by ID, in line with the constructor's preselected value, which
        // comes from CLIENT_SLSMAN_REF.
        auto *kullanici = new KwMultipleSelectBox(dil("Kullanıcı"), L("SLSMAN_REF"), L("DEFINITION_"), ikon,
            m_durum->kullanicilar, kullanicilar.get(),
            [this, kullanicilar, yenile](const QVariantList &l) {
                *kullanicilar = l;
                m_durum->kullanicilarSecildi(l);
                yenile();
            },
            true);
        kullanici->setObjectName(L("KULLANICI"));
        k->addWidget(kullanici);
        KwListeCercevesi::ayracEkle(k);
        return w;
    };
    KwDialogs dialogs;
    co_await dialogs.showBottomModal(this, icerik);
    if (ben)
        yenile();
}
