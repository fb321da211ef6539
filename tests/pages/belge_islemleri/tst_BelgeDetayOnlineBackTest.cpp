/*
 * Exercises the editing of an ERP order on the device, along with the smaller requests of the same
 * class. An edit turns the ERP lines into the customer's pending lines, opens the entry page, asks
 * the ERP to refuse the old order and then pushes the new one. The entry page is replaced by a
 * hook that records what it was given and, depending on m_giris, saves the lines under a new
 * header or leaves. Questions are answered from a KwBetik script and requests go to a fake
 * service, so both must be prepared before the edit starts.
 */
#include "BekleyenSatirlar.h"
#include "BelgeGirisOrtami.h"
#include "BllTahsilatOdeme.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwTestYardimcisi.h"
#include "SahteErp.h"
#include "Sync.h"
#include "belge_detay_online/BelgeDetayOnlineBack.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

QList<qint64> pkler(const QList<QVariantMap> &l)
{
    QList<qint64> p;
    for (const QVariantMap &m : l)
        p << m.value("PK_ID").toLongLong();
    return p;
}

// The refusal of the old order is sent here, so the number of requests on this path tells how
// often it was asked.
const QString kararYolu = L("/api/Belge/LogoSiparisEkleGuncelle");
const QString gonderimYolu = L("/api/Belge/SiparisKaydet");

// Builds an array with one object per rate: 10 and 5 give two objects whose INDIRIM_ORANI is 10
// and 5, in that order.
QString indirimJson(const QVariantList &oranlar)
{
    QVariantList l;
    for (const QVariant &o : oranlar)
        l << QVariantMap { { "INDIRIM_ORANI", o } };
    return QString::fromUtf8(KavJson::yaz(l));
}

// A material line whose numbers agree: 3 x 12.5 = 37.5. Values in ek replace the defaults, so a
// test names only what it changes.
QVariantMap erpSatiri(const QVariantMap &ek = {})
{
    QVariantMap s { { "LOGICALREF", 9001 }, { "STOCKREF", 7 }, { "CLIENTREF", 42 }, { "TRCODE", 1 }, { "LINETYPE", 0 },
        { "AMOUNT", 3.0 }, { "PRICE", 12.5 }, { "UOMREF", 1 }, { "USREF", 1 }, { "VAT", 20.0 }, { "LINENET", 37.5 },
        { "SHIPPEDAMOUNT", 1.0 }, { "IS_DEFINITION", "Çay" }, { "BIRIM_ADI", "ADET" }, { "CODE", "C1" },
        { "ITEM_GRPCODE", "G" }, { "ITEM_SPECODE", "S1" }, { "ITEM_SPECODE3", "S3" } };
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        s.insert(it.key(), it.value());
    return s;
}

QVariantMap siparis(qint64 trCode = 1, qint64 cari = 42)
{
    return { { "LOGICALREF", 812 }, { "CLIENTREF", cari }, { "TRCODE", trCode }, { "STATUS", 1 }, { "SALESMANREF", 31 },
        { "FICHENO", "SS-7" } };
}

// Only header and customer are filtered, so a parked sale of the same customer under header -1
// would be included too.
QList<QVariantMap> bekleyenler(qint64 cari = 42)
{
    return BelgeGirisOrtami::satirlar(QStringLiteral("ORDFICHEREF = -1 and CLIENTREF = %1").arg(cari));
}

} // namespace

class BelgeDetayOnlineBackTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<BelgeGirisOrtami> m_o;
    QList<QVariantMap> m_acilis; // arguments of each opened entry page
    QList<QList<QVariantMap>> m_acilisSatirlari; // the pending lines it found
    // what the entry page does: 0 left without saving, 1 saves the pending lines as a new order
    int m_giris = 0;

    // The entry page's part: saves the pending lines under a new header and closes with its id.
    void girisSayfasi()
    {
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            // Other pages get an empty result and are not recorded, so m_acilis counts entry pages
            // only.
            if (sinif != L("FaturaFisIslemleriPage"))
                co_return QVariant();
            m_acilis << a;
            // The lines are read before the update below moves them to the new header; afterwards
            // they would no longer match -1.
            m_acilisSatirlari << bekleyenler();
            if (m_giris == 0)
                co_return QVariant();
            // The header starts with IS_SYNC 0, so a later 3 or 1 must come from the code under
            // test. If the insert fails, the id is -1 and the lines stay pending.
            const qint64 id = BaseRepository(L("M_ORDER_FICHE"))
                                  .insertOrUpdate(QVariantMap { { "M_TYPE", 1 }, { "TRCODE", 1 }, { "IS_SYNC", 0 },
                                                      { "CLIENTREF", 42 }, { "GUID", "yeni-siparis" },
                                                      { "FICHENO", "YENI-1" }, { "DATE_", "2024-05-10T10:00:00.000" } },
                                      true)
                                  .value_or(-1);
            BelgeGirisOrtami::sql(
                "update M_ORDER_LINE set ORDFICHEREF = ? where ORDFICHEREF = -1 and CLIENTREF = 42", { id });
            co_return QVariantMap { { "islem", 1 }, { "PK_ID", id } };
        };
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_acilis.clear();
        m_acilisSatirlari.clear();
        // Leaving without saving is the default, so a test that needs a new order sets m_giris to
        // 1 before it starts the edit.
        m_giris = 0;
        girisSayfasi();
    }
    void cleanup()
    {
        // The service version and the settings are reached through static accessors and outlive
        // m_o. Qt Test runs cleanup after a failed test too, so they cannot leak into the next
        // one.
        servisVersiyonu() = QString();
        Static::ayarlarJson().remove(L("LIST_AMOUNT"));
        m_o.reset();
        QVERIFY(KwTest::diyalogKalmadi());
    }

    void indirimler_data()
    {
        QTest::addColumn<QVariantMap>("ek");
        QTest::addColumn<QVariantList>("beklenen"); // DISCOUNT1 … DISCOUNT6
        // There are only six DISCOUNT fields, so the seventh and eighth rates, 7 and 8, are
        // dropped.
        QTest::newRow("eight entries: the first six")
            << QVariantMap { { "INDIRIM_SATIRLARI_JSON", indirimJson({ 10, 5, 2.5, 1, 1, 1, 7, 8 }) } }
            << QVariantList { 10.0, 5.0, 2.5, 1.0, 1.0, 1.0 };
        QTest::newRow("no entries") << QVariantMap {} << QVariantList { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
        QTest::newRow("null JSON") << QVariantMap { { "INDIRIM_SATIRLARI_JSON", QVariant() } }
                                   << QVariantList { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
        QTest::newRow("broken JSON") << QVariantMap { { "INDIRIM_SATIRLARI_JSON", "[{" } }
                                     << QVariantList { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
        // A rate that is no number becomes 0 but keeps its place, so the third rate still lands in
        // DISCOUNT3.
        QTest::newRow("rates as text, one no number")
            << QVariantMap { { "INDIRIM_SATIRLARI_JSON", indirimJson({ "7.5", "yok", "3" }) } }
            << QVariantList { 7.5, 0.0, 3.0, 0.0, 0.0, 0.0 };
        // One entry sets DISCOUNT1 only. The 6 already in DISCOUNT2 stays and is not reset to 0.
        QTest::newRow("fewer entries keep the row's own")
            << QVariantMap { { "INDIRIM_SATIRLARI_JSON", indirimJson({ 4 }) }, { "DISCOUNT2", 6.0 } }
            << QVariantList { 4.0, 6.0, 0.0, 0.0, 0.0, 0.0 };
        QTest::newRow("entries as a list")
            << QVariantMap { { "INDIRIM_SATIRLARI_JSON", QVariantList { QVariantMap { { "INDIRIM_ORANI", 15 } } } } }
            << QVariantList { 15.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
    }
    void indirimler()
    {
        QFETCH(QVariantMap, ek);
        QFETCH(QVariantList, beklenen);
        const QVariantMap s = BelgeDetayOnlineBack::bekleyenSatir(erpSatiri(ek));
        // Fields count from 1 and the list from 0. A missing field also reads as 0 here, so an
        // expected 0 does not tell missing from stored.
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(s.value(QStringLiteral("DISCOUNT%1").arg(k)).toDouble(), beklenen.at(k - 1).toDouble());
    }

    void stokRef_data()
    {
        QTest::addColumn<int>("satirTuru");
        QTest::addColumn<QVariant>("beklenen");
        // Without a STOCKREF a line of LINETYPE 4 gets 0, while one of LINETYPE 0 stays null.
        QTest::newRow("service line") << 4 << QVariant(0);
        QTest::newRow("material line") << 0 << QVariant();
    }
    void stokRef()
    {
        QFETCH(int, satirTuru);
        QFETCH(QVariant, beklenen);
        QVariantMap e = erpSatiri({ { "LINETYPE", satirTuru } });
        e.remove("STOCKREF");
        const QVariantMap s = BelgeDetayOnlineBack::bekleyenSatir(e);
        // Null is compared first, because a null value converted to a number is also 0 and would
        // look like the service line's result.
        QCOMPARE(s.value("STOCKREF").isNull(), beklenen.isNull());
        if (!beklenen.isNull())
            QCOMPARE(s.value("STOCKREF").toLongLong(), beklenen.toLongLong());
    }

    void satirAlanlari()
    {
        // An ERP line may carry a PK_ID, but that key belongs to another table row. It has to be
        // removed so that writing the line cannot hit a local row with the same key.
        const QVariantMap s = BelgeDetayOnlineBack::bekleyenSatir(erpSatiri({ { "PK_ID", 3 } }));
        QVERIFY(!s.contains("PK_ID"));
        QCOMPARE(s.value("TPRICE").toDouble(), 12.5);
        QCOMPARE(s.value("ORDFICHEREF").toLongLong(), -1);
        QCOMPARE(s.value("ARA_SATIS_ID").toLongLong(), -1);
        // The ERP's names are mapped to the local ones here: IS_DEFINITION to STOCK_NAME,
        // BIRIM_ADI to UNITLINE_NAME, CODE to STOCK_CODE and ITEM_SPECODE3 to STOCK_SPECODE3.
        QCOMPARE(s.value("STOCK_NAME").toString(), L("Çay"));
        QCOMPARE(s.value("UNITLINE_NAME").toString(), L("ADET"));
        QCOMPARE(s.value("STOCK_CODE").toString(), L("C1"));
        QCOMPARE(s.value("STOCK_SPECODE3").toString(), L("S3"));
        QCOMPARE(s.value("TKK_ID").toLongLong(), -1);
        QCOMPARE(s.value("TRACK_TYPE").toLongLong(), 0);
        QCOMPARE(s.value("LOGICALREF").toLongLong(), 9001);
        // The sample line has neither GUID nor DATE_, so both are added during the conversion.
        // Their values are not fixed, so only their form is checked.
        QVERIFY(!s.value("GUID").toString().isEmpty());
        QVERIFY(QDateTime::fromString(s.value("DATE_").toString(), Qt::ISODateWithMs).isValid());
        QCOMPARE(BelgeDetayOnlineBack::bekleyenSatir(erpSatiri({ { "IS_DEFINITION", QVariant() } }))
                     .value("STOCK_NAME")
                     .toString(),
            QString());
    }

    // Confirmed edit that the ERP takes: the lines are the customer's pending lines while
    // the entry runs, the old order is refused with the reason, the new one is pushed, and
    // no pending line is left.
    void duzenlemeOnaylandi_data()
    {
        QTest::addColumn<qint64>("trCode");
        QTest::newRow("sales order") << qint64(1);
        QTest::newRow("purchase order") << qint64(2);
    }
    void duzenlemeOnaylandi()
    {
        QFETCH(qint64, trCode);
        m_giris = 1;
        // a document line of another customer's saved order, whose local key an ERP line carries
        BelgeGirisOrtami::satirYaz({ { "PK_ID", 3 }, { "CLIENTREF", 50 }, { "ORDFICHEREF", 77 }, { "AMOUNT", 9.0 } });
        // Result 1 means the ERP takes the refusal. It is set before the edit, since the request
        // goes out during it.
        m_o->servis->sonucVer(kararYolu, 1, QVariant());
        KwBetik betik;
        betik.metin(L("Miktar değişti")).onay(true);
        BelgeDetayOnlineBack back;
        // The first line carries the local key of customer 50's row, the second has LINETYPE 2 and
        // must be left out, and the third brings a discount of 5.
        const QList<QVariantMap> satirlar {
            erpSatiri({ { "PK_ID", 3 } }), erpSatiri({ { "LOGICALREF", 9002 }, { "LINETYPE", 2 }, { "STOCKREF", 0 } }),
            erpSatiri({ { "LOGICALREF", 9003 }, { "STOCKREF", 8 }, { "INDIRIM_SATIRLARI_JSON", indirimJson({ 5 }) } })
        };
        // waitFor runs the event loop until the whole edit has ended, so the checks below see its
        // final state.
        QCoro::waitFor(back.siparisGuncelleIslemleri(satirlar, siparis(trCode), nullptr));

        QCOMPARE(m_acilis.size(), 1);
        const QVariantMap a = m_acilis.first();
        QCOMPARE(a.value("cariKarti").toMap().value("LOGICALREF").toLongLong(), 42);
        QCOMPARE(a.value("belgeTipi").toInt(), 1);
        QCOMPARE(a.value("islemYonu").toLongLong(), trCode);
        QCOMPARE(a.value("erpReferansi").toLongLong(), 812);
        // The edit is entered as a new document: it refers to ERP order 812 but passes no local
        // document id.
        QVERIFY(!a.contains("fisID"));
        const QList<QVariantMap> acilista = m_acilisSatirlari.first();
        QCOMPARE(acilista.size(), 2); // the discount line stays out
        QCOMPARE(acilista.at(0).value("STOCKREF").toLongLong(), 7);
        QCOMPARE(acilista.at(1).value("STOCKREF").toLongLong(), 8);
        QCOMPARE(acilista.at(1).value("DISCOUNT1").toDouble(), 5.0);
        QCOMPARE(acilista.at(0).value("TPRICE").toDouble(), 12.5);

        // Customer 50's row still has its own customer and amount, so the ERP line with PK_ID 3
        // was added as another row and did not overwrite it.
        const QList<QVariantMap> baskasi = BelgeGirisOrtami::satirlar(L("PK_ID = 3"));
        QCOMPARE(baskasi.size(), 1);
        QCOMPARE(baskasi.first().value("CLIENTREF").toLongLong(), 50);
        QCOMPARE(baskasi.first().value("AMOUNT").toDouble(), 9.0);

        const auto kararlar = m_o->servis->isteklerYolu(kararYolu);
        QCOMPARE(kararlar.size(), 1);
        QCOMPARE(kararlar.first().form.value("onay_ret_aciklama"), L("Miktar değişti"));
        const QVariantMap gonderilen
            = KavJson::parse(kararlar.first().form.value("logo_siparis_json").toUtf8()).toMap();
        // The order was passed in with STATUS 1 and goes back with 2, still under its ERP number
        // 812.
        QCOMPARE(gonderilen.value("STATUS").toInt(), 2);
        QCOMPARE(gonderilen.value("LOGICALREF").toLongLong(), 812);
        // The push may finish after the edit's task has returned, so the request is waited for.
        QTRY_VERIFY(!m_o->servis->isteklerYolu(gonderimYolu).isEmpty());
        QVERIFY(bekleyenler().isEmpty());
    }

    // The ERP did not take the refusal: the new order must not go out beside the old one.
    void eskiSiparisKapanmadi()
    {
        m_giris = 1;
        m_o->servis->sonucVer(kararYolu, 0, QVariant());
        KwBetik betik;
        betik.metin(L("Miktar değişti")).onay(true);
        BelgeDetayOnlineBack back;
        QCoro::waitFor(back.siparisGuncelleIslemleri({ erpSatiri() }, siparis(), nullptr));
        // Nothing is left in the script, so both the reason and the confirmation were really asked
        // for.
        QCOMPARE(betik.bekleyen(), 0);
        QCOMPARE(m_o->servis->isteklerYolu(kararYolu).size(), 1);
        QVERIFY(m_o->servis->isteklerYolu(gonderimYolu).isEmpty());
        const QList<QVariantMap> basliklar = BaseRepository(L("M_ORDER_FICHE")).getAll();
        QCOMPARE(basliklar.size(), 1);
        // IS_SYNC 3 marks the new order as held back. The document and its line stay on the device
        // instead of being undone.
        QCOMPARE(basliklar.first().value("IS_SYNC").toInt(), 3);
        QCOMPARE(
            BelgeGirisOrtami::satirlar(L("ORDFICHEREF = %1").arg(basliklar.first().value("PK_ID").toLongLong())).size(),
            1);
    }

    // The held-back order stays out of every push and survives the state checks; once the
    // ERP takes the refusal asked again before a push, that push sends it, and only once.
    void bekletilenSiparisEskisiKapanincaGider()
    {
        m_giris = 1;
        m_o->servis->sonucVer(kararYolu, 0, QVariant());
        KwBetik betik;
        betik.metin(L("Miktar değişti")).onay(true);
        BelgeDetayOnlineBack back;
        QCoro::waitFor(back.siparisGuncelleIslemleri({ erpSatiri() }, siparis(), nullptr));
        SahteErp erp(*m_o->servis);
        servisVersiyonu() = L("5.1.0");
        // Reads the row anew on each call. If the order were gone, value(0) would give an empty
        // map and the result would be 0, which matches neither expected state.
        const auto durum = [] {
            return BaseRepository(L("M_ORDER_FICHE")).getAll({ { "GUID", "yeni-siparis" } }).value(0).value("IS_SYNC").toInt();
        };
        for (int i = 0; i < 2; ++i) {
            Sync sync;
            QCoro::waitFor(sync.sunucuyaGonder());
        }
        QCOMPARE(m_o->servis->isteklerYolu(L("/api/Belge/BelgeKontrol")).size(), 8);
        QVERIFY(!erp.belgeler.contains(L("yeni-siparis")));
        QCOMPARE(durum(), 3);
        const auto kararlar = m_o->servis->isteklerYolu(kararYolu);
        // One refusal comes from the edit and one from each of the two pushes. The repeated ones
        // must carry the reason typed at the edit, so it has to be kept with the held order.
        QCOMPARE(kararlar.size(), 3);
        QCOMPARE(kararlar.last().form.value("onay_ret_aciklama"), L("Miktar değişti"));
        const QVariantMap tekrar = KavJson::parse(kararlar.last().form.value("logo_siparis_json").toUtf8()).toMap();
        QCOMPARE(tekrar.value("STATUS").toInt(), 2);
        QCOMPARE(tekrar.value("LOGICALREF").toLongLong(), 812);

        // From here the ERP accepts the refusal. The first push can then release the order, and
        // the second shows that it is not sent again.
        m_o->servis->sonucVer(kararYolu, 1, QVariant());
        for (int i = 0; i < 2; ++i) {
            Sync sync;
            QCoro::waitFor(sync.sunucuyaGonder());
        }
        QVERIFY(erp.belgeler.contains(L("yeni-siparis")));
        QCOMPARE(erp.tekrarBelge, 0);
        // The order has gone from 3 to 1, so the next push no longer treats it as held back.
        QCOMPARE(durum(), 1);
        // the refusal is not asked again once taken
        QCOMPARE(m_o->servis->isteklerYolu(kararYolu).size(), 4);
        QCOMPARE(betik.bekleyen(), 0);
    }

    // The home page's timer pushes while the user is still typing the reason of the refusal:
    // that push leaves the new order alone and does not ask the refusal itself.
    void retSorulurkenGonderilmez()
    {
        m_giris = 1;
        SahteErp erp(*m_o->servis);
        m_o->servis->sonucVer(kararYolu, 0, QVariant());
        KwBetik betik;
        // Only a yes is scripted and no reason text, so the real input dialog opens and stays open
        // until the test types into it.
        betik.onay(true);
        QWidget pencere;
        pencere.resize(800, 600);
        pencere.show();
        BelgeDetayOnlineBack back;
        // The task is kept and not awaited yet. It has to stay suspended at the dialog while the
        // push below runs.
        QCoro::Task<void> is = back.siparisGuncelleIslemleri({ erpSatiri() }, siparis(), &pencere);
        QDialog *soru = KwTest::acikDiyalog(30000);
        QVERIFY(soru);
        QLineEdit *alan = soru->findChild<QLineEdit *>();
        QVERIFY(alan);
        {
            Sync sync;
            QCoro::waitFor(sync.sunucuyaGonder());
        }
        QVERIFY(!erp.belgeler.contains(L("yeni-siparis")));
        // No refusal may go out yet, because its reason is not known before the dialog is closed.
        QVERIFY(m_o->servis->isteklerYolu(kararYolu).isEmpty());

        QTest::keyClicks(alan, L("Miktar farki"));
        QTest::keyClick(alan, Qt::Key_Return);
        // The reason has been entered, so the edit can now run to its end. A QCoro task can only
        // be moved, hence std::move.
        QCoro::waitFor(std::move(is));
        QCOMPARE(m_o->servis->isteklerYolu(kararYolu).size(), 1);
        QCOMPARE(m_o->servis->isteklerYolu(kararYolu).first().form.value("onay_ret_aciklama"), L("Miktar farki"));
        {
            Sync sync;
            QCoro::waitFor(sync.sunucuyaGonder());
        }
        // The refusal was answered with 0, so this later push holds the order back as well, now
        // with the state stored as 3.
        QVERIFY(!erp.belgeler.contains(L("yeni-siparis")));
        QCOMPARE(
            BaseRepository(L("M_ORDER_FICHE")).getAll({ { "GUID", "yeni-siparis" } }).value(0).value("IS_SYNC").toInt(),
            3);
        QCOMPARE(betik.bekleyen(), 0);
    }

    // Editing a sales order of a seller-type card stops before a line is written.
    void duzenlemeKartTipiniDenetler()
    {
        BelgeGirisOrtami::sql("update M_CLCARD set CARDTYPE = 2 where LOGICALREF = 42");
        m_giris = 1;
        KwBetik betik;
        betik.onay(true);
        BelgeDetayOnlineBack back;
        QCoro::waitFor(back.siparisGuncelleIslemleri({ erpSatiri() }, siparis(), nullptr));
        // The alert is the only question, so the edit ended before a reason for the refusal was
        // asked.
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: " + Static::getLangData("Uyarı") });
        QVERIFY(m_acilis.isEmpty());
        QVERIFY(bekleyenler().isEmpty());
        QVERIFY(m_o->servis->isteklerYolu(kararYolu).isEmpty());
    }

    // An overdue debt the card's rules stop sales on ends the edit before a line is written.
    void duzenlemeVadeyiDenetler()
    {
        Static::ayarlarJsonSistem().insert(L("VADE_KONTROL_DURUMU"), true);
        // PAYTOTAL 5000 is above DUEDATELIMIT 100 and ENESKIBORC lies years back, so the card
        // meets the overdue rule once the setting above is on.
        BelgeGirisOrtami::sql("update M_CLCARD set PAYTOTAL = 5000, ENESKIBORC = '2020-01-01T00:00:00', "
                              "DUEDATELIMIT = 100, DUEDATECOUNT = 0, DUEDATECONTROL2 = 1, DUEDATECONTROL3 = 1, "
                              "DUEDATETRACK = 0 where LOGICALREF = 42");
        QStringList uyarilar;
        BllTahsilatOdeme::uyarici() = [&uyarilar](QString, QString metin, bool) -> QCoro::Task<bool> {
            uyarilar << metin;
            // Even a yes from the warning does not let the edit go on.
            co_return true;
        };
        m_giris = 1;
        BelgeDetayOnlineBack back;
        QCoro::waitFor(back.siparisGuncelleIslemleri({ erpSatiri() }, siparis(), nullptr));
        // The hook refers to the local list and cleanup resets neither it nor the setting. Both
        // are undone before the first check, since a failing check returns at once.
        BllTahsilatOdeme::uyarici() = nullptr;
        Static::ayarlarJsonSistem().remove(L("VADE_KONTROL_DURUMU"));
        QCOMPARE(uyarilar.size(), 1);
        QVERIFY(uyarilar.first().startsWith(L("Vadesi geçmiş ")));
        QVERIFY(m_acilis.isEmpty());
        QVERIFY(bekleyenler().isEmpty());
        QVERIFY(m_o->servis->isteklerYolu(kararYolu).isEmpty());
    }

    void girisOnaylanmadi()
    {
        // The line is written for the entry page and found by it, but must be gone once the page
        // closes without saving. No request may have been sent either.
        m_giris = 0;
        KwBetik betik;
        BelgeDetayOnlineBack back;
        QCoro::waitFor(back.siparisGuncelleIslemleri({ erpSatiri() }, siparis(), nullptr));
        QCOMPARE(m_acilis.size(), 1);
        QCOMPARE(m_acilisSatirlari.first().size(), 1);
        QVERIFY(betik.sorulanlar.isEmpty());
        QVERIFY(m_o->servis->istekler.isEmpty());
        QVERIFY(bekleyenler().isEmpty());
    }

    void cariYok()
    {
        BelgeGirisOrtami::satirYaz({ { "CLIENTREF", 43 } });
        // The rows are kept in full, so the comparison at the end also notices a changed field and
        // not just a lost line.
        const QList<QVariantMap> once = BelgeGirisOrtami::satirlar();
        KwBetik betik;
        betik.onay(true);
        BelgeDetayOnlineBack back;
        QCoro::waitFor(back.siparisGuncelleIslemleri({ erpSatiri({ { "CLIENTREF", 43 } }) }, siparis(1, 43), nullptr));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QVERIFY(m_acilis.isEmpty());
        QCOMPARE(BelgeGirisOrtami::satirlar(), once);
    }

    // Unsaved lines of the customer are discarded only when the user agrees.
    void bekleyenSatirlar_data()
    {
        QTest::addColumn<bool>("devam");
        QTest::newRow("kept") << false;
        QTest::newRow("discarded") << true;
    }
    void bekleyenSatirlar()
    {
        QFETCH(bool, devam);
        // The existing line has stock 8 and the ERP line stock 7, which tells them apart after the
        // edit.
        BelgeGirisOrtami::satirYaz({ { "STOCKREF", 8 }, { "AMOUNT", 4.0 } });
        const QList<QVariantMap> once = BelgeGirisOrtami::satirlar();
        KwBetik betik;
        betik.onay(devam);
        BelgeDetayOnlineBack back;
        QCoro::waitFor(back.siparisGuncelleIslemleri({ erpSatiri() }, siparis(), nullptr));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        // With a no, the edit stops before the page opens and the old rows stay as they were. With
        // a yes, the page finds only the ERP line.
        if (!devam) {
            QVERIFY(m_acilis.isEmpty());
            QCOMPARE(BelgeGirisOrtami::satirlar(), once);
            return;
        }
        QCOMPARE(m_acilisSatirlari.size(), 1);
        QCOMPARE(m_acilisSatirlari.first().size(), 1);
        QCOMPARE(m_acilisSatirlari.first().first().value("STOCKREF").toLongLong(), 7);
    }

    // The order's lines that cannot be written leave the customer's pending lines as they
    // were, even after the user agreed to drop them, and the one message says so.
    void yazilamayanSatirlarBekleyenleriKorur()
    {
        BelgeGirisOrtami::satirYaz({ { "STOCKREF", 8 }, { "AMOUNT", 4.0 } });
        const QList<QVariantMap> once = BelgeGirisOrtami::satirlar();
        // The trigger rejects stock 7, the ERP line, and lets others through. The old line with
        // stock 8 is therefore not affected by it, and the failure falls on the new line alone.
        BelgeGirisOrtami::sql("create trigger yazilamaz before insert on M_ORDER_LINE when new.STOCKREF = 7 "
                              "begin select raise(abort, 'disk dolu'); end");
        KwBetik betik;
        // Two answers are needed: the first agrees to drop the pending lines, the second closes
        // the message about the failed write.
        betik.onay(true).onay(true);
        BelgeDetayOnlineBack back;
        QCoro::waitFor(back.siparisGuncelleIslemleri({ erpSatiri() }, siparis(), nullptr));
        QCOMPARE(betik.sorulanlar, QStringList({ "showAlert: Uyarı", "showAlert: " + Static::getLangData("uyari") }));
        QVERIFY(m_acilis.isEmpty());
        // The old lines must be back unchanged, so dropping them and writing the new ones has to
        // succeed or fail as one step.
        QCOMPARE(BelgeGirisOrtami::satirlar(), once);
        QVERIFY(m_o->servis->istekler.isEmpty());
    }

    // The customer's cylinder document and parked retail sale are not document entry's: they
    // are not asked about and stay when the order is opened for editing.
    void baskaEkranlarinSatirlari()
    {
        const qint64 tup = BekleyenSatirlar::kimlik(BekleyenSahip::tup(BekleyenTur::TupMusteri, 42));
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", tup }, { "STOCKREF", 8 }, { "SPECODE", "TUP" } });
        BelgeGirisOrtami::satirYaz({ { "STOCKREF", 8 }, { "ARA_SATIS_ID", 3 }, { "TRCODE", 7 } });
        // Only these two foreign lines exist at this point, so their keys are the full list
        // expected at the end.
        const QList<qint64> once = pkler(BelgeGirisOrtami::satirlar());
        KwBetik betik;
        BelgeDetayOnlineBack back;
        QCoro::waitFor(back.siparisGuncelleIslemleri({ erpSatiri() }, siparis(), nullptr));
        QVERIFY(betik.sorulanlar.isEmpty());
        QCOMPARE(m_acilisSatirlari.size(), 1);
        // The lines are looked up by their owners' marks, the cylinder id and sale 3, so the ERP
        // line written for the edit does not enter the comparison.
        QCOMPARE(pkler(BelgeGirisOrtami::satirlar(QStringLiteral("ORDFICHEREF = %1 or ARA_SATIS_ID = 3").arg(tup))), once);
    }

    void hareketler_data()
    {
        QTest::addColumn<bool>("siparis");
        QTest::addColumn<QString>("yol");
        QTest::newRow("order") << true << L("/api/Belge/LogoSiparisDetaylari");
        QTest::newRow("stock slip") << false << L("/api/Belge/LogoStokFisHareketleri");
    }
    void hareketler()
    {
        QFETCH(bool, siparis);
        QFETCH(QString, yol);
        m_o->servis->sonucVer(yol, 1, QVariantList { erpSatiri() });
        BelgeDetayOnlineBack back;
        const QList<QVariantMap> l = QCoro::waitFor(back.erpStokFisHareketGetir(555, siparis));
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value("CODE").toString(), L("C1"));
        const auto istekler = m_o->servis->isteklerYolu(yol);
        QCOMPARE(istekler.size(), 1);
        // The flag changes the path only. The same id, 555, is sent under both field names in
        // either case.
        const QMap<QString, QString> beklenen { { "stok_fis_id", "555" }, { "orfiche_ref", "555" } };
        QCOMPARE(istekler.first().form, beklenen);
    }

    void hareketlerListeDegil()
    {
        // The answer holds a text where a list is expected. It must end in an exception, so that a
        // failed connection is not mistaken for a slip without lines.
        m_o->servis->sonucVer(L("/api/Belge/LogoStokFisHareketleri"), 99, QVariant("bağlantı yok"));
        BelgeDetayOnlineBack back;
        // The exception is caught inside the coroutine and turned into a bool, which waitFor can
        // hand to the check.
        auto hata = [&]() -> QCoro::Task<bool> {
            try {
                co_await back.erpStokFisHareketGetir(5, false);
            } catch (const std::exception &) {
                co_return true;
            }
            co_return false;
        };
        QVERIFY(QCoro::waitFor(hata()));
    }

    void baslik()
    {
        const QVariantMap b { { "LOGICALREF", 61 }, { "FICHENO", "IRS-1" } };
        m_o->servis->sonucVer(L("/api/Belge/LogoStokFisGetirID"), 1, b);
        BelgeDetayOnlineBack back;
        QCOMPARE(QCoro::waitFor(back.erpStokFisGetirID(61)).toMap(), b);
        QCOMPARE(m_o->servis->isteklerYolu(L("/api/Belge/LogoStokFisGetirID")).first().form,
            (QMap<QString, QString> { { "stok_fis_id", "61" } }));
    }

    void transferOnayi_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("kod");
        QTest::newRow("approved") << QByteArray(R"({"Sonuc":1,"SonucMesaji":"","SonucJSON":null})") << 1;
        // A missing result code and a body that is not JSON both give 99, so the caller gets a
        // number in each case and no exception.
        QTest::newRow("no code") << QByteArray(R"({"SonucMesaji":"","SonucJSON":null})") << 99;
        QTest::newRow("not JSON") << QByteArray("<html>") << 99;
    }
    void transferOnayi()
    {
        QFETCH(QByteArray, govde);
        QFETCH(int, kod);
        // A handler returns the body byte for byte, which is needed to send an answer that is not
        // JSON.
        m_o->servis->isleyici(L("/api/Belge/DepoTransferFisiOnayla"),
            [govde](const FakeService::Istek &) { return FakeService::json(govde); });
        BelgeDetayOnlineBack back;
        QCOMPARE(QCoro::waitFor(back.depoTransferFisiOnayla(70)), kod);
        QCOMPARE(m_o->servis->isteklerYolu(L("/api/Belge/DepoTransferFisiOnayla")).first().form.value("stficheRef"),
            L("70"));
    }

    void depolarinHepsi()
    {
        // The list limit is set to 2 while three warehouses exist. All three must come back, so
        // this list may not follow the limit.
        Static::ayarlarJson().insert(L("LIST_AMOUNT"), 2);
        BaseRepository(L("M_WAREHOUSE"))
            .bulkInsert({ QVariantMap { { "NR", 1 }, { "NAME", "Merkez" } },
                QVariantMap { { "NR", 2 }, { "NAME", "Şube" } }, QVariantMap { { "NR", 3 }, { "NAME", "Araç" } } });
        BelgeDetayOnlineBack back;
        const QList<QVariantMap> l = back.depoListesi();
        QCOMPARE(l.size(), 3);
        QCOMPARE(l.last().value("NAME").toString(), L("Araç"));
    }
};

#include "tst_BelgeDetayOnlineBackTest.moc"
KAV_TEST(BelgeDetayOnlineBackTest)
