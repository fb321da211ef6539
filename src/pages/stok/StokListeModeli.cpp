/*
 * Presents the back's product rows to a Qt view as roles. Nothing is copied: rowCount and data
 * look into the back's current list on each call, so views learn of new rows through the model
 * reset tied to degisti. Unit figures come from the first unit row, badge and quantity from the
 * picks found by product code. Whether KALAN may be shown is read once per reset and kept in a
 * flag.
 */
#include "StokListeModeli.h"

#include "Ortak.h"
#include "StokListeBack.h"
#include "StokSatiri.h"
#include "Yetki.h"

using StokSatiri::ilkBirimi;

StokListeModeli::StokListeModeli(StokListeBack *back, QObject *parent) : QAbstractListModel(parent), m_back(back)
{
    m_kalanGizli = kalanGizli();
    connect(back, &StokListeBack::degisti, this, [this] {
        beginResetModel();
        m_kalanGizli = kalanGizli();
        endResetModel();
    });
}

int StokListeModeli::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_back)
        return 0;
    return int(m_back->urunler().size());
}

bool StokListeModeli::kalanGizli()
{
    // A map missing along this path comes out empty, so an absent right ends as an invalid value.
    // A value equal to 1 hides KALAN; 0, null or no value leaves it shown.
    const QVariant v = Yetki()
                           .kayitliBelge()
                           .value(QStringLiteral("YETKI_ROOT"))
                           .toMap()
                           .value(QStringLiteral("AMBAR_YETKI"))
                           .toMap()
                           .value(QStringLiteral("YETKILI_DEPO_STOKLARINI_GOREBILSIN"));
    return v.isValid() && !v.isNull() && v.toDouble() == 1;
}

QVariant StokListeModeli::data(const QModelIndex &index, int role) const
{
    // An index can be older than the back's present list, so the row is checked against its size
    // now.
    if (!m_back || !index.isValid() || index.row() >= m_back->urunler().size())
        return {};
    const QVariantMap &u = m_back->urunler().at(index.row());
    // Passed to ilkBirimi in the cases below; declared before the switch, it lives until data
    // returns.
    QVariantMap yedek;
    const auto kod = [&u] { return u.value(QStringLiteral("CODE")).toString(); };
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant ad = u.value(QStringLiteral("NAME"));
        return ad.isNull() ? QString() : ad.toString();
    }
    case UrunRol:
        return u;
    case KodRol:
        return kod();
    case BirimSayisiRol:
        return int(StokSatiri::birimSayisi(u));
    case RozetRol: {
        const std::optional<double> m = m_back->secilenMiktar(kod());
        // No pick gives an invalid value, which the delegate takes as no badge; a pick of 0 still
        // gives one.
        return m ? QVariant(StokListeBack::rozetDegeri(*m)) : QVariant();
    }
    case MiktarRol:
        return m_back->secilenMiktar(kod()).value_or(0.0);
    case CikisRol:
        return Ortak::formatMoney(ilkBirimi(u, yedek).value(QStringLiteral("CIKIS")));
    case KalanRol:
        return m_kalanGizli ? QVariant()
                            : QVariant(Ortak::formatMoney(ilkBirimi(u, yedek).value(QStringLiteral("KALAN"))));
    case Ad3Rol:
        return ilkBirimi(u, yedek).value(QStringLiteral("NAME3")).toString();
    case IsaretRol: {
        const QVariantMap &b = ilkBirimi(u, yedek);
        QStringList l;
        const int takip = b.value(QStringLiteral("TRACKTYPE")).toInt();
        if (takip == 1)
            l << QStringLiteral("takip1");
        else if (takip == 2)
            l << QStringLiteral("takip2");
        if (b.value(QStringLiteral("CANCONFIGURE")).toInt() == 1)
            l << QStringLiteral("varyant");
        return l;
    }
    case ResimRol:
        return m_back->resimGetir(u.value(QStringLiteral("LOGICALREF"))).adres;
    default:
        return {};
    }
}

QHash<int, QByteArray> StokListeModeli::roleNames() const
{
    QHash<int, QByteArray> r = QAbstractListModel::roleNames();
    r.insert(UrunRol, "urun");
    r.insert(KodRol, "kod");
    r.insert(BirimSayisiRol, "birimSayisi");
    r.insert(RozetRol, "rozet");
    r.insert(MiktarRol, "miktar");
    r.insert(CikisRol, "cikis");
    r.insert(KalanRol, "kalan");
    r.insert(Ad3Rol, "ad3");
    r.insert(IsaretRol, "isaret");
    r.insert(ResimRol, "resim");
    return r;
}

Qt::ItemFlags StokListeModeli::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The quantity field of a one-unit product in the picker.
    if (m_back && m_back->secici() && data(index, BirimSayisiRol).toInt() == 1)
        f |= Qt::ItemIsEditable;
    return f;
}
