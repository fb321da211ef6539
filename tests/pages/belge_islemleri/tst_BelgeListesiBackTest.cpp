/*
 * Tests a document list from the local tables up to the page: local queries, requests to the ERP
 * and their answers, the filter dialog, the picker modes and the copying of a document. Each test
 * gets a new environment with its own fake service and a newly made header view. Headers are
 * written straight to M_ORDER_FICHE, and service answers are set before the code that asks for
 * them runs. Coroutines are either run to their end at once, or started and held while the test
 * acts on an open dialog or a second request.
 */
#include "BelgeGirisOrtami.h"
#include "BllViewSiparisBaslik.h"
#include "IslemSonucu.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwDateTime.h"
#include "belge_listesi/BelgeListesiBack.h"
#include "belge_listesi/BelgeListesiPage.h"
#include "belge_listesi/BelgeListesiPageState.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <qcoro/qcorotask.h>

namespace {

// Blocks the test while the event loop runs until the task ends, then hands over its result. The
// task is moved in because it cannot be copied.
template <typename T> T bekle(QCoro::Task<T> t)
{
    return QCoro::waitFor(std::move(t));
}

// waitFor does not carry an exception out; the task catches it itself.
QCoro::Task<bool> hataVerir(BelgeListesiBack &back, bool siparis)
{
    // The result is true just for an exception derived from std::exception. A call that returns
    // normally gives false, so the check on this helper fails when the expected error does not
    // come.
    try {
        co_await back.erpFisGetir({}, siparis);
    } catch (const std::exception &) {
        co_return true;
    }
    co_return false;
}

// Writes one header and returns its id, or -1 if none came back. The defaults make an unsent order
// of customer 42 dated 10 May 2024, and alanlar replaces them field by field, so a test states
// just what matters to it.
qint64 baslik(const QVariantMap &alanlar)
{
    QVariantMap s { { QStringLiteral("M_TYPE"), 1 }, { QStringLiteral("TRCODE"), 1 }, { QStringLiteral("IS_SYNC"), 0 },
        { QStringLiteral("STATUS"), 1 }, { QStringLiteral("CLIENTREF"), 42 },
        { QStringLiteral("DATE_"), QStringLiteral("2024-05-10T10:00:00.000") },
        { QStringLiteral("FICHENO"), QStringLiteral("F1") } };
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it)
        s.insert(it.key(), it.value());
    return BaseRepository(QStringLiteral("M_ORDER_FICHE")).insertOrUpdate(s, true).value_or(-1);
}

// By default -1 leaves both states open. The limits carry odd times on purpose, 12:00 on 1 May and
// 08:00 on 10 May: the list must widen them to whole days, which the "whole days" row checks.
QVariantMap filtre(qint64 sync = -1, qint64 durum = -1)
{
    return { { QStringLiteral("IS_SYNC"), sync }, { QStringLiteral("SIP_DURUM"), durum },
        { QStringLiteral("TARIH1"), QDateTime(QDate(2024, 5, 1), QTime(12, 0)) },
        { QStringLiteral("TARIH2"), QDateTime(QDate(2024, 5, 10), QTime(8, 0)) } };
}

QStringList numaralar(const QList<QVariantMap> &satirlar)
{
    QStringList l;
    for (const QVariantMap &s : satirlar)
        l << s.value(QStringLiteral("FICHENO")).toString();
    return l;
}

} // namespace

class BelgeListesiBackTest : public QObject
{
    Q_OBJECT
private:
    // Owned here and replaced for each test, so tables and recorded service requests do not carry
    // over.
    std::unique_ptr<BelgeGirisOrtami> m_o;

private Q_SLOTS:
    // Turkish is the language the tests expect at their start; a test that loads another one has
    // to load Turkish again.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        // The environment comes before the view, because the view is made over the tables the
        // environment provides.
        m_o = std::make_unique<BelgeGirisOrtami>();
        BllViewSiparisBaslik().createOrderFicheView(true);
    }
    void cleanup()
    {
        // The row limit sits in shared settings. Removing it here works even when a test stops
        // halfway, so a limit of 3 does not shorten the lists of later tests.
        Static::ayarlarJson().remove(QStringLiteral("LIST_AMOUNT"));
        m_o.reset();
    }

    void yerelListe_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QVariantList>("basliklar"); // {FICHENO, IS_SYNC, STATUS, DATE_}
        QTest::addColumn<QVariantMap>("filtre");
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("beklenen");
        const QString gun = QStringLiteral("2024-05-05T09:00:00.000");
        // Send state -1 does not mean every row: S7 with state 7 and SN with NULL are left out.
        // The rest come back newest id first, the reverse of the order they were written in.
        QTest::newRow("send states 0-3 only")
            << 2
            << QVariantList { QVariantList { "S0", 0, 1, gun }, QVariantList { "S1", 1, 1, gun },
                   QVariantList { "S2", 2, 1, gun }, QVariantList { "S3", 3, 1, gun }, QVariantList { "S7", 7, 1, gun },
                   QVariantList { "SN", QVariant(), 1, gun } }
            << filtre() << QString() << QStringList { "S3", "S2", "S1", "S0" };
        QTest::newRow("one send state") << 2
                                        << QVariantList { QVariantList { "S0", 0, 1, gun },
                                               QVariantList { "S2", 2, 1, gun } }
                                        << filtre(2) << QString() << QStringList { "S2" };
        // With the order state left open, -1, 0, 1, 2 and 4 pass, while E with 3 and N with NULL
        // drop out.
        QTest::newRow("order states, never NULL")
            << 1
            << QVariantList { QVariantList { "M1", 0, -1, gun }, QVariantList { "A", 0, 0, gun },
                   QVariantList { "B", 0, 1, gun }, QVariantList { "C", 0, 2, gun }, QVariantList { "D", 0, 4, gun },
                   QVariantList { "E", 0, 3, gun }, QVariantList { "N", 0, QVariant(), gun } }
            << filtre() << QString() << QStringList { "D", "C", "B", "A", "M1" };
        QTest::newRow("order state chosen")
            << 1 << QVariantList { QVariantList { "B", 0, 1, gun }, QVariantList { "D", 0, 4, gun } } << filtre(-1, 4)
            << QString() << QStringList { "D" };
        // The filter asks for order state 4 and the row has NULL, yet it is listed, because kind 2
        // does not look at that field.
        QTest::newRow("order state ignored for invoices")
            << 2 << QVariantList { QVariantList { "N", 0, QVariant(), gun } } << filtre(-1, 4) << QString()
            << QStringList { "N" };
        // "last" is written before "first", so the expected order also shows that rows are sorted
        // by id: sorting by date, newest first, would put "last" on top.
        QTest::newRow("whole days") << 2
                                    << QVariantList { QVariantList { "last", 0, 1, "2024-05-10T23:59:00.000" },
                                           QVariantList { "first", 0, 1, "2024-05-01T00:00:00.000" },
                                           QVariantList { "after", 0, 1, "2024-05-11T00:00:00.000" },
                                           QVariantList { "before", 0, 1, "2024-04-30T23:59:00.000" } }
                                    << filtre() << QString() << QStringList { "first", "last" };
        // "b1" is found inside "AB12", so the search ignores case and matches in the middle of the
        // number.
        QTest::newRow("search by number")
            << 2 << QVariantList { QVariantList { "AB12", 0, 1, gun }, QVariantList { "CD34", 0, 1, gun } } << filtre()
            << QStringLiteral("b1") << QStringList { "AB12" };
        QTest::newRow("a quote is literal")
            << 2 << QVariantList { QVariantList { "O'NE", 0, 1, gun }, QVariantList { "X", 0, 1, gun } } << filtre()
            << QStringLiteral("O'N") << QStringList { "O'NE" };
        // The text is looked for as typed. If it became part of the SQL condition, X would be
        // returned.
        QTest::newRow("quote injection finds nothing") << 2 << QVariantList { QVariantList { "X", 0, 1, gun } }
                                                       << filtre() << QStringLiteral("' OR 1=1 --") << QStringList {};
    }
    void yerelListe()
    {
        QFETCH(int, tur);
        QFETCH(QVariantList, basliklar);
        QFETCH(QVariantMap, filtre);
        QFETCH(QString, aranan);
        QFETCH(QStringList, beklenen);
        for (const QVariant &b : basliklar) {
            const QVariantList l = b.toList();
            baslik({ { "M_TYPE", tur }, { "FICHENO", l.at(0) }, { "IS_SYNC", l.at(1) }, { "STATUS", l.at(2) },
                { "DATE_", l.at(3) } });
        }
        // A header of another kind goes into every case. Its default date, 10 May at 10:00, lies
        // inside the filter's days, so in the cases with open states just its M_TYPE keeps it out.
        baslik({ { "M_TYPE", tur == 1 ? 2 : 1 }, { "FICHENO", "other kind" } });
        BelgeListesiBack back;
        QCOMPARE(numaralar(bekle(back.belgeListesi(tur, filtre, aranan))), beklenen);
    }

    // A local row's kind reads in the user's language.
    void yerelSatirTuruDilde_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<int>("mType");
        QTest::addColumn<int>("trCode");
        QTest::addColumn<QString>("tur");
        QTest::newRow("wholesale, English") << "en" << 2 << 8 << "Wholesale Sales Invoice";
        QTest::newRow("retail, English") << "en" << 2 << 7 << "Retail Sales Invoice";
        QTest::newRow("retail, Turkish") << "tr" << 2 << 7 << "Perakende Satış Faturası";
        QTest::newRow("retail return, English") << "en" << 2 << 2 << "Retail Sales Return Invoice";
        QTest::newRow("retail return, Turkish") << "tr" << 2 << 2 << "Perakende Satış İade Faturası";
        // The same TRCODE reads differently by M_TYPE: code 1 is a purchase invoice under 2 and a
        // purchase dispatch note under 3.
        QTest::newRow("purchase, English") << "en" << 2 << 1 << "Purchase Invoice";
        QTest::newRow("sales return, English") << "en" << 2 << 3 << "Sales Return Invoice";
        QTest::newRow("purchase return, English") << "en" << 2 << 6 << "Purchase Return Invoice";
        QTest::newRow("purchase order, English") << "en" << 1 << 2 << "Purchase Order";
        QTest::newRow("dispatch note, English") << "en" << 3 << 8 << "Sales Dispatch Note";
        QTest::newRow("purchase dispatch note, English") << "en" << 3 << 1 << "Purchase Dispatch Note";
        QTest::newRow("purchase return note, English") << "en" << 3 << 6 << "Purchase Return Dispatch Note";
        QTest::newRow("sales return note, English") << "en" << 3 << 3 << "Sales Return Dispatch Note";
        // A code without a name of its own, here 5, falls back to the general text.
        QTest::newRow("other, English") << "en" << 2 << 5 << "Other transactions";
    }
    void yerelSatirTuruDilde()
    {
        QFETCH(QString, dil);
        QFETCH(int, mType);
        QFETCH(int, trCode);
        QFETCH(QString, tur);
        const qint64 id = baslik({ { "M_TYPE", mType }, { "TRCODE", trCode } });
        // The language is changed before the page is built and the view row is read, so both work
        // under the tested language.
        QVERIFY(Static::dilDosyasiYukle(dil));
        BelgeListesiPage sayfa(BelgeListesiArgumanlari::argumanlardan({ { "modul", 2 } }));
        // The calls to value give an empty map or text when a row or column is missing, so a
        // failed lookup ends in a failed comparison and not in a crash.
        const QStringList metinler = sayfa.yerelMetinler(BllViewSiparisBaslik().getAll({ { "PK_ID", id } }).value(0));
        // Turkish comes back before the comparison, because a failing QCOMPARE leaves the function
        // at once and would pass the tested language on to the next test.
        Static::dilDosyasiYukle(QStringLiteral("tr"));
        QCOMPARE(metinler.value(3), tur);
    }

    // The local tab without documents says so, as a notification's link opens it.
    void yerelBosListe()
    {
        // Tab 0 is the local one. Customer -1 sets no limit: the header written further down
        // belongs to customer 42 and is still listed.
        const QVariantMap a { { "modul", 1 }, { "baslangicSekmesi", 0 }, { "sayfaTipi", "standart" }, { "tamSayfa", true },
            { "musteri", -1 } };
        {
            BelgeListesiPage sayfa(BelgeListesiArgumanlari::argumanlardan(a));
            QTRY_VERIFY(sayfa.findChild<QLabel *>(QStringLiteral("yerelBos")));
            QCOMPARE(sayfa.findChild<QLabel *>(QStringLiteral("yerelBos"))->text(),
                Static::getLangData("Kayıt bulunamadı"));
        }
        // No days are set in this test, so the page's own default filter applies; the header is
        // dated now to fall inside it.
        baslik({ { "DATE_", QDateTime::currentDateTime().toString("yyyy-MM-ddTHH:mm:ss.zzz") }, { "STATUS", 1 } });
        BelgeListesiPage sayfa(BelgeListesiArgumanlari::argumanlardan(a));
        QTRY_COMPARE(sayfa.state().yerelSatirlar().size(), 1);
        // Gives the page a few turns of the event loop to act on the new rows before the hint's
        // absence is checked.
        QTest::qWait(20);
        QVERIFY(!sayfa.findChild<QLabel *>(QStringLiteral("yerelBos")));
    }

    // A view left by an older program is made again at start-up, so a retail return gets
    // its own kind there too.
    void eskiGorunumYenilenir()
    {
        BaseRepository db(QStringLiteral("VW_ORDER_FICHE"));
        db.execRawQuery(QStringLiteral("DROP VIEW IF EXISTS VW_ORDER_FICHE"));
        db.execRawQuery(QStringLiteral("CREATE VIEW VW_ORDER_FICHE AS SELECT PK_ID, M_TYPE, TRCODE, "
                                       "'Diğer işlemler' AS ISLEM_TUR_ADI FROM M_ORDER_FICHE"));
        const qint64 id = baslik({ { "M_TYPE", 2 }, { "TRCODE", 2 } });
        // init passes true, this call passes false: even then an outdated view has to be replaced.
        BllViewSiparisBaslik().createOrderFicheView(false);
        QCOMPARE(BllViewSiparisBaslik().getAll({ { "PK_ID", id } }).value(0).value("ISLEM_TUR_ADI").toString(),
            QString("Perakende Satış İade Faturası"));
    }

    void musteriAdiVeKoduylaArar()
    {
        // Header A gets this customer and B gets 42. Neither document number contains "zeynep" or
        // "z9", so a match can come just from the card's name or code, again ignoring case.
        BaseRepository(QStringLiteral("M_CLCARD"))
            .insertOrUpdate({ { "LOGICALREF", 43 }, { "CODE", "Z9" }, { "DEFINITION_", "Zeynep Ltd" } });
        baslik({ { "M_TYPE", 2 }, { "FICHENO", "A" }, { "CLIENTREF", 43 }, { "DATE_", "2024-05-05T09:00:00.000" } });
        baslik({ { "M_TYPE", 2 }, { "FICHENO", "B" }, { "CLIENTREF", 42 }, { "DATE_", "2024-05-05T09:00:00.000" } });
        BelgeListesiBack back;
        QCOMPARE(numaralar(bekle(back.belgeListesi(2, filtre(), QStringLiteral("zeynep")))), QStringList { "A" });
        QCOMPARE(numaralar(bekle(back.belgeListesi(2, filtre(), QStringLiteral("z9")))), QStringList { "A" });
    }

    void enYuksekIdlerKalir()
    {
        // With a limit of 3 and five headers, the three highest ids must stay. Cutting before
        // sorting could keep 1, 2 and 3 instead.
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), 3);
        for (int i = 1; i <= 5; ++i)
            baslik({ { "M_TYPE", 2 }, { "FICHENO", QString::number(i) }, { "DATE_", "2024-05-05T09:00:00.000" } });
        BelgeListesiBack back;
        QCOMPARE(numaralar(bekle(back.belgeListesi(2, filtre(), QString()))), (QStringList { "5", "4", "3" }));
    }

    void basliklar()
    {
        QCOMPARE(BelgeListesiBack::titleGetir(2), Static::getLangData(QStringLiteral("FaturalarPage")));
        QCOMPARE(BelgeListesiBack::titleGetir(3), Static::getLangData(QStringLiteral("IrsaliyelerPage")));
        // Kinds other than 2 and 3 share the orders title, and that includes 0 and 4, which have
        // no title of their own.
        for (int t : { 0, 1, 4 })
            QCOMPARE(BelgeListesiBack::titleGetir(t), Static::getLangData(QStringLiteral("SiparislerPage")));
    }

    void erpIstegi_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<bool>("tumHakki");
        QTest::addColumn<QVariant>("plasiyer");
        QTest::addColumn<QVariant>("kodlar");
        QTest::addColumn<QString>("slsman");
        QTest::addColumn<QString>("trCodeArray");
        QTest::addColumn<QString>("belgeTuru");
        // With neither the right nor a passed salesman, the request takes the 77 stored for the
        // signed-in person. Orders send an empty code list by default, where invoices and dispatch
        // notes send 1 to 10.
        QTest::newRow("order, own salesman") << 1 << false << QVariant() << QVariant() << "77"
                                             << "[]"
                                             << "0";
        QTest::newRow("invoice, passed salesman") << 2 << false << QVariant(12) << QVariant() << "12"
                                                  << "[1,2,3,4,5,6,7,8,9,10]"
                                                  << "1";
        // The right to see every document wins: salesman 12 is passed, yet -1 is sent, which asks
        // for no particular salesman.
        QTest::newRow("right beats passed salesman") << 3 << true << QVariant(12) << QVariant() << "-1"
                                                     << "[1,2,3,4,5,6,7,8,9,10]"
                                                     << "0";
        QTest::newRow("caller's codes") << 2 << false << QVariant() << QVariant(QVariantList { 8 }) << "77"
                                        << "[8]"
                                        << "1";
        // The comparison is on exact text: the caller's list is written with a space after the
        // comma, the default list without one.
        QTest::newRow("several codes") << 1 << true << QVariant() << QVariant(QVariantList { 7, 8 }) << "-1"
                                       << "[7, 8]"
                                       << "0";
    }
    void erpIstegi()
    {
        QFETCH(int, tur);
        QFETCH(bool, tumHakki);
        QFETCH(QVariant, plasiyer);
        QFETCH(QVariant, kodlar);
        // ID and CLIENT_SLSMAN_REF differ, 5 against 77, so sending the wrong one of the two would
        // show.
        KavLocalStorage().setLocalStorageString(QStringLiteral("personel"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { "ID", 5 }, { "CLIENT_SLSMAN_REF", 77 } })));
        // Each document kind has its own right. Just the one for the tested kind is written, so
        // reading the right of another kind would fail the row where it is granted.
        const char *hak = tur == 1 ? "TUM_SIPARISLERI_GOREBILSIN"
            : tur == 2             ? "TUM_FATURALARI_GOREBILSIN"
                                   : "TUM_IRSALIYELERI_GOREBILSIN";
        KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { "YETKI_ROOT",
                QVariantMap { { "BELGE_YETKI", QVariantMap { { QLatin1String(hak), tumHakki ? 1 : 0 } } } } } })));
        QVariantMap a { { "modul", tur }, { "musteri", 42 } };
        // An invalid variant means the argument is left out altogether, which is what makes the
        // request fall back to its defaults.
        if (plasiyer.isValid())
            a.insert(QStringLiteral("plasiyerRef"), plasiyer);
        if (kodlar.isValid())
            a.insert(QStringLiteral("trKodlari"), kodlar);
        BelgeListesiPageState st(BelgeListesiArgumanlari::argumanlardan(a));
        // Replaces the default start day, so that the date text in the request can be compared
        // with a fixed value.
        st.filtre.insert(QStringLiteral("TARIH1"), QDateTime(QDate(2024, 5, 17), QTime(0, 0)));
        const KavHttp::Form f = st.erpIstegi();
        // QTEST compares with the named column of the current data row; the plain comparisons
        // below hold for every row.
        QTEST(f.value("slsman_ref"), "slsman");
        QTEST(f.value("trCodeArray"), "trCodeArray");
        QTEST(f.value("belge_turu"), "belgeTuru");
        QCOMPARE(f.value("tarih1"), QStringLiteral("2024-05-17 00:00:00.000"));
        QCOMPARE(f.value("cari_id"), QStringLiteral("42"));
        QCOMPARE(f.value("skip"), QStringLiteral("-1"));
        QCOMPARE(f.value("status"), QStringLiteral("-1"));
    }

    void erpSiralamasi()
    {
        QList<QVariantMap> l;
        // Each ID is the row's place before sorting. By number the order is "x" as 0, then 1, 2
        // and 10, giving 5, 6, 3, 1; sorting as text would put "10" before "2". The empty text,
        // the word "null" and the missing value follow as 0, 2, 4.
        for (const QVariant &v : QVariantList { "", "10", "null", "2", QVariant(), "x", "1" })
            l << QVariantMap { { "DOCTRACKINGNR", v }, { "ID", l.size() } };
        BelgeListesiBack::erpSirala(l);
        QVariantList ids;
        for (const QVariantMap &s : l)
            ids << s.value("ID");
        // "x" counts as 0; the empty ones keep their order at the end
        QCOMPARE(ids, (QVariantList { 5, 6, 3, 1, 0, 2, 4 }));
        // many empty rows among numbers never upset the sort
        QList<QVariantMap> cok;
        // Every third row is empty, the others count down from 499, so the row with i = 499 holds
        // "1" and must end up first. The long mixed list gives an inconsistent comparison room to
        // show itself.
        for (int i = 0; i < 500; ++i)
            cok << QVariantMap { { "DOCTRACKINGNR",
                i % 3 == 0 ? QVariant(QString()) : QVariant(QString::number(500 - i)) } };
        BelgeListesiBack::erpSirala(cok);
        QVERIFY(cok.last().value("DOCTRACKINGNR").toString().isEmpty());
        QCOMPARE(cok.first().value("DOCTRACKINGNR").toString(), QStringLiteral("1"));
    }

    void satirZamaniVeKontrol()
    {
        // Day and month are padded to two digits, hour and minute are not: 09:05 becomes "9:5".
        QCOMPARE(BelgeListesiBack::satirZamani(
                     QStringLiteral("2024-03-05T09:05:00.000"), QStringLiteral("2024-03-05T09:05:00.000")),
            QStringLiteral("05.03.2024 - 9:5"));
        QCOMPARE(BelgeListesiBack::kontrolTuru(2), qMakePair(1, 2));
        QCOMPARE(BelgeListesiBack::kontrolTuru(3), qMakePair(3, 1));
        QCOMPARE(BelgeListesiBack::kontrolTuru(1), qMakePair(1, 1));
    }

    void erpListesiHatasiDuser()
    {
        // The answer reports success but carries an object where a list is expected; for orders
        // this must surface as an exception and not as an empty list.
        m_o->servis->sonucVer(QStringLiteral("/api/Belge/LogoSiparisListesi"), 1, QVariantMap { { "a", 1 } });
        BelgeListesiBack back;
        QVERIFY(bekle(hataVerir(back, true)));
        // Passing false for siparis sends the same method to the stock slip path, where a proper
        // list gives its one row.
        m_o->servis->sonucVer(
            QStringLiteral("/api/Belge/LogoStokFisListesi"), 1, QVariantList { QVariantMap { { "LOGICALREF", 3 } } });
        QCOMPARE(bekle(back.erpFisGetir({}, false)).size(), 1);
        // Result 99 without data gives an empty list here, so this call's failure looks the same
        // to its caller as a list without rows.
        m_o->servis->sonucVer(QStringLiteral("/api/Belge/LogoStokFisListesi"), 99, QVariant());
        QVERIFY(
            bekle(back.erpStokFisListesi("a", QDateTime::currentDateTime(), QDateTime::currentDateTime(), { 11, 12 }))
                .isEmpty());
        // The earlier call with false went to this path too, so the last request is the one that
        // carries the codes 11 and 12.
        const auto istek = m_o->servis->isteklerYolu(QStringLiteral("/api/Belge/LogoStokFisListesi")).last();
        QCOMPARE(istek.form.value("trCodeArray"), QStringLiteral("[11,12]"));
        QCOMPARE(istek.form.value("take"), QStringLiteral("1000"));
    }

    void yalnizSonCevapGorunur()
    {
        int sayac = 0;
        // Each answer holds its own request number as LOGICALREF, and the first one is held back
        // 400 ms. The second request is thus answered first, and the row that stays tells which
        // answer won.
        m_o->servis->isleyici(QStringLiteral("/api/Belge/LogoSiparisListesi"), [&sayac](const FakeService::Istek &) {
            FakeService::Cevap c;
            ++sayac;
            const int no = sayac;
            c.gecikmeMs = no == 1 ? 400 : 0;
            c.body = IslemSonucu::fromJson(
                { { "Sonuc", 1 }, { "SonucJSON", QVariantList { QVariantMap { { "LOGICALREF", no } } } } })
                         .toJsonText();
            return c;
        });
        BelgeListesiPageState st(BelgeListesiArgumanlari::argumanlardan({ { "modul", 1 } }));
        // The task starts running as soon as it is created, so the request goes out without being
        // awaited.
        auto ilk = st.onlineBelgeListesiGetir();
        // The first request is at the service before the second leaves: the delay goes by
        // arrival, and two connections may otherwise arrive the other way round.
        QTRY_COMPARE(m_o->servis->isteklerYolu(QStringLiteral("/api/Belge/LogoSiparisListesi")).size(), 1);
        auto ikinci = st.onlineBelgeListesiGetir();
        QCoro::waitFor(std::move(ikinci));
        // The late answer must have been handled before the check, or the test would pass without
        // trying the case. It also ends the last use of the counter captured by reference.
        QCoro::waitFor(std::move(ilk));
        QCOMPARE(st.erpSatirlar().size(), 1);
        QCOMPARE(st.erpSatirlar().first().value("LOGICALREF").toInt(), 2);
    }

    // A failed ERP load, whichever way it fails, keeps the rows of the last one under the
    // error bar, never the empty tab's hint; "Tekrar Dene" asks again and the bar goes.
    void erpHatasiSatirlariKorur_data()
    {
        QTest::addColumn<int>("durum"); // answer's status; 0: Sonuc 99 with a text, no list
        QTest::newRow("path not served") << 404;
        QTest::newRow("server error") << 500;
        QTest::newRow("refused by the service") << 0;
    }
    void erpHatasiSatirlariKorur()
    {
        QFETCH(int, durum);
        const QString yol = QStringLiteral("/api/Belge/LogoSiparisListesi");
        bool bozuk = false;
        // bozuk is captured by reference, so the test can switch the service between failing and
        // working while the page stays open.
        m_o->servis->isleyici(yol, [&bozuk, durum](const FakeService::Istek &) {
            FakeService::Cevap c;
            // With durum 0 this branch is skipped: the answer arrives as a normal response, but
            // with result 99 and a text where the rows should be.
            if (bozuk && durum) {
                c.status = durum;
                return c;
            }
            const QVariant satirlar = QVariantList { QVariantMap { { "LOGICALREF", 5 }, { "FICHENO", "E5" } } };
            c.body = IslemSonucu::fromJson({ { "Sonuc", bozuk ? 99 : 1 },
                                               { "SonucJSON", bozuk ? QVariant(QStringLiteral("hata")) : satirlar } })
                         .toJsonText();
            return c;
        });
        // Starting on tab 1 makes the page load the ERP list by itself. Waiting for its row makes
        // sure there is something to keep when the next load fails.
        BelgeListesiPage sayfa(BelgeListesiArgumanlari::argumanlardan({ { "modul", 1 }, { "baslangicSekmesi", 1 } }));
        QTRY_VERIFY(sayfa.findChild<QWidget *>(QStringLiteral("erpSatir")));

        bozuk = true;
        bekle(sayfa.state().onlineBelgeListesiGetir());
        QTRY_VERIFY(sayfa.findChild<QWidget *>(QStringLiteral("yuklemeHatasi")));
        QCOMPARE(sayfa.findChild<QLabel *>(QStringLiteral("yuklemeHatasiMetni"))->text(),
            QStringLiteral("Liste yüklenemedi."));
        // The old row must still be drawn, the empty hint must be absent and the state must still
        // hold the row: the page and its data are checked separately.
        QVERIFY(sayfa.findChild<QWidget *>(QStringLiteral("erpSatir")));
        QVERIFY(!sayfa.findChild<QWidget *>(QStringLiteral("erpBos")));
        QCOMPARE(sayfa.state().erpSatirlar().size(), 1);

        bozuk = false;
        // Counted before the click, so the check shows that one tap sends exactly one more
        // request.
        const auto onceki = m_o->servis->isteklerYolu(yol).size();
        sayfa.findChild<QPushButton *>(QStringLiteral("tekrarDene"))->click();
        QTRY_COMPARE(m_o->servis->isteklerYolu(yol).size(), onceki + 1);
        QTRY_VERIFY(!sayfa.findChild<QWidget *>(QStringLiteral("yuklemeHatasi")));
        QTRY_VERIFY(sayfa.findChild<QWidget *>(QStringLiteral("erpSatir")));
    }

    // The tabs and the filter sheet speak the chosen language.
    void metinler_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QStringList>("metinler"); // the two tabs, the filter sheet's title
        QTest::newRow("Turkish") << "tr" << QStringList { "Yerel", "Logo Erp", "Filtre" };
        QTest::newRow("English") << "en" << QStringList { "Local", "Logo ERP", "Filter" };
    }
    void metinler()
    {
        QFETCH(QString, dil);
        QFETCH(QStringList, metinler);
        QVERIFY(Static::dilDosyasiYukle(dil));
        // The page asks for orders when it opens, so an empty answer has to be ready before it is
        // built.
        m_o->servis->sonucVer(QStringLiteral("/api/Belge/LogoSiparisListesi"), 1, QVariantList {});
        // The texts are collected first and compared after the page is gone and Turkish is loaded
        // again, so a mismatch does not leave the other language behind.
        QStringList gorulen;
        {
            BelgeListesiPage sayfa(BelgeListesiArgumanlari::argumanlardan({ { "modul", 1 } }));
            auto *sekmeler = sayfa.findChild<QTabWidget *>();
            gorulen << sekmeler->tabText(0) << sekmeler->tabText(1);
            // The call runs up to the open dialog before it returns, which is why the dialog can
            // be looked up right away.
            auto gorev = sayfa.filtre();
            // If no dialog is found, the list stays one text short and the comparison at the end
            // reports it.
            if (auto *d = sayfa.findChild<QDialog *>(QStringLiteral("kwAltSayfa"))) {
                gorulen << d->findChild<QLabel *>(QStringLiteral("kwAltSayfaBaslik"))->text();
                // Closing the dialog lets the held task finish; otherwise the wait below would not
                // return.
                d->reject();
            }
            QCoro::waitFor(std::move(gorev));
        }
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        QCOMPARE(gorulen, metinler);
    }

    // Picker modes: a single choice closes with the tapped row; a multiple choice toggles rows
    // and closes with the chosen ones.
    void seciciModlari()
    {
        m_o->servis->sonucVer(QStringLiteral("/api/Belge/LogoSiparisListesi"), 1, QVariantList {});
        const QVariantMap a { { "LOGICALREF", 7 }, { "FICHENO", "E7" } };
        const QVariantMap b { { "LOGICALREF", 8 }, { "FICHENO", "E8" } };
        // Collects every close signal, so its size tells apart no close, one close and a repeated
        // one.
        QList<QVariant> kapanis;
        BelgeListesiPageState tekli(BelgeListesiArgumanlari::argumanlardan({ { "modul", 1 }, { "sayfaTipi", "tekliSecim" } }));
        connect(&tekli, &BelgeListesiPageState::kapat, this, [&kapanis](const QVariant &v) { kapanis << v; });
        bekle(tekli.erpTiklandi(nullptr, a));
        QCOMPARE(kapanis.size(), 1);
        QCOMPARE(kapanis.first().toMap().value("FICHENO").toString(), QStringLiteral("E7"));

        kapanis.clear();
        BelgeListesiPageState coklu(BelgeListesiArgumanlari::argumanlardan({ { "modul", 1 }, { "sayfaTipi", "cokluSecim" } }));
        connect(&coklu, &BelgeListesiPageState::kapat, this, [&kapanis](const QVariant &v) { kapanis << v; });
        // Row a is tapped twice with b in between, so taking a out must leave b chosen. No tap may
        // close the page in this mode.
        bekle(coklu.erpTiklandi(nullptr, a));
        bekle(coklu.erpTiklandi(nullptr, b));
        bekle(coklu.erpTiklandi(nullptr, a)); // a second tap takes it out again
        QVERIFY(kapanis.isEmpty());
        QVERIFY(coklu.secilenlerdeVarmi(b));
        QVERIFY(!coklu.secilenlerdeVarmi(a));
        // Finishing is what sends the close signal, with a list even for one row, where the single
        // mode sends the row itself.
        coklu.secimiBitir();
        QCOMPARE(kapanis.size(), 1);
        const QVariantList secilen = kapanis.first().toList();
        QCOMPARE(secilen.size(), 1);
        QCOMPARE(secilen.first().toMap().value("FICHENO").toString(), QStringLiteral("E8"));
    }

    // The filter dialog: the send state, order kind and days chosen in it are kept and make
    // the next local query and ERP request once its check is tapped; a dismissed dialog
    // loads nothing.
    void filtrePenceresi()
    {
        const QString yol = QStringLiteral("/api/Belge/LogoSiparisListesi");
        m_o->servis->sonucVer(yol, 1, QVariantList {});
        const QString gun = QStringLiteral("2024-05-05T09:00:00.000");
        // Each header but B misses one condition of the filter set below: A has send state 0, C
        // has order state 1 and D lies in June. Dropping any of the three conditions would add a
        // row to the result.
        baslik({ { "FICHENO", "A" }, { "IS_SYNC", 0 }, { "STATUS", 4 }, { "DATE_", gun } });
        baslik({ { "FICHENO", "B" }, { "IS_SYNC", 1 }, { "STATUS", 4 }, { "DATE_", gun } });
        baslik({ { "FICHENO", "C" }, { "IS_SYNC", 1 }, { "STATUS", 1 }, { "DATE_", gun } });
        baslik({ { "FICHENO", "D" }, { "IS_SYNC", 1 }, { "STATUS", 4 }, { "DATE_", "2024-06-05T09:00:00.000" } });
        BelgeListesiPage sayfa(BelgeListesiArgumanlari::argumanlardan({ { "modul", 1 } }));
        // The page's own first load has to reach the service before the dialog opens, so that the
        // second request counted later can be put down to the filter.
        QTRY_COMPARE(m_o->servis->isteklerYolu(yol).size(), 1);

        auto gorev = sayfa.filtre();
        auto *d = sayfa.findChild<QDialog *>(QStringLiteral("kwAltSayfa"));
        QVERIFY(d);
        const QList<QComboBox *> kutular = d->findChildren<QComboBox *>();
        QCOMPARE(kutular.size(), 2); // send state, order kind
        // Entries are picked by their stored value and not by position, so reordering a box does
        // not change what is tested.
        kutular.at(0)->setCurrentIndex(kutular.at(0)->findData(1));
        kutular.at(1)->setCurrentIndex(kutular.at(1)->findData(4));
        const QList<KwDateTime *> tarihler = d->findChildren<KwDateTime *>();
        QCOMPARE(tarihler.size(), 2);
        tarihler.at(0)->setValue(QStringLiteral("01.05.2024"));
        tarihler.at(1)->setValue(QStringLiteral("10.05.2024"));
        // The tap on the check closes the dialog, and the task awaited next then applies the
        // values.
        d->findChild<QToolButton *>(QStringLiteral("onayButonu"))->click();
        QCoro::waitFor(std::move(gorev));
        QTRY_COMPARE(m_o->servis->isteklerYolu(yol).size(), 2);
        QCOMPARE(numaralar(sayfa.state().yerelSatirlar()), QStringList { "B" });
        const auto form = m_o->servis->isteklerYolu(yol).last().form;
        // The first day goes out from midnight. For the last day just the date part is compared,
        // which leaves its time of day open.
        QCOMPARE(form.value("tarih1"), QStringLiteral("2024-05-01 00:00:00.000"));
        QCOMPARE(form.value("tarih2").left(10), QStringLiteral("2024-05-10"));
        QCOMPARE(form.value("status"), QStringLiteral("4"));

        // opened again it shows what was chosen; dismissed, it loads nothing
        auto ikinci = sayfa.filtre();
        // The first dialog may still be a child of the page after closing, so the newest one is
        // taken and checked to be visible.
        auto *d2 = sayfa.findChildren<QDialog *>(QStringLiteral("kwAltSayfa")).last();
        QVERIFY(d2->isVisible());
        const QList<QComboBox *> yine = d2->findChildren<QComboBox *>();
        QCOMPARE(yine.at(0)->currentData().toLongLong(), qint64(1));
        QCOMPARE(yine.at(1)->currentData().toLongLong(), qint64(4));
        d2->reject();
        QCoro::waitFor(std::move(ikinci));
        // Leaves time for an unwanted request to arrive; the count must stay at 2 and the local
        // rows must stay as filtered.
        QTest::qWait(50);
        QCOMPARE(m_o->servis->isteklerYolu(yol).size(), 2);
        QCOMPARE(numaralar(sayfa.state().yerelSatirlar()), QStringList { "B" });
    }

    // The copy menu of a long press: its one entry copies, a dismissed menu does nothing.
    void kopyaMenusu()
    {
        const qint64 id = baslik({ { "M_TYPE", 2 }, { "TRCODE", 8 } });
        QStringList acilanlar;
        // Records the page name and returns an empty value, so a copy stops after asking for the
        // customer and no form is opened.
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilanlar << s;
            co_return QVariant();
        };
        BelgeListesiPageState st(BelgeListesiArgumanlari::argumanlardan({ { "modul", 2 } }));
        KwBetik betik;
        // Queues the answers to two menus: -1 dismisses the first, 1 takes the copy entry of the
        // second.
        betik.radyo(-1).radyo(1);
        bekle(st.longPress(nullptr, { { "PK_ID", id } }));
        QVERIFY(acilanlar.isEmpty());
        bekle(st.longPress(nullptr, { { "PK_ID", id } }));
        QCOMPARE(acilanlar, QStringList { "MusteriListePage" });
        // Both presses must have shown the menu; otherwise the empty list after the first would
        // prove nothing.
        QCOMPARE(betik.sorulanlar.size(), 2);
    }

    void kopya()
    {
        // The item needs the same unit set, 5, as the lines written below, and the stock view is
        // made again after the change.
        BelgeGirisOrtami::sql("update M_ITEMS set UNITSETREF = 5");
        BllViewStokKarti().createStokKartiView(true);
        const qint64 id = baslik({ { "M_TYPE", 2 }, { "TRCODE", 8 } });
        // Price 99 and discount 10 are set so that the copy can be told from the original: the
        // amount of 3 must be carried over, the discount must not.
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", id }, { "STOCKREF", 7 }, { "USREF", 5 }, { "UOMREF", 1 },
            { "AMOUNT", 3.0 }, { "PRICE", 99.0 }, { "DISCPER", 10.0 } });
        // Item 999 has no card, which makes this the line a copy has to leave out.
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", id }, { "STOCKREF", 999 }, { "USREF", 5 }, { "UOMREF", 1 } });
        QList<QPair<QString, QVariantMap>> acilanlar;
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            // Plays both pages in turn: the customer list answers with customer 42 and choice 1,
            // and the form opened next returns nothing.
            acilanlar << qMakePair(s, a);
            if (s == QLatin1String("MusteriListePage"))
                co_return QVariantMap { { "cari", BelgeGirisOrtami::kayitliCari(42) }, { "islem", 1 } };
            co_return QVariant();
        };
        BelgeListesiBack back;
        bekle(back.belgeKopyala(nullptr, { { "PK_ID", id } }));
        QCOMPARE(acilanlar.size(), 2);
        QCOMPARE(acilanlar.at(0).second.value("mod").toInt(), 3);
        QCOMPARE(acilanlar.at(1).first, QStringLiteral("FaturaFisIslemleriPage"));
        QCOMPARE(acilanlar.at(1).second.value("belgeTipi").toInt(), 1);
        // Choice 1 sets the kind of the new document, not the source's: code 8 goes in, and the
        // form and the copied line carry 1.
        QCOMPARE(acilanlar.at(1).second.value("islemYonu").toInt(), 1);
        // Without an id the form starts a new document and does not open the source for editing.
        QVERIFY(!acilanlar.at(1).second.contains("fisID"));
        // Copied lines wait under header -1, because their document has not been saved yet.
        const auto bekleyen = BelgeGirisOrtami::satirlar(QStringLiteral("ORDFICHEREF = -1"));
        QCOMPARE(bekleyen.size(), 1); // the vanished item is left out
        QCOMPARE(bekleyen.first().value("STOCKREF").toInt(), 7);
        QCOMPARE(bekleyen.first().value("AMOUNT").toDouble(), 3.0);
        QCOMPARE(bekleyen.first().value("TRCODE").toInt(), 1);
        QCOMPARE(bekleyen.first().value("DISCPER").toDouble(), 0.0);

        // a dismissed menu copies nothing
        acilanlar.clear();
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilanlar << qMakePair(s, a);
            // The customer is there but "islem" is missing, which is how a dismissed choice looks
            // to the copy.
            co_return QVariantMap { { "cari", BelgeGirisOrtami::kayitliCari(42) } };
        };
        bekle(back.belgeKopyala(nullptr, { { "PK_ID", id } }));
        QCOMPARE(acilanlar.size(), 1);
        // The one line is left from the first copy: the second attempt neither adds to the waiting
        // lines nor clears them.
        QCOMPARE(BelgeGirisOrtami::satirlar(QStringLiteral("ORDFICHEREF = -1")).size(), 1);
    }

    // A copy for a customer the card type rules out stops before a line is written.
    void kopyaKartTipiniDenetler()
    {
        BelgeGirisOrtami::sql("update M_ITEMS set UNITSETREF = 5");
        // Card type 2 on customer 42 is what rules out choice 1. It is changed before the opener
        // reads the card, so the returned customer carries it.
        BelgeGirisOrtami::sql("update M_CLCARD set CARDTYPE = 2 where LOGICALREF = 42");
        BllViewStokKarti().createStokKartiView(true);
        const qint64 id = baslik({ { "M_TYPE", 2 }, { "TRCODE", 8 } });
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", id }, { "STOCKREF", 7 }, { "USREF", 5 }, { "UOMREF", 1 } });
        QStringList acilanlar;
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilanlar << s;
            co_return QVariantMap { { "cari", BelgeGirisOrtami::kayitliCari(42) }, { "islem", 1 } };
        };
        KwBetik betik;
        // Queues the answer to the warning, so the copy can run on to its end without a person
        // closing the dialog.
        betik.onay(true);
        BelgeListesiBack back;
        bekle(back.belgeKopyala(nullptr, { { "PK_ID", id } }));
        // Stopping after the customer list shows that the form was not opened; the single warning
        // and the absence of waiting lines show that the check comes before any write.
        QCOMPARE(acilanlar, QStringList { "MusteriListePage" });
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: " + Static::getLangData("Uyarı") });
        QVERIFY(BelgeGirisOrtami::satirlar(QStringLiteral("ORDFICHEREF = -1")).isEmpty());
    }
};

KAV_TEST(BelgeListesiBackTest)
#include "tst_BelgeListesiBackTest.moc"
