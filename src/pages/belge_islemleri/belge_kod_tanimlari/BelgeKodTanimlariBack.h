#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <array>
#include <qcoro/qcorotask.h>

// The arguments of the special-code picker: the record kind and its variant, the five slot
// flags and the code type (-1 where the opener uses none).
struct BelgeKodSecimi
{
    int tur = -1;
    int varyant = -1;
    std::array<int, 5> bayraklar { -1, -1, -1, -1, -1 };
    int kodTipi = -1;
};

// Lists the ERP's special codes of one kind from the local constants.
class BelgeKodTanimlariBack
{
public:
    explicit BelgeKodTanimlariBack(BelgeKodSecimi secim)
        : m_secim(secim)
    {
    }

    // The ERP's SPECODETYPE for a record kind; variant 2 shifts it.
    static int getSpecodeType(int tur, int varyant);
    int getSpecodeType() const { return getSpecodeType(m_secim.tur, m_secim.varyant); }

    // The codes of the wanted kind that pass the search text (case-sensitive part of
    // SPECODE), the code type and the flags, in the given order.
    QVariantList suz(const QVariantList &kodlar, const QString &aranan) const;

    // The matching codes of the local constants, sorted by description.
    QCoro::Task<QVariantList> sabitleriGetir(QString aranan);

private:
    BelgeKodSecimi m_secim;
};
