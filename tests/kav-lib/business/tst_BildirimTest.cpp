/*
 * Drives the notification code against a fake HTTP service and checks what leaves the program:
 * SMS, mail and push requests, and the record written for a recipient. Before a test, init builds
 * a fresh environment and service, points the addresses at it and replaces the two hooks that show
 * messages and prepare texts. A test then signs a user in, stores templates and users, waits for
 * the coroutine and reads the requests back through the small helpers. Settings, addresses and
 * hooks are static and outlive a test, so cleanup puts them back before the service and
 * environment go.
 */
#include "BllBildirim.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KurulumAyarlari.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QTemporaryFile>
#include <QTest>
#include <memory>

namespace {

// Builds a template row. The module and user lists are passed as raw text, since the matching
// under test depends on how they are written, blanks included.
QVariantMap sablon(const QString &moduller, const QString &kullanicilar, int tur, const QString &icerik = "Mesaj")
{
    // ID is 1 in each template, so tests tell templates apart by module, user list, kind or text,
    // not by key.
    return {{"ID", 1}, {"TUR", tur}, {"BASLIK", "Baslik"}, {"ICERIK", icerik}, {"MODUL_JSON_ARRAY", moduller},
            {"TBX_CLIENT_JSON_ARRAY", kullanicilar}};
}

// A user whose properties carry the given phone (invalid: no TELEFON; "YOK": no properties).
QVariantMap kullanici(qint64 id, const QVariant &telefon, int authId = 3, qint64 slsman = 0)
{
    QVariantMap m{{"ID", id}, {"AUTH_ID", authId}, {"SLSMAN_REF", slsman}, {"CLIENT_NAME", QString("K%1").arg(id)}};
    // Returning here leaves OZELLIK_JSON out altogether, which is a different case from properties
    // that merely lack a phone.
    if (telefon == QVariant("YOK"))
        return m;
    QVariantMap ozellik;
    // An empty string is still a valid QVariant, so kullanici(5, "") stores an empty TELEFON; a
    // default QVariant leaves the key out.
    if (telefon.isValid())
        ozellik.insert("TELEFON", telefon);
    ozellik.insert("MAIL", QString("k%1@firma.test").arg(id));
    // The properties are stored as JSON text inside the row, one level down under
    // KULLANICI_OZELLIK.
    m.insert("OZELLIK_JSON", QString::fromUtf8(KavJson::yaz(QVariantMap{{"KULLANICI_OZELLIK", ozellik}})));
    return m;
}

// Gives the parameter names of a query in the order sent. It splits at '&' before decoding, so a
// value holding a raw '&' would show up as an extra name. Without a '?', indexOf gives -1 and the
// whole text is taken.
QStringList anahtarSirasi(const QString &pathAndQuery)
{
    QStringList l;
    for (const QString &p : pathAndQuery.mid(pathAndQuery.indexOf('?') + 1).split('&'))
        l << p.left(p.indexOf('='));
    return l;
}

// Loads the given values as the installation settings by way of a temporary file. The settings are
// static, so a caller has to save the old values and load them again afterwards.
bool kurulumuDegistir(const QVariantMap &degerler)
{
    QTemporaryFile f;
    f.setAutoRemove(true);
    if (!f.open())
        return false;
    f.write(KavJson::yaz(degerler));
    // Closing flushes the buffered bytes, so that the loader, which opens the file by name, finds
    // the full text. The file itself is removed when f goes out of scope.
    f.close();
    return KurulumAyarlari::dosyadanYukle(f.fileName());
}

} // namespace

class BildirimTest : public QObject
{
    Q_OBJECT
private:
    // Created before the service and released after it.
    std::unique_ptr<TestOrtami> m_ortam;
    // Renewed for each test, so the recorded requests start empty and can be counted from zero.
    std::unique_ptr<FakeService> m_servis;
    // Notices the code wanted to show, as "title|text|milliseconds", filled by the snackBar hook
    // set in init.
    QStringList m_bilgiler;

    // Signs a user in by storing the person as JSON text under "personel". A parent of 0 stands
    // for no superior.
    void girisYapan(qint64 id, int authId, qint64 parent = 0)
    {
        KavLocalStorage().setLocalStorageString(
            "personel", QString(R"({"ID":%1,"AUTH_ID":%2,"PARENT_ID":%3})").arg(id).arg(authId).arg(parent));
    }

    QList<FakeService::Istek> smsler() const { return m_servis->isteklerYolu("/direct"); }
    QStringList smsNumaralari() const
    {
        QStringList l;
        for (const auto &i : smsler())
            l << i.queryValue("gsm");
        return l;
    }
    // Decodes the notification records posted to the service. The record travels as JSON text
    // inside the form field bildirimHareketJson, so the form is read first and the JSON parsed
    // after.
    QList<QVariantMap> kayitlar() const
    {
        QList<QVariantMap> l;
        for (const auto &i : m_servis->isteklerYolu("/api/Bildirim/BildirimHareketEkleNesnel"))
            l << KavJson::parse(i.form.value("bildirimHareketJson").toUtf8()).toMap();
        return l;
    }
    // Lists the recipients in the order their records arrived, so comparing this list checks order
    // and duplicates as well as membership.
    QList<qint64> kayitAlicilari() const
    {
        QList<qint64> l;
        for (const QVariantMap &k : kayitlar())
            l << k.value("ALAN_TBX_CLIENT_ID").toLongLong();
        return l;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so rows of one table do not
    // see each other's requests.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_servis = std::make_unique<FakeService>();
        // The service listens on a port known just now, so its address has to be stored before
        // business code makes a call.
        KavLocalStorage().storageServisBilgisiEkle({{"Adres", m_servis->adres()}});
        Static::baglantiDurumuNotifier().setValue(true);
        // A reference to shared state: the assignments below change the addresses the whole
        // program uses until cleanup resets them.
        KavHttp::KurulumAdresleri &a = KavHttp::kurulumAdresleri();
        a.smsSunucusu = "127.0.0.1";
        a.smsPortu = m_servis->port();
        a.bildirimSunucusu = m_servis->adres();
        a.bildirimApiAnahtari = "anahtar";
        // Default answers are all successes; a test that needs a failure replaces the handler or
        // adds a fault.
        m_servis->isleyici("/direct", [](const FakeService::Istek &) { return FakeService::json("OK"); });
        m_servis->isleyici("/api/v1/notifications", [](const FakeService::Istek &) { return FakeService::json("{}"); });
        m_servis->sonucVer("/api/Bildirim/BildirimHareketEkleNesnel", 1);
        m_servis->sonucVer("/api/Bildirim/BildirimMailiGonder", 1);
        Static::ayarlarJsonSistem().insert("TELSAM_KULLANICI_ADI", "firma");
        // The colon and the non-ASCII letter are there on purpose: they show whether the query is
        // percent-encoded and the header built from UTF-8 bytes.
        Static::ayarlarJsonSistem().insert("TELSAM_SIFRE", "gizli:ş");
        Static::ayarlarJsonSistem().insert("TELSAM_GONDERICI_BILGI", "FIRMA");
        m_bilgiler.clear();
        // The hook keeps a pointer to this object, so cleanup has to replace it.
        BllBildirim::snackBar() = [this](QString baslik, QString mesaj, int ms) {
            m_bilgiler << QString("%1|%2|%3").arg(baslik, mesaj).arg(ms);
        };
        // Stands in for the text preparation and makes its inputs visible: "Mesaj" with document
        // 31 and module 7 becomes "Mesaj #31/7". A customer phone and mail are given just for a
        // document above 0, so the default of -1 reaches no customer. The parameters are taken by
        // value, as a coroutine may outlive its caller's arguments.
        BllBildirim::sablonHazirla() = [](QString icerik, qint64 belge, int modul) -> QCoro::Task<QVariantMap> {
            co_return QVariantMap{{"mesaj", QString("%1 #%2/%3").arg(icerik).arg(belge).arg(modul)},
                                  {"telefon", belge > 0 ? "5329998877" : ""},
                                  {"mail", belge > 0 ? "musteri@test" : ""}};
        };
    }

    void cleanup()
    {
        KavHttp::kurulumAdresleri() = {};
        // These keys are removed one by one because the settings map is shared; tests that insert
        // other keys take them out themselves.
        for (const char *k : {"TELSAM_KULLANICI_ADI", "TELSAM_SIFRE", "TELSAM_GONDERICI_BILGI"})
            Static::ayarlarJsonSistem().remove(k);
        BllBildirim::snackBar() = [](QString, QString, int) {};
        BllBildirim::sablonHazirla() = nullptr;
        m_servis.reset();
        m_ortam.reset();
    }

    // Checks one SMS request in full. The message holds '&' and '=', which would break the query
    // apart if they were not encoded, and the number loses its leading 0.
    void smsIstegi()
    {
        bekle(BllBildirim().smsGonder("Sipariş & teslim=1", "05551112233"));
        QCOMPARE(smsler().size(), 1);
        const FakeService::Istek i = smsler().first();
        QCOMPARE(i.method, QByteArray("GET"));
        QCOMPARE(anahtarSirasi(i.pathAndQuery),
                 (QStringList{"cmd", "kullanici", "sifre", "mesaj", "baslik", "gsm", "nlss"}));
        QCOMPARE(i.queryValue("cmd"), QString("sendsms"));
        QCOMPARE(i.queryValue("kullanici"), QString("firma"));
        QCOMPARE(i.queryValue("sifre"), QString("gizli:ş"));
        QCOMPARE(i.queryValue("mesaj"), QString("Sipariş & teslim=1"));
        QCOMPARE(i.queryValue("baslik"), QString("FIRMA"));
        QCOMPARE(i.queryValue("gsm"), QString("5551112233"));
        QCOMPARE(i.queryValue("nlss"), QString("1"));
        // Basic authentication joins user and password with a colon; the reader splits at the
        // first one, so "gizli:ş" survives as a password.
        QCOMPARE(i.header("Authorization"), "Basic " + QString("firma:gizli:ş").toUtf8().toBase64());
        QCOMPARE(i.header("Content-Type"), QByteArray("application/json"));
    }

    // The gateway's answer reaches the caller: a 2xx is sent, anything else is not.
    void smsSonucuBildirilir()
    {
        QVERIFY(bekle(BllBildirim().smsGonder("Kod", "5551112233")));
        // From here the gateway answers 500, which has to come back as false although an HTTP
        // answer did arrive.
        m_servis->isleyici("/direct", [](const FakeService::Istek &) { return FakeService::json("HATA", 500); });
        QVERIFY(!bekle(BllBildirim().smsGonder("Kod", "5551112233")));
        m_servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        QVERIFY(!bekle(BllBildirim().smsGonder("Kod", "5551112233")));
        // A gateway that is not there reports no send either.
        const qsizetype gonderilen = smsler().size();
        // With empty addresses the call must give up before sending, so the request count taken
        // above may not grow.
        KavHttp::kurulumAdresleri() = {};
        QVERIFY(!bekle(BllBildirim().smsGonder("Kod", "5551112233")));
        QCOMPARE(smsler().size(), gonderilen);
    }

    // Passing true as the third argument makes the message go out under the installation's account
    // instead of the TELSAM_ settings made in init.
    void smsKurulumHesabi()
    {
        const QVariantMap eski = KurulumAyarlari::degerler();
        QVariantMap yeni = eski;
        yeni.insert("SMS_KURULUM_KULLANICI_ADI", "marlune");
        yeni.insert("SMS_KURULUM_SIFRE", "ms");
        QVERIFY(kurulumuDegistir(yeni));
        bekle(BllBildirim().smsGonder("Kod 1234", "5551112233", true));
        // The old settings go back before the comparisons, because a failing QCOMPARE returns from
        // the function at once.
        QVERIFY(kurulumuDegistir(eski));
        QCOMPARE(smsler().size(), 1);
        QCOMPARE(smsler().first().queryValue("kullanici"), QString("marlune"));
        // The sender title expected here is the account name in capitals, not the "FIRMA" set in
        // init.
        QCOMPARE(smsler().first().queryValue("baslik"), QString("MARLUNE"));
        QCOMPARE(smsler().first().header("Authorization"), "Basic " + QByteArray("marlune:ms").toBase64());
    }

    // Each spelling of the number has to reduce to the same ten digits: leading 0, 90 or +90 and
    // the blanks fall away.
    void numara_data()
    {
        QTest::addColumn<QString>("girdi");
        QTest::addColumn<QString>("gsm");
        QTest::newRow("on hane") << "5551112233" << "5551112233";
        QTest::newRow("basta 0") << "05551112233" << "5551112233";
        QTest::newRow("basta 90") << "905551112233" << "5551112233";
        QTest::newRow("+90") << "+905551112233" << "5551112233";
        QTest::newRow("+90 bosluklu") << "+90 555 111 22 33" << "5551112233";
    }

    void numara()
    {
        QFETCH(QString, girdi);
        QFETCH(QString, gsm);
        QCOMPARE(BllBildirim::smsNumarasi(girdi), gsm);
    }

    // Module lists match as written: "[12]" is not module 2, and "1, 2" with a blank is not 2.
    void sablonEslesmesi()
    {
        girisYapan(4, 3);
        // For module 2 and user 4 just "[1,2]" with "[4]" fits: the first is module 12, the third
        // has a blank, the last names user 5.
        BllBildirim().bulkInsert({sablon("[12]", "[4]", 4), sablon("[1,2]", "[4]", 4), sablon("[1, 2]", "[4]", 4),
                                  sablon("[2]", "[5]", 4)});
        BaseRepository("M_USER").bulkInsert({kullanici(4, "5550000004")});
        bekle(BllBildirim().bildirimGonder(2, {}));
        QCOMPARE(kayitlar().size(), 1);
        const QVariantMap k = kayitlar().first();
        QCOMPARE(k.value("ALAN_TBX_CLIENT_ID").toLongLong(), 4);
        QCOMPARE(k.value("GONDEREN_TBX_CLIENT_ID").toLongLong(), 4);
        // TUR_ID is 3 although the template's TUR is 4, so the two fields do not carry the same
        // number.
        QCOMPARE(k.value("TUR_ID").toInt(), 3);
        QCOMPARE(k.value("MODUL_ID").toInt(), 2);
        QCOMPARE(k.value("DURUMU").toInt(), 0);
        // No document was passed, so the text shows the default of -1 beside module 2.
        QCOMPARE(k.value("ICERIK").toString(), QString("Mesaj #-1/2"));
        // JSON_DATA is expected as a quoted JSON string that holds {}, not as an object.
        QCOMPARE(k.value("JSON_DATA").toString(), QString("\"{}\""));
        QVERIFY(smsler().isEmpty());

        // Forgetting the earlier requests lets the next check demand that a module without a
        // template sends nothing at all, not even a record.
        m_servis->temizle();
        bekle(BllBildirim().bildirimGonder(3, {}));
        QVERIFY(m_servis->istekler.isEmpty());
    }

    // Three users are told of one document: each with a phone gets it, the customer once.
    void musteriyeBirSms()
    {
        girisYapan(4, 3);
        BllBildirim().bulkInsert({sablon("[7]", "[4,5,6]", 1)});
        BaseRepository("M_USER").bulkInsert(
            {kullanici(4, "5550000004"), kullanici(5, QVariant()), kullanici(6, "5550000006")});
        bekle(BllBildirim().bildirimGonder(7, {}, QString(), 31));
        // The customer's number comes second, right after the first user's, and is not repeated
        // for users 5 and 6.
        QCOMPARE(smsNumaralari(), (QStringList{"5550000004", "5329998877", "5550000006"}));
        for (const auto &i : smsler())
            QCOMPARE(i.queryValue("mesaj"), QString("Mesaj #31/7"));
        // User 5 has no phone and gets no SMS, yet a record is still written for him.
        QCOMPARE(kayitAlicilari(), (QList<qint64>{4, 5, 6}));
        QVERIFY(m_bilgiler.isEmpty());
    }

    // The same rule for mail, kind 2: the customer's address follows the first user's and appears
    // once among three mails.
    void musteriyeBirMail()
    {
        girisYapan(4, 3);
        BllBildirim().bulkInsert({sablon("[7]", "[4,5]", 2)});
        BaseRepository("M_USER").bulkInsert({kullanici(4, "1"), kullanici(5, "2")});
        Static::ayarlarJsonSistem().insert("YANDEX_MAIL", "gonderen@test");
        bekle(BllBildirim().bildirimGonder(7, {}, QString(), 31));
        // Removed before the comparisons, since cleanup does not know this key and a failed check
        // would leave the function early.
        Static::ayarlarJsonSistem().remove("YANDEX_MAIL");
        QStringList alicilar;
        for (const auto &i : m_servis->isteklerYolu("/api/Bildirim/BildirimMailiGonder")) {
            const QVariantMap m = KavJson::parse(i.form.value("mail").toUtf8()).toMap();
            QCOMPARE(m.value("GONDERICI").toString(), QString("gonderen@test"));
            QCOMPARE(m.value("BASLIK").toString(), QString("Baslik"));
            alicilar << m.value("ALICI").toString();
        }
        QCOMPARE(alicilar, (QStringList{"k4@firma.test", "musteri@test", "k5@firma.test"}));
    }

    // A user without stored properties gets no SMS, but the customer still does, the record is
    // still written, and a notice asks for the properties to be saved.
    void ozelligiOkunamayan()
    {
        girisYapan(4, 3);
        BllBildirim().bulkInsert({sablon("[7]", "[4]", 1)});
        BaseRepository("M_USER").bulkInsert({kullanici(4, "YOK")});
        bekle(BllBildirim().bildirimGonder(7, {}, QString(), 31));
        QCOMPARE(smsNumaralari(), QStringList{"5329998877"});
        QCOMPARE(m_bilgiler,
                 QStringList{"Bilgi|Lütfen bildirim gönderilmesi için kullanıcı özelliklerini bir kez kaydedin.|2000"});
        QCOMPARE(kayitAlicilari(), QList<qint64>{4});
    }

    void itmeKaydedilir()
    {
        girisYapan(4, 3);
        BllBildirim().bulkInsert({sablon("[7]", "[4]", 3)});
        BaseRepository("M_USER").bulkInsert({kullanici(4, "1")});
        bekle(BllBildirim().bildirimGonder(7, {}));
        const auto itmeler = m_servis->isteklerYolu("/api/v1/notifications");
        QCOMPARE(itmeler.size(), 1);
        QCOMPARE(kayitlar().size(), 1);
        // Both sides are parsed before comparing, so key order and spacing do not matter, just
        // that the record keeps the push body that was sent.
        QCOMPARE(KavJson::parse(kayitlar().first().value("JSON_DATA").toString().toUtf8()),
                 KavJson::parse(itmeler.first().body));
    }

    // An ad-hoc notification has no user list: superior, else the administrator himself,
    // else every administrator.
    void anlikBildirimAlicilari_data()
    {
        QTest::addColumn<int>("authId");
        QTest::addColumn<qint64>("ust");
        QTest::addColumn<QList<qint64>>("alicilar");
        // User 4 is signed in throughout: a superior of 5 wins; without one, AUTH_ID 1 leaves just
        // user 4 himself; otherwise users 6 and 7, both stored with AUTH_ID 1, are told.
        QTest::newRow("ustu var") << 3 << qint64(5) << QList<qint64>{5};
        QTest::newRow("yonetici") << 1 << qint64(0) << QList<qint64>{4};
        QTest::newRow("yoneticilere") << 3 << qint64(0) << QList<qint64>{6, 7};
    }

    void anlikBildirimAlicilari()
    {
        QFETCH(int, authId);
        QFETCH(qint64, ust);
        QFETCH(QList<qint64>, alicilar);
        girisYapan(4, authId, ust);
        BaseRepository("M_USER").bulkInsert({kullanici(4, "", authId), kullanici(5, ""), kullanici(6, "", 1),
                                             kullanici(7, "", 1)});
        // Module 9 has no template here, so title, text and kind come from the arguments.
        bekle(BllBildirim().bildirimGonder(9, {}, "Duyuru", -1, "Toplanti", {}, 4));
        QCOMPARE(kayitAlicilari(), alicilar);
        QCOMPARE(kayitlar().first().value("BASLIK").toString(), QString("Duyuru"));
    }

    void verilenListeler()
    {
        girisYapan(4, 3);
        BaseRepository("M_USER").bulkInsert({kullanici(4, "", 3, 40), kullanici(5, "", 3, 50), kullanici(6, "", 3, 60)});
        // User 5 is listed twice and must be told once, in the place of his first mention.
        bekle(BllBildirim().bildirimGonder(9, {5, 6, 5}, "D", -1, "T", {}, 4));
        QCOMPARE(kayitAlicilari(), (QList<qint64>{5, 6}));
        m_servis->temizle();
        // When the list of SLSMAN_REF values is given it wins over the ID list: 40 and 60 lead to
        // users 4 and 6, and user 5 is left out.
        bekle(BllBildirim().bildirimGonder(9, {5}, "D", -1, "T", {40, 60}, 4));
        QCOMPARE(kayitAlicilari(), (QList<qint64>{4, 6}));
    }

    void sablonIndirme_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<int>("kalan");
        QTest::newRow("1 degistirir") << 1 << 2;
        QTest::newRow("2 dokunmaz") << 2 << 1;
        QTest::newRow("99 dokunmaz") << 99 << 1;
    }

    // One template is stored and two are offered. Result code 1 replaces the table, leaving 2
    // rather than 3; codes 2 and 99 leave the stored one, although the answer carries rows.
    void sablonIndirme()
    {
        QFETCH(int, kod);
        QFETCH(int, kalan);
        BllBildirim().bulkInsert({sablon("[1]", "[1]", 1)});
        m_servis->sonucVer("/api/Bildirim/BildirimleriGetirKullaniciBazli", kod,
                           QVariantList{sablon("[2]", "[1]", 1), sablon("[3]", "[1]", 2)});
        bekle(BllBildirim().syncBildirimSablonlari());
        QCOMPARE(BllBildirim().getAll().size(), kalan);
        QCOMPARE(m_servis->isteklerYolu("/api/Bildirim/BildirimleriGetirKullaniciBazli").first().method,
                 QByteArray("GET"));
    }
};

// The .moc file is included after this line because a class with Q_OBJECT that is declared in a
// .cpp needs its generated code in the same unit.
KAV_TEST(BildirimTest)
#include "tst_BildirimTest.moc"
