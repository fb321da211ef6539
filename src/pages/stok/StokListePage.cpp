/*
 * Shows the product list as rows or cards, with a search bar, category strip, filter drawer and,
 * when picking, a confirm button. User input goes to the back, which searches, picks and asks for
 * the page to close; its degisti signal first resets the model and then runs yenidenCiz. The
 * delegate paints rows by hand, so a row holds no widgets and tiklandi works out from the press
 * point what was hit, using the same rectangle helpers as the painting. The page itself keeps the
 * open rows, the loaded pictures and the last press point.
 */
#include "StokListePage.h"

#include <algorithm>

#include "BllKategori.h"
#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "KwDialogs.h"
#include "KwBosMetin.h"
#include "KwIkon.h"
#include "KwKategori.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "KwSearchBar.h"
#include "KwTema.h"
#include "Ortak.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "StokListeModeli.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char16_t kamyonIkonu = 0xe558;
constexpr char16_t karTanesiIkonu = 0xeb3b;
constexpr char16_t grupIkonu = 0xe886;
constexpr char16_t izgaraIkonu = 0xe9b0;
constexpr char16_t listeIkonu = 0xe896;
constexpr char16_t siralaIkonu = 0xe164;
constexpr char16_t ayarIkonu = 0xe8b8;
constexpr char16_t paraIkonu = 0xe227;
constexpr char16_t resimIkonu = 0xe3f4;
constexpr char16_t menuIkonu = 0xe5d2;
constexpr char16_t kameraIkonu = 0xe412;
constexpr char16_t ekleIkonu = 0xe145;

// Painting, size hints and hit tests share these pixel sizes, so a change here moves a drawn part
// and its tap area together. The offsets written out in paint, such as the text column at 70, have
// to be kept in step by hand.
constexpr int satirYuksekligi = 76;
constexpr int cipYuksekligi = 50;
constexpr int cipGenisligi = 150;
constexpr int kartYuksekligi = 280;
constexpr int miktarGenisligi = 75;

// The position of a unit row in this list is also its chip number in cipAlanlari, ciplerCiz and
// cipSecildi. A product without DETAYLAR gives an empty list.
QVariantList birimler(const QModelIndex &i)
{
    return i.data(StokListeModeli::UrunRol).toMap().value(QStringLiteral("DETAYLAR")).toList();
}

// Where the chips of a product sit: in a list row under the row when it is open, in a card
// along its bottom. Both the painting and the taps use this.
QList<QRect> cipAlanlari(const QRect &r, int adet, bool izgara)
{
    QList<QRect> l;
    if (izgara) {
        const int y = r.bottom() - cipYuksekligi - 4;
        // The chips share the card's width within 60 to 150 pixels each. A card 300 wide with 3
        // units gives 292 / 3 = 97 per chip, drawn 93 wide to leave a gap; max(1, adet) keeps a
        // product without units from dividing by zero.
        const int w = std::max(60, std::min(cipGenisligi, (r.width() - 8) / std::max(1, adet)));
        for (int i = 0; i < adet; ++i)
            l << QRect(r.left() + 4 + i * w, y, w - 4, cipYuksekligi - 8);
        return l;
    }
    // A row 670 wide holds (670 - 70) / 150 = 4 chips per line, so chip 5 lands in column 1 of the
    // second line. At least one column is kept because the value is a divisor below.
    const int sutun = std::max(1, (r.width() - 70) / cipGenisligi);
    for (int i = 0; i < adet; ++i)
        l << QRect(r.left() + 70 + (i % sutun) * cipGenisligi, r.top() + satirYuksekligi + (i / sutun) * cipYuksekligi,
                   cipGenisligi - 6, cipYuksekligi - 8);
    return l;
}

QRect resimAlani(const QRect &r)
{
    // Used by paint for the thumbnail and by tiklandi for the tap that opens the pictures.
    return QRect(r.left() + 8, r.top() + 13, 50, 50);
}

QRect miktarAlani(const QRect &r)
{
    // The painted quantity box, the editor laid over it and the tap that opens the editor all take
    // their place from here.
    return QRect(r.right() - miktarGenisligi - 8, r.top() + 20, miktarGenisligi, 36);
}

// Draws rows and cards and supplies the quantity editor. It holds no row state of its own: view
// type, open rows, pictures and prices are asked from the page and the index at each call, so a
// relayout or repaint is enough to show a change.
class StokListeCizici : public QStyledItemDelegate
{
public:
    StokListeCizici(StokListePage *sayfa) : QStyledItemDelegate(sayfa), m_sayfa(sayfa) {}

    bool izgara() const { return m_sayfa->back().gorunumTipi() == 2; }

    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        // Cards have one fixed height; their chips lie inside it, so the open state plays no part
        // here.
        if (izgara())
            return QSize(std::max(120, o.rect.width()), kartYuksekligi);
        const int adet = int(birimler(i).size());
        int h = satirYuksekligi;
        if (adet > 1 && m_sayfa->acik(i.data(StokListeModeli::KodRol).toString())) {
            // The column count has to agree with cipAlanlari, or the chips would not fit the
            // height reserved here. Lines are rounded up: 5 units in 4 columns give (5 + 3) / 4 =
            // 2 lines, so the row grows from 76 to 176.
            const int sutun = std::max(1, (m_sayfa->liste()->viewport()->width() - 70) / cipGenisligi);
            h += ((adet + sutun - 1) / sutun) * cipYuksekligi;
        }
        return QSize(o.rect.width(), h);
    }

    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        // The painter is shared with the other rows, so both ways out of this method restore it.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = o.rect;
        const QVariantMap urun = i.data(StokListeModeli::UrunRol).toMap();
        const QVariantList bl = birimler(i);
        QFont kalin = o.font;
        kalin.setBold(true);
        if (izgara()) {
            p->setPen(KwTema::acikGri());
            p->drawRoundedRect(r.adjusted(3, 3, -3, -3), 8, 8);
            resimCiz(p, QRect(r.left() + 8, r.top() + 8, r.width() - 16, 142), i);
            // For a product without units, value(0) yields an empty map and the card's texts stay
            // blank instead of an index running out of range.
            const QVariantMap ilk = bl.value(0).toMap();
            p->setPen(o.palette.text().color());
            p->setFont(kalin);
            // The card is stacked by fixed offsets from its top: picture 8 to 150, name 152 to
            // 196, NAME3 196 to 226, with the chips measured up from the bottom edge. Changing one
            // height means moving its neighbours and kartYuksekligi too.
            p->drawText(QRect(r.left() + 6, r.top() + 152, r.width() - 12, 44),
                        Qt::AlignHCenter | Qt::TextWordWrap, ilk.value(QStringLiteral("NAME")).toString());
            p->setFont(o.font);
            p->drawText(QRect(r.left() + 6, r.top() + 196, r.width() - 12, 30), Qt::AlignHCenter | Qt::TextWordWrap,
                        ilk.value(QStringLiteral("NAME3")).toString());
            // Marks and badge come after the picture because they lie on top of it.
            isaretCiz(p, QPoint(r.left() + 8, r.top() + 8), i);
            rozetCiz(p, QPoint(r.right() - 22, r.top() + 8), i);
            ciplerCiz(p, cipAlanlari(r, int(bl.size()), true), bl, o);
            p->restore();
            return;
        }
        if (o.state & QStyle::State_Selected)
            p->fillRect(r, KwTema::renkOpacity(QStringLiteral("22")));
        const QRect resim = resimAlani(r);
        resimCiz(p, resim, i);
        rozetCiz(p, QPoint(resim.right() - 10, resim.top() - 8), i);
        int x = r.left() + 70;
        // The name starts where the marks end: without marks at 70 from the left, with two of them
        // at 110.
        x = isaretCiz(p, QPoint(x, r.top() + 6), i);
        p->setPen(o.palette.text().color());
        p->setFont(kalin);
        // The quantity box appears when picking a product with exactly one unit, the same case in
        // which the model makes the row editable.
        const bool miktarVar = m_sayfa->back().secici() && bl.size() == 1;
        // Right limit for the texts: they end 6 pixels before the quantity box, or 8 before the
        // row's edge when there is none.
        const int sag = miktarVar ? miktarAlani(r).left() - 6 : r.right() - 8;
        p->drawText(QRect(x, r.top() + 4, sag - x, 22), Qt::AlignVCenter, o.fontMetrics.elidedText(
            i.data(Qt::DisplayRole).toString(), Qt::ElideRight, sag - x));
        p->setFont(o.font);
        p->setPen(KwTema::koyuGri());
        p->drawText(QRect(r.left() + 70, r.top() + 26, sag - r.left() - 70, 18), Qt::AlignVCenter,
                    i.data(StokListeModeli::KodRol).toString());
        int y = r.top() + 46;
        int sx = r.left() + 70;
        p->drawPixmap(sx, y + 1, KwIkon::pixmap(kamyonIkonu, KwTema::koyuGri(), 16));
        sx += 20;
        const QString cikis = i.data(StokListeModeli::CikisRol).toString();
        p->drawText(QRect(sx, y, 100, 18), Qt::AlignVCenter, cikis);
        // The next figure is placed by the measured width of this one, so a long price pushes
        // KALAN to the right.
        sx += o.fontMetrics.horizontalAdvance(cikis) + 16;
        const QVariant kalan = i.data(StokListeModeli::KalanRol);
        // An invalid value means the user may not see KALAN, so the icon goes along with the
        // number. sx is left as it is, and NAME3 keeps its place either way.
        if (kalan.isValid()) {
            p->drawPixmap(sx, y + 1, KwIkon::pixmap(KwIkon::bina, KwTema::koyuGri(), 16));
            p->drawText(QRect(sx + 20, y, 100, 18), Qt::AlignVCenter, kalan.toString());
        }
        const QString ad3 = i.data(StokListeModeli::Ad3Rol).toString();
        // On a narrow row the space left can turn negative; max(0, ...) makes that an empty box.
        if (!ad3.isEmpty())
            p->drawText(QRect(sx + 130, y, std::max(0, sag - sx - 130), 18), Qt::AlignVCenter,
                        o.fontMetrics.elidedText(ad3, Qt::ElideRight, std::max(0, sag - sx - 130)));
        if (miktarVar) {
            const QRect m = miktarAlani(r);
            p->setPen(Qt::NoPen);
            p->setBrush(KwTema::renk50());
            p->drawRoundedRect(m, 4, 4);
            p->setPen(o.palette.text().color());
            // The 36 pixel box is split between two texts: the number is centred in the upper 24
            // pixels and the small caption in the lower 16.
            p->drawText(m.adjusted(0, 0, 0, -12), Qt::AlignCenter,
                        Ortak::formatMoney(i.data(StokListeModeli::MiktarRol)));
            QFont kucuk = o.font;
            kucuk.setPointSizeF(kucuk.pointSizeF() * 0.75);
            p->setFont(kucuk);
            p->drawText(m.adjusted(0, 20, 0, 0), Qt::AlignCenter, Static::getLangData(QStringLiteral("miktar")));
        } else if (bl.size() > 1) {
            // The chips are drawn under the same condition by which sizeHint adds their height; if
            // the two differed, chips would spill over the next row or leave an empty band.
            const bool ac = m_sayfa->acik(i.data(StokListeModeli::KodRol).toString());
            p->drawPixmap(r.right() - 30, r.top() + 26, KwIkon::pixmap(ac ? 0xe5ce : KwIkon::asagiOk, KwTema::koyuGri()));
            if (ac)
                ciplerCiz(p, cipAlanlari(r, int(bl.size()), false), bl, o);
        }
        p->setPen(KwTema::acikGri());
        p->drawLine(r.left() + 8, r.bottom(), r.right() - 8, r.bottom());
        p->restore();
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &i) const override
    {
        KwSayiAlani::Ayarlar a;
        a.ipucu = Static::getLangData(QStringLiteral("miktar"));
        a.hiza = Qt::AlignCenter;
        a.selectAll = true;
        // The lower bound mirrors the upper one for products that accept negative quantities; for
        // the others the field keeps its default lower bound.
        if (StokListeBack::eksiMiktarAlir(i.data(StokListeModeli::UrunRol).toMap()))
            a.enAz = -a.enCok;
        auto *e = new KwSayiAlani(a, parent);
        e->setObjectName(QStringLiteral("miktarAlani"));
        // Enter and the focus leaving both hand the value over; Enter marks it first.
        connect(e->satir(), &QLineEdit::returnPressed, e, [e] { e->setProperty("onaylandi", true); });
        // QLineEdit emits returnPressed before editingFinished, so the mark is already set when
        // setModelData reads it.
        connect(e->satir(), &QLineEdit::editingFinished, e, [this, e] {
            // createEditor is const while the delegate's signals are not, hence the cast.
            // commitData has to come first: it makes the view call setModelData, and closeEditor
            // then lets the view give up the editor.
            auto *ben = const_cast<StokListeCizici *>(this);
            Q_EMIT ben->commitData(e);
            Q_EMIT ben->closeEditor(e);
        });
        return e;
    }

    void setEditorData(QWidget *editor, const QModelIndex &i) const override
    {
        auto *e = static_cast<KwSayiAlani *>(editor);
        // An unpicked product starts at 0. The text is selected so that typing replaces it.
        e->setDeger(i.data(StokListeModeli::MiktarRol).toDouble());
        e->satir()->selectAll();
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &o, const QModelIndex &) const override
    {
        editor->setGeometry(miktarAlani(o.rect));
    }

    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &i) const override
    {
        // The value does not go through the model, which has no setData; the back receives the
        // product row, the quantity and whether Enter confirmed it.
        auto *e = static_cast<KwSayiAlani *>(editor);
        const bool onay = e->property("onaylandi").toBool();
        // The mark is cleared once read, so a later hand-over by loss of focus does not count as
        // confirmed.
        e->setProperty("onaylandi", false);
        m_sayfa->back().miktarGirildi(i.data(StokListeModeli::UrunRol).toMap(), e->deger(), onay);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // the field handed its value over already: Enter must not hand it a second time
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            // Swallowing the key here keeps the base delegate from committing and closing on its
            // own. Other keys and events still reach it, so Tab, Escape and focus changes keep
            // their usual handling.
            if (k == Qt::Key_Return || k == Qt::Key_Enter)
                return true;
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    void resimCiz(QPainter *p, const QRect &alan, const QModelIndex &i) const
    {
        QPainterPath yol;
        yol.addRoundedRect(alan, 8, 8);
        // The rounded clip must not reach what is drawn next, such as the badge overlapping the
        // picture's corner, so it gets its own save and restore.
        p->save();
        p->setClipPath(yol);
        // The first request for an address starts the download and returns a null pixmap, so the
        // placeholder is drawn until the finished reply triggers a repaint.
        const QPixmap pm = m_sayfa->resim(i.data(StokListeModeli::ResimRol).toUrl());
        if (pm.isNull()) {
            p->fillRect(alan, KwTema::acikGri());
            const int b = std::min(alan.width(), alan.height()) / 2;
            p->drawPixmap(alan.center() - QPoint(b / 2, b / 2), KwIkon::pixmap(resimIkonu, KwTema::gri(), b));
        } else {
            // The whole picture is fitted and centred, not cropped: 300 by 200 in a 50 by 50 box
            // becomes 50 by 33, with empty strips above and below.
            const QPixmap s = pm.scaled(alan.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            p->drawPixmap(alan.center() - QPoint(s.width() / 2, s.height() / 2), s);
        }
        p->restore();
    }

    int isaretCiz(QPainter *p, QPoint at, const QModelIndex &i) const
    {
        // Each mark takes 20 pixels, and the x after the last one is returned so the caller can
        // place its text there. The two tracking marks share a glyph and differ by colour; varyant
        // has a glyph of its own.
        for (const QString &m : i.data(StokListeModeli::IsaretRol).toStringList()) {
            const QColor renk = m == QLatin1String("takip1")   ? KwTema::kirmizi()
                                : m == QLatin1String("takip2") ? QColor(0x3f, 0x51, 0xb5)
                                                               : KwTema::derinMor();
            p->drawPixmap(at.x(), at.y() + 2, KwIkon::pixmap(m == QLatin1String("varyant") ? grupIkonu : karTanesiIkonu,
                                                             renk, 18));
            at.rx() += 20;
        }
        return at.x();
    }

    void rozetCiz(QPainter *p, QPoint at, const QModelIndex &i) const
    {
        const QVariant rozet = i.data(StokListeModeli::RozetRol);
        if (!rozet.isValid())
            return;
        const QString t = QString::number(rozet.toInt());
        // The width follows the text with a floor of 20, which with the radius of 10 makes short
        // numbers a circle and longer ones a pill growing to the right.
        const QRect r(at, QSize(std::max(20, 10 + p->fontMetrics().horizontalAdvance(t)), 20));
        p->setPen(Qt::NoPen);
        p->setBrush(KwTema::renk());
        p->drawRoundedRect(r, 10, 10);
        p->setPen(Qt::white);
        p->drawText(r, Qt::AlignCenter, t);
    }

    void ciplerCiz(QPainter *p, const QList<QRect> &alanlar, const QVariantList &bl,
                   const QStyleOptionViewItem &o) const
    {
        const bool online = m_sayfa->back().online();
        // Rectangle n belongs to unit n. The rectangles must not outnumber the units, since
        // bl.at(n) is not checked; both callers build them from bl.size().
        for (int n = 0; n < alanlar.size(); ++n) {
            const QVariantMap b = bl.at(n).toMap();
            const QRect r = alanlar.at(n);
            const QVariantMap fiyat = b.value(QStringLiteral("FIYAT_OBJ")).toMap();
            // A chip shows the price when the back is online and the unit carries a FIYAT_OBJ that
            // is not null; otherwise it shows KALAN. A unit without a price thus falls back on its
            // own, whatever its neighbours show.
            const bool fiyatModu = online && b.contains(QStringLiteral("FIYAT_OBJ"))
                                   && !b.value(QStringLiteral("FIYAT_OBJ")).isNull();
            p->setPen(Qt::NoPen);
            p->setBrush(StokListeBack::renkGetir(n));
            p->drawRoundedRect(r, 6, 6);
            // A missing KALAN becomes 0 through the default, a null one through the check on the
            // next line, so the chip shows a number in both cases.
            const QVariant deger = fiyatModu ? fiyat.value(QStringLiteral("PRICE")) : b.value(QStringLiteral("KALAN"), 0);
            const QString sayi = Ortak::formatMoney(Ortak::inputFormatMoney(deger.isNull() ? QVariant(0) : deger));
            QString etiket = b.value(QStringLiteral("UNITLINE_CODE")).toString();
            if (fiyatModu)
                etiket = StokListeBack::dovizSimgeGetir(fiyat.value(QStringLiteral("CURRENCY")).toString())
                         + QStringLiteral(" / ") + etiket;
            QFont kalin = o.font;
            kalin.setBold(true);
            // The number's box takes what the unit's name leaves of the chip.
            const int etiketGenisligi = QFontMetrics(kalin).horizontalAdvance(etiket) + 8;
            // In a chip 144 wide with a unit name of 40, the number may take up to 144 - 48 - 8 =
            // 88 pixels. Text 50 wide needs 76 and fits; text 100 wide would need 126, is held to
            // 88 and gets elided.
            const int kutuGenisligi = std::max(30, std::min(o.fontMetrics.horizontalAdvance(sayi) + 26,
                                                            r.width() - etiketGenisligi - 8));
            const QRect kutu(r.left() + 4, r.top() + 4, kutuGenisligi, r.height() - 8);
            p->setBrush(QColor(255, 255, 255, 200));
            p->drawRoundedRect(kutu, 4, 4);
            p->drawPixmap(kutu.left() + 2, kutu.center().y() - 8,
                          KwIkon::pixmap(online ? paraIkonu : KwIkon::bina, KwTema::koyuGri(), 16));
            p->setPen(Qt::black);
            p->setFont(o.font);
            p->drawText(kutu.adjusted(20, 0, 0, 0), Qt::AlignVCenter,
                        o.fontMetrics.elidedText(sayi, Qt::ElideRight, kutu.width() - 22));
            p->setFont(kalin);
            p->setPen(Qt::white);
            p->drawText(QRect(kutu.right() + 4, r.top(), r.right() - kutu.right() - 6, r.height()),
                        Qt::AlignVCenter | Qt::AlignLeft, o.fontMetrics.elidedText(etiket, Qt::ElideRight,
                                                                                   r.right() - kutu.right() - 6));
        }
    }

    StokListePage *m_sayfa;
};

QToolButton *ikonButonu(const QString &ad, char16_t glif, const QString &ipucu)
{
    return KwListeCercevesi::ikonButonu(ad, glif, KwTema::renk(), ipucu);
}

} // namespace

StokListePage::StokListePage(StokListeArgumanlari argumanlar, QWidget *parent)
    : QWidget(parent), m_back(std::make_unique<StokListeBack>(std::move(argumanlar)))
{
    setObjectName(QStringLiteral("stokListePage"));
    // The page is handed to the back right after construction, before any handler below can call
    // into it.
    m_back->setBaglam(this);
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("StokListePage")));
    QVBoxLayout *sol = cerceve->kolon();
    sol->setSpacing(0);
    // leaving with picks asks first
    kwGeriKuraliKur(this, [this] { geri(); });

    // The search options menu, unless the company fixes the options.
    QWidget *onEk = nullptr;
    if (auto menu = m_back->view().aramaParametre(&m_back->aramaParametreleri(),
                                                  [this] { m_back->aramaParametreleriniKaydet(); })) {
        auto *tus = ikonButonu(QStringLiteral("aramaSecenekleri"), ayarIkonu,
                               Static::getLangData(QStringLiteral("_DigerIslemlerPage")));
        tus->setPopupMode(QToolButton::InstantPopup);
        auto *m = new QMenu(tus);
        // The menu's toggles outlive this block, so they share one copy of the entries instead of
        // pointing at the local optional.
        auto girdiler = std::make_shared<AramaParametreMenusu>(*menu);
        for (const AramaSecenegi &g : girdiler->girdiler()) {
            QAction *a = m->addAction(Static::getLangData(g.baslik));
            a->setCheckable(true);
            // The state is set before toggled is connected, so filling the menu does not count as
            // the user changing an option.
            a->setChecked(girdiler->deger(g.anahtar));
            a->setObjectName(g.anahtar);
            connect(a, &QAction::toggled, this, [girdiler, k = g.anahtar](bool v) { girdiler->degistir(k, v); });
            if (g.ayracVar)
                m->addSeparator();
        }
        tus->setMenu(m);
        onEk = tus;
    }
    auto *filtreTusu = ikonButonu(QStringLiteral("filtreButonu"), KwIkon::filtre, Static::getLangData(QStringLiteral("filtre")));
    auto *kameraTusu
        = ikonButonu(QStringLiteral("kameraButonu"), kameraIkonu, Static::getLangData(QStringLiteral("barkod_okut")));
    connect(kameraTusu, &QToolButton::clicked, this, [this] { m_back->barkodOkut(); });
    auto *sonEk = new QWidget;
    auto *sonEkDuzen = new QHBoxLayout(sonEk);
    sonEkDuzen->setContentsMargins(0, 0, 0, 0);
    sonEkDuzen->setSpacing(0);
    sonEkDuzen->addWidget(kameraTusu);
    sonEkDuzen->addWidget(filtreTusu);
    KwSearchBar::Ayarlar a;
    a.prefix = onEk;
    a.suffix = sonEk;
    // Submitting stores the text and searches; typing, handled below, just stores it.
    a.onSubmit = [this](QString t) {
        m_back->aramaMetni = t;
        m_back->stokAra();
    };
    a.onChanged = [this](QString t) { m_back->aramaMetni = t; };
    m_arama = cerceve->aramaEkle(a, QString());
    m_arama->alan()->setText(m_back->aramaMetni);

    auto *satir = new QHBoxLayout;
    // Both look-ups capture this raw pointer, so the object has to live as long as the category
    // strip that calls them.
    BllKategori *kategoriler = new BllKategori;
    KwKategoriKaynagi kaynak{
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
        }};
    // Of a chosen category, the optional id list is passed on to the search; the category row
    // itself is not needed.
    auto *kategori = new KwKategori([this](QVariantMap, std::optional<QList<qint64>> urunler) { m_back->stokAra(urunler); },
                                    kaynak);
    // This frees the object captured by the look-ups. No receiver is named, so the deletion
    // depends on the strip's own end and nothing else.
    connect(kategori, &QObject::destroyed, [kategoriler] { delete kategoriler; });
    kategori->setFixedHeight(48);
    satir->addWidget(kategori, 1);
    m_gorunum = ikonButonu(QStringLiteral("gorunumButonu"), izgaraIkonu, Static::getLangData(QStringLiteral("gorunum")));
    connect(m_gorunum, &QToolButton::clicked, this, [this] { m_back->gorunumDegistir(); });
    satir->addWidget(m_gorunum);
    auto *sirala = ikonButonu(QStringLiteral("siralamaButonu"), siralaIkonu, Static::getLangData(QStringLiteral("siralama")));
    connect(sirala, &QToolButton::clicked, this, [this] { m_back->siralamaSec(); });
    satir->addWidget(sirala);
    // Adding is offered when browsing, and just to users the back lets add. No row stands behind
    // this button, so the action gets nullopt where eylemMenusu passes a product.
    if (!m_back->secici() && StokListeBack::ekleyebilir()) {
        auto *ekle = ikonButonu(
            QStringLiteral("ekleButonu"), ekleIkonu, Static::getLangData(QStringLiteral("stok_tanimlama")));
        connect(ekle, &QToolButton::clicked, this,
            [this] { m_back->stokActionClick(QStringLiteral("btnDuzenle"), std::nullopt); });
        satir->addWidget(ekle);
    }
    sol->addLayout(satir);

    if (m_back->argumanlar().tumunuSecGoster) {
        m_tumunuSec = new QCheckBox(Static::getLangData(QStringLiteral("tumunu_sec")));
        m_tumunuSec->setObjectName(QStringLiteral("tumunuSec"));
        // clicked fires for the user's own clicks, not for setChecked. yenidenCiz sets this box
        // from the back's state, and with toggled that would start the select-all again.
        connect(m_tumunuSec, &QCheckBox::clicked, this, [this](bool v) { m_back->tumunuSecMetod(v); });
        sol->addWidget(m_tumunuSec);
    }

    // The model connects to degisti in its constructor, ahead of the page's own connection further
    // down. Qt calls slots in the order of connection, so yenidenCiz lays out a model that is
    // already reset.
    m_model = new StokListeModeli(m_back.get(), this);
    m_liste = new QListView;
    m_liste->setObjectName(QStringLiteral("urunListesi"));
    m_liste->setModel(m_model);
    m_liste->setItemDelegate(new StokListeCizici(this));
    // Open rows are taller than closed ones, so the view must ask for the size of each row.
    m_liste->setUniformItemSizes(false);
    // Editing starts solely from tiklandi calling edit(); a double click or a key press on a row
    // does not open the field.
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_liste->setResizeMode(QListView::Adjust);
    // clicked carries an index but no position, so the press point is caught on the viewport.
    m_liste->viewport()->installEventFilter(this);
    // The row's slide actions: a right click (or a long press) opens them as a menu.
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_liste, &QListView::customContextMenuRequested, this, &StokListePage::eylemMenusu);
    cerceve->govdeEkle(m_liste);

    // When browsing there is no confirm button and m_onay is not created here, which is why
    // yenidenCiz tests it.
    if (m_back->secici()) {
        m_onay = new QPushButton;
        m_onay->setObjectName(QStringLiteral("onayButonu"));
        m_onay->setIcon(KwIkon::ikon(KwIkon::onay, Qt::white));
        m_onay->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 20px; "
                                             "padding: 8px 16px; font-weight: bold; }")
                                  .arg(KwTema::css(KwTema::renk())));
        connect(m_onay, &QPushButton::clicked, this, [this] { m_back->onayla(); });
        auto *alt = new QHBoxLayout;
        alt->addStretch(1);
        alt->addWidget(m_onay);
        sol->addLayout(alt);
    }
    KwListeCercevesi::Cekmece c;
    c.tamamAdi = QStringLiteral("filtreUygula");
    c.tamam = [this] { m_back->stokAra(); };
    cekmeceAlanlari(cerceve->cekmeceKur(c));
    m_cekmece = cerceve->cekmece();
    connect(filtreTusu, &QToolButton::clicked, this, [this, cerceve] {
        // The groups are refilled before the drawer is shown, so that it opens with the category
        // now in the filter.
        gruplariDoldur();
        cerceve->cekmeceyiAc(!cerceve->cekmeceAcik());
    });

    connect(m_back.get(), &StokListeBack::degisti, this, &StokListePage::yenidenCiz);
    connect(m_back.get(), &StokListeBack::gruplarGeldi, this, &StokListePage::gruplariDoldur);
    connect(m_back.get(), &StokListeBack::aramaMetniDegisti, this, [this](const QString &t) {
        // The text the user is typing comes back unchanged in many cases; setting it again would
        // move the cursor to the end.
        if (m_arama->alan()->text() != t)
            m_arama->alan()->setText(t);
    });
    connect(m_back.get(), &StokListeBack::kapat, this, [this](const QVariant &sonuc) { kwSayfaKapat(this, sonuc); });
    connect(m_liste, &QListView::clicked, this, [this](const QModelIndex &i) {
        tiklandi(i, m_sonTik);
    });

    // Painting calls resim, which needs the network manager, so it is created before the first
    // layout.
    m_ag = new QNetworkAccessManager(this);
    yenidenCiz();
    // Started last: whatever the back signals while it loads finds the model, buttons and
    // connections in place.
    m_back->initState();
}

StokListePage::~StokListePage() = default;

void StokListePage::cekmeceAlanlari(QVBoxLayout *l)
{
    // The drawer edits the back's filter map directly. Changing a field does not search; the
    // drawer's confirm button runs stokAra with whatever the map then holds.
    QVariantMap &f = m_back->stokFiltresi();
    m_grup = new QComboBox;
    m_grup->setObjectName(QStringLiteral("grupSecimi"));
    // activated reports the user's choice and not changes made in code, so gruplariDoldur can
    // clear and refill the box without overwriting KATEGORI.
    connect(m_grup, &QComboBox::activated, this,
            [this](int i) { m_back->stokFiltresi().insert(QStringLiteral("KATEGORI"), m_grup->itemData(i)); });
    l->addWidget(m_grup);

    auto *stok = new QHBoxLayout;
    // a stock threshold: whole, and only one above 0 filters
    KwSayiAlani::Ayarlar ma;
    ma.ipucu = Static::getLangData(QStringLiteral("miktar"));
    ma.tamSayi = true;
    // the opener's filter is the one the search applies: the drawer shows it
    ma.deger = double(f.value(QStringLiteral("MIKTAR")).toLongLong());
    ma.degisti = [this](double d) { m_back->stokFiltresi().insert(QStringLiteral("MIKTAR"), qint64(d)); };
    auto *miktar = new KwSayiAlani(ma);
    miktar->setObjectName(QStringLiteral("filtreMiktar"));
    stok->addWidget(miktar, 1);
    auto *op = new QComboBox;
    op->setObjectName(QStringLiteral("filtreOperator"));
    for (const QVariant &v : Static::staticListe().value(QStringLiteral("ESITLIK_TURLERI"))) {
        const QVariantMap e = v.toMap();
        op->addItem(e.value(QStringLiteral("NAME")).toString(), e.value(QStringLiteral("ID")));
    }
    // If no entry carries the filter's OPERATOR, findData returns -1 and the first entry is shown.
    op->setCurrentIndex(std::max(0, op->findData(f.value(QStringLiteral("OPERATOR")).toLongLong())));
    connect(op, &QComboBox::activated, this,
            [this, op](int i) { m_back->stokFiltresi().insert(QStringLiteral("OPERATOR"), op->itemData(i)); });
    stok->addWidget(op, 1);
    l->addLayout(stok);

    // Builds one code field with its picker button. f is read just while the drawer is built; the
    // slots, which run much later, fetch the filter from the back again. bayrak tells kodSec which
    // code is meant: 0 for YETKI_KOD, 1 to 5 for the OZEL_KOD fields.
    auto kodAlani = [this, l, &f](const QString &anahtar, const QString &ipucu, int bayrak) {
        auto *s = new QHBoxLayout;
        auto *alan = new QLineEdit(f.value(anahtar).toString());
        alan->setObjectName(QStringLiteral("filtre_") + anahtar);
        alan->setPlaceholderText(ipucu);
        connect(alan, &QLineEdit::textChanged, this,
                [this, anahtar](const QString &t) { m_back->stokFiltresi().insert(anahtar, t); });
        s->addWidget(alan, 1);
        auto *tus = ikonButonu(QStringLiteral("kodSec_") + anahtar, menuIkonu, ipucu);
        connect(tus, &QToolButton::clicked, this, [this, alan, anahtar, bayrak] { kodSec(alan, anahtar, bayrak); });
        s->addWidget(tus);
        l->addLayout(s);
    };
    kodAlani(QStringLiteral("YETKI_KOD"), Static::getLangData(QStringLiteral("yetki_kodu")), 0);
    const QStringList kodlar{QStringLiteral("OZEL_KOD"), QStringLiteral("OZEL_KOD2"), QStringLiteral("OZEL_KOD3"),
                             QStringLiteral("OZEL_KOD4"), QStringLiteral("OZEL_KOD5")};
    // Index, caption and flag run together: i = 2 is OZEL_KOD3, captioned with 3 and opened with
    // bayrak 3.
    for (int i = 0; i < kodlar.size(); ++i)
        kodAlani(kodlar.at(i), Static::getLangData(QStringLiteral("ozel_kod")) + QStringLiteral(" %1").arg(i + 1), i + 1);

    auto *katalog = new QPushButton(Static::getLangData(QStringLiteral("urun_katalogu_olustur")));
    katalog->setObjectName(QStringLiteral("katalogButonu"));
    // The product list is read at the moment of the click, so the catalogue covers the products
    // then listed.
    connect(katalog, &QPushButton::clicked, this, [this] { m_back->stokKarti().urunKataloguOlustur(m_back->urunler()); });
    l->addWidget(katalog);
}

QCoro::Task<void> StokListePage::kodSec(QLineEdit *alan, QString anahtar, int bayrak)
{
    // The page or the field may be destroyed while the dialog is open, so both are watched. The
    // key is taken by value because the coroutine outlives the click that started it.
    QPointer<StokListePage> self(this);
    QPointer<QLineEdit> a(alan);
    // Item codes: kind 5, variant 2; the authorization code lists code type 2 only.
    QVariantMap arg{{QStringLiteral("tur"), 5}, {QStringLiteral("varyant"), 2}};
    // For bayrak 3 this sends bayrak3 = 1 and -1 for the other four. For bayrak 0 all five are -1
    // and kodTipi is 2 instead.
    for (int i = 1; i <= 5; ++i)
        arg.insert(QStringLiteral("bayrak%1").arg(i), i == bayrak ? 1 : -1);
    arg.insert(QStringLiteral("kodTipi"), bayrak == 0 ? 2 : -1);
    const QVariant secilen = co_await SayfaKayitlari::modalAc(this, QStringLiteral("BelgeKodTanimlariPage"), arg);
    if (!self || !a)
        co_return;
    // Closing the dialog without a choice leaves the filter and the field as they were.
    if (secilen.typeId() == QMetaType::QString && !secilen.toString().isEmpty()) {
        m_back->stokFiltresi().insert(anahtar, secilen.toString());
        a->setText(secilen.toString());
    }
}

void StokListePage::gruplariDoldur()
{
    // Runs both when groups arrive and when the drawer button is pressed, so it starts from an
    // empty box each time to avoid duplicates.
    m_grup->clear();
    const QString secili = m_back->stokFiltresi().value(QStringLiteral("KATEGORI")).toString();
    for (const QVariantMap &g : m_back->urunGruplari()) {
        m_grup->addItem(g.value(QStringLiteral("NAME")).toString(), g.value(QStringLiteral("ID")));
        // Ids are compared as text, so a number 12 in one map matches the string "12" in the
        // other.
        if (g.value(QStringLiteral("ID")).toString() == secili)
            m_grup->setCurrentIndex(m_grup->count() - 1);
    }
}

void StokListePage::yenidenCiz()
{
    const bool izgara = m_back->gorunumTipi() == 2;
    m_gorunum->setIcon(KwIkon::ikon(izgara ? listeIkonu : izgaraIkonu, KwTema::renk()));
    // The mode is set on a real change alone, as it alters other view settings. Icon mode would
    // let the user drag cards about, so movement is set back to Static, and wrapping follows the
    // view type.
    if (izgara != (m_liste->viewMode() == QListView::IconMode)) {
        m_liste->setViewMode(izgara ? QListView::IconMode : QListView::ListMode);
        m_liste->setMovement(QListView::Static);
        m_liste->setWrapping(izgara);
        m_liste->setResizeMode(QListView::Adjust);
    }
    if (izgara) {
        const int sutun = Static::mediaBreakPointsValue(width()) > 1 ? 4 : 2;
        // A viewport 804 wide with 4 columns gives cells of 800 / 4 = 200. The 4 pixels held back
        // keep rounding from pushing the last column onto the next line, and cells do not go below
        // 120.
        const int w = std::max(120, (m_liste->viewport()->width() - 4) / sutun);
        m_liste->setGridSize(QSize(w, kartYuksekligi));
    } else {
        // An empty size turns the grid off, so row heights come from sizeHint again and open rows
        // can grow.
        m_liste->setGridSize(QSize());
    }
    if (m_onay)
        m_onay->setText(QString::number(m_back->secilenUrunler().size()));
    if (m_tumunuSec)
        m_tumunuSec->setChecked(m_back->tumunuSecili());
    // Row height depends on the view type and on the open rows, neither of which the model knows,
    // so the layout is redone explicitly.
    m_liste->doItemsLayout();
    // a search or a category with no product says so instead of a blank body
    kwBosMetniKur(m_liste, m_back->urunler().isEmpty());
}

void StokListePage::acKapat(const QString &kod)
{
    // remove reports whether the code was there, so one call serves as a toggle. Rows are
    // remembered by product code, not by position, and so stay open when a search or a new order
    // moves them.
    if (!m_acik.remove(kod))
        m_acik.insert(kod);
    m_liste->doItemsLayout();
    m_liste->viewport()->update();
}

void StokListePage::cipSecildi(int satir, int n)
{
    // Row and chip number come from a tap, so both are checked against the back's current list
    // before use.
    if (satir < 0 || satir >= m_back->urunler().size())
        return;
    const QVariantList bl = m_back->urunler().at(satir).value(QStringLiteral("DETAYLAR")).toList();
    if (n < 0 || n >= bl.size())
        return;
    // browsing, a chip opens the detail in both views: a grid card has no other way to it
    if (!m_back->secici()) {
        m_back->urunDetay(m_back->urunler().at(satir));
        return;
    }
    m_back->secilenUrunEkle(bl.at(n).toMap());
}

void StokListePage::tiklandi(const QModelIndex &i, const QPoint &nokta)
{
    if (!i.isValid())
        return;
    // visualRect and the press point are both in viewport coordinates, so the helpers return the
    // places where the parts were painted.
    const QRect r = m_liste->visualRect(i);
    const QVariantMap urun = i.data(StokListeModeli::UrunRol).toMap();
    const int adet = int(birimler(i).size());
    const bool izgara = m_back->gorunumTipi() == 2;
    const QList<QRect> cipler = cipAlanlari(r, adet, izgara);
    // cipAlanlari returns rectangles for closed rows too, and those would lie over the rows below.
    // In the list they are therefore tested just for open products with several units.
    if (izgara || (adet > 1 && acik(urun.value(QStringLiteral("CODE")).toString()))) {
        for (int n = 0; n < cipler.size(); ++n)
            if (cipler.at(n).contains(nokta)) {
                cipSecildi(i.row(), n);
                return;
            }
    }
    // A card reacts to its chips and nothing else; the areas below belong to list rows.
    if (izgara)
        return;
    // Tested before the branches on unit count, so the thumbnail opens the pictures for each kind
    // of row instead of folding or picking.
    if (resimAlani(r).contains(nokta)) {
        resimleriGoster(urun);
        return;
    }
    if (adet > 1) {
        // The fold reacts to the top 76 pixels. A tap in the gaps between the chips underneath is
        // ignored, so a near miss does not close the row.
        if (nokta.y() < r.top() + satirYuksekligi)
            acKapat(urun.value(QStringLiteral("CODE")).toString());
        return;
    }
    if (!m_back->secici()) {
        // A product without units opens no detail when browsing, and cannot be picked either.
        if (adet == 1)
            m_back->urunDetay(urun);
        return;
    }
    if (adet == 0)
        return;
    if (miktarAlani(r).contains(nokta)) {
        // One unit is certain at this point and the page is picking, so the model's flags allow
        // the edit.
        m_liste->edit(i);
        return;
    }
    // Elsewhere on the row, the tap picks the single unit as if its chip had been hit.
    cipSecildi(i.row(), 0);
}

QCoro::Task<void> StokListePage::resimleriGoster(QVariantMap urun)
{
    // The product map is a copy, since the caller returns at the first await, and the page is
    // watched because it may close while the picture names load.
    QPointer<StokListePage> self(this);
    const qint64 ref = urun.value(QStringLiteral("LOGICALREF")).toLongLong();
    BllResim resim;
    const QStringList adlar = co_await resim.stokCariResimleriGetir(ref, 1);
    if (!self)
        co_return;
    KwDialogs dialogs;
    co_await dialogs.showImageDetails(this, adlar, ref, 1);
}

QPixmap StokListePage::resim(const QUrl &adres)
{
    // Called while painting, so it returns at once: the cached picture, or a null pixmap that the
    // caller draws as a placeholder.
    if (!adres.isValid() || adres.isEmpty())
        return {};
    const auto it = m_resimler.constFind(adres);
    if (it != m_resimler.constEnd())
        return *it;
    // A row can be repainted many times before its picture arrives; the set of requested addresses
    // keeps that to a single request.
    if (m_istenenler.contains(adres))
        return {};
    m_istenenler.insert(adres);
    QNetworkReply *cevap = m_ag->get(QNetworkRequest(adres));
    // With the page as context, a reply finishing after the page is gone does not run this code.
    connect(cevap, &QNetworkReply::finished, this, [this, cevap, adres] {
        cevap->deleteLater();
        QPixmap pm;
        if (cevap->error() == QNetworkReply::NoError)
            pm.loadFromData(cevap->readAll());
        // A picture that cannot be loaded keeps the placeholder and is not asked again.
        m_resimler.insert(adres, pm);
        // Pictures do not affect row sizes, so a repaint is enough and no new layout is needed.
        m_liste->viewport()->update();
    });
    return {};
}

bool StokListePage::eventFilter(QObject *o, QEvent *e)
{
    // The press comes before clicked, so tiklandi finds the point of the same tap here. The event
    // is passed on, as the view still needs it for selection and clicks.
    if (o == m_liste->viewport() && e->type() == QEvent::MouseButtonPress)
        m_sonTik = static_cast<QMouseEvent *>(e)->position().toPoint();
    return QWidget::eventFilter(o, e);
}

void StokListePage::eylemMenusu(const QPoint &nokta)
{
    // The action menu belongs to list rows; cards have none.
    if (m_back->gorunumTipi() == 2)
        return;
    const QModelIndex i = m_liste->indexAt(nokta);
    if (!i.isValid())
        return;
    const QVariantMap urun = i.data(StokListeModeli::UrunRol).toMap();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("eylemMenusu"));
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int taraf : { 1, 2 }) {
        const QList<QVariantMap> eylemler = m_back->slidableListAction(taraf, urun);
        // The separator is added when both sides contribute, so the menu does not begin with one.
        if (taraf == 2 && !eylemler.isEmpty() && !menu->isEmpty())
            menu->addSeparator();
        for (const QVariantMap &e : eylemler) {
            const QColor renk = e.value(QStringLiteral("color")).value<QColor>();
            const char16_t glif = KwIkon::glifKodu(e.value(QStringLiteral("icon")).toString());
            // An icon name without a glyph gives 0, and the right arrow is used instead.
            QAction *a = menu->addAction(
                KwIkon::ikon(glif ? glif : KwIkon::sagOk, renk), e.value(QStringLiteral("label")).toString());
            const QString id = e.value(QStringLiteral("buttonID")).toString();
            a->setObjectName(id);
            // The id and the product are captured by value: the model may be reset while the menu
            // is open, which would make the index stale.
            connect(a, &QAction::triggered, this, [this, id, urun] { m_back->stokActionClick(id, urun); });
        }
    }
    menu->popup(m_liste->viewport()->mapToGlobal(nokta));
}

QCoro::Task<void> StokListePage::geri()
{
    QPointer<StokListePage> self(this);
    // The page stays open until the back has answered, and a false answer leaves it as it is. The
    // empty result passed on closing tells this way out from kapat, which carries a result from
    // the back.
    const bool cik = co_await m_back->backControl();
    if (self && cik)
        kwSayfaKapat(this, QVariant());
}
