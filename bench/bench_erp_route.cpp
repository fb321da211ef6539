// The ERP route of a day over 20,000 active customers with visiting days (the first argument)
// and 10,000 route-completion log rows of 28 days (the second): RotaBack's local read, log
// index and route rule for seven viewed days, against the floor, the local read of those
// customers alone. Each day's route must be the one a plain scan of every log row gives.
#include "BenchOrtak.h"
#include "DosyaKonumlari.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "Ortak.h"
#include "RotaBack.h"
#include "Static.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Fills a fresh temporary database with seeded customers, builds the log rows in memory and times
// the route of seven consecutive days, several runs each. Every timed run reads the customers and
// indexes the log again, and the run beside it times the read alone, so the ratio shows what the
// index and the rule add. Outside the timing, each day's last route is compared with duzHesap's.
// The samples of all days are then pooled for the two limits.
constexpr int tekrar = 10;

void carileriYap(int n)
{
    QRandomGenerator rnd(806);
    QSqlDatabase &db = veritabani();
    VeritabaniIslemi islem(db);
    QSqlQuery q = KavSql::hazirla(db,
        "insert into M_CLCARD (LOGICALREF, CODE, DEFINITION_, ACTIVE, ORDDAY, CLORDFREQ, DEBIT, CREDIT, PAYTOTAL) "
        "values (?,?,?,?,?,?,?,?,?)");
    for (int i = 1; i <= n; ++i) {
        q.bindValue(0, i);
        q.bindValue(1, QStringLiteral("120.%1").arg(i, 6, 10, QLatin1Char('0')));
        q.bindValue(2, QStringLiteral("Müşteri %1 Ltd. Şti.").arg(i));
        q.bindValue(3, 0);
        // A seven-bit weekday mask with Monday in bit 0; the range 1 to 127 leaves no customer
        // without a visiting day.
        q.bindValue(4, 1 + rnd.bounded(127));
        // Null, 7, 14 and 21 days are equally likely, so both branches of the frequency rule get
        // customers.
        const int f = rnd.bounded(4);
        q.bindValue(5, f == 0 ? QVariant() : QVariant(f == 1 ? 7 : f == 2 ? 14 : 21));
        q.bindValue(6, rnd.bounded(200000) / 10.0);
        q.bindValue(7, rnd.bounded(150000) / 10.0);
        q.bindValue(8, rnd.bounded(5000) / 10.0);
        KavSql::calistir(q);
    }
    islem.commit();
}

QVariantList loglariYap(int n, int cariSayisi, const QDate &bugun)
{
    QRandomGenerator rnd(47);
    QVariantList l;
    for (int i = 0; i < n; ++i) {
        // Days run from bugun back to 27 days before it, times from 08:00 to 17:59. The ids drawn
        // below stay within the LOGICALREF range that carileriYap wrote.
        const QDateTime t(bugun.addDays(-rnd.bounded(28)), QTime(8 + rnd.bounded(10), rnd.bounded(60)));
        l << QVariantMap { { QStringLiteral("CARI_ID"), 1 + rnd.bounded(cariSayisi) },
            { QStringLiteral("TARIH"), t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) } };
    }
    return l;
}

// The rule read straight off its description, every log row scanned for every customer.
QList<qint64> duzHesap(const QList<QVariantMap> &cariler, const QVariantList &loglar, const QDateTime &d)
{
    QList<qint64> sonuc;
    for (const QVariantMap &c : cariler) {
        const qint64 m = c.value(QStringLiteral("ORDDAY")).toLongLong();
        const int gun = d.date().dayOfWeek();
        // Wednesday is day 3 and tests bit 2: a mask of 5 (Monday and Wednesday) gives 5 & 4 = 4
        // and stays, a mask of 3 gives 0 and is skipped.
        if (m <= 0 || m > 127 || !(m & (qint64(1) << (gun - 1))))
            continue;
        const qint64 ref = c.value(QStringLiteral("LOGICALREF")).toLongLong();
        std::optional<QDateTime> son;
        for (const QVariant &v : loglar) {
            const QVariantMap r = v.toMap();
            if (r.value(QStringLiteral("CARI_ID")).toLongLong() != ref)
                continue;
            const QDateTime t = QDateTime::fromString(r.value(QStringLiteral("TARIH")).toString(),
                QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
            // Only completions on the viewed weekday count; one logged on a Tuesday does not hold
            // back the Wednesday visit.
            if (t.date().dayOfWeek() != gun)
                continue;
            // The time of day is dropped, so the rule below measures from midnight of the logged
            // day.
            const QDateTime g = t.date().startOfDay();
            if (!son || g > *son)
                son = g;
        }
        // A customer with no completion on this weekday stays on the route whatever the frequency.
        bool dahil = true;
        if (son) {
            const QVariant fv = c.value(QStringLiteral("CLORDFREQ"));
            const qint64 f = fv.isNull() ? 1 : fv.toLongLong();
            // Seen on 13 March at 10:00 with f = 14, the limit is 28 February 10:00: a log of 28
            // February (midnight) lets the customer in, one of 6 March does not. With f of 7 or
            // less, a log of the same day is 36,000 s old and keeps the customer out, while one a
            // week old lets them in.
            dahil = f > 7 ? *son < d.addSecs(-f * 86400) : (*son < d && son->secsTo(d) > 86400);
        }
        if (dahil)
            sonuc << ref;
    }
    return sonuc;
}

// Keeps the order of the rows, so the comparison in main fails on a different order too.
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
    const int cariSayisi = Bench::sayiArgumani(argc, argv, 1, 20000);
    const int logSayisi = Bench::sayiArgumani(argc, argv, 2, 10000);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    const double yukleme = Bench::sure([cariSayisi] { carileriYap(cariSayisi); });
    // A fixed Wednesday, so the result does not depend on the day the bench is run.
    const QDate bugun(2024, 3, 13);
    const QVariantList loglar = loglariYap(logSayisi, cariSayisi, bugun);
    Bench::Sonuc sonuc;
    RotaBack back(nullptr);
    back.rotaCarileri(); // warm the page cache
    std::printf("%d customers (filled in %.0f ms), %d log rows of 28 days; %d runs per day\n", cariSayisi, yukleme,
        logSayisi, tekrar);
    std::printf("%-10s %6s %10s %10s %10s %10s %7s\n", "day", "route", "median ms", "p95 ms", "floor med",
        "floor p95", "ratio");
    QList<double> hepsi, hepsiTaban;
    for (int g = 0; g < 7; ++g) {
        // Seven days back to back test each weekday bit once.
        const QDateTime d(bugun.addDays(-g), QTime(10, 0));
        QList<double> sureler, tabanlar;
        QList<QVariantMap> rota;
        for (int i = 0; i < tekrar; ++i) {
            sureler << Bench::sure([&] { rota = RotaBack::rotaSuz(back.rotaCarileri(), RotaBack::loglariDizinle(loglar), d); });
            tabanlar << Bench::sure([&] { back.rotaCarileri(); });
        }
        // duzHesap walks the whole log for each customer due that day, roughly 10,000 x 10,000
        // rows at the default sizes, so it stays outside the timed part.
        sonuc.denetle(refler(rota) == duzHesap(back.rotaCarileri(), loglar, d),
            QStringLiteral("route of %1 as the plain scan's").arg(d.toString(Qt::ISODate)));
        hepsi += sureler;
        hepsiTaban += tabanlar;
        std::printf("%-10s %6d %10.2f %10.2f %10.2f %10.2f %7.2f\n", qPrintable(d.date().toString(QStringLiteral("ddd dd.MM"))),
            int(rota.size()), Bench::medyan(sureler), Bench::p95(sureler), Bench::medyan(tabanlar), Bench::p95(tabanlar),
            Bench::medyan(sureler) / Bench::medyan(tabanlar));
    }
    // Taken over the pooled samples, 7 days x 10 runs = 70, not as an average of the daily
    // figures.
    const double p95 = Bench::p95(hepsi);
    const double tabanP95 = Bench::p95(hepsiTaban);
    std::printf("all days: median %.2f ms, p95 %.2f ms; floor median %.2f ms, p95 %.2f ms\n", Bench::medyan(hepsi), p95,
        Bench::medyan(hepsiTaban), tabanP95);
    sonuc.hedef(p95 < 300, QStringLiteral("p95 %1 ms (< 300 ms at %2 customers)").arg(p95, 0, 'f', 2).arg(cariSayisi));
    sonuc.hedef(p95 <= 2 * tabanP95,
        QStringLiteral("p95 within 2x the floor's p95 %1 ms (ratio %2)")
            .arg(tabanP95, 0, 'f', 2)
            .arg(p95 / tabanP95, 0, 'f', 2));
    return sonuc.cikis();
}
