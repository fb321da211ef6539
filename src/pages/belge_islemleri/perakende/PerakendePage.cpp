/*
 * Builds the retail sale screen and redraws it from a PerakendePageState, which holds the sale and
 * carries out the actions. Clicks, menu choices and accepted keys go to the state, and its degisti
 * signal leads back to ciz, which brings the title, payment buttons, sale lines, product tiles and
 * the open drawer in step with it. Keys are caught by an event filter on the whole application, so
 * the filter has to be taken off when the page closes or is destroyed. The state's initState runs
 * only after the constructor has returned and drawn the page once.
 */
#include "PerakendePage.h"

#include "BllKategori.h"
#include "BllResim.h"
#include "BllSeriLot.h"
#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KavVarlik.h"
#include "KwAgResmi.h"
#include "KwAppBar.h"
#include "KwAramaSecenekleri.h"
#include "KwIkon.h"
#include "KwKategori.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "Ortak.h"
#include "PerakendePageState.h"
#include "Static.h"
#include "Yetki.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QIcon ikon(const char *ad, const QColor &renk = QColor(0x33, 0x33, 0x33))
{
    return KwIkon::ikon(KwIkon::glifKodu(L(ad)), renk);
}

QToolButton *aksiyon(KwAppBar *bar, const char *glif, const char *ad, const QString &ipucu)
{
    QToolButton *b = bar->ikonAksiyonu(KwIkon::glifKodu(L(glif)), L(ad));
    b->setToolTip(ipucu);
    return b;
}

} // namespace

PerakendePage::PerakendePage(QWidget *parent)
    : QWidget(parent)
    , m_durum(new PerakendePageState(this))
{
    setObjectName(L("PerakendePage"));
    m_durum->baglam = this;
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);

    m_bar = new KwAppBar(this, QString());
    auto *baslikKutusu = new QWidget;
    auto *bl = new QVBoxLayout(baslikKutusu);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(0);
    m_baslik = new QLabel;
    m_baslik->setObjectName(L("perakendeBaslik"));
    m_baslik->setTextFormat(Qt::PlainText);
    m_altBaslik = new QLabel;
    m_altBaslik->setObjectName(L("perakendeAltBaslik"));
    m_altBaslik->setTextFormat(Qt::PlainText);
    bl->addWidget(m_baslik);
    bl->addWidget(m_altBaslik);
    m_bar->setBaslikWidget(baslikKutusu);
    // The two cancel buttons share one tooltip and differ in the number they hand to
    // yazarkasaIptalIslemleri, 2 here and 3 on the next.
    connect(aksiyon(m_bar, "close", "yazarkasaIptal2", dil("yazarkasa_iptal")), &QToolButton::clicked, this,
        [this] { m_durum->yazarkasaIptalIslemleri(2); });
    connect(aksiyon(m_bar, "payments", "yazarkasaIptal3", dil("yazarkasa_iptal")), &QToolButton::clicked, this,
        [this] { m_durum->yazarkasaIptalIslemleri(3); });
    m_tahsilat = aksiyon(m_bar, "attach_money", "tahsilatButonu", dil("tahsilat"));
    connect(m_tahsilat, &QToolButton::clicked, this, [this] { m_durum->tahsilatAl(); });
    m_kurlar = new QLabel;
    m_kurlar->setObjectName(L("dovizKurlari"));
    m_kurlar->setTextFormat(Qt::PlainText);
    m_bar->aksiyonEkle(m_kurlar);
    connect(aksiyon(m_bar, "dark_mode", "gunSonuYap", dil("Günsonu yap")), &QToolButton::clicked, this,
        [this] { m_durum->gunSonuYap(); });
    connect(aksiyon(m_bar, "playlist_add", "tempListesiOlustur", dil("Temp listesi oluştur")), &QToolButton::clicked,
        this, [this] { m_durum->tempStokListeOlustur(); });
    connect(aksiyon(m_bar, "list", "tempStokListesi", dil("Temp stok listesi")), &QToolButton::clicked, this,
        [this] { m_durum->tempStokListesiMetod(); });
    connect(aksiyon(m_bar, "ondemand_video", "egitimVideolari", dil("Eğitim videoları")), &QToolButton::clicked,
        this, [this] { m_durum->egitimVideolari(); });
    aksiyon(m_bar, "scale", "teraziButonu", QString());
    // The permission is read once, while the page is built, so a change to it shows only on a
    // newly opened page. The fallback of 1 lets the button appear when the stored document has no
    // such entry.
    if (KavDeger::tamsayi(Yetki()
                              .kayitliBelge()
                              .value(L("YETKI_ROOT"))
                              .toMap()
                              .value(L("BELGE_YETKI"))
                              .toMap()
                              .value(L("PERAKENDE_GUNSONU_GOREBILSIN")),
            1)
        == 1)
        connect(aksiyon(m_bar, "assessment", "gunSonuRaporu", dil("Günsonu raporu")), &QToolButton::clicked, this,
            [this] { m_durum->gunSonuRaporu(); });
    connect(aksiyon(m_bar, "pending_actions", "bekleyenSatislar", dil("Bekleyen satışlar")), &QToolButton::clicked,
        this, &PerakendePage::cekmeceAc);
    kok->addWidget(m_bar);

    auto *govde = new QHBoxLayout;
    govde->setContentsMargins(8, 8, 8, 8);
    kok->addLayout(govde, 1);

    // Left column: search, lines, totals, payment.
    auto *sol = new QWidget;
    // The sale column keeps its width and the product area takes the rest of the window, so a
    // resize changes the room for tiles and not the sale lines.
    sol->setFixedWidth(650);
    auto *sl = new QVBoxLayout(sol);
    sl->setContentsMargins(0, 0, 0, 0);
    auto *sonEk = new QWidget;
    auto *sel = new QHBoxLayout(sonEk);
    sel->setContentsMargins(0, 0, 0, 0);
    m_slv = new QPushButton(L("S.L.V"));
    m_slv->setObjectName(L("slvButonu"));
    m_slv->setFlat(true);
    connect(m_slv, &QPushButton::clicked, this, [this] { m_durum->slvDegistir(); });
    m_agirlik = new QLabel;
    m_agirlik->setObjectName(L("teraziAgirligi"));
    sel->addWidget(m_slv);
    sel->addWidget(m_agirlik);
    KwSearchBar::Ayarlar aa;
    // The button works directly on the state's search map, so an option changed here already holds
    // for the next search. When no button comes back the search bar is built without a prefix.
    aa.suffix = sonEk;
    // The search options, unless the company fixes them; a change redraws the screen.
    if (QToolButton *tus = KwAramaSecenekleri::dugme(&m_durum->aramaParametreleri, [this] { ciz(); }, 7))
        aa.prefix = tus;
    aa.onSubmit = [this](QString t) { m_durum->stokListesiMetod(false, true, t); };
    aa.onChanged = [this](QString t) { m_durum->aramaDegisti(t); };
    m_arama = new KwSearchBar(aa);
    m_arama->setObjectName(L("aramaAlani"));
    sl->addWidget(m_arama);

    auto *satirKart = new QFrame;
    satirKart->setFrameShape(QFrame::StyledPanel);
    auto *skl = new QVBoxLayout(satirKart);
    auto *basRow = new QHBoxLayout;
    auto *yz = new QLabel(dil("yazdirma_islemleri"));
    basRow->addWidget(yz);
    m_yazdirma = new QComboBox;
    m_yazdirma->setObjectName(L("yazdirmaTuru"));
    // The ID travels as item data: the handler below passes it to the state, and ciz finds the
    // entry to select by it.
    for (const QVariant &v : Static::staticListe().value(L("PERAKENDE_VARSAYILAN_ISLEM_TURLERI"))) {
        const QVariantMap m = v.toMap();
        m_yazdirma->addItem(Static::getLangData(m.value(L("NAME")).toString()), m.value(L("ID")));
    }
    // Qt emits activated only for a choice by the user, so the setCurrentIndex call in ciz does
    // not come back here as a new choice.
    connect(m_yazdirma, &QComboBox::activated, this,
        [this](int i) { m_durum->yazdirmaTuruSec(m_yazdirma->itemData(i).toLongLong()); });
    basRow->addWidget(m_yazdirma, 1);
    skl->addLayout(basRow);
    m_satirlar = new QListWidget;
    m_satirlar->setObjectName(L("satirListesi"));
    m_satirlar->setContextMenuPolicy(Qt::CustomContextMenu);
    // Row numbers serve as indexes into DETAYLAR because satirlariCiz adds one item per sale line,
    // in the same order. The range check covers a list that changed before it was redrawn.
    connect(m_satirlar, &QListWidget::itemActivated, this, [this](QListWidgetItem *it) {
        const int i = m_satirlar->row(it);
        if (i >= 0 && i < m_durum->satisDetaylari.DETAYLAR.size())
            m_durum->kalemDetayModal(m_durum->satisDetaylari.DETAYLAR.at(i));
    });
    connect(m_satirlar, &QListWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // A click on the empty part of the list finds no item and gives row -1, so no menu opens
        // there.
        const int i = m_satirlar->row(m_satirlar->itemAt(p));
        if (i < 0 || i >= m_durum->satisDetaylari.DETAYLAR.size())
            return;
        // This has to be a copy. The menu runs its own event loop, and the sale may change while
        // it is open, which would leave a reference into DETAYLAR pointing at nothing.
        const M_ORDER_LINE satir = m_durum->satisDetaylari.DETAYLAR.at(i);
        QMenu menu(this);
        QAction *fiyat = menu.addAction(ikon("attach_money"), dil("fiyatlar"));
        QAction *bilgi = menu.addAction(ikon("info"), dil("İncele"));
        QAction *sil = menu.addAction(ikon("delete", Qt::red), dil("sil"));
        // Closing the menu without a choice returns null, which matches none of the three actions.
        QAction *secilen = menu.exec(m_satirlar->mapToGlobal(p));
        if (secilen == fiyat)
            m_durum->fiyatlarModal(satir);
        else if (secilen == bilgi)
            m_durum->urunDetay(satir.tamsayi(L("STOCKREF")).value_or(0));
        else if (secilen == sil)
            m_durum->detaySil(satir.tamsayi(L("PK_ID")).value_or(-1));
    });
    skl->addWidget(m_satirlar, 1);
    sl->addWidget(satirKart, 1);

    auto *toplamKart = new QFrame;
    toplamKart->setFrameShape(QFrame::StyledPanel);
    auto *tkl = new QVBoxLayout(toplamKart);
    m_cariPanel = new QFrame;
    m_cariPanel->setObjectName(L("secilenCariPanel"));
    auto *cpl = new QHBoxLayout(m_cariPanel);
    cpl->setContentsMargins(0, 0, 0, 0);
    auto *cariBilgi = new QToolButton;
    cariBilgi->setObjectName(L("cariBilgiButonu"));
    cariBilgi->setIcon(ikon("info"));
    connect(cariBilgi, &QToolButton::clicked, this, [this] { m_durum->musteriRaporlari(); });
    cpl->addWidget(cariBilgi);
    // The name is a label laid inside the button and not the button's own text, because Qt would
    // take an ampersand in button text as a shortcut mark.
    m_cariAdi = new QLabel;
    m_cariAdi->setObjectName(L("secilenCariAdi"));
    m_cariAdi->setTextFormat(Qt::PlainText);
    auto *cariAdiButonu = new QPushButton;
    cariAdiButonu->setObjectName(L("secilenCariSatiri"));
    cariAdiButonu->setFlat(true);
    auto *cab = new QHBoxLayout(cariAdiButonu);
    cab->setContentsMargins(4, 0, 4, 0);
    cab->addWidget(m_cariAdi);
    connect(cariAdiButonu, &QPushButton::clicked, this, [this] { m_durum->cariTemizleSor(); });
    cpl->addWidget(cariAdiButonu, 7);
    auto *cariSil = new QToolButton;
    cariSil->setObjectName(L("cariKaldirButonu"));
    cariSil->setIcon(ikon("close"));
    cariSil->setToolTip(dil("cari_temizlenecektir"));
    connect(cariSil, &QToolButton::clicked, this, [this] { m_durum->cariTemizle(); });
    cpl->addWidget(cariSil);
    auto *aktar = new QPushButton(dil("cari_hesaba_aktar"));
    aktar->setObjectName(L("cariHesabaAktarButonu"));
    aktar->setStyleSheet(L("QPushButton { background: #d32f2f; color: white; }"));
    connect(aktar, &QPushButton::clicked, this, [this] { m_durum->cariHesabaAktar(); });
    cpl->addWidget(aktar, 3);
    tkl->addWidget(m_cariPanel);
    auto *tr = new QHBoxLayout;
    m_toplam = new QLabel;
    m_toplam->setObjectName(L("satisToplami"));
    m_toplam->setTextFormat(Qt::PlainText);
    QFont f = m_toplam->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    m_toplam->setFont(f);
    tr->addStretch(1);
    tr->addWidget(m_toplam);
    m_faturaTuru = new QPushButton;
    m_faturaTuru->setObjectName(L("faturaTuruButonu"));
    m_faturaTuru->setFlat(true);
    m_faturaTuru->setIconSize(QSize(60, 40));
    // The text and picture of this button are not set here; ciz fills them from the state's
    // faturaTuru.
    connect(m_faturaTuru, &QPushButton::clicked, this, [this] { m_durum->faturaTuruDegistir(true); });
    tr->addWidget(m_faturaTuru);
    m_iadeSec = new QPushButton(dil("İade Seç"));
    m_iadeSec->setObjectName(L("iadeSecButonu"));
    connect(m_iadeSec, &QPushButton::clicked, this, [this] { m_durum->iadeSec(); });
    tr->addWidget(m_iadeSec);
    tr->addStretch(1);
    tkl->addLayout(tr);
    sl->addWidget(toplamKart);

    auto *odeme = new QWidget;
    odeme->setFixedHeight(70);
    auto *ol = new QHBoxLayout(odeme);
    ol->setContentsMargins(0, 0, 0, 0);
    // The third argument is more than a caption: odemeButonu works out the key code to run from
    // it, so changing "F2" also changes the command behind the button.
    m_odemeButonlari = { odemeButonu("nakit", "payments", "F1"), odemeButonu("kredi_karti", "credit_card", "F2"),
        odemeButonu("cari_hesap", "person", "F3"), odemeButonu("parcali_odeme", "more_horiz", "F4") };
    for (QToolButton *b : std::as_const(m_odemeButonlari))
        ol->addWidget(b, 1);
    m_iade = new QPushButton;
    m_iade->setObjectName(L("iadeButonu"));
    m_iade->setFixedSize(60, 60);
    connect(m_iade, &QPushButton::clicked, this, [this] { m_durum->iadeDugmesi(); });
    ol->addWidget(m_iade);
    auto *diger = new QToolButton;
    diger->setObjectName(L("digerIslemlerButonu"));
    diger->setIcon(ikon("more_vert"));
    diger->setToolTip(dil("_DigerIslemlerPage"));
    diger->setFixedSize(60, 60);
    connect(diger, &QToolButton::clicked, this, [this, diger] {
        QMenu menu(this);
        menu.setObjectName(L("digerIslemlerMenusu"));
        // Qt draws the text after the tab in the shortcut column but registers no shortcut from
        // it. The keys themselves arrive through eventFilter, so the caption and the key code
        // beside it must be kept alike by hand.
        const QList<std::pair<QString, int>> girdiler { { m_durum->odemePlaniAdi() + L("\tF5"), Qt::Key_F5 },
            { dil("satis_beklet") + L("\tF6"), Qt::Key_F6 }, { dil("onceki_satislar") + L("\tF7"), Qt::Key_F7 },
            { dil("kampanya_uygula") + L("\tF8"), Qt::Key_F8 }, { dil("maliyet") + L("\tF9"), Qt::Key_F9 },
            { dil("listeyi_temizle") + L("\tF10"), Qt::Key_F10 }, { dil("Yazdir") + L("\tF11"), Qt::Key_F11 } };
        // The key code rides on the action as its data, so that the chosen entry can run the same
        // command as its key.
        for (const auto &[metin, tus] : girdiler)
            menu.addAction(metin)->setData(tus);
        // The screen is redrawn whether or not an entry was chosen. The action stays valid after
        // that, since it belongs to the menu, which lives until this handler ends.
        QAction *a = menu.exec(diger->mapToGlobal(QPoint(0, diger->height())));
        ciz();
        if (a)
            m_durum->komutCalistir(a->data().toInt());
    });
    ol->addWidget(diger);
    sl->addWidget(odeme);
    govde->addWidget(sol);

    // Product area: the category browser and the tiles.
    auto *sag = new QVBoxLayout;
    // Both callbacks of the source below hold this bare pointer, so the object must live as long
    // as the category strip; it has no parent and is deleted when the strip goes.
    auto *kategoriler = new BllKategori;
    KwKategoriKaynagi kaynak {
        [kategoriler](qint64 id) {
            QVariantList l;
            for (const QVariantMap &m : kategoriler->kategoriGetirParentID(id))
                l << m;
            return l;
        },
        [kategoriler](qint64 id) {
            QVariantList l;
            for (const QVariantMap &m : kategoriler->tersKategoriListesi(id))
                l << m;
            return l;
        } };
    auto *kategori = new KwKategori(
        [this](QVariantMap k, std::optional<QList<qint64>> urunler) { m_durum->kategoriSec(k, urunler); }, kaynak);
    // The signal comes from the QObject destructor, after the strip's own destructor has run, so
    // its callbacks are no longer in use by then. The handler touches nothing of the page, which
    // may itself be on its way out.
    connect(kategori, &QObject::destroyed, [kategoriler] { delete kategoriler; });
    kategori->setObjectName(L("kategoriler"));
    // as tall as the strip's own entries ask: a fixed height cut their lower part and the
    // whole-catalogue title off
    kategori->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    sag->addWidget(kategori);
    m_urunAlani = new QScrollArea;
    m_urunAlani->setObjectName(L("urunAlani"));
    m_urunAlani->setWidgetResizable(true);
    m_kutular = new QWidget;
    m_kutuIzgara = new QGridLayout(m_kutular);
    m_kutuIzgara->setContentsMargins(0, 0, 0, 0);
    m_kutuIzgara->setSpacing(0);
    // Without the alignment the grid would spread a few fixed-size tiles over the whole area
    // instead of packing them from the top left corner.
    m_kutuIzgara->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_urunAlani->setWidget(m_kutular);
    sag->addWidget(m_urunAlani, 1);
    govde->addLayout(sag, 1);

    // Parked sales.
    m_cekmece = new QFrame;
    m_cekmece->setObjectName(L("bekleyenSatislarPaneli"));
    m_cekmece->setFrameShape(QFrame::StyledPanel);
    m_cekmece->setFixedWidth(280);
    // back closes the open drawer first, the screen on the next
    kwGeriKatmaniKur(m_cekmece);
    auto *cl = new QVBoxLayout(m_cekmece);
    auto *cbr = new QHBoxLayout;
    m_cekmeceBaslik = new QLabel;
    m_cekmeceBaslik->setStyleSheet(L("color: #d32f2f; font-weight: bold;"));
    cbr->addWidget(m_cekmeceBaslik, 1);
    auto *kapat = new QToolButton;
    kapat->setObjectName(L("cekmeceKapat"));
    kapat->setIcon(ikon("close"));
    connect(kapat, &QToolButton::clicked, m_cekmece, &QWidget::hide);
    cbr->addWidget(kapat);
    cl->addLayout(cbr);
    auto *cekmeceAlan = new QScrollArea;
    cekmeceAlan->setWidgetResizable(true);
    auto *ci = new QWidget;
    m_cekmeceListe = new QVBoxLayout(ci);
    m_cekmeceListe->setAlignment(Qt::AlignTop);
    cekmeceAlan->setWidget(ci);
    cl->addWidget(cekmeceAlan, 1);
    // The drawer starts hidden and keeps its place in the layout. ciz leaves it alone until
    // cekmeceAc has filled and shown it.
    m_cekmece->hide();
    govde->addWidget(m_cekmece);

    // While a command, the return or the account transfer runs, the sale stays as it is: no
    // second payment, no line, scan, customer or parked-sale switch.
    for (QWidget *w : std::initializer_list<QWidget *> { m_arama->alan(), m_satirlar, m_cariPanel, m_faturaTuru,
             m_iadeSec, m_iade, diger, m_urunAlani, m_cekmece })
        m_durum->kayitEylemi.bagla(w);
    for (QToolButton *b : std::as_const(m_odemeButonlari))
        m_durum->kayitEylemi.bagla(b);

    connect(m_durum, &PerakendePageState::degisti, this, &PerakendePage::ciz);
    // A new weight changes only this label, without the full redraw that degisti causes.
    connect(m_durum, &PerakendePageState::teraziDegisti, this,
        [this](double a) { m_agirlik->setText(Ortak::formatMoney(a)); });
    // Focus moves only when it is not already as asked, so a repeated request does not disturb
    // someone typing in the search field.
    connect(m_durum, &PerakendePageState::odakIste, this, [this](bool al) {
        QLineEdit *e = m_arama->alan();
        if (al && !e->hasFocus())
            e->setFocus();
        else if (!al && e->hasFocus())
            e->clearFocus();
    });
    // Keys are released at once, so no further key can start a command on a sale that is closing.
    // The closing itself waits for the next turn of the event loop, which lets the state's method
    // that emitted the signal finish first. The page pointer is checked again because the page may
    // be gone by then.
    connect(m_durum, &PerakendePageState::kapat, this, [this](const QVariant &sonuc) {
        klavyeyiBirak();
        QPointer<PerakendePage> ben(this);
        QTimer::singleShot(0, this, [ben, sonuc] {
            if (ben)
                kwSayfaKapat(ben, sonuc);
        });
    });
    // The state can refresh the sale lines and their total through this without redrawing the
    // tiles and the rest of the screen.
    m_durum->detayListesiYenile = [this] { satirlariCiz(); };
    // While the product area is not visible its width may not have been laid out yet, so the state
    // gets no value instead of a misleading number.
    m_durum->urunAlaniGenisligi = [this]() -> std::optional<double> {
        if (!m_urunAlani->isVisible())
            return std::nullopt;
        return double(m_urunAlani->viewport()->width());
    };

    // A filter on the application sees the events of all its widgets, whichever one has the focus,
    // so the function keys work from the search field as well as from the lists. The flag set next
    // records that there is a filter to remove.
    qApp->installEventFilter(this);
    m_klavyeDinleniyor = true;
    ciz();
    QPointer<PerakendePage> ben(this);
    // A zero timer fires once control is back in the event loop, so initState meets a fully built
    // page that the caller has had the chance to place. The first drawing above therefore shows
    // the state as it was constructed.
    QTimer::singleShot(0, this, [ben] {
        if (ben)
            ben->m_durum->initState();
    });
}

// The filter goes first, so that no key event reaches a half-destroyed page. dispose still finds
// the page's widgets alive, because QWidget deletes its children only after this body has ended.
PerakendePage::~PerakendePage()
{
    klavyeyiBirak();
    m_durum->dispose();
}

// Called both when the page closes and from the destructor. The flag makes the second call do
// nothing.
void PerakendePage::klavyeyiBirak()
{
    if (m_klavyeDinleniyor) {
        qApp->removeEventFilter(this);
        m_klavyeDinleniyor = false;
    }
}

// A key the state accepts is run and swallowed here, so the focused widget does not get it too;
// other events pass on unchanged. Auto-repeat is left out, so holding F1 down does not run the
// payment command again and again. Qt also sends a key press to the native window object, which is
// not a QWidget, and the cast drops that pass so that one press counts once.
bool PerakendePage::eventFilter(QObject *nesne, QEvent *olay)
{
    if (olay->type() == QEvent::KeyPress && isVisible()) {
        auto *k = static_cast<QKeyEvent *>(olay);
        // Only the top page of the window: a modal or another page over it keeps its keys.
        QWidget *w = qobject_cast<QWidget *>(nesne);
        if (w && w->window() == window() && !k->isAutoRepeat() && m_durum->tusKabul(k->key())
            && !QApplication::activeModalWidget()) {
            m_durum->tusBasildi(k->key());
            return true;
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

// Builds a payment button from its text key: "nakit" with "F1" gives the object name nakitButonu
// and the translated text followed by (F1). The button has no parent here and gets one when its
// layout is placed in the payment row.
QToolButton *PerakendePage::odemeButonu(const char *anahtar, const char *glif, const char *kisayol)
{
    auto *b = new QToolButton;
    b->setObjectName(L(anahtar) + L("Butonu"));
    b->setText(dil(anahtar) + L("  (") + L(kisayol) + L(")"));
    // The glyph name stays on the button so that odemeCiz can draw the icon again in another
    // colour when the sale turns into a return.
    b->setProperty("glif", L(glif));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Qt numbers the function keys in sequence. For "F3" the digits give 3, less one is 2, and
    // Key_F1 + 2 is Key_F3.
    const int tus = Qt::Key_F1 + (QByteArray(kisayol).mid(1).toInt() - 1);
    connect(b, &QToolButton::clicked, this, [this, tus] {
        QPointer<PerakendePage> ben(this);
        // The coroutine takes its values as parameters and captures nothing. Parameters are copied
        // into the coroutine's own frame, while the lambda object is gone as soon as the call
        // returns at its first wait, and captures would go with it.
        [](QPointer<PerakendePage> sayfa, int t) -> QCoro::Task<void> {
            PerakendePageState *d = sayfa->m_durum;
            // isModalOpen stays true for the whole command. The command may end with the page
            // closed and the state deleted, so the flag is reset only when the state is still
            // there.
            QPointer<PerakendePageState> dben(d);
            d->isModalOpen = true;
            co_await d->komutCalistir(t);
            if (dben)
                d->isModalOpen = false;
        }(ben, tus);
    });
    return b;
}

void PerakendePage::cekmeceAc()
{
    // listing the parked sales again would reset the sale being saved
    if (m_durum->kayitEylemi.mesgul())
        return;
    // As in odemeButonu, the page comes in as a parameter and not as a capture, because the
    // coroutine outlives the lambda object.
    [](QPointer<PerakendePage> ben) -> QCoro::Task<void> {
        co_await ben->m_durum->araSatisListesiAyarla(false, false);
        if (!ben)
            co_return;
        // Filled before it is shown, since ciz skips a hidden drawer and its cards may be from an
        // earlier opening.
        ben->cekmeceCiz();
        ben->m_cekmece->show();
    }(QPointer<PerakendePage>(this));
}

// Brings the widgets in line with the state and can be called at any time, any number of times. It
// reads the state without changing it, so new state should be set first and drawn afterwards.
void PerakendePage::ciz()
{
    basligiCiz();
    const bool secili = m_durum->cariSecili();
    m_tahsilat->setVisible(secili);
    m_cariPanel->setVisible(secili);
    m_cariAdi->setText(m_durum->secilenCari->metin(L("DEFINITION_")));
    // The waiting notice is created on the first drawing and reused. It lies over the page outside
    // any layout, so its size has to be set by hand on each drawing, and raise puts it above the
    // widgets it must cover.
    if (!m_bekleme) {
        m_bekleme = new QLabel(dil("yazarkasa_bekleniyor"), this);
        m_bekleme->setObjectName(L("yazarkasaBekleme"));
        m_bekleme->setAlignment(Qt::AlignCenter);
        m_bekleme->setStyleSheet(L("background: rgba(0, 0, 0, 120); color: white; font-size: 22px;"));
    }
    m_bekleme->setGeometry(rect());
    m_bekleme->setVisible(m_durum->beklemeGoster);
    if (m_durum->beklemeGoster)
        m_bekleme->raise();
    m_slv->setVisible(m_durum->slvGoster());
    m_slv->setStyleSheet(m_durum->aramaParametreleri.value(L("SERI_VARYANT_ARAMA")).toBool()
            ? L("color: #1565c0;")
            : L("color: #e65100;"));
    m_agirlik->setVisible(m_durum->teraziAktif);
    m_agirlik->setText(Ortak::formatMoney(m_durum->teraziAgirligi));
    // A print kind that is not among the entries gives -1, and the box then keeps its present
    // selection.
    const int yi = m_yazdirma->findData(PerakendePageState::yazdirmaTuru());
    if (yi >= 0)
        m_yazdirma->setCurrentIndex(yi);
    // Setting the text moves the cursor to the end and drops the selection even when the text is
    // the same, so typing in the middle of a word would be disturbed by a redraw without this
    // check.
    if (m_arama->alan()->text() != m_durum->aramaMetni)
        m_arama->alan()->setText(m_durum->aramaMetni);
    m_faturaTuru->setIcon(
        QIcon(KavVarlik::yol(L("assets/img/logo/") + m_durum->faturaTuru.value(L("PATH")).toString())));
    m_faturaTuru->setText(Static::getLangData(m_durum->faturaTuru.value(L("TEXT")).toString()));
    m_iadeSec->setVisible(m_durum->iadeModu);
    odemeCiz();
    satirlariCiz();
    kutulariCiz();
    if (m_cekmece->isVisible())
        cekmeceCiz();
}

// A rate is labelled with its currency symbol, or with the currency code when the symbol is empty:
// a row with no symbol and the code USD reads USD, the selling rate, TL. Without rates the label
// is simply empty.
void PerakendePage::basligiCiz()
{
    QStringList kurlar;
    for (const QVariant &v : std::as_const(m_durum->dovizKurlari)) {
        const QVariantMap d = v.toMap();
        const QString simge = d.value(L("DovizSimge")).toString();
        kurlar << (simge.isEmpty() ? d.value(L("DovizKodu")).toString() : simge) + L(" ")
                + Ortak::formatMoney(d.value(L("EfektifSatis"))) + L(" TL");
    }
    m_kurlar->setText(kurlar.join(L("   ")));
    m_baslik->setText(m_durum->baslik());
    m_altBaslik->setText(m_durum->altBaslik());
}

// The return mode shows in colour alone: the payment buttons turn from the theme colour to red,
// and the return button swaps its red icon on white for a white icon on red.
void PerakendePage::odemeCiz()
{
    const bool iade = m_durum->iadeModu;
    const QColor renk = iade ? QColor(Qt::red) : Static::renkGetir();
    for (QToolButton *b : std::as_const(m_odemeButonlari)) {
        b->setIcon(ikon(b->property("glif").toString().toUtf8().constData(), renk));
        b->setStyleSheet(L("QToolButton { color: %1; border: 1px solid %1; }").arg(renk.name()));
    }
    m_iade->setIcon(ikon("restore", iade ? QColor(Qt::white) : QColor(Qt::red)));
    m_iade->setStyleSheet(iade ? L("QPushButton { background: #d32f2f; }") : L("QPushButton { background: white; }"));
}

// Builds the list anew on each call, so a selected row does not stay selected. The order of the
// items must remain that of DETAYLAR, because the click and menu handlers use the row number as
// index.
void PerakendePage::satirlariCiz()
{
    const LINE_DETAILS &d = m_durum->satisDetaylari;
    m_satirlar->clear();
    for (const M_ORDER_LINE &s : d.DETAYLAR) {
        // The second code appears after a bar only when there is one: codes A1 and B give A1, a
        // bar and B, while A1 alone gives no bar.
        QString alt = s.metin(L("STOCK_CODE")) + L(" ");
        if (!s.metin(L("STOCK_SPECODE4")).isEmpty())
            alt += L(" | ");
        alt += L(" ") + s.metin(L("STOCK_SPECODE4"));
        const QString seri
            = BllSeriLot::belgeDetaySerilotString(BllSeriLot::belgeIcinSeriLotListesiOlustur(s.deger(L("SERI_LOT_JSON"))));
        const QString varyant = s.metin(L("VARIANT_ACIKLAMA"));
        auto *it = new QListWidgetItem(
            s.metin(L("STOCK_NAME")) + L("\n") + alt + L("\n") + PerakendePageState::satirTutarMetni(s));
        // A SITEID of 1 marks a promotion line, which is drawn in red both in the item's own text
        // and in the row laid over it. A missing value counts as 0, an ordinary line.
        const bool promosyon = s.tamsayi(L("SITEID")).value_or(0) == 1;
        if (promosyon)
            it->setForeground(Qt::red);
        m_satirlar->addItem(it);
        // the drawn row covers the item's plain text, which stays for the keyboard and the tests
        auto *satir = new QWidget;
        satir->setObjectName(L("satirGorunumu"));
        // Without a filled background the item's own text would show through between the labels.
        satir->setAutoFillBackground(true);
        auto *sl = new QHBoxLayout(satir);
        sl->setContentsMargins(4, 2, 4, 2);
        // A line without an item reference asks for the picture of -1, so the lookup gets a number
        // and not a null value.
        const QVariant stok = s.deger(L("STOCKREF"));
        const ResimOgesi r = BllResim().resimGetirWidget(stok.isNull() ? QVariant(-1) : stok, 1, 40);
        auto *resim = new KwAgResmi(r.adres, 40, r.yedekResim);
        resim->setObjectName(L("satirResmi"));
        resim->setFixedSize(40, 40);
        resim->setAlignment(Qt::AlignCenter);
        sl->addWidget(resim, 0, Qt::AlignTop);
        auto *yazi = new QVBoxLayout;
        yazi->setSpacing(0);
        // Adds one text line to the row. The order of the calls is the order on screen, and the
        // serial and variant lines are left out when empty so that they take no height.
        const auto satirEtiketi = [yazi](const QString &metin, const char *ad, const QString &stil) {
            auto *e = new QLabel(metin);
            e->setObjectName(L(ad));
            e->setTextFormat(Qt::PlainText);
            e->setStyleSheet(stil);
            yazi->addWidget(e);
        };
        satirEtiketi(s.metin(L("STOCK_NAME")), "satirAdi", promosyon ? L("color: red;") : L("color: black;"));
        satirEtiketi(alt, "satirKodu", QString());
        if (!seri.isEmpty())
            satirEtiketi(seri, "satirSeriLot", L("color: #512da8;"));
        if (!varyant.isEmpty())
            satirEtiketi(varyant, "satirVaryant", L("color: #ff9800;"));
        sl->addLayout(yazi, 1);
        auto *tutar = new QLabel(PerakendePageState::satirTutarMetni(s));
        tutar->setTextFormat(Qt::PlainText);
        tutar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sl->addWidget(tutar);
        // The list does not size an item by the widget set on it, so the height is taken from the
        // finished row. Measured before the labels were added, it would be too small and cut the
        // row.
        it->setSizeHint(satir->sizeHint());
        // From here the list owns the widget, and the clear at the start of the next drawing gets
        // rid of it along with its item.
        m_satirlar->setItemWidget(it, satir);
    }
    // The part in brackets sets the number of lines against the quantity text from the state:
    // three lines with a quantity text of 7 read 3 / 7 before the word for product.
    m_toplam->setText(PerakendePageState::islemDovizSimgesi() + L(" ") + Ortak::formatMoney(d.DOVIZ_GENEL_TOPLAM) + L(" (")
        + QString::number(d.DETAYLAR.size()) + L(" / ") + m_durum->urunMiktarBilgiGetir() + L(" ")
        + dil("ürün") + L(")"));
}

// A tile has two faces, chosen by SECILI: a picture button for the product, or one button per unit
// line with a cancel button below. The handlers keep the tile's index and not its product, which
// holds because kutulariCiz builds the tiles again whenever the product list differs from the
// drawn one.
QWidget *PerakendePage::urunKutusu(int sira)
{
    const QVariantMap g = m_durum->urunListesi.at(sira);
    auto *kutu = new QFrame;
    kutu->setObjectName(L("urunKutusu_") + g.value(L("LOGICALREF")).toString());
    kutu->setFrameShape(QFrame::StyledPanel);
    kutu->setFixedSize(int(m_durum->urunKutusuGenislik), 270);
    auto *l = new QVBoxLayout(kutu);
    if (!g.value(L("SECILI")).toBool()) {
        // Code, name and picture come from the product group, while price, stock and unit name
        // come from the row that anaSatir picks out of it.
        const QVariantMap r = PerakendePageState::anaSatir(g);
        auto *b = new QPushButton;
        b->setObjectName(L("urunKutusuButonu"));
        b->setFlat(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto *bl = new QVBoxLayout(b);
        const ResimOgesi ro = BllResim().resimGetirWidget(g.value(L("LOGICALREF")), 1, 200);
        // a narrow tile gets a smaller picture rather than a cropped one
        const int kenar = std::clamp(int(m_durum->urunKutusuGenislik) - 40, 40, 140);
        auto *resim = new KwAgResmi(ro.adres, kenar, ro.yedekResim);
        resim->setObjectName(L("urunResmi"));
        resim->setFixedSize(kenar, kenar);
        resim->setAlignment(Qt::AlignCenter);
        resim->setAttribute(Qt::WA_TransparentForMouseEvents);
        bl->addWidget(resim, 0, Qt::AlignHCenter);
        auto *kod = new QLabel(g.value(L("CODE")).toString());
        kod->setTextFormat(Qt::PlainText);
        auto *ad = new QLabel(g.value(L("NAME")).toString());
        ad->setTextFormat(Qt::PlainText);
        ad->setWordWrap(true);
        ad->setAlignment(Qt::AlignCenter);
        auto *fiyat = new QLabel(PerakendePageState::fiyatDovizSimgesi(r) + L(" ")
            + Ortak::formatMoney(PerakendePageState::fiyatHesapla(r)));
        fiyat->setObjectName(L("urunFiyati"));
        fiyat->setStyleSheet(L("color: #ef6c00; font-weight: bold;"));
        auto *stok = new QLabel(Ortak::formatMoney(KavDeger::sayi(r.value(L("KALAN")))) + L(" ")
            + r.value(L("UNITLINE_NAME")).toString());
        stok->setTextFormat(Qt::PlainText);
        stok->setStyleSheet(L("color: grey; font-weight: bold;"));
        // The labels lie on top of the button and let the mouse through, so a click on the price
        // or the name presses the button beneath, as it does on the picture.
        for (QLabel *e : { kod, ad, fiyat, stok }) {
            e->setAttribute(Qt::WA_TransparentForMouseEvents);
            bl->addWidget(e);
        }
        connect(b, &QPushButton::clicked, this, [this, sira] { m_durum->urunKutusuSecildi(sira); });
        l->addWidget(b);
    } else {
        auto *ad = new QLabel(g.value(L("NAME")).toString());
        ad->setTextFormat(Qt::PlainText);
        l->addWidget(ad);
        const QVariantList d = g.value(L("DETAYLAR")).toList();
        for (int i = 0; i < d.size(); ++i) {
            const QVariantMap u = d.at(i).toMap();
            auto *b = new QPushButton(u.value(L("UNITLINE_NAME")).toString() + L("   ")
                + PerakendePageState::fiyatDovizSimgesi(u) + L(" ") + Ortak::formatMoney(PerakendePageState::fiyatHesapla(u)));
            b->setObjectName(L("birimSatiri"));
            // The state gets two indexes, the tile in urunListesi and the unit line in its
            // DETAYLAR, so the buttons must follow the order of that list.
            connect(b, &QPushButton::clicked, this, [this, sira, i] { m_durum->birimSecildi(sira, i); });
            l->addWidget(b);
        }
        l->addStretch(1);
        auto *iptal = new QPushButton(ikon("cancel", Qt::white), dil("iptal"));
        iptal->setObjectName(L("birimSecimIptal"));
        iptal->setStyleSheet(L("QPushButton { background: #d32f2f; color: white; }"));
        connect(iptal, &QPushButton::clicked, this, [this, sira] { m_durum->birimSecimIptal(sira); });
        l->addWidget(iptal);
    }
    return kutu;
}

// The number of columns follows from the visible width: 1000 pixels with tiles of 180 make 5
// columns, and the tile with index 7 lands in row 1, column 2. Both lower limits of 1 matter, as a
// width of 0 would divide by zero here and 0 columns would do so when the tiles are placed.
void PerakendePage::kutulariCiz()
{
    const int genislik = std::max(1, int(m_durum->urunKutusuGenislik));
    const int sutun = std::max(1, m_urunAlani->viewport()->width() / genislik);
    // ciz runs on every change of the state, most often with the same products. Skipping the
    // rebuild then spares creating the tiles and their pictures again. The lists are compared by
    // content, so a changed SECILI in one product is enough to rebuild.
    if (sutun == m_cizilenSutun && m_durum->urunListesi == m_cizilenUrunler)
        return;
    m_cizilenSutun = sutun;
    m_cizilenUrunler = m_durum->urunListesi;
    // takeAt hands over the layout item but leaves its widget alive, so both are released. The
    // widget goes through deleteLater because this drawing can be started by a click on one of
    // these tiles, and deleting a button inside its own click handler would crash.
    while (QLayoutItem *i = m_kutuIzgara->takeAt(0)) {
        if (QWidget *w = i->widget())
            w->deleteLater();
        delete i;
    }
    for (int i = 0; i < m_durum->urunListesi.size(); ++i)
        m_kutuIzgara->addWidget(urunKutusu(i), i / sutun, i % sutun);
}

// Rebuilds the cards from araSatisListesi, releasing the old ones in the same delayed way as the
// tiles. An empty list leaves only the title with a count of 0.
void PerakendePage::cekmeceCiz()
{
    while (QLayoutItem *i = m_cekmeceListe->takeAt(0)) {
        if (QWidget *w = i->widget())
            w->deleteLater();
        delete i;
    }
    m_cekmeceBaslik->setText(
        dil("bekleyen_satislar") + L(" (") + QString::number(m_durum->araSatisListesi.size()) + L(")"));
    for (const QVariantMap &s : std::as_const(m_durum->araSatisListesi)) {
        auto *kart = new QPushButton;
        kart->setObjectName(L("araSatisKarti_") + s.value(L("PK_ID")).toString());
        kart->setFixedHeight(200);
        auto *kl = new QVBoxLayout(kart);
        auto *ust = new QLabel(s.value(L("PK_ID")).toString() + L("    ") + PerakendePageState::islemDovizSimgesi()
            + L(" ") + Ortak::formatMoney(KavDeger::sayi(s.value(L("GENEL_TOPLAM")))));
        QFont f = ust->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 4);
        ust->setFont(f);
        kl->addWidget(ust);
        QStringList adlar;
        // The card lists the item names of the parked sale one below the other, taken from the
        // detail rows that the state unpacks from its record.
        for (const QVariantMap &d : PerakendePageState::araSatisDetaylarAyarla(s))
            adlar << d.value(L("STOCK_NAME")).toString();
        auto *urunler = new QLabel(adlar.join(L("\n")));
        urunler->setTextFormat(Qt::PlainText);
        kl->addWidget(urunler, 1);
        // The labels cover most of the card, so they must let clicks through for the whole card to
        // act as one button.
        for (QLabel *e : { ust, urunler })
            e->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The handler keeps its own copy of the row, because araSatisListesi may have been filled
        // anew by the time the card is clicked.
        const QVariantMap satir = s;
        connect(kart, &QPushButton::clicked, this, [this, satir] {
            // Hidden before the sale is switched, so the redraws that araSatisSec sets off find
            // the drawer closed and do not rebuild its cards.
            m_cekmece->hide();
            m_durum->araSatisSec(satir);
        });
        m_cekmeceListe->addWidget(kart);
    }
}
