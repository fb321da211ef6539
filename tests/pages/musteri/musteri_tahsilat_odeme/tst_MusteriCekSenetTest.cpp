/*
 * Exercises the cheque and bill form and the card details page, both of which write into a map
 * shared with whoever opened them. A test creates the map and the page, shows the page as a modal
 * where the result matters, types or presses buttons, and then compares the map with the value the
 * modal task returns. The two differ on purpose: typed values reach the map at once, while a
 * dismissed page returns an invalid result. Each test, and each data row, starts with a new
 * environment.
 */
#include "BaseRepository.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwDialogs.h"
#include "KwMetinAlani.h"
#include "KwNavigator.h"
#include "KwTestYardimcisi.h"
#include "Static.h"
#include "TestOrtami.h"
#include "musteri_cek_senet/MusteriCekSenetPage.h"
#include "musteri_tahsilat_odeme/MusteriTahsilatOdemeEkBilgiPage.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Formats a time the way the map stores it. Qt gives three digits of a second, so three zeros are
// added to reach six, as in 2031-05-06 09:30:00.000000.
QString standart(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral("000");
}

// A customer who always has a tax number and has an identity number only when one is passed. The
// creation date lies far back, so a tolerance counted from it would be exceeded in each row that
// checks it.
QVariantMap cari(const QString &tck = QString())
{
    return { { "LOGICALREF", 7 }, { "TCKNO", tck }, { "TAXNR", "1234567890" },
        { "CREATED_DATE", "2001-01-01 00:00:00.000" } };
}

// Empties the field and then types key by key. Real key presses raise the edit signals and meet
// the length limit as a user's would, whereas setText does not emit textEdited.
void yaz(KwMetinAlani *alan, const QString &metin)
{
    alan->satir()->selectAll();
    alan->satir()->del();
    QTest::keyClicks(alan->satir(), metin);
}

} // namespace

class MusteriCekSenetTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TestOrtami> m_ortam;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    // Qt Test calls this before each data row too, so nothing stored by one row is seen by the
    // next.
    void init() { m_ortam = std::make_unique<TestOrtami>(); }
    void cleanup() { m_ortam.reset(); }

    // Not endorsed: the customer's identity number, else its tax number; endorsed: none.
    void kimlikNoCirodanGelir()
    {
        // Starts as not endorsed and without an identity number, which leaves the tax number as
        // the value to show.
        auto bilgi = std::make_shared<QVariantMap>(QVariantMap { { "ciro", 0 } });
        MusteriCekSenetPage form(bilgi, cari());
        QCOMPARE(form.alan("tcKimlikVergiNo")->metin(), QStringLiteral("1234567890"));
        // Switching to endorsed must empty both the field and the map; switching back must bring
        // the number again from the customer record, as the map no longer holds it.
        form.ciroSecildi(1);
        QCOMPARE(form.alan("tcKimlikVergiNo")->metin(), QString());
        QCOMPARE(bilgi->value("tcKimlikVergiNo").toString(), QString());
        form.ciroSecildi(0);
        QCOMPARE(bilgi->value("tcKimlikVergiNo").toString(), QStringLiteral("1234567890"));
        // With both numbers present the identity number wins. The map is empty here, so a missing
        // endorsement entry counts as not endorsed.
        MusteriCekSenetPage tckli(std::make_shared<QVariantMap>(), cari(QStringLiteral("11111111111")));
        QCOMPARE(tckli.alan("tcKimlikVergiNo")->metin(), QStringLiteral("11111111111"));
    }

    // The tolerance counts from the entry's date, not from the customer record.
    void tolerans_data()
    {
        QTest::addColumn<bool>("kontrol");
        QTest::addColumn<int>("gun");
        QTest::addColumn<int>("saat");
        QTest::addColumn<bool>("gecer");
        QTest::newRow("30 gun") << true << 30 << 0 << true;
        QTest::newRow("31 gun") << true << 31 << 0 << false;
        // 30 days and 23 hours still pass: a started day doesn't count as a day over the limit.
        QTest::newRow("bir gunden az fazla") << true << 30 << 23 << true;
        // With the check switched off even 3000 days pass, so the limit of 30 set in the test is
        // not looked at.
        QTest::newRow("kontrol kapali") << false << 3000 << 0 << true;
    }

    void tolerans()
    {
        QFETCH(bool, kontrol);
        QFETCH(int, gun);
        QFETCH(int, saat);
        QFETCH(bool, gecer);
        Static::ayarlarJsonSistem().insert("CEK_SENET_VADE_KONTROLU", kontrol);
        Static::ayarlarJsonSistem().insert("CEK_SENET_TOLERANS_GUN_SAYISI", 30);
        // The entry lies five days back to separate it from today. A due date 31 days after it is
        // only 26 days from now, so a form counting from today would let it pass and fail the row.
        // It also keeps the due dates away from today, which would bring a question of its own.
        const QDateTime islem = QDateTime(QDate::currentDate().addDays(-5), QTime(9, 30));
        auto bilgi = std::make_shared<QVariantMap>(
            QVariantMap { { "ciro", 0 }, { "vadeTarihi", standart(islem.addDays(gun).addSecs(saat * 3600)) } });
        KwDialogs dialogs;
        auto *form = new MusteriCekSenetPage(bilgi, cari(), islem);
        auto gorev = dialogs.showPageInModal(nullptr, form);
        // Becomes null if the form is destroyed, so the check after the warning can tell an open
        // form from one that is gone.
        QPointer<MusteriCekSenetPage> izle(form);
        form->findChild<QToolButton *>(QStringLiteral("tamamButonu"))->click();
        if (gecer) {
            // An accepted form returns the contents of the shared map.
            QCOMPARE(QCoro::waitFor(gorev).toMap(), *bilgi);
            return;
        }
        QDialog *uyari = nullptr;
        // The form itself is the first open dialog, so the warning is there once a second one
        // appears, and it is the last in the list.
        QTRY_VERIFY((uyari = KwTest::acikDiyaloglar().size() > 1 ? KwTest::acikDiyaloglar().last() : nullptr));
        // The date named is the entry date plus 30 days, the last one that would have been
        // accepted.
        QVERIFY(KwTest::metinler(uyari).contains(QStringLiteral("Tolerans gün sayısı aşılmıştır. En geç vade tarihi ")
            + islem.addDays(30).toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" olmalıdır.")));
        QVERIFY(KwTest::butonaBas(QStringLiteral("Tamam"), uyari) || KwTest::butonaBas(QStringLiteral("tamam"), uyari));
        QTest::qWait(20);
        // The warning must leave the form open so that the date can be corrected. Closing it
        // afterwards ends the modal task with an invalid value, which shows that the refused form
        // handed nothing back.
        QVERIFY(izle && izle->isVisible());
        kwSayfaKapat(form);
        QVERIFY(!QCoro::waitFor(gorev).isValid());
    }

    void bugunkuVadeSorulur_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("evet") << true;
        QTest::newRow("hayir") << false;
    }

    void bugunkuVadeSorulur()
    {
        QFETCH(bool, evet);
        KwBetik betik;
        // The answer is queued before the form asks; the script then replies without a dialog on
        // screen.
        betik.onay(evet);
        // The due date is the present moment, the case in which the form asks before it completes.
        auto bilgi = std::make_shared<QVariantMap>(
            QVariantMap { { "ciro", 0 }, { "vadeTarihi", standart(QDateTime::currentDateTime()) } });
        KwDialogs dialogs;
        auto *form = new MusteriCekSenetPage(bilgi, cari());
        QPointer<MusteriCekSenetPage> izle(form);
        auto gorev = dialogs.showPageInModal(nullptr, form);
        bekle(form->islemiTamamla());
        // Exactly one question, whichever answer follows. Yes completes the modal task with a
        // value; no keeps the form open until the test closes it.
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        if (evet) {
            QVERIFY(QCoro::waitFor(gorev).isValid());
            return;
        }
        QVERIFY(izle && izle->isVisible());
        kwSayfaKapat(form);
        QCoro::waitFor(gorev);
    }

    // Typing writes into the opener's map at once, within each field's limit.
    void alanlarHaritayaYazar_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<int>("sinir");
        QTest::newRow("iban") << "cekIBAN" << 51;
        QTest::newRow("borclu") << "borclu" << 200;
        QTest::newRow("seri") << "seriNo" << 30;
    }

    void alanlarHaritayaYazar()
    {
        QFETCH(QString, anahtar);
        QFETCH(int, sinir);
        auto bilgi = std::make_shared<QVariantMap>();
        MusteriCekSenetPage form(bilgi, cari());
        // Types five characters more than the field takes. For the IBAN that is 56 sevens, of
        // which 51 may reach the map.
        yaz(form.alan(anahtar), QString(sinir + 5, QLatin1Char('7')));
        QCOMPARE(bilgi->value(anahtar).toString(), QString(sinir, QLatin1Char('7')));
    }

    void vadeSecimiYazilir()
    {
        auto bilgi = std::make_shared<QVariantMap>();
        KwBetik betik;
        // Queues the date that the scripted picker returns when the button is clicked.
        betik.tarih(QDate(2031, 5, 6));
        MusteriCekSenetPage form(bilgi, cari());
        form.vadeDugmesi()->click();
        // The map keeps the date with the year first while the button shows it with the day first.
        // The choice arrives asynchronously, hence the retry.
        QTRY_VERIFY(bilgi->value("vadeTarihi").toString().startsWith(QLatin1String("2031-05-06")));
        QVERIFY(form.vadeDugmesi()->text().startsWith(QLatin1String("06.05.2031")));
    }

    // Card details: the plans the rights allow; typed numbers stay after a dismissal.
    void kartBilgileri()
    {
        // Only the plan with reference 2 is allowed. Rights and plans are both stored before the
        // page exists, because it loads them on its own once shown.
        KavLocalStorage().setLocalStorageString(
            "yetki", R"({"YETKI_ROOT":{"BELGE_YETKI":{"YETKILI_ODEME_PLANLARI_TAHSILAT_ODEME":[2]}}})");
        BaseRepository(QStringLiteral("M_SABIT"))
            .insertOrUpdate({ { "TYPE", 1 },
                { "JSON_OBJECT",
                    R"([{"LOGICALREF":1,"CODE":"P1","DEFINITION_":"Peşin"},{"LOGICALREF":2,"CODE":"P2","DEFINITION_":"3 Taksit"}])" } });
        auto ek = std::make_shared<QVariantMap>();
        KwDialogs dialogs;
        auto *sayfa = new MusteriTahsilatOdemeEkBilgiPage(ek);
        auto gorev = dialogs.showPageInModal(nullptr, sayfa);
        // Two plans are stored and one is allowed, so a single plan, P2, must remain after the
        // load.
        QTRY_COMPARE(sayfa->odemePlanlari().size(), 1);
        QCOMPARE(sayfa->odemePlanlari().first().toMap().value("CODE").toString(), QStringLiteral("P2"));
        // Each text is longer than its field takes: 30 typed characters are cut to 25, 20 to 16
        // and 40 to 30.
        yaz(sayfa->alan("CREDITCNO"), QString(30, QLatin1Char('4')));
        yaz(sayfa->alan("BATCHNUM"), QString(20, QLatin1Char('1')));
        yaz(sayfa->alan("DOCODE"), QString(40, QLatin1Char('2')));
        kwSayfaKapat(sayfa);
        // The dismissed page returns nothing, yet the typed numbers are in the opener's map, since
        // they were written during typing.
        QVERIFY(!QCoro::waitFor(gorev).isValid());
        QCOMPARE(ek->value("CREDITCNO").toString(), QString(25, QLatin1Char('4')));
        QCOMPARE(ek->value("BATCHNUM").toString(), QString(16, QLatin1Char('1')));
        QCOMPARE(ek->value("DOCODE").toString(), QString(30, QLatin1Char('2')));

        // Without a plan list in the rights no plan is offered; a missing list does not mean that
        // everything is allowed. This page is never shown, so its load is awaited directly.
        KavLocalStorage().setLocalStorageString("yetki", R"({"YETKI_ROOT":{"BELGE_YETKI":{}}})");
        MusteriTahsilatOdemeEkBilgiPage bos(std::make_shared<QVariantMap>());
        bekle(bos.sabitleriGetir());
        QVERIFY(bos.odemePlanlari().isEmpty());
    }

    // Enter in a card field closes nothing: the details are handed back by the check only.
    void kartBilgileriEnterIleKapanmaz()
    {
        auto ek = std::make_shared<QVariantMap>();
        KwDialogs dialogs;
        auto *sayfa = new MusteriTahsilatOdemeEkBilgiPage(ek);
        auto gorev = dialogs.showPageInModal(nullptr, sayfa);
        QTRY_VERIFY(sayfa->isVisible());
        yaz(sayfa->alan("DOCODE"), QStringLiteral("M-1"));
        // Return is pressed in the five card fields one after the other, since a dialog may react
        // to it from whichever field has the focus.
        for (const char *ad : { "DOCODE", "BATCHNUM", "CREDITCNO", "APPROVENUM", "POSTERMINALNUM" }) {
            QVERIFY2(sayfa->alan(QLatin1String(ad)), ad);
            QTest::keyClick(sayfa->alan(QLatin1String(ad))->satir(), Qt::Key_Return);
        }
        // Gives a close that was only queued the time to happen before the task is checked.
        QTest::qWait(50);
        QVERIFY(!gorev.isReady());
        QVERIFY(sayfa->isVisible());
        // Pressing the check afterwards shows that the page could be completed all along, and that
        // the typed code survived the key presses.
        sayfa->findChild<QToolButton *>(QStringLiteral("tamamButonu"))->click();
        QCOMPARE(QCoro::waitFor(gorev).toMap().value("DOCODE").toString(), QStringLiteral("M-1"));
    }
};

// Registers the class with the shared test runner; the moc include that follows supplies the
// meta-object code of this class.
KAV_TEST(MusteriCekSenetTest)
#include "tst_MusteriCekSenetTest.moc"
