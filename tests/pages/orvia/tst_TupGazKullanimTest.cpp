/*
 * Covers the screen that edits which gases a cylinder type uses. acilis first finds the type in
 * the local stock cards and only then asks the service for its usage rows; edits change the rows
 * in memory until kaydet posts the whole list as one JSON field. sil is different: it asks the
 * service at once and removes the row when that succeeds. Tests on the state check what is posted,
 * and tests on the page check the number fields, the save button, the delete question and the
 * user's right.
 */
#include "BllViewStokKarti.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Ortak.h"
#include "OrviaOrtami.h"
#include "TupGazKullanimPage.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

const QString getirYolu = QStringLiteral("/api/TupKimlikKarti/TupGazKullanimGetirTupStokID");
const QString silYolu = QStringLiteral("/api/TupKimlikKarti/TupGazKullanimSil");
const QString kayitYolu = QStringLiteral("/api/TupKimlikKarti/TupGazKullanimEkleGuncelle");
// Key in the user's cylinder settings; these tests grant the right with the value 1 and take it
// away by leaving the key out.
const QString silmeHakkiAdi = QStringLiteral("TUP_KIMLIK_KARTI_GAZ_KULLANIM_SILEBILSIN");

QStringList snackMetni()
{
    return KwSnackBar::gorunen() ? KwTest::metinler(KwSnackBar::gorunen()) : QStringList();
}

// Cylinder type 7 (unit set 3) with its unit line 71.
void tupTuru()
{
    const QSqlDatabase &db = veritabani();
    KavSql::calistir(db, L("insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1)"));
    KavSql::calistir(
        db, L("insert into M_ITEMS (LOGICALREF, CODE, NAME, SPECODE, UNITSETREF) values (7,'T1','OKSİJEN 10L','TUP',3)"));
    KavSql::calistir(
        db, L("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values (71,7,1,1,1)"));
    // Comes after the inserts, so that the stock card view is made with type 7 already in the
    // tables.
    BllViewStokKarti().createStokKartiView(false);
}

// Amount, factors and switch all start at 1, so a changed value stands out. EK_ALAN is an extra
// field that must come back from a save untouched.
QVariantMap satir(qint64 id, const char *ad)
{
    return { { "ID", id }, { "GAZ_STOK_ADI", L(ad) }, { "GAZ_MBD_ADI", "KG" }, { "KULLANIM_MIKTARI", 1.0 },
        { "LOGO_CARPANI_KULLAN", 1 }, { "GAZ_DONUSUM1", 1.0 }, { "GAZ_DONUSUM2", 1.0 }, { "EK_ALAN", "kalir" } };
}

} // namespace

// The gas usages of one cylinder type, edited on the service.
class TupGazKullanimTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    // tupTuru is not called, so type 99 is not among the local stock cards. Opening fails before
    // any request, and the page tells the user why.
    void turYoksaKapanir()
    {
        OrviaOrtami o;
        TupGazKullanimPageState s({ { "TUP_STOK_ID", 99 }, { "TUP_STOK_BIRIM_SET_ID", 3 } });
        QVERIFY(!bekle(s.acilis()));
        QCOMPARE(o.servis->isteklerYolu(getirYolu).size(), 0);
        TupGazKullanimPage sayfa({ { "TUP_STOK_ID", 99 } });
        QTRY_VERIFY(snackMetni().contains(L("İlgili tüpün Stok Kartı local' de bulunamadı.")));
    }

    void turuBulur_data()
    {
        QTest::addColumn<QVariantMap>("arguman");
        QTest::newRow("kart satiri") << QVariantMap { { "TUP_STOK_ID", 7 }, { "TUP_STOK_BIRIM_SET_ID", 3 } };
        QTest::newRow("kontrol raporu") << QVariantMap { { "TUP_STOK_ID", 7 }, { "UNITSETREF", -1 } };
        QTest::newRow("baska birim seti") << QVariantMap { { "TUP_STOK_ID", 7 }, { "TUP_STOK_BIRIM_SET_ID", 8 } };
    }
    void turuBulur()
    {
        QFETCH(QVariantMap, arguman);
        OrviaOrtami o;
        tupTuru();
        o.servis->sonucVer(getirYolu, 1, QVariantList { satir(5, "AZOT") });
        TupGazKullanimPageState s(arguman);
        QVERIFY(bekle(s.acilis()));
        QCOMPARE(s.tupSatiri.value("ITEMUNIT_LOGICALREF").toLongLong(), qint64(71));
        QCOMPARE(o.servis->isteklerYolu(getirYolu).first().form.value("tup_stok_id"), QString("7"));
        QCOMPARE(s.satirlar.size(), 1);
    }

    void duzenleme()
    {
        OrviaOrtami o;
        tupTuru();
        o.servis->sonucVer(getirYolu, 1, QVariantList { satir(5, "AZOT") });
        o.servis->sonucVer(kayitYolu, 1);
        TupGazKullanimPageState s({ { "TUP_STOK_ID", 7 } });
        QVERIFY(bekle(s.acilis()));
        // These three edits touch only the rows in memory; nothing is sent until kaydet.
        s.miktarYaz(0, L("KULLANIM_MIKTARI"), 2.5);
        s.carpanDegistir(0, false);
        // The unit name is empty here, so the code M3 has to step in as GAZ_MBD_ADI.
        s.gazEkle({ { "ITEMUNIT_LOGICALREF", 81 }, { "NAME", "ARGON" }, { "UNITLINE_NAME", "" }, { "UNITLINE_CODE", "M3" } });
        QVERIFY(bekle(s.kaydet()));
        const QVariantList l = KavJson::parse(o.servis->isteklerYolu(kayitYolu).first().form.value("tgk_list").toUtf8()).toList();
        // The loaded row and the new one are posted together, in list order.
        QCOMPARE(l.size(), 2);
        const QVariantMap ilk = l.first().toMap();
        QCOMPARE(ilk.value("KULLANIM_MIKTARI").toDouble(), 2.5);
        // Fields that were not edited go back as they came, among them EK_ALAN, which the edits
        // above never mention.
        QCOMPARE(ilk.value("GAZ_DONUSUM1").toDouble(), 1.0);
        QCOMPARE(ilk.value("LOGO_CARPANI_KULLAN").toLongLong(), qint64(0));
        QCOMPARE(ilk.value("EK_ALAN").toString(), QString("kalir"));
        const QVariantMap yeni = l.last().toMap();
        QCOMPARE(yeni.value("ID").toLongLong(), qint64(-1));
        QCOMPARE(yeni.value("TUP_BIRIM_SET_ID").toLongLong(), qint64(71));
        QCOMPARE(yeni.value("GAZ_BIRIM_SET_ID").toLongLong(), qint64(81));
        QCOMPARE(yeni.value("GAZ_MBD_ADI").toString(), QString("M3"));
        QCOMPARE(yeni.value("KULLANIM_MIKTARI").toDouble(), 1.0);
        QVERIFY(snackMetni().contains(L("İşlem Başarılı")));
    }

    // The amount is never negative and a factor is never 0: what the field refuses is not
    // posted, the last good value is.
    void sayiAlanlari_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("beklenen");
        // The comma is the decimal sign, so 2,5 is posted as 2.5.
        QTest::newRow("amount") << "KULLANIM_MIKTARI" << "2,5" << 2.5;
        QTest::newRow("amount letters") << "KULLANIM_MIKTARI" << "abc" << 1.0;
        // A lone minus is no number, so the loaded 1.0 stays.
        QTest::newRow("amount negative") << "KULLANIM_MIKTARI" << "-" << 1.0;
        QTest::newRow("factor") << "GAZ_DONUSUM2" << "3" << 3.0;
        // Zero is a readable number but not allowed as a factor, so the field falls back to 1.0.
        QTest::newRow("factor zero") << "GAZ_DONUSUM1" << "0" << 1.0;
        QTest::newRow("factor letters") << "GAZ_DONUSUM1" << "abc" << 1.0;
    }
    void sayiAlanlari()
    {
        QFETCH(QString, alan);
        QFETCH(QString, yazilan);
        QFETCH(double, beklenen);
        OrviaOrtami o;
        tupTuru();
        o.servis->sonucVer(getirYolu, 1, QVariantList { satir(5, "AZOT") });
        o.servis->sonucVer(kayitYolu, 1);
        TupGazKullanimPage sayfa({ { "TUP_STOK_ID", 7 } });
        // The field widgets are named after the row's keys and appear once the rows are loaded, so
        // the first one has to be waited for.
        QTRY_VERIFY(sayfa.findChild<QWidget *>(alan));
        QLineEdit *e = sayfa.findChild<QWidget *>(alan)->findChild<QLineEdit *>();
        QVERIFY(e);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, yazilan);
        // Return ends the input; by then the field must show either the accepted number or the
        // last good one.
        QTest::keyClick(e, Qt::Key_Return);
        // No data row expects -1, so a text that cannot be read as a number fails the comparison.
        QCOMPARE(Ortak::sayiGirdisi(e->text()).value_or(-1), beklenen);
        QVERIFY(bekle(sayfa.state().kaydet()));
        const QVariantList l = KavJson::parse(o.servis->isteklerYolu(kayitYolu).first().form.value("tgk_list").toUtf8()).toList();
        QCOMPARE(l.size(), 1);
        // The field's text and the posted value are checked apart, because a field could show one
        // number and the row hold another.
        QCOMPARE(l.first().toMap().value(alan).toDouble(), beklenen);
    }

    // A refusal says what failed, the service's reason when it gave one, and that nothing
    // was kept.
    void kayitReddi_data()
    {
        QTest::addColumn<QString>("neden");
        QTest::addColumn<QString>("mesaj");
        // The message is built of lines: what failed, the reason if there is one, and that nothing
        // was kept. Without a reason its line is left out and no blank line remains.
        QTest::newRow("no text") << QString() << L("Gaz kullanımı kaydedilemedi.\nHiçbir şey kaydedilmedi.");
        QTest::newRow("with a reason") << L("Oran 100'ü geçemez")
                                       << L("Gaz kullanımı kaydedilemedi.\nOran 100'ü geçemez\nHiçbir şey kaydedilmedi.");
    }
    void kayitReddi()
    {
        QFETCH(QString, neden);
        OrviaOrtami o;
        tupTuru();
        // Code 0 is the refusal and the last argument its reason. No answer is set for the usage
        // list, and opening succeeds all the same.
        o.servis->sonucVer(kayitYolu, 0, QVariant(), neden);
        TupGazKullanimPageState s({ { "TUP_STOK_ID", 7 } });
        QVERIFY(bekle(s.acilis()));
        QVERIFY(!bekle(s.kaydet()));
        QFETCH(QString, mesaj);
        QVERIFY2(snackMetni().contains(mesaj), qPrintable(snackMetni().join(L("|"))));
    }

    // Save pressed twice while the first request is held: one list is posted, and the
    // button is back after the refusal for a second try.
    void ikinciBasisTekKayit()
    {
        OrviaOrtami o;
        tupTuru();
        o.servis->sonucVer(getirYolu, 1, QVariantList { satir(5, "AZOT") });
        o.servis->sonucVer(kayitYolu, 0);
        TupGazKullanimPage sayfa({ { "TUP_STOK_ID", 7 } });
        // The load has to be over before the slow fault is added, so that the delay falls on the
        // save.
        QTRY_COMPARE(sayfa.state().satirlar.size(), 1);
        o.servis->yavasGecikmeMs = 300;
        o.servis->arizaEkle(FakeService::Ariza::Yavas);
        auto *buton = sayfa.findChild<QToolButton *>("kaydetButonu");
        QVERIFY(buton);
        // The two clicks follow each other without the event loop running between them, so the
        // first must block the second right away and not when the answer comes.
        buton->click();
        buton->click();
        QTRY_VERIFY(snackMetni().join(L("|")).contains(L("Gaz kullanımı kaydedilemedi.")));
        // The refusal must give the button back, or the user could not try again.
        QTRY_VERIFY(buton->isEnabled());
        // a second request, had it gone, would be answered by now
        QTest::qWait(450);
        QCOMPARE(o.servis->isteklerYolu(kayitYolu).size(), 1);
    }

    // A row added here (ID -1) is still posted; it leaves the list only on 1.
    void silme_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<int>("kalan");
        // Two rows are in the list before the delete: code 1 leaves one, code 0 leaves both.
        QTest::newRow("silindi") << 1 << 1;
        QTest::newRow("reddedildi") << 0 << 2;
    }
    void silme()
    {
        QFETCH(int, kod);
        QFETCH(int, kalan);
        OrviaOrtami o(1, QVariantMap { { silmeHakkiAdi, 1 } });
        tupTuru();
        o.servis->sonucVer(getirYolu, 1, QVariantList { satir(5, "AZOT") });
        o.servis->sonucVer(silYolu, kod);
        TupGazKullanimPageState s({ { "TUP_STOK_ID", 7 } });
        QVERIFY(bekle(s.acilis()));
        s.gazEkle({ { "ITEMUNIT_LOGICALREF", 81 }, { "NAME", "ARGON" } });
        // Index 1 is the ARGON row just added. The result is true for code 1 only.
        QCOMPARE(bekle(s.sil(1)), kod == 1);
        const QVariantMap g = KavJson::parse(o.servis->isteklerYolu(silYolu).first().form.value("tgk").toUtf8()).toMap();
        QCOMPARE(g.value("ID").toLongLong(), qint64(-1));
        QCOMPARE(s.satirlar.size(), kalan);
        if (kod != 1)
            QVERIFY(snackMetni().contains(L("İşlem Sırasında Bir Hata Meydana Geldi!")));
    }

    // Without the right no button is drawn, and a right taken after drawing still stops it.
    void silmeHakki()
    {
        OrviaOrtami o(1, QVariantMap { { silmeHakkiAdi, 1 } });
        tupTuru();
        o.servis->sonucVer(getirYolu, 1, QVariantList { satir(5, "AZOT") });
        TupGazKullanimPage sayfa({ { "TUP_STOK_ID", 7 } });
        QTRY_COMPARE(sayfa.findChildren<QToolButton *>("gazSilButonu").size(), 1);
        // The right is withdrawn after the page has drawn its button, which leaves the check
        // inside sil to stop the delete.
        OrviaOrtami::kullanici(1, {});
        KwBetik betik;
        // The question would be answered with yes, so a missing request can't be put down to the
        // dialog.
        betik.onay(true);
        bekle(sayfa.sil(0));
        QCOMPARE(o.servis->isteklerYolu(silYolu).size(), 0);
        QCOMPARE(sayfa.state().satirlar.size(), 1);
        TupGazKullanimPage hakYok({ { "TUP_STOK_ID", 7 } });
        // Waiting for the row matters: before the load there would be no button either, and the
        // next check would prove nothing.
        QTRY_COMPARE(hakYok.state().satirlar.size(), 1);
        QCOMPARE(hakYok.findChildren<QToolButton *>("gazSilButonu").size(), 0);
    }

    void silmeSorusuHayir()
    {
        OrviaOrtami o(1, QVariantMap { { silmeHakkiAdi, 1 } });
        tupTuru();
        o.servis->sonucVer(getirYolu, 1, QVariantList { satir(5, "AZOT") });
        TupGazKullanimPage sayfa({ { "TUP_STOK_ID", 7 } });
        QTRY_COMPARE(sayfa.state().satirlar.size(), 1);
        KwBetik betik;
        // The right is there this time, so the answer no is what keeps the request from going out.
        betik.onay(false);
        bekle(sayfa.sil(0));
        QCOMPARE(o.servis->isteklerYolu(silYolu).size(), 0);
    }
};

KAV_TEST(TupGazKullanimTest)
#include "tst_TupGazKullanimTest.moc"
