/*
 * Tests the list of collections and payments: filtering the local rows, changing and deleting
 * them, showing rows from the ERP and listing the failed ones. Most tests write rows straight into
 * the table, run a method of the back or state class, then read the row and the customer's card
 * again. Card 42 starts with fixed balances in init, and the expected amounts count from those.
 * Coroutines are run to their end with QCoro::waitFor, and the confirmations they ask for must be
 * queued first.
 */
#include "BelgeGirisOrtami.h"
#include "BllViewSiparisBaslik.h"
#include "BllViewTahsilat.h"
#include "IslemSonucu.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "belge_listesi_tahsilat/BelgeListesiTahsilatPage.h"
#include "belge_listesi_tahsilat/TahsilatSatiri.h"
#include "hatali_fisler/HataliFislerPageState.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

// Writes a row directly to the table and returns its id, or -1 when the insert fails. The
// customer's balance is not touched, so later changes to the card come from the method under test.
qint64 tahsilat(const QVariantMap &alanlar)
{
    QVariantMap s { { "CP_TYPE", 1 }, { "M_TYPE", 1 }, { "CLCARD_ID", 42 }, { "TOTAL", 100.0 },
        { "FICHE_NO", QStringLiteral("T1") }, { "IS_SYNC", 0 }, { "STATUS", 1 },
        { "CREATED_DATE", QStringLiteral("2024-05-10T10:00:00.000") } };
    for (auto it = alanlar.cbegin(); it != alanlar.cend(); ++it)
        s.insert(it.key(), it.value());
    return BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")).insertOrUpdate(s, true).value_or(-1);
}

// Reads the row afresh and gives an empty map when it does not exist, which is how the tests
// recognise a deleted row.
QVariantMap kayit(qint64 id)
{
    return BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")).getAll({ { "PK_ID", id } }).value(0);
}

QVariantMap kart()
{
    return BelgeGirisOrtami::kayitliCari(42);
}

// The value -1 leaves state and type unfiltered. Both dates carry 09:00 on purpose: the list has
// to go by whole days, not by these times.
QVariantMap filtre(const QString &aranan = QString(), QDate bas = QDate(2024, 5, 1), QDate bit = QDate(2024, 5, 10))
{
    return { { "IS_SYNC", -1 }, { "M_TYPE", -1 }, { "TARIH", QDateTime(bas, QTime(9, 0)) },
        { "TARIH2", QDateTime(bit, QTime(9, 0)) }, { "ARANAN", aranan } };
}

QStringList numaralar(const QList<QVariantMap> &l, const char *alan = "FICHE_NO")
{
    QStringList n;
    for (const QVariantMap &s : l)
        n << s.value(QLatin1String(alan)).toString();
    return n;
}

} // namespace

// Works on one environment per test. Unlike that environment, the search text and the settings
// outlive a test and are cleared by hand.
class TahsilatListesiTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<BelgeGirisOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        // The environment has to be created first, since the views and the update of card 42 work
        // on its data.
        BllViewTahsilat().createTahsilatView(true);
        BllViewSiparisBaslik().createOrderFicheView(true);
        BelgeGirisOrtami::sql(
            "update M_CLCARD set DEFINITION_ = 'IŞIK Ltd', DEBIT = 500, CREDIT = 200, DOVIZLI_BAKIYE = 0 where LOGICALREF = 42");
    }
    void cleanup()
    {
        // The search text is static and survives the page. Left in place, it would filter the
        // lists of the next test.
        BelgeListesiTahsilatPageState::aranan().clear();
        Static::ayarlarJsonSistem().remove(QStringLiteral("OTOMATIK_FIS_NO_GETIR_YEREL"));
        m_o.reset();
    }

    // Both border days belong to the range in full: 23:59 on the last day and 00:00 on the first
    // are found, the neighbouring days are not.
    void yerelListeGunleri()
    {
        tahsilat({ { "FICHE_NO", "son" }, { "CREATED_DATE", "2024-05-10T23:59:00.000" } });
        tahsilat({ { "FICHE_NO", "sonraki" }, { "CREATED_DATE", "2024-05-11T08:00:00.000" } });
        tahsilat({ { "FICHE_NO", "ilk" }, { "CREATED_DATE", "2024-05-01T00:00:00.000" } });
        tahsilat({ { "FICHE_NO", "once" }, { "CREATED_DATE", "2024-04-30T23:00:00.000" } });
        BelgeListesiTahsilatBack back;
        QCOMPARE(numaralar(back.tahsilatlariGetir(filtre())), (QStringList { "son", "ilk" }));
        // A start after the end gives an empty list; the two dates are not swapped.
        QVERIFY(back.tahsilatlariGetir(filtre(QString(), QDate(2024, 5, 11), QDate(2024, 5, 10))).isEmpty());
    }

    // The search ignores case by Turkish rules and covers the customer's name and code as well as
    // the number.
    void turkceArama_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<bool>("bulunur");
        QTest::newRow("as stored") << "IŞIK" << true;
        QTest::newRow("lower dotless") << "ışık" << true;
        // In Turkish the capital of i is İ and the capital of ı is I, so işik does not match IŞIK
        // while ışık does.
        QTest::newRow("dotted i misses I") << "işik" << false;
        QTest::newRow("number") << "T1" << true;
        QTest::newRow("code") << "120.42" << true;
        // The text must be searched for as it stands. Read as part of the SQL condition, it would
        // match every row.
        QTest::newRow("quote") << "' OR '1'='1" << false;
    }
    void turkceArama()
    {
        QFETCH(QString, aranan);
        tahsilat({});
        BelgeListesiTahsilatBack back;
        QTEST(!back.tahsilatlariGetir(filtre(aranan)).isEmpty(), "bulunur");
    }

    // The number code depends on the type and, for cash and card, on the direction as well. An
    // unknown type such as 9 falls back to 1.
    void numaraKodlari_data()
    {
        QTest::addColumn<int>("mType");
        QTest::addColumn<int>("cpType");
        QTest::addColumn<int>("kod");
        QTest::newRow("cash collection") << 1 << 1 << 1;
        QTest::newRow("cash payment") << 1 << 2 << 2;
        QTest::newRow("cheque") << 2 << 2 << 61;
        QTest::newRow("bill") << 3 << 1 << 62;
        QTest::newRow("card collection") << 4 << 1 << 70;
        QTest::newRow("card payment") << 4 << 2 << 72;
        QTest::newRow("other") << 9 << 1 << 1;
    }
    void numaraKodlari()
    {
        QFETCH(int, mType);
        QFETCH(int, cpType);
        QTEST(int(BelgeListesiTahsilatBack::trCode(mType, cpType)), "kod");
    }

    // Turns the text typed into a cell into a changed record. Comma and point are both accepted as
    // decimal sign, unreadable text becomes 0, and an empty text gives no record.
    void hucreKaydi()
    {
        const QVariantMap s { { "PK_ID", 3 }, { "TOTAL", 5.0 }, { "FICHE_NO", "A" } };
        QCOMPARE(TahsilatSatiri::tutarKaydi(s, "12,5")->value("TOTAL").toDouble(), 12.5);
        QCOMPARE(TahsilatSatiri::tutarKaydi(s, "12.5")->value("TOTAL").toDouble(), 12.5);
        QCOMPARE(TahsilatSatiri::tutarKaydi(s, "abc")->value("TOTAL").toDouble(), 0.0);
        QVERIFY(!TahsilatSatiri::tutarKaydi(s, "").has_value());
        QVERIFY(!TahsilatSatiri::numaraKaydi(s, "").has_value());
        QCOMPARE(TahsilatSatiri::numaraKaydi(s, "B 7")->value("FICHE_NO").toString(), QStringLiteral("B 7"));
    }

    // A change of amount moves the balance by the difference only. From 100 to 112.5 this is 12.5,
    // added to CREDIT (200) for a collection and to DEBIT (500) for a payment.
    void guncelleme_data()
    {
        QTest::addColumn<int>("cpType");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QVariantMap>("ek"); // further stored fields
        QTest::addColumn<double>("credit");
        QTest::addColumn<double>("debit");
        QTest::addColumn<double>("dovizli");
        QTest::newRow("unsent collection") << 1 << 0 << QVariantMap() << 212.5 << 500.0 << 0.0;
        QTest::newRow("refused payment") << 2 << 3 << QVariantMap() << 200.0 << 512.5 << 0.0;
        QTest::newRow("same number collection") << 1 << 2 << QVariantMap() << 212.5 << 500.0 << 0.0;
        // the slip moved the balance at the save, its cheques did not
        QTest::newRow("cheque under a slip") << 1 << 0 << QVariantMap { { "PARENT_ID", 5 }, { "M_TYPE", 2 } } << 200.0
                                             << 500.0 << 0.0;
        // The foreign balance moves by the difference divided by the rate: 12.5 / 12.5 = 1, and a
        // collection lowers it. CREDIT still changes by the full 12.5.
        QTest::newRow("dollar collection")
            << 1 << 0 << QVariantMap { { "EK_BILGI_JSON", R"({"CURRENCY":1,"CURR_RATE":12.5})" } } << 212.5 << 500.0
            << -1.0;
        // Currency 160 is treated as local money, so the foreign balance stays at 0 although a
        // rate is given.
        QTest::newRow("local money with a rate")
            << 1 << 0 << QVariantMap { { "EK_BILGI_JSON", R"({"CURRENCY":160,"CURR_RATE":1})" } } << 212.5 << 500.0
            << 0.0;
    }
    void guncelleme()
    {
        QFETCH(int, cpType);
        QFETCH(int, durum);
        QFETCH(QVariantMap, ek);
        QVariantMap alanlar = ek;
        alanlar.insert("CP_TYPE", cpType);
        alanlar.insert("IS_SYNC", durum);
        alanlar.insert("TOTAL", 100.0);
        const qint64 id = tahsilat(alanlar);
        BelgeListesiTahsilatBack back;
        KwBetik betik;
        betik.onay(true);
        QVariantMap satir;
        // The update is given a row as the list returns it, not the raw table record, so the row
        // is looked up by its id.
        for (const QVariantMap &s : back.tahsilatlariGetir(filtre()))
            if (s.value("PK_ID").toLongLong() == id)
                satir = s;
        QVERIFY(!satir.isEmpty());
        satir = *TahsilatSatiri::tutarKaydi(satir, "112,5");
        const auto sonuc = QCoro::waitFor(back.onayliGuncelle(nullptr, satir));
        QCOMPARE(sonuc, BelgeListesiTahsilatBack::Sonuc::Yazildi);
        QCOMPARE(kayit(id).value("TOTAL").toDouble(), 112.5);
        // Whatever state the row had before, it returns to 0 after the change.
        QCOMPARE(kayit(id).value("IS_SYNC").toInt(), 0);
        QCOMPARE(kayit(id).value("CP_TYPE").toInt(), cpType); // the rest as stored
        QTEST(kart().value("CREDIT").toDouble(), "credit");
        QTEST(kart().value("DEBIT").toDouble(), "debit");
        QTEST(kart().value("DOVIZLI_BAKIYE").toDouble(), "dovizli");
    }

    // A row can change between loading and saving. The update must look at the stored state, not
    // at the copy held by the list.
    void guncellemeReddi_data()
    {
        QTest::addColumn<bool>("silinmis");
        QTest::addColumn<QString>("mesajTuru");
        QTest::newRow("sent since loading") << false << "gonderilmis";
        QTest::newRow("vanished") << true << "yok";
    }
    void guncellemeReddi()
    {
        QFETCH(bool, silinmis);
        const qint64 id = tahsilat({});
        BelgeListesiTahsilatBack back;
        // Loaded before the table is changed below, so this copy is out of date when the update
        // runs.
        QVariantMap satir = back.tahsilatlariGetir(filtre()).value(0);
        if (silinmis) {
            BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")).delete_({ { "PK_ID", id } });
        } else {
            QVariantMap k = kayit(id);
            k.insert("IS_SYNC", 1);
            BaseRepository(QStringLiteral("M_COLLECTION_PAYMENT")).insertOrUpdate(k);
        }
        KwBetik betik;
        betik.onay(true);
        satir.insert("TOTAL", 1.0);
        const auto sonuc = QCoro::waitFor(back.onayliGuncelle(nullptr, satir));
        QCOMPARE(sonuc, silinmis ? BelgeListesiTahsilatBack::Sonuc::Yok : BelgeListesiTahsilatBack::Sonuc::Gonderilmis);
        // The stored amount can be checked only where the row still exists. The balance must be
        // untouched in both cases.
        if (!silinmis)
            QCOMPARE(kayit(id).value("TOTAL").toDouble(), 100.0);
        QCOMPARE(kart().value("CREDIT").toDouble(), 200.0);
    }

    void silmeBakiyeyiGeriVerir()
    {
        const qint64 acik = tahsilat({ { "TOTAL", 30.0 } });
        const qint64 giden = tahsilat({ { "TOTAL", 40.0 }, { "IS_SYNC", 1 } });
        // a dollar slip of 250 at 12.5 and one of its cheques
        const qint64 fis = tahsilat({ { "TOTAL", 250.0 }, { "M_TYPE", 2 },
            { "EK_BILGI_JSON", R"({"CURRENCY":1,"CURR_RATE":12.5})" } });
        const qint64 cek = tahsilat({ { "TOTAL", 100.0 }, { "M_TYPE", 2 }, { "PARENT_ID", fis },
            { "EK_BILGI_JSON", R"({"CURRENCY":1,"CURR_RATE":12.5})" } });
        BelgeListesiTahsilatBack back;
        KwBetik betik;
        // One yes for each of the four deletions that follow.
        betik.onay(true).onay(true).onay(true).onay(true);
        // Only the id is passed, so the amount to give back has to come from the stored row.
        QVERIFY(QCoro::waitFor(back.onayliSil(nullptr, { { "PK_ID", acik } })));
        QVERIFY(QCoro::waitFor(back.onayliSil(nullptr, { { "PK_ID", giden } })));
        QVERIFY(kayit(acik).isEmpty());
        QVERIFY(kayit(giden).isEmpty());
        // Only the unsent 30 is taken back: 200 - 30 = 170. The row already sent is deleted
        // without touching the balance.
        QCOMPARE(kart().value("CREDIT").toDouble(), 170.0);
        QVERIFY(QCoro::waitFor(back.onayliSil(nullptr, { { "PK_ID", cek } })));
        // The cheque has a parent, and its slip carries the balance, so deleting the cheque
        // changes nothing.
        QCOMPARE(kart().value("CREDIT").toDouble(), 170.0);
        QCOMPARE(kart().value("DOVIZLI_BAKIYE").toDouble(), 0.0);
        QVERIFY(QCoro::waitFor(back.onayliSil(nullptr, { { "PK_ID", fis } })));
        // The slip gives back its 250: 170 - 250 = -80. In foreign money this is 250 / 12.5 = 20,
        // added because the collection had lowered that balance.
        QCOMPARE(kart().value("CREDIT").toDouble(), -80.0);
        QCOMPARE(kart().value("DOVIZLI_BAKIYE").toDouble(), 20.0);
    }

    void numaraBosVeyaTildeDegistirmez()
    {
        tahsilat({});
        BelgeListesiTahsilatBack back;
        // without a service or a series the numbering gives an identifier, never "" or "~"
        const auto n = QCoro::waitFor(back.yeniNumara({ { "M_TYPE", 4 }, { "CP_TYPE", 2 } }, true));
        QVERIFY(n.has_value() && !n->isEmpty() && *n != QLatin1String("~"));
    }

    // Covers the rows that come from the ERP: their mapping, printing, a failed reload with retry,
    // and the search text that outlives the page.
    void erpSekmesi()
    {
        const QString yol = QStringLiteral("/api/Raporlar/GunSonu");
        m_o->servis->sonucVer(yol, 1,
            QVariantList { QVariantMap { { "TRANNO", "E1" }, { "CL_DEFINITION", "Erp Cari" }, { "AMOUNT", 7.5 },
                { "DATE_", "2024-05-03T14:07:09.120" }, { "MODULENR", 4 } } });
        BelgeListesiTahsilatPageState::aranan() = QStringLiteral("kalsin");
        {
            // The page lives only in this block, so the one built after it is a real reopening.
            BelgeListesiTahsilatPage sayfa;
            QTRY_COMPARE(sayfa.state().erpSatirlar().size(), 1);
            const QVariantMap r = sayfa.state().erpSatirlar().first();
            // ERP rows are mapped to the field names of local rows. They count as sent, and
            // CP_TYPE -1 marks that no direction is given.
            QCOMPARE(r.value("FICHE_NO").toString(), QStringLiteral("E1"));
            QCOMPARE(r.value("IS_SYNC").toInt(), 1);
            QCOMPARE(r.value("CP_TYPE").toInt(), -1);
            const auto istek = m_o->servis->isteklerYolu(yol).last();
            QCOMPARE(istek.form.value("moduleNrList"), QStringLiteral("[4,5,10]"));
            QCOMPARE(istek.form.value("aranan"), QStringLiteral("kalsin"));
            QCOMPARE(istek.form.value("satisElemanID"), QStringLiteral("-1"));
            // printing an ERP row passes -1
            QList<qint64> basilan;
            // Printing is replaced by a recorder of the id and document type, so no printer is
            // involved.
            sayfa.state().yazici = [&basilan](qint64 id, YazdirSecenekleri s) { basilan << id << s.belgeTur; };
            sayfa.state().yazdir(r);
            QCOMPARE(basilan, (QList<qint64> { -1, 2 }));
            // a failed reload keeps the row and offers to ask again
            m_o->servis->sonucVer(yol, 99);
            QCoro::waitFor(sayfa.state().onlineTahsilatListesiGetir());
            QVERIFY(sayfa.state().erpHata());
            QCOMPARE(sayfa.state().erpSatirlar().size(), 1);
            auto *tekrar = sayfa.findChild<QPushButton *>("tekrarDene");
            QVERIFY(tekrar);
            // The new answer must be queued before the click, because the retry sends its request
            // from there. An empty list is a success and does clear the old row.
            m_o->servis->sonucVer(yol, 1, QVariantList());
            tekrar->click();
            QTRY_VERIFY(!sayfa.state().erpHata());
            QVERIFY(sayfa.state().erpSatirlar().isEmpty());
            // The error widget may go only after the event loop has run, so its absence is polled.
            QTRY_VERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
        }
        m_o->servis->sonucVer(yol, 1, QVariantMap { { "a", 1 } });
        BelgeListesiTahsilatPage ikinci;
        // The service reports success here, but a map is not a list, so the page treats the answer
        // as a failed load.
        QTRY_VERIFY(ikinci.state().erpHata());
        QTRY_VERIFY(ikinci.findChild<QLabel *>("yuklemeHatasiMetni"));
        QCOMPARE(ikinci.findChild<QLabel *>("yuklemeHatasiMetni")->text(), QStringLiteral("Liste yüklenemedi."));
        // the search text survived the reopening
        QCOMPARE(ikinci.findChild<QLineEdit *>()->text(), QStringLiteral("kalsin"));
    }

    // Writes one collection and one order for each state. Only 2, 3 and 7 count as failed; 0, 1
    // and a missing state do not.
    void hataliFisler()
    {
        for (const QVariant &d : QVariantList { 0, 1, 2, 3, 7, QVariant() }) {
            const QString ek = d.isNull() ? QStringLiteral("N") : d.toString();
            // Only the row with state 3 gets 120, so the later search for 12 can find it by its
            // amount alone. The old date and missing customer must not keep a row out.
            tahsilat(QVariantMap { { "IS_SYNC", d }, { "FICHE_NO", QString("T" + ek) }, { "CLCARD_ID", 0 },
                { "TOTAL", d.toInt() == 3 ? 120.0 : 5.0 }, { "CREATED_DATE", "2020-01-01T00:00:00.000" } });
            BaseRepository(QStringLiteral("M_ORDER_FICHE"))
                .insertOrUpdate(QVariantMap { { "M_TYPE", 2 }, { "IS_SYNC", d }, { "FICHENO", QString("F" + ek) },
                                    { "CLIENTREF", 42 } },
                    true);
        }
        // With a limit of one row the lists below still have to show three, so the setting must
        // not apply to them.
        Static::ayarlarJson().insert(QStringLiteral("LIST_AMOUNT"), 1);
        HataliFislerPageState st;
        st.hataliFisListesi();
        st.hataliTahsilatListesi();
        Static::ayarlarJson().remove(QStringLiteral("LIST_AMOUNT"));
        QStringList b = numaralar(st.belgeler(), "FICHENO");
        // Sorted before comparing, because the order of the rows is not part of this test.
        b.sort();
        QCOMPARE(b, (QStringList { "F2", "F3", "F7" }));
        QStringList t = numaralar(st.tahsilatlar());
        t.sort();
        QCOMPARE(t, (QStringList { "T2", "T3", "T7" }));
        st.tahsilatArama = QStringLiteral("12");
        st.hataliTahsilatListesi();
        QCOMPARE(numaralar(st.tahsilatlar()), QStringList { "T3" });

        // a corrected row leaves the list; the local series stays where it was
        Static::ayarlarJsonSistem().insert(QStringLiteral("OTOMATIK_FIS_NO_GETIR_YEREL"), true);
        st.tahsilatArama.clear();
        st.hataliTahsilatListesi();
        KwBetik betik;
        betik.onay(true);
        // Copied, since the update replaces the list this row comes from and its old number is
        // needed afterwards.
        const QVariantMap satir = st.tahsilatlar().first();
        QCoro::waitFor(st.tahsilatGuncelle(nullptr, *TahsilatSatiri::numaraKaydi(satir, "YENI")));
        // Three rows less the corrected one. The list is not loaded again here, so the update has
        // to do that itself.
        QCOMPARE(st.tahsilatlar().size(), 2);
        QVERIFY(!numaralar(st.tahsilatlar()).contains(satir.value("FICHE_NO").toString()));
    }
};

KAV_TEST(TahsilatListesiTest)
#include "tst_TahsilatListesiTest.moc"
