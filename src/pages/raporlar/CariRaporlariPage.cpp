/*
 * Shows customer account movements with total cards, a search field and a drawer of filters.
 * Controls write straight into the state's filter; yukle() then sends it and ciz() draws the
 * state's rows and totals. baslat() runs the first load and only afterwards fills the salesman
 * box, whose slot cekmeceAlanlari() must have made. The state is shared with the callbacks and
 * running loads, so these do not depend on the page to reach it.
 */
#include "CariRaporlariPage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwDateTime.h"
#include "KwTema.h"
#include "RaporCercevesi.h"
#include "RaporSayfasiBack.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The key is decoded as UTF-8 because some of the literals hold Turkish letters.
QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

// TUTAR_BILGI, BOLGE_BILGI and KONUM_BILGI are not fields of the answer: the state adds them to
// each row while loading, so a column renamed here must be renamed there too.
KwCells sutunlar()
{
    return { std::make_shared<KwCell>(L("Cari"), L("MUSTERI_ADI")),
        RaporSayfasiBack::tarihSutunu(L("Tarih"), L("HAREKET_TARIHI")),
        std::make_shared<KwCell>(L("İşlem"), L("ISLEM_TIPI")), std::make_shared<KwCell>(L("İşlem No"), L("BELGE_NO")),
        std::make_shared<KwCell>(L("Tutar"), L("TUTAR_BILGI")),
        std::make_shared<KwCell>(L("Satış Elemanı"), L("SATIS_ELEMAN_ADI")),
        std::make_shared<KwCell>(L("Bölge"), L("BOLGE_BILGI")), std::make_shared<KwCell>(L("Konum"), L("KONUM_BILGI")) };
}

// Colours a row by its TR_CODE: 35 is orange, 62 the theme colour at 0.6, -1 or 81 red at 0.6, and
// 50 a faint theme tint. The first three groups are the same codes that kaynakKodu() in the state
// accepts for opening a detail, so a change to the ranges belongs in both places.
std::optional<QColor> satirRengi(const QVariantMap &s)
{
    const qint64 kod = KavDeger::tamsayi(s.value(L("TR_CODE")));
    QColor c;
    if (kod >= 30 && kod <= 40) {
        c = QColor(0xff, 0xcc, 0x80);
    } else if (kod >= 61 && kod <= 64) {
        c = KwTema::renk();
        c.setAlphaF(0.6);
    } else if (kod < 0 || kod == 81 || kod == 82) {
        c = QColor(Qt::red);
        c.setAlphaF(0.6);
    } else {
        c = KwTema::renk();
        c.setAlphaF(0.08);
    }
    return c;
}

// Adds a card with a bold amount above its caption and returns the amount label, which starts
// empty and is filled by ciz(). The object name goes to the amount, not to the card.
QLabel *toplamKarti(QHBoxLayout *satir, const QString &etiket, const char *ad)
{
    auto *kart = new QFrame;
    kart->setFrameShape(QFrame::StyledPanel);
    auto *k = new QVBoxLayout(kart);
    auto *tutar = new QLabel;
    tutar->setObjectName(QLatin1String(ad));
    tutar->setAlignment(Qt::AlignCenter);
    QFont f = tutar->font();
    f.setBold(true);
    tutar->setFont(f);
    k->addWidget(tutar);
    auto *e = new QLabel(etiket);
    e->setAlignment(Qt::AlignCenter);
    k->addWidget(e);
    // Equal stretch lets the cards share the width evenly.
    satir->addWidget(kart, 1);
    return tutar;
}

// {ID, NAME} rows of a lookup list whose texts are under ADI.
QVariantList secenekler(const QVariantList &liste)
{
    QVariantList l;
    for (const QVariant &v : liste) {
        const QVariantMap m = v.toMap();
        l << QVariantMap { { L("ID"), m.value(L("ID")) }, { L("NAME"), Static::getLangData(m.value(L("ADI")).toString()) } };
    }
    return l;
}

// The salesmen as they are named: a name is no key of the language files.
QVariantList satisElemaniSecenekleri(const QList<QVariantMap> &satirlar)
{
    QVariantList l;
    // LOGICALREF becomes the ID, so a choice stores that reference under SATIS_PERSONELI.
    for (const QVariantMap &m : satirlar)
        l << QVariantMap { { L("ID"), m.value(L("LOGICALREF")) }, { L("NAME"), m.value(L("DEFINITION_")) } };
    return l;
}

} // namespace

CariRaporlariPage::CariRaporlariPage(qint64 satisElemaniId, QList<qint64> satisElemaniListesi,
    std::optional<QDateTime> tarih1, std::optional<QDateTime> tarih2, bool smsModu, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<CariRaporlariPageState>(
          satisElemaniId, std::move(satisElemaniListesi), tarih1, tarih2, smsModu))
{
    setObjectName(L("cariRaporlariPage"));
    m_cerceve = std::make_unique<RaporCercevesi>(this, D("cari_hareket_ozeti"), sutunlar());
    m_cerceve->aramaEkle([this](const QString &t) {
        // A search loads at once, unlike the drawer fields, which only change the filter.
        m_state->filtre.insert(L("ARANAN"), t);
        yukle();
    });
    auto *kartlar = new QWidget;
    auto *satir = new QHBoxLayout(kartlar);
    satir->setContentsMargins(0, 0, 0, 0);
    m_borc = toplamKarti(satir, D("Borç"), "toplamBorc");
    m_alacak = toplamKarti(satir, D("Alacak"), "toplamAlacak");
    m_bakiye = toplamKarti(satir, D("Bakiye"), "toplamBakiye");
    m_cerceve->ustEkle(kartlar);
    // totals only from an answer: a failed first run shows no zeros
    m_toplamKartlari = kartlar;
    kartlar->hide();

    KwAdvancedTable *t = m_cerceve->tablo();
    t->rowColor = satirRengi;
    // The table's callback checks this pointer because it may be called when the page no longer
    // exists.
    QPointer<CariRaporlariPage> ben(this);
    t->onRowTap = [ben](const QVariantMap &s) {
        if (ben)
            ben->satiraDokunuldu(s);
    };
    // Must come before baslat(), which adds the salesman box to the layout made in there. The
    // callback passed to the drawer runs the report with whatever the fields have stored by then.
    cekmeceAlanlari(m_cerceve->cekmeceEkle([this] { yukle(); }, D("Filtreler")));
    ciz();
    baslat();
}

// The unique_ptr member needs RaporCercevesi to be complete, which it is here.
CariRaporlariPage::~CariRaporlariPage() = default;

KwAdvancedTable *CariRaporlariPage::tablo() const
{
    return m_cerceve->tablo();
}

// Fills the drawer in display order. Each field starts from the filter's value and writes changes
// back under its key without loading. The lambdas capture the key as a pointer, which stays valid
// after this method returns because string literals are passed.
void CariRaporlariPage::cekmeceAlanlari(QVBoxLayout *k)
{
    const auto tarih = [this, k](const char *anahtar, const char *baslik, const char *ad) {
        KwDateTime::Ayarlar a;
        a.value = m_state->filtre.value(QLatin1String(anahtar)).toDateTime().date();
        a.title = new QLabel(D(baslik));
        const auto durum = m_state;
        a.onChanged = [durum, anahtar](const QVariant &v) {
            // Only a real date is stored, as the start of that day; a value of another type leaves
            // the earlier bound in the filter.
            if (v.typeId() == QMetaType::QDate)
                durum->filtre.insert(QLatin1String(anahtar), v.toDate().startOfDay());
        };
        auto *alan = new KwDateTime(a);
        alan->setObjectName(QLatin1String(ad));
        k->addWidget(alan);
    };
    tarih("TARIH1", "Başlangıç Tarihi", "baslangicTarihi");
    tarih("TARIH2", "Bitiş Tarihi", "bitisTarihi");
    // Adds a captioned combo box bound to one filter key. The optional sonra runs after the filter
    // holds the new value, so it can rely on it.
    const auto secim = [this, k](const QString &baslik, const QVariantList &liste, const char *anahtar,
                           const char *ad, std::function<void(qint64)> sonra = {}) {
        k->addWidget(new QLabel(baslik));
        const auto durum = m_state;
        QComboBox *kutu = KwListeCercevesi::secimKutusu(
            liste, durum->filtre.value(QLatin1String(anahtar)), [durum, anahtar, sonra](const QVariant &v) {
                durum->filtre.insert(QLatin1String(anahtar), v.toLongLong());
                if (sonra)
                    sonra(v.toLongLong());
            });
        kutu->setObjectName(QLatin1String(ad));
        k->addWidget(kutu);
        return kutu;
    };
    // Only a slot is reserved here, to keep the salesman box at the top of the drawer; baslat()
    // fills it later. When the page was opened for one salesman there is no slot and therefore no
    // box.
    if (m_state->satisElemaniSecilir) {
        m_satisElemaniYeri = new QVBoxLayout;
        k->addLayout(m_satisElemaniYeri);
    }
    secim(D("Modül"), secenekler(Static::staticListe().value(L("CARI_FIS_MODUL_LIST"))), "MODUL", "modulSecimi",
        [this](qint64 m) {
            // modulSec() may reset TRCODE, so it must run before the type box is rebuilt from the
            // filter.
            m_state->modulSec(m);
            islemTurleriniCiz();
        });
    // The slot must exist before the call below, which adds the type box to it once a module is
    // chosen.
    m_islemTuruYeri = new QVBoxLayout;
    k->addLayout(m_islemTuruYeri);
    islemTurleriniCiz();
    secim(D("Statü"), secenekler(Static::staticListe().value(L("MUSTERI_AKTIFLIK"))), "AKTIFLIK", "statuSecimi");
    secim(D("İptal durumu"), secenekler(Static::staticListe().value(L("IPTAL_DURUMU"))), "IPTAL", "iptalSecimi");
    const auto yazi = [this, k](const QString &ipucu, const char *anahtar, const char *ad) {
        auto *e = new QLineEdit;
        e->setObjectName(QLatin1String(ad));
        e->setPlaceholderText(ipucu);
        const auto durum = m_state;
        // Each keystroke updates the filter, so the next load uses the text as it stands without a
        // confirmation step.
        connect(e, &QLineEdit::textChanged, this,
            [durum, anahtar](const QString &t) { durum->filtre.insert(QLatin1String(anahtar), t); });
        k->addWidget(e);
    };
    yazi(D("ozel_kod"), "SPECODE1", "ozelKod1");
    yazi(D("ozel_kod") + L(" 2"), "SPECODE2", "ozelKod2");
    yazi(D("ozel_hareket_kodu"), "HAREKET_KODU", "hareketKodu");
}

// Rebuilds the transaction type box for the current module. Without a module, when MODUL is -1, 0
// or missing, the old box is removed and none takes its place.
void CariRaporlariPage::islemTurleriniCiz()
{
    if (m_islemTuru) {
        m_islemTuruYeri->removeWidget(m_islemTuru);
        // The calls come from building the drawer and from the module box, not from this box, so
        // it can be deleted at once instead of through the event loop.
        delete m_islemTuru;
        // Needed because the return below can leave no new box; the next call would otherwise
        // delete the old one again.
        m_islemTuru = nullptr;
    }
    if (KavDeger::tamsayi(m_state->filtre.value(L("MODUL")), -1) <= 0)
        return;
    m_islemTuru = new QWidget;
    auto *k = new QVBoxLayout(m_islemTuru);
    k->setContentsMargins(0, 0, 0, 0);
    k->addWidget(new QLabel(D("İşlem türü")));
    const auto durum = m_state;
    QComboBox *kutu = KwListeCercevesi::secimKutusu(secenekler(m_state->islemTurleri()),
        m_state->filtre.value(L("TRCODE")),
        [durum](const QVariant &v) { durum->filtre.insert(L("TRCODE"), v.toLongLong()); });
    kutu->setObjectName(L("islemTuruSecimi"));
    k->addWidget(kutu);
    m_islemTuruYeri->addWidget(m_islemTuru);
}

// Runs the first load, then reads the salesmen and fills their slot. This second part also runs
// when the load failed, so the filter can be changed before a retry.
QCoro::Task<void> CariRaporlariPage::baslat()
{
    QPointer<CariRaporlariPage> ben(this);
    co_await yukle();
    // The page may have been closed during the load; members are used only after this check.
    if (!ben)
        co_return;
    m_state->satisElemanlariniOku();
    if (m_satisElemaniYeri) {
        m_satisElemaniYeri->addWidget(new QLabel(D("Satış elemanı")));
        const auto durum = m_state;
        QComboBox *kutu = KwListeCercevesi::secimKutusu(satisElemaniSecenekleri(m_state->satisElemanlari),
            m_state->filtre.value(L("SATIS_PERSONELI")),
            [durum](const QVariant &v) { durum->filtre.insert(L("SATIS_PERSONELI"), v.toLongLong()); });
        kutu->setObjectName(L("satisElemaniSecimi"));
        m_satisElemaniYeri->addWidget(kutu);
    }
}

// Loads with the current filter and redraws on success. It serves the first run, the search, the
// drawer and the retry offered after a failure.
QCoro::Task<void> CariRaporlariPage::yukle()
{
    QPointer<CariRaporlariPage> ben(this);
    // Holds the state for the length of the query, because raporuYukle() works on its members.
    const auto durum = m_state;
    QString neden;
    // There are two kinds of failure: an empty optional when the run gave no result, and false
    // when the answer did not have the expected form. Both are reported as failed and leave the
    // table as it was.
    const std::optional<bool> oldu = co_await raporCalistir(durum->raporuYukle(), &neden);
    if (!ben)
        co_return;
    // The reason from the run itself takes precedence; the state's own text is used only when that
    // one is empty.
    m_cerceve->yuklemeSonucu(oldu && *oldu, [ben] {
        if (ben)
            ben->yukle();
    }, neden.isEmpty() ? durum->hataNedeni : neden);
    if (!oldu || !*oldu)
        co_return;
    // Once shown, the cards stay: a later failed run keeps the last good totals visible.
    m_toplamKartlari->show();
    ciz();
}

// Draws from the state alone and may run before any answer: the constructor calls it with zero
// totals while the cards are still hidden.
void CariRaporlariPage::ciz()
{
    const QVariantMap &t = m_state->toplamlar;
    m_borc->setText(CariRaporlariPageState::para(t.value(L("ToplamBorc"))));
    m_alacak->setText(CariRaporlariPageState::para(t.value(L("ToplamAlacak"))));
    m_bakiye->setText(CariRaporlariPageState::bakiyeMetni(t.value(L("ToplamBakiye")).toDouble()));
    m_cerceve->tablo()->setDataSource(m_state->satirlar);
}

// The row is a copy because the table may get new data while the SMS or the detail page is
// awaited.
QCoro::Task<void> CariRaporlariPage::satiraDokunuldu(QVariantMap satir)
{
    // SMS mode is tested first, so there a tap sends a message even for rows that could open a
    // detail.
    if (m_state->smsModu) {
        co_await RaporOrtak::smsGonder(QPointer<QWidget>(this), CariRaporlariPageState::smsIstegi(satir));
        co_return;
    }
    if (!CariRaporlariPageState::detayAcilir(satir))
        co_return;
    // detayAcilir() has made sure that KAYNAK_REF is above zero, so the detail page gets a usable
    // reference.
    const QVariantMap argumanlar { { L("kaynakRef"), KavDeger::tamsayi(satir.value(L("KAYNAK_REF"))) },
        { L("trCode"), KavDeger::tamsayi(satir.value(L("TR_CODE"))) } };
    co_await SayfaKayitlari::modalAc(this, L("MusteriExtreDetayPage"), argumanlar);
}
