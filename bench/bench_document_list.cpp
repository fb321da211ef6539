// The local document list over 50,000 headers of 5,000 customers (sizes are the first two
// arguments): BelgeListesiBack::belgeListesi for today, one month, a search text and an order
// state, and the failed-slips query, against the floor, one bare scan of M_ORDER_FICHE with the
// same date condition and row limit. Each load's rows must be those of the same matching
// written out in plain SQL.
#include "BenchOrtak.h"
#include "BllViewSiparisBaslik.h"
#include "DosyaKonumlari.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "Static.h"
#include "belge_listesi/BelgeListesiBack.h"
#include "hatali_fisler/HataliFislerPageState.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <qcoro/qcorotask.h>

namespace {

// Runs per load. Four list loads and the failed slips make 75 samples for the overall p95.
constexpr int tekrar = 15;
const QStringList adlar { "Yıldız", "Özgür", "Çınar", "Güneş", "Şahin", "Doğan", "Işık", "Ünal", "Kaya", "Aydın" };
const QStringList sektorler { "İnşaat", "Gıda", "Tekstil", "Kırtasiye", "Otomotiv", "Mobilya", "Market", "Büfe" };

void veriYap(int belge, int cari)
{
    // The fixed seed repeats the same sequence of random numbers in each run. The dates are still
    // counted back from the current time.
    QRandomGenerator rnd(806);
    QSqlDatabase &db = veritabani();
    // One transaction holds the customers and the headers until commit() at the end of the
    // function; single commits would dominate the filling time.
    VeritabaniIslemi islem(db);
    QSqlQuery c = KavSql::hazirla(db, "insert into M_CLCARD (LOGICALREF, CODE, DEFINITION_) values (?,?,?)");
    for (int i = 1; i <= cari; ++i) {
        c.bindValue(0, i);
        c.bindValue(1, QStringLiteral("120.%1").arg(i, 6, 10, QLatin1Char('0')));
        c.bindValue(
            2, QString(adlar.at(rnd.bounded(adlar.size())) + ' ' + sektorler.at(rnd.bounded(sektorler.size()))));
        KavSql::calistir(c);
    }
    QSqlQuery q = KavSql::hazirla(db,
        "insert into M_ORDER_FICHE (M_TYPE, TRCODE, FICHENO, DATE_, CLIENTREF, NETTOTAL, IS_SYNC, STATUS, GUID) "
        "values (?,?,?,?,?,?,?,?,?)");
    const QDateTime simdi = QDateTime::currentDateTime();
    for (int i = 1; i <= belge; ++i) {
        // Types 1 to 3 are about equally frequent. Type 1 gets TRCODE 1, the other two get 8.
        const int tur = 1 + rnd.bounded(3);
        q.bindValue(0, tur);
        q.bindValue(1, tur == 1 ? 1 : 8);
        q.bindValue(2, QStringLiteral("FT%1").arg(i, 8, 10, QLatin1Char('0')));
        // Goes back a whole number of hours, from 0 to 8,759, so the dates cover the past year and
        // none lies in the future. The text form is one that SQLite's strftime() can read.
        q.bindValue(3,
            simdi.addSecs(-qint64(rnd.bounded(365 * 24)) * 3600).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
        // References run from 1 to cari, the same range as the customers written above, so each
        // header has a customer.
        q.bindValue(4, 1 + rnd.bounded(cari));
        q.bindValue(5, rnd.bounded(100000) / 10.0);
        const int d = rnd.bounded(100);
        // d splits the headers into about 60 % state 1, 37 % state 0, 2 % state 2 and 1 % state 3.
        // Of 50,000 headers around 1,500 are in state 2 or 3, which the failed-slips part needs.
        q.bindValue(6, d < 60 ? 1 : d < 97 ? 0 : d < 99 ? 2 : 3);
        q.bindValue(7, QVariantList { -1, 0, 1, 2, 4 }.at(rnd.bounded(5)));
        q.bindValue(8, QStringLiteral("g%1").arg(i));
        KavSql::calistir(q);
    }
    islem.commit();
}

// Keeps the order of the rows, so comparing two of these lists also compares the sorting.
QList<qint64> idler(const QList<QVariantMap> &l)
{
    QList<qint64> r;
    for (const QVariantMap &s : l)
        r << s.value(QStringLiteral("PK_ID")).toLongLong();
    return r;
}

// One load described twice: the arguments for belgeListesi() and the equivalent plain SQL with its
// values. The values must be exactly the first and last day, because the floor query binds the
// same list to its two date placeholders.
struct Yukleme
{
    QString ad;
    int tur;
    QVariantMap filtre;
    QString aranan;
    QString duzKosul; // the same matching in plain SQL over the view
    QVariantList degerler;
};

// The condition is appended directly after "where", so it may also bring its own "order by" and
// "limit".
QList<qint64> duzSorgu(const QString &kosul, const QVariantList &degerler)
{
    QSqlQuery q
        = KavSql::calistir(veritabani(), QStringLiteral("select PK_ID from VW_ORDER_FICHE where ") + kosul, degerler);
    QList<qint64> r;
    for (const QVariantMap &s : KavSql::satirlar(q))
        r << s.value(QStringLiteral("PK_ID")).toLongLong();
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int belgeSayisi = Bench::sayiArgumani(argc, argv, 1, 50000);
    const int cariSayisi = Bench::sayiArgumani(argc, argv, 2, 5000);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    // The plain queries read VW_ORDER_FICHE, so the view has to exist before the first of them
    // runs.
    BllViewSiparisBaslik().createOrderFicheView(false);
    const double yukleme = Bench::sure([&] { veriYap(belgeSayisi, cariSayisi); });
    Bench::Sonuc sonuc;

    const QDateTime simdi = QDateTime::currentDateTime();
    const QString bugun = simdi.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString ayBasi = simdi.date().addDays(-30).toString(QStringLiteral("yyyy-MM-dd"));
    // Builds the filter from gun days ago until now. A -1 stands for no restriction: the matching
    // SQL below has no STATUS condition for it and lists all four IS_SYNC values that veriYap()
    // writes.
    const auto f = [&](int gun, qint64 durum) {
        return QVariantMap { { "IS_SYNC", -1 }, { "SIP_DURUM", durum }, { "TARIH1", simdi.addDays(-gun) },
            { "TARIH2", simdi } };
    };
    // Compares calendar days as text, with both ends included, so the time of day in DATE_ does
    // not matter.
    const QString gunler = QStringLiteral("strftime('%Y-%m-%d',DATE_) between ? and ? AND IS_SYNC IN (0,1,2,3)");
    const QString son = QStringLiteral(" order by PK_ID desc limit 100");
    // Each entry's filter and SQL must say the same thing; changing one side alone makes the row
    // comparison fail. How many rows "today" finds depends on the hour, since no header lies in
    // the future.
    const QList<Yukleme> yuklemeler {
        { "today", 2, f(0, -1), {}, "M_TYPE = 2 AND " + gunler + son, { bugun, bugun } },
        { "one month", 3, f(30, -1), {}, "M_TYPE = 3 AND " + gunler + son, { ayBasi, bugun } },
        { "search text", 2, f(30, -1), "Işık",
            "M_TYPE = 2 AND " + gunler + " AND CLCARD_DEFINITION LIKE '%Işık%'" + son, { ayBasi, bugun } },
        { "order state", 1, f(30, 4), {}, "M_TYPE = 1 AND STATUS = 4 AND " + gunler + son, { ayBasi, bugun } },
    };

    BelgeListesiBack back;
    QCoro::waitFor(back.belgeListesi(2, f(0, -1), QString())); // warm the page cache
    std::printf("%d headers of %d customers (filled in %.0f ms); %d runs per load; LIST_AMOUNT 100\n", belgeSayisi,
        cariSayisi, yukleme, tekrar);
    std::printf("%-14s %5s %10s %10s %10s %10s %7s\n", "load", "rows", "median ms", "p95 ms", "floor med", "floor p95",
        "ratio");
    QList<double> hepsi, hepsiTaban;
    // The ratio divides the medians, so a single slow run hardly moves it.
    const auto satir = [](const QString &ad, int n, const QList<double> &s, const QList<double> &t) {
        std::printf("%-14s %5d %10.2f %10.2f %10.2f %10.2f %7.2f\n", qPrintable(ad), n, Bench::medyan(s), Bench::p95(s),
            Bench::medyan(t), Bench::p95(t), Bench::medyan(s) / Bench::medyan(t));
    };
    for (const Yukleme &y : yuklemeler) {
        QList<double> sureler, tabanlar;
        QList<QVariantMap> bulunan;
        for (int i = 0; i < tekrar; ++i) {
            // The load and its floor take turns within the loop, so a slow spell of the machine
            // tends to hit both.
            sureler << Bench::sure([&] { bulunan = QCoro::waitFor(back.belgeListesi(y.tur, y.filtre, y.aranan)); });
            tabanlar << Bench::sure([&] {
                QSqlQuery q = KavSql::calistir(veritabani(),
                    QStringLiteral("select * from M_ORDER_FICHE where strftime('%Y-%m-%d',DATE_) between ? and ?"
                                   " order by PK_ID desc limit 100"),
                    y.degerler);
                // Fetches all rows into maps; running the statement alone would leave most of the
                // scan undone.
                KavSql::satirlar(q);
            });
        }
        // Checks the last run's rows outside the timing: the same keys in the same order.
        sonuc.denetle(idler(bulunan) == duzSorgu(y.duzKosul, y.degerler),
            QStringLiteral("rows of \"%1\" as the plain query's").arg(y.ad));
        // Two empty lists would also be equal, so a load has to find something for the comparison
        // to mean anything.
        sonuc.denetle(!bulunan.isEmpty(), QStringLiteral("\"%1\" finds rows").arg(y.ad));
        hepsi += sureler;
        hepsiTaban += tabanlar;
        satir(y.ad, int(bulunan.size()), sureler, tabanlar);
    }
    {
        // the failed slips: every header in state 2 or 3, without a row limit or a date
        HataliFislerPageState hatali;
        QList<double> sureler, tabanlar;
        for (int i = 0; i < tekrar; ++i) {
            sureler << Bench::sure([&] { hatali.hataliFisListesi(); });
            tabanlar << Bench::sure([&] {
                QSqlQuery q = KavSql::calistir(
                    veritabani(), QStringLiteral("select * from M_ORDER_FICHE where IS_SYNC in (2,3)"));
                KavSql::satirlar(q);
            });
        }
        QList<qint64> beklenen = duzSorgu(QStringLiteral("IS_SYNC in (2,3)"), {});
        QList<qint64> gelen = idler(hatali.belgeler());
        // Both key lists are sorted first, since the plain query asks for no order; here the set
        // of rows counts, not their sequence.
        std::sort(beklenen.begin(), beklenen.end());
        std::sort(gelen.begin(), gelen.end());
        // More than 100 rows also shows that the list limit of the other loads is not applied
        // here.
        sonuc.denetle(gelen == beklenen && gelen.size() > 100, QStringLiteral("failed slips as the plain query's"));
        hepsi += sureler;
        hepsiTaban += tabanlar;
        satir(QStringLiteral("failed slips"), int(gelen.size()), sureler, tabanlar);
    }
    // Taken over the samples of all loads together, so the slowest load weighs on the result more
    // than it would in an average of separate values.
    const double p95 = Bench::p95(hepsi);
    const double tabanP95 = Bench::p95(hepsiTaban);
    std::printf("all loads: median %.2f ms, p95 %.2f ms; floor median %.2f ms, p95 %.2f ms\n", Bench::medyan(hepsi),
        p95, Bench::medyan(hepsiTaban), tabanP95);
    sonuc.hedef(p95 < 100, QStringLiteral("p95 %1 ms (< 100 ms at %2 headers)").arg(p95, 0, 'f', 2).arg(belgeSayisi));
    sonuc.hedef(p95 <= 3 * tabanP95,
        QStringLiteral("p95 within 3x the floor's p95 %1 ms (ratio %2)")
            .arg(tabanP95, 0, 'f', 2)
            .arg(p95 / tabanP95, 0, 'f', 2));
    return sonuc.cikis();
}
