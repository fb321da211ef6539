// Full download of 20,000 customers and 100,000 items with 2 units and 2 price rows each,
// served by FakeService: the repositories' incremental downloads end to end (request,
// decode, write, acknowledgement) against the floor, parsing the same JSON and inserting
// the same rows with one bare prepared statement per table.
#include "BaseRepository.h"
#include "BenchOrtak.h"
#include "BllCariKart.h"
#include "BllStokKarti.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "IslemSonucu.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "Static.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <malloc.h>
#include <qcoro/qcorotask.h>

namespace {
constexpr int cariSayisi = 20000;
constexpr int stokSayisi = 100000;

struct Kolon
{
    QString ad;
    QString tur;
};

QList<Kolon> kolonlar(const QString &tablo)
{
    QList<Kolon> l;
    QSqlQuery q = KavSql::calistir(veritabani(), QStringLiteral("PRAGMA table_info(") + tablo + QLatin1Char(')'));
    while (q.next()) {
        const QString ad = q.value(1).toString();
        if (ad != QLatin1String("PK_ID"))
            l.append({ad, q.value(2).toString().toLower()});
    }
    return l;
}

// Every column filled, each by its type; the keys and references are set by the caller.
QVariantMap satir(const QList<Kolon> &kol, int r)
{
    QVariantMap m;
    for (int i = 0; i < kol.size(); ++i) {
        const Kolon &k = kol.at(i);
        if (k.tur.contains(QLatin1String("int")))
            m.insert(k.ad, qlonglong(r % 97 + i));
        else if (k.tur.contains(QLatin1String("double")) || k.tur.contains(QLatin1String("real"))
                 || k.tur.contains(QLatin1String("float")) || k.tur.contains(QLatin1String("numeric")))
            m.insert(k.ad, r * 0.25 + i);
        else if (k.tur.contains(QLatin1String("date")))
            m.insert(k.ad, QStringLiteral("2026-03-%1T10:15:30.125").arg(r % 28 + 1, 2, 10, QLatin1Char('0')));
        else
            m.insert(k.ad, QStringLiteral("Değer %1/%2").arg(r).arg(i));
    }
    return m;
}

QVariantList liste(const QString &tablo, int adet, const std::function<void(QVariantMap &, int)> &anahtar)
{
    const QList<Kolon> kol = kolonlar(tablo);
    QVariantList l;
    l.reserve(adet);
    for (int r = 0; r < adet; ++r) {
        QVariantMap m = satir(kol, r);
        anahtar(m, r);
        l.append(m);
    }
    return l;
}

QByteArray govde(const QVariantMap &sonucJson)
{
    IslemSonucu s;
    s.Sonuc = 1;
    s.SonucJSON = sonucJson;
    return FakeService::sonuc(s).body;
}

// The peak of resident memory starts again from the current use.
void tepeSifirla()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double bellekMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &s : f.readAll().split('\n'))
        if (s.startsWith("VmRSS:"))
            return s.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// Parse, then per list one prepared statement over the columns the rows carry.
void taban(const QByteArray &body, const QList<QPair<QString, QString>> &listeler)
{
    const QVariantMap kok = KavJson::parse(body).toMap();
    const QVariantMap sonuc = kok.value(QStringLiteral("SonucJSON")).toMap();
    QSqlDatabase &db = veritabani();
    for (const auto &[ad, tablo] : listeler) {
        const QVariantList satirlar = sonuc.value(ad).toList();
        if (satirlar.isEmpty())
            continue;
        VeritabaniIslemi islem(db);
        const QStringList kol = satirlar.first().toMap().keys();
        QStringList yer;
        for (int i = 0; i < kol.size(); ++i)
            yer << QStringLiteral("?");
        QSqlQuery q = KavSql::hazirla(db, QStringLiteral("INSERT INTO ") + tablo + QStringLiteral(" (")
                                              + kol.join(',') + QStringLiteral(") VALUES (") + yer.join(',')
                                              + QStringLiteral(")"));
        for (const QVariant &v : satirlar) {
            const QVariantMap m = v.toMap();
            int i = 0;
            for (auto it = m.cbegin(); it != m.cend(); ++it)
                q.bindValue(i++, it.value());
            KavSql::calistir(q);
        }
        q = QSqlQuery();
        islem.commit();
    }
}

struct Olcum
{
    double ms = 0;
    double tepeMiB = 0;
};

// The peak of one step over the memory in use when it starts; what earlier steps freed is
// handed back first, or the step would reuse it unseen.
template <typename F>
Olcum olc(F &&f)
{
    malloc_trim(0);
    const double once = bellekMiB();
    tepeSifirla();
    Olcum o;
    o.ms = Bench::sure(f);
    o.tepeMiB = Bench::tepeBellekMiB() - once;
    return o;
}

void bosalt()
{
    for (const char *t : {"M_CLCARD", "M_ITEMS", "M_ITEM_UNIT", "M_ITEM_PRICE_LIST"})
        KavSql::calistir(veritabani(), QStringLiteral("DELETE FROM ") + QLatin1String(t));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();

    FakeService servis;
    KavLocalStorage().storageServisBilgisiEkle({{QStringLiteral("Adres"), servis.adres()}});
    Static::baglantiDurumuNotifier().setValue(true);

    const QByteArray cariGovde = govde(
        {{QStringLiteral("SP_CLCARD_LIST_UPDATED"), QVariantList()},
         {QStringLiteral("SP_CLCARD_LIST_NON_INTEGRATION"),
          liste(QStringLiteral("M_CLCARD"), cariSayisi,
                [](QVariantMap &m, int r) { m.insert(QStringLiteral("LOGICALREF"), qlonglong(r + 1)); })}});
    const QByteArray stokGovde = govde(
        {{QStringLiteral("SP_ITEMS_LIST_UPDATED"), QVariantList()},
         {QStringLiteral("SP_ITEMS_LIST_NON_INTEGRATION"),
          liste(QStringLiteral("M_ITEMS"), stokSayisi,
                [](QVariantMap &m, int r) { m.insert(QStringLiteral("LOGICALREF"), qlonglong(r + 1)); })},
         {QStringLiteral("SP_ITMUNITA_LIST_UPDATED"), QVariantList()},
         {QStringLiteral("SP_ITMUNITA_LIST_NON_INTEGRATION"),
          liste(QStringLiteral("M_ITEM_UNIT"), 2 * stokSayisi,
                [](QVariantMap &m, int r) {
                    m.insert(QStringLiteral("LOGICALREF"), qlonglong(r + 1));
                    m.insert(QStringLiteral("ITEMREF"), qlonglong(r / 2 + 1));
                    m.insert(QStringLiteral("UNITLINEREF"), qlonglong(r % 2 + 1));
                })},
         {QStringLiteral("SP_PRC_LIST_UPDATED"), QVariantList()},
         {QStringLiteral("SP_PRC_LIST_NON_INTEGRATION"),
          liste(QStringLiteral("M_ITEM_PRICE_LIST"), 2 * stokSayisi, [](QVariantMap &m, int r) {
              m.insert(QStringLiteral("LOGICALREF"), qlonglong(r + 1));
              m.insert(QStringLiteral("CARDREF"), qlonglong(r / 2 + 1));
          })}});
    const FakeService::Cevap cariCevap = FakeService::json(cariGovde);
    const FakeService::Cevap stokCevap = FakeService::json(stokGovde);
    servis.isleyici(QStringLiteral("/api/Musteri/Cariler"), [&](const FakeService::Istek &) { return cariCevap; });
    servis.isleyici(QStringLiteral("/api/malzeme/StokKartlari"), [&](const FakeService::Istek &) { return stokCevap; });
    servis.sonucVer(QStringLiteral("/api/Musteri/CariTbxOperations"), 1);
    servis.sonucVer(QStringLiteral("/api/Malzeme/StokTbxOperations"), 1);


    const Olcum cari = olc([] { QCoro::waitFor(BllCariKart().cariKartSunucudanGetir()); });
    const Olcum stok = olc([] { QCoro::waitFor(BllStokKarti().stoKartiSunucudanGetir()); });
    const int cariYazilan = BaseRepository(QStringLiteral("M_CLCARD")).getAll({}, std::nullopt, false).size();
    const int stokYazilan = BaseRepository(QStringLiteral("M_ITEMS")).getAll({}, std::nullopt, false).size();
    servis.temizle();
    bosalt();

    const Olcum tabanCari = olc([&] {
        taban(cariGovde, {{QStringLiteral("SP_CLCARD_LIST_NON_INTEGRATION"), QStringLiteral("M_CLCARD")}});
    });
    const Olcum tabanStok = olc([&] {
        taban(stokGovde, {{QStringLiteral("SP_ITEMS_LIST_NON_INTEGRATION"), QStringLiteral("M_ITEMS")},
                          {QStringLiteral("SP_PRC_LIST_NON_INTEGRATION"), QStringLiteral("M_ITEM_PRICE_LIST")},
                          {QStringLiteral("SP_ITMUNITA_LIST_NON_INTEGRATION"), QStringLiteral("M_ITEM_UNIT")}});
    });

    std::printf("answer: %d customers (%d columns) %.1f MiB; %d items, %d units, %d prices %.1f MiB\n", cariSayisi,
                int(kolonlar(QStringLiteral("M_CLCARD")).size()), cariGovde.size() / 1048576.0, stokSayisi,
                2 * stokSayisi, 2 * stokSayisi, stokGovde.size() / 1048576.0);
    std::printf("written: %d customers, %d items\n", cariYazilan, stokYazilan);
    std::printf("                          download ms   floor ms   ratio   peak over start MiB (download / floor)\n");
    std::printf("customers                 %11.1f %10.1f %7.2f   %8.1f / %8.1f  (answer %.1f MiB)\n", cari.ms,
                tabanCari.ms, cari.ms / tabanCari.ms, cari.tepeMiB, tabanCari.tepeMiB, cariGovde.size() / 1048576.0);
    std::printf("items, units, prices      %11.1f %10.1f %7.2f   %8.1f / %8.1f  (answer %.1f MiB)\n", stok.ms,
                tabanStok.ms, stok.ms / tabanStok.ms, stok.tepeMiB, tabanStok.tepeMiB, stokGovde.size() / 1048576.0);
    std::printf("total                     %11.1f %10.1f %7.2f   (goal <= 2.00)\n", cari.ms + stok.ms,
                tabanCari.ms + tabanStok.ms, (cari.ms + stok.ms) / (tabanCari.ms + tabanStok.ms));
    std::printf("peak memory of a download over the answer: customers %.2fx, items %.2fx (goal < 4x)\n",
                cari.tepeMiB / (cariGovde.size() / 1048576.0), stok.tepeMiB / (stokGovde.size() / 1048576.0));
    return 0;
}
