/*
 * Runs the demo service inside the test process on its own data files and holds its answers
 * against what the program's screens read. A test starts a service with baslat(), which stores the
 * service's address locally, then sends requests through KavHttp or a Bll class and waits for each
 * answer with bekle() before going on. The functions of the unnamed namespace build requests,
 * flatten answers into lists that compare in one step, and read the data files directly, so that
 * an answer can be checked against its source. Table-driven tests come in pairs: a _data slot
 * fills rows for the slot of the same name. Accepted documents go to one file in a folder that
 * outlives the single test, so cleanup() removes it after each row.
 */
#include "BllBildirim.h"
#include "BllCariKart.h"
#include "DemoRaporlar.h"
#include "BllDepo.h"
#include "BllMiktarBirimDetay.h"
#include "BllSabit.h"
#include "BllSbtTupHareket.h"
#include "BllStokKarti.h"
#include "BllTupGazKullanim.h"
#include "BllTupKimlikKarti.h"
#include "BllViewStokKarti.h"
#include "DemoServis.h"
#include "KavBekle.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// Builds the JSON text of a document push from pairs of key and M_TYPE. The slip number is derived
// from the key, so { "s1", 1 } becomes FICHENO "N-s1", which is what kontrol() later reports as
// "s1=N-s1". The line list stays empty: the tests using this look at headers alone.
QString basliklar(const QList<QPair<QString, int>> &belgeler)
{
    QVariantList l;
    // Raised before use, so PK_ID runs 1, 2, 3 in the order of the argument.
    // kabulEdilenlerDurumKontrolundeGorulur() relies on that when it expects the accepted ids 1,
    // 2, 3 back.
    int pk = 0;
    for (const auto &[guid, tur] : belgeler)
        l << QVariantMap { { "ORDER_FICHE",
                               QVariantMap { { "PK_ID", ++pk }, { "GUID", guid }, { "FICHENO", QString("N-" + guid) },
                                   { "M_TYPE", tur } } },
            { "ORDER_DETAILS", QVariantList() } };
    return QString::fromUtf8(KavJson::yaz(l));
}

using Form = QMap<QString, QString>;

// Gives midnight at the start of the day that lies gun days back, in the service's date text. Used
// as the end of a range it names the first moment of that day, so a visit later on the same day is
// found only if the service compares by day.
QString gunOnce(int gun)
{
    return KavTarih::servisMetni(QDateTime(QDate::currentDate().addDays(-gun), QTime(0, 0)));
}

// The visit list's request as the program sends it, for all users' visits of the last month.
Form ziyaretIstegi(const Form &farkli = {})
{
    // The window opens at midnight thirty days back and closes at the present moment. "-1" leaves
    // customer, user and state open, and "[]" is an empty list of chosen users.
    Form f { { "tarih1", gunOnce(30) }, { "tarih2", KavTarih::servisMetni(QDateTime::currentDateTime()) },
        { "cariID", "-1" }, { "kullaniciID", "-1" }, { "aranan", "" }, { "sonDurum", "-1" }, { "cariYetkiKodlari", "" },
        { "secilenKullaniciIdList", "[]" } };
    // Inserting a map overwrites the keys both have and leaves the rest, so a test names just the
    // fields it changes: { "cariID", "101" } turns the request for everybody into one for customer
    // 101.
    f.insert(farkli);
    return f;
}

// The result code is not looked at: a payload that is no list gives an empty list, the same as a
// search without hits. Tests that care about the code call KavHttp themselves.
QVariantList ziyaretler(const Form &farkli = {})
{
    return bekle(KavHttp().httpPost("/Musteri/ZiyaretGetir", ziyaretIstegi(farkli))).SonucJSON.toList();
}

// Finds one visit by reading the whole visit list again, so each call shows the service's state at
// that moment. A visit that is not listed gives an empty map, and that is how the delete test sees
// that a visit has gone.
QVariantMap ziyaret(qint64 id)
{
    for (const QVariant &v : ziyaretler())
        if (v.toMap().value("ID").toLongLong() == id)
            return v.toMap();
    return {};
}

// Asks which of the given keys the service already holds and returns one "key=slip number" text
// per row, in the order of the answer. Keys unknown to the service are expected to be missing from
// the answer, so the list may be shorter than the one asked; comparing it as a whole also catches
// a row too many.
QStringList kontrol(int type, int mType, const QStringList &anahtarlar)
{
    // The keys travel as the text of a JSON array in one form field, so the list is wrapped in a
    // QVariant and written out before it is sent.
    const IslemSonucu s = bekle(KavHttp().httpPost("/Belge/BelgeKontrol",
        { { "type", QString::number(type) }, { "mType", QString::number(mType) },
            { "guidArray", QString::fromUtf8(KavJson::yaz(QVariant(anahtarlar))) } }));
    QStringList l;
    for (const QVariant &v : s.SonucJSON.toList())
        l << v.toMap().value("GUID").toString() + "=" + v.toMap().value("FICHENO").toString();
    return l;
}
// The demo's own customers and salesmen, as its data files list them.
QSet<qint64> demoCarileri()
{
    // Reads the customer file itself instead of asking the service. Checking report rows against
    // an answer of the same service would not show a customer that is missing from the data.
    QFile f(QDir(V806_DEMO_VERI).filePath("cariler.json"));
    f.open(QIODevice::ReadOnly);
    QSet<qint64> l;
    for (const QVariant &v : KavJson::parse(f.readAll()).toMap().value("SP_CLCARD_LIST_NON_INTEGRATION").toList())
        l << v.toMap().value("LOGICALREF").toLongLong();
    return l;
}

// Maps customer id to name from the same file list as demoCarileri(). The map is ordered by id,
// and value(id, fallback) lets a caller tell an unknown customer from one with a blank name.
QMap<qint64, QString> demoCariAdlari()
{
    QFile f(QDir(V806_DEMO_VERI).filePath("cariler.json"));
    f.open(QIODevice::ReadOnly);
    QMap<qint64, QString> l;
    for (const QVariant &v : KavJson::parse(f.readAll()).toMap().value("SP_CLCARD_LIST_NON_INTEGRATION").toList())
        l.insert(v.toMap().value("LOGICALREF").toLongLong(), v.toMap().value("DEFINITION_").toString());
    return l;
}

// Maps salesman id to name. This file is a plain array at its top level, while the customer file
// keeps its list under a key, hence the direct toList().
QMap<qint64, QString> demoSatisElemanlari()
{
    QFile f(QDir(V806_DEMO_VERI).filePath("satis_personelleri.json"));
    f.open(QIODevice::ReadOnly);
    QMap<qint64, QString> l;
    for (const QVariant &v : KavJson::parse(f.readAll()).toList())
        l.insert(v.toMap().value("LOGICALREF").toLongLong(), v.toMap().value("DEFINITION_").toString());
    return l;
}

// A day without a time, counted from today: bugun(-30) is thirty days ago. The movement reports
// are asked with this form, while other requests here send the full moment that servisZamani()
// writes.
QString bugun(int gun = 0)
{
    return QDate::currentDate().addDays(gun).toString("yyyy-MM-dd");
}

// Writes a moment as the service's date text. QDate::startOfDay() results and moments moved by
// addSecs() or addDays() both pass through here, so the requests share one format.
QString servisZamani(QDateTime z)
{
    return KavTarih::servisMetni(z);
}

// The rows of a report answer: the payload list, or the list under its key.
QVariantList raporSatirlari(const QString &yol, const KavHttp::Form &form, const QString &listeAnahtari)
{
    // A result code other than 1 gives an empty list, which looks the same as a report without
    // rows. A test that expects rows therefore has to check that the list is not empty, or compare
    // it with a filled one.
    const IslemSonucu c = bekle(KavHttp().httpPost(yol, form));
    if (c.kod() != 1)
        return {};
    return listeAnahtari.isEmpty() ? c.SonucJSON.toList() : c.SonucJSON.toMap().value(listeAnahtari).toList();
}
} // namespace

// Qt Test calls init() and cleanup() around each test function and around each row of a
// table-driven one. Each row therefore starts with a new TestOrtami and no accepted documents, and
// rows can be added, removed or reordered without touching the others.
class DemoServisTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    // Lives as long as the test object, longer than any one service. That lets a second service in
    // the same test find the documents the first one accepted, and it is also why the file has to
    // be removed between tests.
    QTemporaryDir m_dir;

    // Starts a service on the demo data and makes it the one the client talks to. The requests in
    // the tests carry a path but no address, so the address has to be stored before the first
    // call. The caller keeps the returned pointer for as long as it sends requests, because the
    // service ends with it. Calling this again in the same test is a restart: a new service on the
    // same accepted documents.
    std::unique_ptr<DemoServis> baslat()
    {
        // The address is read back from the started service on the next line, so no test depends
        // on a fixed one.
        auto s = std::make_unique<DemoServis>(V806_DEMO_VERI, m_dir.filePath("kabul.json"), 0);
        KavLocalStorage().storageServisBilgisiEkle({ { "Adres", s->adres() }, { "ServisTanimi", "Demo" } });
        return s;
    }

private Q_SLOTS:
    void init() { m_ortam = std::make_unique<TestOrtami>(); }
    // Runs after a failed check too, since a failing QVERIFY or QCOMPARE merely returns from the
    // test function. Resetting shared state here and not at the end of a test keeps one failure
    // from spilling into the following rows.
    void cleanup()
    {
        // kurulumAdresleri() hands out shared settings, not those of one KavHttp object.
        // smsGecidi() points them at a gateway that dies with that test, so they go back to their
        // defaults here.
        KavHttp::kurulumAdresleri() = {};
        m_ortam.reset();
        // The service was a local of the test function and is gone by now, so nothing holds the
        // file any more. Left in place, its documents would show up in the next row: the restart
        // check counts exactly 3, and the invoice list would carry an extra slip.
        QFile::remove(m_dir.filePath("kabul.json"));
    }

    // Walks through what a first set-up needs: the log-in, the service address, the downloaded
    // master data and the menu pages with their icons.
    void demoKullanicisiVeVeriDosyalari()
    {
        auto s = baslat();
        QVERIFY2(s->hazir(), qPrintable(s->hata()));
        const IslemSonucu p = bekle(KavHttp().httpGet("/NoAuth/Personeller"));
        QCOMPARE(p.kod(), qint64(1));
        // Collects over all rows, so the demo user may stand anywhere in the staff list and other
        // users beside it do no harm.
        bool demo = false;
        for (const QVariant &v : p.SonucJSON.toList())
            demo = demo
                || (v.toMap().value("SLSMAN_USERNAME") == "demo" && v.toMap().value("SLSMAN_PASSWORD") == "demo806");
        QVERIFY(demo);
        const IslemSonucu a = bekle(KavHttp().httpGet("/NoAuth/ServisAdresleri"));
        // The list of addresses must hold just the running service's own address, so a client that
        // takes it over stays on the demo.
        QCOMPARE(a.SonucJSON.toList().size(), 1);
        QCOMPARE(a.SonucJSON.toList().first().toMap().value("Adres").toString(), s->adres());
        // A fresh set-up fills customers, items, units and prices: the demo rows come as new ones.
        bekle(BllCariKart().cariKartSunucudanGetir());
        // Customers and items are downloaded into the local store first and read back from there
        // afterwards. The checks thus cover the client's reading of the rows as well as the
        // service's answer.
        bekle(BllStokKarti().stoKartiSunucudanGetir());
        QVERIFY(!BllCariKart().getAll().isEmpty());
        const BllStokKarti stok;
        QVERIFY(!stok.getAll().isEmpty());
        QVERIFY(!stok.birimler().getAll().isEmpty());
        QVERIFY(!stok.fiyatlar().getAll().isEmpty());
        // Every page record has an access right and a route of the menus.
        const IslemSonucu y = bekle(KavHttp().httpGet("/kullanici/Yetkiler"));
        const QVariantList sayfalar = y.SonucJSON.toMap().value("YetkiliSayfalar").toList();
        QVERIFY(!sayfalar.isEmpty());
        // Each tile is told apart from the others of its screen by its glyph (the icon font
        // has one style, so a name's outlined or rounded variant draws as the plain glyph).
        QMap<QString, QString> glifler;
        // Each page must be granted, have an icon known to Static::myIcons() and draw differently
        // from its neighbours. The map remembers which page took a glyph first, so that the
        // failure text can name both pages.
        for (const QVariant &v : sayfalar) {
            const QVariantMap m = v.toMap();
            QCOMPARE(m.value("C_ACCESS"), QVariant(true));
            QString glif = Static::myIcons().value(m.value("PAGE_ION_ICON").toString());
            QVERIFY2(!glif.isEmpty(), qPrintable(m.value("PAGE_COMPONENT").toString()));
            // Only a suffix at the very end is cut, so a name ending in _outlined and the same
            // name ending in _rounded become one text and count as the same picture.
            glif.remove(QRegularExpression("_(outlined|rounded|sharp)$"));
            // The parent page is made part of the key, since tiles need to differ only within one
            // screen. The same glyph under two different parents gives two keys and passes.
            glif += "@" + m.value("PARENT_PAGE_ID").toString();
            QVERIFY2(!glifler.contains(glif),
                qPrintable(m.value("PAGE_COMPONENT").toString() + " draws as " + glifler.value(glif)));
            glifler.insert(glif, m.value("PAGE_COMPONENT").toString());
        }
        // The demo's prices say whether they hold VAT.
        for (const QVariant &v : stok.fiyatlar().getAll())
            QVERIFY(!v.toMap().value("INCVAT").isNull());
    }

    // The print road can be tried: the HTML comes back as a PDF.
    void pdfOlusur()
    {
        // The PDF arrives as base64 text in the payload. It is decoded and judged by its frame
        // alone, the "%PDF-" at the start and the "%%EOF" at the end, because the bytes between
        // them may differ from one run to the next.
        auto s = baslat();
        QVERIFY2(s->hazir(), qPrintable(s->hata()));
        const IslemSonucu p = bekle(KavHttp().httpPost("/Belge/PdfOlustur", { { "html", "<h1>Fatura</h1><p>F-12</p>" } }));
        QCOMPARE(p.kod(), qint64(1));
        const QByteArray pdf = QByteArray::fromBase64(p.SonucJSON.toString().toLatin1());
        QVERIFY2(pdf.startsWith("%PDF-"), pdf.left(20).constData());
        // White space after the end mark is allowed, hence trimmed() before the check.
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    }

    // A data folder without files must leave the service not ready, with an error that names
    // yollar.json. The service is built directly here, because baslat() always uses the real demo
    // data.
    void bozukVeriKlasoru()
    {
        QTemporaryDir bos;
        DemoServis s(bos.path(), QString(), 0);
        QVERIFY(!s.hazir());
        QVERIFY(s.hata().contains("yollar.json"));
    }

    // The entry screen's look-ups answer from the demo files: running slip numbers, a risk
    // card (none is an empty card), variants by code or id, a stored quotation.
    void belgeGirisiSorgulari()
    {
        // Covers several look-ups with one service, since the number check needs two calls to the
        // same one.
        auto s = baslat();
        const IslemSonucu n1 = bekle(KavHttp().httpPost("/Belge/fisNumarasiGetir", { { "belgeTuru", "2" } }));
        const IslemSonucu n2 = bekle(KavHttp().httpPost("/Belge/fisNumarasiGetir", { { "belgeTuru", "2" } }));
        // Both calls ask for document type 2 and each is waited for, so the second must see the
        // counter moved on by the first. A constant answer would pass the first comparison and
        // fail the next.
        QCOMPARE(n1.SonucJSON.toString(), QString("DMO000001"));
        QCOMPARE(n2.SonucJSON.toString(), QString("DMO000002"));
        const IslemSonucu r = bekle(KavHttp().httpPost("/Musteri/CariRiskLimitiGetir", { { "cariID", "101" } }));
        QCOMPARE(r.SonucJSON.toList().value(0).toMap().value("ACCRISKLIMIT").toDouble(), 50000.0);
        const IslemSonucu bos = bekle(KavHttp().httpPost("/Musteri/CariRiskLimitiGetir", { { "cariID", "999" } }));
        // A customer without a risk card gets a list holding one empty map, not an empty list, so
        // a reader may take the first element without testing the size.
        QCOMPARE(bos.SonucJSON.toList(), QVariantList { QVariantMap() });
        // The search text is in lower case on purpose and still has to find the variant, which
        // belongs to item 1003.
        const IslemSonucu v = bekle(KavHttp().httpPost("/malzeme/VaryantAra", { { "aranan", "stk003-s" } }));
        QCOMPARE(v.SonucJSON.toList().size(), 1);
        QCOMPARE(v.SonucJSON.toList().first().toMap().value("ITEMREF").toLongLong(), qint64(1003));
        // With a blank search text the id alone decides: variant 3002 must come back first,
        // whatever its code.
        const IslemSonucu vi
            = bekle(KavHttp().httpPost("/malzeme/VaryantAra", { { "aranan", "" }, { "varyantID", "3002" } }));
        QCOMPARE(vi.SonucJSON.toList().value(0).toMap().value("CODE").toString(), QString("STK003-Y"));
        // This code belongs to an item, not to one of its variants, so the variant search has to
        // stay empty.
        QVERIFY(bekle(KavHttp().httpPost("/malzeme/VaryantAra", { { "aranan", "STK001" } })).SonucJSON.toList().isEmpty());
        const IslemSonucu t = bekle(KavHttp().httpPost("/Belge/TeklifGetirID", { { "teklifID", "7001" } }));
        QCOMPARE(t.SonucJSON.toMap().value("GENEXP1").toString(), QString("Yıllık anlaşma"));
        // A quotation id that is not there is refused with code 99. That differs from the risk
        // card above, where a miss is a normal answer with an empty card.
        QCOMPARE(bekle(KavHttp().httpPost("/Belge/TeklifGetirID", { { "teklifID", "1" } })).kod(), qint64(99));
        // material and count slips are taken, so the slip pages can be tried on the demo
        QCOMPARE(bekle(KavHttp().httpPost("/Belge/SayimGirisCikisIslemleri", { { "sayim_fisleri", "[]" } })).kod(),
            qint64(1));
    }

    // The route and day-end pages' calls answer lists the pages read; each user's day-end
    // rows carry two kinds, two customers and a second currency, so both groupings show
    // something whoever looks.
    void rotaVeGunSonuCevaplari_data()
    {
        // enAz is the smallest number of rows accepted. Rows with 0 check the kind of answer
        // alone, and the fields of whatever rows happen to come.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("satisElemani");
        QTest::addColumn<int>("enAz");
        QTest::addColumn<QStringList>("anahtarlar");
        const QStringList gunSonu { "ISLEM_ADI", "CL_DEFINITION", "AMOUNT", "TRCODE", "TRCURR", "MODULENR", "DATE_",
            "TRANNO", "CLIENTREF" };
        // The day-end report is asked for all salesmen and then for 1 and 2 singly. Each of them
        // must have at least three rows of his own, or the screen would look empty for one of the
        // demo log-ins.
        QTest::newRow("day-end") << "/Raporlar/GunSonu" << "-1" << 3 << gunSonu;
        QTest::newRow("day-end of demo") << "/Raporlar/GunSonu" << "1" << 3 << gunSonu;
        QTest::newRow("day-end of saha") << "/Raporlar/GunSonu" << "2" << 3 << gunSonu;
        QTest::newRow("route log") << "/belge/LogKayitGetir" << "-1" << 0 << QStringList { "CARI_ID", "TARIH" };
        QTest::newRow("open visits") << "/Musteri/ZiyaretGetir" << "-1" << 0 << QStringList { "ID" };
        QTest::newRow("route table") << "/Kullanici/KullaniciRotaCariListesi" << "-1" << 0 << QStringList { "ID" };
    }
    void rotaVeGunSonuCevaplari()
    {
        QFETCH(QString, yol);
        QFETCH(QString, satisElemani);
        QFETCH(int, enAz);
        QFETCH(QStringList, anahtarlar);
        auto s = baslat();
        // The same three fields go to each path. Both dates are the midnight that begins today, so
        // the day-end rows appear only if the service takes the end as the whole day.
        const IslemSonucu c = bekle(KavHttp().httpPost(yol,
            { { "tarih", servisZamani(QDate::currentDate().startOfDay()) },
                { "tarih2", servisZamani(QDate::currentDate().startOfDay()) }, { "satisElemanID", satisElemani } }));
        QCOMPARE(c.kod(), qint64(1));
        // Checked on the raw type, because toList() would turn a missing payload into an empty
        // list and hide the difference from a real one.
        QCOMPARE(c.SonucJSON.typeId(), QMetaType::QVariantList);
        const QVariantList l = c.SonucJSON.toList();
        QVERIFY(l.size() >= enAz);
        QSet<QString> turler, cariler, dovizler;
        for (const QVariant &v : l) {
            const QVariantMap m = v.toMap();
            for (const QString &k : anahtarlar)
                QVERIFY2(m.contains(k), qPrintable(k));
            turler << m.value("ISLEM_ADI").toString();
            cariler << m.value("CL_DEFINITION").toString();
            dovizler << m.value("TRCURR").toString();
        }
        // Two kinds, two customers and two currencies are asked of the day-end rows alone. The
        // other paths may answer with no rows, and their sets would hold nothing or just a blank
        // text.
        if (enAz > 0) {
            QVERIFY(turler.size() >= 2);
            QVERIFY(cariler.size() >= 2);
            QVERIFY(dovizler.size() >= 2);
        }
    }

    // The campaign run's trial save is answered and forgotten: no document from it.
    void denemeKaydiSaklanmaz()
    {
        // Sends one order with kayitKontrol "true" and then asks for its key. The save has to
        // answer code 1 and an empty message list, and yet the service must not know the document
        // afterwards.
        auto s = baslat();
        const IslemSonucu g = bekle(KavHttp().httpPost("/Belge/SiparisKaydet",
            { { "eklenecek_siparisler", basliklar({ { "d1", 1 } }) }, { "kayitKontrol", "true" } }));
        QCOMPARE(g.kod(), qint64(1));
        QCOMPARE(g.SonucEx.toMap().value("SiparisIslemleri").toMap().value("RestSonuc").toList().value(0).toMap().value(
                     "SonucMesaji"),
            QVariant("[]"));
        QCOMPARE(kontrol(1, 1, { "d1" }), QStringList());
    }

    // The visit paths answer from the demo files; what names a visit or activity that is not
    // there is refused, never taken as done.
    void ziyaretYollari_data()
    {
        // Each row gives a path, its form, the expected code and the values of one field in the
        // order of the answer. Refused requests expect code 99 and no values.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<Form>("form");
        QTest::addColumn<qint64>("sonuc");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QStringList>("degerler"); // that key of the answer's rows, in order

        // The user filter arrives as a JSON array of ids. The five titles are in the expected
        // order of display, so the row tests the sorting together with the filter.
        QTest::newRow("the demo user's visits, newest first")
            << "/Musteri/ZiyaretGetir" << ziyaretIstegi({ { "secilenKullaniciIdList", "[1]" } }) << qint64(1)
            << "BASLIK" << QStringList { "Tahsilat hatırlatması", "Soğutucu dolap arızası", "Aylık sipariş görüşmesi",
                   "Yıllık toptan anlaşma", "Açılış ziyareti" };
        QTest::newRow("one customer") << "/Musteri/ZiyaretGetir" << ziyaretIstegi({ { "cariID", "101" } }) << qint64(1)
                                      << "BASLIK" << QStringList { "Soğutucu dolap arızası", "Aylık sipariş görüşmesi" };
        // The search text is in capitals and the hit comes from a visit's content, not from its
        // title "Rota ziyareti".
        QTest::newRow("search in the content, any case")
            << "/Musteri/ZiyaretGetir" << ziyaretIstegi({ { "aranan", "DEPO STOK" } }) << qint64(1)
            << "BASLIK" << QStringList { "Rota ziyareti" };
        // Two days back to one day back, each given as midnight. A comparison by exact moment
        // would lose whatever happened later on the last day.
        QTest::newRow("dates by day") << "/Musteri/ZiyaretGetir"
                                      << ziyaretIstegi({ { "tarih1", gunOnce(2) }, { "tarih2", gunOnce(1) } })
                                      << qint64(1) << "BASLIK" << QStringList { "Tahsilat hatırlatması", "Soğutucu dolap arızası" };
        QTest::newRow("activities in date order") << "/Musteri/ZiyaretDetayGetir" << Form { { "ziyaretID", "1" } }
                                                  << qint64(1)
                                                  << "BASLIK" << QStringList { "İlk görüşme", "Fiyat onayı bekleniyor" };
        // A visit that exists but has no activities is a success with an empty list, unlike a
        // visit that is not there.
        QTest::newRow("a visit without activities")
            << "/Musteri/ZiyaretDetayGetir" << Form { { "ziyaretID", "2" } } << qint64(1) << "BASLIK" << QStringList();
        QTest::newRow("templates") << "/Musteri/ZiyaretSablonGetir" << Form() << qint64(1) << "ADI"
                                   << QStringList { "Telefon görüşmesi", "Yerinde ziyaret", "Teklif sunumu" };
        // Well-formed JSON, but an array where an object is needed. Parsing alone would let it
        // through, so the service has to look at the type too.
        QTest::newRow("a visit that is no JSON object")
            << "/Musteri/ZiyaretEkle" << Form { { "ziyaret", "[1]" } } << qint64(99) << "BASLIK" << QStringList();
        QTest::newRow("an update of a visit not there")
            << "/Musteri/ZiyaretEkle" << Form { { "ziyaret", R"({"ID":999,"BASLIK":"x"})" } } << qint64(99)
            << "BASLIK" << QStringList();
        QTest::newRow("a delete of a visit not there")
            << "/Musteri/ZiyaretSil" << Form { { "ziyaretID", "999" } } << qint64(99) << "BASLIK" << QStringList();
        // The activity itself is new, marked by ID -1, but its parent visit 999 does not exist.
        // Accepting it would leave an activity that no visit list could lead to.
        QTest::newRow("an activity of a visit not there")
            << "/Musteri/ZiyaretDetayEkle" << Form { { "ziyaretDetay", R"({"ID":-1,"ZIYARET_ID":999,"BASLIK":"x"})" } }
            << qint64(99) << "BASLIK" << QStringList();
    }
    // The one body for all rows. A refused answer has no list as payload, so alinan stays empty
    // and matches the blank expectation, while the result code tells a refusal from an empty
    // success.
    void ziyaretYollari()
    {
        QFETCH(QString, yol);
        QFETCH(Form, form);
        QFETCH(qint64, sonuc);
        QFETCH(QString, anahtar);
        QFETCH(QStringList, degerler);
        auto s = baslat();
        QVERIFY2(s->hazir(), qPrintable(s->hata()));
        const IslemSonucu c = bekle(KavHttp().httpPost(yol, form));
        QCOMPARE(c.kod(), sonuc);
        QStringList alinan;
        for (const QVariant &v : c.SonucJSON.toList())
            alinan << v.toMap().value(anahtar).toString();
        QCOMPARE(alinan, degerler);
    }

    // A visit saved as the editor sends it is listed with the service's names and an open
    // state; an activity moves its state; an edit and a delete show on the next read.
    void eklenenZiyaretListelenir()
    {
        // Follows one visit through its life: save, list, activity, edit, delete. The steps depend
        // on each other, since the id given at the first save is used in all the later requests.
        auto s = baslat();
        QVERIFY2(s->hazir(), qPrintable(s->hata()));
        // ID -1 asks for a new record. Neither the customer's name and code nor the user's name is
        // sent, and ROTA goes out as the text "false"; the service has to look up the names and
        // turn the text into a real boolean.
        const QVariantMap yeni { { "ID", -1 }, { "CARI_ID", 102 }, { "TUR_ID", 2 }, { "BASLIK", "Yeni fırsat" },
            { "ICERIK", "Raf kiralama" }, { "GORUSULEN_YETKILI", "Ali" }, { "GORUSULEN_YETKILI_GSM", "" },
            { "TBX_CLIENT_ID", 1 }, { "LAT", 0 }, { "LNG", 0 },
            { "TARIH", KavTarih::servisMetni(QDateTime::currentDateTime()) }, { "ROTA", "false" } };
        const IslemSonucu e = bekle(KavHttp().httpPost(
            "/Musteri/ZiyaretEkle", { { "ziyaret", QString::fromUtf8(KavJson::yaz(yeni)) } }));
        QCOMPARE(e.kod(), qint64(1));
        const qint64 id = e.SonucJSON.toLongLong();
        QVERIFY(id > 6);
        // A list asked with an end before the save still holds it: dates compare by day.
        QVariantMap z = ziyaret(id);
        // Read back through the list and not from the save's answer, so these checks see what a
        // screen would. Customer 102 must have become "Deniz Bakkaliye" with its code, and
        // TBX_CLIENT_ID 1 the user's name.
        QCOMPARE(z.value("BASLIK").toString(), QString("Yeni fırsat"));
        QCOMPARE(z.value("CARI_UNVAN").toString(), QString("Deniz Bakkaliye"));
        QCOMPARE(z.value("CARI_KODU").toString(), QString("120.01.002"));
        QCOMPARE(z.value("CLIENT_NAME").toString(), QString("Demo Kullanıcı"));
        QCOMPARE(z.value("ROTA"), QVariant(false));
        // State 1 before there is an activity. The activity sent next carries DURUM_ID 2, and the
        // visit must then show 2 and take the activity's title as its last movement.
        QCOMPARE(z.value("SON_DURUM").toInt(), 1);
        QVERIFY(KavTarih::oku(z.value("TARIH").toString()));

        // ZIYARET_ID ties the activity to the visit just created, so the id from the save's answer
        // has to be a real one by now.
        const QVariantMap aktivite { { "ID", -1 }, { "ZIYARET_ID", id }, { "BASLIK", "Beklemeye alındı" },
            { "ICERIK", "Onay bekleniyor" }, { "SABLON_ID", 0 }, { "DURUM_ID", 2 }, { "TBX_CLIENT_ID", 1 },
            { "TARIH", KavTarih::servisMetni(QDateTime::currentDateTime()) } };
        QCOMPARE(bekle(KavHttp().httpPost("/Musteri/ZiyaretDetayEkle",
                           { { "ziyaretDetay", QString::fromUtf8(KavJson::yaz(aktivite)) } }))
                     .kod(),
            qint64(1));
        // Read again after the activity: the map fetched before it is a copy and would still show
        // state 1.
        z = ziyaret(id);
        QCOMPARE(z.value("SON_DURUM").toInt(), 2);
        QCOMPARE(z.value("SON_HAREKET").toString(), QString("Beklemeye alındı"));
        const QVariantList a
            = bekle(KavHttp().httpPost("/Musteri/ZiyaretDetayGetir", { { "ziyaretID", QString::number(id) } }))
                  .SonucJSON.toList();
        QCOMPARE(a.size(), 1);
        QCOMPARE(a.first().toMap().value("CLIENT_NAME").toString(), QString("Demo Kullanıcı"));

        // The editor sends back the row as it was listed, with its edits.
        z.insert("BASLIK", "Fırsat kazanıldı");
        // A stale customer name is planted in the row on purpose. The service must keep the name
        // that belongs to the customer's id and not store the one sent, or renamed customers would
        // live on in old visits.
        z.insert("CARI_UNVAN", "eski ad");
        QCOMPARE(bekle(KavHttp().httpPost("/Musteri/ZiyaretEkle", { { "ziyaret", QString::fromUtf8(KavJson::yaz(z)) } }))
                     .kod(),
            qint64(1));
        z = ziyaret(id);
        QCOMPARE(z.value("BASLIK").toString(), QString("Fırsat kazanıldı"));
        QCOMPARE(z.value("CARI_UNVAN").toString(), QString("Deniz Bakkaliye"));
        // The state reached through the activity has to survive an edit of the visit; rebuilding
        // the row from scratch would put it back to 1.
        QCOMPARE(z.value("SON_DURUM").toInt(), 2);

        QCOMPARE(bekle(KavHttp().httpPost("/Musteri/ZiyaretSil", { { "ziyaretID", QString::number(id) } })).kod(),
            qint64(1));
        // The visit must be gone from the list and its activities with it. Asking for the
        // activities of a deleted visit is answered with an empty list.
        QVERIFY(ziyaret(id).isEmpty());
        QVERIFY(bekle(KavHttp().httpPost("/Musteri/ZiyaretDetayGetir", { { "ziyaretID", QString::number(id) } }))
                    .SonucJSON.toList()
                    .isEmpty());
    }

    // Pushes three documents and a receipt, then asks for them by key, before and after a restart.
    // This is how a client learns whether a push whose answer it never saw has arrived.
    void kabulEdilenlerDurumKontrolundeGorulur()
    {
        auto s = baslat();
        // Three keys with M_TYPE 1, 2 and 3 in a single push. The answer must list all three
        // PK_IDs and carry one result per kind.
        const IslemSonucu g = bekle(KavHttp().httpPost("/Belge/SiparisKaydet",
            { { "eklenecek_siparisler", basliklar({ { "s1", 1 }, { "f1", 2 }, { "i1", 3 } }) },
                { "kontrol", "false" } }));
        QCOMPARE(g.kod(), qint64(1));
        QCOMPARE(g.SonucJSON2.toMap().value("EklenenKayitlar").toList(), (QVariantList { 1, 2, 3 }));
        // The service's result per kind: without it every push would write an error log.
        for (const char *tur : { "SiparisIslemleri", "FaturaIslemleri", "IrsaliyeIslemleri" })
            QCOMPARE(g.SonucEx.toMap().value(tur).toMap().value("RestSonuc").toList().value(0).toMap().value("Sonuc"),
                QVariant(1));
        // Receipts have a push of their own with other field names: SPEC_FIELD3 holds the key and
        // FICHE_NO the slip number. PK_ID 9 is chosen apart from the running numbers of the
        // documents and has to come back as it is.
        const IslemSonucu t = bekle(KavHttp().httpPost("/belge/TahsilatKaydetOfflineKayitlar",
            { { "eklenecek_tahsilatlar_odemeler", R"([{"PK_ID":9,"SPEC_FIELD3":"u-1","FICHE_NO":"T-1"}])" } }));
        QCOMPARE(t.SonucJSON2.toMap().value("EKLENEN_LISTE").toList(), QVariantList { 9 });

        // The same four keys are asked each time, with "yok" never having been sent. Each question
        // must pick out its own kind: f1, sent as M_TYPE 2, for type 1 with mType 2; i1 for type
        // 3; s1 for type 1 with mType 1. The receipt is found with type 2.
        const QStringList hepsi { "s1", "f1", "i1", "yok" };
        QCOMPARE(kontrol(1, 2, hepsi), QStringList { "f1=N-f1" });
        QCOMPARE(kontrol(3, 1, hepsi), QStringList { "i1=N-i1" });
        QCOMPARE(kontrol(1, 1, hepsi), QStringList { "s1=N-s1" });
        QCOMPARE(kontrol(2, 0, { "u-1", "u-2" }), QStringList { "u-1=T-1" });
        // Only the keys asked about come back.
        QCOMPARE(kontrol(1, 1, { "yok" }), QStringList());

        // What was accepted survives a restart.
        s.reset();
        // The old service has been ended on the line before, so the new one can know the documents
        // only from the file in m_dir.
        s = baslat();
        // Three and not four: the receipt is not counted among the documents.
        QCOMPARE(s->belgeler().size(), 3);
        QCOMPARE(kontrol(1, 2, { "f1" }), QStringList { "f1=N-f1" });
    }
    // Each report screen and the notification list get rows of the shape they read, about
    // the demo's own customers and salesmen.
    void raporYollari_data()
    {
        // listeAnahtari names the key the rows lie under and is blank where the payload is the
        // list itself. The last two columns name the fields that hold the customer id and the
        // salesman's name; a blank one switches that check off.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<KavHttp::Form>("form");
        QTest::addColumn<QString>("listeAnahtari");
        QTest::addColumn<QStringList>("anahtarlar");
        QTest::addColumn<QString>("cariAnahtari");
        QTest::addColumn<QString>("satisElemaniAnahtari");

        // The one report here that wraps its rows, under "CariHareketleri", because its answer
        // carries totals beside them.
        QTest::newRow("hesap hareketleri")
            << "/Raporlar/CariHareketRaporlari"
            << KavHttp::Form { { "aranan", "" }, { "tarih1", bugun(-30) }, { "tarih2", bugun() }, { "module_nr", "-1" },
                   { "iptal", "-1" }, { "aktiflik", "-1" }, { "cari_id", "-1" }, { "satis_personel_id", "-1" },
                   { "satis_personel_id_list", "[]" }, { "tr_code", "-1" } }
            << "CariHareketleri"
            << QStringList { "MUSTERI_ADI", "HAREKET_TARIHI", "ISLEM_TIPI", "BELGE_NO", "ISLEM_NO", "TUTAR",
                   "DOVIZ_KURU", "DOVIZ_ADI", "DOVIZLI_TOPLAM", "SEHIR", "ULKE", "TR_CODE", "KAYNAK_REF" }
            << "MUSTERI_ID" << "SATIS_ELEMAN_ADI";
        QTest::newRow("borç ve alacak bakiyeleri")
            << "/Raporlar/CariBorcAlacakRaporlari"
            << KavHttp::Form { { "aranan", "" }, { "cariID", "-1" }, { "cariTuru", "-1" }, { "tur", "2" },
                   { "sehir", "" }, { "yetkiKodu", "" }, { "ozelKod", "" } }
            << ""
            << QStringList { "CODE", "DEFINITION_", "CITY", "SPECODE", "CYPHCODE", "TELNRS1", "DEBIT", "CREDIT" }
            << "LOGICALREF" << "";
        // The request's days lie far in the past, and rows are expected all the same, so this
        // report must not narrow by them. The blank in front of -1 in module_nr must do no harm
        // either.
        QTest::newRow("vadeler")
            << "/Raporlar/VadeRaporu"
            << KavHttp::Form { { "aranan", "" }, { "tarih1", "2021-12-08" }, { "tarih2", "2021-12-08" },
                   { "module_nr", " -1" }, { "cari_id", "-1" }, { "satis_personel_id", "-1" } }
            << ""
            << QStringList { "NAME", "CYPHCODE", "SPECODE", "Borc_Bakiyesi", "Borc_Gunu_Gecen", "Borc_Gunu_Gelmeyen",
                   "Alacak_Bakiyesi", "Alacak_Gunu_Gecen", "Alacak_Gunu_gelmeyen", "ENESKIBORC",
                   "ORTALAMA_VADETARIHI" }
            << "CARDREF" << "";
        // The collection report is asked for the whole current year, from its first day to the
        // first day of the next one.
        const int yil = QDate::currentDate().year();
        QTest::newRow("ayrıntılı tahsilatlar")
            << "/Raporlar/AyrintiliTahsilatRaporu"
            << KavHttp::Form { { "satisElemanID", "-1" }, { "cariID", "-1" }, { "aranan", "" }, { "sign", "0" },
                   { "tarih1", servisZamani(QDate(yil, 1, 1).startOfDay()) },
                   { "tarih2", servisZamani(QDate(yil + 1, 1, 1).startOfDay()) }, { "satisElemanIdList", "[]" } }
            << ""
            << QStringList { "CARI_KODU", "CARI_UNVAN", "FISNO", "TURU", "SALESMANREF", "TARIH", "VADE", "GECEN_GUN",
                   "TUTAR", "ODENEN", "KALAN" }
            << "CARI_ID" << "SALESMAN_NAME";
        // 604800 seconds are seven days, the span the notification list asks for. Its rows name
        // neither a customer nor a salesman, so both of those checks are off.
        QTest::newRow("bildirimler")
            << "/bildirim/bildirimListesi"
            << KavHttp::Form { { "client_id", "1" },
                   { "tarih1", servisZamani(QDateTime::currentDateTime().addSecs(-604800)) } }
            << "" << QStringList { "BASLIK", "ADI", "MODUL_ID" } << "" << "";
    }

    // Checks the shape of each report and that its rows speak about people who exist in the demo
    // files.
    void raporYollari()
    {
        QFETCH(QString, yol);
        QFETCH(KavHttp::Form, form);
        QFETCH(QString, listeAnahtari);
        QFETCH(QStringList, anahtarlar);
        QFETCH(QString, cariAnahtari);
        QFETCH(QString, satisElemaniAnahtari);
        auto s = baslat();
        QVERIFY2(s->hazir(), qPrintable(s->hata()));
        // the administrator, for the reports that answer by who asks
        KavLocalStorage().storagePersonelEkle({ { "SLSMAN_USERNAME", "demo" }, { "SLSMAN_PASSWORD", "demo806" } });
        // Asked after the log-in has been stored, since part of the reports answer by the user who
        // asks.
        const QVariantList satirlar = raporSatirlari(yol, form, listeAnahtari);
        // A minimum of two rows keeps the loop below from passing without having looked at
        // anything.
        QVERIFY(satirlar.size() >= 2);
        // Both lists come from the data files, independent of the report under test.
        const QSet<qint64> cariler = demoCarileri();
        const QStringList satisElemanlari = demoSatisElemanlari().values();
        for (const QVariant &v : satirlar) {
            const QVariantMap m = v.toMap();
            for (const QString &k : anahtarlar)
                QVERIFY2(m.contains(k), qPrintable(k));
            // a totals row of the service names no customer
            const qint64 cari = m.value(cariAnahtari).toLongLong();
            // Where no customer field is named, value() of the blank key gives 0, which is no
            // customer; the first condition keeps such rows out. The id -1 marks a totals row and
            // is let through.
            if (!cariAnahtari.isEmpty() && cari != -1)
                QVERIFY2(cariler.contains(cari), qPrintable(QString::number(cari)));
            if (!satisElemaniAnahtari.isEmpty())
                QVERIFY2(satisElemanlari.contains(m.value(satisElemaniAnahtari).toString()),
                    qPrintable(m.value(satisElemaniAnahtari).toString()));
            // every date the screens read is a date, not the day count of the data file
            for (const char *k : { "HAREKET_TARIHI", "TARIH", "VADE" })
                if (m.contains(k))
                    QVERIFY2(KavTarih::oku(m.value(k).toString()), qPrintable(m.value(k).toString()));
            // The average due date may be blank, but when it has a text it must be in
            // day.month.year form. The other date fields go through KavTarih, which reads the
            // service's format.
            if (m.value("ORTALAMA_VADETARIHI").toString() != "" && m.contains("ORTALAMA_VADETARIHI"))
                QVERIFY(QDate::fromString(m.value("ORTALAMA_VADETARIHI").toString(), "dd.MM.yyyy").isValid());
        }
    }

    // What the screens send narrows the rows, so that a filter tried on them shows.
    void raporSuzgecleri_data()
    {
        // alan is the field that stands for a row, and beklenen its values in the exact order of
        // the answer. Each row differs from a base request in few fields, so a failure points at
        // the filter concerned.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<KavHttp::Form>("form");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QStringList>("beklenen");

        // The base request for account movements covers today alone. Rows that need older
        // documents widen it by replacing tarih1.
        const KavHttp::Form hareket { { "aranan", "" }, { "tarih1", bugun() }, { "tarih2", bugun() },
            { "module_nr", "-1" }, { "satis_personel_id", "-1" }, { "satis_personel_id_list", "[]" },
            { "tr_code", "-1" } };
        // The form is taken by value, so the base stays as it is for the following rows. insert()
        // replaces a field already there: { "tarih1", bugun(-30) } takes the place of today, and
        // the other fields keep their values.
        const auto degisik = [](KavHttp::Form f, const QMap<QString, QString> &yeni) {
            for (auto it = yeni.cbegin(); it != yeni.cend(); ++it)
                f.insert(it.key(), it.value());
            return f;
        };
        QTest::newRow("hareketler: bugün") << "/Raporlar/CariHareketRaporlari" << hareket << "BELGE_NO"
                                          << QStringList { "FAT-2026-0141", "KSA-0087", "PRK-0032" };
        // The customer name is typed in small letters and still has to match, here over thirty
        // days instead of one.
        QTest::newRow("hareketler: arama küçük harfle")
            << "/Raporlar/CariHareketRaporlari" << degisik(hareket, { { "tarih1", bugun(-30) }, { "aranan", "kuzey" } })
            << "BELGE_NO" << QStringList { "FAT-2026-0138", "KK-0019" };
        // Salesman 2, module 4 and code 37 have to hold together. PRK-0032 is also among today's
        // documents in the first row, while PRK-0027 shows that the wider range counts.
        QTest::newRow("hareketler: satış elemanı ve işlem türü")
            << "/Raporlar/CariHareketRaporlari"
            << degisik(hareket,
                   { { "tarih1", bugun(-30) }, { "satis_personel_id", "2" }, { "satis_personel_id_list", "[2]" },
                       { "module_nr", "4" }, { "tr_code", "37" } })
            << "BELGE_NO" << QStringList { "PRK-0032", "PRK-0027" };
        // tur chooses the side of the balance: 0 lists those who owe, 1 those who are owed. With
        // 2, further down, the code "IST" finds 120.01.001 from the first group and 120.01.099
        // from the second, so 2 covers both.
        const KavHttp::Form bakiye { { "aranan", "" }, { "tur", "0" }, { "yetkiKodu", "" } };
        QTest::newRow("borçlular") << "/Raporlar/CariBorcAlacakRaporlari" << bakiye << "CODE"
                                   << QStringList { "120.01.001", "120.01.003" };
        QTest::newRow("alacaklılar") << "/Raporlar/CariBorcAlacakRaporlari" << degisik(bakiye, { { "tur", "1" } })
                                     << "CODE" << QStringList { "120.01.002", "120.01.099" };
        QTest::newRow("yetki kodu") << "/Raporlar/CariBorcAlacakRaporlari"
                                    << degisik(bakiye, { { "tur", "2" }, { "yetkiKodu", "IST" } }) << "CODE"
                                    << QStringList { "120.01.001", "120.01.099" };
        // The totals row, customer -1, must stay although its name does not match the search text.
        QTest::newRow("vade: arama, toplam satırı kalır")
            << "/Raporlar/VadeRaporu" << KavHttp::Form { { "aranan", "yıldız" } } << "CARDREF"
            << QStringList { "101", "-1" };
        // The range spans a century, so no open item falls out because of its date and sign and
        // salesman alone decide. sign "0" gives the receivables, "1" the payables.
        const KavHttp::Form kalem { { "satisElemanID", "-1" }, { "sign", "0" }, { "satisElemanIdList", "[]" },
            { "tarih1", servisZamani(QDate(2000, 1, 1).startOfDay()) },
            { "tarih2", servisZamani(QDate(2100, 1, 1).startOfDay()) } };
        QTest::newRow("tahsilatlar") << "/Raporlar/AyrintiliTahsilatRaporu" << kalem << "FISNO"
                                     << QStringList { "FAT-2026-0141", "FAT-2026-0112", "PRK-0032", "FAT-2026-0138",
                                            "PRK-0027" };
        QTest::newRow("ödemeler") << "/Raporlar/AyrintiliTahsilatRaporu" << degisik(kalem, { { "sign", "1" } })
                                  << "FISNO" << QStringList { "ALS-0011", "ALS-0009" };
        // The salesman is sent twice, as a single id and as a list, the way the screen does when
        // one has been picked.
        QTest::newRow("tahsilatlar: seçilen satış elemanları")
            << "/Raporlar/AyrintiliTahsilatRaporu" << degisik(kalem, { { "satisElemanID", "2" }, { "satisElemanIdList", "[2]" } })
            << "FISNO" << QStringList { "PRK-0032", "PRK-0027" };
        // the end of the range is not in it
        QTest::newRow("tahsilatlar: tarih aralığı")
            << "/Raporlar/AyrintiliTahsilatRaporu"
            << degisik(kalem,
                   { { "tarih1", servisZamani(QDate::currentDate().addDays(-40).startOfDay()) },
                       { "tarih2", servisZamani(QDate::currentDate().addDays(-1).startOfDay()) } })
            << "FISNO" << QStringList { "FAT-2026-0138", "PRK-0027" };
        // The window reaches thirty days back and a year ahead, since cheques and bills are looked
        // up by a due date that mostly lies in the future.
        const KavHttp::Form cek { { "aranan", "" }, { "tarih1", servisZamani(QDateTime::currentDateTime().addDays(-30)) },
            { "tarih2", servisZamani(QDateTime::currentDateTime().addDays(365)) }, { "tur_id", "-1" },
            { "durum_id", "-1" } };
        QTest::newRow("çek-senet: hepsi") << "/Raporlar/CekSenetHareketleri" << cek << "PORTFOYNO"
                                          << QStringList { "CK0005", "SN0006", "SN0002" };
        QTest::newRow("çek-senet: müşteri senetleri")
            << "/Raporlar/CekSenetHareketleri" << degisik(cek, { { "tur_id", "2" } }) << "PORTFOYNO"
            << QStringList { "SN0006", "SN0002" };
        QTest::newRow("çek-senet: tahsile verilenler")
            << "/Raporlar/CekSenetHareketleri" << degisik(cek, { { "durum_id", "4" } }) << "PORTFOYNO"
            << QStringList { "SN0002" };
        QTest::newRow("çek-senet: arama") << "/Raporlar/CekSenetHareketleri" << degisik(cek, { { "aranan", "yıldız" } })
                                          << "PORTFOYNO" << QStringList { "CK0005", "SN0006" };
        // With the end pulled in from 365 to 50 days SN0006 drops out and the other two stay,
        // which shows that the end of the range is applied to the due date.
        QTest::newRow("çek-senet: vadesi aralıkta olanlar")
            << "/Raporlar/CekSenetHareketleri"
            << degisik(cek, { { "tarih2", servisZamani(QDateTime::currentDateTime().addDays(50)) } }) << "PORTFOYNO"
            << QStringList { "CK0005", "SN0002" };
        // The report with part payments calls the number NUMARA, not PORTFOYNO, and takes a
        // customer id as well. With -1 it must hold the same three papers as the plain report.
        QTest::newRow("parçalı: bütün müşteriler")
            << "/Raporlar/CekSenetHareketleriWithCsPay" << degisik(cek, { { "cari_id", "-1" } }) << "NUMARA"
            << QStringList { "CK0005", "SN0006", "SN0002" };
        QTest::newRow("parçalı: bir müşterinin")
            << "/Raporlar/CekSenetHareketleriWithCsPay" << degisik(cek, { { "cari_id", "102" } }) << "NUMARA"
            << QStringList { "SN0002" };
        // The part payments of one paper, asked by its id; the two amounts come in the order the
        // screen lists them.
        QTest::newRow("parça ödemeleri") << "/Raporlar/CeksenetParcaliOdemeHareketleri"
                                         << KavHttp::Form { { "csID", "5" } } << "AMOUNT"
                                         << QStringList { "250", "150" };
        // From the start of today to ten minutes ahead, so rows stamped close to the present
        // moment are inside too.
        const KavHttp::Form gun { { "aranan", "" }, { "tarih", servisZamani(QDate::currentDate().startOfDay()) },
            { "tarih2", servisZamani(QDateTime::currentDateTime().addSecs(600)) }, { "satisElemanID", "-1" } };
        QTest::newRow("gün sonu: hepsi") << "/Raporlar/GunSonu" << gun << "TRANNO"
                                         << QStringList { "FTR000102", "SIP000209", "KSA-0089", "FTR000103", "SIP000210", "KSA-0090" };
        // the collections list sends the moment it opened as both ends: that day
        const QString acildi = servisZamani(QDateTime::currentDateTime().addSecs(-60));
        // Salesman 2 has FTR000103, SIP000210 and KSA-0090 today. The module list [4,5,10] must
        // take out the order SIP000210, leaving the two expected here.
        QTest::newRow("gün sonu: tahsilat listesi, kendi satış elemanı")
            << "/Raporlar/GunSonu"
            << degisik(gun, { { "tarih", acildi }, { "tarih2", acildi }, { "satisElemanID", "2" },
                   { "moduleNrList", "[4,5,10]" } })
            << "TRANNO" << QStringList { "FTR000103", "KSA-0090" };
        QTest::newRow("gün sonu: seçilen satış elemanları")
            << "/Raporlar/GunSonu" << degisik(gun, { { "satisElemanID", "1" }, { "satisElemanIdList", "[1]" } })
            << "TRANNO" << QStringList { "FTR000102", "SIP000209", "KSA-0089" };
        // From nine days back to yesterday there must be nothing: the six day-end rows of the
        // first case all belong to today.
        QTest::newRow("gün sonu: başka günler")
            << "/Raporlar/GunSonu"
            << degisik(gun, { { "tarih", servisZamani(QDate::currentDate().addDays(-9).startOfDay()) },
                   { "tarih2", servisZamani(QDate::currentDate().addDays(-1).startOfDay()) } })
            << "TRANNO" << QStringList {};
        // The id of the asking user is sent with the seven-day start, and five notifications are
        // expected in this order.
        QTest::newRow("bildirimler: yedi gün, kendi kullanıcısına")
            << "/bildirim/bildirimListesi"
            << KavHttp::Form { { "client_id", "1" },
                   { "tarih1", servisZamani(QDateTime::currentDateTime().addSecs(-604800)) } }
            << "ID" << QStringList { "9001", "9002", "9003", "9004", "9005" };
    }

    // Runs one filter case and compares the whole list, so a missing row, a row too many and a
    // wrong order all fail.
    void raporSuzgecleri()
    {
        QFETCH(QString, yol);
        QFETCH(KavHttp::Form, form);
        QFETCH(QString, alan);
        QFETCH(QStringList, beklenen);
        auto s = baslat();
        // the administrator, for the reports that answer by who asks
        KavLocalStorage().storagePersonelEkle({ { "SLSMAN_USERNAME", "demo" }, { "SLSMAN_PASSWORD", "demo806" } });
        QStringList bulunan;
        // The account movement report is the one path in this table whose rows lie under a key;
        // the others answer with the list itself.
        for (const QVariant &v : raporSatirlari(yol, form, yol.contains("CariHareket") ? "CariHareketleri" : ""))
            bulunan << v.toMap().value(alan).toString();
        QCOMPARE(bulunan, beklenen);
    }

    // Each cheque and bill names its own customer, one of the company's, alike in the
    // report, in the report with part payments and in that customer's cheque tab, and a
    // customer's tab holds his own only, paid parts adding up to what is paid.
    void cekSenetMusterileri_data()
    {
        // One row per customer with the papers he must have. The third has none, which catches a
        // tab that falls back to showing everybody's.
        QTest::addColumn<qint64>("cari");
        QTest::addColumn<QStringList>("numaralar");
        QTest::newRow("Yıldız Market") << qint64(101) << QStringList { "CK0005", "SN0006" };
        QTest::newRow("Deniz Bakkaliye") << qint64(102) << QStringList { "SN0002" };
        QTest::newRow("Kuzey Gıda Toptan") << qint64(103) << QStringList {};
    }
    // Reads the same papers from three places and compares them pair by pair: the report with part
    // payments, the plain report, and the cheque tab of one customer.
    void cekSenetMusterileri()
    {
        QFETCH(qint64, cari);
        QFETCH(QStringList, numaralar);
        auto s = baslat();
        const QMap<qint64, QString> cariler = demoCariAdlari();
        // Asks for all papers of all customers. A copy of it, with the customer id replaced,
        // serves for the single customer later.
        const KavHttp::Form tumu { { "aranan", "" },
            { "tarih1", servisZamani(QDateTime::currentDateTime().addDays(-30)) },
            { "tarih2", servisZamani(QDateTime::currentDateTime().addDays(365)) }, { "tur_id", "-1" },
            { "durum_id", "-1" }, { "cari_id", "-1" } };
        QMap<QString, QVariantMap> parcali; // number -> row of the report with part payments
        for (const QVariant &v : raporSatirlari("/Raporlar/CekSenetHareketleriWithCsPay", tumu, "")) {
            const QVariantMap r = v.toMap();
            // An id missing from the customer file gives "?", so a row with an unknown customer
            // and a blank name cannot pass as a match of two empty texts.
            QCOMPARE(r.value("MUSTERI").toString(), cariler.value(r.value("CARI_ID").toLongLong(), "?"));
            parcali.insert(r.value("NUMARA").toString(), r);
        }
        QVERIFY(!parcali.isEmpty());
        const QVariantList rapor = raporSatirlari("/Raporlar/CekSenetHareketleri", tumu, "");
        // Equal sizes, together with the look-up of each number below, mean that the two reports
        // hold the same papers and neither has one of its own.
        QCOMPARE(rapor.size(), parcali.size());
        for (const QVariant &v : rapor) {
            const QVariantMap r = v.toMap();
            // The reports name things differently: PORTFOYNO stands against NUMARA, OWING against
            // MUSTERI and AMOUNT against TUTAR.
            const QVariantMap p = parcali.value(r.value("PORTFOYNO").toString());
            QVERIFY2(!p.isEmpty(), qPrintable(r.value("PORTFOYNO").toString()));
            QCOMPARE(r.value("OWING"), p.value("MUSTERI"));
            QCOMPARE(r.value("AMOUNT").toDouble(), p.value("TUTAR").toDouble());
        }

        KavHttp::Form birinin = tumu;
        birinin.insert("cari_id", QString::number(cari));
        QStringList kendi;
        for (const QVariant &v : raporSatirlari("/Raporlar/CekSenetHareketleriWithCsPay", birinin, "")) {
            const QVariantMap r = v.toMap();
            QCOMPARE(r.value("MUSTERI").toString(), cariler.value(cari));
            kendi << r.value("NUMARA").toString();
            // Adds up the single part payments of this paper, fetched by its LOGICALREF, for
            // comparison with the total the report states.
            double odenen = 0;
            for (const QVariant &o : raporSatirlari("/Raporlar/CeksenetParcaliOdemeHareketleri",
                     { { "csID", r.value("LOGICALREF").toString() } }, "")) {
                QCOMPARE(o.toMap().value("PORTFOYNO"), r.value("NUMARA"));
                odenen += o.toMap().value("AMOUNT").toDouble();
            }
            QCOMPARE(odenen, r.value("TOPLAM_ODENEN").toDouble());
            // The flag and the payments must agree in both directions: PARTIAL_ is 1 exactly when
            // something has been paid. A flag without payments fails, and so do payments without
            // the flag.
            QCOMPARE(r.value("PARTIAL_").toInt() == 1, odenen > 0);
        }
        QCOMPARE(kendi, numaralar);
        QStringList sekmede;
        // The tab is asked with the customer id alone, without dates, and must end up with the
        // same numbers in the same order as the report narrowed to him.
        for (const QVariant &v :
            raporSatirlari("/Belge/MusteriCekSenetHareketleri360", { { "cari_id", QString::number(cari) } }, "")) {
            const QVariantMap r = v.toMap();
            const QVariantMap p = parcali.value(r.value("PORTFOYNO").toString());
            QCOMPARE(r.value("TUTAR").toDouble(), p.value("TUTAR").toDouble());
            QCOMPARE(r.value("SON_DURUMU"), p.value("SON_DURUMU"));
            // the tab shows its date as it comes: in the one form of the screens
            QCOMPARE(QDate::fromString(r.value("VADETARIHI").toString(), "dd.MM.yyyy"),
                QDateTime::fromString(p.value("VADE_TARIHI").toString(), Qt::ISODate).date());
            // Collected after the comparisons above. A number the report does not know has already
            // failed there, because an empty map gives amount 0.
            sekmede << r.value("PORTFOYNO").toString();
        }
        QCOMPARE(sekmede, numaralar);
    }

    // Customer 360's tabs hold the customer's own documents, another customer's none.
    void musteri360Sekmeleri_data()
    {
        // In contrast to the reports, where -1 means all customers, these tabs must answer -1 with
        // nothing: they belong to one customer and have no view of everybody.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("cari");
        QTest::addColumn<QStringList>("fisler");
        // the open items of the collections report, those not yet paid
        QTest::newRow("open invoices") << "/Belge/KapanmayanFaturalar" << "101"
                                       << QStringList { "FAT-2026-0141", "FAT-2026-0112" };
        QTest::newRow("open invoices, another customer") << "/Belge/KapanmayanFaturalar" << "103"
                                                         << QStringList { "FAT-2026-0138" };
        // This customer exists and has other documents, but no unpaid invoice, so an empty tab is
        // the right answer and not a failed look-up.
        QTest::newRow("open invoices, all paid") << "/Belge/KapanmayanFaturalar" << "102" << QStringList {};
        QTest::newRow("pending orders") << "/Belge/BekleyenSiparisler" << "101"
                                        << QStringList { "SIP000198", "SIP000205" };
        QTest::newRow("pending orders, another customer") << "/Belge/BekleyenSiparisler" << "102"
                                                          << QStringList { "SIP000210" };
        QTest::newRow("pending orders, no customer") << "/Belge/BekleyenSiparisler" << "-1" << QStringList {};
        QTest::newRow("dispatch notes") << "/Belge/FaturalanmamisIrsaliyeler" << "101" << QStringList { "IRS000101" };
        QTest::newRow("dispatch notes, no customer") << "/Belge/FaturalanmamisIrsaliyeler" << "-1" << QStringList {};
    }
    // QTEST compares with the column "fisler" by its name, which is why that column is not fetched
    // like the other two.
    void musteri360Sekmeleri()
    {
        QFETCH(QString, yol);
        QFETCH(QString, cari);
        auto s = baslat();
        QStringList fisler;
        for (const QVariant &v : raporSatirlari(yol, { { "cari_id", cari } }, ""))
            fisler << v.toMap().value("FICHENO").toString();
        QTEST(fisler, "fisler");
    }

    // The stock movements narrow by the dates (a day alone to its end), the salesman, the
    // item and the search text the screens send.
    void stokHareketleri_data()
    {
        // Nine movements are the base of the table. The narrower cases can be counted against it:
        // it holds STK001 four times, STK002 twice and STK003 three times.
        QTest::addColumn<KavHttp::Form>("form");
        QTest::addColumn<QStringList>("kodlar");
        // Takes parts of a day: once(0.12) is 0.12 * 86400 = 10368 seconds back, a little under
        // three hours. Whole days would be too coarse to divide the movements of a single day.
        const auto once = [](double gun) {
            return servisZamani(QDateTime::currentDateTime().addSecs(qRound64(-gun * 86400)));
        };
        // the stock report's request: days only, nothing else chosen
        const KavHttp::Form rapor { { "aranan", "" }, { "tarih1", bugun(-30) }, { "tarih2", bugun() },
            { "tr_code", "-1" }, { "iptal", "0" }, { "aktiflik", "-1" }, { "depoNr", "0" }, { "cariId", "0" },
            { "satis_personel_id", "0" }, { "satisElemanIdList", "0" }, { "stok_id", "-1" } };
        // Captures its own copy of the base request and returns a changed one, so the cases do not
        // influence each other.
        const auto degisik = [rapor](const QMap<QString, QString> &yeni) {
            KavHttp::Form f = rapor;
            for (auto it = yeni.cbegin(); it != yeni.cend(); ++it)
                f.insert(it.key(), it.value());
            return f;
        };
        QTest::newRow("the last thirty days") << rapor
                                              << QStringList { "STK001", "STK002", "STK003", "STK003", "STK001", "STK003",
                                                     "STK002", "STK001", "STK001" };
        // The same two fields as in the base request, but filled with moments. The service has to
        // understand both forms: a bare day as an end counts to that day's close, a moment counts
        // as it stands.
        QTest::newRow("since a moment") << degisik({ { "tarih1", once(0.12) }, { "tarih2", once(0) } })
                                        << QStringList { "STK003", "STK002", "STK001", "STK001" };
        QTest::newRow("a salesman") << degisik({ { "satis_personel_id", "2" } }) << QStringList { "STK003" };
        QTest::newRow("an item") << degisik({ { "stok_id", "1002" } }) << QStringList { "STK002", "STK002" };
        // "peynir" is part of an item's name and not of its code, and it must bring exactly the
        // four STK001 movements of the base case.
        QTest::newRow("searched, lower case") << degisik({ { "aranan", "peynir" } })
                                              << QStringList { "STK001", "STK001", "STK001", "STK001" };
    }
    // Item codes repeat in the answer, so they are kept in a list and not a set; both the number
    // of movements and their order are compared.
    void stokHareketleri()
    {
        QFETCH(KavHttp::Form, form);
        QFETCH(QStringList, kodlar);
        auto s = baslat();
        QStringList bulunan;
        for (const QVariant &v : raporSatirlari("/Raporlar/DetayliStokHareketleri", form, "")) {
            bulunan << v.toMap().value("ITEM_CODE").toString();
            QVERIFY(KavTarih::oku(v.toMap().value("DATE_").toString()));
        }
        QCOMPARE(bulunan, kodlar);
    }

    // The retail day end: per kind and salesman the net of the retail lines since the day
    // end, the very lines the product totals come from; a day just closed has none, and
    // another salesman's sales are not counted.
    void perakendeGunSonu_data()
    {
        // A row names the salesman, how many days ago he last closed his day, and the expected
        // totals as "kind|salesman|amount".
        QTest::addColumn<QString>("satisElemani");
        QTest::addColumn<double>("gunOnce"); // the day end, days back
        QTest::addColumn<QStringList>("satirlar"); // kind|salesman|amount
        const QString satis = "Perakende Satış Faturası";
        const QString iade = "Perakende Satış İade Faturası";
        // The two sale totals differ by 2380.85 - 2170.85 = 210, the sales older than a day that
        // an earlier close has already settled. The return of 95 is recent and appears in both.
        QTest::newRow("never closed") << "1" << 1999.0
                                      << QStringList { satis + "|Demo Kullanıcı|2380.85", iade + "|Demo Kullanıcı|95" };
        QTest::newRow("closed a day ago") << "1" << 1.0
                                          << QStringList { satis + "|Demo Kullanıcı|2170.85", iade + "|Demo Kullanıcı|95" };
        // Closed at this very moment: nothing can lie after it, so the report has no rows, and not
        // rows of amount 0.
        QTest::newRow("just closed") << "1" << 0.0 << QStringList();
        QTest::newRow("the other salesman") << "2" << 1999.0 << QStringList { satis + "|Saha Satış|210" };
    }
    // Reads the day-end report and then builds the same totals from the single stock movements, so
    // the two screens cannot drift apart.
    void perakendeGunSonu()
    {
        QFETCH(QString, satisElemani);
        // Within this function the fetched value hides the helper function of the same name; it is
        // a number of days and may have a fraction.
        QFETCH(double, gunOnce);
        QFETCH(QStringList, satirlar);
        auto s = baslat();
        const QDateTime gunSonu = QDateTime::currentDateTime().addSecs(qRound64(-gunOnce * 86400));
        const QVariantList rapor = raporSatirlari(
            "/Raporlar/SatisElemaniGunSonu", { { "tarih1", servisZamani(gunSonu) }, { "satis_elemani_id", satisElemani } }, "");
        QStringList bulunan;
        const QMap<qint64, QString> adlar = demoSatisElemanlari();
        for (const QVariant &v : rapor) {
            const QVariantMap m = v.toMap();
            // QMap keeps its keys sorted, so the expected names have to be written in alphabetical
            // order. Comparing the whole list also fails on a field too many.
            QCOMPARE(m.keys(), (QStringList { "ISLEM_TIPI", "ISLEM_TUTARI", "SATIS_ELEMAN_ADI", "SATIS_ELEMAN_ID" }));
            QCOMPARE(m.value("SATIS_ELEMAN_ADI").toString(), adlar.value(m.value("SATIS_ELEMAN_ID").toLongLong()));
            // QString::number() writes at most six significant digits by default. 2380.85 just
            // fits and 95 comes out without decimals, but an amount such as 12345.67 would turn
            // into "12345.7", so expected texts for larger sums need another format.
            bulunan << m.value("ISLEM_TIPI").toString() + "|" + m.value("SATIS_ELEMAN_ADI").toString() + "|"
                    + QString::number(m.value("ISLEM_TUTARI").toDouble());
        }
        QCOMPARE(bulunan, satirlar);
        // the same lines asked as the screen asks for the product totals, from the day end on
        KavHttp::Form hareket { { "tarih1", servisZamani(gunSonu) },
            { "tarih2", servisZamani(QDateTime::currentDateTime()) }, { "satis_personel_id", satisElemani } };
        // These filters are left open with -1, so day end and salesman alone decide, as they do in
        // the report.
        for (const char *k : { "tr_code", "aktiflik", "depoNr", "cariId", "stok_id" })
            hareket.insert(k, "-1");
        // Sums per kind in whole hundredths, since adding doubles could leave tiny remainders: a
        // line of 95.25 counts as 9525.
        QMap<QString, qint64> kuruslar;
        for (const QVariant &v : raporSatirlari("/Raporlar/DetayliStokHareketleri", hareket, ""))
            kuruslar[v.toMap().value("TR_NAME").toString()] += qRound64(v.toMap().value("LINENET").toDouble() * 100);
        // The movements are looked up by the kind's name. A kind without movements gives 0 and
        // fails against a non-zero total.
        for (const QVariant &v : rapor)
            QCOMPARE(qRound64(v.toMap().value("ISLEM_TUTARI").toDouble() * 100),
                kuruslar.value(v.toMap().value("ISLEM_TIPI").toString()));
        // The loop above covers just the kinds of the report. Equal counts make sure the movements
        // hold no further kind that the report has left out.
        QCOMPARE(kuruslar.size(), int(rapor.size()));
    }

    // A retail sale or return the till sent after the day end is on the salesman's day end
    // and in the stock movements of the same lines, named as the demo names its customers,
    // items and salesmen, also after a restart; a document sent twice counts once; other
    // kinds of document and another salesman's sales are not on it.
    void gonderilenPerakendeGunSonunda_data()
    {
        // mTur and trKod together choose the kind of document: 2 with 7 is a retail sale, 2 with 2
        // a return and 2 with 8 a wholesale invoice. Number 7 on an order, mTur 1, must not count
        // as a sale.
        QTest::addColumn<int>("mTur");
        QTest::addColumn<int>("trKod");
        QTest::addColumn<int>("satisElemani");
        QTest::addColumn<int>("gonderim"); // times sent; -1: once, lines without their amount
        QTest::addColumn<QStringList>("satirlar"); // kind|salesman|amount
        const QString satis = "Perakende Satış Faturası";
        // The item line is 2 pieces at 95.25, which makes 190.5.
        QTest::newRow("sale") << 2 << 7 << 1 << 1 << QStringList { satis + "|Demo Kullanıcı|190.5" };
        // as the till sends it: no line amount, the price with VAT
        QTest::newRow("sale without line amounts") << 2 << 7 << 1 << -1 << QStringList { satis + "|Demo Kullanıcı|191.9" };
        QTest::newRow("return") << 2 << 2 << 1 << 1 << QStringList { "Perakende Satış İade Faturası|Demo Kullanıcı|190.5" };
        // Two sends of the same key must still give 190.5 and not 381.
        QTest::newRow("sale sent twice") << 2 << 7 << 1 << 2 << QStringList { satis + "|Demo Kullanıcı|190.5" };
        QTest::newRow("wholesale invoice") << 2 << 8 << 1 << 1 << QStringList();
        QTest::newRow("order") << 1 << 7 << 1 << 1 << QStringList();
        // The document belongs to salesman 2, while the test always asks for salesman 1, so
        // nothing may appear.
        QTest::newRow("the other salesman's sale") << 2 << 7 << 2 << 1 << QStringList();
    }
    // Sends a till document over HTTP and looks for it in the day-end report and in the stock
    // movements, once with the running service and once after a restart.
    void gonderilenPerakendeGunSonunda()
    {
        QFETCH(int, mTur);
        QFETCH(int, trKod);
        QFETCH(int, satisElemani);
        QFETCH(int, gonderim);
        QFETCH(QStringList, satirlar);
        auto s = baslat();
        // The day end is put one minute back, so the document stamped a moment later falls after
        // it, while the sales in the data files that are older stay out of the sum.
        const QDateTime gunSonu = QDateTime::currentDateTime().addSecs(-60);
        const QVariantMap fis { { "PK_ID", 1 }, { "GUID", "p-1" }, { "FICHENO", "PRK-1" }, { "M_TYPE", mTur },
            { "TRCODE", trKod }, { "CLIENTREF", 104 }, { "SALESMANREF", satisElemani }, { "SOURCEINDEX", 0 },
            { "DATE_", QDateTime::currentDateTime().toString(Qt::ISODateWithMs) } };
        // The second line is of type 2, a discount line, with an amount of 5. It must neither
        // change the total of 190.5 nor appear as a stock movement.
        QVariantList satirlari { QVariantMap { { "LINETYPE", 0 }, { "STOCKREF", 1001 }, { "STOCK_CODE", "STK001" },
                                           { "STOCK_NAME", "Beyaz Peynir 500 g" }, { "UNITLINE_NAME", "ADET" },
                                           { "AMOUNT", 2.0 }, { "PRICE", 95.25 }, { "LINENET", 190.5 } },
            QVariantMap { { "LINETYPE", 2 }, { "LINENET", 5.0 } } };
        // -1 marks the till's own form, without LINENET. The service then has to work out the
        // amount itself: 2 * 95.95 = 191.9. The other price makes sure the expected total cannot
        // come from the usual line.
        if (gonderim < 0) {
            QVariantMap tutarsiz = satirlari.first().toMap();
            tutarsiz.remove("LINENET");
            tutarsiz.insert("PRICE", 95.95);
            // The map taken out above is a copy, so the changed line has to be put back into the
            // list.
            satirlari[0] = tutarsiz;
            gonderim = 1;
        }
        const QString belge
            = QString::fromUtf8(KavJson::yaz(QVariantList { QVariantMap { { "ORDER_FICHE", fis }, { "ORDER_DETAILS", satirlari } } }));
        // Each send must be answered with code 1, the repeated one too. A client that repeats a
        // push after a lost answer would otherwise see an error for a document that has arrived.
        for (int i = 0; i < gonderim; ++i)
            QCOMPARE(bekle(KavHttp().httpPost("/Belge/SiparisKaydet", { { "eklenecek_siparisler", belge } })).kod(),
                qint64(1));
        for (int yeniden = 0; yeniden < 2; ++yeniden) {
            // In this form the new service is built before the assignment ends the old one. The
            // accepted file must therefore already hold the document at that moment and cannot
            // wait for the old service to close.
            if (yeniden)
                s = baslat();
            QStringList bulunan;
            for (const QVariant &v : raporSatirlari("/Raporlar/SatisElemaniGunSonu",
                     { { "tarih1", servisZamani(gunSonu) }, { "satis_elemani_id", "1" } }, "")) {
                const QVariantMap m = v.toMap();
                bulunan << m.value("ISLEM_TIPI").toString() + "|" + m.value("SATIS_ELEMAN_ADI").toString() + "|"
                        + QString::number(m.value("ISLEM_TUTARI").toDouble());
            }
            QCOMPARE(bulunan, satirlar);
            // The end lies a minute ahead, so a document stamped in the same second as the request
            // is still inside the range.
            KavHttp::Form hareket { { "tarih1", servisZamani(gunSonu) },
                { "tarih2", servisZamani(QDateTime::currentDateTime().addSecs(60)) }, { "satis_personel_id", "1" } };
            for (const char *k : { "tr_code", "aktiflik", "depoNr", "cariId", "stok_id" })
                hareket.insert(k, "-1");
            const QVariantList hareketler = raporSatirlari("/Raporlar/DetayliStokHareketleri", hareket, "");
            // At most one movement per case: a single item line makes one movement, and where the
            // day end has no row there must be none here either.
            QCOMPARE(hareketler.size(), satirlar.size());
            for (const QVariant &v : hareketler) {
                const QVariantMap m = v.toMap();
                QCOMPARE(m.value("ITEM_CODE").toString(), QString("STK001"));
                QCOMPARE(m.value("BIRIM_ADI").toString(), QString("ADET"));
                QCOMPARE(m.value("AMOUNT").toDouble(), 2.0);
                // The document carried only the customer's id, 104. The name has to come from the
                // demo's customer list.
                QCOMPARE(m.value("CLCARD_DEFINITION").toString(), demoCariAdlari().value(104));
                QCOMPARE(m.value("SLSMAN_NAME").toString(), QString("Demo Kullanıcı"));
                QVERIFY(KavTarih::oku(m.value("DATE_").toString()));
            }
        }
    }

    // A receipt this till sent is an ERP retail invoice: the return picker lists it among the
    // asked kinds, customer and days, never the file's wholesale invoices for retail ones, and
    // its detail gives the lines as sold, also after a restart.
    void gonderilenPerakendeIadeEdilir_data()
    {
        // kodlar is the JSON array of invoice kinds asked for and gun moves the asked day. The
        // document sent is always the same retail sale of customer 104, dated now, so just the
        // question changes.
        QTest::addColumn<QString>("kodlar");
        QTest::addColumn<QString>("cari");
        QTest::addColumn<int>("gun"); // the asked day, counted from today
        QTest::addColumn<QStringList>("nolar");
        QTest::newRow("retail sales of its customer, today") << "[7]" << "104" << 0 << QStringList { "PRK-1" };
        QTest::newRow("retail sales of another customer") << "[7]" << "101" << 0 << QStringList();
        // The receipt is a sale of kind 7. Asking for kind 2 must not bring it, or a return could
        // be returned again.
        QTest::newRow("retail returns") << "[2]" << "104" << 0 << QStringList();
        QTest::newRow("yesterday") << "[7]" << "104" << -1 << QStringList();
        // The four other numbers are invoices from the data files. They appear here because all
        // kinds and all customers are asked, while the rows above keep them out.
        QTest::newRow("every invoice kind of every customer")
            << "[1, 2, 3, 4, 5, 6, 7, 8, 9, 10]" << "-1" << 0
            << QStringList { "DMO2026000001", "DMO2026000002", "DMO2026000003", "DMO2026000004", "PRK-1" };
    }
    // Sends one receipt, finds it in the list of invoices and opens its detail by the reference
    // the list gave, as a return does.
    void gonderilenPerakendeIadeEdilir()
    {
        QFETCH(QString, kodlar);
        QFETCH(QString, cari);
        QFETCH(int, gun);
        QFETCH(QStringList, nolar);
        auto s = baslat();
        const QVariantMap fis { { "PK_ID", 1 }, { "GUID", "p-1" }, { "FICHENO", "PRK-1" }, { "M_TYPE", 2 },
            { "TRCODE", 7 }, { "CLIENTREF", 104 }, { "SALESMANREF", 1 }, { "NETTOTAL", 171.45 },
            { "DATE_", QDateTime::currentDateTime().toString(Qt::ISODateWithMs) } };
        // 2 * 95.25 = 190.5, and 10 percent off gives 171.45, the NETTOTAL of the header. Price,
        // VAT flag and discount are sent apart and have to come back apart, so that the return can
        // be priced like the sale.
        const QVariantList satirlar { QVariantMap { { "LINETYPE", 0 }, { "STOCKREF", 1001 }, { "UOMREF", 1 },
            { "AMOUNT", 2.0 }, { "PRICE", 95.25 }, { "VATINC", 1 }, { "DISCOUNT1", 10.0 }, { "LINEEXP", "" } } };
        const QString belge
            = QString::fromUtf8(KavJson::yaz(QVariantList { QVariantMap { { "ORDER_FICHE", fis }, { "ORDER_DETAILS", satirlar } } }));
        // Sent twice, to show that the list does not repeat a receipt whose key is already known.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(bekle(KavHttp().httpPost("/Belge/SiparisKaydet", { { "eklenecek_siparisler", belge } })).kod(), qint64(1));
        for (int yeniden = 0; yeniden < 2; ++yeniden) {
            if (yeniden)
                s = baslat();
            // The whole request follows the asked day, so -1 moves both ends of the range to
            // yesterday.
            const QDate d = QDate::currentDate().addDays(gun);
            const KavHttp::Form f { { "tarih1", servisZamani(QDateTime(d, QTime(0, 0))) },
                { "tarih2", servisZamani(QDateTime(d, QTime(23, 0))) }, { "aranan", "" }, { "slsman_ref", "-1" },
                { "belge_turu", "1" }, { "cari_id", cari }, { "trCodeArray", kodlar } };
            QStringList bulunan;
            // Stays -1 when the receipt is not among the rows. The detail checks below are then
            // skipped, which is right for the cases that expect it to be missing.
            qint64 ref = -1;
            for (const QVariant &v : bekle(KavHttp().httpPost("/Belge/LogoStokFisListesi", f)).SonucJSON.toList()) {
                bulunan << v.toMap().value("INVNO").toString();
                if (v.toMap().value("INVNO") == "PRK-1") {
                    ref = v.toMap().value("INVOICEREF").toLongLong();
                    // the list shows the day and the time of the receipt
                    QVERIFY(KavTarih::oku(v.toMap().value("CAPIBLOCK_CREADEDDATE").toString()));
                }
            }
            // The order of the answer is no part of this test, so the numbers are sorted; the
            // expected lists are written in sorted order for that reason.
            bulunan.sort();
            QCOMPARE(bulunan, nolar);
            if (ref < 0)
                continue;
            // The reference from the list is the only handle used here. After the restart it is
            // read from the list anew, since nothing promises that it stays the same.
            const QVariantMap detay = bekle(KavHttp().httpPost("/Belge/BelgeVeDetaylariGetirID",
                                                 { { "belgeID", QString::number(ref) }, { "belgeTuru", "2" } }))
                                          .SonucJSON.toMap();
            const QVariantList l = detay.value("Detaylar").toList();
            QCOMPARE(l.size(), 1);
            const QVariantMap m = l.first().toMap();
            QCOMPARE(m.value("STOCKREF").toLongLong(), 1001);
            QCOMPARE(m.value("UOMREF").toLongLong(), 1);
            QCOMPARE(m.value("AMOUNT").toDouble(), 2.0);
            QCOMPARE(m.value("PRICE").toDouble(), 95.25);
            QCOMPARE(m.value("VATINC").toLongLong(), 1);
            // The discounts come as a JSON text inside the row, not as a list. The single
            // DISCOUNT1 of 10 must have become one entry with that rate.
            const QVariantList oranlar = KavJson::parse(m.value("INDIRIM_SATIRLARI_JSON").toString().toUtf8()).toList();
            QCOMPARE(oranlar.size(), 1);
            QCOMPARE(oranlar.first().toMap().value("INDIRIM_ORANI").toDouble(), 10.0);
        }
        // the file's invoice still answers its own lines
        const QVariantMap dosya = bekle(KavHttp().httpPost("/Belge/BelgeVeDetaylariGetirID",
                                            { { "belgeID", "5001" }, { "belgeTuru", "2" } }))
                                      .SonucJSON.toMap();
        // A reference given to a sent receipt must not cover one of the data files: invoice 5001
        // still has to answer with its own three lines.
        QCOMPARE(dosya.value("Detaylar").toList().size(), 3);
    }

    // A customer's statement, detailed statement and yearly report are his own movements:
    // the documents and cheques the other reports show of him, adding up to the balance the
    // due-date report gives him, month by month as the yearly report sums them. A customer
    // without movements and an unknown one get none, never another's.
    void musteriEkstresi_data()
    {
        // hareketli tells whether the customer has movements at all. Customer 105 exists without
        // them and 999 does not exist; both must be answered with empty lists.
        QTest::addColumn<qint64>("cari");
        QTest::addColumn<bool>("hareketli");
        QTest::newRow("Yıldız Market") << qint64(101) << true;
        QTest::newRow("Deniz Bakkaliye") << qint64(102) << true;
        QTest::newRow("Kuzey Gıda Toptan") << qint64(103) << true;
        QTest::newRow("Peşin Satış Müşterisi") << qint64(104) << true;
        QTest::newRow("Kapalı Hesap Ltd., no movements") << qint64(105) << false;
        QTest::newRow("unknown customer") << qint64(999) << false;
    }
    // Takes the statement as the base and holds the other reports against it: the detailed
    // statement, the due-date balance, open items, open invoices, cheques, account movements and
    // the yearly sums. A change to one data file that leaves another behind shows up here.
    void musteriEkstresi()
    {
        QFETCH(qint64, cari);
        QFETCH(bool, hareketli);
        auto s = baslat();
        KavLocalStorage().storagePersonelEkle({ { "SLSMAN_USERNAME", "demo" }, { "SLSMAN_PASSWORD", "demo806" } });
        const QString ref = QString::number(cari);
        const KavHttp::Form ekstreFormu { { "logo_cari_id", ref }, { "firma_donem", "" } };
        const QVariantList ekstre = raporSatirlari("/Musteri/CariExtre", ekstreFormu, "");
        const QVariantList detayli = raporSatirlari("/Musteri/CariExtreDetayli", ekstreFormu, "");
        const QVariantList yillik
            = raporSatirlari("/Musteri/CariYillikRapor", { { "cari_id", ref }, { "specode2", "" } }, "");
        // All three answers have to be empty, and the function ends here because the comparisons
        // below need statement rows.
        if (!hareketli) {
            QVERIFY(ekstre.isEmpty());
            QVERIFY(detayli.isEmpty());
            QVERIFY(yillik.isEmpty());
            return;
        }
        QVERIFY(!ekstre.isEmpty());
        // The statement keyed by slip number. The reports below look their documents up here, and
        // an empty map as result means that the statement lacks the document.
        QMap<QString, QVariantMap> belgeler; // slip number -> statement row
        QMap<QString, QPair<qint64, qint64>> aylar; // "year/month" -> cents of debit, credit
        // Kept in whole hundredths, like the monthly sums, so that the comparisons are exact.
        qint64 bakiye = 0;
        QDateTime onceki;
        for (const QVariant &v : ekstre) {
            const QVariantMap r = v.toMap();
            for (const char *k : { "DATE_", "TRANNO", "ISLEM_ADI", "TRCODE", "SOURCEFREF", "DEBIT", "CREDIT", "TRCURR" })
                QVERIFY2(r.contains(k), k);
            const auto tarih = KavTarih::oku(r.value("DATE_").toString());
            QVERIFY2(tarih, qPrintable(r.value("DATE_").toString()));
            // Rows must not go back in time, though two may share a moment. The first row has
            // nothing before it and passes through the invalid onceki.
            QVERIFY(!onceki.isValid() || onceki <= tarih->zaman);
            onceki = tarih->zaman;
            belgeler.insert(r.value("TRANNO").toString(), r);
            const qint64 borc = qRound64(r.value("DEBIT").toDouble() * 100);
            const qint64 alacak = qRound64(r.value("CREDIT").toDouble() * 100);
            // Debit raises the balance and credit lowers it, so a customer who is owed money ends
            // below zero.
            bakiye += borc - alacak;
            // The reference points into the map, where a month seen for the first time starts at 0
            // and 0. The key has no leading zero in the month; the yearly report's key further
            // down is built the same way, or the two maps could not match.
            auto &ay = aylar[QString("%1/%2").arg(tarih->zaman.date().year()).arg(tarih->zaman.date().month())];
            ay.first += borc;
            ay.second += alacak;
        }
        // A repeated slip number would have overwritten a row in the map and made it smaller than
        // the list. Each number must be unique for the look-ups below to mean anything.
        QCOMPARE(belgeler.size(), int(ekstre.size()));

        // the detailed statement: the same movements, each with its item lines as a JSON text
        QCOMPARE(detayli.size(), ekstre.size());
        // Compared by position, so both statements must have the same order.
        for (int k = 0; k < detayli.size(); ++k) {
            const QVariantMap d = detayli.at(k).toMap();
            QCOMPARE(d.value("TRANNO"), ekstre.at(k).toMap().value("TRANNO"));
            QCOMPARE(d.value("DETAYLAR_JSON").typeId(), QMetaType::QString);
            qint64 satirlar = 0;
            for (const QVariant &kalem : KavJson::parse(d.value("DETAYLAR_JSON").toString().toUtf8()).toList()) {
                const QVariantMap m = kalem.toMap();
                // Net amount times (100 + VAT rate) is the gross amount in hundredths: 100.00 net
                // at 20 percent gives 100 * 120 = 12000, that is 120.00. Each line is rounded
                // before it is added.
                satirlar += qRound64(m.value("LINENET").toDouble() * (100 + m.value("VAT").toDouble()));
            }
            // Movements without item lines add up to 0 and are passed over. For the others debit
            // and credit can be added, because a document fills one of the two sides and leaves
            // the other at 0.
            if (satirlar != 0)
                QCOMPARE(satirlar,
                    qRound64((d.value("DEBIT").toDouble() + d.value("CREDIT").toDouble()) * 100));
        }

        // the balance the due-date report gives him
        for (const QVariant &v : raporSatirlari("/Raporlar/VadeRaporu", { { "aranan", "" } }, "")) {
            // The report is read for all customers and narrowed here, so the totals row and the
            // other customers are simply passed by.
            const QVariantMap m = v.toMap();
            if (m.value("CARDREF").toLongLong() == cari)
                QCOMPARE(bakiye,
                    qRound64((m.value("Borc_Bakiyesi").toDouble() - m.value("Alacak_Bakiyesi").toDouble()) * 100));
        }
        // his open items, sales and purchases, at their whole amounts
        for (const char *yon : { "0", "1" }) {
            // "0" asks for the sales and "1" for the purchases. The first must stand in the
            // statement's debit and the second in its credit, each with the whole amount and not
            // just the part still open.
            const KavHttp::Form kalem { { "satisElemanID", "-1" }, { "sign", yon }, { "satisElemanIdList", "[]" },
                { "tarih1", servisZamani(QDate(2000, 1, 1).startOfDay()) },
                { "tarih2", servisZamani(QDate(2100, 1, 1).startOfDay()) } };
            for (const QVariant &v : raporSatirlari("/Raporlar/AyrintiliTahsilatRaporu", kalem, "")) {
                const QVariantMap m = v.toMap();
                if (m.value("CARI_ID").toLongLong() != cari)
                    continue;
                // A number the statement does not know gives an empty map. The check that follows
                // prints the missing number, which is more useful than a failed comparison with 0.
                const QVariantMap r = belgeler.value(m.value("FISNO").toString());
                QVERIFY2(!r.isEmpty(), qPrintable(m.value("FISNO").toString()));
                QCOMPARE(r.value(QString(yon) == "0" ? "DEBIT" : "CREDIT").toDouble(), m.value("TUTAR").toDouble());
            }
        }
        // the open invoices of Customer 360
        for (const QVariant &v : raporSatirlari("/Belge/KapanmayanFaturalar", { { "cari_id", ref } }, "")) {
            // An open invoice counts with its full total here, whatever has already been paid on
            // it.
            const QVariantMap r = belgeler.value(v.toMap().value("FICHENO").toString());
            QVERIFY2(!r.isEmpty(), qPrintable(v.toMap().value("FICHENO").toString()));
            QCOMPARE(r.value("DEBIT").toDouble(), v.toMap().value("TOPLAM_FATURA_TUTARI").toDouble());
        }
        // his cheques and bills, each taken in for its amount
        const KavHttp::Form cek { { "aranan", "" }, { "tarih1", servisZamani(QDateTime::currentDateTime().addDays(-365)) },
            { "tarih2", servisZamani(QDateTime::currentDateTime().addDays(365)) }, { "tur_id", "-1" },
            { "durum_id", "-1" }, { "cari_id", ref } };
        // A cheque or bill taken from the customer lowers his debt, so its amount is looked for on
        // the credit side. The range reaches a year back and a year ahead.
        for (const QVariant &v : raporSatirlari("/Raporlar/CekSenetHareketleriWithCsPay", cek, "")) {
            const QVariantMap r = belgeler.value(v.toMap().value("NUMARA").toString());
            QVERIFY2(!r.isEmpty(), qPrintable(v.toMap().value("NUMARA").toString()));
            QCOMPARE(r.value("CREDIT").toDouble(), v.toMap().value("TUTAR").toDouble());
        }
        // his account movements of the last year, on the side they fall
        const KavHttp::Form hareket { { "aranan", "" }, { "tarih1", bugun(-365) }, { "tarih2", bugun() },
            { "module_nr", "-1" }, { "satis_personel_id", "-1" }, { "satis_personel_id_list", "[]" },
            { "tr_code", "-1" } };
        // The request leaves the customer open, and the rows of others are skipped below. SIGN 1
        // means credit and everything else debit.
        for (const QVariant &v : raporSatirlari("/Raporlar/CariHareketRaporlari", hareket, "CariHareketleri")) {
            const QVariantMap m = v.toMap();
            if (m.value("MUSTERI_ID").toLongLong() != cari)
                continue;
            const QVariantMap r = belgeler.value(m.value("BELGE_NO").toString());
            QVERIFY2(!r.isEmpty(), qPrintable(m.value("BELGE_NO").toString()));
            QCOMPARE(r.value(m.value("SIGN").toInt() == 1 ? "CREDIT" : "DEBIT").toDouble(), m.value("TUTAR").toDouble());
        }
        // the yearly report sums the same movements by month
        QMap<QString, QPair<qint64, qint64>> yillikAylar;
        for (const QVariant &v : yillik) {
            const QVariantMap m = v.toMap();
            yillikAylar.insert(QString("%1/%2").arg(m.value("YEAR_").toInt()).arg(m.value("MONTH_").toInt()),
                { qRound64(m.value("DEBIT").toDouble() * 100), qRound64(m.value("CREDIT").toDouble() * 100) });
        }
        // The maps are compared as a whole: a month missing in the yearly report fails just as one
        // it has too many, and so does a sum that is off by a hundredth.
        QCOMPARE(yillikAylar, aylar);
    }

    // The risk panel of a customer is his own: his balance and overdue debt as the due-date
    // report gives them, his cheques not yet collected, what is still to ship of his orders
    // and his dispatch notes not invoiced; none for a customer the reports do not know.
    void musteriRiski_data()
    {
        // The list holds the panel's figures in a fixed order, and an empty list means that the
        // report must have no row at all.
        QTest::addColumn<qint64>("cari");
        QTest::addColumn<QList<double>>("tutarlar"); // cheques, pending orders, dispatch notes, total risk, limit
        // The total is balance plus cheques plus pending orders: 17250.75 + 1100 + 10032 =
        // 28382.75. The dispatch notes, 1850.25, are shown beside it but are not part of the sum.
        QTest::newRow("Yıldız Market") << qint64(101) << QList<double> { 1100, 10032, 1850.25, 28382.75, 50000 };
        // The customer is in credit by 2281.6, so the same sum runs -2281.6 + 1500 + 480 = -301.6.
        // A negative total is valid and must not be cut to 0.
        QTest::newRow("Deniz Bakkaliye") << qint64(102) << QList<double> { 1500, 480, 0, -301.6, 0 };
        QTest::newRow("Kuzey Gıda Toptan") << qint64(103) << QList<double> { 0, 2150, 0, 35699.5, 0 };
        QTest::newRow("Peşin Satış Müşterisi") << qint64(104) << QList<double> { 0, 0, 0, 245, 0 };
        QTest::newRow("not in the reports") << qint64(105) << QList<double> {};
        QTest::newRow("unknown customer") << qint64(999) << QList<double> {};
    }
    // Checks the figures taken over from the due-date report against that report, and the
    // remaining ones against the fixed numbers of the table.
    void musteriRiski()
    {
        QFETCH(qint64, cari);
        QFETCH(QList<double>, tutarlar);
        auto s = baslat();
        const QVariantList satirlar
            = raporSatirlari("/Raporlar/MusteriRiskRaporu", { { "cari_id", QString::number(cari) } }, "");
        if (tutarlar.isEmpty()) {
            QVERIFY(satirlar.isEmpty());
            return;
        }
        // Exactly one row, since the panel reads the first and a second would stay unseen.
        QCOMPARE(satirlar.size(), 1);
        const QVariantMap r = satirlar.first().toMap();
        for (const QVariant &v : raporSatirlari("/Raporlar/VadeRaporu", { { "aranan", "" } }, "")) {
            const QVariantMap m = v.toMap();
            if (m.value("CARDREF").toLongLong() != cari)
                continue;
            // Compared as rounded hundredths, because the right side is a difference of two
            // doubles.
            QCOMPARE(qRound64(r.value("BAKIYE").toDouble() * 100),
                qRound64((m.value("Borc_Bakiyesi").toDouble() - m.value("Alacak_Bakiyesi").toDouble()) * 100));
            QCOMPARE(r.value("GUNUGECENBORC").toDouble(), m.value("Borc_Gunu_Gecen").toDouble());
            // shown as they stand: in the due-date report's form
            QCOMPARE(r.value("ENESKIBORC").toString(), m.value("ENESKIBORC").toString());
            QCOMPARE(r.value("ORTALAMA_VADETARIHI").toString(), m.value("ORTALAMA_VADETARIHI").toString());
        }
        // The order here has to follow the order written at the tutarlar column.
        const QList<double> bulunan { r.value("CEKSENET").toDouble(), r.value("BEKLEYENSIPARIS").toDouble(),
            r.value("FATURALANMAMISIRSALIYE").toDouble(), r.value("TOPLAMRISK").toDouble(),
            r.value("RISK_LIMITI").toDouble() };
        QCOMPARE(bulunan, tutarlar);
        // The panel states the balance under two names, and both must carry the same value.
        QCOMPARE(r.value("TOPLAMBORC"), r.value("BAKIYE"));
        // A customer without old debt may have blank dates; any text there has to be a valid day
        // in the form the panel prints.
        for (const char *k : { "ENESKIBORC", "ORTALAMA_VADETARIHI" })
            QVERIFY2(r.value(k).toString().isEmpty() || QDate::fromString(r.value(k).toString(), "dd.MM.yyyy").isValid(), k);
    }

    // A downloaded card carries his statement's debit and credit, his open items past due as
    // the overdue balance and the same figures the risk panel and the fetched card give.
    void cariKartBakiyeleri_data()
    {
        // bakiye is debit less credit, so a customer in credit has a minus. vadesiGecen is the
        // part of his debt that is past due.
        QTest::addColumn<qint64>("cari");
        QTest::addColumn<double>("bakiye");
        QTest::addColumn<double>("vadesiGecen");
        QTest::newRow("Yıldız Market") << qint64(101) << 17250.75 << 9800.0;
        QTest::newRow("Deniz Bakkaliye, in credit") << qint64(102) << -2281.6 << 0.0;
        // One of this customer's movements is in dollars. Statement, card and panel must still
        // agree on a single figure.
        QTest::newRow("Kuzey Gıda Toptan, a movement in dollars") << qint64(103) << 33549.5 << 0.0;
        QTest::newRow("Peşin Satış Müşterisi") << qint64(104) << 245.0 << 245.0;
        QTest::newRow("no movements") << qint64(105) << 0.0 << 0.0;
    }
    // Compares the downloaded customer card with the statement, the risk panel and the card
    // fetched by id. The list screen and the customer page read different answers, and they must
    // not show different balances.
    void cariKartBakiyeleri()
    {
        QFETCH(qint64, cari);
        QFETCH(double, bakiye);
        QFETCH(double, vadesiGecen);
        auto s = baslat();
        // Turns an amount into whole hundredths, 17250.75 into 1725075, so that sums and
        // differences compare exactly.
        const auto kurus = [](const QVariant &v) { return qRound64(v.toDouble() * 100); };
        QVariantMap kart;
        for (const QVariant &v : raporSatirlari("/Musteri/Cariler", { { "specode_2", "" } }, "SP_CLCARD_LIST_NON_INTEGRATION"))
            if (v.toMap().value("LOGICALREF").toLongLong() == cari)
                kart = v.toMap();
        // An empty card means that the download does not hold the customer. Without this check all
        // its amounts would read as 0, and the row without movements would pass for the wrong
        // reason.
        QVERIFY(!kart.isEmpty());
        qint64 borc = 0, alacak = 0;
        for (const QVariant &v : raporSatirlari("/Musteri/CariExtre", { { "logo_cari_id", QString::number(cari) } }, "")) {
            borc += kurus(v.toMap().value("DEBIT"));
            alacak += kurus(v.toMap().value("CREDIT"));
        }
        QCOMPARE(kurus(kart.value("DEBIT")), borc);
        QCOMPARE(kurus(kart.value("CREDIT")), alacak);
        // Ties the sums to the fixed number of the table; the checks before it would also hold if
        // card and statement were wrong in the same way.
        QCOMPARE(borc - alacak, qRound64(bakiye * 100));
        QCOMPARE(kurus(kart.value("DOVIZLI_BAKIYE")), borc - alacak);
        QCOMPARE(kurus(kart.value("PAYTOTAL")), qRound64(vadesiGecen * 100));
        const QVariantList risk
            = raporSatirlari("/Raporlar/MusteriRiskRaporu", { { "cari_id", QString::number(cari) } }, "");
        // Customer 105 has no risk row, so this part is skipped for him.
        if (!risk.isEmpty()) {
            QCOMPARE(kurus(risk.first().toMap().value("BAKIYE")), borc - alacak);
            QCOMPARE(kurus(risk.first().toMap().value("GUNUGECENBORC")), kurus(kart.value("PAYTOTAL")));
            // The card carries the date in the service's format and the panel as day.month.year,
            // so both are turned into days first. Two blank dates become two invalid days, which
            // are equal.
            const auto enEski = KavTarih::oku(kart.value("ENESKIBORC").toString());
            QCOMPARE(enEski ? enEski->zaman.date() : QDate(),
                QDate::fromString(risk.first().toMap().value("ENESKIBORC").toString(), "dd.MM.yyyy"));
        }
        const QVariantList getirilen = raporSatirlari("/Musteri/CariGetirID", { { "cari_id", QString::number(cari) } }, "");
        QCOMPARE(getirilen.size(), 1);
        // The two cards are compared value by value without conversion: the fetched one must carry
        // the very same data as the downloaded one.
        for (const char *k : { "DEBIT", "CREDIT", "DOVIZLI_BAKIYE", "PAYTOTAL", "ENESKIBORC" })
            QVERIFY2(getirilen.first().toMap().value(k) == kart.value(k), k);
    }

    // The risk limits a document is checked against hold the customer's balance, what is still
    // to ship of his orders and his dispatch notes not invoiced, as his risk panel does; a
    // customer without limits has an empty card.
    void riskLimitleri_data()
    {
        // toplamlar is empty where an empty card is expected. That holds for customer 102, who
        // exists but has no limits, and for one who does not exist.
        QTest::addColumn<qint64>("cari");
        QTest::addColumn<QList<double>>("toplamlar"); // account, orders, dispatch notes
        QTest::newRow("Yıldız Market") << qint64(101) << QList<double> { 17250.75, 10032, 1850.25 };
        QTest::newRow("no limits") << qint64(102) << QList<double> {};
        QTest::newRow("unknown customer") << qint64(999) << QList<double> {};
    }
    // Holds the limits card against the risk panel, so a document is judged by the same figures
    // the user sees on the panel.
    void riskLimitleri()
    {
        QFETCH(qint64, cari);
        QFETCH(QList<double>, toplamlar);
        auto s = baslat();
        const QVariantList l = raporSatirlari("/Musteri/CariRiskLimitiGetir", { { "cariID", QString::number(cari) } }, "");
        // One element even when there are no limits: the card is then an empty map and not
        // missing.
        QCOMPARE(l.size(), 1);
        const QVariantMap r = l.first().toMap();
        if (toplamlar.isEmpty()) {
            QCOMPARE(r, QVariantMap());
            return;
        }
        // The card's total for dispatch notes stands by itself, 1850.25 for customer 101.
        QCOMPARE((QList<double> { r.value("ACCRISKTOTAL").toDouble(), r.value("ORDRISKTOTAL").toDouble(),
                     r.value("DESPRISKTOTAL").toDouble() }),
            toplamlar);
        const QVariantMap panel
            = raporSatirlari("/Raporlar/MusteriRiskRaporu", { { "cari_id", QString::number(cari) } }, "").value(0).toMap();
        QCOMPARE(r.value("ACCRISKTOTAL").toDouble(), panel.value("BAKIYE").toDouble());
        QCOMPARE(r.value("ORDRISKTOTAL").toDouble(), panel.value("BEKLEYENSIPARIS").toDouble());
        QCOMPARE(r.value("DESPRISKTOTAL").toDouble(), panel.value("FATURALANMAMISIRSALIYE").toDouble());
        // The limit has a different name in each answer but must be one number.
        QCOMPARE(r.value("ACCRISKLIMIT").toDouble(), panel.value("RISK_LIMITI").toDouble());
    }

    // Customer 360's pending orders are the customer's lines of the pending orders by
    // salesman: the same figures and moments, so both stay within the last days.
    void musteri360BekleyenSiparisleri_data()
    {
        // The rows pick customers with something special in their orders, a currency or a discount
        // line, where the two reports could most easily part.
        QTest::addColumn<qint64>("cari");
        QTest::newRow("Yıldız Market, one in dollars") << qint64(101);
        QTest::newRow("Deniz Bakkaliye") << qint64(102);
        QTest::newRow("Kuzey Gıda Toptan, a discount line") << qint64(103);
    }
    // Reads the pending orders twice, once by salesman and once for the customer, and compares
    // them line by line.
    void musteri360BekleyenSiparisleri()
    {
        QFETCH(qint64, cari);
        auto s = baslat();
        QVariantList plasiyer;
        // Rows of type 2 are discount lines. The customer's tab is expected without them, so they
        // are filtered out before counting. The request reaches thirty days back while the tab has
        // no dates; an older order in the data would make the sizes differ.
        for (const QVariant &v : raporSatirlari("/Belge/PlasiyerBazliBekleyenSiparisler",
                 { { "salesmanRef", "-1" }, { "satisElemanIdList", "[]" }, { "depoNR", "-1" },
                     { "tarih1", servisZamani(QDateTime::currentDateTime().addDays(-30)) },
                     { "tarih2", servisZamani(QDateTime::currentDateTime()) } },
                 ""))
            if (v.toMap().value("CARI_ID").toLongLong() == cari && v.toMap().value("LINETYPE").toInt() != 2)
                plasiyer << v;
        const QVariantList sekme = raporSatirlari("/Belge/BekleyenSiparisler", { { "cari_id", QString::number(cari) } }, "");
        QVERIFY(!plasiyer.isEmpty());
        QCOMPARE(sekme.size(), plasiyer.size());
        // Pairs the rows by their position, so both answers have to list the orders in the same
        // sequence.
        for (int i = 0; i < sekme.size(); ++i) {
            const QVariantMap a = sekme.at(i).toMap();
            const QVariantMap b = plasiyer.at(i).toMap();
            QCOMPARE(a.value("FICHENO"), b.value("SIPARIS_FIS_NO"));
            QCOMPARE(a.value("DOVIZ"), b.value("DOVIZ_ADI"));
            // The fields with the same name in both answers are compared as variants, type
            // included, with the field's name as failure text.
            for (const char *k : { "IS_DEFINITION", "PRICE", "AMOUNT", "SHIPPEDAMOUNT", "LINENET", "TRRATE", "BIRIM_ADI" })
                QVERIFY2(a.value(k) == b.value(k), k);
            const auto gun = KavTarih::oku(a.value("DATE_").toString());
            QVERIFY(gun);
            // The day alone is compared. The two answers come from separate requests and may write
            // the time of day differently.
            QCOMPARE(gun->zaman.date(), KavTarih::oku(b.value("DATE_").toString())->zaman.date());
        }
    }

    // The cylinder sold by its serial number has a sales price of its unit, as the other
    // items do, so the retail screen can sell it.
    void seriliUrunFiyati_data()
    {
        // The serial number doubles as the row name, so a failure says at once which cylinder is
        // affected.
        QTest::addColumn<QString>("seri");
        QTest::newRow("TR0001") << "TR0001";
        QTest::newRow("TR0002") << "TR0002";
        QTest::newRow("TR0004") << "TR0004";
    }
    // Goes the way of a scan: from serial number to item and unit, and from there to the price in
    // the downloaded item data.
    void seriliUrunFiyati()
    {
        QFETCH(QString, seri);
        auto s = baslat();
        const QVariantMap satir
            = raporSatirlari("/malzeme/SeriLotAra", { { "aranan", seri }, { "depoNr", "0" } }, "").value(0).toMap();
        // Also covers a search without a hit, where value(0) gives an empty map and the code read
        // from it is blank.
        QCOMPARE(satir.value("SERI_LOT_CODE").toString(), seri);
        const IslemSonucu stok = bekle(KavHttp().httpPost("/malzeme/StokKartlari", {}));
        double fiyat = 0;
        for (const QVariant &v : stok.SonucJSON.toMap().value("SP_PRC_LIST_NON_INTEGRATION").toList()) {
            const QVariantMap p = v.toMap();
            // The price has to fit both the item and the unit, be of type 2 and have no payment
            // plan. If several fit, the last one is kept; if none does, fiyat stays 0 and the
            // check below fails with the item's id.
            if (p.value("CARDREF") == satir.value("ITEMREF") && p.value("UOMREF") == satir.value("UOMREF")
                && p.value("PTYPE").toInt() == 2 && !p.contains("PAYPLANREF"))
                fiyat = p.value("PRICE").toDouble();
        }
        QVERIFY2(fiyat > 0, qPrintable(satir.value("ITEMREF").toString()));
    }

    // An item the demo tracks by lot or serial has some of that kind left in the warehouse
    // its salesman sells from, so adding it to a document opens a picker with something in it.
    void izlenenUrunlerinSeriLotuVar()
    {
        // Goes through the downloaded items and asks for the lots of each tracked one, the way the
        // picker does.
        auto s = baslat();
        const IslemSonucu stok = bekle(KavHttp().httpPost("/malzeme/StokKartlari", {}));
        int izlenen = 0;
        for (const QVariant &v : stok.SonucJSON.toMap().value("SP_ITEMS_LIST_NON_INTEGRATION").toList()) {
            const QVariantMap u = v.toMap();
            // The tracking kind is passed on as sl_type, so the answer must hold entries of that
            // kind alone. Items with 0 or less are not tracked and are skipped.
            const int tur = u.value("TRACKTYPE").toInt();
            if (tur <= 0)
                continue;
            ++izlenen;
            const KavHttp::Form form { { "stok_id", u.value("LOGICALREF").toString() }, { "sl_type", QString::number(tur) },
                { "depoNr", "0" }, { "varyant_id_list", "[]" } };
            bool kalan = false;
            for (const QVariant &r : raporSatirlari("/Malzeme/GirenSeriLotHareketleri", form, "")) {
                const QVariantMap m = r.toMap();
                QCOMPARE(m.value("SLTYPE").toInt(), tur);
                // What is left is the amount received less the amount gone out: 10 received and 10
                // gone leaves 0 and does not count. One entry with something left is enough for
                // the item.
                kalan = kalan || m.value("AMOUNT").toDouble() - m.value("CIKAN_MIKTAR").toDouble() > 0;
            }
            QVERIFY2(kalan, qPrintable(u.value("CODE").toString()));
        }
        // Without a single tracked item the loop would check nothing and still pass.
        QVERIFY(izlenen > 0);
    }

    // The pending orders by salesman, the order stock movements, the stock movements and the
    // material state name the company's own customers and items.
    void demoAdlari_data()
    {
        // cariAlani is blank for the two reports whose rows carry no customer name; urunAlani is
        // always filled, as each of the four names an item.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<KavHttp::Form>("form");
        QTest::addColumn<QString>("cariAlani");
        QTest::addColumn<QString>("urunAlani");
        const QString yil = servisZamani(QDateTime::currentDateTime().addDays(-365));
        const QString simdi = servisZamani(QDateTime::currentDateTime());
        QTest::newRow("pending orders by salesman")
            << "/Belge/PlasiyerBazliBekleyenSiparisler"
            << KavHttp::Form { { "salesmanRef", "-1" }, { "satisElemanIdList", "[]" }, { "depoNR", "-1" },
                   { "tarih1", yil }, { "tarih2", simdi } }
            << "CARI_UNVAN" << "IS_DEFINITION";
        QTest::newRow("order stock movements") << "/Raporlar/SiparisHareketRaporu"
                                               << KavHttp::Form { { "aranan", "" }, { "salesmanRef", "-1" } } << ""
                                               << "IS_DEFINITION";
        QTest::newRow("stock movements")
            << "/Raporlar/DetayliStokHareketleri"
            << KavHttp::Form { { "aranan", "" }, { "tarih1", bugun(-30) }, { "tarih2", bugun() }, { "stok_id", "-1" } }
            << "CLCARD_DEFINITION" << "ITEM_NAME";
        QTest::newRow("material state") << "/Raporlar/MalzemeDurumRaporu" << KavHttp::Form {} << "" << "MALZEME_ADI";
    }
    // Compares by name, not by id, because the names are what the user reads on these screens.
    void demoAdlari()
    {
        QFETCH(QString, yol);
        QFETCH(KavHttp::Form, form);
        QFETCH(QString, cariAlani);
        QFETCH(QString, urunAlani);
        auto s = baslat();
        const QStringList cariler = demoCariAdlari().values();
        QFile f(QDir(V806_DEMO_VERI).filePath("stok_kartlari.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The item names are taken from the data file, so a report row with an invented or
        // outdated name has nothing to match.
        QStringList urunler;
        for (const QVariant &v : KavJson::parse(f.readAll()).toMap().value("SP_ITEMS_LIST_NON_INTEGRATION").toList())
            urunler << v.toMap().value("NAME").toString();
        const QVariantList satirlar = raporSatirlari(yol, form, "");
        QVERIFY(!satirlar.isEmpty());
        for (const QVariant &v : satirlar) {
            const QVariantMap m = v.toMap();
            // a discount line names neither
            if (m.value("LINETYPE").toInt() == 2)
                continue;
            // Looks at the customer only where the table names a field for him; the item is
            // checked in each row that reaches this point.
            if (!cariAlani.isEmpty())
                QVERIFY2(cariler.contains(m.value(cariAlani).toString()), qPrintable(m.value(cariAlani).toString()));
            QVERIFY2(urunler.contains(m.value(urunAlani).toString()), qPrintable(m.value(urunAlani).toString()));
        }
    }

    // The pending orders of the salesmen of the list sent, else of the salesman asked, of
    // the warehouse chosen; the order stock movements of a salesman are his same lines.
    void bekleyenSiparisler_data()
    {
        // Salesman, list and warehouse are kept as the texts the form sends: "[]" is an empty
        // choice and "-1" none. The expected slips are listed once per line and not once per
        // order, so SIP000209 with its three lines stands there three times.
        QTest::addColumn<QString>("satisElemani");
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("depo");
        QTest::addColumn<QStringList>("fisler");
        QTest::newRow("every salesman") << "-1" << "[]" << "-1"
                                        << QStringList { "SIP000198", "SIP000205", "SIP000209", "SIP000209",
                                               "SIP000209", "SIP000210" };
        QTest::newRow("Demo Kullanıcı") << "1" << "[]" << "-1"
                                        << QStringList { "SIP000198", "SIP000205", "SIP000209", "SIP000209",
                                               "SIP000209" };
        QTest::newRow("Saha Satış") << "2" << "[]" << "-1" << QStringList { "SIP000210" };
        // Salesman 1 is asked, but the list names 2. The result must be that of the list, the same
        // as in the row above.
        QTest::newRow("the list wins") << "1" << "[2]" << "-1" << QStringList { "SIP000210" };
        QTest::newRow("a warehouse") << "-1" << "[]" << "1" << QStringList { "SIP000210" };
    }
    // Checks the lines of the pending orders and, where the requests can be compared, the order
    // stock movements against them.
    void bekleyenSiparisler()
    {
        QFETCH(QString, satisElemani);
        QFETCH(QString, liste);
        QFETCH(QString, depo);
        QFETCH(QStringList, fisler);
        auto s = baslat();
        const QVariantList satirlar = raporSatirlari("/Belge/PlasiyerBazliBekleyenSiparisler",
            { { "salesmanRef", satisElemani }, { "satisElemanIdList", liste }, { "depoNR", depo },
                { "tarih1", servisZamani(QDateTime::currentDateTime().addDays(-365)) },
                { "tarih2", servisZamani(QDateTime::currentDateTime()) } },
            "");
        QStringList bulunan;
        // Adds up what is still to ship per item: amount ordered less amount shipped. Ordered 10
        // with 4 shipped adds 6.
        QMap<QString, double> bekleyen; // item -> pending quantity
        for (const QVariant &v : satirlar) {
            const QVariantMap m = v.toMap();
            bulunan << m.value("SIPARIS_FIS_NO").toString();
            QVERIFY(KavTarih::oku(m.value("DATE_").toString()));
            // Discount lines have no item of their own. They are counted among the slips above but
            // must stay out of the quantities.
            if (m.value("LINETYPE").toInt() != 2)
                bekleyen[m.value("IS_DEFINITION").toString()]
                    += m.value("AMOUNT").toDouble() - m.value("SHIPPEDAMOUNT").toDouble();
        }
        QCOMPARE(bulunan, fisler);
        // The movement report is asked by salesman alone. With a chosen list or warehouse the two
        // answers would cover different orders, so the comparison ends here for those rows.
        if (liste != "[]" || depo != "-1")
            return;
        QMap<QString, double> hareketler;
        for (const QVariant &v :
            raporSatirlari("/Raporlar/SiparisHareketRaporu", { { "aranan", "" }, { "salesmanRef", satisElemani } }, ""))
            hareketler[v.toMap().value("IS_DEFINITION").toString()] += v.toMap().value("BEKLEYEN_MIKTAR").toDouble();
        // Both maps as a whole, so an item that appears in just one of the reports fails as well.
        QCOMPARE(hareketler, bekleyen);
    }

    // The serial/lot pickers find the demo's lots and serial numbers: the search by code those
    // with something left (in the warehouse sent; "0": every one), an item's received lots
    // also those gone out, and its definitions once each.
    void seriLotlar_data()
    {
        // Three paths share this table. The depoNr field is read differently by two of them: for
        // the search by code "0" means every warehouse, for an item's received lots "0" is a
        // warehouse and "-1" means all.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<KavHttp::Form>("form");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QStringList>("kodlar");
        const auto ara = [](const QString &aranan, const QString &depo) {
            return KavHttp::Form { { "aranan", aranan }, { "depoNr", depo } };
        };
        // Asks by item, kind and warehouse, with no variant chosen.
        const auto giren = [](const QString &urun, const QString &tur, const QString &depo) {
            return KavHttp::Form { { "stok_id", urun }, { "sl_type", tur }, { "depoNr", depo }, { "varyant_id_list", "[]" } };
        };
        // LOT-2026-012 is missing here although it fits the text, and it does appear among the
        // received lots of item 1001 below: the search offers only what still has something left.
        QTest::newRow("search by code, lower case")
            << "/malzeme/SeriLotAra" << ara("lot-2026-0", "0") << "SERI_LOT_CODE"
            << QStringList { "LOT-2026-031", "LOT-2026-052", "LOT-2026-047", "LOT-2026-044", "LOT-2026-061",
                   "LOT-2026-063" };
        QTest::newRow("search in one warehouse") << "/malzeme/SeriLotAra" << ara("LOT", "1") << "SERI_LOT_CODE"
                                                 << QStringList { "LOT-2026-047" };
        QTest::newRow("one serial number") << "/malzeme/SeriLotAra" << ara("TR0002", "0") << "SERI_LOT_CODE"
                                           << QStringList { "TR0002" };
        // The search must not offer this serial number, yet the list of the cylinder's received
        // numbers below does hold it as OKS-10-00017.
        QTest::newRow("a sold serial is not offered") << "/malzeme/SeriLotAra" << ara("OKS-10", "0")
                                                      << "SERI_LOT_CODE" << QStringList {};
        QTest::newRow("an item's lots, every warehouse")
            << "/Malzeme/GirenSeriLotHareketleri" << giren("1001", "1", "-1") << "SERI_LOT_CODE"
            << QStringList { "LOT-2026-031", "LOT-2026-052", "LOT-2026-047", "LOT-2026-012" };
        // LOT-2026-047 drops out against the row above, being the one that the search in warehouse
        // 1 finds.
        QTest::newRow("an item's lots in a warehouse")
            << "/Malzeme/GirenSeriLotHareketleri" << giren("1001", "1", "0") << "SERI_LOT_CODE"
            << QStringList { "LOT-2026-031", "LOT-2026-052", "LOT-2026-012" };
        QTest::newRow("a cylinder's serial numbers")
            << "/Malzeme/GirenSeriLotHareketleri" << giren("1004", "2", "-1") << "SERI_LOT_CODE"
            << QStringList { "TR0001", "TR0002", "TR0004", "OKS-10-00017" };
        // Item 1004 is tracked by kind 2, as the row above shows. Asking for kind 1 must give
        // nothing and not fall back to the item's own kind.
        QTest::newRow("another kind than the item's") << "/Malzeme/GirenSeriLotHareketleri"
                                                      << giren("1004", "1", "-1") << "SERI_LOT_CODE" << QStringList {};
        // Definitions are asked by item, with kind -1 for no choice, and each code is expected
        // once.
        QTest::newRow("an item's definitions")
            << "/malzeme/SeriLotAraHamKayitlar"
            << KavHttp::Form { { "aranan", "" }, { "urunID", "1002" }, { "slType", "-1" } } << "CODE"
            << QStringList { "LOT-2026-044", "LOT-2026-061", "LOT-2026-063" };
        QTest::newRow("definitions by code, any item")
            << "/malzeme/SeriLotAraHamKayitlar"
            << KavHttp::Form { { "aranan", "tr000" }, { "urunID", "-1" }, { "slType", "-1" } } << "CODE"
            << QStringList { "TR0001", "TR0002", "TR0004" };
    }
    // Compares the codes in order and checks that each row has the fields its reader needs.
    void seriLotlar()
    {
        QFETCH(QString, yol);
        QFETCH(KavHttp::Form, form);
        QFETCH(QString, alan);
        QFETCH(QStringList, kodlar);
        auto s = baslat();
        QStringList bulunan;
        for (const QVariant &v : raporSatirlari(yol, form, "")) {
            const QVariantMap m = v.toMap();
            bulunan << m.value(alan).toString();
            // alan "CODE" occurs with the definitions alone. Their rows have another shape,
            // without amounts or expiry date, so they are checked for three fields and the rest is
            // skipped.
            if (alan == "CODE") {
                for (const char *k : { "LOGICALREF", "SLTYPE", "ITEMREF" })
                    QVERIFY2(m.contains(k), k);
                continue;
            }
            // what the client's record reader refuses when missing
            for (const char *k : { "VARIANTREF", "ITEMREF", "UOMREF", "CIKAN_MIKTAR", "STOCK_NAME", "EXPDATE" })
                QVERIFY2(m.contains(k) && !m.value(k).isNull(), k);
            // The expiry date has to be a real day in day.month.year form, not just a text that is
            // present.
            QVERIFY2(QDate::fromString(m.value("EXPDATE").toString(), "dd.MM.yyyy").isValid(),
                qPrintable(m.value("EXPDATE").toString()));
        }
        QCOMPARE(bulunan, kodlar);
    }

    // What is left of an item's lots in a warehouse is its stock there, in one of its own units.
    void seriLotStoklaTutarli()
    {
        // Adds up the lots per warehouse and compares them with the stock file. Without this
        // agreement the picker could offer more, or less, than the stock the same screen shows.
        auto s = baslat();
        const auto dosya = [](const char *ad) {
            QFile f(QDir(V806_DEMO_VERI).filePath(ad));
            f.open(QIODevice::ReadOnly);
            return KavJson::parse(f.readAll());
        };
        // Pairs of item and unit line that exist. A lot given in a unit its item does not have
        // could not be put on a document.
        QSet<QPair<qint64, qint64>> birimler; // item, unit line
        for (const QVariant &v :
            dosya("stok_kartlari.json").toMap().value("SP_ITMUNITA_LIST_NON_INTEGRATION").toList())
            birimler.insert({ v.toMap().value("ITEMREF").toLongLong(), v.toMap().value("UNITLINEREF").toLongLong() });
        QMap<QPair<qint64, qint64>, double> stok; // item, warehouse -> amount
        for (const QVariant &v : dosya("depo_stoklari.json").toList())
            stok.insert({ v.toMap().value("STOCKREF").toLongLong(), v.toMap().value("WAREHOUSE_NUMBER").toLongLong() },
                v.toMap().value("AMOUNT").toDouble());
        int izli = 0;
        // Asks without naming a kind (sl_type "0") and across all warehouses ("-1"), so one
        // request per item brings whatever lots there are.
        for (const qint64 urun : { 1001, 1002, 1003, 1004, 1005, 1006 }) {
            QMap<qint64, double> kalan; // warehouse -> what is left of the lots
            for (const QVariant &v : raporSatirlari("/Malzeme/GirenSeriLotHareketleri",
                     { { "stok_id", QString::number(urun) }, { "sl_type", "0" }, { "depoNr", "-1" },
                         { "varyant_id_list", "[]" } },
                     "")) {
                const QVariantMap m = v.toMap();
                QVERIFY(birimler.contains({ urun, m.value("UOMREF").toLongLong() }));
                kalan[m.value("DEPO_NR").toLongLong()] += m.value("AMOUNT").toDouble() - m.value("CIKAN_MIKTAR").toDouble();
            }
            // An item without lots is not tracked, and its stock has nothing to be compared with.
            if (kalan.isEmpty())
                continue;
            ++izli;
            // Done in both directions. This loop finds stock that no lot accounts for, since a
            // warehouse without lots gives 0; the next one finds lots in a warehouse the stock
            // file does not list for the item.
            for (auto it = stok.cbegin(); it != stok.cend(); ++it)
                if (it.key().first == urun)
                    QCOMPARE(kalan.value(it.key().second), it.value());
            for (auto it = kalan.cbegin(); it != kalan.cend(); ++it)
                QCOMPARE(stok.value({ urun, it.key() }), it.value());
        }
        // At least two items must really have been compared, so that an empty lot list cannot
        // pass.
        QVERIFY(izli >= 2);
    }

    // The cost view's answers: an item unit's last purchase and average cost, by its item and
    // unit line or by its item-unit record; an item never bought has none.
    void stokMaliyeti_data()
    {
        // A unit can be named in two ways: by item and unit line with urunBirimId -1, or by the id
        // of the item-unit record alone.
        QTest::addColumn<KavHttp::Form>("form");
        QTest::addColumn<QVariant>("sonAlis"); // null: no cost
        QTest::newRow("an item and its unit") << KavHttp::Form { { "urunBirimId", "-1" }, { "urunID", "1003" }, { "uomref", "1" } }
                                              << QVariant(160.0);
        // The same unit as in the next row: item 1001 with unit 2 and record 2 must both lead to
        // 864.
        QTest::newRow("the box of an item") << KavHttp::Form { { "urunBirimId", "-1" }, { "urunID", "1001" }, { "uomref", "2" } }
                                            << QVariant(864.0);
        QTest::newRow("an item-unit record") << KavHttp::Form { { "urunBirimId", "2" } } << QVariant(864.0);
        QTest::newRow("never bought") << KavHttp::Form { { "urunBirimId", "-1" }, { "urunID", "1004" }, { "uomref", "1" } }
                                      << QVariant();
    }
    // "Never bought" is a success with an empty map, so the code is checked before the two cases
    // part.
    void stokMaliyeti()
    {
        QFETCH(KavHttp::Form, form);
        QFETCH(QVariant, sonAlis);
        auto s = baslat();
        const IslemSonucu c = bekle(KavHttp().httpPost("/Malzeme/GetStokMaliyet", form));
        QCOMPARE(c.kod(), qint64(1));
        if (sonAlis.isNull()) {
            QVERIFY(c.SonucJSON.toMap().isEmpty());
            return;
        }
        // The fixed price is compared, while for cost type and average cost it is enough that the
        // fields are there.
        const QVariantMap m = c.SonucJSON.toMap();
        QCOMPARE(m.value("SON_SATIN_ALMA_FIYAT").toDouble(), sonAlis.toDouble());
        QVERIFY(m.contains("COST_TYPE") && m.contains("ORTALAMA_MALIYET"));
    }

    // Every cost is one of a demo item's units, bought for less than that unit sells for in
    // lira, and a retail movement's margin is its price over that cost.
    void maliyetlerTutarli()
    {
        // Works on the data files alone and starts no service. It protects the files themselves:
        // whoever adds a cost, a price or a retail movement has to keep the three in step.
        const auto dosya = [](const char *ad) {
            QFile f(QDir(V806_DEMO_VERI).filePath(ad));
            f.open(QIODevice::ReadOnly);
            return KavJson::parse(f.readAll());
        };
        const QVariantMap stok = dosya("stok_kartlari.json").toMap();
        // Units by the id of their record, because that is how a cost row refers to its unit.
        QMap<qint64, QVariantMap> birimler;
        for (const QVariant &v : stok.value("SP_ITMUNITA_LIST_NON_INTEGRATION").toList())
            birimler.insert(v.toMap().value("LOGICALREF").toLongLong(), v.toMap());
        // Rates by currency type. A price in a currency missing from this file is multiplied by 0,
        // which makes the cost check below fail instead of passing unnoticed.
        QMap<qint64, double> kurlar;
        for (const QVariant &v : dosya("doviz_cinsleri.json").toList())
            kurlar.insert(v.toMap().value("DovizTipi").toLongLong(), v.toMap().value("EfektifSatis").toDouble());
        QMap<qint64, double> fiyatlar; // of the main unit, in lira, without a payment plan
        for (const QVariant &v : stok.value("SP_PRC_LIST_NON_INTEGRATION").toList()) {
            const QVariantMap p = v.toMap();
            // The same choice of price as in seriliUrunFiyati(): type 2 and no payment plan.
            if (p.value("PTYPE").toInt() == 2 && !p.contains("PAYPLANREF"))
                fiyatlar.insert(p.value("CARDREF").toLongLong(),
                    p.value("PRICE").toDouble() * kurlar.value(p.value("CURRENCY").toLongLong(), 0));
        }
        QMap<QPair<qint64, qint64>, double> maliyetler;
        const QVariantList liste = dosya("stok_maliyetleri.json").toList();
        QVERIFY(!liste.isEmpty());
        for (const QVariant &v : liste) {
            const QVariantMap m = v.toMap();
            const QVariantMap b = birimler.value(m.value("ITEMUNIT_LOGICALREF").toLongLong());
            // A cost row names its unit twice, by the record and by item and unit line. Both ways
            // have to lead to the same unit.
            QCOMPARE(b.value("ITEMREF").toLongLong(), m.value("ITEMREF").toLongLong());
            QCOMPARE(b.value("UNITLINEREF").toLongLong(), m.value("UOMREF").toLongLong());
            // The price of the main unit is carried over to the cost's unit by CONVFACT2. With a
            // factor of 12, for instance, a piece price of 95 would make 1140, which the cost of
            // 864 stays under.
            const double satis = fiyatlar.value(m.value("ITEMREF").toLongLong()) * b.value("CONVFACT2").toDouble();
            QVERIFY2(m.value("SON_SATIN_ALMA_FIYAT").toDouble() < satis, qPrintable(m.value("ITEMREF").toString()));
            maliyetler.insert({ m.value("ITEMREF").toLongLong(), m.value("UOMREF").toLongLong() },
                m.value("SON_SATIN_ALMA_FIYAT").toDouble());
        }
        int perakende = 0;
        for (const QVariant &v : dosya("stok_hareketleri.json").toList()) {
            const QVariantMap h = v.toMap();
            // Only movements with a STOCKREF are looked at here; they are the retail lines that
            // carry a margin.
            if (!h.contains("STOCKREF"))
                continue;
            ++perakende;
            // The movement gives its unit as a name, so the unit line is searched among the item's
            // units. If none has that name, -1 stays and the look-up of the cost below fails with
            // the slip number.
            qint64 birim = -1;
            for (const QVariantMap &b : std::as_const(birimler))
                if (b.value("ITEMREF").toLongLong() == h.value("STOCKREF").toLongLong()
                    && b.value("CODE").toString() == h.value("BIRIM_ADI").toString())
                    birim = b.value("UNITLINEREF").toLongLong();
            const auto anahtar = qMakePair(h.value("STOCKREF").toLongLong(), birim);
            QVERIFY2(maliyetler.contains(anahtar), qPrintable(h.value("FICHENO").toString()));
            // Margin is (price - cost) * amount, rounded to hundredths: two pieces sold at 210
            // with a cost of 160 give 100.00.
            QCOMPARE(h.value("KAR_TUTARI").toDouble(),
                qRound64((h.value("PRICE").toDouble() - maliyetler.value(anahtar)) * h.value("AMOUNT").toDouble() * 100)
                    / 100.0);
        }
        QVERIFY(perakende > 0);
    }

    // The movement totals are the debit and credit of the rows sent, to the cent.
    void hareketToplamlari()
    {
        // Asks for today's movements without a filter, the request that gives three documents in
        // raporSuzgecleri(). Two of the amounts fall on the debit side, 4250.88 + 618.4 = 4869.28,
        // and 2000 on the credit side.
        auto s = baslat();
        const IslemSonucu c = bekle(KavHttp().httpPost("/Raporlar/CariHareketRaporlari",
            { { "aranan", "" }, { "tarih1", bugun() }, { "tarih2", bugun() }, { "module_nr", "-1" },
                { "satis_personel_id", "-1" }, { "tr_code", "-1" } }));
        QCOMPARE(c.SonucJSON.toMap().value("ToplamBorc").toDouble(), 4250.88 + 618.4);
        QCOMPARE(c.SonucJSON.toMap().value("ToplamAlacak").toDouble(), 2000.0);
    }

    // The SMS step can be tried: the gateway takes the send and keeps the number and text,
    // decoded; a send without a number fails.
    void smsGecidi()
    {
        // The gateway is a local object, and the shared settings are pointed at it by hand;
        // baslat() does not touch them. cleanup() puts them back.
        auto s = baslat();
        DemoSmsGecidi gecit(0);
        KavHttp::kurulumAdresleri().smsSunucusu = "127.0.0.1";
        KavHttp::kurulumAdresleri().smsPortu = gecit.port();
        // The text holds letters outside ASCII and characters such as &, ;, # and ?, which would
        // cut or change a form or an address if they were not encoded. It must come back letter
        // for letter.
        const QString mesaj = "Sayın Çiçek & Ortak; 1.234,50 TL #borç?";
        QVERIFY(bekle(BllBildirim().smsGonder(mesaj, "0532 999 88 77")));
        // With no number the send has to report failure, and the gateway must not keep it either:
        // one entry is expected after two attempts.
        QVERIFY(!bekle(BllBildirim().smsGonder(mesaj, "")));
        QCOMPARE(gecit.gonderilenler().size(), 1);
        const QVariantMap g = gecit.gonderilenler().first().toMap();
        QCOMPARE(g.value("mesaj").toString(), mesaj);
        // Only the end of the number is compared, so a prefix added on the way is allowed, while
        // the blanks typed between the digits must be gone.
        QVERIFY(g.value("gsm").toString().endsWith("5329998877"));
        QVERIFY(gecit.istekler.isEmpty());
    }

    // The dispatch screens' look-ups answer per order, slip, customer and item.
    void sevkSorgulari_data()
    {
        // adet is the exact number of rows, and ilkDeger the value of one field in the first row.
        // Cases with 0 rows leave both blank.
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QVariantMap>("form");
        QTest::addColumn<int>("adet");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QVariant>("ilkDeger");
        QTest::newRow("lines of an open order") << "/Belge/LogoSiparisDetaylari" << QVariantMap { { "orfiche_ref", "6001" } }
                                                << 4 << "STOCKREF" << QVariant(1001);
        QTest::newRow("a partly shipped line") << "/Belge/LogoSiparisDetaylari" << QVariantMap { { "orfiche_ref", "6002" } }
                                               << 1 << "SHIPPEDAMOUNT" << QVariant(4);
        // An unknown order is answered with code 1 and an empty list, unlike the quotation
        // look-up, which refuses an unknown id with 99.
        QTest::newRow("an unknown order") << "/Belge/LogoSiparisDetaylari" << QVariantMap { { "orfiche_ref", "1" } } << 0
                                          << "" << QVariant();
        QTest::newRow("customer by id") << "/Musteri/CariGetirID" << QVariantMap { { "cari_id", "102" } } << 1
                                        << "DEFINITION_" << QVariant("Deniz Bakkaliye");
        QTest::newRow("unknown customer") << "/Musteri/CariGetirID" << QVariantMap { { "cari_id", "999" } } << 0 << ""
                                          << QVariant();
        // The full code, in small letters, gives the main unit alone; part of the name, in the
        // next row, gives a row for each of the item's two units.
        QTest::newRow("a scanned code is its main unit")
            << "/Malzeme/OnlineStokAra" << QVariantMap { { "aranan", "stk001" }, { "stok_id", "-1" } } << 1
            << "UNITLINEREF" << QVariant(1);
        QTest::newRow("part of a name gives every unit")
            << "/Malzeme/OnlineStokAra" << QVariantMap { { "aranan", "peynir" }, { "stok_id", "-1" } } << 2 << "CODE"
            << QVariant("STK001");
        QTest::newRow("an item by id") << "/Malzeme/OnlineStokAra"
                                       << QVariantMap { { "aranan", "" }, { "stok_id", "1003" } } << 1 << "NAME"
                                       << QVariant("Çay 1 kg");
        QTest::newRow("lines of a demand slip") << "/Belge/FisbazliTalepHareketleri" << QVariantMap { { "fisID", "7102" } }
                                                << 2 << "MEETAMNT" << QVariant(2);
        QTest::newRow("demand slips") << "/Belge/TalepFisleri" << QVariantMap() << 3 << "FICHENO" << QVariant("TLP-0001");
    }
    // The table keeps its forms as QVariantMap, so the values are turned into the texts that
    // KavHttp sends first.
    void sevkSorgulari()
    {
        QFETCH(QString, yol);
        QFETCH(QVariantMap, form);
        QFETCH(int, adet);
        QFETCH(QString, anahtar);
        QFETCH(QVariant, ilkDeger);
        auto s = baslat();
        QVERIFY2(s->hazir(), qPrintable(s->hata()));
        KavHttp::Form f;
        for (auto it = form.cbegin(); it != form.cend(); ++it)
            f.insert(it.key(), it.value().toString());
        const IslemSonucu c = bekle(KavHttp().httpPost(yol, f));
        QCOMPARE(c.kod(), qint64(1));
        const QVariantList l = c.SonucJSON.toList();
        QCOMPARE(l.size(), adet);
        if (adet == 0)
            return;
        // The item search packs the card into STOK_KARTI and the other paths answer with plain
        // rows; unwrapping it here lets one table serve both.
        QVariantMap ilk = l.first().toMap();
        if (ilk.contains("STOK_KARTI"))
            ilk = ilk.value("STOK_KARTI").toMap();
        // Compared as texts, since JSON may bring a number in another numeric type than the table
        // holds.
        QCOMPARE(ilk.value(anahtar).toString(), ilkDeger.toString());
    }

    // The online item search carries each unit's ERP price and the item's price list, so a
    // price look-up of an item shows what it sells at; a unit without a price of its own
    // shows none rather than another unit's.
    void onlineAramaFiyatlari_data()
    {
        // fiyat is the price of the unit itself and may be absent; liste is the price list of the
        // item and is expected whatever unit is asked.
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<qint64>("birim");
        QTest::addColumn<QVariant>("fiyat");
        QTest::addColumn<QList<double>>("liste");
        QTest::newRow("tea, its sales price before VAT")
            << "STK003" << qint64(1) << QVariant(210.0) << QList<double> { 210.0, 220.0 };
        QTest::newRow("cheese by the piece") << "STK001" << qint64(1) << QVariant(95.0) << QList<double> { 95.0, 100.0 };
        // Unit 2 of the cheese has no price of its own, so it must show none, while the list still
        // carries the 95 and 100 of the piece.
        QTest::newRow("cheese by the case has no price") << "peynir" << qint64(2) << QVariant()
                                                         << QList<double> { 95.0, 100.0 };
    }
    // Goes through the client's own search and grouping instead of a bare request, because the
    // price lies in the grouped structure the picker reads.
    void onlineAramaFiyatlari()
    {
        QFETCH(QString, aranan);
        QFETCH(qint64, birim);
        QFETCH(QVariant, fiyat);
        QFETCH(QList<double>, liste);
        auto s = baslat();
        QVERIFY2(s->hazir(), qPrintable(s->hata()));
        const QVariantList satirlar = bekle(BllViewStokKarti().onlineStokAra(aranan, QString(), QString(), QString(), -1));
        QVariantMap kart;
        // Each group holds its units under DETAYLAR. The loop goes through all groups until the
        // asked unit has been seen; an empty kart afterwards means the search did not give that
        // unit.
        for (const QVariantMap &g : BllViewStokKarti::onlineGroupItems(satirlar))
            for (const QVariant &d : g.value("DETAYLAR").toList())
                if (d.toMap().value("UNITLINEREF").toLongLong() == birim)
                    kart = d.toMap();
        QVERIFY(!kart.isEmpty());
        // An absent price must be a null value. A 0 would read as an item that costs nothing.
        if (fiyat.isValid())
            QCOMPARE(kart.value("FIYAT_OBJ").toMap().value("PRICE").toDouble(), fiyat.toDouble());
        else
            QVERIFY(kart.value("FIYAT_OBJ").isNull());
        QList<double> fiyatlar;
        for (const QVariant &p : kart.value("STOK_FIYAT_JSON").toMap().value("FIYAT_LISTESI").toList())
            fiyatlar << p.toMap().value("PRICE").toDouble();
        QCOMPARE(fiyatlar, liste);
    }

    // An item's stock is one figure wherever a picker reads it: the item card the local lists
    // are built from, the online search and the sum over the warehouses.
    void stokHerYerdeAyni()
    {
        // Compares the stock of each item in three places: the warehouse file, the item card and
        // the online search.
        auto s = baslat();
        QVERIFY2(s->hazir(), qPrintable(s->hata()));
        const auto dosya = [](const char *ad) {
            QFile f(QDir(V806_DEMO_VERI).filePath(ad));
            f.open(QIODevice::ReadOnly);
            return KavJson::parse(f.readAll());
        };
        // An item may lie in several warehouses, so the amounts are added up and not inserted.
        QHash<qint64, double> depolarda;
        for (const QVariant &v : dosya("depo_stoklari.json").toList())
            depolarda[v.toMap().value("STOCKREF").toLongLong()] += v.toMap().value("AMOUNT").toDouble();
        QHash<qint64, double> kartta;
        for (const QVariant &v : dosya("stok_kartlari.json").toMap().value("SP_ITEMS_LIST_NON_INTEGRATION").toList())
            kartta.insert(v.toMap().value("LOGICALREF").toLongLong(), v.toMap().value("KALAN").toDouble());
        QVERIFY(!kartta.isEmpty());
        // One item is known to have stock. If the field or the file were misread, all sums would
        // be 0 and could still agree with each other.
        QVERIFY(depolarda.value(1001) > 0);
        for (auto it = kartta.cbegin(); it != kartta.cend(); ++it) {
            // An item that no warehouse lists gives 0 here, and its card must then say 0 as well.
            QCOMPARE(it.value(), depolarda.value(it.key()));
            const QVariantList satirlar = bekle(KavHttp().httpPost(
                "/Malzeme/OnlineStokAra", { { "aranan", "" }, { "stok_id", QString::number(it.key()) } }))
                                              .SonucJSON.toList();
            QVERIFY(!satirlar.isEmpty());
            for (const QVariant &v : satirlar) {
                const QVariantMap k = v.toMap().value("STOK_KARTI").toMap();
                // Each unit row of the search carries both KALAN and CIKIS, and both must show the
                // item's total.
                QCOMPARE(k.value("KALAN").toDouble(), it.value());
                QCOMPARE(k.value("CIKIS").toDouble(), it.value());
            }
        }
    }

    // Every item and unit on an order, a stock slip or a demand to fulfil is one the item
    // search answers, so that each can be scanned; the lists hold what the screens tell apart.
    void sevkVerisiTaranabilir()
    {
        // Gathers the item and unit of each line to be dispatched from orders, a stock slip and
        // the demands, and then looks every pair up in the item search as a scan would.
        auto s = baslat();
        const auto liste = [](const QString &yol, const KavHttp::Form &f = {}) {
            return bekle(KavHttp().httpPost(yol, f)).SonucJSON.toList();
        };
        QList<QPair<qint64, qint64>> kalemler;
        const QVariantList siparisler = liste("/Belge/LogoSiparisListesi");
        QSet<qint64> turler;
        int kismi = 0;
        for (const QVariant &v : siparisler) {
            const QVariantMap m = v.toMap();
            turler << m.value("TRCODE").toLongLong();
            // The condition counts as 0 or 1. An order is partly shipped when something but not
            // everything has gone: 4 of 10 counts, 0 of 10 and 10 of 10 do not.
            kismi += m.value("SEVKEDILEN_MIKTAR").toDouble() > 0
                && m.value("SEVKEDILEN_MIKTAR").toDouble() < m.value("TOPLAM_MIKTAR").toDouble();
            for (const QVariant &d : liste("/Belge/LogoSiparisDetaylari", { { "orfiche_ref", m.value("LOGICALREF").toString() } }))
                if (d.toMap().value("LINETYPE").toInt() != 2)
                    kalemler << qMakePair(d.toMap().value("STOCKREF").toLongLong(), d.toMap().value("UOMREF").toLongLong());
        }
        // Both kinds of order must be present and no other, so that the screen's distinction has
        // something to show.
        QCOMPARE(turler, (QSet<qint64> { 1, 2 }));
        QVERIFY(kismi > 0);
        for (const QVariant &d : liste("/Belge/LogoStokFisHareketleri", { { "stok_fis_id", "5002" } }))
            kalemler << qMakePair(d.toMap().value("STOCKREF").toLongLong(), d.toMap().value("UOMREF").toLongLong());
        // Demands name the item in ITEMREF, where orders and slips use STOCKREF.
        for (const QVariant &d : liste("/Belge/TalepListele"))
            kalemler << qMakePair(d.toMap().value("ITEMREF").toLongLong(), d.toMap().value("UOMREF").toLongLong());
        // Guards the loop below against a nearly empty list, which would prove little.
        QVERIFY(kalemler.size() > 5);
        // The search is asked by item id, and one of its rows has to be in the wanted unit. A hit
        // in another unit alone fails, with "item/unit" as message.
        for (const auto &[stok, birim] : kalemler) {
            bool var = false;
            for (const QVariant &v : liste("/Malzeme/OnlineStokAra", { { "aranan", "" }, { "stok_id", QString::number(stok) } }))
                var = var || v.toMap().value("STOK_KARTI").toMap().value("UNITLINEREF").toLongLong() == birim;
            QVERIFY2(var, qPrintable(QString("%1/%2").arg(stok).arg(birim)));
        }
        // the slips to prepare, the prepared one and one claimed by another user
        QStringList kodlar;
        // Joins the two fields that tell the slips apart, with "/" between them. "WEB/" is a slip
        // with nothing in DOCODE, and "/saha" one with nothing in SPECODE.
        for (const QVariant &v : liste("/Belge/LogoStokFisListesi"))
            kodlar << v.toMap().value("SPECODE").toString() + "/" + v.toMap().value("DOCODE").toString();
        for (const char *k : { "WEB/", "HAZIR/demo", "/saha" })
            QVERIFY2(kodlar.contains(k), k);
    }

    // The retail screen shows its tiles without a search: the categories name their items and
    // those are quick-sale products (B2CCODE 1 or 2), so a category tab lists them.
    void kategoriUrunleriHizliSatista()
    {
        // The items are downloaded first, because the products are then looked up in the local
        // store and not at the service.
        auto s = baslat();
        bekle(BllStokKarti().stoKartiSunucudanGetir());
        const QVariantList kategoriler
            = bekle(KavHttp().httpPost("/Malzeme/KategoriListesi", { { "aranan", "" } })).SonucJSON.toList();
        // Categories keep their items as a JSON text of ids. A set is used since an item may
        // belong to several categories.
        QSet<qint64> urunler;
        for (const QVariant &k : kategoriler)
            for (const QVariant &u : KavJson::parse(k.toMap().value("URUNLER").toString().toUtf8()).toList())
                urunler << u.toLongLong();
        QVERIFY(!urunler.isEmpty());
        for (qint64 u : std::as_const(urunler)) {
            // An id without a local item gives an empty map, whose B2CCODE is blank and so neither
            // "1" nor "2": a category naming an unknown item fails as well.
            const QVariantMap kart = BllStokKarti().getAll({ { "LOGICALREF", u } }, 1).value(0);
            QVERIFY2(QStringList({ "1", "2" }).contains(kart.value("B2CCODE").toString()), qPrintable(QString::number(u)));
        }
    }

    // The cylinder data hold together as a scan needs them after a download: each cylinder type
    // has a card outside any bundle, each card's type and each gas usage's cylinder is a
    // cylinder item ("TUP"), its gas a gas item ("GAZ") of the usage's unit set, the ramps and
    // the tank hold that gas, every module's default next movement exists, and the module's
    // home offers the screens reached from nowhere else.
    void tupVerisiTutarli()
    {
        // The downloads come first and in this order: items and their unit amounts, then the view
        // made from them, then the cylinder tables and the warehouses. The checks below read local
        // data, so a step left out would show as empty lists.
        auto s = baslat();
        bekle(BllStokKarti().stoKartiSunucudanGetir());
        bekle(BllMiktarBirimDetay().miktarBirimDetaylariSunucudanGetir());
        BllViewStokKarti().createStokKartiView(false);
        bekle(BllTupKimlikKarti().syncTupKimlikKarti());
        bekle(BllSbtTupHareket().syncTupHareketleri());
        bekle(BllTupGazKullanim().syncTupGazKullanim());
        bekle(BllDepo().syncDepolar());
        // Asks the view for the main unit alone, because an item has one row per unit there. An
        // unknown item gives an empty map, and its SPECODE is then blank.
        const auto urun = [](const QVariant &ref) {
            return BllViewStokKarti().getAll({ { "LOGICALREF", ref }, { "MAINUNIT", 1 } }, 1).value(0);
        };
        const auto ozelKod = [&urun](const QVariant &ref) { return urun(ref).value("SPECODE").toString(); };

        const QList<QVariantMap> kartlar = BllTupKimlikKarti().getAll();
        // A fixed number, to be changed together with the data when a cylinder card is added.
        QCOMPARE(kartlar.size(), 4);
        for (const QVariantMap &k : kartlar)
            QVERIFY2(ozelKod(k.value("TUP_STOK_ID")) == "TUP", qPrintable(k.value("SERI_NO").toString()));
        // a document refuses a bundle's member: every cylinder type has a free card to scan
        QSet<qint64> turler, serbestTurler;
        // Collects the types of all cards and those of cards without a parent. If the two sets
        // differ, some type exists only inside bundles and cannot be scanned singly.
        for (const QVariantMap &k : kartlar) {
            turler << k.value("TUP_STOK_ID").toLongLong();
            if (k.value("PARENT_ID").toString().isEmpty())
                serbestTurler << k.value("TUP_STOK_ID").toLongLong();
        }
        QCOMPARE(serbestTurler, turler);
        QSet<qint64> gazlar;
        const QList<QVariantMap> kullanimlar = BllTupGazKullanim().getAll();
        QVERIFY(!kullanimlar.isEmpty());
        // Each usage links a cylinder item with a gas item. The unit set kept in the usage must be
        // the one of the gas, since the amounts filled are counted in its units.
        for (const QVariantMap &g : kullanimlar) {
            QCOMPARE(ozelKod(g.value("TUP_STOK_ID")), QString("TUP"));
            const QVariantMap gaz = urun(g.value("GAZ_STOK_ID"));
            QCOMPARE(gaz.value("SPECODE").toString(), QString("GAZ"));
            QCOMPARE(gaz.value("UNITSETREF").toLongLong(), g.value("GAZ_BIRIM_SET_ID").toLongLong());
            gazlar << g.value("GAZ_STOK_ID").toLongLong();
        }
        const QVariantList rampalar
            = bekle(KavHttp().httpPost("/OrviaDolum/DolumRampaListele", { { "aranan", "" }, { "depo_id", "-1" } }))
                  .SonucJSON.toList();
        QVERIFY(!rampalar.isEmpty());
        // A ramp keeps its gases as ids separated by commas. A ramp without gas fails as well:
        // splitting an empty text gives one empty part, which reads as 0 and is no gas.
        for (const QVariant &r : rampalar)
            for (const QString &g : r.toMap().value("DOLDURULAN_GAZ_ID_ARRAY").toString().split(','))
                QVERIFY2(gazlar.contains(g.toLongLong()), qPrintable(r.toMap().value("RAMPA_ADI").toString()));
        int tank = 0;
        // In the warehouse rows LATITUTE above 0 is taken as the id of the gas a tank holds.
        // Ordinary warehouses have nothing there and are passed over; exactly one tank is
        // expected.
        for (const QVariantMap &d : BllDepo().getAll({}, std::nullopt, false))
            if (d.value("LATITUTE").toLongLong() > 0) {
                QVERIFY2(gazlar.contains(d.value("LATITUTE").toLongLong()), qPrintable(d.value("NAME").toString()));
                ++tank;
            }
        QCOMPARE(tank, 1);

        QSet<qint64> hareketler;
        for (const QVariantMap &h : BllSbtTupHareket().getAll())
            hareketler << h.value("ID").toLongLong();
        // Each stage lists the movements it offers next. Their ids must exist among the downloaded
        // movements, or choosing the default would point at nothing.
        const QVariantMap sonraki = Static::varsayilanSonrakiAsamaJson();
        for (auto it = sonraki.cbegin(); it != sonraki.cend(); ++it)
            for (const QVariant &a : it.value().toList())
                if (it.key() != "BKM") // no screen makes that stage
                    QVERIFY2(hareketler.contains(a.toMap().value("id").toLongLong()), qPrintable(it.key()));

        // Gathers the pages placed under the module's home, page 93. The ones named below have to
        // be there; others may stand beside them.
        QStringList kutular;
        for (const QVariant &v :
            bekle(KavHttp().httpGet("/kullanici/Yetkiler")).SonucJSON.toMap().value("YetkiliSayfalar").toList())
            if (v.toMap().value("PARENT_PAGE_ID").toLongLong() == 93)
                kutular << v.toMap().value("PAGE_COMPONENT").toString();
        for (const char *b : { "MusteriListeTupPage", "DolumOperasyonuPage", "MalTeslimFisleriPage", "MtpListePage",
                 "TupKiraUygulaGenel", "TupDonusumPage" })
            QVERIFY2(kutular.contains(b), b);
    }

    // The service moves a demand slip on and back; a fulfilled slip stays.
    // The stock-slip lists answer what they ask: transfers alone, within whole days and the
    // chosen warehouses, a transfer taken once by its key, the material slips by their kinds;
    // a list asking for other kinds keeps its documents.
    void stokFisListeleri()
    {
        // One service for the whole sequence, because the later checks build on the transfer sent
        // in the middle.
        auto s = baslat();
        // Returns the slip numbers together with the set of their kinds, so a caller can look at
        // either. gun moves the start back by whole days and the end is always now; the target
        // warehouse stays open.
        const auto liste = [](const QString &kodlar, int gun, const QString &kaynak = "-1") {
            const KavHttp::Form f { { "tarih1", servisZamani(QDateTime(QDate::currentDate().addDays(gun), QTime(0, 0))) },
                { "tarih2", servisZamani(QDateTime::currentDateTime()) }, { "trCodeArray", kodlar },
                { "kaynakDepo", kaynak }, { "hedefDepo", "-1" } };
            QStringList nolar;
            QSet<qint64> turler;
            for (const QVariant &v : bekle(KavHttp().httpPost("/Belge/LogoStokFisListesi", f)).SonucJSON.toList()) {
                nolar << v.toMap().value("FICHENO").toString();
                turler << v.toMap().value("TRCODE").toLongLong();
            }
            return qMakePair(nolar, turler);
        };
        QCOMPARE(liste("[25]", 0).first, QStringList { "AT2026000011" });
        // Ten days back brings two older transfers as well, newest first. Narrowed to source
        // warehouse 0, the next line loses one of them.
        QCOMPARE(liste("[25]", -10).first, (QStringList { "AT2026000011", "AT2026000010", "AT2026000009" }));
        QCOMPARE(liste("[25]", -10, "0").first, (QStringList { "AT2026000011", "AT2026000010" }));

        // A transfer has the usual envelope of header and lines. Source and target warehouse are
        // not part of it but travel as fields of their own beside it.
        const QVariantMap fis { { "ORDER_FICHE", QVariantMap { { "GUID", "g-1" }, { "FICHENO", "T-NEW" },
                                                  { "DATE_", QDateTime::currentDateTime().toString(Qt::ISODate) } } },
            { "ORDER_DETAILS", QVariantList() } };
        const KavHttp::Form transfer { { "eklenecek_siparisler", QString::fromUtf8(KavJson::yaz(QVariantList { fis })) },
            { "kaynak_depo", "2" }, { "hedef_depo", "5" } };
        // Sent twice with the same GUID: both sends must succeed, and the list below must show
        // T-NEW once.
        for (int i = 0; i < 2; ++i)
            QCOMPARE(bekle(KavHttp().httpPost("/Belge/DepoTransferi", transfer)).kod(), 1);
        QCOMPARE(liste("[25]", 0).first, (QStringList { "AT2026000011", "T-NEW" }));
        // T-NEW was sent with source warehouse 2, and the slip from the files starts elsewhere, so
        // this filter has to leave the new one alone.
        QCOMPARE(liste("[25]", 0, "2").first, QStringList { "T-NEW" });

        const auto malzeme = liste("[11,12,13,14,25,50,51]", -10);
        // Seven kinds are asked and six come back: the data has no slip of kind 14, and the
        // missing kind must not be replaced by another.
        QCOMPARE(malzeme.second, (QSet<qint64> { 11, 12, 13, 25, 50, 51 }));
        QCOMPARE(liste("[12]", -10).first, QStringList { "SF2026000004" });
        // The same path serves invoices when asked for their kinds, so the filters for material
        // slips must not swallow them.
        QVERIFY(liste("[1,7,8]", -10).second.contains(8));
    }

    // The notification editor's pickers: every kind the sender handles, and each module a
    // listed template names.
    void bildirimSabitleri()
    {
        // Constants are synchronised first and then read from the local side, as the editor does
        // when it opens.
        auto s = baslat();
        BllSabit sabit;
        bekle(sabit.syncSabitler());
        const M_SABIT_MODEL m = bekle(sabit.sabitleriGetir());
        QSet<qint64> turler;
        for (const QVariant &v : m.bildirimTurleri)
            turler << v.toMap().value("ID").toLongLong();
        // The exact set: a kind the sender cannot handle would be as wrong here as a missing one.
        QCOMPARE(turler, (QSet<qint64> { 1, 2, 3 }));
        QSet<qint64> moduller;
        for (const QVariant &v : m.bildirimModulleri) {
            moduller << v.toMap().value("ID").toLongLong();
            QVERIFY(!v.toMap().value("ADI").toString().isEmpty());
        }
        const QVariantList sablonlar
            = bekle(KavHttp().httpPost("/Bildirim/BildirimGetir", { { "bildirimID", "-1" } })).SonucJSON.toList();
        // -1 asks for all templates.
        QCOMPARE(sablonlar.size(), 3);
        for (const QVariant &v : sablonlar) {
            // The modules of a template are a JSON array written as text. The template that names
            // module 11 alone is passed over; for the rest each id must be one the picker offers,
            // or the editor could not show what the template has chosen.
            const QString dizi = v.toMap().value("MODUL_JSON_ARRAY").toString();
            if (dizi == "[11]")
                continue;
            for (const QVariant &id : KavJson::parse(dizi.toUtf8()).toList())
                QVERIFY2(moduller.contains(id.toLongLong()), qPrintable(dizi));
        }
    }

    // Sends the same state change several times and reads the state from the answer. Slip 7101
    // goes to 1 and with the second call back to 0, so the two calls must stay in this order. Slip
    // 7103 is fulfilled and has to answer 3, unchanged.
    void talepDurumuDegisir()
    {
        auto s = baslat();
        const auto degistir = [](const char *fis) {
            return bekle(KavHttp().httpPost("/Belge/TalepFisDurumDegistir", { { "fisID", fis } })).SonucJSON.toInt();
        };
        QCOMPARE(degistir("7101"), 1);
        QCOMPARE(degistir("7101"), 0);
        QCOMPARE(degistir("7103"), 3);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it. Without that include its meta-object code would be missing when
// linking.
KAV_TEST(DemoServisTest)
#include "tst_DemoServisTest.moc"
