/*
 * Exercises KavLocalStorage, a store of named values that its instances share and that is mirrored
 * in a JSON file. Tests write through one object, then read through another or straight from the
 * file, so memory and disk are checked apart. Storing a user also derives the rights kept under
 * "yetki", and passwords must be enciphered on the way in and clear on the way out. The cipher and
 * the rights merger are static hooks: init sets them before a test or data row and cleanup takes
 * them back.
 */
#include "DepoTekYazim.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "Static.h"
#include "TestOrtami.h"
#include "Yetki.h"

#include <QFile>
#include <QTest>
#include <algorithm>
#include <memory>

namespace {

// Parses the file without going through the storage class, so the result is what stands on disk
// and not what memory holds. A file that cannot be opened gives a map with the key "<yok>", which
// no test can mistake for the empty map of a file holding {}.
QVariantMap dosyadakiNesne()
{
    QFile f(KavLocalStorage::dosyaYolu());
    if (!f.open(QIODevice::ReadOnly))
        return { { QStringLiteral("<yok>"), true } };
    return KavJson::parse(f.readAll()).toMap();
}

// The raw bytes let a test search for a secret at any depth, inside nested JSON text as well,
// where looking up single keys could miss it.
QByteArray dosyaMetni()
{
    QFile f(KavLocalStorage::dosyaYolu());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Reversing twice gives the text back, so the same function serves both directions of the test
// cipher.
QString ters(const QString &s)
{
    QString r = s;
    std::reverse(r.begin(), r.end());
    return r;
}

// The notification mail password in a user's properties.
QString mailSifresi(const QVariant &ozellik)
{
    // The properties may be JSON text or a ready map, and both are brought to a map first. A
    // missing group on the way down becomes an empty map, so the result is then an empty string
    // and not a failure.
    const QVariant v = ozellik.typeId() == QMetaType::QString ? KavJson::parse(ozellik.toString().toUtf8()) : ozellik;
    return v.toMap()
        .value(QStringLiteral("YETKI_ROOT"))
        .toMap()
        .value(QStringLiteral("KULLANICI_BILDIRIM_BILGILERI"))
        .toMap()
        .value(QStringLiteral("MAIL_SIFRE"))
        .toString();
}

// The password is put into the JSON text as it is, without escaping, so it must hold no quote or
// backslash.
QString mailliOzellik(const char *sifre)
{
    return QStringLiteral(R"({"YETKI_ROOT":{"KULLANICI_BILDIRIM_BILGILERI":{"MAIL":"ayse@ornek.com.tr","MAIL_SIFRE":"%1"}}})")
        .arg(QString::fromUtf8(sifre));
}

// The culture tests depend on these codes: "de" is found here and "xx" is not.
QVariantList kulturListesi()
{
    QVariantList l;
    for (const char *id : { "tr", "en", "de" })
        l << QVariantMap { { QStringLiteral("ID"), QString::fromLatin1(id) },
            { QStringLiteral("NAME"), QString::fromLatin1(id) } };
    return l;
}

} // namespace

class KavLocalStorageTest : public QObject
{
    Q_OBJECT
private:
    // Held by pointer so that init can build a new environment for a test and cleanup can destroy
    // it at a chosen point, after the static hooks are reset.
    std::unique_ptr<TestOrtami> m_ortam;

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so rows do
    // not see each other's writes. With the cipher set here "abc" is stored as "ENC:cba"; reading
    // drops the four characters of the prefix and reverses the rest.
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>(false);
        // A cipher whose output is plainly not the clear text, as the field encryption's is.
        KavLocalStorage::alanSifrelemeAyarla([](const QString &s) -> QString { return QStringLiteral("ENC:") + ters(s); },
            [](const QString &s) -> QString { return ters(s.mid(4)); });
        // The built-in rights decide which keys exist. A stored value replaces the built-in one of
        // the same key, and a stored key that is not built in is dropped.
        KavLocalStorage::personelOzellikAyarlayiciAyarla([](const QVariantMap &saklanan) {
            QVariantMap yerlesik { { QStringLiteral("FIYAT_GOR"), 1 }, { QStringLiteral("IADE"), 0 } };
            for (auto it = saklanan.cbegin(); it != saklanan.cend(); ++it)
                if (yerlesik.contains(it.key()))
                    yerlesik.insert(it.key(), it.value());
            return yerlesik;
        });
        Static::staticListe().insert(QStringLiteral("CULTURE_LIST"), kulturListesi());
    }

    // The hooks and the static list outlive this object, so they are undone by hand. Empty
    // functions bring back the built-in cipher and rights, which some tests below also do to reach
    // them.
    void cleanup()
    {
        KavLocalStorage::alanSifrelemeAyarla({}, {});
        KavLocalStorage::personelOzellikAyarlayiciAyarla({});
        Static::staticListe().remove(QStringLiteral("CULTURE_LIST"));
        m_ortam.reset();
    }

    void tazeMakine()
    {
        KavLocalStorage s;
        QCOMPARE(s.getLocalStorage(QStringLiteral("token")), QString(""));
        // Nothing has been written by the test so far: using the storage for a read is enough to
        // create the file, holding an empty object.
        QVERIFY(QFile::exists(KavLocalStorage::dosyaYolu()));
        QCOMPARE(dosyadakiNesne(), QVariantMap());
        // The absence of a user shows in two ways: the mapped user carries the ID -1, while
        // personel() is empty.
        QCOMPARE(s.storagePersonelGetirMapped(), (QVariantMap { { QStringLiteral("ID"), qint64(-1) } }));
        QCOMPARE(s.kullaniciId(), qint64(-1));
        QVERIFY(s.personel().isEmpty());
        // With no date stored the default lies in the past: daysTo counts the calendar days from
        // it up to now.
        const qint64 gun = s.getGunSonuTarihi().daysTo(QDateTime::currentDateTime());
        QCOMPARE(gun, qint64(1999));
        QCOMPARE(s.getSiralama(QStringLiteral("musteri")), qint64(-1));
        QCOMPARE(s.getLocalStorageJson(), QVariant(QVariantMap()));
        // Unlike the values above, the service record has no default, so reading it before it was
        // stored throws.
        QVERIFY_THROWS_EXCEPTION(KayitOkumaHatasi, s.storageServisBilgisiGetirMapped());
    }

    void yazilanHerOrnekteVeDosyadaGorunur()
    {
        // A separate temporary object is used for each call, so the value can only pass from one
        // to the next through what they share.
        KavLocalStorage().setLocalStorageString(QStringLiteral("token"), QStringLiteral("abc"));
        QCOMPARE(KavLocalStorage().getLocalStorage(QStringLiteral("token")), QStringLiteral("abc"));
        // the token itself never stands in the file
        const QString dosyada = dosyadakiNesne().value(QStringLiteral("token")).toString();
        QVERIFY(!dosyada.isEmpty() && dosyada != QStringLiteral("abc"));

        // A null string does not remove the key. It stays in the file as JSON null and reads back
        // as an empty string.
        KavLocalStorage().setLocalStorageString(QStringLiteral("token"), QString());
        QVERIFY(dosyadakiNesne().contains(QStringLiteral("token")));
        QVERIFY(dosyadakiNesne().value(QStringLiteral("token")).isNull());
        QCOMPARE(KavLocalStorage().getLocalStorage(QStringLiteral("token")), QString(""));
    }

    void clearLocalStorageDosyayiBosaltir()
    {
        KavLocalStorage s;
        s.setLocalStorageString(QStringLiteral("token"), QStringLiteral("abc"));
        s.storageServisBilgisiEkle({ { QStringLiteral("Adres"), QStringLiteral("http://x") } });
        s.clearLocalStorage();
        // Clearing keeps the file and leaves exactly an empty object in it, so the bytes are
        // compared and not the parsed map, which would also be empty for a broken text.
        QCOMPARE(dosyaMetni(), QByteArray("{}"));
        QCOMPARE(s.getLocalStorage(QStringLiteral("token")), QString(""));
    }

    void butunNesneGeriYazilir()
    {
        KavLocalStorage s;
        s.setLocalStorageString(QStringLiteral("token"), QStringLiteral("abc"));
        s.setCulture(QStringLiteral("de"));
        // The snapshot holds the values in their stored form: it equals the file below, where the
        // token does not stand in clear.
        const QVariantMap once = s.tumu();
        s.clearLocalStorage();
        // This key is not in the snapshot. It must be gone afterwards, which shows that tumunuYaz
        // replaces the whole object and does not merge into it.
        s.setLocalStorageString(QStringLiteral("yeni"), QStringLiteral("x"));
        s.tumunuYaz(once);
        // Memory and file both hold the earlier object, and nothing of what came between.
        QCOMPARE(KavLocalStorage().tumu(), once);
        QCOMPARE(dosyadakiNesne(), once);
        QCOMPARE(KavLocalStorage().getCulture(), QStringLiteral("de"));
    }

    // Writes made together reach the file once, all of them, when the last holder ends; until
    // then memory has them and the file has what it had.
    void tekYazimSonundaHepsiDosyada()
    {
        KavLocalStorage s;
        s.setCulture(QStringLiteral("de"));
        // Taken from disk before the holders start; the file must still equal this, culture "de"
        // included, while they live.
        const QVariantMap once = dosyadakiNesne();
        {
            DepoTekYazim dis;
            s.setCulture(QStringLiteral("en"));
            {
                // The end of this inner holder must not write, because the outer one is still
                // alive. The file is compared after this block to prove it.
                DepoTekYazim ic;
                s.storageServisBilgisiEkle({ { QStringLiteral("Adres"), QStringLiteral("http://x") } });
            }
            s.setSiralama(QStringLiteral("stok"), 2);
            // A new instance already sees "en" while the file still says "de": only the write to
            // disk is put off, not the change in memory.
            QCOMPARE(KavLocalStorage().getCulture(), QStringLiteral("en"));
            QCOMPARE(dosyadakiNesne(), once);
        }
        // The outer holder has ended, so the file must now have caught up with memory in one go:
        // the change before the inner holder, the one inside it and the one after it.
        const QVariantMap dosyada = dosyadakiNesne();
        QCOMPARE(dosyada, KavLocalStorage().tumu());
        QCOMPARE(dosyada.value(QStringLiteral("culture")).toString(), QStringLiteral("en"));
        QCOMPARE(dosyada.value(QStringLiteral("stok")).toString(), QStringLiteral("2"));
        QVERIFY(dosyada.contains(QStringLiteral("servisBilgisi")));

        // A write after the holders is written at once again.
        s.setCulture(QStringLiteral("tr"));
        QCOMPARE(dosyadakiNesne().value(QStringLiteral("culture")).toString(), QStringLiteral("tr"));
    }

    void nesneOlmayanDosyaBosNesneSayilirVeSaklanir()
    {
        // The directory may not exist yet, since no storage object has been used; mkpath also
        // succeeds when it does.
        QVERIFY(QDir().mkpath(QFileInfo(KavLocalStorage::dosyaYolu()).absolutePath()));
        QFile f(KavLocalStorage::dosyaYolu());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[1,2");
        // Closing flushes the text to disk. It has to be there before the storage below first
        // reads the file.
        f.close();

        KavLocalStorage s;
        QCOMPARE(s.getLocalStorage(QStringLiteral("culture")), QString(""));
        QCOMPARE(dosyadakiNesne(), QVariantMap());
        // The broken text is not lost when the file is replaced by an empty object: its exact
        // bytes are kept beside it under the added suffix.
        QFile yedek(KavLocalStorage::dosyaYolu() + QStringLiteral(".bozuk"));
        QVERIFY(yedek.open(QIODevice::ReadOnly));
        QCOMPARE(yedek.readAll(), QByteArray("[1,2"));
    }

    // The column "sakli" is needed because a stored empty text and no stored value behave
    // differently. With nothing stored, the given code is used if CULTURE_LIST has it, otherwise
    // "en", and the choice is written to the file. A stored empty text reads as "tr" but stays
    // empty in the file.
    void culture_data()
    {
        QTest::addColumn<bool>("sakli");
        QTest::addColumn<QString>("saklanan");
        QTest::addColumn<QString>("dilKodu");
        QTest::addColumn<QString>("beklenen");
        QTest::addColumn<QString>("sonraSaklanan");

        QTest::newRow("absent, code in list") << false << QString() << "de"
                                              << "de"
                                              << "de";
        QTest::newRow("absent, code not in list") << false << QString() << "xx"
                                                  << "en"
                                                  << "en";
        QTest::newRow("stored empty reads tr, kept") << true << QString("") << "de"
                                                     << "tr"
                                                     << "";
        QTest::newRow("stored kept") << true << QString("en") << "de"
                                     << "en"
                                     << "en";
    }

    void culture()
    {
        QFETCH(bool, sakli);
        QFETCH(QString, saklanan);
        QFETCH(QString, dilKodu);
        QFETCH(QString, beklenen);
        QFETCH(QString, sonraSaklanan);
        KavLocalStorage s;
        if (sakli)
            s.setCulture(saklanan);
        QCOMPARE(s.culture(dilKodu), beklenen);
        // Asking for the culture can itself write, so the file is checked after the call as well
        // as the answer.
        QCOMPARE(dosyadakiNesne().value(QStringLiteral("culture")).toString(), sonraSaklanan);
    }

    void personelSifresiAcikSaklanmaz()
    {
        KavLocalStorage s;
        const QVariantMap kullanici { { QStringLiteral("ID"), qint64(7) },
            { QStringLiteral("SLSMAN_USERNAME"), QStringLiteral("ayse") },
            { QStringLiteral("SLSMAN_PASSWORD"), QStringLiteral("Gizli+Şifre1") },
            { QStringLiteral("OZELLIK_JSON"), QStringLiteral("{\"IADE\":1,\"YOK\":5}") } };
        s.storagePersonelEkle(kullanici);

        QVERIFY(!dosyaMetni().contains("Gizli+Şifre1"));
        // The Base64 form is searched for too, because a password that was merely encoded would
        // pass the check above.
        QVERIFY(!dosyaMetni().contains(QByteArray("Gizli+Şifre1").toBase64()));
        // The user is kept as JSON text inside a string of the outer object, so it takes a second
        // parse to reach its fields.
        const QVariantMap saklanan
            = KavJson::parse(dosyadakiNesne().value(QStringLiteral("personel")).toString().toUtf8()).toMap();
        QVERIFY(saklanan.value(QStringLiteral("SLSMAN_PASSWORD")).toString().startsWith(QStringLiteral("ENC:")));

        const QVariantMap okunan = s.storagePersonelGetirMapped();
        QCOMPARE(okunan.value(QStringLiteral("SLSMAN_PASSWORD")).toString(), QStringLiteral("Gizli+Şifre1"));
        QCOMPARE(okunan.value(QStringLiteral("SLSMAN_USERNAME")).toString(), QStringLiteral("ayse"));
        QCOMPARE(s.kullaniciId(), qint64(7));

        // Storing the user has also written the rights. IADE goes from the built-in 0 to the
        // stored 1, FIYAT_GOR keeps its 1, and YOK is missing because it is not a built-in right.
        const QVariantMap yetki = KavJson::parse(s.getLocalStorage(QStringLiteral("yetki")).toUtf8()).toMap();
        QCOMPARE(
            yetki, (QVariantMap { { QStringLiteral("FIYAT_GOR"), qint64(1) }, { QStringLiteral("IADE"), qint64(1) } }));
    }

    // The mail password of the properties, as text or as an object: enciphered in the stored
    // user and in the rights merged from it, given back in clear.
    void mailSifresiAcikSaklanmaz_data()
    {
        QTest::addColumn<bool>("nesne");
        QTest::newRow("properties as text") << false;
        QTest::newRow("properties as an object") << true;
    }

    void mailSifresiAcikSaklanmaz()
    {
        QFETCH(bool, nesne);
        // the built-in rights, which hold the mail group
        KavLocalStorage::personelOzellikAyarlayiciAyarla({});
        KavLocalStorage s;
        const QString ozellik = mailliOzellik("Posta+Sifre7");
        s.storagePersonelEkle({ { QStringLiteral("ID"), qint64(7) },
            { QStringLiteral("OZELLIK_JSON"), nesne ? KavJson::parse(ozellik.toUtf8()) : QVariant(ozellik) } });

        QVERIFY(!dosyaMetni().contains("Posta+Sifre7"));
        QVERIFY(!dosyaMetni().contains(QByteArray("Posta+Sifre7").toBase64()));
        // The prefix differs from the "ENC:" of the test cipher, so the mail password does not go
        // through the hook that enciphers the sign-in password.
        QVERIFY(mailSifresi(s.getLocalStorage(QStringLiteral("yetki"))).startsWith(QStringLiteral("r1:")));
        QCOMPARE(mailSifresi(s.storagePersonelGetirMapped().value(QStringLiteral("OZELLIK_JSON"))),
            QStringLiteral("Posta+Sifre7"));
        // The rights were merged from the user and hold their own copy of the password, so they
        // need deciphering on their own path too.
        QCOMPARE(mailSifresi(Yetki().kayitliBelge()), QStringLiteral("Posta+Sifre7"));
        // signing in again with the stored copy does not encipher it twice
        s.storagePersonelEkle(s.storagePersonelGetirMapped());
        QCOMPARE(mailSifresi(Yetki().kayitliBelge()), QStringLiteral("Posta+Sifre7"));
    }

    // A user and rights kept before the password was enciphered still read.
    void eskiAcikMailSifresiOkunur()
    {
        KavLocalStorage s;
        const QString ozellik = mailliOzellik("eski-Sifre");
        // Both values are set directly, going round storagePersonelEkle, which would encipher the
        // mail password. Without the "r1:" prefix the text has to be handed back unchanged.
        s.setLocalStorageString(QStringLiteral("personel"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { QStringLiteral("ID"), qint64(4) },
                { QStringLiteral("OZELLIK_JSON"), ozellik } })));
        s.setLocalStorageString(QStringLiteral("yetki"), ozellik);
        QCOMPARE(mailSifresi(s.storagePersonelGetirMapped().value(QStringLiteral("OZELLIK_JSON"))),
            QStringLiteral("eski-Sifre"));
        QCOMPARE(mailSifresi(Yetki().kayitliBelge()), QStringLiteral("eski-Sifre"));
    }

    void varsayilanSifreleyiciDeAcikMetniYazmaz()
    {
        // Takes away the cipher that init set, so the built-in one is tested: it must hide the
        // password in the file and still give it back.
        KavLocalStorage::alanSifrelemeAyarla({}, {});
        KavLocalStorage s;
        s.storagePersonelEkle({ { QStringLiteral("ID"), qint64(3) },
            { QStringLiteral("SLSMAN_PASSWORD"), QStringLiteral("parola123") } });
        QVERIFY(!dosyaMetni().contains("parola123"));
        QCOMPARE(s.storagePersonelGetirMapped().value(QStringLiteral("SLSMAN_PASSWORD")).toString(),
            QStringLiteral("parola123"));
    }

    // Three kinds of unusable properties share one expectation. The invalid QVariant of "absent"
    // stands for a user without the key at all.
    void bosOzellikYerlesikYetkiyiSaklar_data()
    {
        QTest::addColumn<QVariant>("ozellik");
        QTest::newRow("empty text") << QVariant(QString(""));
        QTest::newRow("absent") << QVariant();
        QTest::newRow("not JSON") << QVariant(QStringLiteral("{bozuk"));
    }

    void bosOzellikYerlesikYetkiyiSaklar()
    {
        QFETCH(QVariant, ozellik);
        QVariantMap kullanici { { QStringLiteral("ID"), qint64(1) } };
        if (ozellik.isValid())
            kullanici.insert(QStringLiteral("OZELLIK_JSON"), ozellik);
        KavLocalStorage s;
        s.storagePersonelEkle(kullanici);
        const QVariantMap yetki = KavJson::parse(s.getLocalStorage(QStringLiteral("yetki")).toUtf8()).toMap();
        // With nothing usable to merge, the rights are exactly the built-in ones, and the user
        // itself is still stored.
        QCOMPARE(
            yetki, (QVariantMap { { QStringLiteral("FIYAT_GOR"), qint64(1) }, { QStringLiteral("IADE"), qint64(0) } }));
        QCOMPARE(s.kullaniciId(), qint64(1));
    }

    void servisBilgisi()
    {
        KavLocalStorage s;
        const QVariantMap servis { { QStringLiteral("PK_ID"), qint64(2) },
            { QStringLiteral("Adres"), QStringLiteral("http://10.0.0.5:8080") },
            { QStringLiteral("ServisTanimi"), QStringLiteral("Kurulum") } };
        s.storageServisBilgisiEkle(servis);
        // Read through another instance and compared as a whole, so no field may be dropped or
        // changed on the way.
        QCOMPARE(KavLocalStorage().storageServisBilgisiGetirMapped(), servis);
    }

    // Both kinds of search go through the same order of choice: the company's fields if the
    // restriction is on, else the user's stored choice, else the defaults. The invalid QVariant
    // means the restriction key is not set at all, which must act like false.
    void aramaParametreleri_data()
    {
        QTest::addColumn<bool>("orvia");
        QTest::addColumn<QVariant>("kisitla");
        QTest::addColumn<bool>("sakli");
        QTest::addColumn<QString>("beklenenAnahtar");

        QTest::newRow("items: default") << false << QVariant() << false << "ADI";
        QTest::newRow("items: stored") << false << QVariant(false) << true << "SAKLI";
        QTest::newRow("items: restricted ignores stored") << false << QVariant(true) << true << "SIRKET";
        QTest::newRow("cylinders: default") << true << QVariant() << false << "TUP_STOK_ADI";
        QTest::newRow("cylinders: stored") << true << QVariant(false) << true << "SAKLI";
        QTest::newRow("cylinders: restricted ignores stored") << true << QVariant(true) << true << "SIRKET";
    }

    void aramaParametreleri()
    {
        QFETCH(bool, orvia);
        QFETCH(QVariant, kisitla);
        QFETCH(bool, sakli);
        QFETCH(QString, beklenenAnahtar);

        QVariantMap grup;
        if (kisitla.isValid())
            grup.insert(QStringLiteral("ARAMA_PARAMETRELERINI_KISITLA"), kisitla);
        // The company's fields are present in every row, even where they must not be used, so it
        // is the restriction alone that brings them in.
        grup.insert(QStringLiteral("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR"),
            QVariantMap { { QStringLiteral("SIRKET"), true } });
        // The cylinder settings are a group nested in the system settings, while the item settings
        // lie at the top level, so there the group becomes the whole map.
        if (orvia)
            Static::ayarlarJsonSistem().insert(QStringLiteral("ORVIA_AYARLARI"), grup);
        else
            Static::ayarlarJsonSistem() = grup;

        KavLocalStorage s;
        if (sakli) {
            const QVariantMap saklanan { { QStringLiteral("SAKLI"), true } };
            orvia ? s.setOrviaAramaParametreleri(saklanan) : s.setAramaParametreleri(saklanan);
        }
        const QVariantMap sonuc = orvia ? s.getOrviaAramaParametreleri() : s.getAramaParametreleri();
        QVERIFY2(sonuc.value(beklenenAnahtar).toBool(), qPrintable(QString::fromUtf8(KavJson::yaz(sonuc))));
        // The check above only proves that one field is on. For the defaults the number of fields
        // counts as well, and for cylinders the full map, where the four other fields are present
        // but off.
        if (beklenenAnahtar == QLatin1String("ADI"))
            QCOMPARE(sonuc.size(), 5);
        if (beklenenAnahtar == QLatin1String("TUP_STOK_ADI"))
            QCOMPARE(sonuc,
                (QVariantMap { { "TUP_STOK_ADI", true }, { "SERI_NO_SANBAK", false }, { "SERI_NO_ENT", false },
                    { "URETICI_SERI_NO", false }, { "EK_BARKOD", false } }));
    }

    void gunSonuTarihiMetinBicimi()
    {
        KavLocalStorage s;
        // One-digit month, day, minute and second show the padding in the stored text, and the 123
        // milliseconds must survive the round trip for the dates to be equal.
        const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9, 123));
        s.setGunSonuTarihi(t);
        QCOMPARE(s.getLocalStorage(QStringLiteral("gunSonuTarihi")), QStringLiteral("2024-03-05 14:07:09.123"));
        QCOMPARE(s.getGunSonuTarihi(), t);
    }

    void siralama()
    {
        KavLocalStorage s;
        s.setSiralama(QStringLiteral("stok"), 3);
        // The choice is kept as text under the name of the list itself, in the same set of keys as
        // the other values.
        QCOMPARE(s.getLocalStorage(QStringLiteral("stok")), QStringLiteral("3"));
        QCOMPARE(s.getSiralama(QStringLiteral("stok")), qint64(3));
        // A damaged value reads as "no choice" rather than failing the list that asks.
        s.setLocalStorageString(QStringLiteral("musteri"), QStringLiteral("x1"));
        QCOMPARE(s.getSiralama(QStringLiteral("musteri")), qint64(-1));
    }

    // getLocalStorageJson takes no key: it reads the value under "donusumDetayJson" and parses it.
    // A null value gives an empty map, the same as a key that was never set.
    void donusumDetayJson()
    {
        KavLocalStorage s;
        s.setLocalStorageString(QStringLiteral("donusumDetayJson"), QStringLiteral("{\"A\":[1,2]}"));
        QCOMPARE(s.getLocalStorageJson().toMap().value(QStringLiteral("A")).toList().size(), 2);
        s.setLocalStorageString(QStringLiteral("donusumDetayJson"), QString());
        QCOMPARE(s.getLocalStorageJson(), QVariant(QVariantMap()));
    }
};

KAV_TEST(KavLocalStorageTest)
#include "tst_KavLocalStorageTest.moc"
