// Personnel map: one pass over 10,000 positions into the recording map bridge (marker built,
// colour read from the person's properties, JSON text handed over), checked marker by
// marker. Floor, same run: the same marker JSON texts written in a bare loop over the rows.
// Usage: bench_personnel_map [positions] [passes]

#include "BenchOrtak.h"
#include "KavMetin.h"
#include "KayitPersonelHaritasi.h"
#include "konum_islemleri/KonumTakibiPage.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Row i is fixed by its number, so a check can work out the expected marker from the index alone.
// Latitude runs from 36.0 to 41.99 and longitude from 26.0 to 43.99, both wrapping on long lists.
QList<QVariantMap> konumlar(int adet)
{
    QList<QVariantMap> l;
    for (int i = 1; i <= adet; ++i) {
        // Every third row has no properties, which exercises the fallback colour. Row 1 gets blue,
        // row 2 green and row 3 none; row 6 is even but also gets none, because the test for 3
        // comes first.
        const QVariant ozellik = i % 3 == 0 ? QVariant()
            : QVariant(QStringLiteral(R"({"KULLANICI_OZELLIK":{"HARITA_RENK":"%1"},"TELEFON":"5550000%2"})")
                          .arg(i % 2 ? L("blue") : L("green"))
                          .arg(i % 1000));
        l << QVariantMap { { L("ID"), i }, { L("ENLEM"), 36.0 + (i % 600) / 100.0 },
            { L("BOYLAM"), 26.0 + (i % 1800) / 100.0 }, { L("KONUM_TURU_ADI"), L("Ziyaret") },
            { L("KONUM_TURU_CSS_CLASS"), L("fa fa-user") }, { L("KULLANICI_BILGISI"), QStringLiteral("Personel %1").arg(i) },
            { L("KULLANICI_OZELLIK_JSON"), ozellik } };
    }
    return l;
}

// The marker text written straight from the row, without the page's record.
QString dogrudan(const QVariantMap &s, bool merkez)
{
    // A row without properties gives an empty text, which parses to an empty object. The chained
    // lookups then give an empty colour, so no separate test for a failed parse is needed before
    // red is used.
    const QJsonObject o = QJsonDocument::fromJson(s.value(L("KULLANICI_OZELLIK_JSON")).toString().toUtf8()).object();
    const QString r = o.value(L("KULLANICI_OZELLIK")).toObject().value(L("HARITA_RENK")).toString();
    QJsonObject m { { L("coords"), QJsonArray { s.value(L("ENLEM")).toDouble(), s.value(L("BOYLAM")).toDouble() } },
        { L("setCenter"), merkez }, { L("grup"), s.value(L("ID")).toString() }, { L("draggable"), false },
        { L("iconPreset"), L("islands#glyphIcon") }, { L("iconGlyph"), s.value(L("KONUM_TURU_CSS_CLASS")).toString() },
        { L("iconColor"), r.isEmpty() ? L("red") : r }, { L("iconCaptionMaxWidth"), L("50") },
        { L("iconCaption"), s.value(L("KULLANICI_BILGISI")).toString() },
        { L("ballonContent"), s.value(L("KONUM_TURU_ADI")).toString() } };
    return QString::fromUtf8(QJsonDocument(m).toJson(QJsonDocument::Compact));
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int adet = Bench::sayiArgumani(argc, argv, 1, 10000);
    const int tur = Bench::sayiArgumani(argc, argv, 2, 20);
    const QList<QVariantMap> satirlar = konumlar(adet);
    Bench::Sonuc sonuc;

    auto harita = std::make_unique<KayitPersonelHaritasi>();
    // The plain pointer is taken before the move, because harita is empty afterwards. It is used
    // to read the recorded calls while durum is alive.
    KayitPersonelHaritasi *kayit = harita.get();
    KonumTakibiPageState durum(std::move(harita));
    // The timer is stopped so that a tick cannot add work or recorded calls to the passes.
    durum.zamanlayici().stop();

    QList<double> gecis;
    for (int t = 0; t < tur; ++t) {
        // Clearing and reserving happen outside the timed call. Without the clear, the calls of
        // earlier passes would pile up in memory.
        kayit->cagrilar.clear();
        kayit->cagrilar.reserve(adet);
        // The last argument is true for the first pass alone, and that pass is expected to centre
        // the map on its first marker.
        gecis << Bench::sure([&] { durum.isaretleriGonder(satirlar, t == 0); });
        // Parsing 10,000 markers back is slow, so the content check covers the first pass and
        // stays outside the timing.
        if (t == 0) {
            bool dogru = kayit->cagrilar.size() == adet;
            // The dogru test in the condition ends the loop at the first mismatch and also keeps
            // at(i) in range when too few calls were recorded.
            for (int i = 0; dogru && i < adet; ++i) {
                const QJsonObject m = QJsonDocument::fromJson(kayit->cagrilar.at(i).second.toUtf8()).object();
                const QVariantMap &s = satirlar.at(i);
                // Index i holds ID i + 1, so the rule of konumlar is applied to i + 1. Index 0
                // expects blue, 1 green, 2 red, and 5 (ID 6) red.
                const QString renk = (i + 1) % 3 == 0 ? L("red") : ((i + 1) % 2 ? L("blue") : L("green"));
                dogru = kayit->cagrilar.at(i).first == L("addMarkerWithJsonStr")
                    && m.value(L("grup")).toString() == s.value(L("ID")).toString()
                    && m.value(L("coords")).toArray().at(0).toDouble() == s.value(L("ENLEM")).toDouble()
                    && m.value(L("iconColor")).toString() == renk && m.value(L("setCenter")).toBool() == (i == 0)
                    && m.value(L("iconCaption")).toString() == s.value(L("KULLANICI_BILGISI")).toString();
            }
            sonuc.denetle(dogru, QStringLiteral("every marker sent with its row's values"));
        }
    }

    QList<double> taban;
    QStringList yazilan;
    for (int t = 0; t < tur; ++t) {
        yazilan.clear();
        yazilan.reserve(adet);
        // The floor repeats the first pass's centre flag, so both sides write the same values for
        // the same rows.
        taban << Bench::sure([&] {
            for (int i = 0; i < adet; ++i)
                yazilan << dogrudan(satirlar.at(i), t == 0 && i == 0);
        });
    }
    sonuc.denetle(yazilan.size() == adet, QStringLiteral("floor wrote every marker"));

    const double p = Bench::p95(gecis), pt = Bench::p95(taban);
    std::printf("%d positions, %d passes into the recording map bridge\n", adet, tur);
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    std::printf("pass: median %.2f ms, p95 %.2f ms; floor (marker texts in a bare loop): median %.2f ms, p95 %.2f ms; "
                "ratio %.2f\n",
        Bench::medyan(gecis), p, Bench::medyan(taban), pt, pt > 0 ? p / pt : 0.0);
    sonuc.hedef(p < 100, QStringLiteral("p95 %1 ms per pass < 100 ms").arg(p, 0, 'f', 2));
    // The goal compares by multiplication, so a floor of zero needs no division here; the guard is
    // for the printed ratio, which becomes 0.
    sonuc.hedef(p <= 2 * pt, QStringLiteral("within 2x the floor (%1)").arg(pt > 0 ? p / pt : 0.0, 0, 'f', 2));
    return sonuc.cikis();
}
