// The customer list's search over 50,000 customers (the size is the first argument) with
// Turkish titles, codes, cities and balances: MusteriListeBack::musteriAra for 20 texts, with
// and without filters, some matching nothing, against the floor, one bare LIKE scan of
// DEFINITION_ with the same row limit. Each search's rows must be those of the same matching
// written out in plain SQL.
#include "BenchOrtak.h"
#include "DosyaKonumlari.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "Ortak.h"
#include "Static.h"
#include "musteri_liste/MusteriListeBack.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Not a constant, because main replaces it with the first argument before carileriYap fills the
// table. The word lists below are combined at random into titles and places, and the searches in
// main are written against these words.
int cariSayisi = 50000;
constexpr int tekrar = 15;

const QStringList adlar { "Yıldız", "Özgür", "Çınar", "Güneş", "Şahin", "Doğan", "Işık", "Ünal", "Kaya", "Aydın",
    "Öztürk", "Çelik", "Arslan", "Koç", "Kılıç", "Erdoğan", "Gökçe", "Ilgaz", "İpek", "Akdeniz", "Karadeniz", "Ege",
    "Anadolu", "Marmara", "Toros", "Bereket", "Umut", "Şimşek", "Polat", "Turan" };
const QStringList sektorler { "İnşaat", "Gıda", "Tekstil", "Kırtasiye", "Otomotiv", "Mobilya", "Elektrik", "Tarım",
    "Nakliyat", "Kuyumculuk", "Eczane", "Market", "Büfe", "Lokanta", "Hırdavat", "Züccaciye", "Oto Yedek Parça",
    "Petrol", "Kuruyemiş", "Çiçekçilik" };
const QStringList ekler { "Ltd. Şti.", "A.Ş.", "San. ve Tic. Ltd. Şti.", "Tic.", "ve Ortakları", "" };
const QStringList sehirler { "İstanbul", "Ankara", "İzmir", "Bursa", "Antalya", "Konya", "Şanlıurfa", "Diyarbakır",
    "Eskişehir", "Çanakkale", "Muğla", "Iğdır", "Kırşehir", "Ağrı", "Düzce", "Gümüşhane" };
const QStringList ilceler { "Merkez", "Kadıköy", "Çankaya", "Bornova", "Nilüfer", "Muratpaşa", "Selçuklu", "Şişli" };
const QStringList ozelKodlar { "BAYİ", "TOPTAN", "PERAKENDE", "ÖZEL", "KAMU" };

// QString::toUpper follows no locale and would turn i into a dotless I, so the Turkish pairs are
// replaced first: Çiçekçilik becomes ÇİÇEKÇİLİK and Yıldız becomes YILDIZ.
QString buyukHarf(const QString &s)
{
    QString r = s;
    r.replace(QStringLiteral("i"), QStringLiteral("İ"));
    r.replace(QStringLiteral("ı"), QStringLiteral("I"));
    return r.toUpper();
}

// Fills the table in one transaction through a single prepared insert whose twelve values are
// bound by position. The fixed seed repeats the sequence of random numbers from run to run.
void carileriYap(int n)
{
    QRandomGenerator rnd(806);
    QSqlDatabase &db = veritabani();
    VeritabaniIslemi islem(db);
    QSqlQuery q = KavSql::hazirla(db,
        "insert into M_CLCARD (LOGICALREF, CODE, DEFINITION_, DEFINITION2, SPECODE, SPECODE2, CITY, TOWN, ACTIVE, "
        "DEBIT, CREDIT, CARDTYPE) values (?,?,?,?,?,?,?,?,?,?,?,?)");
    for (int i = 1; i <= n; ++i) {
        const QString ad = adlar.at(rnd.bounded(adlar.size())) + ' ' + sektorler.at(rnd.bounded(sektorler.size())) + ' '
            + ekler.at(rnd.bounded(ekler.size()));
        // The code joins i % 97 in two digits and i in six: customer 4087 gets 120.13.004087,
        // which the search text 120.13.004 matches.
        q.bindValue(0, i);
        q.bindValue(
            1, QStringLiteral("120.%1.%2").arg(i % 97, 2, 10, QLatin1Char('0')).arg(i, 6, 10, QLatin1Char('0')));
        // About six titles in ten are stored in capitals, so a search has to fold case to find
        // them all. trimmed() removes the space left when the empty suffix is drawn.
        q.bindValue(2, (rnd.bounded(10) < 6 ? buyukHarf(ad) : ad).trimmed());
        // About eight in ten have no second title and store NULL, which LIKE does not match.
        q.bindValue(3, rnd.bounded(10) < 2 ? adlar.at(rnd.bounded(adlar.size())) + QStringLiteral(" Şube") : QString());
        q.bindValue(4, ozelKodlar.at(rnd.bounded(ozelKodlar.size())));
        q.bindValue(5, rnd.bounded(20) == 0 ? QStringLiteral("BÖLGE-%1").arg(rnd.bounded(40)) : QString());
        q.bindValue(6, sehirler.at(rnd.bounded(sehirler.size())));
        q.bindValue(7, ilceler.at(rnd.bounded(ilceler.size())));
        q.bindValue(8, rnd.bounded(10) == 0 ? 1 : 0);
        q.bindValue(9, rnd.bounded(200000) / 10.0);
        q.bindValue(10, rnd.bounded(150000) / 10.0);
        q.bindValue(11, 1 + rnd.bounded(3));
        KavSql::calistir(q);
    }
    islem.commit();
}

// One row of the test table. tarif is printed as the filter's label and also decides the count of
// filtered searches, so a search without filters must carry exactly "none".
struct Arama
{
    QString metin;
    MusteriAramaFiltresi filtre;
    QString tarif;
};

// The same matching as the search, spelt out with nested replace() and LIKE.
QList<QVariantMap> duzSorgu(const Arama &a)
{
    QString sql = QStringLiteral("select * from M_CLCARD where (")
        + BllCariKart::turkceKatla(QStringLiteral("DEFINITION_"))
        + QStringLiteral(" LIKE ? OR CODE LIKE ? OR DEFINITION2 LIKE ? OR SPECODE2 LIKE ?)");
    // Only DEFINITION_ is compared in folded form, so it gets the lower-cased pattern; the other
    // three columns get the text as typed. A % or _ in a text would act as a wildcard, and none of
    // the texts has one.
    const QString k = QStringLiteral("%") + Ortak::trLowerCase(a.metin) + QStringLiteral("%");
    const QString d = QStringLiteral("%") + a.metin + QStringLiteral("%");
    QVariantList p { k, d, d, d };
    // The filter conditions come from MusteriListeBack itself. Their values are appended in the
    // same order as their question marks, after the four of the text match.
    for (const CariAramaKosulu &c : MusteriListeBack::aramaKosullari(a.filtre)) {
        sql += QStringLiteral(" AND (") + c.kosul + QStringLiteral(")");
        p += c.degerler;
    }
    // The limit has to equal the search's own page size. There is no sorting here, so the scan
    // order decides which 100 rows remain, and main compares that order too.
    QSqlQuery q = KavSql::calistir(veritabani(), sql + QStringLiteral(" LIMIT 100"), p);
    return KavSql::satirlar(q);
}

// Keeps the order of the rows, so two results are equal only if they have the same customers in
// the same sequence.
QList<qint64> refler(const QList<QVariantMap> &l)
{
    QList<qint64> r;
    for (const QVariantMap &m : l)
        r << m.value(QStringLiteral("LOGICALREF")).toLongLong();
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    cariSayisi = Bench::sayiArgumani(argc, argv, 1, 50000);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    const double yukleme = Bench::sure([] { carileriYap(cariSayisi); });
    Bench::Sonuc sonuc;

    MusteriAramaFiltresi kullanilan;
    kullanilan.statu = 0;
    // The filters below are copies of kullanilan, so each of them also carries statu 0.
    MusteriAramaFiltresi sehir = kullanilan;
    // City and town are written in a different case from the stored İzmir and Kadıköy, so these
    // searches depend on the filter's folding as well.
    sehir.sehir = QStringLiteral("İZMİR");
    MusteriAramaFiltresi borclu = kullanilan;
    borclu.bakiye = 15000.5;
    borclu.operatorId = 2;
    MusteriAramaFiltresi bayi = kullanilan;
    bayi.ozelKod = QStringLiteral("BAYİ");
    bayi.ilce = QStringLiteral("kadıköy");
    const MusteriAramaFiltresi yok;
    const QList<Arama> aramalar { { "İNŞAAT", yok, "none" }, { "gıda", kullanilan, "in use" },
        { "kırtasiye", sehir, "city" }, { "YILDIZ", borclu, "balance" }, { "ltd", bayi, "code, town" },
        { "", kullanilan, "in use" }, { "", sehir, "city" }, { "120.05.", yok, "none" },
        { "120.13.004", kullanilan, "in use" }, { "BÖLGE-7", yok, "none" }, { "şube", borclu, "balance" },
        { "oto yedek", yok, "none" }, { "çiçekçilik", bayi, "code, town" }, { "ilgaz", sehir, "city" },
        { "Işık Petrol", yok, "none" }, { "xyzzy", yok, "none" }, { "qwq şti", kullanilan, "in use" },
        { "çğçğç", sehir, "city" }, { "999999", borclu, "balance" }, { "ZÜCCACİYE", bayi, "code, town" } };

    MusteriListeBack back;
    // The first search of three letters or more builds the text index from the stored cards,
    // once per database; it also warms the page cache.
    const double ilkArama = Bench::sure([&] { back.musteriAra(QStringLiteral("xyz"), yok); });
    std::printf("%d customers (filled in %.0f ms); first search, building the text index, %.0f ms; %d runs per "
                "text; LIST_AMOUNT 100\n",
        cariSayisi, yukleme, ilkArama, tekrar);
    std::printf("%-16s %-11s %5s %10s %10s %10s %10s %7s\n", "text", "filter", "rows", "median ms", "p95 ms",
        "floor med", "floor p95", "ratio");
    QList<double> hepsi, hepsiTaban;
    int sonucsuz = 0, filtreli = 0;
    // Each text alternates the search with its floor. Only the last result is compared with
    // duzSorgu, outside the timed calls.
    for (const Arama &a : aramalar) {
        QList<double> sureler, tabanlar;
        QList<QVariantMap> bulunan;
        for (int i = 0; i < tekrar; ++i) {
            sureler << Bench::sure([&] { bulunan = back.musteriAra(a.metin, a.filtre); });
            // The floor uses the text unfolded and without filters, and its rows are read but not
            // compared. It serves as a measure of time only, and its scan can end early once 100
            // rows are found.
            tabanlar << Bench::sure([&] {
                QSqlQuery q = KavSql::calistir(veritabani(),
                    QStringLiteral("select * from M_CLCARD where DEFINITION_ LIKE ? LIMIT 100"),
                    { QString(QStringLiteral("%") + a.metin + QStringLiteral("%")) });
                KavSql::satirlar(q);
            });
        }
        sonuc.denetle(refler(bulunan) == refler(duzSorgu(a)),
            QStringLiteral("rows of \"%1\" (%2) as the plain query's").arg(a.metin, a.tarif));
        sonucsuz += bulunan.isEmpty() ? 1 : 0;
        filtreli += a.tarif != QLatin1String("none") ? 1 : 0;
        // The timings of all texts are pooled, 20 texts times 15 runs, or 300 values. The overall
        // p95 is taken over these and so sets aside about the 15 slowest.
        hepsi += sureler;
        hepsiTaban += tabanlar;
        std::printf("%-16s %-11s %5d %10.2f %10.2f %10.2f %10.2f %7.2f\n", qPrintable(a.metin), qPrintable(a.tarif),
            int(bulunan.size()), Bench::medyan(sureler), Bench::p95(sureler), Bench::medyan(tabanlar),
            Bench::p95(tabanlar), Bench::medyan(sureler) / Bench::medyan(tabanlar));
    }
    // sample values of the data: folded titles are found whatever their case
    sonuc.denetle(
        back.musteriAra(QStringLiteral("İnşaat"), yok).size() == 100, QStringLiteral("a common title fills the page"));
    // Guards the mix of the table itself. It now has 14 filtered texts, and nonsense such as xyzzy
    // or çğçğç cannot occur in the generated data, so edits to the table must keep both kinds.
    sonuc.denetle(sonucsuz >= 3 && filtreli >= 10, QStringLiteral("texts with no hit and with filters"));
    const double p95 = Bench::p95(hepsi);
    const double tabanP95 = Bench::p95(hepsiTaban);
    std::printf("all searches: median %.2f ms, p95 %.2f ms; floor median %.2f ms, p95 %.2f ms; %d with no hit\n",
        Bench::medyan(hepsi), p95, Bench::medyan(hepsiTaban), tabanP95, sonucsuz);
    // The limit applies to the pooled p95, not to each text; the table printed above shows where a
    // single text is slow.
    sonuc.hedef(p95 < 75, QStringLiteral("p95 %1 ms (< 75 ms at %2 customers)").arg(p95, 0, 'f', 2).arg(cariSayisi));
    sonuc.hedef(p95 <= 2 * tabanP95,
        QStringLiteral("p95 within 2x the floor's p95 %1 ms (ratio %2)")
            .arg(tabanP95, 0, 'f', 2)
            .arg(p95 / tabanP95, 0, 'f', 2));
    return sonuc.cikis();
}
