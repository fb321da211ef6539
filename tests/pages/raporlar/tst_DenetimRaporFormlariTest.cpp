/*
 * Checks the exact form that each salesman and audit report screen posts, with the clock fixed so
 * that the dates can be foretold. A table maps a scenario name to a function that builds a page
 * state, changes it as a user would, runs its request and answers the path. formlar_data pairs the
 * same names with the expected form and overlay count, and formlar joins the two by name. A state
 * is built only when its scenario is called, by which time init has set up a new service for that
 * row.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KonumRaporlariPageState.h"
#include "RaporDegistirilenFislerPageState.h"
#include "RaporPlasiyerHakedisPageState.h"
#include "RaporPlasiyerTahsilatAyBazliPageState.h"
#include "RaporPlasiyerZamanRaporuV2PageState.h"
#include "RaporSistemLogPageState.h"
#include "RaporTestOrtami.h"
#include "RaporV806LogPageState.h"

#include <QTest>

namespace {

using Form = QMap<QString, QString>;
// Runs one screen's requests against the service; answers the path it posted to.
using Senaryo = std::function<QString()>;

// The clock of every row: 2024-03-15 14:05:09.123456.
KavTarih simdi()
{
    // QTime goes no finer than milliseconds, so the fraction .123456 is split: 123 here and the
    // remaining 456 in mikro.
    KavTarih t = KavTarih::from(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9, 123)));
    t.mikro = 456;
    return t;
}

QDateTime gun(int y, int a, int g)
{
    return QDateTime(QDate(y, a, g), QTime(0, 0));
}

// Runs the time report on the state passed in, after the optional step has changed it. Callers
// pass a temporary, which lives until the whole call expression ends; bekle waits for the request
// within that span, so the state outlasts its own request.
template <typename S> QString zaman(S &&s, std::function<void(RaporPlasiyerZamanRaporuV2PageState &)> once = {})
{
    if (once)
        once(s);
    bekle(s.raporListeMetod());
    return QStringLiteral("/api/Raporlar/PlasiyerZamanRaporu");
}

// Built once, on first use, and shared by all rows. It holds functions and no states, so nothing
// carries over from one row to the next. Each key has to equal the first column of its row in
// formlar_data.
const QHash<QString, Senaryo> &senaryolar()
{
    using Zaman = RaporPlasiyerZamanRaporuV2PageState;
    using Aylik = RaporPlasiyerTahsilatAyBazliPageState;
    static const QHash<QString, Senaryo> h {
        { "time from the menu",
            [] {
                return zaman(Zaman(Zaman::Argumanlar::haritadan({ { "satisElemani", -1 } }), simdi().zaman));
            } },
        { "time, 12 then 15 chosen",
            [] { return zaman(Zaman({}, simdi().zaman), [](Zaman &s) {
                     // Two choices fill two fields: the first becomes satisElemaniId 12 and the
                     // whole list goes out as [12,15].
                     s.satisElemanlariSecildi({ 12, 15 });
                 }); } },
        { "time, choice cleared",
            [] {
                return zaman(Zaman({}, simdi().zaman), [](Zaman &s) {
                    s.satisElemanlariSecildi({ 12, 15 });
                    s.satisElemanlariSecildi({});
                });
            } },
        { "time from the day-end",
            [] {
                // Arguments from the day-end replace the default period. The end carries 23:59,
                // yet the form expects plain 2024/03/31, because this report sends dates without a
                // time.
                return zaman(Zaman(Zaman::Argumanlar::haritadan({ { "satisElemani", 12 },
                                       { "satisElemanlari", QVariantList { 12, 15 } }, { "tarih1", gun(2024, 3, 1) },
                                       { "tarih2", QDateTime(QDate(2024, 3, 31), QTime(23, 59)) } }),
                    simdi().zaman));
            } },
        { "time, a date picked in the drawer",
            [] {
                return zaman(Zaman({}, simdi().zaman), [](Zaman &s) {
                    s.tarihDegisti("tarih1", QDate(2024, 1, 2));
                    // Typed text that is no date keeps the date held.
                    s.tarihDegisti("tarih2", QString("31.02.2024"));
                });
            } },
        { "commission",
            [] {
                RaporPlasiyerHakedisPageState s;
                // init sends the request itself. Calling raporListeMetod as well would record a
                // second one and break the count of one in formlar.
                bekle(s.init());
                return QStringLiteral("/api/Raporlar/PlasiyerHakedisRaporu");
            } },
        { "commission, Seçiniz chosen again",
            [] {
                RaporPlasiyerHakedisPageState s;
                // The choice comes as text. A later "-1" has to undo "12", so the form equals that
                // of the untouched screen.
                s.satisElemaniSecildi("12");
                s.satisElemaniSecildi("-1");
                bekle(s.raporListeMetod());
                return QStringLiteral("/api/Raporlar/PlasiyerHakedisRaporu");
            } },
        { "monthly from the menu",
            [] {
                Aylik s({}, simdi().zaman.date());
                // This call comes before the report and adds no request on the report's path,
                // where formlar expects exactly one.
                s.plasiyerListeGetir();
                bekle(s.raporListeMetod());
                return QStringLiteral("/api/Raporlar/AylikSatisElemaniBazliTahsilatListesi");
            } },
        { "monthly from the day-end",
            [] {
                Aylik s(Aylik::Argumanlar::haritadan(
                            { { "satisElemani", 12 }, { "satisElemanlari", QVariantList { 12, 15 } } }),
                    simdi().zaman.date());
                s.plasiyerListeGetir();
                // No drop-down: the reference given stays.
                s.satisElemaniSecildi("40");
                bekle(s.raporListeMetod());
                return QStringLiteral("/api/Raporlar/AylikSatisElemaniBazliTahsilatListesi");
            } },
        { "location from the menu",
            [] {
                // The whole KavTarih is handed over, not only its QDateTime, since this form
                // carries microseconds. The period is one day: from 14:05:09.123456 on 2024-03-14
                // to the same time on the 15th.
                KonumRaporlariPageState s(
                    KonumRaporlariPageState::Argumanlar::haritadan({ { "kullanici", -1 } }), simdi());
                bekle(s.konumRaporlariGetir());
                return QStringLiteral("/api/DigerIslemler/KonumRaporlariGetir");
            } },
        { "location, no user chosen",
            [] {
                KonumRaporlariPageState s(KonumRaporlariPageState::Argumanlar::haritadan(
                                              { { "kullanici", 3 }, { "kullanicilar", QVariantList { 3 } } }),
                    simdi());
                // An empty choice has to override user 3 of the arguments in both places: clientID
                // goes back to -1 and satisElemanIdList to [].
                s.personelSecildi({});
                s.aranan = "Çiçek";
                bekle(s.konumRaporlariGetir());
                return QStringLiteral("/api/DigerIslemler/KonumRaporlariGetir");
            } },
        { "changed slips",
            [] {
                RaporDegistirilenFislerPageState s(simdi());
                // The default period reaches 30 days back: 2024-03-15 less 30 days is 2024-02-14,
                // as February 2024 has 29 days.
                bekle(s.init());
                return QStringLiteral("/api/Raporlar/DegistirilenFislerRaporu");
            } },
        { "changed slips, other operations and a picked date",
            [] {
                RaporDegistirilenFislerPageState s(simdi());
                s.modulSecildi("-99");
                // With false it is the end that changes: tarih2 becomes midnight of the picked
                // day, while tarih1 keeps the 14:05:09 of the default.
                s.tarihDegisti(false, QDate(2024, 3, 15));
                // The user, the codes and the search text are kept, not sent.
                s.kullaniciSecildi("42");
                s.metinDegisti("SPECODE1", "K1");
                s.aranan = "abc";
                bekle(s.raporGetir());
                return QStringLiteral("/api/Raporlar/DegistirilenFislerRaporu");
            } },
        { "system log",
            [] {
                RaporSistemLogPageState s(simdi());
                bekle(s.init());
                return QStringLiteral("/api/Raporlar/SistemLogRaporu");
            } },
        { "system log, other operations, a picked date and a search",
            [] {
                RaporSistemLogPageState s(simdi());
                s.modulSecildi("-99");
                s.tarihDegisti(false, QDate(2024, 3, 15));
                // The user and the HAREKET_KODU text are absent from the expected form. The search
                // text does go out here, unlike in the changed slips.
                s.kullaniciSecildi("42");
                s.metinDegisti("HAREKET_KODU", "H");
                s.aranan = "sil";
                bekle(s.sistemLogGetir());
                return QStringLiteral("/api/Raporlar/SistemLogRaporu");
            } },
        { "deleted lines",
            [] {
                RaporV806LogPageState s;
                // This state takes its clock as a function. It has to be set before the request,
                // because tarih2 of the form is expected to follow it.
                s.saat = simdi;
                s.aranan = "vida";
                bekle(s.logKayitlariMetod());
                return QStringLiteral("/api/belge/LogKayitGetir");
            } },
    };
    return h;
}

} // namespace

// The form of every request of the salesman and audit reports, with the clock fixed.
class DenetimRaporFormlariTest : public QObject
{
    Q_OBJECT
private:
    // Made anew by init for each data row, so recorded requests do not add up from row to row.
    std::unique_ptr<RaporTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<RaporTestOrtami>();
        // Each path that a scenario answers gets result 1 with an empty list, so a row is judged
        // by what was sent, not by what came back. The path of a new scenario belongs in this list
        // too.
        for (const char *y :
            { "/api/Raporlar/PlasiyerZamanRaporu", "/api/Raporlar/PlasiyerHakedisRaporu",
                "/api/Raporlar/AylikSatisElemaniBazliTahsilatListesi", "/api/DigerIslemler/KonumRaporlariGetir",
                "/api/Raporlar/DegistirilenFislerRaporu", "/api/Raporlar/SistemLogRaporu", "/api/belge/LogKayitGetir" })
            m_o->servis->sonucVer(QString::fromUtf8(y), 1, QVariantList());
    }
    void cleanup() { m_o.reset(); }

    void formlar_data()
    {
        QTest::addColumn<QString>("senaryo");
        QTest::addColumn<Form>("beklenen");
        QTest::addColumn<int>("yukleme");
        // The default period is 90 days to each side of the fixed day: 2023-12-16 and 2024-06-13
        // around 2024-03-15. The other time rows are copies of this form with only the differing
        // keys replaced.
        const Form zaman { { "tarih1", "2023/12/16" }, { "tarih2", "2024/06/13" }, { "satisElemaniId", "-1" },
            { "satisElemanIdList", "[]" } };
        QTest::newRow("time from the menu") << "time from the menu" << zaman << 1;
        Form secili = zaman;
        secili.insert("satisElemaniId", "12");
        secili.insert("satisElemanIdList", "[12,15]");
        QTest::newRow("time, 12 then 15 chosen") << "time, 12 then 15 chosen" << secili << 1;
        QTest::newRow("time, choice cleared") << "time, choice cleared" << zaman << 1;
        Form gunSonu = secili;
        gunSonu.insert("tarih1", "2024/03/01");
        gunSonu.insert("tarih2", "2024/03/31");
        QTest::newRow("time from the day-end") << "time from the day-end" << gunSonu << 1;
        Form cekmece = zaman;
        cekmece.insert("tarih1", "2024/01/02");
        QTest::newRow("time, a date picked in the drawer") << "time, a date picked in the drawer" << cekmece << 1;

        QTest::newRow("commission") << "commission" << Form { { "satisElemaniId", "-1" } } << 0;
        QTest::newRow("commission, Seçiniz chosen again")
            << "commission, Seçiniz chosen again" << Form { { "satisElemaniId", "-1" } } << 0;
        QTest::newRow("monthly from the menu")
            << "monthly from the menu"
            << Form { { "slsmanRef", "-1" }, { "satisElemanIdList", "[]" }, { "year", "2024" } } << 1;
        QTest::newRow("monthly from the day-end")
            << "monthly from the day-end"
            << Form { { "slsmanRef", "12" }, { "satisElemanIdList", "[12,15]" }, { "year", "2024" } } << 1;

        // An empty search text is still sent: the key has to be there with an empty value, or the
        // comparison of the maps fails.
        const Form konum { { "clientID", "-1" }, { "satisElemanIdList", "[]" }, { "konumTurleri", "[2,3,4,5,6,7,8,9]" },
            { "cariID", "-1" }, { "aranan", "" }, { "tarih1", "2024-03-14 14:05:09.123456" },
            { "tarih2", "2024-03-15 14:05:09.123456" } };
        QTest::newRow("location from the menu") << "location from the menu" << konum << 1;
        Form konumAranan = konum;
        konumAranan.insert("aranan", "Çiçek");
        QTest::newRow("location, no user chosen") << "location, no user chosen" << konumAranan << 1;

        // From the same clock as the system log, but in whole seconds: the fraction .123456 goes
        // out as .000.
        QTest::newRow("changed slips") << "changed slips"
                                       << Form { { "satis_elemani", "" }, { "modul_id", "-1" },
                                              { "tarih1", "2024-02-14 14:05:09.000" },
                                              { "tarih2", "2024-03-15 14:05:09.000" } }
                                       << 0;
        QTest::newRow("changed slips, other operations and a picked date")
            << "changed slips, other operations and a picked date"
            << Form { { "satis_elemani", "" }, { "modul_id", "-99" }, { "tarih1", "2024-02-14 14:05:09.000" },
                   { "tarih2", "2024-03-15 00:00:00.000" } }
            << 0;
        QTest::newRow("system log") << "system log"
                                    << Form { { "firma_adi", "" }, { "modul_id", "-1" },
                                           { "tarih1", "2024-02-14 14:05:09.123456" },
                                           { "tarih2", "2024-03-15 14:05:09.123456" }, { "aranan", "" } }
                                    << 0;
        QTest::newRow("system log, other operations, a picked date and a search")
            << "system log, other operations, a picked date and a search"
            << Form { { "firma_adi", "" }, { "modul_id", "-99" }, { "tarih1", "2024-02-14 14:05:09.123456" },
                   { "tarih2", "2024-03-15 00:00:00.000" }, { "aranan", "sil" } }
            << 0;
        // The scenario sets no start date, so the form begins at a constant 2000-01-01; only the
        // end follows the clock.
        QTest::newRow("deleted lines") << "deleted lines"
                                       << Form { { "tarih1", "2000-01-01 00:00:00.000" },
                                              { "tarih2", "2024-03-15 14:05:09.123456" }, { "personelID", "0" },
                                              { "aranan", "vida" }, { "tur", "0" } }
                                       << 0;
    }
    void formlar()
    {
        QFETCH(QString, senaryo);
        // QHash::value gives an empty std::function for an unknown name, and calling that throws,
        // so a misspelt name cannot pass unnoticed. The scenario has waited for its request when
        // it returns, which is why the list below is read without polling.
        const QString yol = senaryolar().value(senaryo)();
        const auto l = m_o->istekler(yol);
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().method, QByteArray("POST"));
        // The whole map is compared, so a surplus key fails just as a missing or different one
        // does. QTEST needs the value to have the very type of the column, hence the conversion to
        // Form.
        QTEST(Form(l.first().form), "beklenen");
        // Only the requests that ask for it show the loading overlay.
        QTEST(SayanYukleme::acilan, "yukleme");
    }
};

// A Q_OBJECT class declared in a .cpp needs the output of moc included after it, as the next line
// does.
KAV_TEST(DenetimRaporFormlariTest)
#include "tst_DenetimRaporFormlariTest.moc"
