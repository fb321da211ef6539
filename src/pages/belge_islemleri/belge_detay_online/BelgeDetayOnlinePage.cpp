/*
 * Shows an ERP document's detail: title, warehouses, line table and totals. The constructor builds
 * the fixed widgets once, choosing them by document type and mode, and passes button presses on to
 * m_state. Whenever the state emits degisti, ciz reads it again and refills the texts, the table
 * and the totals panel. The column list in the constructor and the cell list in ciz have to stay
 * in step.
 */
#include "BelgeDetayOnlinePage.h"

#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwButton.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "belge_detay/BelgeDetayPage.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t yaziciIkonu = 0xe8ad; // print

QToolButton *buton(char16_t ikon, const QColor &renk, const QString &ad)
{
    auto *b = new QToolButton;
    b->setObjectName(ad);
    b->setAutoRaise(true);
    b->setIcon(KwIkon::ikon(ikon, renk));
    return b;
}

} // namespace

// Builds the page from a loosely typed argument map. Without belgeTuru the type is 1, missing
// flags are false and a missing satir gives an empty row. The page is created without a parent, so
// the caller has to take ownership.
QWidget *BelgeDetayOnlinePage::argumanlardan(const QVariantMap &a)
{
    return new BelgeDetayOnlinePage(a.value(L("belgeTuru"), 1).toInt(), a.value(L("satir")).toMap(),
        a.value(L("onayModu")).toBool(), a.value(L("teslimModu")).toBool());
}

// m_state is a child of the page and is deleted with it. Type 1 adds the edit button and two
// quantity columns, type 4 the warehouse line; onayModu has an effect on type 4 alone, and
// teslimModu on each type.
BelgeDetayOnlinePage::BelgeDetayOnlinePage(int tur, QVariantMap satir, bool onayModu, bool teslimModu, QWidget *parent)
    : QWidget(parent)
    , m_state(new BelgeDetayOnlinePageState(tur, std::move(satir), onayModu, teslimModu, this))
{
    setObjectName(L("belgeDetayOnlinePage"));
    const QColor tema = Static::renkGetir();
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    auto *ust = new KwAppBar(this, Static::getLangData(L("belge_detay")), KwAppBar::Gorunum::Sade);
    auto *yazdir = buton(yaziciIkonu, tema, L("yazdirButonu"));
    connect(yazdir, &QToolButton::clicked, this, [this] { m_state->yazdir(); });
    ust->aksiyonEkle(yazdir);
    if (tur == 1) {
        // the service decides whether this user may replace the order
        auto *duzenle = buton(KwIkon::duzenle, tema, L("siparisGuncelleButonu"));
        connect(duzenle, &QToolButton::clicked, this, [this] { m_state->siparisGuncelle(this); });
        ust->aksiyonEkle(duzenle);
    }
    kok->addWidget(ust);

    auto *kutu = new QHBoxLayout;
    kutu->setContentsMargins(8, 4, 8, 4);
    auto *metinler = new QVBoxLayout;
    m_baslik = new QLabel;
    m_baslik->setObjectName(L("belgeBasligi"));
    m_baslik->setStyleSheet(L("font-weight: bold;"));
    m_altBaslik = new QLabel;
    m_altBaslik->setObjectName(L("belgeAltBasligi"));
    m_altBaslik->setStyleSheet(L("color: gray;"));
    metinler->addWidget(m_baslik);
    metinler->addWidget(m_altBaslik);
    kutu->addLayout(metinler, 1);
    if (teslimModu) {
        KwButton::Ayarlar a;
        a.child = Static::getLangData(L("Teslim Et"));
        a.onPressed = [this] { m_state->teslimEt(this); };
        auto *teslim = new KwButton(a);
        teslim->setObjectName(L("teslimEtButonu"));
        kutu->addWidget(teslim);
    }
    kok->addLayout(kutu);

    if (tur == 4) {
        auto *depoKutusu = new QHBoxLayout;
        depoKutusu->setContentsMargins(8, 0, 8, 4);
        // Created for type 4 alone; ciz tests this pointer to decide whether there are warehouse
        // names to fill in.
        m_depolar = new QLabel;
        m_depolar->setObjectName(L("depolar"));
        m_depolar->setTextFormat(Qt::RichText);
        depoKutusu->addWidget(m_depolar, 1);
        if (onayModu) {
            auto *onayla = new QToolButton;
            onayla->setObjectName(L("onaylaButonu"));
            onayla->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            onayla->setIcon(KwIkon::ikon(KwIkon::onay, QColor(0x21, 0x96, 0xF3)));
            onayla->setText(Static::getLangData(L("Onayla")));
            connect(onayla, &QToolButton::clicked, this, [this] { m_state->depoTransferiOnayla(); });
            depoKutusu->addWidget(onayla);
        }
        kok->addLayout(depoKutusu);
    }

    // The order here has to match the cells built in ciz. Type 1 has 8 columns, the other types 6;
    // the last one has no title and takes the stock button, at index 7 or 5.
    QStringList basliklar { Static::getLangData(L("malzeme_hizmet")), Static::getLangData(L("miktar")) };
    if (tur == 1)
        basliklar << Static::getLangData(L("Sevkedilen Miktar")) << Static::getLangData(L("Kalan Miktar"));
    basliklar << Static::getLangData(L("birim_fiyat")) << Static::getLangData(L("indirim"))
              << Static::getLangData(L("tutar")) << QString();
    m_tablo = new QTableWidget(0, int(basliklar.size()));
    m_tablo->setObjectName(L("satirTablosu"));
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Columns as wide as their texts; the name takes what the window has left.
    m_tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call above, which sets every column and would undo the stretch of column
    // 0.
    m_tablo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int i = 0; i < basliklar.size(); ++i)
        m_tablo->setHorizontalHeaderItem(i, colonGetir(m_state, basliklar.at(i)));
    kok->addWidget(m_tablo, 1);

    m_toplamPaneli = new QWidget;
    m_toplamPaneli->setObjectName(L("toplamPaneli"));
    m_toplamlar = new QVBoxLayout(m_toplamPaneli);
    kok->addWidget(m_toplamPaneli);

    // Connected before initState(), so a signal sent while it is still running is not lost.
    connect(m_state, &BelgeDetayOnlinePageState::degisti, this, &BelgeDetayOnlinePage::ciz);
    connect(m_state, &BelgeDetayOnlinePageState::kapat, this, [this] { kwSayfaKapat(this); });
    // Draws what the given row already offers, so the page is not blank until the state has
    // loaded.
    ciz();
    m_state->initState();
}

// Redraws everything from the state and changes nothing in it, so it can run any number of times.
// The type is fixed at construction, which keeps the number of cells equal to the number of
// columns.
void BelgeDetayOnlinePage::ciz()
{
    const BelgeDetayOnlinePageState &s = *m_state;
    m_baslik->setText(s.baslikMetni());
    m_altBaslik->setText(s.altBaslikMetni());
    if (m_depolar) {
        // The label is rich text, so a name containing < or & would be read as markup without the
        // escaping.
        const QString kaynak = s.depoAdiGetir(s.satir().value(L("SOURCEINDEX"))).toHtmlEscaped();
        const QString hedef = s.depoAdiGetir(s.satir().value(L("DESTINDEX"))).toHtmlEscaped();
        m_depolar->setText(
            L("<b style='color:#E64A19'>%1</b>  --&gt;  <b style='color:#E64A19'>%2</b>").arg(kaynak, hedef));
    }

    const bool siparis = s.tur() == 1;
    const QList<QVariantMap> &satirlar = s.satirlar();
    // Drops surplus rows of a longer earlier list. In the rows that stay, setItem and
    // setCellWidget replace the old contents, and the table disposes of those.
    m_tablo->setRowCount(int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r) {
        const BelgeDetayOnlinePageState::Hucreler h = s.hucreler(satirlar.at(r));
        // The code stands on its own line above the name; without a code the name stands alone.
        // These two-line cells are why the row heights are fitted after the loop.
        QStringList hucre { h.kod.isEmpty() ? h.ad : h.kod + L("\n") + h.ad, h.miktar };
        if (siparis)
            hucre << h.sevkedilen << h.kalan;
        hucre << h.birimFiyat << h.indirim << h.tutar;
        for (int c = 0; c < hucre.size(); ++c)
            m_tablo->setItem(r, c, new QTableWidgetItem(hucre.at(c)));
        auto *stok = new QPushButton(Static::getLangData(L("stok_depo_durum")));
        stok->setObjectName(L("stokDepoButonu"));
        stok->setStyleSheet(L("QPushButton { border: 1px solid %1; border-radius: 12px; padding: 4px 10px; }")
                                .arg(Static::renkGetir().name()));
        // Copied for the lambda, because h is gone by the time the button is clicked.
        const qint64 urun = h.stokRef;
        connect(stok, &QPushButton::clicked, this, [this, urun] {
            SayfaKayitlari::modalAc(
                this, L("StokDepoDurumPage"), { { L("urun"), QVariantMap { { L("LOGICALREF"), urun } } } });
        });
        m_tablo->setCellWidget(r, int(hucre.size()), stok);
    }
    m_tablo->resizeRowsToContents();

    // takeAt() hands the item over, so both the item and its widget have to be deleted here;
    // otherwise each redraw would leave old labels behind. This works because widgets are added
    // directly: the widgets of a nested layout would survive the loop.
    while (QLayoutItem *i = m_toplamlar->takeAt(0)) {
        delete i->widget();
        delete i;
    }
    const auto toplamlar = s.toplamSatirlari();
    // Without totals the whole panel is hidden and the function returns, so the explanation lines
    // do not appear either.
    m_toplamPaneli->setVisible(!toplamlar.isEmpty());
    if (toplamlar.isEmpty())
        return;
    auto *t = new QLabel(Static::getLangData(L("toplamlar")));
    t->setStyleSheet(L("font-weight: bold; font-size: 15pt; color: #FF6E40;"));
    m_toplamlar->addWidget(t);
    for (const auto &[etiket, deger] : toplamlar) {
        auto *l = new QLabel(etiket + L(" : ") + deger);
        l->setObjectName(L("toplamSatiri"));
        m_toplamlar->addWidget(l, 0, Qt::AlignRight);
    }
    auto *kalin = new QFrame;
    kalin->setFrameShape(QFrame::HLine);
    kalin->setLineWidth(2);
    kalin->setStyleSheet(L("color: %1;").arg(Static::renkGetir().name()));
    m_toplamlar->addWidget(kalin);
    // Drawn below the rule and across the full width, unlike the totals, which are aligned to the
    // right.
    for (const QString &a : s.aciklamaSatirlari()) {
        auto *l = new QLabel(a);
        l->setObjectName(L("aciklamaSatiri"));
        m_toplamlar->addWidget(l);
    }
}
