/*
 * Shows order lines as a flat, read-only table whose rows are the maps given to setSatirlar. data
 * picks the row's map, colours the whole row and draws an icon in the status column, and leaves
 * the text of the other columns to hucre. hucre is static and needs only a line's map, so the page
 * can ask for the same text outside the table. Status, colour, net price and discount texts come
 * from BelgeDetaySistemBack.
 */
#include "BelgeDetaySistemModeli.h"

#include "BelgeDetaySistemBack.h"
#include "KavTarih.h"
#include "KwIkon.h"
#include "Ortak.h"
#include "Static.h"

#include <QBrush>

namespace {

constexpr char16_t uyariIkonu = 0xe002; // warning

bool var(const QVariant &v)
{
    return v.isValid() && !v.isNull();
}

QString metin(const QVariant &v)
{
    return var(v) ? v.toString() : QString();
}

// A missing amount is shown as a formatted 0, not as a blank cell.
QString para(const QVariant &v)
{
    return Ortak::formatMoney(var(v) ? v : QVariant(0));
}

// The space stays even when the line has no DOVIZ, so the amount then starts with it.
QString dovizli(const QVariantMap &s, const QString &tutar)
{
    return metin(s.value(QStringLiteral("DOVIZ"))) + QLatin1Char(' ') + tutar;
}

} // namespace

BelgeDetaySistemModeli::BelgeDetaySistemModeli(QObject *parent)
    : QAbstractTableModel(parent)
{
}

// The whole list is swapped inside a model reset, so views drop their selection and earlier
// indexes must not be used afterwards.
void BelgeDetaySistemModeli::setSatirlar(const QVariantList &satirlar)
{
    beginResetModel();
    m_satirlar = satirlar;
    endResetModel();
}

// A row outside the list gives an empty map.
QVariantMap BelgeDetaySistemModeli::satir(int row) const
{
    return m_satirlar.value(row).toMap();
}

// A valid parent means a cell, and cells have no children in a table.
int BelgeDetaySistemModeli::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

// SutunSayisi is the last enumerator and so equals the number of columns. A new column goes before
// it and needs a case in both hucre and headerData.
int BelgeDetaySistemModeli::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : SutunSayisi;
}

// The status column has no case here and falls to the empty default, since data shows it as an
// icon.
QString BelgeDetaySistemModeli::hucre(const QVariantMap &s, int sutun)
{
    switch (sutun) {
    case Malzeme: {
        // The line's own text stands in when the item name is null or empty.
        const QString ad = metin(s.value(QStringLiteral("IS_DEFINITION")));
        return ad.isEmpty() ? metin(s.value(QStringLiteral("LINEEXP"))) : ad;
    }
    case Miktar:
        return para(s.value(QStringLiteral("AMOUNT"))) + QLatin1Char(' ') + metin(s.value(QStringLiteral("BIRIM_ADI")));
    case TanimliSatis:
        return para(s.value(QStringLiteral("TANIMLI_SATIS")));
    case BirimFiyat:
        return dovizli(s, para(s.value(QStringLiteral("PRICE"))));
    case NetBirimFiyat:
        return dovizli(s, para(BelgeDetaySistemBack::netBirimFiyat(s)));
    case Kdv: {
        const QVariant haric = s.value(QStringLiteral("KDV_HARIC_PRICE"));
        const QVariant fiyat = s.value(QStringLiteral("PRICE"));
        // Equal prices mean VAT is not in PRICE: 100 and 100 give "Hariç", 100 against 120 gives
        // "Dahil". With both missing they count as equal, with one missing as different.
        const bool ayni = var(haric) && var(fiyat) ? haric.toDouble() == fiyat.toDouble() : var(haric) == var(fiyat);
        return ayni ? Static::getLangData(QStringLiteral("Hariç")) : Static::getLangData(QStringLiteral("Dahil"));
    }
    case IndirimToplam:
        return para(s.value(QStringLiteral("DISTCOST")));
    case OrtIndirim:
        return para(s.value(QStringLiteral("TOPLAM_INDIRIM_ORANI"))) + QLatin1Char('%');
    case Indirimler:
        return BelgeDetaySistemBack::indirimlerMetni(s.value(QStringLiteral("INDIRIM_SATIRLARI_JSON")));
    case SatisToplam:
        return dovizli(s, para(s.value(QStringLiteral("LINENET"))));
    case MaliyetToplam:
        return para(s.value(QStringLiteral("SON_ALIS")));
    case Kar:
        return para(s.value(QStringLiteral("KAR_ORANI"))) + QLatin1Char('%');
    case KarToplam:
        return para(s.value(QStringLiteral("KAR_TUTARI")));
    case SatirAciklama:
        return metin(s.value(QStringLiteral("LINEEXP")));
    case TeslimTarihi: {
        QString t = metin(s.value(QStringLiteral("DUEDATE")));
        // A line without a delivery date shows 01.01.1970; a date that is present but unreadable
        // shows blank.
        if (t.isEmpty())
            t = QStringLiteral("1970-01-01");
        const auto k = KavTarih::oku(t);
        return k ? k->zaman.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
    default:
        return QString();
    }
}

QVariant BelgeDetaySistemModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return {};
    const QVariantMap s = m_satirlar.at(index.row()).toMap();
    // Answered before the column is looked at, so the status cell gets the row colour too.
    if (role == Qt::BackgroundRole)
        return QBrush(BelgeDetaySistemBack::satirRengi(s));
    if (index.column() == Durum) {
        if (role == Qt::DecorationRole) {
            switch (BelgeDetaySistemBack::durum(s)) {
            case BelgeDetaySistemBack::Durum::Zarar:
                return KwIkon::ikon(KwIkon::iptal, QColor(0xF4, 0x43, 0x36));
            case BelgeDetaySistemBack::Durum::FiyatAltinda:
                return KwIkon::ikon(uyariIkonu, QColor(0xFF, 0x98, 0x00));
            case BelgeDetaySistemBack::Durum::Uygun:
                return KwIkon::ikon(KwIkon::onay, QColor(0x4C, 0xAF, 0x50));
            }
        }
        // For other roles the status cell has nothing, so it never shows a text beside its icon.
        return {};
    }
    if (role == Qt::DisplayRole)
        return hucre(s, index.column());
    return {};
}

QVariant BelgeDetaySistemModeli::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles go to the base class, which numbers the rows from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Durum:
        return Static::getLangData(QStringLiteral("Durum"));
    case Malzeme:
        return Static::getLangData(QStringLiteral("malzeme_hizmet"));
    case Miktar:
        return Static::getLangData(QStringLiteral("miktar"));
    case TanimliSatis:
        return Static::getLangData(QStringLiteral("tanimli_satis"));
    case BirimFiyat:
        return Static::getLangData(QStringLiteral("birim_fiyat"));
    case NetBirimFiyat:
        return Static::getLangData(QStringLiteral("net_birim_fiyat"));
    case Kdv:
        return Static::getLangData(QStringLiteral("kdv"));
    case IndirimToplam:
        return Static::getLangData(QStringLiteral("indirim_toplam"));
    case OrtIndirim:
        return Static::getLangData(QStringLiteral("Ort. indirim"));
    case Indirimler:
        return Static::getLangData(QStringLiteral("İndirimler"));
    case SatisToplam:
        // The explicit QString turns the joined expression into a plain string before it becomes a
        // QVariant, which matters where Qt's string builder is switched on.
        return QString(QStringLiteral("S. ") + Static::getLangData(QStringLiteral("toplam")));
    case MaliyetToplam:
        return QString(QStringLiteral("M. ") + Static::getLangData(QStringLiteral("toplam")));
    case Kar:
        return Static::getLangData(QStringLiteral("kar"));
    case KarToplam:
        return Static::getLangData(QStringLiteral("kar_toplam"));
    case SatirAciklama:
        return Static::getLangData(QStringLiteral("satir_aciklama"));
    case TeslimTarihi:
        return Static::getLangData(QStringLiteral("teslim_tarihi"));
    default:
        return {};
    }
}
