/*
 * Draws a customer's report home: a band of buttons, the statement totals, a chart and table of
 * monthly balances, and a risk panel. The constructor draws it once without figures and then
 * starts extreListesiMetot(), which reads the statement and after it the yearly summary, and
 * redraws on success and on failure alike. ciz() rebuilds the content from m_extre, m_yillik and
 * m_hata, carrying over just the risk panel. The buttons open other pages by name and pass them
 * the customer or the statement as held at that moment.
 */
#include "MusteriAnaRaporlarPage.h"

#include "KavDil.h"
#include "musteri_liste/MusteriListeBack.h"

#include "KwAdvancedTable.h"
#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "KwCariRiskBilgileri.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwTema.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "musteri_raporlar/MusteriRaporOrtak.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

namespace {
constexpr char16_t menuIkonu = 0xe5d4; // more_vert

QFrame *ayrac()
{
    auto *c = new QFrame;
    c->setFrameShape(QFrame::HLine);
    c->setFrameShadow(QFrame::Sunken);
    return c;
}

// Gives -1 when the customer map has no readable LOGICALREF.
qint64 cariRef(const QVariantMap &cari)
{
    return MusteriRaporOrtak::tamsayi(cari.value(QStringLiteral("LOGICALREF"))).value_or(-1);
}

// The band: picture, object name, tooltip.
struct BantGirdisi
{
    // 0 means there is no picture, and ikonBandi() draws a text badge instead.
    char16_t glif;
    const char *ad;
};
// The position is the button's identity: bantAc() switches on it and ikonBandi() swaps the picture
// at index 5, so reordering the entries means changing both.
const BantGirdisi bant[] = {
    { 0, "extreButonu" }, // a rounded "E" badge, drawn as text
    { 0xf041, "tahsilatlarButonu" }, // paid: a coin
    { 0xe6c4, "musteri360Butonu" }, // pie_chart
    { 0xe169, "malzemeHareketleriButonu" }, // unarchive
    { 0xe916, "aylikSatinalmaButonu" }, // date_range
    { 0xe263, "cekSenetButonu" }, // money: banknotes
    { 0xe26b, "hesapOzetiButonu" }, // insert_chart: a bar chart
};
} // namespace

MusteriAnaRaporlarPage::MusteriAnaRaporlarPage(QVariantMap cari, QWidget *parent)
    : QWidget(parent)
    , m_cari(std::move(cari))
{
    setObjectName(QStringLiteral("musteriAnaRaporlarPage"));
    auto *cerceve = new KwListeCercevesi(this, QString(), KwAppBar::Gorunum::Tema);
    KwAppBar *bar = cerceve->baslikCubugu();
    bar->setBaslikWidget(MusteriRaporOrtak::baslikWidget(dil("musteri_analizi"), m_cari));
    QToolButton *islem = bar->ikonAksiyonu(menuIkonu, QStringLiteral("cariIslemleriButonu"));
    connect(islem, &QToolButton::clicked, this, [this] { cariIslemleri(); });
    m_govde = cerceve->listeEkle(true);
    // Needs m_govde from the line above. Drawing first gives the page its full layout while the
    // requests are still travelling.
    ciz();
    // Not awaited: the task runs on by itself past the constructor, which is why it guards against
    // the page being closed.
    extreListesiMetot();
}

QWidget *MusteriAnaRaporlarPage::ikonBandi()
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("ikonBandi"));
    // Lets a plain QWidget paint its style sheet background. The sheet selects by object name,
    // which keeps the colour off the buttons inside.
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("QWidget#ikonBandi { background: #e3f2fd; }"));
    auto *s = new QHBoxLayout(w);
    s->addStretch(1);
    for (int i = 0; i < int(std::size(bant)); ++i) {
        auto *b = new QToolButton;
        b->setObjectName(QLatin1String(bant[i].ad));
        char16_t glif = bant[i].glif;
        // Banknotes where the font has them, the money sign otherwise.
        if (i == 5 && KwIkon::glifKodu(QStringLiteral("payments")))
            glif = KwIkon::glifKodu(QStringLiteral("payments"));
        if (glif) {
            b->setIcon(KwIkon::ikon(glif, KwTema::renk(), 32));
            b->setIconSize(QSize(32, 32));
        } else {
            b->setText(QStringLiteral("E"));
            b->setFixedSize(38, 38);
            b->setStyleSheet(QStringLiteral("QToolButton { color: white; background: %1; border-radius: 19px; "
                                            "font-weight: bold; font-size: 18px; }")
                                 .arg(KwTema::css(KwTema::renk())));
        }
        b->setAutoRaise(true);
        // The index is captured by value, as the loop variable is gone by the time of a click.
        connect(b, &QToolButton::clicked, this, [this, i] { bantAc(i); });
        s->addWidget(b);
    }
    return w;
}

QWidget *MusteriAnaRaporlarPage::grafik()
{
    auto *chart = new QChart;
    chart->setTitle(Static::getLangData(QStringLiteral("Aylık Bakiye")));
    chart->legend()->hide();
    m_seri = new QLineSeries;
    m_seri->setObjectName(QStringLiteral("aylikBakiyeSerisi"));
    auto *x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Both start at 0 so that the zero line is always within the chart: balances between 200 and
    // 900 give an axis from 0 to 900, and balances that are all negative end at 0.
    double enAz = 0, enCok = 0;
    for (int i = 0; i < m_yillik.size(); ++i) {
        const double net = Ortak::calculateFormatMoney(m_yillik.at(i).value(QStringLiteral("NET")));
        // Months are placed by their index, and the axis label below uses the same index to sit
        // under its point.
        m_seri->append(i, net);
        x->append(MusteriRaporOrtak::metin(m_yillik.at(i).value(QStringLiteral("DONEM"))), i);
        enAz = std::min(enAz, net);
        enCok = std::max(enCok, net);
    }
    chart->addSeries(m_seri);
    // Twelve months span 0 to 11. A single month, or none, would leave the axis without width, so
    // it reaches at least to 1.
    x->setRange(0, std::max<qsizetype>(1, m_yillik.size() - 1));
    chart->addAxis(x, Qt::AlignBottom);
    auto *y = new QValueAxis;
    // The same guard for the height: when all balances are 0, the axis runs from 0 to 1.
    y->setRange(enAz, enCok > enAz ? enCok : enAz + 1);
    // the axis reads as the balances beside it (Ortak::formatMoney), never -1335.0
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    y->setLabelFormat(QStringLiteral("%.") + QString::number(Ortak::ondalikHaneSayisi()) + QStringLiteral("f"));
    chart->addAxis(y, Qt::AlignLeft);
    // A series can be attached only to axes of the chart it belongs to, so addSeries() and both
    // addAxis() calls have to come first.
    m_seri->attachAxis(x);
    m_seri->attachAxis(y);
    // The view takes ownership of the chart and with it the series, so m_seri is valid only as
    // long as this view.
    auto *v = new QChartView(chart);
    v->setObjectName(QStringLiteral("aylikBakiyeGrafigi"));
    v->setRenderHint(QPainter::Antialiasing);
    v->setMinimumHeight(260);
    return v;
}

// Replaces the whole content widget on each call. m_extre must be set by then, since the totals
// are read through it without a test.
void MusteriAnaRaporlarPage::ciz()
{
    if (m_icerik) {
        // Taken out of the old content first; as its child, the panel would be deleted along with
        // it.
        if (m_risk)
            m_risk->setParent(nullptr);
        m_govde->removeWidget(m_icerik);
        delete m_icerik;
    }
    // Both pointed into the content just deleted and would dangle; grafik() and the table code
    // below set them again.
    m_seri = nullptr;
    m_tablo = nullptr;
    m_icerik = new QWidget;
    auto *k = new QVBoxLayout(m_icerik);
    k->addWidget(ikonBandi());
    if (m_hata) {
        // The retry handler holds a guarded pointer and does nothing if the page has been
        // destroyed by the time it runs.
        QPointer<MusteriAnaRaporlarPage> ben(this);
        KwListeCercevesi::yuklemeHatasiEkle(
            k,
            [ben] {
                if (!ben)
                    return;
                // the risk panel read in the same outage: it reads again with the rest
                if (ben->m_risk) {
                    // deleteLater() puts the deletion off until control is back in the event loop.
                    // With m_risk null, the next ciz() builds a new panel in place of moving the
                    // old one.
                    ben->m_risk->deleteLater();
                    ben->m_risk = nullptr;
                }
                ben->extreListesiMetot();
            },
            *m_hata);
    }
    for (const QVariantMap &t : std::as_const(m_extre->toplamlar))
        k->addWidget(MusteriRaporOrtak::toplamSatiri(t));
    k->addWidget(ayrac());
    k->addWidget(grafik());
    k->addWidget(ayrac());
    KwCells sutunlar { std::make_shared<KwCell>(Static::getLangData(QStringLiteral("Yıl")), QStringLiteral("YEAR_")),
        std::make_shared<KwCell>(Static::getLangData(QStringLiteral("Ay")), QStringLiteral("DONEM")),
        std::make_shared<KwCell>(Static::getLangData(QStringLiteral("Alacak")), QStringLiteral("CREDIT"), EnmCellType::money),
        std::make_shared<KwCell>(Static::getLangData(QStringLiteral("Borç")), QStringLiteral("DEBIT"), EnmCellType::money),
        std::make_shared<KwCell>(Static::getLangData(QStringLiteral("Bakiye")), QStringLiteral("NET"), EnmCellType::money) };
    m_tablo = new KwAdvancedTable(sutunlar, m_yillik);
    m_tablo->setObjectName(QStringLiteral("yillikTablo"));
    m_tablo->pdfHeader = MusteriRaporOrtak::extreUstBilgi(m_cari);
    m_tablo->pdfFooter = QString();
    m_tablo->keepHiddenColumns = false;
    m_tablo->setMinimumHeight(320);
    k->addWidget(m_tablo);
    auto *durum = new QLabel(dil("musteri_durum"));
    durum->setStyleSheet(QStringLiteral("font-weight: bold;"));
    k->addWidget(durum);
    // One risk panel for the page's life: a redraw moves it, it does not ask again.
    if (!m_risk) {
        KwRiskKaynagi kaynak;
        kaynak.formatMoney = [](const QVariant &t) { return KwCariRiskBilgileri::raporTutari(t); };
        // The panel's callback can outlast a plain pointer to the page, so it too tests a guarded
        // one before opening anything.
        QPointer<MusteriAnaRaporlarPage> ben(this);
        kaynak.musteri360Ac = [ben](qint64 r) {
            if (ben)
                SayfaKayitlari::ac(ben, QStringLiteral("Musteri360Page"),
                    { { QStringLiteral("musteri"), r }, { QStringLiteral("gorunum"), qint64(1) } });
        };
        m_risk = new KwCariRiskBilgileri(cariRef(m_cari), kaynak);
    }
    // Makes the panel a child of the new content, whether it was just created without a parent or
    // detached from the old content above.
    k->addWidget(m_risk);
    k->addStretch(1);
    m_govde->addWidget(m_icerik);
}

// Reads in sequence: the yearly summary is requested only once the statement has arrived, and a
// failure of either ends the load with a redraw that shows the error.
QCoro::Task<void> MusteriAnaRaporlarPage::extreListesiMetot()
{
    // Tested after each co_await, as the page may be closed during either request. The failure
    // lambda uses the page directly and is therefore called only after such a test.
    QPointer<MusteriAnaRaporlarPage> ben(this);
    // Unsaid, a failed load would read as a customer without movements.
    const auto basarisiz = [this](const QString &neden, bool eskiSatirlar) {
        m_hata = KwYuklemeHatasi { neden, eskiSatirlar };
        KwListeCercevesi::yuklemeHatasiniKaydet(dil("musteri_analizi"), neden);
        ciz();
    };
    BllCariKart::OkunanExtre okunan = co_await m_cariKart.cariExtre(cariRef(m_cari));
    if (!ben)
        co_return;
    if (!okunan.extre) {
        // The flag says whether earlier figures are still being shown under the error: true if
        // months or totals are left from a previous load.
        basarisiz(kwHataNedeni(okunan.cevap), !m_yillik.isEmpty() || !m_extre->toplamlar.isEmpty());
        co_return;
    }
    // Stored before the second request, so a button pressed during that wait already passes on the
    // new statement. The totals on the page follow with the next ciz().
    m_extre = MusteriExtreVerisi::mapten(*okunan.extre);
    // okunan lives until the coroutine ends, so its hold on the raw statement is dropped here and
    // not kept through the next wait.
    okunan.extre.reset();
    const auto yillik = co_await m_back.cariYillikRaporlar(m_cari);
    if (!ben)
        co_return;
    if (!yillik.satirlar) {
        // the statement came: its totals show, the months under them are the last ones read
        basarisiz(yillik.hataNedeni, !m_yillik.isEmpty());
        co_return;
    }
    // The error is cleared only once both replies are in, and before ciz(), which would otherwise
    // draw it again.
    m_hata.reset();
    m_yillik = MusteriAnaRaporlarBack::yillikSatirlariHazirla(*yillik.satirlar);
    ciz();
}

QCoro::Task<void> MusteriAnaRaporlarPage::tahsilatlarPage()
{
    // The rows are wrapped as a QVariantList because page arguments travel in a QVariantMap. They
    // are picked from the statement at the time of the click.
    QVariantList satirlar;
    for (const QVariantMap &s : MusteriAnaRaporlarBack::tahsilatSatirlari(m_extre->extreListesi))
        satirlar << s;
    const QVariantMap a { { QStringLiteral("satirlar"), satirlar }, { QStringLiteral("cari"), m_cari } };
    co_await SayfaKayitlari::modalAc(this, QStringLiteral("MusteriTahsilatlarPage"), a);
}

// Index 1 opens a modal page through its own method. The other known indexes set just a page name
// and arguments and share the one call at the end; an unknown index opens nothing.
QCoro::Task<void> MusteriAnaRaporlarPage::bantAc(int sira)
{
    if (sira == 1) {
        co_await tahsilatlarPage();
        co_return;
    }
    const QVariant extre = QVariant::fromValue(m_extre);
    const qint64 ref = cariRef(m_cari);
    QString sinif;
    QVariantMap a;
    switch (sira) {
    case 0:
    case 6:
        // The statement as held now: the empty one until it has arrived.
        sinif = sira == 0 ? QStringLiteral("MusteriExtrePage") : QStringLiteral("MusteriHesapOzeti");
        a = { { QStringLiteral("extre"), extre }, { QStringLiteral("cari"), m_cari } };
        break;
    case 2:
    case 5:
        sinif = QStringLiteral("Musteri360Page");
        // Two buttons lead to the same page: index 2 passes gorunum 1 and index 5 passes 2.
        a = { { QStringLiteral("musteri"), ref }, { QStringLiteral("gorunum"), qint64(sira == 2 ? 1 : 2) } };
        break;
    case 3:
    case 4:
        sinif = QStringLiteral("MusteriMalzemeHareketDokumuPage");
        // One page again serves two buttons, told apart by tur: index 3 passes 5 and index 4
        // passes 6.
        a = { { QStringLiteral("cari"), m_cari }, { QStringLiteral("tur"), qint64(sira == 3 ? 5 : 6) } };
        break;
    default:
        co_return;
    }
    co_await SayfaKayitlari::ac(this, sinif, a);
}

QCoro::Task<void> MusteriAnaRaporlarPage::cariIslemleri()
{
    // The customer list's action menu; its answer is not used.
    MusteriListeBack back;
    // back lives in this coroutine's frame, so it stays valid until the awaited call has finished.
    co_await back.cariClick(this, m_cari);
}
