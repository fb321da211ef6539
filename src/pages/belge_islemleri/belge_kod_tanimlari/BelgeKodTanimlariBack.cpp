/*
 * Narrows the special codes of the local constants down to those one picker asked for.
 * sabitleriGetir loads the constants and passes them to suz, which gets the wanted type from
 * getSpecodeType and keeps the codes that meet every condition of the selection.
 */
#include "BelgeKodTanimlariBack.h"

#include "BllSabit.h"

#include <QVariantMap>

namespace {
// Values of the constants come as numbers or as their texts.
bool esit(const QVariant &v, qint64 beklenen)
{
    // Missing or non-numeric text equals nothing, not even 0.
    bool sayi = false;
    const qint64 n = v.toString().trimmed().toLongLong(&sayi);
    return sayi && n == beklenen;
}
} // namespace

int BelgeKodTanimlariBack::getSpecodeType(int tur, int varyant)
{
    // Any variant other than 2, the default -1 included, takes the base number. Variant 2 moves it
    // by one, but not in one direction: kind 1 goes from 14 to 15, kind 2 from 23 to 22.
    const bool ikinci = varyant == 2;
    switch (tur) {
    case 1:
        return ikinci ? 15 : 14;
    case 2:
        return ikinci ? 22 : 23;
    case 3:
        return ikinci ? 18 : 19;
    case 4:
        return ikinci ? 3 : 4;
    case 5:
    case 7:
        return ikinci ? 1 : 2;
    case 6:
        return ikinci ? 25 : 26;
    default:
        // An unset kind of -1 stays -1.
        if (tur <= 0)
            return tur;
        return ikinci ? tur - 1 : tur;
    }
}

QVariantList BelgeKodTanimlariBack::suz(const QVariantList &kodlar, const QString &aranan) const
{
    const int tip = getSpecodeType();
    QVariantList sonuc;
    for (const QVariant &v : kodlar) {
        const QVariantMap kod = v.toMap();
        if (!esit(kod.value(QStringLiteral("SPECODETYPE")), tip))
            continue;
        if (!aranan.isEmpty() && !kod.value(QStringLiteral("SPECODE")).toString().contains(aranan, Qt::CaseSensitive))
            continue;
        if (m_secim.kodTipi >= 0 && !esit(kod.value(QStringLiteral("CODETYPE")), m_secim.kodTipi))
            continue;
        bool bayraklarTutar = true;
        for (int i = 0; i < 5; ++i) {
            // Only a flag of 1 sets a condition; 0 and -1 let the code pass. Index 0 stands for
            // SPETYP1.
            if (m_secim.bayraklar.at(i) == 1 && !esit(kod.value(QStringLiteral("SPETYP%1").arg(i + 1)), 1))
                bayraklarTutar = false;
        }
        if (bayraklarTutar)
            sonuc << kod;
    }
    return sonuc;
}

QCoro::Task<QVariantList> BelgeKodTanimlariBack::sabitleriGetir(QString aranan)
{
    BllSabit sabit;
    const M_SABIT_MODEL model = co_await sabit.sabitleriGetir();
    co_return suz(model.ozelKodlar, aranan);
}
