/*
 * Draws the home page from the state held by AnasayfaBack and turns clicks into navigation. When
 * the back object emits degisti, yenidenCiz rebuilds the tabs and their tiles, while the drawer is
 * only marked stale and filled again once it is open. The footer is refreshed apart from that by
 * altBilgiYenile, driven by a timer, the connection notifier and the download progress. Tiles and
 * drawer lines both end in ac, which signs out, opens a dynamic page or pushes a route. Coroutines
 * that use the page after a wait hold a QPointer, because it can be gone when they resume.
 */
#include "AnasayfaPage.h"

#include "GirisPage.h"
#include "HazirDegilPage.h"
#include "IndirmeIlerlemesi.h"
#include "KavLocalStorage.h"
#include "KwIkon.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwTema.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QHash>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Page records name their icons by the glyph names of the icon font.
QIcon glifAdiIkonu(const QString &glif, const QColor &renk, int boyut)
{
    const char16_t kod = KwIkon::glifKodu(glif);
    // A glyph code of 0 falls back to the general page icon, so an entry with an unmapped icon
    // name still shows a picture.
    return KwIkon::ikon(kod ? kod : char16_t(KwIkon::sayfa), renk, boyut);
}

// Takes two lookups: the key leads to a glyph name in Static::myIcons(), and that name to a code
// in glifAdiIkonu.
QIcon glifIkonu(const QVariant &anahtar, const QColor &renk, int boyut)
{
    return glifAdiIkonu(Static::myIcons().value(anahtar.toString()), renk, boyut);
}

// Works on its own copy of the entry, so the menu data stays as it was. After this call the
// callers need to read PAGE_ION_ICON only.
QVariantMap ikonlu(QVariantMap g)
{
    if (g.value(QStringLiteral("PAGE_ION_ICON")).isNull())
        g.insert(QStringLiteral("PAGE_ION_ICON"), g.value(QStringLiteral("PAGE_FA_ICON")));
    return g;
}

// Dynamic pages all share one component name, so their title has to come from the record itself.
// For the rest the component name is the key of the translated text.
QString baslik(const QVariantMap &g)
{
    const QString bilesen = g.value(QStringLiteral("PAGE_COMPONENT")).toString();
    if (bilesen == QLatin1String("DYNAMIC_PAGE"))
        return g.value(QStringLiteral("PAGE_NAME")).toString();
    return Static::getLangData(bilesen);
}

// The exit entry is known by its target, the login page. ac tests for the same name, so the red
// icon and the sign-out go together.
bool cikisMi(const QVariantMap &g)
{
    return g.value(QStringLiteral("PAGE_COMPONENT")).toString() == QLatin1String("girisPage");
}

} // namespace

AnasayfaPage::AnasayfaPage(QWidget *parent)
    : QWidget(parent)
    , m_back(new AnasayfaBack(this))
{
    setObjectName(QStringLiteral("AnasayfaPage"));
    // A back request ends in geriIstendi, which asks before it closes the window.
    kwGeriKuraliKur(this, [this] { return geriIstendi(); });
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);

    auto *ust = new QHBoxLayout;
    auto *menu = new QToolButton;
    menu->setObjectName(QStringLiteral("cekmeceButonu"));
    menu->setText(QStringLiteral("☰"));
    auto *title = new QLabel(Static::getLangData(QStringLiteral("v806_telvora")));
    title->setObjectName(QStringLiteral("baslik"));
    title->setAlignment(Qt::AlignCenter);
    auto *zil = new QToolButton;
    zil->setObjectName(QStringLiteral("duyurular"));
    zil->setIcon(glifIkonu(QStringLiteral("bildirim"), KwTema::renk(), 24));
    auto *gonder = new QToolButton;
    gonder->setObjectName(QStringLiteral("gonder"));
    gonder->setIcon(glifIkonu(QStringLiteral("sync"), KwTema::renk(), 24));
    ust->addWidget(menu);
    ust->addWidget(title, 1);
    ust->addWidget(zil);
    ust->addWidget(gonder);
    kok->addLayout(ust);

    auto *orta = new QHBoxLayout;
    m_cekmece = new QFrame;
    m_cekmece->setObjectName(QStringLiteral("cekmece"));
    m_cekmece->setFixedWidth(300);
    m_cekmece->setLayout(new QVBoxLayout);
    m_cekmece->hide();
    kwGeriKatmaniKur(m_cekmece); // back closes the open drawer before it asks to leave
    m_sekmeler = new QTabWidget;
    m_sekmeler->setObjectName(QStringLiteral("sekmeler"));
    orta->addWidget(m_cekmece);
    orta->addWidget(m_sekmeler, 1);
    kok->addLayout(orta, 1);

    auto *alt = new QFrame;
    alt->setObjectName(QStringLiteral("altBilgi"));
    auto *altL = new QHBoxLayout(alt);
    m_senkronSure = new QLabel;
    m_senkronSure->setObjectName(QStringLiteral("senkronSure"));
    m_baglanti = new QLabel;
    m_baglanti->setObjectName(QStringLiteral("baglanti"));
    m_indirme = new QLabel;
    m_indirme->setObjectName(QStringLiteral("indirmeSuruyor"));
    m_indirme->hide();
    auto *marka = new QLabel(QStringLiteral("<b>Marlune Yazılım A.Ş.</b>"));
    marka->setStyleSheet(QStringLiteral("color: %1").arg(KwTema::turuncu().name()));
    altL->addWidget(m_senkronSure);
    altL->addWidget(m_baglanti);
    altL->addWidget(m_indirme);
    altL->addStretch(1);
    altL->addWidget(marka);
    kok->addWidget(alt);

    // isHidden reads the drawer's own flag, not whether it can be seen on screen, so passing it to
    // setVisible flips the state on each click.
    connect(menu, &QToolButton::clicked, this, [this] { m_cekmece->setVisible(m_cekmece->isHidden()); });
    // The filter lets the drawer be filled at the moment it is shown; without it a drawer opened
    // after a redraw would keep its old lines.
    m_cekmece->installEventFilter(this);
    connect(zil, &QToolButton::clicked, this,
        [this] { SayfaKayitlari::modalAc(this, QStringLiteral("KullaniciDuyurulariPage")); });
    connect(gonder, &QToolButton::clicked, this, [this] { m_back->sync().sunucuyaGonder(this, false, true); });
    // Connected before sayfalariAyarla runs below, so that a change reported during that first
    // load already draws the tabs.
    connect(m_back, &AnasayfaBack::degisti, this, &AnasayfaPage::yenidenCiz);
    connect(&Static::baglantiDurumuNotifier(), &BaglantiDurumuNotifier::degisti, this, &AnasayfaPage::altBilgiYenile);
    connect(&IndirmeIlerlemesi::ortak(), &IndirmeIlerlemesi::degisti, this, &AnasayfaPage::altBilgiYenile);
    auto *saat = new QTimer(this);
    connect(saat, &QTimer::timeout, this, &AnasayfaPage::altBilgiYenile);
    // The elapsed time grows without any signal, so the footer has to be polled; 2000 ms keeps the
    // seconds text close to the truth.
    saat->start(2000);

    m_back->sayfalariAyarla();
    altBilgiYenile();
}

// Sets the footer from current values alone and keeps nothing between calls, so the timer and the
// signals may call it in any order.
void AnasayfaPage::altBilgiYenile()
{
    const bool oto = AnasayfaBack::otoSync();
    m_senkronSure->setVisible(oto);
    if (oto)
        m_senkronSure->setText(QStringLiteral("⟳ ") + AnasayfaBack::gecenSureMetni(AnasayfaBack::sonSenkrondanBeri())
            + QStringLiteral("  "));
    // a download on a worker goes on while the user works here
    const QStringList indirilen = IndirmeIlerlemesi::ortak().surenler();
    m_indirme->setVisible(!indirilen.isEmpty());
    // first() needs a non-empty list. With several downloads running, only the first one is named.
    if (!indirilen.isEmpty()) {
        const IndirmeIlerlemesi::Durum d = IndirmeIlerlemesi::ortak().durum(indirilen.first());
        m_indirme->setText(Static::getLangData(QStringLiteral("indirme_suruyor")) + QStringLiteral(": ") + d.ad);
    }
    const bool bagli = Static::baglantiDurumuNotifier().value();
    // The state is also kept as a property, since it cannot be read back from the pixmap.
    m_baglanti->setProperty("bagli", bagli);
    m_baglanti->setPixmap(glifAdiIkonu(bagli ? QStringLiteral("lan") : QStringLiteral("signal_wifi_off"),
        bagli ? KwTema::renk() : KwTema::kirmizi(), 20)
                              .pixmap(20, 20));
}

// Builds one tile, with the badge count read once. A changed count therefore shows only after
// yenidenCiz has built the tiles anew.
QWidget *AnasayfaPage::kutucuk(const QVariantMap &gelen)
{
    const QVariantMap g = ikonlu(gelen);
    const QString bilesen = g.value(QStringLiteral("PAGE_COMPONENT")).toString();
    auto *b = new QToolButton;
    // Dynamic pages need their PAGE_ID to get distinct names: an entry with ID 12 becomes
    // "kutucuk:DYNAMIC_PAGE:12", an ordinary one just "kutucuk:" and its component.
    b->setObjectName(bilesen == QLatin1String("DYNAMIC_PAGE")
            ? QStringLiteral("kutucuk:DYNAMIC_PAGE:") + g.value(QStringLiteral("PAGE_ID")).toString()
            : QStringLiteral("kutucuk:") + bilesen);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIcon(
        glifIkonu(g.value(QStringLiteral("PAGE_ION_ICON")), cikisMi(g) ? KwTema::kirmizi() : KwTema::renk(), 40));
    b->setIconSize(QSize(40, 40));
    b->setText(baslik(g));
    b->setFixedHeight(130);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const int sayi = m_back->rozetSayisi(bilesen);
    // The badge is a child of the button and in no layout, so it lies over the icon and is placed
    // by hand in the top left corner.
    auto *rozet = new QLabel(QString::number(sayi), b);
    rozet->setObjectName(QStringLiteral("rozet"));
    rozet->setAlignment(Qt::AlignCenter);
    rozet->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 10px; min-width: 20px;")
                             .arg(KwTema::kirmizi().name()));
    rozet->move(4, 4);
    rozet->setVisible(sayi > 0);
    // The entry is captured by value, because the map it was read from is gone by the time of the
    // click.
    connect(b, &QToolButton::clicked, this, [this, g] { ac(g, false); });
    return b;
}

// Returns a widget without a parent; cekmeceyiDoldur hands it to the scroll area, which then owns
// it. User and firm are read afresh on each fill.
QWidget *AnasayfaPage::cekmeceIcerigi()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    const QVariantMap p = KavLocalStorage().personel();
    auto *kim = KwListeParcalari::etiket(p.value(QStringLiteral("DEFINITION_")).toString() + QStringLiteral("  |  ")
        + p.value(QStringLiteral("CLIENT_NAME")).toString());
    kim->setObjectName(QStringLiteral("kullanici"));
    l->addWidget(kim);
    l->addWidget(new QLabel(Static::getLangData(QStringLiteral("Firma Bilgileri"))));
    const QVariantMap firma = Static::firma();
    // Without a firm record both values are null, and the line shows 0 for the firm and 0.0 for
    // the period instead of gaps.
    const QVariant nr = firma.value(QStringLiteral("NR"));
    const QVariant pernr = firma.value(QStringLiteral("PERNR"));
    auto *firmaSatiri = KwListeParcalari::etiket(Static::getLangData(QStringLiteral("Firma")) + QStringLiteral(" : ") + (nr.isNull() ? QStringLiteral("0") : nr.toString())
        + Static::getLangData(QStringLiteral("  |  Dönem : "))
        + (pernr.isNull() ? QStringLiteral("0.0") : pernr.toString()));
    firmaSatiri->setObjectName(QStringLiteral("firma"));
    l->addWidget(firmaSatiri);
    const QString ad = firma.value(QStringLiteral("NAME")).toString();
    l->addWidget(new QLabel(ad.isEmpty() ? Static::getLangData(QStringLiteral("Firma bilgilerine erişilemedi")) : ad));
    l->addWidget(new QLabel(Static::getLangData(QStringLiteral("Versiyon | ")) + uygulamaVersiyonu()));
    l->addWidget(new QLabel(Static::getLangData(QStringLiteral("Servis Versiyon | ")) + servisVersiyonu()));
    auto *ayar = new QToolButton;
    ayar->setObjectName(QStringLiteral("kullaniciBilgi"));
    ayar->setIcon(glifIkonu(QStringLiteral("settings"), KwTema::renk(), 20));
    connect(ayar, &QToolButton::clicked, this,
        [this] {
            // The user record is fetched at the click, so the dialog gets the stored state of that
            // moment and not that of the last fill.
            SayfaKayitlari::modalAc(this, QStringLiteral("KullaniciBilgiPage"),
                { { QStringLiteral("kullanici"), KavLocalStorage().storagePersonelGetirMapped() } });
        });
    l->addWidget(ayar, 0, Qt::AlignRight);
    for (const QVariant &s : m_back->sekmeler) {
        const QVariantMap sekme = s.toMap();
        const int id = sekme.value(QStringLiteral("ID")).toInt();
        // Tab 3 gets no section in the drawer; its entries are reached through the tiles.
        if (id == 3)
            continue;
        l->addWidget(new QLabel(QStringLiteral("<b>")
            + Static::getLangData(id == 1 ? QStringLiteral("islemler") : QStringLiteral("fisler"))
            + QStringLiteral("</b>")));
        for (const QVariant &v : m_back->sekmeGirisleri(sekme)) {
            const QVariantMap g = ikonlu(v.toMap());
            auto *satir = new QPushButton(glifIkonu(g.value(QStringLiteral("PAGE_ION_ICON")),
                                              cikisMi(g) ? KwTema::kirmizi() : KwTema::renk(), 20),
                Static::getLangData(g.value(QStringLiteral("PAGE_COMPONENT")).toString()));
            satir->setObjectName(QStringLiteral("cekmece:") + g.value(QStringLiteral("PAGE_COMPONENT")).toString());
            satir->setFlat(true);
            // The true flag makes ac push the retail page once, without the reopening loop that
            // its tile uses.
            connect(satir, &QPushButton::clicked, this, [this, g] { ac(g, true); });
            l->addWidget(satir);
        }
    }
    l->addStretch(1);
    return w;
}

// Restores a scroll position once, as soon as the bar can take it. The bar is also the context of
// the connection, so a bar deleted before its layout takes the pending restore with it. The handle
// sits in a shared pointer because the lambda must be able to disconnect a connection that does
// not exist yet when it is captured.
void AnasayfaPage::konumuKoru(QScrollBar *cubuk, int konum)
{
    // the new tiles are laid out later: the position is set once the range can hold it
    auto baglanti = std::make_shared<QMetaObject::Connection>();
    *baglanti = connect(cubuk, &QScrollBar::rangeChanged, cubuk, [cubuk, konum, baglanti](int, int enCok) {
        // For a position of 400, a first range ending at 120 is passed over, since setValue would
        // clamp to 120; a later one ending at 900 is used.
        if (enCok < konum)
            return;
        cubuk->setValue(konum);
        // If this stayed connected, any later change of the range would throw the user back to the
        // old position.
        QObject::disconnect(*baglanti);
    });
}

void AnasayfaPage::yenidenCiz()
{
    // The selected index and the scroll positions must be read before the loop below removes the
    // tabs that hold them.
    const int secili = m_sekmeler->currentIndex();
    // each tab keeps where the user scrolled to over the redraw of a sync
    QHash<QString, int> konumlar;
    for (int i = 0; i < m_sekmeler->count(); ++i)
        if (auto *a = qobject_cast<QScrollArea *>(m_sekmeler->widget(i)))
            konumlar.insert(a->objectName(), a->verticalScrollBar()->value());
    while (m_sekmeler->count() > 0) {
        QWidget *w = m_sekmeler->widget(0);
        m_sekmeler->removeTab(0);
        // removeTab only detaches the page, so it has to be deleted here. deleteLater puts that
        // off until a tile's click handler that may have led here has returned.
        w->deleteLater();
    }
    for (const QVariant &s : m_back->sekmeler) {
        const QVariantMap sekme = s.toMap();
        auto *alan = new QScrollArea;
        alan->setWidgetResizable(true);
        auto *ic = new QWidget;
        auto *grid = new QGridLayout(ic);
        const QVariantList girisler = m_back->sekmeGirisleri(sekme);
        // Three tiles to a row: entry 4 lands in row 1, column 1.
        for (int i = 0; i < girisler.size(); ++i)
            grid->addWidget(kutucuk(girisler[i].toMap()), i / 3, i % 3);
        // Gives the spare height to the row after the last tile, which keeps the tiles at the top.
        // Seven entries fill rows 0 to 2, and (7 + 2) / 3 = 3 is the row that stretches.
        grid->setRowStretch(int(girisler.size() + 2) / 3, 1);
        alan->setWidget(ic);
        const int id = sekme.value(QStringLiteral("ID")).toInt();
        // The name comes from the tab's ID and is the key into konumlar, so a position follows its
        // tab even when the order changes. It must be set before the lookup below.
        alan->setObjectName(QStringLiteral("sekme:") + QString::number(id));
        if (const int konum = konumlar.value(alan->objectName()); konum > 0)
            konumuKoru(alan->verticalScrollBar(), konum);
        QString ad = id == 1 ? Static::getLangData(QStringLiteral("islemler"))
            : id == 2        ? Static::getLangData(QStringLiteral("fisler"))
                             : Static::getLangData(QStringLiteral("DinamikSayfalarPage"));
        if (id == 2 && m_back->fislerRozetSayisi > 0)
            ad += QStringLiteral(" (%1)").arg(m_back->fislerRozetSayisi);
        m_sekmeler->addTab(alan, ad);
    }
    // The index is -1 on the first draw and can lie past the end when tabs have gone; in both
    // cases the tab widget's own choice stands.
    if (secili >= 0 && secili < m_sekmeler->count())
        m_sekmeler->setCurrentIndex(secili);

    // The drawer is closed at start and over most redraws: it is filled when it opens.
    m_cekmeceEski = true;
    // An open drawer gets no further show event, so it has to be refilled here.
    if (!m_cekmece->isHidden())
        cekmeceyiDoldur();
}

// ShowToParent follows the explicit show of the drawer, the same state isHidden reports in
// yenidenCiz, so one of the two places refills a stale drawer. The event is passed on and not
// consumed.
bool AnasayfaPage::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_cekmece && e->type() == QEvent::ShowToParent && m_cekmeceEski)
        cekmeceyiDoldur();
    return QWidget::eventFilter(o, e);
}

// Replaces the whole content of the drawer. The old scroll position has to be read before the loop
// deletes the area it belongs to.
void AnasayfaPage::cekmeceyiDoldur()
{
    m_cekmeceEski = false;
    QLayout *cl = m_cekmece->layout();
    // an open drawer refilled by a sync stays where the user scrolled it
    int konum = 0;
    if (auto *eski = m_cekmece->findChild<QScrollArea *>(QStringLiteral("cekmeceKaydirma")))
        konum = eski->verticalScrollBar()->value();
    // A layout item does not own its widget, so both are deleted. Deleting at once also leaves a
    // single area with this name for findChild to find on the next fill.
    while (QLayoutItem *it = cl->takeAt(0)) {
        delete it->widget();
        delete it;
    }
    // The entries outgrow a short window: they scroll instead of being squeezed below
    // their height, which cut the lower part of every label.
    auto *kaydirma = new QScrollArea;
    kaydirma->setObjectName(QStringLiteral("cekmeceKaydirma"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setWidget(cekmeceIcerigi());
    cl->addWidget(kaydirma);
    if (konum > 0)
        konumuKoru(kaydirma->verticalScrollBar(), konum);
}

// The special targets are tested first, since the last step pushes whatever is left as a route
// named after the component. Without a navigator that step does nothing.
void AnasayfaPage::ac(const QVariantMap &g, bool cekmecedenMi)
{
    const QString bilesen = g.value(QStringLiteral("PAGE_COMPONENT")).toString();
    KwNavigator *nav = KwNavigator::of(this);
    if (bilesen == QLatin1String("girisPage")) {
        cikis();
        return;
    }
    // From a tile the retail page runs in a loop that can reopen it; from the drawer it falls
    // through to the plain push below.
    if (bilesen == QLatin1String("PerakendeIslemleriPage") && !cekmecedenMi) {
        perakendeAc();
        return;
    }
    if (bilesen == QLatin1String("DYNAMIC_PAGE")) {
        // The whole entry goes along, as the shared component name does not tell which dynamic
        // page was meant.
        SayfaKayitlari::ac(this, QStringLiteral("DinamikSayfaPage"),
            { { QStringLiteral("sayfa"), g }, { QStringLiteral("parametre"), QString() } });
        return;
    }
    if (nav)
        nav->pushNamed(QStringLiteral("/") + bilesen);
}

void AnasayfaPage::cikis()
{
    // Signs out before the login page is created, and does so even when there is no navigator to
    // show it.
    m_back->cikisYap();
    // The login page takes the whole stack: going back from it cannot reach this page.
    if (KwNavigator *nav = KwNavigator::of(this))
        nav->pushAndRemoveUntil(new GirisPage, QStringLiteral("/girisPage"), QString());
}

// Opens the retail page again for as long as it closes with tekrarAc set to true. A result without
// that flag, or one that is no map, reads as false and ends the loop.
QCoro::Task<void> AnasayfaPage::perakendeAc()
{
    QPointer<AnasayfaPage> ben(this);
    // Checked again after each wait, before the page pointer is used for the next lookup.
    while (ben) {
        KwNavigator *nav = KwNavigator::of(this);
        if (!nav)
            co_return;
        const QVariant sonuc = co_await nav->pushNamed(QStringLiteral("/PerakendeIslemleriPage"));
        if (!sonuc.toMap().value(QStringLiteral("tekrarAc")).toBool())
            co_return;
    }
}

QCoro::Task<void> AnasayfaPage::geriIstendi()
{
    QPointer<AnasayfaPage> ben(this);
    const bool cik = co_await backControl();
    // The answer may arrive after the page is gone, so the pointer is tested before window() is
    // called.
    if (cik && ben)
        window()->close();
}

// Only asks and hands back the answer; the closing is left to geriIstendi.
QCoro::Task<bool> AnasayfaPage::backControl()
{
    co_return co_await m_dialogs.showAlert(this, Static::getLangData(QStringLiteral("uyari")),
        Static::getLangData(QStringLiteral("uygulama_kapanacaktir_onay")), true);
}
