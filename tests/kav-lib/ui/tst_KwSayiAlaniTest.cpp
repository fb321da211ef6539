#include "KavTestRegistry.h"
#include "KwSayiAlani.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Static.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <optional>

// The kit's number field: what it reads, what it refuses and what it keeps.
class KwSayiAlaniTest : public QObject
{
    Q_OBJECT

    static QString snack()
    {
        KwSnackBar *s = KwSnackBar::gorunen();
        return s ? KwTest::metinler(s).join('|') : QString();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void cleanup()
    {
        if (KwSnackBar *s = KwSnackBar::gorunen())
            s->kapat();
    }

    void oku_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<double>("enAz");
        QTest::addColumn<double>("enCok");
        QTest::addColumn<bool>("tamSayi");
        QTest::addColumn<std::optional<double>>("beklenen");
        QTest::addColumn<bool>("sifirOlmaz");
        const std::optional<double> yok;
        QTest::newRow("shown money") << "1.500,50" << 0.0 << 1e9 << false << std::optional<double>(1500.5) << false;
        QTest::newRow("typed") << "1500,5" << 0.0 << 1e9 << false << std::optional<double>(1500.5) << false;
        QTest::newRow("other programs") << "1,500.50" << 0.0 << 1e9 << false << std::optional<double>(1500.5) << false;
        QTest::newRow("junk") << "12a" << 0.0 << 1e9 << false << yok << false;
        QTest::newRow("empty") << "" << 0.0 << 1e9 << false << yok << false;
        QTest::newRow("negative") << "-3" << 0.0 << 1e9 << false << yok << false;
        QTest::newRow("negative allowed") << "-3" << -10.0 << 10.0 << false << std::optional<double>(-3) << false;
        QTest::newRow("over the top") << "10001" << 0.0 << 10000.0 << false << yok << false;
        QTest::newRow("the top itself") << "10000" << 0.0 << 10000.0 << false << std::optional<double>(10000) << false;
        QTest::newRow("fraction of a count") << "2,5" << 0.0 << 1e9 << true << yok << false;
        QTest::newRow("whole count") << "25" << 0.0 << 1e9 << true << std::optional<double>(25) << false;
        QTest::newRow("nothing to make") << "0" << 0.0 << 1e9 << false << yok << true;
        QTest::newRow("zero count") << "0" << 0.0 << 1e9 << false << std::optional<double>(0) << false;
    }
    void oku()
    {
        QFETCH(QString, metin);
        QFETCH(double, enAz);
        QFETCH(double, enCok);
        QFETCH(bool, tamSayi);
        QFETCH(std::optional<double>, beklenen);
        QFETCH(bool, sifirOlmaz);
        KwSayiAlani::Ayarlar a;
        a.enAz = enAz;
        a.enCok = enCok;
        a.tamSayi = tamSayi;
        a.sifirOlmaz = sifirOlmaz;
        QCOMPARE(KwSayiAlani::oku(metin, a), beklenen);
    }

    // Typing: each good value is taken at once; a key that makes junk is turned away with
    // the warning and the value stays.
    void yazarkenReddeder()
    {
        QList<double> alinan;
        KwSayiAlani::Ayarlar a;
        a.deger = 4;
        a.degisti = [&](double d) { alinan << d; };
        KwSayiAlani alan(a);
        QSignalSpy red(&alan, &KwSayiAlani::reddedildi);
        QCOMPARE(alan.satir()->text(), QString("4"));
        alan.satir()->selectAll();
        QTest::keyClicks(alan.satir(), "12a");
        QCOMPARE(alan.satir()->text(), QString("12"));
        QCOMPARE(alan.deger(), 12.0);
        QCOMPARE(alinan, (QList<double> { 1, 12 }));
        QCOMPARE(red.size(), 1);
        QTRY_VERIFY(snack().contains(Static::getLangData("gecerli_sayi_giriniz")));
        // no minus sign on a quantity
        QTest::keyClick(alan.satir(), Qt::Key_Home);
        QTest::keyClick(alan.satir(), Qt::Key_Minus);
        QCOMPARE(alan.satir()->text(), QString("12"));
        QCOMPARE(red.size(), 2);
        // a pasted junk text changes nothing
        alan.satir()->selectAll();
        alan.satir()->insert("7x");
        QCOMPARE(alan.satir()->text(), QString("12"));
        QCOMPARE(alan.deger(), 12.0);
    }

    // An emptied field, or a text left half-typed, is refused when the field is left or
    // Enter is pressed: the last good value is shown again and stays.
    void birakilincaGeriGelir_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<bool>("enter");
        QTest::newRow("emptied, left") << "" << false;
        QTest::newRow("emptied, enter") << "" << true;
        QTest::newRow("below the least, left") << "0" << false;
    }
    void birakilincaGeriGelir()
    {
        QFETCH(QString, yazilan);
        QFETCH(bool, enter);
        QWidget pencere;
        auto *kolon = new QVBoxLayout(&pencere);
        KwSayiAlani::Ayarlar a;
        a.deger = 2.5;
        a.enAz = 1;
        int gonderilen = 0;
        a.onSubmit = [&](double) { ++gonderilen; };
        auto *alan = new KwSayiAlani(a);
        auto *baska = new QLineEdit;
        kolon->addWidget(alan);
        kolon->addWidget(baska);
        pencere.show();
        pencere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        alan->satir()->setFocus();
        alan->satir()->selectAll();
        QTest::keyClick(alan->satir(), Qt::Key_Delete);
        QTest::keyClicks(alan->satir(), yazilan);
        QCOMPARE(alan->deger(), 2.5);
        QSignalSpy red(alan, &KwSayiAlani::reddedildi);
        if (enter)
            QTest::keyClick(alan->satir(), Qt::Key_Return);
        else
            baska->setFocus();
        QTRY_COMPARE(alan->satir()->text(), QString("2,5"));
        QCOMPARE(alan->deger(), 2.5);
        QCOMPARE(red.size(), 1);
        QTRY_VERIFY(snack().contains(Static::getLangData("gecerli_sayi_giriniz")));
    }

    // A field that takes sums works one out on Enter or when left; one that does not work
    // out, or whose result is out of bounds, is refused and the last value taken stays.
    void hesap_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<double>("beklenen");
        QTest::addColumn<bool>("reddedildi");
        QTest::newRow("sum, enter") << "2*3" << true << 6.0 << false;
        QTest::newRow("sum as shown, left") << "100*1,18" << false << 118.0 << false;
        QTest::newRow("plain number") << "1.500,5" << true << 1500.5 << false;
        // a number typed on the way to a sum is taken as it is typed, and stays
        QTest::newRow("half a sum") << "2*" << true << 2.0 << true;
        QTest::newRow("sum of nothing") << "3-3" << true << 3.0 << true;
        QTest::newRow("sum over the top") << "1000*1000" << true << 1000.0 << true;
        QTest::newRow("division by zero") << "5/0" << false << 5.0 << true;
        QTest::newRow("a sum in brackets") << "(2+3)*2" << true << 10.0 << false;
    }
    void hesap()
    {
        QFETCH(QString, yazilan);
        QFETCH(bool, enter);
        QFETCH(double, beklenen);
        QFETCH(bool, reddedildi);
        QWidget pencere;
        auto *kolon = new QVBoxLayout(&pencere);
        KwSayiAlani::Ayarlar a;
        a.deger = 4;
        a.enCok = 10000;
        a.sifirOlmaz = true;
        a.hesap = true;
        QList<double> gonderilen;
        a.onSubmit = [&](double d) { gonderilen << d; };
        auto *alan = new KwSayiAlani(a);
        auto *baska = new QLineEdit;
        kolon->addWidget(alan);
        kolon->addWidget(baska);
        pencere.show();
        pencere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pencere));
        alan->satir()->setFocus();
        alan->satir()->selectAll();
        QTest::keyClick(alan->satir(), Qt::Key_Delete);
        QSignalSpy red(alan, &KwSayiAlani::reddedildi);
        QTest::keyClicks(alan->satir(), yazilan);
        QCOMPARE(alan->satir()->text(), yazilan);
        if (enter)
            QTest::keyClick(alan->satir(), Qt::Key_Return);
        else
            baska->setFocus();
        QTRY_COMPARE(alan->deger(), beklenen);
        // the field shows what it holds
        QCOMPARE(KwSayiAlani::oku(alan->satir()->text(), a), std::optional<double>(beklenen));
        QCOMPARE(!red.isEmpty(), reddedildi);
        if (enter)
            QCOMPARE(gonderilen, QList<double> { beklenen });
        // a field without sums turns the operator away as it is typed
        KwSayiAlani::Ayarlar duz;
        duz.deger = 4;
        KwSayiAlani sade(duz);
        sade.satir()->selectAll();
        QTest::keyClicks(sade.satir(), QStringLiteral("2*3"));
        QCOMPARE(sade.deger(), 23.0);
    }

    // The value is shown in full, so the shown text reads back as the stored value.
    void tamGosterir_data()
    {
        QTest::addColumn<double>("deger");
        QTest::addColumn<QString>("metin");
        QTest::newRow("three decimals") << 0.125 << "0,125";
        QTest::newRow("large") << 1234567.5 << "1234567,5";
        QTest::newRow("whole") << 12.0 << "12";
    }
    void tamGosterir()
    {
        QFETCH(double, deger);
        KwSayiAlani::Ayarlar a;
        a.deger = deger;
        KwSayiAlani alan(a);
        QTEST(alan.satir()->text(), "metin");
        QCOMPARE(KwSayiAlani::oku(alan.satir()->text(), a), std::optional<double>(deger));
        alan.setDeger(7.25);
        QCOMPARE(alan.satir()->text(), QString("7,25"));
        // a value outside the bounds is not taken
        alan.setDeger(-1);
        QCOMPARE(alan.deger(), 7.25);
        QCOMPARE(alan.satir()->text(), QString("7,25"));
    }
};

KAV_TEST(KwSayiAlaniTest)
#include "tst_KwSayiAlaniTest.moc"
