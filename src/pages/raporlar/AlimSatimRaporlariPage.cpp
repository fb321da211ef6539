/*
 * Builds the turnover report page: a sales table and a purchases table, each followed by three
 * total cards, both fed from one set of answer rows. The constructor lays out the widgets, draws
 * them empty, starts the query and then fills the salesman box. A new salesman choice goes to the
 * state, redraws the box and runs the query again. Each successful answer passes through ciz,
 * which rebuilds tables and cards from the state; a failed one only adds an error notice, so
 * earlier figures stay on screen.
 */
#include "AlimSatimRaporlariPage.h"

#include "KavMetin.h"
#include "KwAdvancedTable.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwMultipleSelectBox.h"
#include "KwTema.h"
#include "Ortak.h"
#include "Static.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Looks the text up in the language data. The literals are UTF-8, so keys with Turkish letters
// such as "Satışlar" come through intact.
QString D(const char *s)
{
    return Static::getLangData(QString::fromUtf8(s));
}

constexpr char16_t kisiIkonu = 0xe7fd; // person
constexpr char16_t yukariIkonu = 0xf09b; // upload
constexpr char16_t asagiIkonu = 0xf090; // download

// Makes a fresh set of cells on each call, so the two tables do not share column objects. Columns
// are money unless another type is given.
KwCells sutunlar()
{
    const auto s = [](const char *baslik, const char *alan, EnmCellType t = EnmCellType::money) {
        return std::make_shared<KwCell>(L(baslik), L(alan), t);
    };
    // DONEM is not taken from the answer as it stands: tabloSatirlari composes it from the month
    // and the year.
    return { s("Dönem", "DONEM", EnmCellType::string), s("Toplam", "TOPLAM"), s("Indirim Toplam", "INDIRIM_TOPLAM"),
        s("KDV Toplam", "KDV_TOPLAM"), s("Genel Toplam", "GENEL_TOPLAM"), s("Toplam İade", "IADE_TOPLAM"),
        s("Personel", "CLIENT_NAME", EnmCellType::string) };
}

QWidget *baslik(char16_t glif, const char *metin, const char *ad)
{
    const QColor turuncu(0xff, 0x57, 0x22); // deep orange
    auto *w = new QWidget;
    w->setObjectName(QLatin1String(ad));
    auto *h = new QHBoxLayout(w);
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(glif, turuncu, 20));
    auto *l = new QLabel(D(metin));
    l->setStyleSheet(L("color: %1; font-weight: bold;").arg(turuncu.name()));
    h->addWidget(ikon);
    h->addWidget(l, 1);
    return w;
}

} // namespace

// The order matters: ciz and the query's continuation use the tables, the total layouts and the
// error layout without null checks, so these must exist before either starts.
AlimSatimRaporlariPage::AlimSatimRaporlariPage(
    qint64 satisElemaniId, std::optional<QList<qint64>> satisElemaniListesi, QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<AlimSatimRaporlariPageState>(satisElemaniId, std::move(satisElemaniListesi)))
{
    setObjectName(L("alimSatimRaporlariPage"));
    for (qint64 n : m_state->secilenler)
        m_secili << n;
    auto *cerceve = new KwListeCercevesi(this, D("alim_satim"));
    auto *icerik = new QWidget;
    m_kolon = new QVBoxLayout(icerik);
    // For other users m_kutuYeri stays null, and that is what makes satisElemaniKutusunuCiz do
    // nothing for them.
    if (AlimSatimRaporlariPageState::yonetici()) {
        m_kutuYeri = new QVBoxLayout;
        m_kolon->addLayout(m_kutuYeri);
        KwListeCercevesi::ayracEkle(m_kolon);
    }
    // a refused run says so here, over the two parts
    m_hataYeri = new QVBoxLayout;
    m_kolon->addLayout(m_hataYeri);
    // the two parts show from the first answer on: before it there is nothing to total
    m_bolumler = new QWidget;
    m_bolumler->setObjectName(L("alimSatimBolumleri"));
    auto *bolum = new QVBoxLayout(m_bolumler);
    bolum->setContentsMargins(0, 0, 0, 0);
    m_bolumler->hide();
    m_kolon->addWidget(m_bolumler);
    // Adds one table and, below it, an empty layout for its cards, which is returned through
    // toplamYeri for ciz to fill.
    const auto tablo = [bolum](int tur, QVBoxLayout **toplamYeri) {
        auto *kutu = new QWidget;
        kutu->setFixedHeight(500);
        auto *k = new QVBoxLayout(kutu);
        k->setContentsMargins(0, 0, 0, 0);
        auto *t = new KwAdvancedTable(sutunlar(), {});
        t->setObjectName(tur == 0 ? L("satisTablosu") : L("alisTablosu"));
        t->keepHiddenColumns = false;
        t->pdfHeader.clear();
        t->pdfFooter.clear();
        k->addWidget(t);
        bolum->addWidget(kutu);
        *toplamYeri = new QVBoxLayout;
        bolum->addLayout(*toplamYeri);
        return t;
    };
    bolum->addWidget(baslik(yukariIkonu, "Satışlar", "satislarBasligi"));
    m_satis = tablo(0, &m_satisToplamYeri);
    auto *ayrac = new QWidget;
    ayrac->setFixedHeight(24);
    bolum->addWidget(ayrac);
    bolum->addWidget(baslik(asagiIkonu, "Alışlar", "alislarBasligi"));
    m_alis = tablo(1, &m_alisToplamYeri);
    m_kolon->addStretch(1);
    cerceve->govdeEkle(KwListeCercevesi::kaydirmali(icerik));
    ciz();
    // The query and the salesman choices start together.
    alimSatimRaporlariGetir();
    m_state->satisElemanlariGetir();
    // Drawn after satisElemanlariGetir, because the box takes its options from the list that call
    // fills.
    satisElemaniKutusunuCiz();
}

AlimSatimRaporlariPage::~AlimSatimRaporlariPage() = default;

// One card with the amount above its label. It has no parent yet; the layout it is added to gives
// it one.
QWidget *AlimSatimRaporlariPage::getCard(const QString &tutar, const QString &etiket)
{
    auto *kart = new QFrame;
    kart->setObjectName(L("toplamKarti"));
    kart->setFrameShape(QFrame::StyledPanel);
    auto *k = new QVBoxLayout(kart);
    auto *t = new QLabel(tutar);
    t->setObjectName(L("kartTutari"));
    t->setAlignment(Qt::AlignCenter);
    t->setStyleSheet(L("color: %1; font-weight: bold;").arg(KwTema::renk().name()));
    auto *e = new QLabel(etiket);
    e->setObjectName(L("kartEtiketi"));
    e->setAlignment(Qt::AlignCenter);
    e->setStyleSheet(L("color: black; font-weight: bold;"));
    k->addWidget(t);
    k->addWidget(e);
    return kart;
}

// Builds the row of cards for one kind, 0 for sales and 1 for purchases. Each card sums its field
// over the state's rows, not over what the table shows.
QWidget *AlimSatimRaporlariPage::getToplamlar(int tur)
{
    auto *w = new QWidget;
    w->setObjectName(tur == 0 ? L("satisToplamlari") : L("alisToplamlari"));
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    const QList<QPair<const char *, const char *>> kartlar { { "INDIRIM_TOPLAM", "İndirim Toplam" },
        { "KDV_TOPLAM", "KDV Toplam" }, { "GENEL_TOPLAM", "Genel Toplam" } };
    for (const auto &[alan, etiket] : kartlar) {
        const double t = AlimSatimRaporlariPageState::toplam(m_state->satirlar, tur, L(alan));
        h->addWidget(getCard(Ortak::formatMoney(QVariant(t)), D(etiket)), 1);
    }
    return w;
}

// Can be repeated at will: the tables get new sources, and the card layouts are emptied first so
// that cards do not pile up.
void AlimSatimRaporlariPage::ciz()
{
    m_satis->setDataSource(AlimSatimRaporlariPageState::tabloSatirlari(m_state->satirlar, 0));
    m_alis->setDataSource(AlimSatimRaporlariPageState::tabloSatirlari(m_state->satirlar, 1));
    KwListeCercevesi::temizle(m_satisToplamYeri);
    m_satisToplamYeri->addWidget(getToplamlar(0));
    KwListeCercevesi::temizle(m_alisToplamYeri);
    m_alisToplamYeri->addWidget(getToplamlar(1));
}

// Replaces the salesman box with a new one built from the current options and selection.
void AlimSatimRaporlariPage::satisElemaniKutusunuCiz()
{
    if (!m_kutuYeri)
        return;
    if (m_kutu) {
        m_kutuYeri->removeWidget(m_kutu);
        // The replacement can be running inside the old box's own callback, by way of
        // satisElemanlariSecildi, so the box must live until control is back in the event loop.
        m_kutu->deleteLater();
    }
    QVariantList secenekler;
    for (const QVariantMap &s : m_state->satisElemanlari)
        secenekler << s;
    auto *ikon = new QLabel;
    ikon->setPixmap(KwIkon::pixmap(kisiIkonu, KwTema::renk(), 20));
    QPointer<AlimSatimRaporlariPage> ben(this);
    // The box receives the address of m_secili, not a copy, so the selection has to be up to date
    // before this point.
    auto *kutu = new KwMultipleSelectBox(
        D("satis_elemanlari"), L("SLSMAN_REF"), L("CLIENT_NAME"), ikon, secenekler, &m_secili,
        [ben](const QVariantList &l) {
            if (ben)
                ben->satisElemanlariSecildi(l);
        },
        true);
    kutu->setObjectName(L("satisElemaniKutusu"));
    m_kutu = kutu;
    m_kutuYeri->addWidget(kutu);
}

// The state takes the ids for the query and m_secili keeps the raw list for the box; both are set
// before the redraw and the new run.
void AlimSatimRaporlariPage::satisElemanlariSecildi(const QVariantList &secilen)
{
    m_state->satisElemanlariSecildi(secilen);
    m_secili = secilen;
    satisElemaniKutusunuCiz();
    alimSatimRaporlariGetir();
}

QCoro::Task<void> AlimSatimRaporlariPage::alimSatimRaporlariGetir()
{
    QPointer<AlimSatimRaporlariPage> ben(this);
    // This copy of the shared pointer keeps the state alive while the call is pending, even if the
    // page is destroyed meanwhile.
    const auto durum = m_state;
    const bool oldu = co_await durum->alimSatimRaporlariGetir();
    if (!ben)
        co_return;
    // The notice of an earlier run goes away whichever way this one ended.
    KwListeCercevesi::temizle(m_hataYeri);
    if (!oldu) {
        KwListeCercevesi::yuklemeHatasiEkle(m_hataYeri,
            [ben] {
                if (ben)
                    ben->alimSatimRaporlariGetir();
            },
            { durum->hataNedeni, m_bolumler->isVisibleTo(this) });
        KwListeCercevesi::yuklemeHatasiniKaydet(D("alim_satim"), durum->hataNedeni);
        co_return;
    }
    // Stays shown from the first success on, as nothing hides the parts again.
    m_bolumler->show();
    ciz();
}
