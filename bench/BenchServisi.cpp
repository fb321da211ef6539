// The fake service of the benchmarks as a process of its own, so that its parsing neither
// counts as the client's time nor shares its memory. Prints "PORT <n>" once it listens.
//   bench-servisi erp                      an honest ERP for the push (SahteErp)
//   bench-servisi ariza <seed>             the same ERP behind a network that fails half the
//                                          requests (the sync fault test's faults)
//   bench-servisi indirme <cari> <stok>    the customer and item downloads: the first call
//                                          of each answers every row as new, later calls
//                                          half of them as changed
// GET /bench/sayim answers how much the ERP holds, /bench/anahtarlar the keys it holds;
// GET /bench/govde/<cari|stok>/<1|2> the bodies.
#include "BenchVeri.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "IslemSonucu.h"
#include "KavJson.h"
#include "KavSqlite.h"
#include "SahteErp.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arg = app.arguments();
    const QString mod = arg.value(1);
    FakeService servis;
    std::unique_ptr<SahteErp> erp;
    QTemporaryDir dir;
    QHash<QString, FakeService::Cevap> govdeler;
    int cariCagri = 0, stokCagri = 0;

    if (mod == QLatin1String("erp") || mod == QLatin1String("ariza")) {
        erp = std::make_unique<SahteErp>(servis);
        servis.istekleriSakla = false;
        servis.isleyici(QStringLiteral("/bench/sayim"), [&erp](const FakeService::Istek &) {
            return FakeService::json(KavJson::yaz(QVariantMap {
                { QStringLiteral("belgeler"), qint64(erp->belgeler.size()) },
                { QStringLiteral("tahsilatlar"), qint64(erp->tahsilatlar.size()) },
                { QStringLiteral("sayimlar"), qint64(erp->sayimlar.size()) },
                { QStringLiteral("tekrarBelge"), qint64(erp->tekrarBelge) },
                { QStringLiteral("tekrarTahsilat"), qint64(erp->tekrarTahsilat) },
                { QStringLiteral("tekrarSayim"), qint64(erp->tekrarSayim) } }));
        });
        if (mod == QLatin1String("ariza")) {
            // The network's faults, drawn from the seed, until /bench/ariza/kapat.
            auto rng = std::make_shared<QRandomGenerator>(arg.value(2, QStringLiteral("1")).toUInt());
            auto sira = std::make_shared<int>(0);
            erp->numaraVer = [sira](const QVariantMap &, const QString &) { return QStringLiteral("ERP%1").arg(++*sira); };
            servis.yavasGecikmeMs = 40;
            servis.arizaSecici = [rng](const FakeService::Istek &i) {
                if (i.path.startsWith(QLatin1String("/bench/")))
                    return FakeService::Ariza::Yok;
                const int r = int(rng->bounded(100));
                if (r < 50)
                    return FakeService::Ariza::Yok;
                if (r < 62)
                    return FakeService::Ariza::IsleyipKes;
                if (r < 74)
                    return FakeService::Ariza::Hata500;
                if (r < 86)
                    return FakeService::Ariza::BozukGovde;
                return FakeService::Ariza::Yavas;
            };
            servis.isleyici(QStringLiteral("/bench/ariza/kapat"), [&servis](const FakeService::Istek &) {
                servis.arizaSecici = nullptr;
                return FakeService::json("{}");
            });
            servis.isleyici(QStringLiteral("/bench/anahtarlar"), [&erp](const FakeService::Istek &) {
                const auto liste = [](const QHash<QString, QVariantMap> &h) {
                    QVariantList l;
                    for (auto it = h.cbegin(); it != h.cend(); ++it)
                        l << it.key();
                    return l;
                };
                // the count slips' lines too, to see that each slip came whole
                qint64 sayimSatiri = 0;
                double sayimMiktari = 0;
                // a slip held under another slip's warehouses: the zeroing's slips go from 3 to
                // 0, the other material slips stay in 2
                qint64 yanlisDepo = 0;
                for (const QVariantMap &f : std::as_const(erp->sayimlar)) {
                    const bool malzeme = f.value(QStringLiteral("TRCODE")).toLongLong() == 12;
                    const QString kaynak = f.value(QStringLiteral("kaynak_depo")).toString();
                    const QString hedef = f.value(QStringLiteral("hedef_depo")).toString();
                    if (malzeme ? (kaynak != QLatin1String("2") || hedef != QLatin1String("2"))
                                : (kaynak != QLatin1String("3") || hedef != QLatin1String("0")))
                        ++yanlisDepo;
                }
                for (const QVariantMap &f : std::as_const(erp->sayimlar))
                    for (const QVariant &s : f.value(QStringLiteral("ORDER_DETAILS")).toList()) {
                        ++sayimSatiri;
                        sayimMiktari += s.toMap().value(QStringLiteral("AMOUNT")).toDouble();
                    }
                double transferMiktari = 0;
                for (const QVariantMap &f : std::as_const(erp->transferler))
                    for (const QVariant &s : f.value(QStringLiteral("ORDER_DETAILS")).toList())
                        transferMiktari += s.toMap().value(QStringLiteral("AMOUNT")).toDouble();
                return FakeService::json(KavJson::yaz(QVariantMap { { QStringLiteral("belgeler"), liste(erp->belgeler) },
                    { QStringLiteral("transferler"), liste(erp->transferler) },
                    { QStringLiteral("yanlisDepo"), yanlisDepo },
                    { QStringLiteral("transferMiktari"), transferMiktari },
                    { QStringLiteral("tekrarTransfer"), qint64(erp->tekrarTransfer) },
                    { QStringLiteral("tahsilatlar"), liste(erp->tahsilatlar) },
                    { QStringLiteral("sayimlar"), liste(erp->sayimlar) },
                    { QStringLiteral("sayimSatiri"), sayimSatiri }, { QStringLiteral("sayimMiktari"), sayimMiktari },
                    { QStringLiteral("tekrarSayim"), qint64(erp->tekrarSayim) } }));
            });
        }
    } else if (mod == QLatin1String("indirme")) {
        // The tables' columns come from a database of our own.
        DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
        KavSqlite().createAndOpenDatabase();
        const int cari = arg.value(2, QStringLiteral("20000")).toInt();
        const int stok = arg.value(3, QStringLiteral("100000")).toInt();
        for (int tur = 1; tur <= 2; ++tur) {
            govdeler.insert(QStringLiteral("/bench/govde/cari/%1").arg(tur),
                FakeService::json(BenchVeri::cariGovdesi(cari, tur == 2)));
            govdeler.insert(QStringLiteral("/bench/govde/stok/%1").arg(tur),
                FakeService::json(BenchVeri::stokGovdesi(stok, tur == 2)));
        }
        for (auto it = govdeler.cbegin(); it != govdeler.cend(); ++it) {
            const QString yol = it.key();
            servis.isleyici(yol, [&govdeler, yol](const FakeService::Istek &) { return govdeler.value(yol); });
        }
        servis.isleyici(QStringLiteral("/api/Musteri/Cariler"), [&](const FakeService::Istek &) {
            return govdeler.value(QStringLiteral("/bench/govde/cari/%1").arg(cariCagri++ == 0 ? 1 : 2));
        });
        servis.isleyici(QStringLiteral("/api/malzeme/StokKartlari"), [&](const FakeService::Istek &) {
            return govdeler.value(QStringLiteral("/bench/govde/stok/%1").arg(stokCagri++ == 0 ? 1 : 2));
        });
        servis.sonucVer(QStringLiteral("/api/Musteri/CariTbxOperations"), 1);
        servis.sonucVer(QStringLiteral("/api/Malzeme/StokTbxOperations"), 1);
    } else {
        std::fprintf(stderr, "usage: bench-servisi erp | ariza <seed> | indirme <customers> <items>\n");
        return 2;
    }
    servis.tokenVer();
    std::printf("PORT %u\n", unsigned(servis.port()));
    std::fflush(stdout);
    return app.exec();
}
