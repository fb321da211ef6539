#include "DosyaKonumlari.h"
#include "IslemSonucu.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwKaydedilmemis.h"
#include "KwNavigator.h"
#include "Static.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>

namespace {

IslemSonucu kayitCevabi(std::optional<qint64> kod, bool servisKodu, int http, const QString &mesaj)
{
    IslemSonucu c;
    c.Sonuc = kod;
    c.servisKodu = servisKodu;
    c.httpDurumu = http;
    c.SonucMesaji = mesaj;
    return c;
}

// The request never reached the service: nothing was done.
IslemSonucu ulasilamayan()
{
    IslemSonucu c = kayitCevabi(99, false, 0, "");
    c.ulasilamadi = true;
    return c;
}

} // namespace

Q_DECLARE_METATYPE(IslemSonucu)

class KwKaydedilmemisTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    // Back from a page with unsaved changes asks; No stays, Yes leaves. With nothing
    // changed it leaves without a question.
    void geriSorar_data()
    {
        QTest::addColumn<bool>("degisti");
        QTest::addColumn<QVariant>("yanit");
        QTest::addColumn<bool>("soruldu");
        QTest::addColumn<int>("derinlik");
        QTest::newRow("unchanged") << false << QVariant() << false << 1;
        QTest::newRow("changed, no") << true << QVariant(false) << true << 2;
        QTest::newRow("changed, yes") << true << QVariant(true) << true << 1;
    }
    void geriSorar()
    {
        QFETCH(bool, degisti);
        QFETCH(QVariant, yanit);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto ana = nav.push(new QLabel(QStringLiteral("ana")), QStringLiteral("/"));
        auto *form = new QLabel(QStringLiteral("form"));
        kwKaydedilmemisSor(form, [&degisti] { return degisti; });
        auto gorev = nav.push(form, QStringLiteral("/form"));
        KwBetik betik;
        if (yanit.isValid())
            betik.onay(yanit.toBool());
        bekle(nav.geri());
        QTEST(!betik.sorulanlar.isEmpty(), "soruldu");
        QTEST(nav.derinlik(), "derinlik");
    }

    // A failed save says the service's reason (the general text when it sent none) and
    // whether anything was kept, and goes into the error log.
    void kayitHatasi_data()
    {
        QTest::addColumn<IslemSonucu>("c");
        QTest::addColumn<QString>("metin");
        QTest::newRow("refused with a reason") << kayitCevabi(2, true, 200, "Stok yetersiz")
                                               << "Stok yetersiz\nHiçbir şey kaydedilmedi.";
        QTest::newRow("no such path") << kayitCevabi(99, false, 404, "")
                                      << "İşlem sırasında bir hata oluştu!\nHiçbir şey kaydedilmedi.";
        QTest::newRow("lost answer") << kayitCevabi(99, false, 0, "")
                                     << "İşlem sırasında bir hata oluştu!\nCevap alınamadı: kaydedilip kaydedilmediği belli değil.";
        QTest::newRow("server error page") << kayitCevabi(99, false, 500, "")
                                           << "İşlem sırasında bir hata oluştu!\nCevap alınamadı: kaydedilip kaydedilmediği belli değil.";
        QTest::newRow("service not reached") << ulasilamayan() << "Servise bağlanılamadı.\nHiçbir şey kaydedilmedi.";
    }
    void kayitHatasi()
    {
        QFETCH(IslemSonucu, c);
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        const QStringList once = gunluk.entryList(QDir::Files);
        QTEST(kwKayitHatasi(QStringLiteral("Sayım"), c), "metin");
        QStringList yeni;
        QTRY_VERIFY((yeni = gunluk.entryList(QDir::Files)).size() > once.size());
        for (const QString &o : once)
            yeni.removeAll(o);
        QFile f(gunluk.filePath(yeni.first()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString icerik = QString::fromUtf8(f.readAll());
        QVERIFY2(icerik.startsWith(QStringLiteral("Sayım: ")), qPrintable(icerik));
        QFETCH(QString, metin);
        QVERIFY2(icerik.contains(metin), qPrintable(icerik));
    }

    // A screen's own text of what failed heads the message, once: the general text is not
    // repeated under it when the service sent none. A failed read says nothing of what was
    // kept. Both are logged.
    void islemHatasi_data()
    {
        QTest::addColumn<bool>("okuma");
        QTest::addColumn<IslemSonucu>("c");
        QTest::addColumn<QString>("metin");
        QTest::newRow("refused with a reason") << false << kayitCevabi(0, true, 200, "Depo kapalı")
                                               << "Kayıt başarısız\nDepo kapalı\nHiçbir şey kaydedilmedi.";
        QTest::newRow("refused, no text") << false << kayitCevabi(0, true, 200, "")
                                          << "Kayıt başarısız\nHiçbir şey kaydedilmedi.";
        QTest::newRow("lost answer") << false << kayitCevabi(99, false, 0, "")
                                     << "Kayıt başarısız\nCevap alınamadı: kaydedilip kaydedilmediği belli değil.";
        QTest::newRow("read, with a reason") << true << kayitCevabi(0, true, 200, " Depo kapalı ")
                                             << "Kayıt başarısız\nDepo kapalı";
        QTest::newRow("read, no text") << true << kayitCevabi(99, false, 0, "") << "Kayıt başarısız";
        QTest::newRow("save, service not reached")
            << false << ulasilamayan()
            << "Kayıt başarısız\nServise bağlanılamadı.\nHiçbir şey kaydedilmedi.";
        QTest::newRow("read, service not reached") << true << ulasilamayan() << "Kayıt başarısız\nServise bağlanılamadı.";
    }
    void islemHatasi()
    {
        QFETCH(bool, okuma);
        QFETCH(IslemSonucu, c);
        QFETCH(QString, metin);
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        const QStringList once = gunluk.entryList(QDir::Files);
        const QString ne = QStringLiteral("Kayıt başarısız");
        QCOMPARE(okuma ? kwOkumaHatasi(ne, c) : kwIslemHatasi(ne, c), metin);
        QStringList yeni;
        QTRY_VERIFY((yeni = gunluk.entryList(QDir::Files)).size() > once.size());
        for (const QString &o : once)
            yeni.removeAll(o);
        QCOMPARE(yeni.size(), 1);
        QFile f(gunluk.filePath(yeni.first()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString icerik = QString::fromUtf8(f.readAll());
        QVERIFY2(icerik.contains(metin.section(QLatin1Char('\n'), -1)), qPrintable(icerik));
    }
};

KAV_TEST(KwKaydedilmemisTest)
#include "tst_KwKaydedilmemisTest.moc"
