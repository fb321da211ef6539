/*
 * Splits a search text into a code and an optional quantity in two passes: first the part before a
 * star or plus, then the amount inside a scale barcode. The second pass works on what the first
 * left, so a barcode's quantity replaces a typed one.
 */
#include "AramaMetni.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "Static.h"

using KavDeger::sayi;
using KavDeger::tamsayi;

AramaMetni aramaMetniCoz(const QString &metin, const QVariantMap &p)
{
    AramaMetni a;
    a.metin = metin;
    if (p.value(L("MIKTAR_KATSAYI")).toBool()) {
        QStringList parcalar = metin.split(QLatin1Char('*'));
        // "3+code" reads as "3*code" when there is no star.
        if (parcalar.size() < 2)
            parcalar = metin.split(QLatin1Char('+'));
        if (parcalar.size() >= 2) {
            const double m = Ortak::inputFormatMoney(parcalar.at(0));
            // "*code" carries no quantity: a zero line would be added otherwise.
            if (m > 0)
                a.miktar = m;
            a.metin = parcalar.at(1);
        }
    }
    const QVariantMap terazi = Static::ayarlarJsonSistem().value(L("TERAZI_AYAR")).toMap();
    const int uzunluk = int(tamsayi(terazi.value(L("BARKOD_UZUNLUK")), 13));
    // An empty list in the settings stays empty and turns the scale reading off; the defaults
    // apply only when the key is absent.
    QVariantList islemler = terazi.value(L("BARKOD_ISLEMLERI")).toList();
    if (!terazi.contains(L("BARKOD_ISLEMLERI")))
        islemler = { QVariantMap { { L("DEGER"), L("27") }, { L("BOLUM"), 1000 } },
            QVariantMap { { L("DEGER"), L("28") }, { L("BOLUM"), 1000 } },
            QVariantMap { { L("DEGER"), L("29") }, { L("BOLUM"), 1 } } };
    // The amount lies in characters 8 to 12; a shorter length has none.
    if (uzunluk >= 12 && a.metin.size() == uzunluk) {
        const QString onEk = a.metin.left(2);
        for (const QVariant &v : std::as_const(islemler)) {
            const QVariantMap e = v.toMap();
            if (e.value(L("DEGER")).toString() != onEk)
                continue;
            const double tutar = Ortak::inputFormatMoney(a.metin.mid(7, 5));
            if (tutar != 0) {
                const double bolum = sayi(e.value(L("BOLUM")).toString(), 0);
                if (bolum != 0) {
                    // With 2701234015005 and a divisor of 1000, the amount 01500 gives 1.5 and the
                    // code becomes 2701234. A zero divisor leaves text and quantity as they were.
                    a.miktar = tutar / bolum;
                    a.metin = a.metin.left(7);
                }
            } else {
                a.hataliBarkod = true;
            }
            // The first entry with the prefix decides, even when it set no quantity.
            break;
        }
    }
    return a;
}
