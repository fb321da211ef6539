/*
 * Feeds and paints the lists of a cylinder count. The model holds either count lines or cards,
 * chosen by its Tur, and hides their different field names behind shared roles. The delegate reads
 * these roles, paints a row directly instead of using child widgets and reports a click on the
 * painted delete icon through silIstendi. Painting and click test share silAlani, so the icon and
 * its active area stay together.
 */
#include "TupKimlikKartiSayimModeli.h"

#include "KavMetin.h"
#include "KwIkon.h"
#include "TupKimlikKartiSayimBack.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr char16_t kamyonGlif = 0xe558;
constexpr char16_t kisiGlif = 0xe7fd;
constexpr int kenar = 9;
constexpr int aralik = 4;
constexpr int ikonBoyu = 20;
constexpr int yerIkonBoyu = 16;
constexpr int silGenisligi = 40;

QString metin(const QVariantMap &m, const char *k)
{
    const QVariant v = m.value(QLatin1String(k));
    return v.isNull() ? QString() : v.toString();
}

// The glyphs are drawn from the icon font once per glyph, colour and size.
const QPixmap &isaret(char16_t glif, const QColor &renk, int boy)
{
    static QHash<quint64, QPixmap> onbellek;
    // Packs the three values into one key: colour in the low 32 bits, size from bit 32, glyph from
    // bit 40. A size must stay below 256, or it would run into the glyph's bits.
    const quint64 anahtar = (quint64(glif) << 40) | (quint64(boy) << 32) | renk.rgba();
    auto it = onbellek.find(anahtar);
    if (it == onbellek.end())
        it = onbellek.insert(anahtar, KwIkon::pixmap(glif, renk, boy));
    // The reference points into the cache, and a later insert may move the entries, so use it at
    // once and do not keep it.
    return *it;
}

} // namespace

TupKimlikKartiSayimModeli::TupKimlikKartiSayimModeli(Tur tur, QObject *parent)
    : QAbstractListModel(parent)
    , m_tur(tur)
{
}

// A reset makes attached views drop their selection and read everything again; for a single new
// line sonaEkle is the lighter way.
void TupKimlikKartiSayimModeli::yenile(const QList<QVariantMap> &satirlar)
{
    beginResetModel();
    m_satirlar = satirlar;
    endResetModel();
}

void TupKimlikKartiSayimModeli::sonaEkle(const QVariantMap &satir)
{
    const int n = int(m_satirlar.size());
    // The range must be announced before the list grows. With three rows held, the new one is
    // announced as row 3.
    beginInsertRows(QModelIndex(), n, n);
    m_satirlar.append(satir);
    endInsertRows();
}

// The list is flat: a valid parent is a row, and rows have no children.
int TupKimlikKartiSayimModeli::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

// Cards have no place, colour or icon, so those roles give an invalid value for them. SatirRol
// hands out the whole map, which the delegate passes on when a delete is asked for.
QVariant TupKimlikKartiSayimModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return {};
    const QVariantMap &m = m_satirlar.at(index.row());
    const bool satir = m_tur == Tur::Satir;
    switch (role) {
    case Qt::DisplayRole:
        return satir ? metin(m, "STOCK_NAME") : metin(m, "TUP_STOK_ADI");
    case SeriRol:
        return satir ? metin(m, "SPECODE2") : metin(m, "SERI_NO");
    case YerRol:
        return satir ? QVariant(metin(m, "LINEEXP")) : QVariant();
    case RenkRol:
        return satir ? QVariant(TupKimlikKartiSayimBack::kontrolBilgi(m).color) : QVariant();
    case IkonRol:
        return satir ? QVariant(int(TupKimlikKartiSayimBack::kontrolBilgi(m).icon)) : QVariant();
    case SatirRol:
        return m;
    default:
        return {};
    }
}

TupKimlikKartiSayimCizici::TupKimlikKartiSayimCizici(bool musteriSayimi, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_musteriSayimi(musteriSayimi)
{
}

QRect TupKimlikKartiSayimCizici::silAlani(const QRect &satir)
{
    // QRect::right() is the last column inside the rectangle, hence the + 1: a row from 0 to 299
    // gets the area 260 to 299, exactly 40 wide.
    return QRect(satir.right() - silGenisligi + 1, satir.top(), silGenisligi, satir.height());
}

QSize TupKimlikKartiSayimCizici::sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    const auto *m = qobject_cast<const TupKimlikKartiSayimModeli *>(i.model());
    const int satirlar = m && m->tur() == TupKimlikKartiSayimModeli::Tur::Satir ? 3 : 2;
    const int yazi = o.fontMetrics.height();
    // Count lines have three lines of text, cards two. With a font height of 16 that makes 18 + 48
    // + 8 + 1 = 75 and 18 + 32 + 4 + 1 = 55; the last pixel is for the divider. This has to match
    // the steps paint takes.
    return QSize(0, 2 * kenar + satirlar * yazi + (satirlar - 1) * aralik + 1);
}

void TupKimlikKartiSayimCizici::paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const
{
    const auto *m = qobject_cast<const TupKimlikKartiSayimModeli *>(i.model());
    if (!m)
        return;
    p->save();
    const QRect r = o.rect;
    const QFontMetrics fm = o.fontMetrics;
    const int yazi = fm.height();
    const QColor duz = o.palette.color(QPalette::Text);
    int x = r.left() + kenar;
    int sag = r.right() - kenar;
    int y = r.top() + kenar;
    // one line of plain text, cut with an ellipsis when it is wider than the row
    auto yaz = [&](const QString &s, int sol, const QFont &f, const QColor &renk) {
        p->setFont(f);
        p->setPen(renk);
        const QFontMetrics olcu(f);
        p->drawText(QRect(sol, y, sag - sol, yazi), Qt::AlignLeft | Qt::AlignVCenter,
            olcu.elidedText(s, Qt::ElideRight, sag - sol));
        // Moves y to the next line, so the order of the calls is the order on screen.
        y += yazi + aralik;
    };
    if (m->tur() == TupKimlikKartiSayimModeli::Tur::Satir) {
        const QColor renk = i.data(TupKimlikKartiSayimModeli::RenkRol).value<QColor>();
        const char16_t glif = char16_t(i.data(TupKimlikKartiSayimModeli::IkonRol).toInt());
        p->drawPixmap(x, r.center().y() - ikonBoyu / 2, ikonBoyu, ikonBoyu, isaret(glif, renk, ikonBoyu));
        x += ikonBoyu + kenar;
        const QRect sil = silAlani(r);
        // Narrowed before any text is drawn, so that long texts end before the delete icon.
        sag = sil.left() - aralik;
        p->drawPixmap(sil.center().x() - ikonBoyu / 2, sil.center().y() - ikonBoyu / 2, ikonBoyu, ikonBoyu,
            isaret(KwIkon::sil, QColor(0xF4, 0x43, 0x36), ikonBoyu));
        QFont kalin = o.font;
        kalin.setBold(true);
        yaz(i.data(Qt::DisplayRole).toString(), x, kalin, renk);
        yaz(i.data(TupKimlikKartiSayimModeli::SeriRol).toString(), x, o.font, duz);
        // Drawn before the place text, because yaz moves y on; the smaller icon is centred in the
        // height of that line.
        p->drawPixmap(x, y + (yazi - yerIkonBoyu) / 2, yerIkonBoyu, yerIkonBoyu,
            isaret(m_musteriSayimi ? kisiGlif : kamyonGlif, Qt::darkGray, yerIkonBoyu));
        yaz(i.data(TupKimlikKartiSayimModeli::YerRol).toString(), x + yerIkonBoyu + aralik, o.font, duz);
    } else {
        yaz(i.data(Qt::DisplayRole).toString(), x, o.font, duz);
        yaz(i.data(TupKimlikKartiSayimModeli::SeriRol).toString(), x, o.font, duz);
    }
    // the thin line between rows
    p->setPen(o.palette.color(QPalette::Mid));
    p->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
    p->restore();
}

// The delete icon is only painted, so its click is recognised here by position. A left button
// release inside silAlani emits the row and is consumed; other events go to the base class, so
// selection goes on working.
bool TupKimlikKartiSayimCizici::editorEvent(
    QEvent *e, QAbstractItemModel *m, const QStyleOptionViewItem &o, const QModelIndex &i)
{
    const auto *model = qobject_cast<const TupKimlikKartiSayimModeli *>(m);
    if (model && model->tur() == TupKimlikKartiSayimModeli::Tur::Satir && e->type() == QEvent::MouseButtonRelease) {
        const auto *f = static_cast<QMouseEvent *>(e);
        if (f->button() == Qt::LeftButton && silAlani(o.rect).contains(f->position().toPoint())) {
            Q_EMIT silIstendi(i.data(TupKimlikKartiSayimModeli::SatirRol).toMap());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(e, m, o, i);
}
