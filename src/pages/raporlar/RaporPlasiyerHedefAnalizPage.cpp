/*
 * Draws the targets held by the state object as a tab row, rows of drill-down buttons and a block
 * of charts and materials per detail line. A tap goes to the state first, which updates its
 * selection and open levels before it waits for the server, and ciz() then rebuilds the widgets
 * from it. When the amounts arrive the state calls yenilendi and ciz() runs once more. The state
 * is shared with running loads and can outlive the page, so deferred calls reach the page through
 * a QPointer.
 */
#include "RaporPlasiyerHedefAnalizPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwButton.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwTema.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace {

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// The name sits in the entry's inner Hedef map; if the map or the name is missing, the result is
// an empty text.
QString hedefAdi(const QVariantMap &giris)
{
    return metin(giris.value(L("Hedef")).toMap().value(L("ADI")));
}

// An element that is no map becomes an empty map instead of being dropped, so positions stay in
// step with the state's lists, which are read by index.
QList<QVariantMap> haritalar(const QVariant &v)
{
    QList<QVariantMap> l;
    for (const QVariant &x : v.toList())
        l << x.toMap();
    return l;
}

// The label has no parent until a layout takes it, so the caller must add it to one.
QLabel *ikonEtiketi(char16_t glif, const QColor &renk, int boyut = 24)
{
    auto *l = new QLabel;
    l->setPixmap(KwIkon::pixmap(glif, renk, boyut));
    return l;
}

QFrame *kart()
{
    auto *k = new QFrame;
    k->setFrameShape(QFrame::StyledPanel);
    return k;
}

} // namespace

// Builds the fixed frame once: bar, tab row and scroll area. Later only the contents of the last
// two are replaced, by ciz().
RaporPlasiyerHedefAnalizPage::RaporPlasiyerHedefAnalizPage(QWidget *parent)
    : QWidget(parent)
    , m_state(std::make_shared<RaporPlasiyerHedefAnalizPageState>())
{
    setObjectName(L("raporPlasiyerHedefAnalizPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->setSpacing(0);
    auto *bar = new KwAppBar(this, dil("Hedef-analiz"));
    QToolButton *hedefler = bar->ikonAksiyonu(KwIkon::glifKodu(L("more_horiz")), L("hedeflerButonu"));
    QPointer<RaporPlasiyerHedefAnalizPage> ben(this);
    connect(hedefler, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->hedefleriAc();
    });
    kolon->addWidget(bar);
    auto *sekmeSatiri = new QWidget;
    sekmeSatiri->setObjectName(L("hedefSekmeleri"));
    m_sekmeYeri = new QHBoxLayout(sekmeSatiri);
    m_sekmeYeri->setContentsMargins(0, 0, 0, 0);
    m_sekmeYeri->setSpacing(0);
    kolon->addWidget(sekmeSatiri);
    m_kaydirma = new QScrollArea;
    m_kaydirma->setWidgetResizable(true);
    m_kaydirma->setFrameShape(QFrame::NoFrame);
    kolon->addWidget(m_kaydirma, 1);
    // Set before the first load starts, so that no finished load goes undrawn.
    m_state->yenilendi = [ben] {
        if (ben)
            ben->ciz();
    };
    ciz();
    // The load begins once the event loop runs, after the constructor has returned; the ciz()
    // above gives the page its empty look until then.
    QTimer::singleShot(0, this, [ben] {
        if (ben)
            ben->ac();
    });
}

// A running load can keep the state alive after the page is gone, and it calls yenilendi at its
// end if one is set. Emptying it here cuts that way back into the page.
RaporPlasiyerHedefAnalizPage::~RaporPlasiyerHedefAnalizPage()
{
    m_state->yenilendi = {};
    m_state->birak();
}

// The draw here is needed besides yenilendi: with several top-level targets none is chosen, no
// amounts are loaded, and the tabs appear only through this call. A failed load returns false and
// leaves the screen as it is.
QCoro::Task<void> RaporPlasiyerHedefAnalizPage::ac()
{
    QPointer<RaporPlasiyerHedefAnalizPage> ben(this);
    // This copy keeps the state alive across the wait even if the page is closed. After the wait,
    // ben must be tested before any member is used.
    const auto durum = m_state;
    const bool alindi = co_await durum->plasiyerHedefleriMetod();
    if (ben && alindi)
        ciz();
}

QCoro::Task<void> RaporPlasiyerHedefAnalizPage::hedefleriAc()
{
    const QVariantMap a { { L("sayfaTipi"), L("standart") } };
    co_await SayfaKayitlari::ac(this, L("PlasiyerHedefleriPage"), a);
}

// The state has its new selection and rows before sekmeSecildi() returns, so ciz() can draw them
// right away. The returned task is dropped: the amounts come later through yenilendi, and until
// then the drawing uses those of the last finished load.
void RaporPlasiyerHedefAnalizPage::sekmeSec(qint64 hedefId)
{
    m_state->sekmeSecildi(hedefId);
    ciz();
}

// Unlike a tab, this keeps the levels already open, so pressing the same button again can close
// the rows beneath it.
void RaporPlasiyerHedefAnalizPage::seviyeSec(qint64 hedefId)
{
    m_state->getirParentID(hedefId);
    ciz();
}

// Rebuilds instead of updating, so no pointer to a tab or to a widget of the body may be kept
// across a call.
void RaporPlasiyerHedefAnalizPage::ciz()
{
    KwListeCercevesi::temizle(m_sekmeYeri);
    const QColor tema = Static::renkGetir();
    QPointer<RaporPlasiyerHedefAnalizPage> ben(this);
    for (const QVariantMap &h : std::as_const(m_state->ustHedefler)) {
        // Captured by value in the click handler, because h refers into a list that a reload
        // replaces.
        const qint64 id = RaporPlasiyerHedefAnalizPageState::hedefId(h);
        auto *sekme = new QToolButton;
        sekme->setObjectName(L("hedefSekmesi"));
        sekme->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        sekme->setIcon(KwIkon::ikon(KwIkon::glifKodu(L("bar_chart")), tema));
        sekme->setText(hedefAdi(h));
        sekme->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const bool vurgulu = m_state->sekmeVurgulu(id);
        sekme->setProperty("vurgulu", vurgulu);
        // The first arg() fills both %1 with the theme colour, the second fills %2 with the line
        // width: 4 pixels under a highlighted tab, 1 under the others.
        sekme->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; border-bottom: %2px solid %1; padding: 8px; }")
                                 .arg(KwTema::css(tema))
                                 .arg(vurgulu ? 4 : 1));
        // The tab row is redrawn by the tap: leave the button's own click first.
        connect(sekme, &QToolButton::clicked, this, [ben, id] {
            QTimer::singleShot(0, ben, [ben, id] {
                if (ben)
                    ben->sekmeSec(id);
            });
        });
        m_sekmeYeri->addWidget(sekme, 1);
    }
    // A fresh body each time: the charts are drawn anew and the list returns to its top.
    QWidget *eski = m_kaydirma->takeWidget();
    // setWidget() would delete the old body at once, perhaps while one of its widgets is still
    // handling an event. takeWidget() hands over the ownership, so the body must be freed here,
    // and deleteLater() waits for the event loop.
    if (eski)
        eski->deleteLater();
    m_kaydirma->setWidget(govde());
}

// Writes one button row per entry of seviyeler, in list order, then one block per detail line. A
// level that was closed again keeps its entry with an empty list and gives a row without buttons.
QWidget *RaporPlasiyerHedefAnalizPage::govde()
{
    auto *g = new QWidget;
    g->setObjectName(L("hedefAnalizGovdesi"));
    auto *kolon = new QVBoxLayout(g);
    QPointer<RaporPlasiyerHedefAnalizPage> ben(this);
    for (const auto &[anahtar, girisler] : std::as_const(m_state->seviyeler)) {
        auto *satir = new QWidget;
        satir->setObjectName(L("seviyeSatiri"));
        satir->setProperty("hedefId", anahtar);
        auto *yatay = new QHBoxLayout(satir);
        yatay->setContentsMargins(0, 0, 0, 0);
        for (const QVariantMap &h : girisler) {
            const qint64 id = RaporPlasiyerHedefAnalizPageState::hedefId(h);
            KwButton::Ayarlar a;
            // Raised when seviyeler has an entry for this id. A press adds one even for a target
            // without sub-targets, so the pressed button stands out at the bottom of the tree too.
            a.elevated = m_state->seviyedeAcik(id);
            a.child = hedefAdi(h);
            a.onPressed = [ben, id] {
                // The press leads to a redraw that replaces the body holding this button, so the
                // work waits until the button is done. With ben as its context the timer does
                // nothing once the page is gone.
                QTimer::singleShot(0, ben, [ben, id] {
                    if (ben)
                        ben->seviyeSec(id);
                });
            };
            auto *b = new KwButton(a);
            b->setObjectName(L("seviyeButonu"));
            b->setProperty("dolu", a.elevated);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            yatay->addWidget(b, 1);
        }
        kolon->addWidget(satir);
    }
    if (m_state->secilenHedef) {
        // The index i goes along because malzemeGerceklesen is addressed by it; the order of
        // detaylar() must therefore be kept here.
        const QList<QVariantMap> detaylar = m_state->detaylar();
        for (int i = 0; i < detaylar.size(); ++i)
            kolon->addWidget(detayBlogu(detaylar.at(i), i));
    }
    // Takes up the spare height, so that a few rows stay at the top instead of spreading out.
    kolon->addStretch(1);
    return g;
}

// sira is the line's index in detaylar(). secilenHedef is read without a test here and in
// cizgiKarti(), so both may run only while a target is chosen, which govde() checks.
QWidget *RaporPlasiyerHedefAnalizPage::detayBlogu(const QVariantMap &detay, int sira)
{
    auto *blok = new QWidget;
    blok->setObjectName(L("detayBlogu"));
    auto *kolon = new QVBoxLayout(blok);
    kolon->setContentsMargins(0, 8, 0, 8);
    auto *serit = new QFrame;
    serit->setObjectName(L("detayBasligi"));
    // The object name keeps the background to the strip itself, while the QLabel rule reaches the
    // labels inside it.
    serit->setStyleSheet(QStringLiteral("QFrame#detayBasligi { background: %1; } QLabel { color: white; }")
                             .arg(KwTema::css(Static::renkGetir())));
    auto *yatay = new QHBoxLayout(serit);
    yatay->addWidget(ikonEtiketi(KwIkon::glifKodu(L("pie_chart")), Qt::white));
    auto *baslik
        = KwListeParcalari::etiket(RaporPlasiyerHedefAnalizPageState::modulAdi(detay) + dil(" hedef verileri"));
    baslik->setObjectName(L("detayBaslikMetni"));
    yatay->addWidget(baslik, 1);
    auto *sag = new QLabel(hedefAdi(*m_state->secilenHedef) + dil(" verileri"));
    sag->setObjectName(L("detayHedefMetni"));
    yatay->addWidget(sag);
    kolon->addWidget(serit);

    auto *kartlar = new QWidget;
    auto *kartSatiri = new QHBoxLayout(kartlar);
    kartSatiri->setContentsMargins(0, 0, 0, 0);
    kartSatiri->addWidget(pastaKarti(detay));
    kartSatiri->addWidget(cizgiKarti(detay));
    auto *kaydir = new QScrollArea;
    kaydir->setObjectName(L("grafikSatiri"));
    kaydir->setFrameShape(QFrame::NoFrame);
    // The two cards ask for at least 320 and 420 pixels, so below roughly 740 the row scrolls
    // sideways. With no vertical bar to reach hidden parts, the area needs the minimum height set
    // below.
    kaydir->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydir->setWidget(kartlar);
    kaydir->setWidgetResizable(true);
    kaydir->setMinimumHeight(420);
    kolon->addWidget(kaydir);

    if (!haritalar(detay.value(L("MalzemeListesi"))).isEmpty())
        kolon->addWidget(malzemeKarti(detay, sira));
    return blok;
}

// The pie shows capped shares, the texts below it the full amounts: 1500 realised of 1000 gives
// slices of 100 and 0, while the text still reads 1500.
QWidget *RaporPlasiyerHedefAnalizPage::pastaKarti(const QVariantMap &detay)
{
    QFrame *k = kart();
    k->setObjectName(L("pastaKarti"));
    k->setMinimumWidth(320);
    auto *kolon = new QVBoxLayout(k);
    auto *chart = new QChart;
    chart->setTitle(RaporPlasiyerHedefAnalizPageState::modulAdi(detay));
    auto *seri = new QPieSeries;
    for (const auto &d : m_state->pastaDilimleri(detay)) {
        // The slice is added under its plain name, which is then replaced by a label that carries
        // the percentage as well.
        QPieSlice *s = seri->append(d.etiket, d.deger);
        s->setColor(d.renk);
        s->setLabel(d.etiket + L(" ") + d.degerMetni);
        s->setLabelVisible(true);
    }
    chart->addSeries(seri);
    chart->legend()->setVisible(true);
    // The chart owns the series and the view owns the chart, so all of them go when the card is
    // deleted.
    auto *gorunum = new QChartView(chart);
    gorunum->setObjectName(L("pastaGrafigi"));
    gorunum->setMinimumHeight(260);
    gorunum->setRenderHint(QPainter::Antialiasing);
    kolon->addWidget(gorunum);
    KwListeCercevesi::ayracEkle(kolon);

    const double hedef = KavDeger::sayi(detay.value(L("HEDEFLENEN_TUTAR")), 0);
    const double gercek = m_state->gerceklesen(detay);
    // A target met exactly counts as reached: 1000 of 1000 is green, 999 is red. A target of 0 is
    // green even with nothing realised.
    const QColor renk = hedef > gercek ? KwTema::kirmizi() : KwTema::yesil();
    auto *satir = new QHBoxLayout;
    satir->addWidget(ikonEtiketi(KwIkon::glifKodu(L("assessment")), renk));
    auto *metinler = new QVBoxLayout;
    auto *hedefMetni = new QLabel(dil("Hedef: ") + Ortak::formatMoney(hedef));
    hedefMetni->setObjectName(L("hedefTutari"));
    metinler->addWidget(hedefMetni);
    auto *gercekMetni = new QLabel(dil("Gerçekleştirilen: ") + Ortak::formatMoney(gercek));
    gercekMetni->setObjectName(L("gerceklesenTutar"));
    gercekMetni->setStyleSheet(QStringLiteral("font-weight:700; color: %1;").arg(renk.name()));
    metinler->addWidget(gercekMetni);
    satir->addLayout(metinler, 1);
    kolon->addLayout(satir);
    return k;
}

// Plots the target and the realised amount of each sub-target at x = 0, 1, 2 and so on.
// grafikNoktalari() falls back to the line itself, so there is at least one point.
QWidget *RaporPlasiyerHedefAnalizPage::cizgiKarti(const QVariantMap &detay)
{
    QFrame *k = kart();
    k->setObjectName(L("cizgiKarti"));
    k->setMinimumWidth(420);
    auto *kolon = new QVBoxLayout(k);
    auto *chart = new QChart;
    chart->setTitle(hedefAdi(*m_state->secilenHedef));
    chart->legend()->setAlignment(Qt::AlignBottom);
    const auto noktalar = m_state->grafikNoktalari(detay);
    auto *hedefSerisi = new QLineSeries;
    hedefSerisi->setName(dil("Hedeflenen"));
    auto *gercekSerisi = new QLineSeries;
    gercekSerisi->setName(dil("Gerçekleşen"));
    auto *x = new QCategoryAxis;
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    double enCok = 0;
    // The axis name gets i zero-width spaces at its end: two sub-targets of the same name at 1 and
    // 2 look alike but differ by one character.
    for (int i = 0; i < noktalar.size(); ++i) {
        hedefSerisi->append(i, noktalar.at(i).hedef);
        gercekSerisi->append(i, noktalar.at(i).gerceklesen);
        // A category axis needs names that differ: the position keeps twins apart.
        x->append(noktalar.at(i).ad + QString(i, QChar(0x200B)), i);
        enCok = std::max({ enCok, noktalar.at(i).hedef, noktalar.at(i).gerceklesen });
    }
    // The series must be in the chart before attachAxis() can tie them to its axes, hence the
    // second loop after both axes are added.
    for (QLineSeries *s : { hedefSerisi, gercekSerisi }) {
        s->setPointsVisible(true);
        s->setPointLabelsVisible(true);
        s->setPointLabelsFormat(QStringLiteral("@yPoint"));
        chart->addSeries(s);
    }
    // Leaves half a step on both sides: three points at 0 to 2 get the range -0.5 to 2.5, and a
    // single point sits in the middle of -0.5 to 0.5.
    x->setRange(-0.5, std::max<qsizetype>(noktalar.size(), 1) - 0.5);
    chart->addAxis(x, Qt::AlignBottom);
    auto *y = new QValueAxis;
    // The extra 15 percent leaves room for the labels at the highest points: a maximum of 2000
    // gives an axis up to 2300. If no value is above 0, the range becomes 0 to 1 so that it is not
    // empty.
    y->setRange(0, enCok > 0 ? enCok * 1.15 : 1);
    // The axis and the point labels read as the amounts beside them (Ortak::formatMoney:
    // "." groups, "," and the company's decimals), in every language, never 14950.0.
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    // With two decimals set this builds "%.2f".
    y->setLabelFormat(L("%.") + QString::number(Ortak::ondalikHaneSayisi()) + L("f"));
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries *s : { hedefSerisi, gercekSerisi }) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    auto *gorunum = new QChartView(chart);
    gorunum->setObjectName(L("cizgiGrafigi"));
    gorunum->setMinimumHeight(360);
    gorunum->setRenderHint(QPainter::Antialiasing);
    kolon->addWidget(gorunum);
    return k;
}

// sira and the loop index together address the realised quantity, so MalzemeListesi must be walked
// in its own order with no entry skipped.
QWidget *RaporPlasiyerHedefAnalizPage::malzemeKarti(const QVariantMap &detay, int sira)
{
    QFrame *k = kart();
    k->setObjectName(L("malzemeKarti"));
    auto *kolon = new QVBoxLayout(k);
    const QColor tema = Static::renkGetir();
    auto *baslikSatiri = new QHBoxLayout;
    baslikSatiri->addWidget(ikonEtiketi(KwIkon::glifKodu(L("pie_chart")), tema));
    auto *baslik = new QLabel(dil("Malzeme verileri"));
    baslik->setStyleSheet(QStringLiteral("font-weight:700; color: %1;").arg(tema.name()));
    baslikSatiri->addWidget(baslik, 1);
    kolon->addLayout(baslikSatiri);
    KwListeCercevesi::ayracEkle(kolon);
    const QList<QVariantMap> malzemeler = haritalar(detay.value(L("MalzemeListesi")));
    for (int i = 0; i < malzemeler.size(); ++i) {
        const QVariantMap &m = malzemeler.at(i);
        const double hedef = KavDeger::sayi(m.value(L("HEDEFLENEN_MIKTAR")), 0);
        const double gercek = m_state->malzemeGerceklesenMiktar(sira, i);
        // yuzde() has already held q to 0 to 100, while gercek is uncapped: 90 of 60 reads 90 with
        // 100 percent.
        const double q = m_state->malzemeYuzde(sira, i);
        const QColor renk = gercek >= hedef ? KwTema::yesil() : KwTema::kirmizi();
        auto *satir = new QWidget;
        satir->setObjectName(L("malzemeSatiri"));
        auto *yatay = new QHBoxLayout(satir);
        yatay->addWidget(ikonEtiketi(KwIkon::glifKodu(L("category")), renk));
        auto *sol = new QVBoxLayout;
        auto *ad = KwListeParcalari::etiket(metin(m.value(L("ADI"))));
        ad->setObjectName(L("malzemeAdi"));
        ad->setStyleSheet(QStringLiteral("font-weight:700; color: %1;").arg(renk.name()));
        sol->addWidget(ad);
        auto *hedefMetni = new QLabel(dil("Hedeflenen: ") + Ortak::formatMoney(hedef));
        hedefMetni->setStyleSheet(QStringLiteral("font-weight:700;"));
        sol->addWidget(hedefMetni);
        yatay->addLayout(sol, 1);
        auto *sag = new QVBoxLayout;
        auto *gercekMetni = new QLabel(
            dil("Gerç.: ") + Ortak::formatMoney(gercek) + L(" (% ") + Ortak::formatMoney(q) + L(")"));
        gercekMetni->setObjectName(L("malzemeGerceklesen"));
        gercekMetni->setAlignment(Qt::AlignRight);
        gercekMetni->setStyleSheet(QStringLiteral("font-weight:700; color: %1;").arg(tema.name()));
        sag->addWidget(gercekMetni);
        auto *cubuk = new QWidget;
        cubuk->setObjectName(L("malzemeCubugu"));
        cubuk->setFixedSize(160, 8);
        auto *parcalar = new QHBoxLayout(cubuk);
        parcalar->setContentsMargins(0, 0, 0, 0);
        parcalar->setSpacing(0);
        auto *yesil = new QFrame;
        yesil->setStyleSheet(QStringLiteral("background: %1;").arg(KwTema::yesil().name()));
        auto *kirmizi = new QFrame;
        kirmizi->setStyleSheet(QStringLiteral("background: %1;").arg(KwTema::kirmizi().name()));
        // The rounded percentage sets the stretch of the two bar parts: 45 of 60 is 75, so green
        // gets 75 and red 25. As q lies between 0 and 100, 100 - pay cannot turn negative.
        const int pay = qRound(q);
        // A part with no share is left out, as a widget with stretch 0 could still take room. It
        // has no parent yet, so it must be deleted by hand.
        if (pay > 0)
            parcalar->addWidget(yesil, pay);
        else
            delete yesil;
        if (pay < 100)
            parcalar->addWidget(kirmizi, 100 - pay);
        else
            delete kirmizi;
        sag->addWidget(cubuk, 0, Qt::AlignRight);
        yatay->addLayout(sag);
        kolon->addWidget(satir);
        // Separators stand between materials, with none after the last.
        if (i + 1 < malzemeler.size())
            KwListeCercevesi::ayracEkle(kolon);
    }
    return k;
}
