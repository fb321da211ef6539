/*
 * Builds the report grid with a drawer of two dates and, for some users, a box of salesmen, then
 * runs the first query. Changes in the drawer only go into the shared state; the drawer's callback
 * starts the query that uses them. The salesmen offered come from the first successful answer, so
 * the box is drawn empty at first and drawn again once that answer is in. In SMS mode a tap on a
 * row passes that row on to the message sender.
 */
#include "AyrintiliTahsilatPage.h"

#include "KavDeger.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwDateTime.h"
#include "KwIkon.h"
#include "KwMultipleSelectBox.h"
#include "KwTema.h"
#include "RaporCercevesi.h"
#include "RaporSayfasiBack.h"
#include "Static.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

constexpr char16_t kisiIkonu = 0xe7fd; // person

KwCells sutunlar()
{
    // Date columns come from the shared report helper, the other types are built directly; a
    // column given no type is a string.
    const auto s = [](const char *baslik, const char *alan, EnmCellType t = EnmCellType::string) {
        return t == EnmCellType::dateTime ? RaporSayfasiBack::tarihSutunu(L(baslik), L(alan))
                                          : std::make_shared<KwCell>(L(baslik), L(alan), t);
    };
    return { s("Kod", "CARI_KODU"), s("Ünvan", "CARI_UNVAN"), s("Fiş No", "FISNO"), s("Tür", "TURU"),
        s("Plasiyer", "SALESMAN_NAME"), s("Tarih", "TARIH", EnmCellType::dateTime),
        s("Vade", "VADE", EnmCellType::dateTime), s("Gün", "GECEN_GUN"), s("Tutar", "TUTAR", EnmCellType::money),
        s("Ödenen", "ODENEN", EnmCellType::money), s("Kalan", "KALAN", EnmCellType::money) };
}

} // namespace

AyrintiliTahsilatPage::AyrintiliTahsilatPage(
    qint64 satisElemaniId, QList<qint64> satisElemaniListesi, int tur, bool smsModu, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<AyrintiliTahsilatPageState>(satisElemaniId, std::move(satisElemaniListesi), tur, smsModu))
{
    setObjectName(L("ayrintiliTahsilatPage"));
    m_cerceve = std::make_unique<RaporCercevesi>(this, Static::getLangData(m_state->baslikAnahtari()), sutunlar());
    // The salesmen passed to the page start out as the box's selection.
    for (qint64 n : m_state->secilenler)
        m_secili << n;
    QVBoxLayout *k = m_cerceve->cekmeceEkle([this] { ayrintiliTahsilatGetir(); });
    // The member pointer lets one lambda build both date fields, each writing to its own date in
    // the state.
    const auto tarih = [this, k](QDateTime AyrintiliTahsilatPageState::*alan, const char *baslik, const char *ad) {
        KwDateTime::Ayarlar a;
        a.value = ((*m_state).*alan).date();
        a.title = new QLabel(D(baslik));
        // The callback holds the state itself, not the page, so it stays valid for as long as the
        // field can call it.
        const auto durum = m_state;
        a.onChanged = [durum, alan](const QVariant &v) {
            // A value of another type leaves the stored date as it was; a date is stored as the
            // start of its day.
            if (v.typeId() == QMetaType::QDate)
                (*durum).*alan = v.toDate().startOfDay();
        };
        auto *w = new KwDateTime(a);
        w->setObjectName(QLatin1String(ad));
        k->addWidget(w);
    };
    tarih(&AyrintiliTahsilatPageState::tarih1, "Başlangıç Tarihi", "baslangicTarihi");
    tarih(&AyrintiliTahsilatPageState::tarih2, "Bitiş Tarihi", "bitisTarihi");
    // The box appears only when the stored AUTH_ID is 1. For other users m_kutuYeri stays null,
    // which turns each later redraw into a no-op.
    if (KavDeger::tamsayi(KavLocalStorage().storagePersonelGetirMapped().value(L("AUTH_ID"))) == 1) {
        m_kutuYeri = new QVBoxLayout;
        k->addLayout(m_kutuYeri);
        KwListeCercevesi::ayracEkle(k);
        satisElemaniKutusunuCiz();
    }
    if (smsModu) {
        QPointer<AyrintiliTahsilatPage> ben(this);
        tablo()->onRowTap = [ben](const QVariantMap &s) {
            if (ben)
                ben->bildirimGonder(s);
        };
    }
    ayrintiliTahsilatGetir();
}

AyrintiliTahsilatPage::~AyrintiliTahsilatPage() = default;

KwAdvancedTable *AyrintiliTahsilatPage::tablo() const
{
    return m_cerceve->tablo();
}

void AyrintiliTahsilatPage::satisElemaniKutusunuCiz()
{
    if (!m_kutuYeri)
        return;
    if (m_kutu) {
        m_kutuYeri->removeWidget(m_kutu);
        // Deletion waits for the event loop because this can run from the box's own selection
        // callback, while its code is still on the stack.
        m_kutu->deleteLater();
    }
    QVariantList secenekler;
    for (const QVariantMap &s : m_state->satisElemanlari)
        secenekler << s;
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(kisiIkonu, KwTema::renk(), 20));
    QPointer<AyrintiliTahsilatPage> ben(this);
    // The box gets the address of m_secili, a member that outlives the redraws, so a new box
    // starts with the current selection.
    auto *kutu = new KwMultipleSelectBox(D("satis_elemanlari"), L("SLSMAN_REF"), L("CLIENT_NAME"), ikon, secenekler,
        &m_secili,
        [ben](const QVariantList &l) {
            if (ben)
                ben->satisElemanlariSecildi(l);
        },
        true);
    kutu->setObjectName(L("satisElemaniKutusu"));
    m_kutu = kutu;
    m_kutuYeri->addWidget(kutu);
}

void AyrintiliTahsilatPage::satisElemanlariSecildi(const QVariantList &secilen)
{
    // The choice waits for the drawer's check.
    m_state->satisElemanlariSecildi(secilen);
    // Stored before the redraw, since the new box reads its selection from m_secili.
    m_secili = secilen;
    satisElemaniKutusunuCiz();
}

QCoro::Task<void> AyrintiliTahsilatPage::ayrintiliTahsilatGetir()
{
    QPointer<AyrintiliTahsilatPage> ben(this);
    const auto durum = m_state;
    // Read before the wait, because a successful query clears the flag in the state.
    const bool ilk = durum->ilkSorgu;
    const bool oldu = co_await durum->ayrintiliTahsilatGetir();
    if (!ben)
        co_return;
    // The frame is told of success and failure alike, and gets the retry callback and the
    // service's text for the failed case.
    m_cerceve->yuklemeSonucu(oldu, [ben] {
        if (ben)
            ben->ayrintiliTahsilatGetir();
    }, durum->hataNedeni);
    if (!oldu)
        co_return;
    // Only the first success fills the list of salesmen, so later answers need no new box.
    if (ilk)
        satisElemaniKutusunuCiz();
    tablo()->setDataSource(durum->satirlar);
}

QCoro::Task<void> AyrintiliTahsilatPage::bildirimGonder(QVariantMap satir)
{
    // Outside SMS mode a direct call ends here without sending.
    if (!m_state->smsModu)
        co_return;
    co_await RaporOrtak::smsGonder(QPointer<QWidget>(this), AyrintiliTahsilatPageState::smsIstegi(satir));
}
