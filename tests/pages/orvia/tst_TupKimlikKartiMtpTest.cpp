/*
 * Drives the bundle page, its state and the bundle builder against a fake service, and checks both
 * what is shown and which forms go out. A test makes an OrviaOrtami, queues answers by path with
 * sonucVer, runs the coroutines through bekle and reads the recorded requests back from
 * isteklerYolu. Screens opened on the way are answered by the lambda in SayfaKayitlari::acici, and
 * questions by KwBetik. Answers have to be queued before the page exists, because the page asks
 * for its list without being told to.
 */
#include "BllTupGazKullanim.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwAdvancedTableModel.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "OrviaOrtami.h"
#include "TupKimlikKartiMtpPage.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

namespace {

const QString listeYolu = QStringLiteral("/api/TupKimlikKarti/MtpListesi");
const QString kayitYolu = QStringLiteral("/api/TupKimlikKarti/TupKimlikKartiEkleGuncelle");

// PARENT_ID is the ID of the head card, and a head names itself, as uye(60, "BAS60", 60) does. It
// is a QVariant so that an empty text can stand for a cylinder in no bundle.
QVariantMap uye(qint64 id, const char *seri, const QVariant &parent, qint64 stok = 1, const char *mtp = "DEMET A")
{
    return { { "ID", id }, { "SERI_NO", L(seri) }, { "PARENT_ID", parent }, { "TUP_STOK_ID", stok },
        { "TUP_STOK_ADI", "OKSİJEN" }, { "TUP_STOK_ADI_MTP", L(mtp) } };
}

void kullanim(qint64 tur, qint64 gaz, qint64 birim)
{
    // The counter runs on for the whole process, so two usage rows of one test do not share an ID
    // and cannot overwrite each other.
    static qint64 id = 0;
    BllTupGazKullanim().insertOrUpdate(
        { { "ID", ++id }, { "TUP_STOK_ID", tur }, { "GAZ_STOK_ID", gaz }, { "GAZ_BIRIM_DETAY_ID", birim } }, true);
}

QVariantMap gonderilen(const OrviaOrtami &o)
{
    // Reads the newest save request. last() needs at least one, so call this only after a save
    // that must have gone out.
    return KavJson::parse(o.servis->isteklerYolu(kayitYolu).last().form.value("tkk").toUtf8()).toMap();
}

QStringList snackMetni()
{
    // With no snack bar on screen the list is empty, so a contains() check fails instead of
    // reading through a null pointer.
    return KwSnackBar::gorunen() ? KwTest::metinler(KwSnackBar::gorunen()) : QStringList();
}

} // namespace

// Cylinders fastened into bundles: the members by bundle, added and taken out on the service.
class TupKimlikKartiMtpTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    // Type 1 uses gases 10 and 20 with units 100 and 200.
    void uyum_data()
    {
        QTest::addColumn<QVariantList>("pKullanimlari");
        QTest::addColumn<qint64>("t");
        QTest::addColumn<bool>("uyar");
        QTest::newRow("ayni") << QVariantList { QVariantList { 10, 100 }, QVariantList { 20, 200 } } << qint64(1) << true;
        // Gases {10, 20} and units {100, 200} are both complete here although the pairs are
        // swapped, so the two sets are compared apart from each other.
        QTest::newRow("gaz ve birim ayri eslesir")
            << QVariantList { QVariantList { 10, 200 }, QVariantList { 20, 100 } } << qint64(1) << true;
        QTest::newRow("bir gaz eksik") << QVariantList { QVariantList { 10, 100 }, QVariantList { 30, 200 } } << qint64(1)
                                       << false;
        // Both gases are there, but unit 200 is on no row of type 2, and that alone makes the
        // types unfit.
        QTest::newRow("birim eksik") << QVariantList { QVariantList { 10, 100 }, QVariantList { 20, 100 } } << qint64(1)
                                     << false;
        // Neither type 3 nor type 2 gets a usage row in this case, so there is no gas to compare.
        QTest::newRow("kullanimsiz tur herkese uyar") << QVariantList {} << qint64(3) << true;
    }
    void uyum()
    {
        QFETCH(QVariantList, pKullanimlari);
        QFETCH(qint64, t);
        QFETCH(bool, uyar);
        OrviaOrtami o;
        kullanim(1, 10, 100);
        kullanim(1, 20, 200);
        for (const QVariant &v : pKullanimlari)
            kullanim(2, v.toList().at(0).toLongLong(), v.toList().at(1).toLongLong());
        QCOMPARE(TupKimlikKartiMtpPageState::gazUyumlu(t, 2), uyar);
    }

    // One group per head card, named by the bundle and the head's serial; the names stay the service's.
    void gruplar()
    {
        OrviaOrtami o;
        // BAS50 is not among the rows of the answer, so its serial has to come from this card;
        // BAS60 is the other case, a head found in the answer itself.
        OrviaOrtami::kartEkle({ { "ID", 50 }, { "SERI_NO", "BAS50" } });
        o.servis->sonucVer(listeYolu, 1, QVariantList { uye(1, "S1", 50), uye(2, "S2", 50), uye(3, "S3", 60, 1, "DEMET B"),
            uye(60, "BAS60", 60, 1, "DEMET B") });
        TupKimlikKartiMtpPage sayfa;
        sayfa.show();
        // The load started by the page finishes later, so the test waits for all four rows before
        // it looks at the groups.
        QTRY_COMPARE(sayfa.state().satirlar.size(), 4);
        const auto f = o.servis->isteklerYolu(listeYolu).first().form;
        QCOMPARE(f.value("aranan"), QString());
        QCOMPARE(f.value("aktif"), L("1"));
        QCOMPARE(f.value("bagliManifoldID"), L("-1"));
        QCOMPARE(sayfa.tablo()->grupModeli()->rowCount(), 2);
        QStringList basliklar;
        for (int i = 0; i < 2; ++i)
            basliklar << sayfa.tablo()->grupModeli()->index(i, 0).data().toString();
        QVERIFY2(basliklar.first().startsWith(L("DEMET A  (BAS50)")), qPrintable(basliklar.join("|")));
        QVERIFY2(basliklar.last().startsWith(L("DEMET B  (BAS60)")), qPrintable(basliklar.join("|")));
        // The head's serial belongs to the group title only; the row keeps the plain name, which
        // is sent back on a save.
        QCOMPARE(sayfa.state().satirlar.first().value("TUP_STOK_ADI_MTP").toString(), L("DEMET A"));

        // taking one out sends the empty text, with the service's bundle name
        o.servis->sonucVer(kayitYolu, 1);
        KwBetik betik;
        betik.onay(true);
        bekle(sayfa.state().mtpBagCoz(sayfa.state().satirlar.first()));
        const QVariantMap k = gonderilen(o);
        // A missing value would also read as an empty string, so the type is checked first to
        // prove that an empty text was really sent.
        QCOMPARE(k.value("PARENT_ID").typeId(), QMetaType::QString);
        QCOMPARE(k.value("PARENT_ID").toString(), QString());
        QCOMPARE(k.value("TUP_STOK_ADI_MTP").toString(), L("DEMET A"));
        // The title field is made on the page's side and must not travel to the service with the
        // card.
        QVERIFY(!k.contains(TupKimlikKartiMtpPageState::etiketAlani));
        QVERIFY(snackMetni().contains(L("İşlem başarılı")));
        // One request is the page's first load, the second the reload after the save.
        QCOMPARE(o.servis->isteklerYolu(listeYolu).size(), 2);
        // a failed list keeps the rows
        o.servis->sonucVer(listeYolu, 99);
        bekle(sayfa.state().mtpListesiGetir());
        QCOMPARE(sayfa.state().satirlar.size(), 4);
    }

    void satirIslemi_data()
    {
        QTest::addColumn<QVariant>("cevap");
        QTest::addColumn<QString>("acilan");
        QTest::addColumn<int>("kayit");
        QTest::newRow("detay") << QVariant(L("detay")) << L("TupKimlikKartiDetayPage") << 0;
        QTest::newRow("sil") << QVariant(L("sil")) << QString() << 1;
        // An answer that is neither "detay" nor "sil" opens nothing and saves nothing, the same as
        // an invalid one.
        QTest::newRow("baslik") << QVariant(L("btnDetay")) << QString() << 0;
        QTest::newRow("kapatildi") << QVariant() << QString() << 0;
    }
    void satirIslemi()
    {
        QFETCH(QVariant, cevap);
        QFETCH(QString, acilan);
        QFETCH(int, kayit);
        OrviaOrtami o;
        o.servis->sonucVer(kayitYolu, 1);
        QString sinif;
        QVariantMap arg;
        SayfaKayitlari::acici() = [&](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            sinif = s;
            arg = a;
            co_return QVariant();
        };
        TupKimlikKartiMtpPageState s;
        KwBetik betik;
        betik.sayfa(cevap).onay(true);
        bekle(s.mtpClick(uye(1, "S1", 50)));
        QCOMPARE(sinif, acilan);
        QCOMPARE(o.servis->isteklerYolu(kayitYolu).size(), kayit);
        if (!acilan.isEmpty()) {
            QCOMPARE(arg.value("ilkSekme").toInt(), 0);
            QCOMPARE(arg.value("kart").toMap().value("SERI_NO").toString(), L("S1"));
        }
    }

    void yeniTup_data()
    {
        QTest::addColumn<bool>("uyar");
        QTest::addColumn<bool>("secildi");
        QTest::newRow("uyar") << true << true;
        QTest::newRow("uymaz") << false << true;
        QTest::newRow("secilmedi") << true << false;
    }
    void yeniTup()
    {
        QFETCH(bool, uyar);
        QFETCH(bool, secildi);
        OrviaOrtami o;
        kullanim(1, 10, 100);
        // The unit stays 100 in both cases; only gas 11 in place of 10 makes the types unfit.
        kullanim(2, uyar ? 10 : 11, 100);
        o.servis->sonucVer(kayitYolu, 1);
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &a) -> QCoro::Task<QVariant> {
            // The pick is given only to a picker opened with mod 1. Any other mod gets no choice,
            // and the expected save would then be missing.
            if (!secildi || a.value("mod").toInt() != 1)
                co_return QVariant();
            co_return uye(9, "S9", QString(), 2);
        };
        TupKimlikKartiMtpPageState s;
        bekle(s.mtpYeniTupEkle(uye(1, "S1", 50)));
        QCOMPARE(o.servis->isteklerYolu(kayitYolu).size(), uyar && secildi ? 1 : 0);
        if (!secildi)
            return;
        if (!uyar) {
            QVERIFY(snackMetni().contains(L("Eşleşmeyen gaz kayıtları!")));
            return;
        }
        // The new cylinder takes the row's PARENT_ID, 50, and not the row's own ID, 1.
        QCOMPARE(gonderilen(o).value("PARENT_ID").toLongLong(), qint64(50));
        QCOMPARE(gonderilen(o).value("ID").toLongLong(), qint64(9));
    }

    // The builder's add waits for a head with an ID; it binds one cylinder and closes; the list reloads.
    void olusturucu()
    {
        OrviaOrtami o;
        o.servis->sonucVer(kayitYolu, 1);
        o.servis->sonucVer(listeYolu, 1, QVariantList {});
        // The lambda holds this by reference, so each new value set below is what the next opened
        // screen hands back.
        int acilis = 0;
        QVariant cevap;
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            ++acilis;
            co_return cevap;
        };
        TupKimlikKartiMtpOlusturPage b;
        QCOMPARE(b.findChild<QLabel *>("basAdi")->text(), L("Tüp demeti seçiniz"));
        bekle(b.mtpYeniTupEkle());
        QCOMPARE(acilis, 0);
        // A head with ID 0 counts as no head: the one opening counted below is the head picker's
        // own, and the add after it opens nothing.
        cevap = QVariantMap { { "ID", 0 }, { "TUP_STOK_ID", 1 } };
        bekle(b.mtpSecModal());
        QCOMPARE(b.findChild<QLabel *>("basAdi")->text(), L("Seçiniz."));
        bekle(b.mtpYeniTupEkle());
        QCOMPARE(acilis, 1);
        cevap = uye(50, "BAS", QString(), 1);
        bekle(b.mtpSecModal());
        cevap = uye(9, "S9", QString(), 1);
        bekle(b.mtpYeniTupEkle());
        QCOMPARE(gonderilen(o).value("PARENT_ID").toLongLong(), qint64(50));

        // closing the builder with nothing bound still reloads the list
        TupKimlikKartiMtpPage sayfa;
        // The builder's save asked for no list, so this first request is the page's own load.
        QTRY_COMPARE(o.servis->isteklerYolu(listeYolu).size(), 1);
        cevap = QVariant();
        bekle(sayfa.olustur());
        QCOMPARE(o.servis->isteklerYolu(listeYolu).size(), 2);
    }

    void beklerkenKapanir()
    {
        OrviaOrtami o;
        o.servis->arizaEkle(FakeService::Ariza::Yavas);
        o.servis->yavasGecikmeMs = 300;
        o.servis->sonucVer(listeYolu, 1, QVariantList { uye(1, "S1", 50) });
        auto *sayfa = new TupKimlikKartiMtpPage;
        QTRY_COMPARE(o.servis->isteklerYolu(listeYolu).size(), 1);
        // The answer is still 300 ms away when the page goes. The 400 ms wait lets it arrive, and
        // the test passes if nothing touches the deleted page.
        delete sayfa;
        QTest::qWait(400);
    }
};

KAV_TEST(TupKimlikKartiMtpTest)
#include "tst_TupKimlikKartiMtpTest.moc"
