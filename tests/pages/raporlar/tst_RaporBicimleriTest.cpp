/*
 * Checks that the report pages write dates, amounts and Turkish headers in one common way. No page
 * is opened and no service is asked: the tests call the static column lists and time functions of
 * the page states and render single cells with KwAdvancedTableCell::build. The same values go
 * through under Turkish and English, with the language file loaded just before the cell is
 * rendered. The loaded language is shared by the whole program, so cleanup() puts Turkish back.
 */
#include "BankaRaporlariState.h"
#include "CekSenetRaporlariPageState.h"
#include "KavTestRegistry.h"
#include "KarlilikAnaliziRaporlariPageState.h"
#include "KonumRaporlariPageState.h"
#include "KwAdvancedTableCell.h"
#include "RaporDegistirilenFislerPageState.h"
#include "RaporPlasiyerHakedisPageState.h"
#include "RaporPlasiyerZamanRaporuV2PageState.h"
#include "RaporSayfasiBack.h"
#include "RaporV806LogPageState.h"
#include "SeriLotHareketRaporPageState.h"
#include "SerilotSayimRaporuState.h"
#include "Static.h"
#include "StokRaporlariPageState.h"
#include "TestOrtami.h"

#include <QScopeGuard>
#include <QTest>
#include <functional>

namespace {

using Sutunlar = std::function<KwCells()>;
using Metin = std::function<QString(const QVariantMap &)>;

// The text a report's column shows for a value, found by the column's field.
Metin hucre(Sutunlar sutunlar, QString alan)
{
    // The column list is built anew at each call, not when the data row is made, so it is created
    // under the language the test has loaded by then.
    return [sutunlar, alan](const QVariantMap &satir) -> QString {
        for (const KwCellPtr &c : sutunlar())
            if (c->dataField == alan)
                return KwAdvancedTableCell::build(*c, satir);
        // A missing field gives a text no expectation matches, so the failure message names the
        // field.
        return QStringLiteral("<no column %1>").arg(alan);
    };
}

} // namespace

// QTest keeps data columns as metatypes; without these declarations the two std::function types
// could not go through addColumn and QFETCH. They have to stand outside the unnamed namespace and
// ahead of the first use.
Q_DECLARE_METATYPE(Metin)
Q_DECLARE_METATYPE(Sutunlar)

// Every report shows a date as 15.03.2024 (with the time, 15.03.2024 09:05) and an amount as
// 1.500,50, in Turkish and in English alike: neighbouring pages never disagree.
class RaporBicimleriTest : public QObject
{
    Q_OBJECT
private:
    // Made anew for each data row, as init() and cleanup() run around every one of them.
    std::unique_ptr<TestOrtami> m_ortam;

private Q_SLOTS:
    void init() { m_ortam = std::make_unique<TestOrtami>(); }
    void cleanup()
    {
        // birBicim and bankaTarihi can end with English loaded, also when they fail halfway;
        // cleanup() runs either way, so the next test starts in Turkish.
        Static::dilDosyasiYukle(QStringLiteral("tr"));
        m_ortam.reset();
    }

    void birBicim_data()
    {
        QTest::addColumn<Metin>("yer");
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<QString>("beklenen");
        const QString gun = QStringLiteral("2024-03-15T09:05:00");
        // `yer` turns a row into the shown text, either a state's own function or a column found
        // through hucre. `beklenen` is UTF-8 and holds for both languages.
        struct Yer
        {
            const char *ad;
            Metin yer;
            QVariantMap satir;
            const char *beklenen;
        };
        // Some edges the values cover: the text "1500.5" is read as a number and gives 1.500,50;
        // 1260.125 is cut to two decimals with the half rounded up, 1.260,13; a text that is no
        // date, "SKT yok", is shown unchanged; a date column drops the 09:05 while a time column
        // keeps it. Column lists that need an argument are wrapped in a lambda, since hucre calls
        // them without one.
        const QList<Yer> yerler {
            { "location report time", &KonumRaporlariPageState::zaman, { { "ISLEM_TARIHI", gun } },
                "15.03.2024 09:05" },
            { "V806 log time", &RaporV806LogPageState::zamanMetni, { { "TARIH", gun } }, "15.03.2024 09:05" },
            { "changed slips date", hucre(&RaporDegistirilenFislerPageState::sutunlar, "TARIH"), { { "TARIH", gun } },
                "15.03.2024" },
            { "changed slips amount", hucre(&RaporDegistirilenFislerPageState::sutunlar, "TUTAR"),
                { { "TUTAR", 860.4 } }, "860,40" },
            { "changed slips amount as text", hucre(&RaporDegistirilenFislerPageState::sutunlar, "TUTAR"),
                { { "TUTAR", "1500.5" } }, "1.500,50" },
            { "commission amount", hucre(&RaporPlasiyerHakedisPageState::sutunlar, "TUTAR"), { { "TUTAR", 2520 } },
                "2.520,00" },
            { "commission premium", hucre(&RaporPlasiyerHakedisPageState::sutunlar, "PRIM_TUTAR"),
                { { "PRIM_TUTAR", 75.6 } }, "75,60" },
            { "commission unit price", hucre(&RaporPlasiyerHakedisPageState::sutunlar, "FIYAT"),
                { { "FIYAT", 1260.125 } }, "1.260,13" },
            { "serial count time", hucre(&SerilotSayimRaporuState::sutunlar, "TARIH"), { { "TARIH", gun } },
                "15.03.2024 09:05" },
            { "salesman time report", hucre(&RaporPlasiyerZamanRaporuV2PageState::sutunlar, "TARIHZ"),
                { { "TARIHZ", gun } }, "15.03.2024 09:05" },
            { "cheque due date", hucre(&CekSenetRaporlariPageState::sutunlar, "DUEDATE"), { { "DUEDATE", gun } },
                "15.03.2024" },
            { "stock movements date", hucre([] { return StokRaporlariPageState::sutunlar(false); }, "DATE_"),
                { { "DATE_", gun } }, "15.03.2024" },
            { "serial/lot expiry", hucre(&SeriLotHareketRaporPageState::sutunlar, "EXPDATE"),
                { { "EXPDATE", "2026-06-30" } }, "30.06.2026" },
            { "serial/lot expiry not a date", hucre(&SeriLotHareketRaporPageState::sutunlar, "EXPDATE"),
                { { "EXPDATE", "SKT yok" } }, "SKT yok" },
            { "made date column", hucre([] { return KwCells { RaporSayfasiBack::tarihSutunu("Tarih", "T") }; }, "T"),
                { { "T", gun } }, "15.03.2024" },
        };
        // Each place is added twice with the same expected text, so 15 places make 30 rows. The
        // language goes last in the tag, after a comma and a space, because birBicim() reads it
        // from there.
        for (const char *dil : { "tr", "en" })
            for (const Yer &y : yerler)
                QTest::addRow("%s, %s", y.ad, dil) << y.yer << y.satir << QString::fromUtf8(y.beklenen);
    }
    void birBicim()
    {
        QFETCH(Metin, yer);
        QFETCH(QVariantMap, satir);
        QFETCH(QString, beklenen);
        // Takes the part after the last ", " of the tag: "cheque due date, en" gives "en". The
        // names themselves may hold a comma, but the language must stay last.
        const QString dil = QString::fromLatin1(QTest::currentDataTag()).section(QStringLiteral(", "), -1);
        QVERIFY(Static::dilDosyasiYukle(dil));
        // The call comes after the language is loaded, since both the columns and the cell text
        // are made inside it.
        QCOMPARE(yer(satir), beklenen);
    }

    // A bank report's date column, whatever its table calls it.
    void bankaTarihi()
    {
        for (const char *dil : { "tr", "en" }) {
            QVERIFY(Static::dilDosyasiYukle(QString::fromLatin1(dil)));
            // Counts the date columns found, as the loop would pass without checking anything if
            // there were none.
            int tarihli = 0;
            for (int tur : { 1, 2 })
                for (const KwCellPtr &c : BankaRaporlariState::sutunlar(tur))
                    if (c->cellType == EnmCellType::dateTime) {
                        ++tarihli;
                        // The column is typed dateTime, yet the expected text has the day only;
                        // the time 09:05 is dropped. The row is built with the column's own field
                        // name, so renamed fields still work.
                        QCOMPARE(KwAdvancedTableCell::build(*c, { { c->dataField, "2024-03-15T09:05:00" } }),
                            QString("15.03.2024"));
                    }
            // The count runs over both kinds together: it proves at least one date column per
            // language, not one for each kind.
            QVERIFY(tarihli > 0);
        }
    }

    // A Turkish header keeps its letters: "Döviz", "Şubat", never "Doviz", "Subat".
    void turkceBasliklar_data()
    {
        QTest::addColumn<Sutunlar>("sutunlar");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("beklenen");
        // Uses the second of the default definitions, at(1), for the column list; the ASCII field
        // names below must exist in it.
        const Sutunlar karlilik = [] {
            return KarlilikAnaliziRaporlariPageState::sutunlar(KarlilikAnaliziRaporlariPageState::varsayilanTanimlar().at(1));
        };
        const Sutunlar bankaHareket = [] { return BankaRaporlariState::sutunlar(2); };
        // Name, column list, field, header. The field keeps plain ASCII because it is the key into
        // the row ("Subat"), while the header is what the user reads ("Şubat").
        const QList<std::tuple<const char *, Sutunlar, const char *, const char *>> l {
            { "profitability currency", karlilik, "Doviz", "Döviz" },
            { "profitability February", karlilik, "Subat", "Şubat" },
            { "profitability May", karlilik, "Mayis", "Mayıs" },
            { "profitability August", karlilik, "Agustos", "Ağustos" },
            { "profitability September", karlilik, "Eylul", "Eylül" },
            { "profitability November", karlilik, "Kasim", "Kasım" },
            { "profitability December", karlilik, "Aralik", "Aralık" },
            { "bank debit USD", bankaHareket, "BORC_USD", "Borç(USD)" },
            { "bank debit EUR", bankaHareket, "BORC_EUR", "Borç(EUR)" },
        };
        // Fields and headers go through fromUtf8, so letters such as "ğ" and "ı" survive the way
        // from the source text.
        for (const auto &[ad, s, alan, beklenen] : l)
            QTest::newRow(ad) << s << QString::fromUtf8(alan) << QString::fromUtf8(beklenen);
    }
    void turkceBasliklar()
    {
        QFETCH(Sutunlar, sutunlar);
        QFETCH(QString, alan);
        QFETCH(QString, beklenen);
        // Loaded before sutunlar() is called, as the headers are compared in Turkish.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        QStringList basliklar;
        for (const KwCellPtr &c : sutunlar()) {
            // The header is compared inside the loop, so a list lacking the field would slip
            // through here.
            if (c->dataField == alan)
                QCOMPARE(c->header, beklenen);
            basliklar << c->dataField;
        }
        // Catches that case: the field must have been met, and the message lists the fields that
        // were there.
        QVERIFY2(basliklar.contains(alan), qPrintable(basliklar.join(u',')));
    }
};

KAV_TEST(RaporBicimleriTest)
#include "tst_RaporBicimleriTest.moc"
