/*
 * Feeds a list view with stock rows held as plain maps. setSatirlar() swaps the whole list within
 * a model reset, and data() builds a row's two-line text on demand.
 */
#include "DepoStokModeli.h"
#include "ArkadaBirak.h"

#include "BllResim.h"
#include "KavDeger.h"
#include "KavVarlik.h"
#include "Ortak.h"


DepoStokModeli::DepoStokModeli(QObject *parent)
    : QAbstractListModel(parent)
    , m_resim(KavVarlik::yol(BllResim::yedekResimYolu))
{
}

void DepoStokModeli::setSatirlar(QList<QVariantMap> satirlar)
{
    beginResetModel();
    // The swap must stay between the begin and end calls, because a view's indexes into the old
    // rows are invalid from here on.
    arkadaBirak(std::exchange(m_satirlar, std::move(satirlar)));
    endResetModel();
}

int DepoStokModeli::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

QVariant DepoStokModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return {};
    const QVariantMap &m = m_satirlar.at(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        // An empty AMOUNT shows as 0, so the unit never stands alone.
        const QVariant miktar = m.value(QStringLiteral("AMOUNT"));
        // a quantity in the program's number form (18,5), as every other list shows it
        const QString adet = KavDeger::bos(miktar) ? QStringLiteral("0") : Ortak::formatMiktar(miktar);
        return QString(m.value(QStringLiteral("NAME")).toString() + QLatin1Char('\n')
            + m.value(QStringLiteral("CODE")).toString() + QStringLiteral("  ") + adet + QLatin1Char(' ')
            + m.value(QStringLiteral("UNITSETLINE_NAME")).toString());
    }
    case Qt::DecorationRole:
        return m_resim;
    // Hands out the whole row.
    case Qt::UserRole:
        return m;
    default:
        return {};
    }
}
