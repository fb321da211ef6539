/*
 * Shows the product categories as a tree in which a row is either managed or picked, depending on
 * the page type. The state object posts the search text, keeps the rows of the answer and emits
 * degisti; the page then redraws its top level from that state. Deeper levels wait in a hash and
 * become items when their parent is first expanded. After the editor modal closes, the list is
 * loaded again, so what is drawn comes from the service and not from the editor. Loads may
 * overlap, and a request number decides which answer counts.
 */
#include "KategorilerPage.h"

#include "BllResim.h"
#include "KavDeger.h"
#include "KavJson.h"
#include "KwAgResmi.h"
#include "KwIkon.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "SayfaKayitlari.h"
#include "YonetimYardim.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace YonetimYardim;

KategorilerPageState::KategorilerPageState(int sayfaTipi, QObject *parent)
    : QObject(parent)
    , m_sayfaTipi(sayfaTipi)
{
}

// Runs once per search, retry, first show or editor close. It reads aranan at the moment of the
// call, so the caller must set the text before calling.
QCoro::Task<void> KategorilerPageState::kategoriListesiMetod()
{
    QPointer<KategorilerPageState> ben(this);
    // With two quick searches the first holds 1 and the second 2; when answer 1 arrives,
    // m_sonIstek is already 2 and that answer is dropped, whichever comes back first.
    const quint64 istek = ++m_sonIstek;
    const KavHttp::Form form { { L("aranan"), aranan }, { L("cariOzelKodu"), QString() },
        { L("cariYetkiKodu"), QString() } };
    const IslemSonucu s = co_await m_http.httpPost(L("/Malzeme/KategoriListesi"), form);
    // The page may have been closed during the wait, so ben is tested before the member m_sonIstek
    // is read.
    if (!ben || istek != m_sonIstek)
        co_return;
    // An answer without a list keeps the tree as it is, under the bar that says why.
    yuklemeHatasi = s.SonucJSON.typeId() != QMetaType::QVariantList;
    // Cleared before the test, so a good load also removes the reason left by an earlier failure.
    hataNedeni.clear();
    if (yuklemeHatasi) {
        hataNedeni = kwHataNedeni(s);
        KwListeCercevesi::yuklemeHatasiniKaydet(dil("Kategoriler"), hataNedeni);
        Q_EMIT degisti();
        co_return;
    }
    QList<QVariantMap> satirlar;
    // Entries that are not objects are skipped. An empty list is still a valid answer and replaces
    // the rows.
    for (const QVariant &v : s.SonucJSON.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            satirlar << v.toMap();
    m_agac.satirlariAl(std::move(satirlar));
    Q_EMIT degisti();
}

KategorilerPage::KategorilerPage(int sayfaTipi, QWidget *parent)
    : QWidget(parent)
    , m_durum(new KategorilerPageState(sayfaTipi, this))
{
    setObjectName(L("kategorilerPage"));
    auto *cerceve = new KwListeCercevesi(this, dil("Kategoriler"));
    QPointer<KategorilerPageState> s(m_durum);
    KwSearchBar::Ayarlar a;
    a.asCard = true;
    a.onSubmit = [s](const QString &metin) {
        if (!s)
            return;
        s->aranan = metin;
        s->kategoriListesiMetod();
    };
    cerceve->aramaEkle(a, L("aramaAlani"));
    auto *govde = new QWidget;
    m_yigin = new QStackedLayout(govde);
    m_agac = new QTreeWidget;
    m_agac->setObjectName(L("kategoriAgaci"));
    m_agac->setHeaderHidden(true);
    m_agac->setIndentation(40);
    m_agac->setColumnCount(1);
    m_agac->setSelectionMode(QAbstractItemView::NoSelection);
    m_agac->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_yigin->addWidget(m_agac);
    m_hata = new QLabel;
    m_hata->setObjectName(L("bicimHatasi"));
    m_hata->setWordWrap(true);
    m_hata->setTextFormat(Qt::PlainText);
    m_hata->setAlignment(Qt::AlignCenter);
    m_yigin->addWidget(m_hata);
    m_hataYeri = KwListeParcalari::hataYeriEkle(cerceve);
    cerceve->govdeEkle(govde);
    QPointer<KategorilerPage> ben(this);
    QToolButton *ekle = cerceve->altEylemEkle(L("yeniKategori"), KwIkon::glifKodu(L("add")));
    connect(ekle, &QToolButton::clicked, this, [ben] {
        if (ben)
            ben->kategoriEkleGuncelleSayfasi(std::nullopt, std::nullopt);
    });
    // Must be connected for children to appear at all, since buildTree creates only the top level.
    connect(m_agac, &QTreeWidget::itemExpanded, this, &KategorilerPage::cocuklariDoldur);
    // Queued, so the redraw runs from the event loop and not inside the coroutine that emits the
    // signal.
    connect(m_durum, &KategorilerPageState::degisti, this, &KategorilerPage::buildTree, Qt::QueuedConnection);
    // The first request starts from the event loop, after the constructor has returned.
    QTimer::singleShot(0, m_durum, [s] {
        if (s)
            s->kategoriListesiMetod();
    });
}

// Both rows are taken by value because the coroutine is suspended while the modal is open and may
// outlive the caller's arguments.
QCoro::Task<void> KategorilerPage::kategoriEkleGuncelleSayfasi(
    std::optional<QVariantMap> kategori, std::optional<QVariantMap> ust)
{
    QPointer<KategorilerPage> ben(this);
    QVariantMap a;
    // An absent row travels as an invalid QVariant, which the page registration turns back into
    // nullopt.
    a.insert(L("kategori"), kategori ? QVariant(*kategori) : QVariant());
    a.insert(L("ust"), ust ? QVariant(*ust) : QVariant());
    co_await SayfaKayitlari::modalAc(this, L("KategoriEkleGuncellePage"), a);
    // m_durum is a child of the page, so it may be touched only once ben shows that the page
    // survived the modal.
    if (ben)
        co_await m_durum->kategoriListesiMetod();
}

void KategorilerPage::buildTree()
{
    QPointer<KategorilerPageState> s(m_durum);
    // Called before the early return below and after good loads too, so the bar follows the flag
    // in both directions.
    KwListeParcalari::yuklemeHatasiGoster(m_hataYeri, m_durum->yuklemeHatasi, [s] {
        if (s)
            s->kategoriListesiMetod();
    }, { m_durum->hataNedeni, !m_durum->satirlar().isEmpty() });
    if (m_durum->yuklemeHatasi)
        return;
    // The keys are addresses of items that clear() deletes, so both are emptied together. A
    // leftover key could match a new item at the same address and give it the wrong children.
    m_bekleyen.clear();
    m_agac->clear();
    // A format error takes the place of the whole tree; the next load without one switches the
    // stack back.
    if (const auto &hata = m_durum->bicimHatasi()) {
        m_hata->setText(*hata);
        m_yigin->setCurrentWidget(m_hata);
        return;
    }
    m_yigin->setCurrentWidget(m_agac);
    for (const KategoriDugumu &d : m_durum->agac())
        dugumEkle(nullptr, d);
}

// Adds one row, at the top level when ust is null. Both constructors attach the item to the tree
// first, which setItemWidget needs.
void KategorilerPage::dugumEkle(QTreeWidgetItem *ust, const KategoriDugumu &d)
{
    auto *oge = ust ? new QTreeWidgetItem(ust) : new QTreeWidgetItem(m_agac);
    m_agac->setItemWidget(oge, 0, dugumIcerigi(d));
    // Qt draws no expand arrow for an item without child items, so the indicator is forced;
    // otherwise the waiting children could not be reached by the arrow.
    if (!d.cocuklar.isEmpty()) {
        // Closed at first: the children's rows are made when the node is opened.
        oge->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        m_bekleyen.insert(oge, d.cocuklar);
    }
}

// itemExpanded fires at every opening, but the entry is removed at the first. A node with three
// children gets three items then, and closing and reopening it adds none.
void KategorilerPage::cocuklariDoldur(QTreeWidgetItem *oge)
{
    const auto it = m_bekleyen.find(oge);
    if (it == m_bekleyen.end())
        return;
    // Copied out before the erase, which ends the iterator; dugumEkle also inserts into the same
    // hash for children that have subtrees of their own.
    const QList<KategoriDugumu> cocuklar = it.value();
    m_bekleyen.erase(it);
    for (const KategoriDugumu &c : cocuklar)
        dugumEkle(oge, c);
}

QWidget *KategorilerPage::dugumIcerigi(const KategoriDugumu &d)
{
    // The click handlers capture this copy, so they don't depend on a node that a later load
    // replaces.
    const QVariantMap satir = d.satir;
    auto *w = new QWidget;
    w->setObjectName(L("kategori_") + metin(satir.value(L("ID"))));
    auto *kolon = new QVBoxLayout(w);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *yatay = new QHBoxLayout;
    const ResimOgesi oge = BllResim().resimGetirWidget(satir.value(L("ID")), 3, 200);
    auto *resim = new KwAgResmi(oge.adres, oge.genislik, oge.yedekResim);
    resim->setObjectName(L("kategoriResmi"));
    resim->setFixedHeight(180);
    resim->setContentsMargins(10, 10, 10, 10);
    yatay->addWidget(resim);
    auto *ad = KwListeParcalari::etiket(metin(satir.value(L("ADI"))));
    ad->setObjectName(L("ADI"));
    // Plain text, so markup in a category name is shown as written.
    ad->setTextFormat(Qt::PlainText);
    QFont f = ad->font();
    f.setPointSize(13);
    ad->setFont(f);
    yatay->addWidget(ad, 1);
    QPointer<KategorilerPage> ben(this);
    if (m_durum->yonetimModu()) {
        auto *urunler = new QPushButton(KwIkon::ikon(KwIkon::glifKodu(L("shopping_basket")), Static::renkGetir()),
            dil("Ürünler") + L("  ") + QString::number(d.urunSayisi));
        urunler->setObjectName(L("urunlerButonu"));
        urunler->setProperty("urunSayisi", qint64(d.urunSayisi));
        urunler->setFlat(true);
        connect(urunler, &QPushButton::clicked, this, [ben, satir] {
            // Not waited for: the counts change only at the next load.
            if (ben)
                SayfaKayitlari::modalAc(ben, L("UrunKategoriPage"), { { L("kategori"), satir } });
        });
        yatay->addWidget(urunler);
        QToolButton *alt
            = KwListeCercevesi::ikonButonu(L("altKategoriEkle"), KwIkon::glifKodu(L("add")), Static::renkGetir());
        // This row goes in as the parent and no row as the category, which opens the editor for a
        // new child; the edit button below passes them the other way round.
        connect(alt, &QToolButton::clicked, this, [ben, satir] {
            if (ben)
                ben->kategoriEkleGuncelleSayfasi(std::nullopt, satir);
        });
        yatay->addWidget(alt);
        QToolButton *duzenle = KwListeCercevesi::ikonButonu(L("kategoriDuzenle"), KwIkon::duzenle, Static::renkGetir());
        connect(duzenle, &QToolButton::clicked, this, [ben, satir] {
            if (ben)
                ben->kategoriEkleGuncelleSayfasi(satir, std::nullopt);
        });
        yatay->addWidget(duzenle);
    } else {
        auto *sec = new QPushButton(KwIkon::ikon(KwIkon::onay, Static::renkGetir()), dil("Seç"));
        sec->setObjectName(L("secButonu"));
        sec->setFlat(true);
        // In picking mode the page closes with the whole row as its result.
        connect(sec, &QPushButton::clicked, this, [ben, satir] {
            if (ben)
                kwSayfaKapat(ben, satir);
        });
        yatay->addWidget(sec);
    }
    kolon->addLayout(yatay);
    auto *cizgi = new QFrame;
    cizgi->setFrameShape(QFrame::HLine);
    cizgi->setStyleSheet(L("color: #e0e0e0;"));
    kolon->addWidget(cizgi);
    return w;
}
