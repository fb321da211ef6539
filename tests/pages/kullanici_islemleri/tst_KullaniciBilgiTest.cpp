/*
 * Checks how a user record becomes label and value rows, first as plain data from
 * KullaniciBilgiPage::satirlar() and then as the labels of a built page. Page tests find labels by
 * object name, "etiket:" or "deger:" plus the zero-based row index, so the row order is part of
 * what they fix. The language file is loaded once before the tests because the expected labels are
 * Turkish texts.
 */
#include "KavTestRegistry.h"
#include "KullaniciBilgiPage.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QLabel>
#include <QTest>

class KullaniciBilgiTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    // Seven fields give six rows: FIRMNR and CLIENT_NAME share the third, so 3 and "Merkez" become
    // "3 - Merkez".
    void satirlar()
    {
        const auto l = KullaniciBilgiPage::satirlar({ { "SLSMAN_USERNAME", "ali" }, { "SLSMAN_PASSWORD", "x" },
            { "FIRMNR", 3 }, { "CLIENT_NAME", "Merkez" }, { "SPECODE", "S1" }, { "CYPHCODE", "Y1" },
            { "TELNUMBER", "0555 111 22 33" } });
        QStringList etiketler, degerler;
        for (const auto &s : l) {
            etiketler << s.etiket;
            degerler << s.deger;
        }
        QCOMPARE(etiketler,
            (QStringList { "Kullanıcı Adı", "Şifre", "Açıklama", "Özel Kod", "Yetki Kodu", "Telefon" }));
        QCOMPARE(degerler,
            (QStringList { "ali", KullaniciBilgiPage::sifreMaskesi, "3 - Merkez", "S1", "Y1", "0555 111 22 33" }));
    }

    void aciklama_data()
    {
        QTest::addColumn<QVariantMap>("kullanici");
        QTest::addColumn<QString>("metin");
        QTest::newRow("both") << QVariantMap { { "FIRMNR", 3 }, { "CLIENT_NAME", "Merkez" } } << "3 - Merkez";
        // A missing or null FIRMNR reads as 0, and the separator stays even when no client name
        // follows it.
        QTest::newRow("neither") << QVariantMap {} << "0 - ";
        QTest::newRow("null firm") << QVariantMap { { "FIRMNR", QVariant() }, { "CLIENT_NAME", "Şube" } } << "0 - Şube";
    }
    void aciklama()
    {
        QFETCH(QVariantMap, kullanici);
        // Index 2 is the description row; a row inserted before it would make this test read the
        // wrong value.
        QTEST(KullaniciBilgiPage::satirlar(kullanici).at(2).deger, "metin");
    }

    // No value, no second line: the phone row shows its label alone.
    void telefonsuzKullanici()
    {
        KullaniciBilgiPage sayfa({ { "SLSMAN_USERNAME", "ali" } });
        QCOMPARE(sayfa.findChild<QLabel *>("etiket:5")->text(), QString("Telefon"));
        QVERIFY(!sayfa.findChild<QLabel *>("deger:5"));
        QCOMPARE(sayfa.findChild<QLabel *>("deger:0")->text(), QString("ali"));
    }

    // Neither the password nor its stored (enciphered) form reaches a text of the page, and
    // the mask does not tell its length.
    void sifreGorunmez_data()
    {
        QTest::addColumn<QString>("sifre");
        QTest::newRow("short") << "a1";
        QTest::newRow("plain") << "gizli-Parola.2024";
        QTest::newRow("enciphered") << "U2FsdGVkX19kYXRhZm9yYWxvbmdlcnN0b3JlZHBhc3N3b3Jk==";
    }
    void sifreGorunmez()
    {
        QFETCH(QString, sifre);
        TestOrtami ortam;
        QWidget *sayfa = SayfaKayitlari::yap("KullaniciBilgiPage",
            { { "kullanici", QVariantMap { { "SLSMAN_USERNAME", "ali" }, { "SLSMAN_PASSWORD", sifre } } } });
        QVERIFY(qobject_cast<KullaniciBilgiPage *>(sayfa));
        const QStringList metinler = KwTest::metinler(sayfa);
        QVERIFY(metinler.contains(KullaniciBilgiPage::sifreMaskesi));
        // The search is for a substring, so no other text of the page may happen to contain a
        // sample such as "a1".
        for (const QString &m : metinler)
            QVERIFY2(!m.contains(sifre), qPrintable(m));
        QCOMPARE(sayfa->findChild<QLabel *>("deger:1")->text(), KullaniciBilgiPage::sifreMaskesi);
        // The test deletes the page itself, while ortam is still alive.
        delete sayfa;
    }
};

KAV_TEST(KullaniciBilgiTest)
#include "tst_KullaniciBilgiTest.moc"
