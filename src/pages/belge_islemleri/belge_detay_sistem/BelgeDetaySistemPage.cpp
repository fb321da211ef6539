/*
 * Builds the detail page of one ERP order, with tabs for lines and totals, customer risk and
 * document data. The constructor creates the widgets, connects the state's signals, draws once
 * from the header row and only then starts the load. Each degisti runs ciz, which refills the
 * table model, the amount labels kept in m_tutarlar and the boxes in m_belge. The decision buttons
 * hand their action to the state, which closes the page through kapat. Clicking a line opens the
 * price list for its item and customer.
 */
#include "BelgeDetaySistemPage.h"

#include "BelgeDetaySistemModeli.h"
#include "KavTarih.h"
#include "KwAppBar.h"
#include "KwCariRiskBilgileri.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t kisiIkonu = 0xe7fd; // person
constexpr char16_t kamyonIkonu = 0xe558; // local_shipping
constexpr char16_t ileriIkonu = 0xe5c8; // arrow_forward
constexpr char16_t paraIkonu = 0xe227; // attach_money
constexpr char16_t odemeIkonu = 0xe8a1; // payment
constexpr char16_t yerIkonu = 0xe55f; // place
constexpr char16_t grupIkonu = 0xe7ef; // group
constexpr char16_t notIkonu = 0xe873; // description

// The same three colours mark the model's status icons, so the decision buttons match the table.
const QColor yesil(0x4C, 0xAF, 0x50);
const QColor turuncu(0xFF, 0x98, 0x00);
const QColor kirmizi(0xF4, 0x43, 0x36);

bool var(const QVariant &v)
{
    return v.isValid() && !v.isNull();
}

QString metin(const QVariant &v)
{
    return var(v) ? v.toString() : QString();
}

// The widget is made without a parent; the caller has to put it in a layout, which takes it over.
QWidget *bilgi(const QString &etiket, const QString &deger)
{
    auto *w = new QWidget;
    auto *k = new QVBoxLayout(w);
    k->setContentsMargins(4, 2, 4, 2);
    k->addWidget(new QLabel(etiket));
    auto *d = new QLabel(deger);
    d->setWordWrap(true);
    d->setStyleSheet(QStringLiteral("color: #424242; font-weight: 600;"));
    k->addWidget(d);
    return w;
}

// The object name lets style sheets and lookups find the button; icon and text share one colour.
QPushButton *kararButonu(const QString &ad, const QString &metinAd, char16_t glif, const QColor &renk)
{
    auto *b = new QPushButton(KwIkon::ikon(glif, renk), metinAd);
    b->setObjectName(ad);
    b->setFlat(true);
    b->setStyleSheet(QStringLiteral("color: %1;").arg(renk.name()));
    return b;
}

} // namespace

BelgeDetaySistemPage::BelgeDetaySistemPage(QVariantMap satir, QWidget *parent)
    : QWidget(parent)
    , m_state(new BelgeDetaySistemPageState(std::move(satir), this))
    , m_model(new BelgeDetaySistemModeli(this))
{
    setObjectName(QStringLiteral("belgeDetaySistemPage"));
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *baslik = new KwAppBar(this, Static::getLangData(QStringLiteral("Belge Detay")), KwAppBar::Gorunum::Sade);
    auto *kisi = new QToolButton;
    kisi->setObjectName(QStringLiteral("musteriButonu"));
    kisi->setAutoRaise(true);
    kisi->setIcon(KwIkon::ikon(kisiIkonu, palette().color(QPalette::WindowText)));
    connect(kisi, &QToolButton::clicked, this, [this] { m_state->musteriDetayMetod(this); });
    baslik->aksiyonEkle(kisi);
    kok->addWidget(baslik);

    m_sekmeler = new QTabWidget;
    m_sekmeler->setObjectName(QStringLiteral("sekmeler"));
    // The tab order matters: the handler below knows the risk tab by its index, 1.
    m_sekmeler->addTab(detaylarSekmesi(), Static::getLangData(QStringLiteral("Detaylar")));
    auto *risk = new QWidget;
    risk->setObjectName(QStringLiteral("riskSekmesi"));
    // A layout built with a parent installs itself on it, so the handler can reach it through
    // risk->layout().
    new QVBoxLayout(risk);
    m_sekmeler->addTab(risk, Static::getLangData(QStringLiteral("Risk bilgileri")));
    m_sekmeler->addTab(getBelgeBilgileri(), Static::getLangData(QStringLiteral("Belge")));
    // the risk report is asked for only when its tab is looked at
    connect(m_sekmeler, &QTabWidget::currentChanged, this, [this, risk](int i) {
        // The report widget is created on the first visit and found as a child on later ones, so
        // it is built once.
        if (i != 1 || risk->findChild<KwCariRiskBilgileri *>())
            return;
        KwRiskKaynagi k;
        k.formatMoney = [](const QVariant &t) { return Ortak::formatMoney(t); };
        // The callback is stored in the risk widget's source, so it holds a guarded pointer and
        // does nothing once the page is gone.
        QPointer<BelgeDetaySistemPage> ben(this);
        k.musteri360Ac = [ben](qint64 r) {
            if (ben)
                SayfaKayitlari::ac(ben, QStringLiteral("Musteri360Page"),
                    { { QStringLiteral("musteri"), r }, { QStringLiteral("gorunum"), qint64(1) } });
        };
        const QVariant ref = m_state->satir().value(QStringLiteral("CLIENTREF"));
        // An order without CLIENTREF passes -1 as the customer.
        risk->layout()->addWidget(new KwCariRiskBilgileri(var(ref) ? qint64(ref.toDouble()) : -1, k));
    });
    kok->addWidget(m_sekmeler, 1);

    connect(m_state, &BelgeDetaySistemPageState::degisti, this, &BelgeDetaySistemPage::ciz);
    connect(m_state, &BelgeDetaySistemPageState::kapat, this, [this] { kwSayfaKapat(this); });
    // The first drawing needs the labels and layouts made by the tab functions and shows the
    // header amounts while the sums are still 0. The signals are connected before initState so
    // that no change is missed.
    ciz();
    m_state->initState();
}

// The labels above the table are filled here once from the header row; ciz does not touch them, so
// a later degisti leaves them as they are.
QWidget *BelgeDetaySistemPage::detaylarSekmesi()
{
    const QVariantMap &s = m_state->satir();
    auto *icerik = new QWidget;
    auto *k = new QVBoxLayout(icerik);

    auto *ust = new QGridLayout;
    // The result is empty for a missing or unreadable date, and the date field is then left blank.
    const auto tarih = KavTarih::oku(metin(s.value(QStringLiteral("DATE_"))));
    ust->addWidget(bilgi(Static::getLangData(QStringLiteral("Müşteri")),
                       metin(s.value(QStringLiteral("CLCARD_DEFINITION"))) + QStringLiteral("\r\n")
                           + metin(s.value(QStringLiteral("CLCARD_CITY"))) + QStringLiteral(" / ")
                           + metin(s.value(QStringLiteral("CLCARD_TOWN")))),
        0, 0);
    ust->addWidget(bilgi(Static::getLangData(QStringLiteral("Açıklamalar")),
                       QStringLiteral("1. ") + metin(s.value(QStringLiteral("GENEXP1"))) + QStringLiteral("\r\n")
                           + QStringLiteral("2. ") + metin(s.value(QStringLiteral("GENEXP2")))
                           + QStringLiteral("\r\n3. ") + metin(s.value(QStringLiteral("GENEXP3")))),
        1, 0);
    ust->addWidget(bilgi(Static::getLangData(QStringLiteral("Fiş / Belge No")),
                       metin(s.value(QStringLiteral("FICHENO"))) + QStringLiteral("  |  ")
                           + metin(s.value(QStringLiteral("DOCODE")))),
        0, 1);
    ust->addWidget(bilgi(Static::getLangData(QStringLiteral("Tarih")),
                       tarih ? tarih->zaman.toString(QStringLiteral("dd.MM.yyyy")) : QString()),
        1, 1);
    ust->addWidget(bilgi(Static::getLangData(QStringLiteral("Satış Elemanı")),
                       metin(s.value(QStringLiteral("SLSMAN_DEFINITION")))),
        2, 1);
    k->addLayout(ust);

    auto *depo = new QHBoxLayout;
    auto *kamyon = new QLabel;
    kamyon->setPixmap(KwIkon::pixmap(kamyonIkonu, palette().color(QPalette::WindowText), 20));
    depo->addWidget(kamyon);
    const QString depoAdi = metin(s.value(QStringLiteral("DEPO_ADI")));
    auto *depoEtiketi
        = new QLabel(depoAdi.isEmpty() ? Static::getLangData(QStringLiteral("Ambar belirtilmemiş")) : depoAdi);
    depoEtiketi->setObjectName(QStringLiteral("depoAdi"));
    depo->addWidget(depoEtiketi, 1);
    k->addLayout(depo);

    auto *kararlar = new QFrame;
    kararlar->setObjectName(QStringLiteral("kararCubugu"));
    // The selector names the bar itself, so the grey background is not passed on to its buttons.
    kararlar->setStyleSheet(QStringLiteral("#kararCubugu { background: #EEEEEE; }"));
    auto *kc = new QHBoxLayout(kararlar);
    auto *onayla = kararButonu(
        QStringLiteral("onaylaButonu"), Static::getLangData(QStringLiteral("Onayla")), KwIkon::onay, yesil);
    auto *gonder = kararButonu(
        QStringLiteral("onayaGonderButonu"), Static::getLangData(QStringLiteral("Onaya gönder")), ileriIkonu, turuncu);
    auto *reddet = kararButonu(
        QStringLiteral("reddetButonu"), Static::getLangData(QStringLiteral("Reddet")), KwIkon::iptal, kirmizi);
    // The three buttons take the same path and differ only in the action given; the page goes
    // along as the widget context.
    connect(onayla, &QPushButton::clicked, this, [this] { m_state->onayRetIslemi(this, SiparisOnaylamaBack::Onayla); });
    connect(gonder, &QPushButton::clicked, this,
        [this] { m_state->onayRetIslemi(this, SiparisOnaylamaBack::YetkiliyeGonder); });
    connect(reddet, &QPushButton::clicked, this, [this] { m_state->onayRetIslemi(this, SiparisOnaylamaBack::Reddet); });
    kc->addWidget(onayla);
    kc->addWidget(gonder);
    kc->addStretch(1);
    kc->addWidget(reddet);
    k->addWidget(kararlar);

    m_tablo = new QTableView;
    m_tablo->setObjectName(QStringLiteral("satirTablosu"));
    m_tablo->setModel(m_model);
    m_tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The table sits in a scroll area, and the minimum height keeps some rows visible when the
    // window is low.
    m_tablo->setMinimumHeight(220);
    connect(m_tablo, &QTableView::activated, this, &BelgeDetaySistemPage::satirAc);
    connect(m_tablo, &QTableView::clicked, this, &BelgeDetaySistemPage::satirAc);
    k->addWidget(m_tablo, 1);
    k->addWidget(toplamlar());

    auto *alan = new QScrollArea;
    alan->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the scroll area instead of staying at its own size
    // hint.
    alan->setWidgetResizable(true);
    alan->setWidget(icerik);
    return alan;
}

// Lays out the sums on a five-column grid: icon, label, prefix, sign and amount. The amounts stay
// empty until ciz fills them.
QWidget *BelgeDetaySistemPage::toplamlar()
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    const QColor tema = palette().color(QPalette::Highlight);
    int r = 0;
    // Adds one row and moves r on. It captures locals by reference, so it must not be kept beyond
    // this function.
    const auto satir = [&](const QString &ad, const QString &etiket, const QString &isaret, bool buyuk) {
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(paraIkonu, tema, 16));
        g->addWidget(ikon, r, 0);
        auto *e = new QLabel(etiket);
        QFont f = e->font();
        f.setBold(true);
        if (buyuk)
            f.setPointSize(16);
        e->setFont(f);
        g->addWidget(e, r, 1);
        // The prefix label exists in each row, but ciz writes only the one of indirimToplam, with
        // the discount rate.
        auto *on = new QLabel;
        on->setObjectName(ad + QStringLiteral("On"));
        g->addWidget(on, r, 2, Qt::AlignRight);
        auto *i = new QLabel(isaret);
        if (buyuk)
            i->setStyleSheet(QStringLiteral("color: %1; font-weight: bold; font-size: 16pt;").arg(tema.name()));
        g->addWidget(i, r, 3);
        auto *t = new QLabel;
        t->setObjectName(ad);
        t->setFont(f);
        g->addWidget(t, r, 4, Qt::AlignRight);
        // ciz finds the labels by these keys and uses them without a null check, so a key used
        // there must be registered here under exactly the same name.
        m_tutarlar.insert(ad, t);
        m_tutarlar.insert(ad + QStringLiteral("On"), on);
        ++r;
    };
    const QString tl = QStringLiteral("₺");
    satir(QStringLiteral("toplam"), Static::getLangData(QStringLiteral("toplam")), tl, false);
    satir(QStringLiteral("indirimToplam"), Static::getLangData(QStringLiteral("indirim_toplam")), tl, false);
    satir(QStringLiteral("araToplam"), Static::getLangData(QStringLiteral("ara_toplam")), tl, false);
    satir(QStringLiteral("kdvToplam"), Static::getLangData(QStringLiteral("kdv_toplam")), tl, false);
    satir(QStringLiteral("genelToplam"), Static::getLangData(QStringLiteral("genel_toplam")), tl, true);
    auto *cizgi = new QFrame;
    cizgi->setFixedHeight(3);
    cizgi->setStyleSheet(QStringLiteral("background: %1;").arg(tema.name()));
    // The line takes a grid row of its own across the five columns, separating the order's sums
    // from cost and profit.
    g->addWidget(cizgi, r++, 0, 1, 5);
    satir(QStringLiteral("maliyetToplam"), Static::getLangData(QStringLiteral("maliyet_toplam")), tl, false);
    satir(QStringLiteral("karToplam"), Static::getLangData(QStringLiteral("kar_toplam")), tl, false);
    satir(QStringLiteral("ortalamaKar"), QStringLiteral("Ort") + Static::getLangData(QStringLiteral("kar")),
        QStringLiteral("%"), false);
    // The prefix column takes the spare width, which pushes sign and amount to the right edge.
    g->setColumnStretch(2, 1);
    return w;
}

// Leaves only an empty layout in m_belge. It has to run before the first ciz, which empties and
// fills that layout.
QWidget *BelgeDetaySistemPage::getBelgeBilgileri()
{
    auto *w = new QWidget;
    m_belge = new QVBoxLayout(w);
    return w;
}

// Runs once from the constructor and again for each degisti, so it must give a right picture both
// before and after the data has come.
void BelgeDetaySistemPage::ciz()
{
    m_model->setSatirlar(m_state->detaylar());
    const QVariantMap &s = m_state->satir();
    // A missing value is written as a formatted 0, which also replaces the amount of an earlier
    // drawing.
    const auto yaz = [this](const char *ad, const QVariant &v) {
        m_tutarlar.value(QLatin1String(ad))->setText(Ortak::formatMoney(var(v) ? v : QVariant(0)));
    };
    yaz("toplam", s.value(QStringLiteral("GROSSTOTAL")));
    yaz("indirimToplam", s.value(QStringLiteral("TOTALDISCOUNTS")));
    m_tutarlar.value(QStringLiteral("indirimToplamOn"))->setText(BelgeDetaySistemBack::indirimOraniMetni(s));
    yaz("araToplam", s.value(QStringLiteral("TOTALDISCOUNTED")));
    yaz("kdvToplam", s.value(QStringLiteral("TOTALVAT")));
    yaz("genelToplam", s.value(QStringLiteral("NETTOTAL")));
    // Until the summary is there an empty map stands in, and cost, profit and rate show 0.
    const QVariantMap ozet = m_state->ozet().value_or(QVariantMap());
    yaz("maliyetToplam", ozet.value(QStringLiteral("ToplamMaliyet")));
    yaz("karToplam", ozet.value(QStringLiteral("ToplamKarTutari")));
    yaz("ortalamaKar", ozet.value(QStringLiteral("OrtalamaKar")));

    // Taking an item out of a layout does not delete its widget, so both are deleted here. The
    // closing stretch has no widget, and deleting null does nothing. Without this loop each redraw
    // would add the boxes again.
    while (QLayoutItem *i = m_belge->takeAt(0)) {
        delete i->widget();
        delete i;
    }
    const QVariantMap &b = m_state->belgeBilgileri();
    // Each entry pairs a key of the document data with its label and icon. The key is also the
    // object name of the box, so a new field needs only a new entry.
    const std::pair<const char *, std::pair<const char *, char16_t>> kutular[] = {
        { "ODEME_PLANI", { "Ödeme Planı", odemeIkonu } },
        { "SEVK_ADRESI", { "Sevk Adresi", yerIkonu } },
        { "TICARI_ISLEM_GRUBU", { "Ticari İşlem Grubu", grupIkonu } },
        { "TASIYICI_KODU", { "Taşıyıcı Kodu", kamyonIkonu } },
        { "ACIKLAMA1", { "Açıklama 1", notIkonu } },
        { "ACIKLAMA2", { "Açıklama 2", notIkonu } },
        { "ACIKLAMA3", { "Açıklama 3", notIkonu } },
    };
    for (const auto &[anahtar, baslikIkon] : kutular) {
        auto *kutu = new QWidget;
        kutu->setObjectName(QLatin1String(anahtar));
        auto *h = new QHBoxLayout(kutu);
        auto *ikon = new QLabel;
        ikon->setPixmap(KwIkon::pixmap(baslikIkon.second, palette().color(QPalette::Highlight), 20));
        h->addWidget(ikon);
        // The labels hold Turkish letters and must be read as UTF-8, while the keys are plain
        // ASCII. A field without a value keeps its box with an empty text.
        h->addWidget(
            bilgi(Static::getLangData(QString::fromUtf8(baslikIkon.first)), metin(b.value(QLatin1String(anahtar)))), 1);
        m_belge->addWidget(kutu);
    }
    // Keeps the boxes together at the top; the next drawing removes this stretch along with them.
    m_belge->addStretch();
}

void BelgeDetaySistemPage::satirAc(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const QVariantMap s = m_model->satir(index.row());
    // The item name comes from hucre, so the price list is headed by the same text as the table
    // cell, including its fallback to LINEEXP. Item and customer references are taken from the
    // line, not from the order header.
    SayfaKayitlari::modalAc(this, QStringLiteral("StokFiyatListesiPage"),
        { { QStringLiteral("urunAdi"), BelgeDetaySistemModeli::hucre(s, BelgeDetaySistemModeli::Malzeme) },
            { QStringLiteral("stokId"), s.value(QStringLiteral("STOCKREF")) },
            { QStringLiteral("cariId"), s.value(QStringLiteral("CLIENTREF")) } });
}
