/*
 * Runs FaturaFisIslemleriBack::fisOnayla in the BelgeGirisOrtami test environment and judges it
 * mainly by what is stored afterwards, not by the returned header alone. Each test begins with a
 * new environment whose scripted service holds one number; the test adds settings, lines or a
 * database trigger, saves, then reads header, card, item and line rows back. Saves that need no
 * special card or drivers can go through kaydet(), which fixes those so that a test varies
 * document type, currency and options. All saves use the same totals, so expected figures follow
 * from 30 in total and two pieces of item 7.
 */
#include "BelgeGirisOrtami.h"
#include "BllCariKart.h"
#include "KavBekle.h"
#include "KavHata.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"

#include <QTest>

namespace {
// Shared by the scripted answer in init() and by the tests that look up recorded requests; if the
// two paths differed, those lookups would find nothing.
const QString numaraYolu = QStringLiteral("/api/Belge/fisNumarasiGetir");

// Totals of 30 over one line of two pieces of item 7.
LINE_DETAILS toplamlar()
{
    // The figures hang together: 27 less 2 discount is 25, plus 5 VAT is 30, with the 0.5
    // additional tax outside that sum. All six differ, so a header column filled from the wrong
    // total is noticed.
    LINE_DETAILS t;
    t.TOPLAM = 27;
    t.ARA_TOPLAM = 25;
    t.TOPLAM_KDV = 5;
    t.TOPLAM_ISKONTO = 2;
    t.TOPLAM_EK_VERGI = 0.5;
    t.GENEL_TOPLAM = 30;
    M_ORDER_LINE s;
    s.setDeger(L("STOCKREF"), qint64(7));
    s.setDeger(L("AMOUNT"), 2.0);
    t.DETAYLAR << s;
    return t;
}

// Reads the stored header by key. An unknown key gives an empty map, because value(0) on an empty
// list returns a default one, and every column then reads as null.
QVariantMap baslik(qint64 pk)
{
    return BaseRepository(L("M_ORDER_FICHE")).getAll({ { L("PK_ID"), pk } }).value(0);
}

// Defaults to the item sold in toplamlar(). It queries again on each call, so a call after the
// save shows what the save wrote.
QVariantMap stok(qint64 ref = 7)
{
    return BaseRepository(L("M_ITEMS")).getAll({ { L("LOGICALREF"), ref } }).value(0);
}
} // namespace

// Saving a document: the header as written, the balance and stock it moves, the lines it
// takes over, and that a failure leaves nothing half-saved.
class FisOnaylaTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;

    // The defaults stand for a non-retail document with no parked sale (-1) and currency 0. The
    // fixed "BN-1" matters to baslikSecenekleri(), which checks that it does not end up as the
    // slip number.
    M_ORDER_FICHE kaydet(qint64 mType, qint64 trCode, qint64 doviz = 0, FisOnaylaSecenekleri s = {},
        bool perakende = false, qint64 araSatis = -1)
    {
        // The back end is a local object, so the result has to be waited for here, before it goes
        // out of scope.
        FaturaFisIslemleriBack b;
        return bekle(b.fisOnayla(toplamlar(), BelgeGirisOrtami::cari(), mType, trCode, doviz, perakende, araSatis,
            L("BN-1"), QVariantList(), s));
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so a balance or
    // stock moved by one row does not carry over into the next.
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_o->servis->sonucVer(numaraYolu, 1, L("IRS000007"));
    }
    void cleanup()
    {
        // the notification and the position stamp run on after the save
        QTest::qWait(50);
        m_o.reset();
    }

    // Checks the header column by column, with the options, the card, the totals and the number
    // service all feeding one row. The shipping account is 43 while the customer is 42, so RECVREF
    // and CLIENTREF cannot be mistaken for each other.
    void baslikKolonlari()
    {
        FisOnaylaSecenekleri s;
        // The slip number has blanks around it and is expected back unchanged: trimming may decide
        // whether a number is blank, but must not alter what is stored. UPDCURR comes as text and
        // UPDTRCURR as a number, and both forms have to be accepted.
        s.parametreler = QVariantMap { { L("MUSTERI_SIP_NO"), L("MS-9") }, { L("FIS_NO"), L("  F-1 ") },
            { L("BELGE_NO"), L("D-2") }, { L("ACIKLAMA1"), L("a1") }, { L("ACIKLAMA2"), L("a2") },
            { L("ACIKLAMA3"), L("a3") }, { L("OZEL_KOD"), L("OK") },
            { L("SEVK_ADRESI"), QVariantMap { { L("LOGICALREF"), 77 } } }, { L("UPDCURR"), L("2") },
            { L("UPDTRCURR"), 1 }, { L("VADE_TARIHI"), QDateTime(QDate(2026, 12, 31), QTime(0, 0)) } };
        s.accepteInv = 1;
        s.status = 4;
        s.projeId = 12;
        s.logicalref = 555;
        s.sevkHesapCarisi = QVariantMap { { L("LOGICALREF"), 43 } };
        s.tarih = QDateTime(QDate(2026, 12, 1), QTime(10, 30));
        FaturaFisIslemleriBack b;
        // QVariantMap sorts its keys with capitals before small letters, so DRIVERS_JSON starts
        // with NAME whatever the order written here.
        const QVariantList suruculer { QVariantMap { { L("lOGICALREF"), 3 }, { L("NAME"), L("Ali") } } };
        const M_ORDER_FICHE f
            = bekle(b.fisOnayla(toplamlar(), BelgeGirisOrtami::cari(), 2, 8, 1, false, -1, L("BN-1"), suruculer, s));
        // value() throws when the optional is empty, so a save that returned no key fails here
        // instead of looking up a made-up one.
        const QVariantMap h = baslik(f.tamsayi(L("PK_ID")).value());
        QVERIFY(!h.isEmpty());
        // Taken from the row and required only to be non-empty. What the table below pins down is
        // that GENEXP4 repeats this same number.
        const QString irs = h.value(L("FICHENO_IRS")).toString();
        QVERIFY(!irs.isEmpty());
        // At rate 40 the total of 30 becomes 30 / 40 = 0.75, in REPORTNET and, because currency 1
        // was asked for, in TRNET as well. GROSSTOTAL is the 27 before discount and
        // TOTALDISCOUNTED the 25 after it. SHIPINFOREF is the LOGICALREF inside the address map,
        // not the map itself.
        const QVariantMap beklenen { { L("LOGICALREF"), 555 }, { L("TRCODE"), 8 }, { L("FICHENO"), L("  F-1 ") },
            { L("FICHENO_IRS"), irs }, { L("DOCODE"), L("D-2") }, { L("SPECODE"), L("OK") }, { L("CYPHCODE"), L("YK") },
            { L("CLIENTREF"), 42 }, { L("CLIENT_CODE"), L("120.42") }, { L("RECVREF"), 43 }, { L("SOURCEINDEX"), 3 },
            { L("SOURCECOSTGRP"), 2 }, { L("UPDCURR"), 2 }, { L("ADDDISCOUNTS"), 0.0 }, { L("TOTALDISCOUNTS"), 2.0 },
            { L("TOTALDISCOUNTED"), 25.0 }, { L("TOTALVAT"), 5.0 }, { L("GROSSTOTAL"), 27.0 }, { L("NETTOTAL"), 30.0 },
            { L("REPORTRATE"), 40.0 }, { L("REPORTNET"), 0.75 }, { L("GENEXP1"), L("a1") }, { L("GENEXP2"), L("a2") },
            { L("GENEXP3"), L("a3") }, { L("GENEXP4"), irs }, { L("PAYDEFREF"), 11 }, { L("DEPARTMENT"), 4 },
            { L("STATUS"), 4 }, { L("BRANCH"), 6 }, { L("SALESMANREF"), 9 }, { L("SHPTYPCOD"), L("KARGO") },
            { L("SHPAGNCOD"), L("ARAS") }, { L("GENEXCTYP"), 2 }, { L("LINEEXCTYP"), 2 },
            { L("TRADINGGRP"), L("BAYI") }, { L("FACTORYNR"), 1 }, { L("WFSTATUS"), QVariant() },
            { L("SHIPINFOREF"), 77 }, { L("CUSTORDNO"), L("MS-9") }, { L("TRCURR"), 1 }, { L("TRRATE"), 40.0 },
            { L("TRNET"), 0.75 }, { L("PAYMENTTYPE"), 0 }, { L("PROJECTREF"), 12 }, { L("UPDTRCURR"), 1 },
            { L("TOTALADDTAX"), 0.5 }, { L("M_TYPE"), 2 }, { L("ACCEPTEINV"), 1 }, { L("INSTEADOFDESP"), 0 },
            { L("IS_SYNC"), 0 }, { L("TORBA_CARI_JSON"), L("{}") },
            { L("DRIVERS_JSON"), L("[{\"NAME\":\"Ali\",\"lOGICALREF\":3}]") } };
        // Three ways to compare: an expected null must be null, doubles are compared with
        // tolerance, and the rest as text, so an int 8 here matches a 64-bit 8 from the database.
        // qFuzzyCompare is relative, so an expected 0.0 accepts nothing but an exact zero.
        for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it) {
            const QVariant v = h.value(it.key());
            if (it.value().isNull())
                QVERIFY2(v.isNull(), qPrintable(it.key()));
            else if (it.value().typeId() == QMetaType::Double)
                QVERIFY2(
                    qFuzzyCompare(v.toDouble(), it.value().toDouble()), qPrintable(it.key() + L(" ") + v.toString()));
            else
                QVERIFY2(v.toString() == it.value().toString(), qPrintable(it.key() + L(" = ") + v.toString()));
        }
        // Only the start of the text is compared, which leaves seconds and anything after them
        // open; for the due date the day alone counts.
        QVERIFY(h.value(L("DATE_")).toString().startsWith(L("2026-12-01T10:30")));
        QVERIFY(h.value(L("POFFERBEGDT")).toString().startsWith(L("2026-12-31")));
        QVERIFY(!h.value(L("GUID")).toString().isEmpty());
        // the number asked is a dispatch note's number of a sale
        const auto istek = m_o->servis->isteklerYolu(numaraYolu).value(0);
        // The saved document has type 2, yet the request must carry type 3, while the transaction
        // code 8 is passed through as it is.
        QCOMPARE(istek.form.value(L("mType")), L("3"));
        QCOMPARE(istek.form.value(L("trCode")), L("8"));
    }

    // The invalid variant has two meanings: as fisNo or depo it says the option is not given at
    // all, and inside beklenen it says the column must be null. Columns missing from beklenen are
    // not checked for that row.
    void baslikSecenekleri_data()
    {
        QTest::addColumn<qint64>("mType");
        QTest::addColumn<QVariant>("fisNo");
        QTest::addColumn<QVariant>("depo");
        QTest::addColumn<qint64>("doviz");
        QTest::addColumn<qint64>("accepteInv");
        QTest::addColumn<QVariantMap>("beklenen");
        const QVariant yok;
        QTest::newRow("blank slip number keeps the generated id")
            << qint64(2) << QVariant(L("   ")) << yok << qint64(0) << qint64(0)
            << QVariantMap { { L("SOURCEINDEX"), 3 }, { L("ACCEPTEINV"), 0 } };
        // Both -1 and a missing warehouse end up as 3. The next row keeps 0, so the save may not
        // treat every value that is not positive as missing.
        QTest::newRow("warehouse -1 is the user's")
            << qint64(2) << yok << QVariant(-1) << qint64(0) << qint64(-1)
            << QVariantMap { { L("SOURCEINDEX"), 3 }, { L("ACCEPTEINV"), yok } };
        QTest::newRow("warehouse 0 is kept")
            << qint64(2) << yok << QVariant(0) << qint64(0) << qint64(-1) << QVariantMap { { L("SOURCEINDEX"), 0 } };
        // With -1 the header gets currency 1 but neither rate nor amount in it (TRRATE and TRNET
        // are 0), while REPORTNET is still 30 / 40 = 0.75.
        QTest::newRow("reporting currency asked")
            << qint64(2) << yok << yok << qint64(-1) << qint64(-1)
            << QVariantMap { { L("TRCURR"), 1 }, { L("LINEEXCTYP"), 1 }, { L("TRRATE"), 0.0 }, { L("TRNET"), 0.0 },
                   { L("REPORTNET"), 0.75 } };
        QTest::newRow("currency not in the list") << qint64(2) << yok << yok << qint64(0) << qint64(-1)
                                                  << QVariantMap { { L("LINEEXCTYP"), 0 }, { L("TRRATE"), 0.0 } };
        // FICHENO_IRS must be null here. GENEXP4 expects an empty string, which is a non-null
        // variant in Qt 6, so it is compared as text and passes for null and empty alike.
        QTest::newRow("dispatch note takes no number")
            << qint64(3) << yok << yok << qint64(0) << qint64(-1)
            << QVariantMap { { L("FICHENO_IRS"), yok }, { L("GENEXP4"), QString() }, { L("INSTEADOFDESP"), 0 } };
    }
    void baslikSecenekleri()
    {
        QFETCH(qint64, mType);
        QFETCH(QVariant, fisNo);
        QFETCH(QVariant, depo);
        QFETCH(qint64, doviz);
        QFETCH(qint64, accepteInv);
        QFETCH(QVariantMap, beklenen);
        FisOnaylaSecenekleri s;
        // Set only when the row provides a value, so that a missing option keeps the default of
        // FisOnaylaSecenekleri. The blank "   " is a valid variant and does get through.
        if (fisNo.isValid())
            s.parametreler = QVariantMap { { L("FIS_NO"), fisNo } };
        if (depo.isValid())
            s.depoID = depo.toLongLong();
        s.accepteInv = accepteInv;
        const M_ORDER_FICHE f = kaydet(mType, 8, doviz, s);
        const QVariantMap h = baslik(f.tamsayi(L("PK_ID")).value());
        for (auto it = beklenen.cbegin(); it != beklenen.cend(); ++it) {
            if (it.value().isNull())
                QVERIFY2(h.value(it.key()).isNull(), qPrintable(it.key()));
            else
                QVERIFY2(h.value(it.key()).toString() == it.value().toString(),
                    qPrintable(it.key() + L(" = ") + h.value(it.key()).toString()));
        }
        // Holds for every row, since none supplies a usable slip number: the save must come up
        // with one itself and must not borrow the document number.
        const QString no = h.value(L("FICHENO")).toString();
        QVERIFY(!no.trimmed().isEmpty());
        QVERIFY(no != L("BN-1"));
        // Type 3 must not ask the service for a number; the type 2 rows must.
        QCOMPARE(m_o->servis->isteklerYolu(numaraYolu).isEmpty(), mType == 3);
    }

    // Orders draw a dispatch-note number too, and the local series moves on when asked.
    void siparisIrsaliyeNumarasiAlir()
    {
        Static::ayarlarJsonSistem().insert(L("OTOMATIK_FIS_NO_GETIR_YEREL"), true);
        // The series is stored under type 3 and operation 8, although the order saved below has
        // type 1 and code 1. Its counter must still go from 4 to 5.
        BaseRepository(L("M_DOC_NUMBER"))
            .insertOrUpdate({ { L("DOC_TYPE"), 3 }, { L("OP_TYPE"), 8 }, { L("DOC_SERI"), L("YI") },
                                { L("DOC_NUMBER"), 4 }, { L("NUMBER_OF_CHAR"), 8 } },
                true);
        const M_ORDER_FICHE f = kaydet(1, 1);
        const QVariantMap h = baslik(f.tamsayi(L("PK_ID")).value());
        QVERIFY(!h.value(L("FICHENO_IRS")).toString().isEmpty());
        QCOMPARE(h.value(L("GENEXP4")), h.value(L("FICHENO_IRS")));
        QCOMPARE(BaseRepository(L("M_DOC_NUMBER")).getAll().value(0).value(L("DOC_NUMBER")).toLongLong(), 5);
    }

    // Each row starts from debit 100, credit 50, foreign balance 2.0, and 10 for both KALAN and
    // CIKIS, as the order row at the end shows by moving nothing. A sale adds 30 to debit and
    // takes 2 pieces off; a purchase or a sales return adds 30 to credit and puts 2 pieces on.
    void bakiyeVeStok_data()
    {
        QTest::addColumn<qint64>("mType");
        QTest::addColumn<qint64>("trCode");
        QTest::addColumn<qint64>("doviz");
        QTest::addColumn<bool>("stokAyari");
        QTest::addColumn<QVariant>("depo");
        QTest::addColumn<double>("borc");
        QTest::addColumn<double>("alacak");
        QTest::addColumn<double>("dovizli");
        QTest::addColumn<double>("kalan");
        QTest::addColumn<double>("cikis");
        const QVariant yok;
        QTest::newRow("sale 8") << qint64(2) << qint64(8) << qint64(0) << true << yok << 130.0 << 50.0 << 2.0 << 8.0
                                << 8.0;
        QTest::newRow("retail sale 7, stock off")
            << qint64(2) << qint64(7) << qint64(0) << false << yok << 130.0 << 50.0 << 2.0 << 10.0 << 10.0;
        // Currency 1 has rate 40, so the foreign balance moves by 30 / 40 = 0.75: up to 2.75 for a
        // sale, down to 1.25 for a purchase or a return. Rows with currency 0 leave it at 2.0.
        QTest::newRow("sale in a converted currency")
            << qint64(2) << qint64(8) << qint64(1) << false << yok << 130.0 << 50.0 << 2.75 << 10.0 << 10.0;
        QTest::newRow("purchase without warehouse")
            << qint64(2) << qint64(1) << qint64(0) << true << yok << 100.0 << 80.0 << 2.0 << 12.0 << 12.0;
        // Naming warehouse 5 splits the two stock figures: KALAN rises to 12 while CIKIS stays at
        // 10. Without a warehouse both rise.
        QTest::newRow("purchase into warehouse 5")
            << qint64(2) << qint64(1) << qint64(0) << true << QVariant(5) << 100.0 << 80.0 << 2.0 << 12.0 << 10.0;
        QTest::newRow("purchase in a converted currency")
            << qint64(2) << qint64(1) << qint64(1) << false << yok << 100.0 << 80.0 << 1.25 << 10.0 << 10.0;
        // a return brings its goods back into stock
        QTest::newRow("sales return 3") << qint64(2) << qint64(3) << qint64(0) << true << yok << 100.0 << 80.0 << 2.0
                                        << 12.0 << 12.0;
        QTest::newRow("retail return 2") << qint64(2) << qint64(2) << qint64(0) << true << yok << 100.0 << 80.0 << 2.0
                                         << 12.0 << 12.0;
        QTest::newRow("retail return into warehouse 5") << qint64(2) << qint64(2) << qint64(0) << true << QVariant(5)
                                                        << 100.0 << 80.0 << 2.0 << 12.0 << 10.0;
        QTest::newRow("retail return in a converted currency")
            << qint64(2) << qint64(2) << qint64(1) << false << yok << 100.0 << 80.0 << 1.25 << 10.0 << 10.0;
        // The stock setting is on in this row, and still neither balance nor stock may move.
        QTest::newRow("purchase return 6")
            << qint64(2) << qint64(6) << qint64(0) << true << yok << 100.0 << 50.0 << 2.0 << 10.0 << 10.0;
        QTest::newRow("dispatch note moves stock only")
            << qint64(3) << qint64(8) << qint64(0) << true << yok << 100.0 << 50.0 << 2.0 << 8.0 << 8.0;
        QTest::newRow("order moves nothing")
            << qint64(1) << qint64(8) << qint64(0) << true << yok << 100.0 << 50.0 << 2.0 << 10.0 << 10.0;
    }
    void bakiyeVeStok()
    {
        QFETCH(qint64, mType);
        QFETCH(qint64, trCode);
        QFETCH(qint64, doviz);
        QFETCH(bool, stokAyari);
        QFETCH(QVariant, depo);
        // Written before the save and for both values, so a row does not depend on what the
        // setting held earlier.
        Static::ayarlarJsonSistem().insert(L("SATISTA_STOK_GUNCELLENSIN"), stokAyari);
        FisOnaylaSecenekleri s;
        if (depo.isValid())
            s.depoID = depo.toLongLong();
        kaydet(mType, trCode, doviz, s);
        const QVariantMap c = BelgeGirisOrtami::kayitliCari();
        QTEST(c.value(L("DEBIT")).toDouble(), "borc");
        QTEST(c.value(L("CREDIT")).toDouble(), "alacak");
        QTEST(c.value(L("DOVIZLI_BAKIYE")).toDouble(), "dovizli");
        QTEST(stok().value(L("KALAN")).toDouble(), "kalan");
        QTEST(stok().value(L("CIKIS")).toDouble(), "cikis");
        // Item 8 is on no line of the document; a stock update that missed its item filter would
        // move it as well.
        QCOMPARE(stok(8).value(L("KALAN")).toDouble(), 10.0);
    }

    // The screen's per-document choices on the card in memory stay off the stored card.
    void kartinDigerKolonlariKorunur()
    {
        // The card in memory now differs from the stored one in three columns. The save has to
        // write the new balance to the stored card without writing these along with it.
        M_CLCARD c = BelgeGirisOrtami::cari();
        c.setDeger(L("PAYMENTREF"), qint64(99));
        c.setDeger(L("DELIVERYMETHOD"), L("ELDEN"));
        c.setDeger(L("TRADINGGRP"), L("PERAKENDE"));
        FaturaFisIslemleriBack b;
        const M_ORDER_FICHE f = bekle(b.fisOnayla(toplamlar(), c, 2, 8, 0, false, -1, QString(), QVariantList()));
        const QVariantMap kart = BelgeGirisOrtami::kayitliCari();
        // The debit is checked first because it proves the card was really updated; without that,
        // the unchanged columns below would prove nothing.
        QCOMPARE(kart.value(L("DEBIT")).toDouble(), 130.0);
        QCOMPARE(kart.value(L("PAYMENTREF")).toLongLong(), 11);
        QCOMPARE(kart.value(L("DELIVERYMETHOD")).toString(), L("KARGO"));
        QCOMPARE(kart.value(L("TRADINGGRP")).toString(), L("BAYI"));
        // the header takes the document's own choices
        QCOMPARE(baslik(*f.tamsayi(L("PK_ID"))).value(L("SHPTYPCOD")).toString(), L("ELDEN"));
    }

    void satirlarYeniBasligaBaglanir()
    {
        // Of the four lines just this one may be taken over. The others belong to customer 43, to
        // parked sale 7, and to header 5 already.
        const qint64 benim = BelgeGirisOrtami::satirYaz({ { L("PAYDEFREF"), 0 } });
        const qint64 baskaCari = BelgeGirisOrtami::satirYaz({ { L("CLIENTREF"), 43 } });
        const qint64 parkEdilmis = BelgeGirisOrtami::satirYaz({ { L("ARA_SATIS_ID"), 7 } });
        const qint64 baskaBelge = BelgeGirisOrtami::satirYaz({ { L("ORDFICHEREF"), 5 } });
        const M_ORDER_FICHE f = kaydet(2, 8, 1);
        const qint64 pk = *f.tamsayi(L("PK_ID"));
        // Keyed by PK_ID so the checks do not depend on row order. A line that had vanished would
        // read as 0, which matches none of the expected references.
        QHash<qint64, QVariantMap> l;
        for (const QVariantMap &s : BelgeGirisOrtami::satirlar())
            l.insert(s.value(L("PK_ID")).toLongLong(), s);
        QCOMPARE(l.value(benim).value(L("ORDFICHEREF")).toLongLong(), pk);
        // A line taken over also gets the document's currency and rate, and the card's payment
        // plan 11 in place of its 0.
        QCOMPARE(l.value(benim).value(L("TRCURR")).toLongLong(), 1);
        QCOMPARE(l.value(benim).value(L("TRRATE")).toDouble(), 40.0);
        QCOMPARE(l.value(benim).value(L("PAYDEFREF")).toLongLong(), 11);
        QCOMPARE(l.value(baskaCari).value(L("ORDFICHEREF")).toLongLong(), -1);
        QCOMPARE(l.value(parkEdilmis).value(L("ORDFICHEREF")).toLongLong(), -1);
        QCOMPARE(l.value(baskaBelge).value(L("ORDFICHEREF")).toLongLong(), 5);
    }

    // Retail lines are entered under the predefined customer and belong to one parked sale.
    void perakendeSatirlari()
    {
        // Both lines carry the predefined customer, not the one on the card passed to the save, so
        // the parked sale number is what tells them apart: 3 is taken, 4 stays at -1.
        const qint64 onTanimli = BllCariKart().onTanimliCariId();
        const qint64 satis = BelgeGirisOrtami::satirYaz({ { L("CLIENTREF"), onTanimli }, { L("ARA_SATIS_ID"), 3 } });
        const qint64 baska = BelgeGirisOrtami::satirYaz({ { L("CLIENTREF"), onTanimli }, { L("ARA_SATIS_ID"), 4 } });
        const M_ORDER_FICHE f = kaydet(2, 7, 0, {}, true, 3);
        QHash<qint64, QVariantMap> l;
        for (const QVariantMap &s : BelgeGirisOrtami::satirlar())
            l.insert(s.value(L("PK_ID")).toLongLong(), s);
        QCOMPARE(l.value(satis).value(L("ORDFICHEREF")), f.deger(L("PK_ID")));
        QCOMPARE(l.value(baska).value(L("ORDFICHEREF")).toLongLong(), -1);
        QCOMPARE(m_o->servis->isteklerYolu(numaraYolu).value(0).form.value(L("trCode")), L("7"));
    }

    void sadeceBaslikIstenir()
    {
        // Stock updating is switched on so that the unchanged 10 further down results from
        // returnValue and not from the setting.
        Static::ayarlarJsonSistem().insert(L("SATISTA_STOK_GUNCELLENSIN"), true);
        BelgeGirisOrtami::satirYaz({});
        FisOnaylaSecenekleri s;
        s.returnValue = true;
        s.siparisID = -1;
        const M_ORDER_FICHE f = kaydet(2, 8, 0, s);
        // The header comes back filled in, with its TRCODE, but without a key, as it was not
        // inserted. Card, item and line must also be as before.
        QVERIFY(f.bos(L("PK_ID")));
        QCOMPARE(f.tamsayi(L("TRCODE")), std::optional<qint64>(8));
        QVERIFY(BaseRepository(L("M_ORDER_FICHE")).getAll().isEmpty());
        QCOMPARE(BelgeGirisOrtami::kayitliCari().value(L("DEBIT")).toDouble(), 100.0);
        QCOMPARE(stok().value(L("KALAN")).toDouble(), 10.0);
        QCOMPARE(BelgeGirisOrtami::satirlar().value(0).value(L("ORDFICHEREF")).toLongLong(), -1);
    }

    // The lines cannot be taken over: no header stays without them and no balance or
    // stock has moved.
    void yarimKayitKalmaz()
    {
        Static::ayarlarJsonSistem().insert(L("SATISTA_STOK_GUNCELLENSIN"), true);
        // The trigger below fires per updated row, so there has to be a waiting line; with none,
        // the update would touch nothing and the save would go through.
        BelgeGirisOrtami::satirYaz({});
        // Aborts any update of a line, which makes the save fail at the point where lines are tied
        // to the header. The checks after it then show whether header, balance and stock were
        // undone together.
        BelgeGirisOrtami::sql("create trigger satir_kilit before update on M_ORDER_LINE "
                              "begin select raise(abort, 'kilitli'); end");
        FaturaFisIslemleriBack b;
        QVERIFY_THROWS_EXCEPTION(KavHata,
            bekle(b.fisOnayla(toplamlar(), BelgeGirisOrtami::cari(), 2, 8, 0, false, -1, QString(), QVariantList())));
        QVERIFY(BaseRepository(L("M_ORDER_FICHE")).getAll().isEmpty());
        QCOMPARE(BelgeGirisOrtami::kayitliCari().value(L("DEBIT")).toDouble(), 100.0);
        QCOMPARE(stok().value(L("KALAN")).toDouble(), 10.0);
        QCOMPARE(BelgeGirisOrtami::satirlar().value(0).value(L("ORDFICHEREF")).toLongLong(), -1);
    }

    void bozukParaBirimiAlani()
    {
        FisOnaylaSecenekleri s;
        // The text "2" is accepted in baslikKolonlari(), but a word that is no number must raise
        // KavHata before a header remains, not count as 0.
        s.parametreler = QVariantMap { { L("UPDCURR"), L("iki") } };
        FaturaFisIslemleriBack b;
        QVERIFY_THROWS_EXCEPTION(KavHata,
            bekle(
                b.fisOnayla(toplamlar(), BelgeGirisOrtami::cari(), 2, 8, 0, false, -1, QString(), QVariantList(), s)));
        QVERIFY(BaseRepository(L("M_ORDER_FICHE")).getAll().isEmpty());
    }
};

// The class sits in a .cpp file, so the moc include has to follow it; it supplies the meta-object
// through which Qt Test finds the slots.
KAV_TEST(FisOnaylaTest)
#include "tst_FisOnaylaTest.moc"
