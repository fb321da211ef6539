/*
 * Exercises sign-in by SMS code, first on MobilGirisBack alone and then through the widgets of
 * MobilGirisPage. smsGonder() looks the phone number up at a fake central service and, when a user
 * is found, sends a code through smsGonderici, which the tests replace so that the message lands
 * in m_smsler. sonKod() cuts the code out of the newest message, and smsDogrula() is then tried
 * with right and wrong codes. The service's answer may be read from cevap() only after the right
 * code. A code stops being accepted after too many wrong tries or when the countdown reaches 0.
 */
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "MobilGirisBack.h"
#include "MobilGirisPage.h"
#include "TestOrtami.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <memory>

namespace {

const QString yol = QStringLiteral("/api/Tanimlamalar/KullaniciBilgileriGetir");
// Plain marker texts: the tests compare this map as a whole and never look inside the values.
const QVariantMap cevap { { "KullaniciAdi", "sifreli-ad" }, { "Sifre", "sifreli-sifre" },
    { "ServisAdresleri", "sifreli-liste" } };
} // namespace

// QTest runs all slots on one object, with init() before and cleanup() after each slot and each
// data row, so a member keeps its value between cases unless those two reset it.
class MobilGirisTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestOrtami> m_ortam;
    std::unique_ptr<FakeService> m_merkez;
    std::unique_ptr<KwBetik> m_betik;
    // One entry per message sent, written as phone, a bar, then text.
    QStringList m_smsler;

    // A back whose SMS goes to m_smsler and whose central service is the fake.
    std::unique_ptr<MobilGirisBack> back()
    {
        auto b = std::make_unique<MobilGirisBack>();
        b->merkezAdresi = m_merkez->adres();
        // The parameters are taken by value, so they live in the coroutine itself. The lambda
        // holds this, so the back must not outlive the test object.
        b->smsGonderici = [this](QString metin, QString telefon) -> QCoro::Task<void> {
            m_smsler << telefon + "|" + metin;
            co_return;
        };
        return b;
    }
    // Takes what follows the first " : ", so "5551234567|Doğrulama kodunuz : 0427" gives "0427".
    // The list must not be empty, so a send has to succeed first.
    QString sonKod() const { return m_smsler.last().section(" : ", 1); }

private Q_SLOTS:
    void init()
    {
        m_ortam = std::make_unique<TestOrtami>();
        m_merkez = std::make_unique<FakeService>();
        // The default is a found user; a case that needs another answer sets its own for the same
        // path.
        m_merkez->sonucVer(yol, 1, cevap);
        m_betik = std::make_unique<KwBetik>();
        // Alerts the code does not wait for are answered too, so that they are counted.
        for (int i = 0; i < 4; ++i)
            m_betik->onay(true);
        m_smsler.clear();
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(). Without the resets, the next init() would
        // build each new object while the old one still existed, because the assignment destroys
        // the old one last.
        m_betik.reset();
        m_merkez.reset();
        m_ortam.reset();
    }

    void kodDortRakamGuvenliKaynaktan()
    {
        QSet<QString> gorulen;
        for (int i = 0; i < 300; ++i) {
            const QString k = MobilGirisBack::dogrulamaKoduOlustur();
            QVERIFY2(QRegularExpression("^[0-9]{4}$").match(k).hasMatch(), qPrintable(k));
            gorulen << k;
        }
        // 300 draws from 10000 codes give about 296 different ones, so 200 leaves ample room for
        // chance repeats while a constant or narrow generator still fails.
        QVERIFY(gorulen.size() > 200);
    }

    void kullaniciAramasi_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QVariant>("json");
        QTest::addColumn<bool>("bulundu");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("bulundu") << 1 << QVariant(cevap) << true << "";
        // Success with no data means the number is not registered; it must not count as found.
        QTest::newRow("kayitli degil") << 1 << QVariant() << false << "";
        // The full answer is sent along with code 5 to show that the result code decides, not the
        // presence of data.
        QTest::newRow("servis hatasi") << 5 << QVariant(cevap) << false << "Merkez bakımda";
    }
    // A failing central service: the one alert, and the error log keeps its text.
    void kullaniciAramasi()
    {
        QFETCH(int, kod);
        QFETCH(QVariant, json);
        QFETCH(bool, bulundu);
        QFETCH(QString, mesaj);
        m_merkez->sonucVer(yol, kod, json, mesaj);
        // Taken before the call, so that the check at the end looks only at log text added by this
        // row.
        const QStringList once = TestOrtami::hataGunlukleri();
        auto b = back();
        QCOMPARE(bekle(b->smsGonder(nullptr, "555123")), bulundu);
        // The number goes out as typed, fewer than ten digits included.
        QCOMPARE(m_merkez->isteklerYolu(yol).size(), 1);
        QCOMPARE(m_merkez->isteklerYolu(yol).first().form.value("telefonNo"), QString("555123"));
        QCOMPARE(b->kodGonderildi(), bulundu);
        QCOMPARE(m_smsler.size(), bulundu ? 1 : 0);
        // An unknown number and a service error both show the same single alert; a found user sees
        // none.
        QCOMPARE(m_betik->sorulanlar, bulundu ? QStringList() : QStringList { "showAlert: Uyarı" });
        if (!mesaj.isEmpty())
            QTRY_VERIFY2(TestOrtami::yeniHataGunlukleri(once).contains(mesaj), qPrintable(TestOrtami::yeniHataGunlukleri(once)));
    }

    void merkezeUlasilamaz()
    {
        // The good answer from init() is still set, so the failure can come only from the cut
        // connection.
        m_merkez->arizaEkle(FakeService::Ariza::BaglantiKes);
        auto b = back();
        QVERIFY(!bekle(b->smsGonder(nullptr, "5551234567")));
        QVERIFY(!b->kodGonderildi());
        QCOMPARE(m_betik->sorulanlar, QStringList { "showAlert: Uyarı" });
    }

    void dogruKodCevabiVerir()
    {
        auto b = back();
        QVERIFY(bekle(b->smsGonder(nullptr, "5551234567")));
        QCOMPARE(m_smsler.size(), 1);
        QVERIFY(m_smsler.first().startsWith("5551234567|Doğrulama kodunuz : "));
        QCOMPARE(b->geriSayim(), 60);
        // The answer stays inside until the code is right.
        QVERIFY(b->cevap().isEmpty());
        QCOMPARE(b->smsDogrula(""), MobilGirisBack::Dogrulama::Yanlis);
        // The real code may happen to be 0000, and then 1111 serves as the wrong one.
        const QString yanlis = sonKod() == "0000" ? "1111" : "0000";
        QCOMPARE(b->smsDogrula(yanlis), MobilGirisBack::Dogrulama::Yanlis);
        QVERIFY(b->cevap().isEmpty());
        QCOMPARE(b->smsDogrula(sonKod()), MobilGirisBack::Dogrulama::Dogru);
        QCOMPARE(b->cevap(), cevap);
    }

    void besYanlistanSonraYeniKod()
    {
        auto b = back();
        QVERIFY(bekle(b->smsGonder(nullptr, "5551234567")));
        const QString kod = sonKod();
        const QString yanlis = kod == "0000" ? "1111" : "0000";
        // Starts at 1 and so makes one try fewer than the limit. With a limit of 5 it makes four,
        // and the next call is the fifth, which asks for a new code.
        for (int i = 1; i < MobilGirisBack::enCokYanlis; ++i)
            QCOMPARE(b->smsDogrula(yanlis), MobilGirisBack::Dogrulama::Yanlis);
        QCOMPARE(b->smsDogrula(yanlis), MobilGirisBack::Dogrulama::YeniKodGerekli);
        // Once the limit is reached even the right code is refused.
        QCOMPARE(b->smsDogrula(kod), MobilGirisBack::Dogrulama::YeniKodGerekli);
        QVERIFY(b->cevap().isEmpty());
        // The countdown ends with the code: the page offers a new one at once.
        QCOMPARE(b->geriSayim(), 0);

        QVERIFY(bekle(b->smsGonder(nullptr, "5551234567")));
        QCOMPARE(m_smsler.size(), 2);
        // The new code can equal the old one by chance, and then the old one would rightly be
        // accepted.
        if (sonKod() != kod)
            QCOMPARE(b->smsDogrula(kod), MobilGirisBack::Dogrulama::Yanlis);
        // Accepted after another wrong try, which shows that the count of wrong tries began again
        // with the new code.
        QCOMPARE(b->smsDogrula(sonKod()), MobilGirisBack::Dogrulama::Dogru);
    }

    void sayfaBesYanlistanSonraHemenYeniKodIster()
    {
        MobilGirisPage sayfa;
        sayfa.back().merkezAdresi = m_merkez->adres();
        sayfa.back().smsGonderici = [this](QString metin, QString telefon) -> QCoro::Task<void> {
            m_smsler << telefon + "|" + metin;
            co_return;
        };
        QVERIFY(bekle(sayfa.back().smsGonder(nullptr, "5551234567")));
        const QString yanlis = sonKod() == "0000" ? "1111" : "0000";
        auto *kod = sayfa.findChild<QLineEdit *>("kod");
        auto *dogrula = sayfa.findChild<QPushButton *>("dogrula");
        for (int i = 0; i < MobilGirisBack::enCokYanlis; ++i) {
            // Filled in anew each round, because a wrong try empties the field.
            kod->setText(yanlis);
            dogrula->click();
        }
        QCOMPARE(dogrula->text(), QString("Kodu tekrar gönder"));
        // The same button now sends instead of checking, hence the second message and the
        // countdown back at 60.
        dogrula->click();
        QTRY_COMPARE(m_smsler.size(), 2);
        QCOMPARE(sayfa.back().geriSayim(), 60);
    }

    void sureBitinceKodGecmez()
    {
        auto b = back();
        // Set before the send, so that the 60 steps of the countdown take about 60 ms instead of a
        // minute.
        b->saniyeMs = 1;
        QVERIFY(bekle(b->smsGonder(nullptr, "5551234567")));
        QTRY_COMPARE(b->geriSayim(), 0);
        QCOMPARE(b->smsDogrula(sonKod()), MobilGirisBack::Dogrulama::YeniKodGerekli);
    }

    void sayfaAdimlari()
    {
        MobilGirisPage sayfa;
        sayfa.back().merkezAdresi = m_merkez->adres();
        sayfa.back().smsGonderici = [this](QString metin, QString telefon) -> QCoro::Task<void> {
            m_smsler << telefon + "|" + metin;
            co_return;
        };
        auto *telefon = sayfa.findChild<QLineEdit *>("telefon");
        // Thirteen digits among other characters: the letter and the dash are dropped and the
        // first ten digits stay. Key events are used so that the field filters them as it does
        // real typing.
        QTest::keyClicks(telefon, "5a55-1234567890");
        QCOMPARE(telefon->text(), QString("5551234567"));
        sayfa.findChild<QPushButton *>("girisYap")->click();
        // The click only starts the lookup, so the result is polled for.
        QTRY_VERIFY(sayfa.back().kodGonderildi());
        auto *dogrula = sayfa.findChild<QPushButton *>("dogrula");
        QCOMPARE(dogrula->text(), QString("(60) Doğrula"));
        auto *kod = sayfa.findChild<QLineEdit *>("kod");
        QCOMPARE(kod->maxLength(), 4);
        kod->setText(sonKod() == "0000" ? "1111" : "0000");
        dogrula->click();
        QCOMPARE(kod->text(), QString());
    }
};

KAV_TEST(MobilGirisTest)
#include "tst_MobilGirisTest.moc"
