#include "DosyaKonumlari.h"
#include "IslemSonucu.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwInputField.h"
#include "KwKaydedilmemis.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "Ortak.h"
#include "Static.h"
#include "TestOrtami.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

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

// An editor as the pages build theirs: the record as the service sent it (no note, the
// quantity as text), a text field per key and a number field writing into a copy, and a
// save after which what it holds is what was saved.
class Duzenleyici : public QWidget
{
public:
    QVariantMap kayit { { "ID", 7 }, { "ADI", "Kış" }, { "MIKTAR", "1.5" } };
    QVariantMap kaydedilen = kayit;

    Duzenleyici()
    {
        auto *kolon = new QVBoxLayout(this);
        for (const QString anahtar : { "ADI", "ACIKLAMA" }) {
            KwInputField::Ayarlar a;
            a.value = kayit.value(anahtar).toString();
            a.onChange = [this, anahtar](const QString &t) { kayit.insert(anahtar, t); };
            auto *f = new KwInputField(a);
            f->setObjectName(anahtar);
            kolon->addWidget(f);
        }
        KwSayiAlani::Ayarlar s;
        s.deger = Ortak::sayiGirdisi(kayit.value("MIKTAR")).value_or(0);
        s.degisti = [this](double d) { kayit.insert("MIKTAR", d); };
        auto *miktar = new KwSayiAlani(s);
        miktar->setObjectName("MIKTAR");
        kolon->addWidget(miktar);
        kwKaydedilmemisSor(this, [this] { return !kwAyniDeger(kayit, kaydedilen); });
    }
    void kaydet() { kaydedilen = kayit; }
};

// Types into a field; "\b" is Backspace, "^" selects all first.
void yaz(QWidget *editor, const QString &alan, const QString &tuslar)
{
    auto *satir = editor->findChild<QWidget *>(alan)->findChild<QLineEdit *>();
    QVERIFY(satir);
    satir->setFocus();
    for (const QChar c : tuslar) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(satir, Qt::Key_Backspace);
        else if (c == QLatin1Char('^'))
            QTest::keyClick(satir, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClicks(satir, QString(c));
    }
}

} // namespace

Q_DECLARE_METATYPE(IslemSonucu)

class KwKaydedilmemisTest : public QObject
{
    Q_OBJECT

    // Its own log folder: other tests running alongside write theirs too.
    std::unique_ptr<TestOrtami> m_ortam;

private Q_SLOTS:
    void initTestCase()
    {
        m_ortam = std::make_unique<TestOrtami>(false);
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
    }
    void cleanupTestCase() { m_ortam.reset(); }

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

    // Whether back asks is a matter of the values held against those read or last saved,
    // not of keys pressed: typed and erased back is no change, a number typed in another
    // form is the same number.
    void degerlereGoreSorar_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("tuslar");
        QTest::addColumn<bool>("kaydet");
        // typed after the save
        QTest::addColumn<QString>("sonra");
        QTest::addColumn<bool>("soruldu");
        QTest::newRow("name typed and erased") << "ADI" << "x\b" << false << "" << false;
        QTest::newRow("note the record lacked, typed and erased") << "ACIKLAMA" << "ab\b\b" << false << "" << false;
        QTest::newRow("name changed") << "ADI" << "x" << false << "" << true;
        QTest::newRow("name emptied") << "ADI" << "\b\b\b" << false << "" << true;
        QTest::newRow("name changed, saved") << "ADI" << "x" << true << "" << false;
        QTest::newRow("name changed, saved, erased back") << "ADI" << "x" << true << "\b" << true;
        QTest::newRow("quantity 1,50 over 1,5") << "MIKTAR" << "^1,50" << false << "" << false;
        QTest::newRow("quantity changed") << "MIKTAR" << "^1,75" << false << "" << true;
        QTest::newRow("quantity changed, saved") << "MIKTAR" << "^2" << true << "" << false;
    }
    void degerlereGoreSorar()
    {
        QFETCH(QString, alan);
        QFETCH(QString, tuslar);
        QFETCH(bool, kaydet);
        QFETCH(QString, sonra);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto ana = nav.push(new QLabel(QStringLiteral("ana")), QStringLiteral("/"));
        auto *editor = new Duzenleyici;
        auto gorev = nav.push(editor, QStringLiteral("/editor"));
        yigin.show();
        yaz(editor, alan, tuslar);
        if (kaydet)
            editor->kaydet();
        yaz(editor, alan, sonra);
        KwBetik betik;
        betik.onay(false);
        bekle(nav.geri());
        QTEST(!betik.sorulanlar.isEmpty(), "soruldu");
        QFETCH(bool, soruldu);
        QCOMPARE(nav.derinlik(), soruldu ? 2 : 1);
    }

    // What counts as nothing and what as the same number, and what stays a change.
    void ayniDeger_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("ayni");
        QTest::newRow("null and empty text") << QVariant() << QVariant(QString()) << true;
        QTest::newRow("absent key and empty list") << QVariant(QVariantMap {})
                                                   << QVariant(QVariantMap { { "SAYFALAR", QVariantList {} } }) << true;
        QTest::newRow("nested record's null") << QVariant(QVariantList { QVariantMap { { "A", 1 }, { "B", QVariant() } } })
                                              << QVariant(QVariantList { QVariantMap { { "A", 1 }, { "B", "" } } }) << true;
        QTest::newRow("number and its text") << QVariant(5) << QVariant("5") << true;
        QTest::newRow("flag and 1") << QVariant(true) << QVariant(1) << true;
        QTest::newRow("zero is not empty") << QVariant(0) << QVariant(QString()) << false;
        QTest::newRow("a trailing space") << QVariant("Kış") << QVariant("Kış ") << false;
        QTest::newRow("a letter's case") << QVariant("Kış") << QVariant("kış") << false;
        QTest::newRow("two texts of one number") << QVariant("1,5") << QVariant("1,50") << false;
        QTest::newRow("order of a list") << QVariant(QVariantList { 1, 2 }) << QVariant(QVariantList { 2, 1 }) << false;
        QTest::newRow("a number and a word") << QVariant(5) << QVariant("beş") << false;
    }
    void ayniDeger()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QTEST(kwAyniDeger(a, b), "ayni");
        QTEST(kwAyniDeger(b, a), "ayni");
    }

    // A failed save says the service's reason (the general text when it sent none) and
    // whether anything was kept, and goes into the error log under what failed: a noun heads
    // its reason, a whole sentence is not run into it with a colon.
    void kayitHatasi_data()
    {
        QTest::addColumn<IslemSonucu>("c");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("ne");
        QTest::addColumn<QString>("gunlukBasi");
        const QString sayim = QStringLiteral("Sayım");
        QTest::newRow("refused with a reason") << kayitCevabi(2, true, 200, "Stok yetersiz")
                                               << "Stok yetersiz\nHiçbir şey kaydedilmedi." << sayim << "Sayım: ";
        QTest::newRow("no such path") << kayitCevabi(99, false, 404, "")
                                      << "İşlem sırasında bir hata oluştu!\nHiçbir şey kaydedilmedi." << sayim
                                      << "Sayım: ";
        QTest::newRow("lost answer") << kayitCevabi(99, false, 0, "")
                                     << "İşlem sırasında bir hata oluştu!\nCevap alınamadı: kaydedilip kaydedilmediği belli değil."
                                     << sayim << "Sayım: ";
        QTest::newRow("server error page") << kayitCevabi(99, false, 500, "")
                                           << "İşlem sırasında bir hata oluştu!\nCevap alınamadı: kaydedilip kaydedilmediği belli değil."
                                           << sayim << "Sayım: ";
        QTest::newRow("service not reached") << ulasilamayan() << "Servise bağlanılamadı.\nHiçbir şey kaydedilmedi."
                                             << sayim << "Sayım: ";
        QTest::newRow("a sentence of what failed")
            << kayitCevabi(0, true, 200, "Depo kapalı") << "Depo kapalı\nHiçbir şey kaydedilmedi."
            << "Cari atanamadı." << "Cari atanamadı.\nDepo kapalı\n";
    }
    void kayitHatasi()
    {
        QFETCH(IslemSonucu, c);
        QFETCH(QString, ne);
        QFETCH(QString, gunlukBasi);
        const QStringList once = TestOrtami::hataGunlukleri();
        QTEST(kwKayitHatasi(ne, c), "metin");
        QString icerik;
        QTRY_VERIFY(!(icerik = TestOrtami::yeniHataGunlukleri(once)).isEmpty());
        QVERIFY2(icerik.startsWith(gunlukBasi), qPrintable(icerik));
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
