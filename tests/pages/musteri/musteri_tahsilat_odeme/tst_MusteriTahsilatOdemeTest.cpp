/*
 * Tests the collection and payment entry, both through its page and directly through the object
 * behind it that holds amounts, rate, date and kind. Typed text goes from a field into that
 * object, which converts between the currency and the local amount, and a save books one record in
 * the database or, in row mode, hands a row back through the close signal. Pages that the entry
 * opens are answered by the shared environment, which also supplies the rate of 30.5 behind the
 * expected numbers. Rights, settings and answers are set before the step that reads them.
 */
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwMetinAlani.h"
#include "KwSayiAlani.h"
#include "KwSmallCard.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Ortak.h"
#include "TahsilatTestOrtami.h"
#include "musteri_tahsilat_odeme/MusteriTahsilatOdemePage.h"

#include <QAbstractButton>
#include <QAction>
#include <qcoro/qcorotimer.h>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Default arguments for the standard customer. A cpType of 1 is a collection and 2 a payment; a
// tur of 0 means that no kind has been chosen yet.
TahsilatOdemeArgumanlari argumanlar(int cpType = 1, int tur = 0)
{
    TahsilatOdemeArgumanlari a;
    a.cari = TahsilatTestOrtami::cari();
    a.cpType = cpType;
    a.islemTuru = tur;
    return a;
}

// Types as a user does, one character at a time.
void yaz(KwMetinAlani *alan, const QString &metin)
{
    // Deleting the selection is an edit of its own. With an empty text nothing is typed
    // afterwards, which is how the data rows for an emptied field work.
    QLineEdit *s = alan->satir();
    s->selectAll();
    s->del();
    QTest::keyClicks(s, metin);
}

// Names of the kind tiles the page would show. Visibility is asked relative to the page, so this
// works on a page that was never shown itself.
QStringList turKartlari(const QWidget &sayfa)
{
    QStringList l;
    for (const KwSmallCard *k : sayfa.findChildren<KwSmallCard *>()) {
        if (k->isVisibleTo(&sayfa) && k->objectName().startsWith(QLatin1String("turKarti")))
            l << k->objectName();
    }
    return l;
}

} // namespace

class MusteriTahsilatOdemeTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TahsilatTestOrtami> m_o;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init() { m_o = std::make_unique<TahsilatTestOrtami>(); }
    // A message bar still on screen is reached through a static function, so the next test would
    // find it and take it for its own. It is closed while the environment still exists.
    void cleanup()
    {
        if (KwSnackBar::gorunen())
            KwSnackBar::gorunen()->kapat();
        m_o.reset();
    }

    // Only the payment kinds are allowed: a collection closes with the alert, a payment
    // offers the two tiles, which select the kinds themselves.
    void yetkisizTahsilatKapanir()
    {
        // Replaces the default rights from the environment with two payment kinds, so a collection
        // has no kind left to offer.
        TahsilatTestOrtami::yetkiYaz({ -1, -4 });
        KwBetik betik;
        betik.onay(true);
        MusteriTahsilatOdemeBack back(argumanlar(1));
        // The spy has to be connected before the start, because the close signal is raised while
        // the start runs.
        QSignalSpy kapat(&back, &MusteriTahsilatOdemeBack::kapat);
        bekle(back.baslat());
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(kapat.size(), 1);
        // The close hands back an invalid value: nothing was booked.
        QVERIFY(!kapat.first().first().isValid());
    }

    void odemeYalnizIzinliTurler()
    {
        TahsilatTestOrtami::yetkiYaz({ -1, -4 });
        KwBetik betik;
        MusteriTahsilatOdemePage sayfa(argumanlar(2));
        // Payment uses the same four kinds as collection, but only 1 and 4 were granted with a
        // minus sign, so two tiles remain. The order is checked too.
        QCOMPARE(turKartlari(sayfa), (QStringList { "turKarti-1", "turKarti-4" }));
        QVERIFY(betik.sorulanlar.isEmpty());
        bekle(sayfa.tahsilatOdemeKaydet(4));
        QCOMPARE(sayfa.back()->islemTuru(), 4);
        // Emits the tile's own signal as a click would. The handler runs as a task, so the kind is
        // awaited with a retry.
        sayfa.findChild<KwSmallCard *>(QStringLiteral("turKarti-1"))->tiklandi();
        QTRY_COMPARE(sayfa.back()->islemTuru(), 1);
    }

    // An amount of 0 stands for none given and shows as a plain 0; a given amount appears without
    // grouping or decimals.
    void onDoluTutar_data()
    {
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("yok") << 0.0 << "0";
        QTest::newRow("1500") << 1500.0 << "1500";
    }

    void onDoluTutar()
    {
        QFETCH(double, tutar);
        QFETCH(QString, gorunen);
        TahsilatOdemeArgumanlari a = argumanlar();
        a.tutar = tutar;
        MusteriTahsilatOdemePage sayfa(a);
        QCOMPARE(sayfa.tutarAlani()->metin(), gorunen);
    }

    // Enter in a field of the entry saves nothing: the save is the tile's or the check's.
    void enterKaydetmez()
    {
        KwBetik betik;
        // A kind is already chosen and an amount is typed next, so the entry is complete and
        // Return would have something to save.
        MusteriTahsilatOdemePage sayfa(argumanlar(1, 1));
        yaz(sayfa.tutarAlani(), QStringLiteral("100"));
        for (const char *ad : { "tutarAlani", "ypbTutarAlani", "fisNoAlani", "aciklamaAlani" }) {
            auto *alan = sayfa.findChild<KwMetinAlani *>(QLatin1String(ad));
            QVERIFY2(alan, ad);
            QTest::keyClick(alan->satir(), Qt::Key_Return);
        }
        // Leaves time for a save started by Return to reach the table before it is checked for
        // being empty.
        QTest::qWait(50);
        QVERIFY(TahsilatTestOrtami::kayitlar().isEmpty());
        QVERIFY(betik.sorulanlar.isEmpty());
        // The same entry saves at once when asked properly. This shows that the empty table before
        // it was not caused by an entry that could not be saved.
        bekle(sayfa.back()->kayit(1));
        QCOMPARE(TahsilatTestOrtami::kayitlar().size(), 1);
    }

    // A second press of either save while the first save's cheque form is still open starts
    // nothing: one form, one record, of the amount the field shows.
    void ikinciBasisTekKayit_data()
    {
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("ikinci");
        QTest::newRow("check action twice") << "kaydetAksiyonu" << "kaydetAksiyonu";
        QTest::newRow("save tile twice") << "kaydetButonu" << "kaydetButonu";
        QTest::newRow("one of each") << "kaydetAksiyonu" << "kaydetButonu";
    }

    void ikinciBasisTekKayit()
    {
        QFETCH(QString, ilk);
        QFETCH(QString, ikinci);
        // Keeps the cheque form open for 200 ms, the span in which the second press falls. The
        // returned due date lets the first save finish.
        m_o->cevaplayici = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(200));
            co_return QVariantMap { { "vadeTarihi", "2030-01-01 00:00:00.000000" } };
        };
        MusteriTahsilatOdemePage sayfa(argumanlar(1, 2));
        yaz(sayfa.tutarAlani(), QStringLiteral("1.500,50"));
        auto *birinci = sayfa.findChild<QAbstractButton *>(ilk);
        auto *sonraki = sayfa.findChild<QAbstractButton *>(ikinci);
        QVERIFY(birinci && sonraki);
        birinci->click();
        // The second button is already disabled when the first click returns, without a turn of
        // the event loop. Were it disabled later, a quick double press could slip in between.
        QVERIFY(!sonraki->isEnabled());
        // Qt ignores click() on a disabled button, so this press starts nothing.
        sonraki->click();
        QTRY_COMPARE(TahsilatTestOrtami::kayitlar().size(), 1);
        // Waits longer than the 200 ms a form stays open, so a second save would have had time to
        // book its record before the final count.
        QTest::qWait(300);
        QCOMPARE(m_o->acilanlar.size(), 1);
        QCOMPARE(TahsilatTestOrtami::kayitlar().size(), 1);
        // The typed 1.500,50 has a point for thousands and a comma for decimals, so it is booked
        // as 1500.5.
        QCOMPARE(TahsilatTestOrtami::kayitlar().first().value("TOTAL").toDouble(), 1500.5);
        QCOMPARE(Ortak::sayiGirdisi(sayfa.tutarAlani()->metin()), std::optional<double>(1500.5));
    }

    // Typing in either amount field converts into the other at the currency's rate.
    void dovizCevrimi()
    {
        TahsilatOdemeArgumanlari a = argumanlar();
        a.dovizTuru = 1;
        MusteriTahsilatOdemePage sayfa(a);
        yaz(sayfa.tutarAlani(), QStringLiteral("100"));
        // 100 at 30.5 gives 3050. Typing 3050 into the local field then gives 3050 / 30.5 = 100,
        // so the conversion runs both ways without the two fields driving each other off the
        // value.
        QCOMPARE(sayfa.ypbTutarAlani()->metin(), QStringLiteral("3050"));
        QVERIFY(sayfa.ypbTutarAlani()->isVisibleTo(&sayfa));
        yaz(sayfa.ypbTutarAlani(), QStringLiteral("3050"));
        QCOMPARE(sayfa.tutarAlani()->metin(), QStringLiteral("100"));
        QStringList ogeler;
        for (QAction *o : sayfa.dovizMenusu()->menu()->actions())
            ogeler << o->text();
        // Only the chosen foreign currency carries its rate in the menu, written with two decimals
        // and the short name of the local currency. EUR has a rate as well but is not chosen.
        QCOMPARE(ogeler, (QStringList { "TRY", "USD (30,50 TL)", "EUR" }));
    }

    // Either amount takes only a number: junk, a sign or an emptied field leaves the last
    // amount and its conversion as they stood, and the save books that amount.
    void tutarAlanlari_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<double>("ypb");
        // The field is emptied and the letters are refused, so the 100 typed earlier and its 3050
        // stay.
        QTest::newRow("letters") << "tutarAlani" << "abc" << 100.0 << 3050.0;
        // The digits before the letter count and the letter is dropped: 12 x 30.5 = 366.
        QTest::newRow("a letter after digits") << "tutarAlani" << "12a" << 12.0 << 366.0;
        QTest::newRow("emptied") << "tutarAlani" << "" << 100.0 << 3050.0;
        // The sign is dropped and the digit kept, so the amount is 5 and not -5, and the local
        // amount is 5 x 30.5 = 152.5.
        QTest::newRow("a minus sign") << "tutarAlani" << "-5" << 5.0 << 152.5;
        // Both ways of grouping mean the same number. The last separator is the decimal one,
        // giving 1500.5 x 30.5 = 45765.25.
        QTest::newRow("grouped with a comma decimal") << "tutarAlani" << "1.500,50" << 1500.5 << 45765.25;
        QTest::newRow("grouped with a point decimal") << "tutarAlani" << "1,500.50" << 1500.5 << 45765.25;
        QTest::newRow("local letters") << "ypbTutarAlani" << "abc" << 100.0 << 3050.0;
        QTest::newRow("local emptied") << "ypbTutarAlani" << "" << 100.0 << 3050.0;
        // The local amount drives the other one here: 61 / 30.5 = 2.
        QTest::newRow("local amount") << "ypbTutarAlani" << "61" << 2.0 << 61.0;
    }

    void tutarAlanlari()
    {
        QFETCH(QString, alan);
        QFETCH(QString, yazilan);
        QFETCH(double, tutar);
        QFETCH(double, ypb);
        TahsilatOdemeArgumanlari a = argumanlar(1, 1);
        a.dovizTuru = 1;
        MusteriTahsilatOdemePage sayfa(a);
        // Gives both fields a known amount first, so that refused input has something to fall back
        // to: 100 and 3050.
        yaz(sayfa.tutarAlani(), QStringLiteral("100"));
        yaz(sayfa.findChild<KwSayiAlani *>(alan), yazilan);
        QCOMPARE(sayfa.tutarAlani()->deger(), tutar);
        QCOMPARE(sayfa.ypbTutarAlani()->deger(), ypb);
        // The texts are compared as numbers because their formatting may differ from the field's;
        // what counts is that the object behind the page holds the same amounts as the fields.
        QCOMPARE(Ortak::sayiGirdisi(sayfa.back()->tutarMetni()), std::optional<double>(tutar));
        QCOMPARE(Ortak::sayiGirdisi(sayfa.back()->ypbTutarMetni()), std::optional<double>(ypb));
        // leaving the field shows the value it holds
        QTest::keyClick(sayfa.findChild<KwSayiAlani *>(alan)->satir(), Qt::Key_Return);
        // While the user types, the field may still show an empty or partial text. After Return it
        // must show the amount it holds, in whichever of the two fields was typed.
        QCOMPARE(Ortak::sayiGirdisi(sayfa.findChild<KwSayiAlani *>(alan)->metin()),
            std::optional<double>(alan == QLatin1String("tutarAlani") ? tutar : ypb));
        bekle(sayfa.back()->kayit(1));
        QCOMPARE(TahsilatTestOrtami::kayitlar().size(), 1);
        // The record's total is the local amount, not the one in the chosen currency.
        QCOMPARE(TahsilatTestOrtami::kayitlar().first().value("TOTAL").toDouble(), ypb);
    }

    // A typed rate holds for that currency until another one is chosen and back.
    void yazilanKurSecimeKadarGecerli()
    {
        // Works without a page, so the calls below stand for what the fields would send, in the
        // order a user causes them.
        MusteriTahsilatOdemeBack back(argumanlar());
        back.dovizSecildi(1);
        QCOMPARE(back.kur(), 30.5);
        back.tutarDegisti(10);
        QCOMPARE(back.ypbTutarMetni(), QStringLiteral("305.0"));
        back.kurDegisti(40);
        // The typed rate is submitted here as leaving the rate field would do, and the local
        // amount follows: 10 x 40 = 400.
        back.kurGonderildi();
        QCOMPARE(back.ypbTutarMetni(), QStringLiteral("400.0"));
        // A later amount must still use the typed rate: 2.5 x 40 = 100. With the list rate it
        // would be 76.25.
        back.tutarDegisti(2.5);
        QCOMPARE(back.ypbTutarMetni(), QStringLiteral("100.0"));
        // Going to another currency and back drops the typed 40. The list rate applies again to
        // the amount that stayed: 2.5 x 30.5 = 76.25.
        back.dovizSecildi(20);
        back.dovizSecildi(1);
        QCOMPARE(back.kur(), 30.5);
        QCOMPARE(back.ypbTutarMetni(), QStringLiteral("76.25"));
    }

    // The rate field shows the list rate from the start; a typed rate is taken only when it
    // is a number above 0, the local amount follows it at once and the save books with the
    // rate as shown, not rounded to the money's decimals.
    void kurAlani_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("kur");
        QTest::addColumn<double>("ypb");
        // The amount typed in the test is 100, so the expected local amount is the rate times 100.
        QTest::newRow("a rate") << "40" << 40.0 << 4000.0;
        // The four decimals of the rate must survive. Rounded to 30,12 it would give 3012 instead
        // of 3012.34.
        QTest::newRow("decimals past the money's") << "30,1234" << 30.1234 << 3012.34;
        QTest::newRow("grouped, comma decimal") << "1.500,50" << 1500.5 << 150050.0;
        QTest::newRow("grouped, point decimal") << "1,500.50" << 1500.5 << 150050.0;
        // Refused input falls back to the list rate of 30.5, as the emptied field and the zero do
        // below. A rate of zero would wipe out the local amount.
        QTest::newRow("letters") << "abc" << 30.5 << 3050.0;
        QTest::newRow("a letter after digits") << "31a" << 31.0 << 3100.0;
        QTest::newRow("emptied") << "" << 30.5 << 3050.0;
        QTest::newRow("zero") << "0" << 30.5 << 3050.0;
        QTest::newRow("a minus sign") << "-2" << 2.0 << 200.0;
    }

    void kurAlani()
    {
        QFETCH(QString, yazilan);
        QFETCH(double, kur);
        QFETCH(double, ypb);
        // Grants the right to change the rate along with the one collection kind. It is stored
        // before the page is built, since the page reads its rights from there.
        TahsilatTestOrtami::yetkiYaz({ 1 }, { { "BELGE_KURU_GUNCELLEYEBILSIN", 1 } });
        TahsilatOdemeArgumanlari a = argumanlar(1, 1);
        a.dovizTuru = 1;
        MusteriTahsilatOdemePage sayfa(a);
        auto *alan = sayfa.findChild<KwMetinAlani *>(QStringLiteral("kurAlani"));
        QVERIFY(alan);
        yaz(sayfa.tutarAlani(), QStringLiteral("100"));
        QVERIFY(alan->isVisibleTo(&sayfa));
        // Before anything is typed the field must already hold the list rate, so a save without
        // touching it would use 30.5.
        QCOMPARE(Ortak::sayiGirdisi(alan->metin()), std::optional<double>(30.5));
        yaz(alan, yazilan);
        // Checked before Return is pressed: the local amount has to follow the typing itself, not
        // only the leaving of the field.
        QCOMPARE(sayfa.ypbTutarAlani()->deger(), ypb);
        // leaving the field shows the rate it holds
        QTest::keyClick(alan->satir(), Qt::Key_Return);
        // A refused text must not stay on screen, or the user would see a rate other than the one
        // that gets booked.
        QCOMPARE(Ortak::sayiGirdisi(alan->metin()), std::optional<double>(kur));
        QCOMPARE(sayfa.ypbTutarAlani()->deger(), ypb);
        // Catches a question the save might ask; the entry is complete, so it has to go through
        // without one.
        KwBetik betik;
        bekle(sayfa.back()->kayit(1));
        QVERIFY(betik.sorulanlar.isEmpty());
        QCOMPARE(TahsilatTestOrtami::kayitlar().size(), 1);
        const QVariantMap kayit = TahsilatTestOrtami::kayitlar().first();
        QCOMPARE(kayit.value("TOTAL").toDouble(), ypb);
        // The rate is not a column of its own but sits in the extra information, which the record
        // stores as JSON text and which is therefore parsed first.
        const QVariantMap ek = KavJson::parse(kayit.value("EK_BILGI_JSON").toString().toUtf8()).toMap();
        QCOMPARE(ek.value("CURR_RATE").toDouble(), kur);
    }

    void gelecekTarihReddedilir()
    {
        MusteriTahsilatOdemeBack back(argumanlar(1, 1));
        const QDateTime once = back.islemTarihi();
        // The task is kept instead of awaited, because it stays open as long as the message is
        // showing. Awaiting it here would leave no chance to look at the bar.
        auto uyari = back.islemTarihiDegisti(QDate::currentDate().addDays(1));
        QTRY_VERIFY(KwSnackBar::gorunen());
        QCOMPARE(KwTest::metinler(KwSnackBar::gorunen()),
            (QStringList { "Uyarı", "Tahsilat tarihi bugünden büyük seçilemez" }));
        QCOMPARE(KwSnackBar::gorunen()->sureMs(), 1000);
        // The refused date leaves the former one untouched, including its time of day.
        QCOMPARE(back.islemTarihi(), once);
        // Closing the bar lets the pending task end, so it can be awaited and does not run on into
        // the steps below.
        KwSnackBar::gorunen()->kapat();
        bekle(std::move(uyari));

        // Only a day is chosen, so the time of day is taken from the clock. The reading here
        // allows a difference of a few seconds for the run of the test.
        const QTime simdi = QTime::currentTime();
        bekle(back.islemTarihiDegisti(QDate::currentDate().addDays(-3)));
        QCOMPARE(back.islemTarihi().date(), QDate::currentDate().addDays(-3));
        QVERIFY(qAbs(back.islemTarihi().time().secsTo(simdi)) < 5);
        // Today is the upper limit and is itself accepted.
        bekle(back.islemTarihiDegisti(QDate::currentDate()));
        QCOMPARE(back.islemTarihi().date(), QDate::currentDate());
        QVERIFY(qAbs(back.islemTarihi().time().secsTo(QTime::currentTime())) < 5);
        // A text naming a day that doesn't exist is ignored, and the date stays on today as set
        // just before.
        bekle(back.islemTarihiDegisti(QStringLiteral("31.02.2024")));
        QCOMPARE(back.islemTarihi().date(), QDate::currentDate());
    }

    void islemKodu_data()
    {
        QTest::addColumn<int>("cpType");
        QTest::addColumn<int>("tur");
        QTest::addColumn<qint64>("kod");
        // For cash the code depends on the direction: 1 for a collection and 2 for a payment.
        // Cards split in the same way into 70 and 72.
        QTest::newRow("nakit tahsilat") << 1 << 1 << qint64(1);
        QTest::newRow("nakit odeme") << 2 << 1 << qint64(2);
        QTest::newRow("cek") << 2 << 2 << qint64(61);
        QTest::newRow("senet") << 1 << 3 << qint64(62);
        QTest::newRow("kredi tahsilat") << 1 << 4 << qint64(70);
        QTest::newRow("kredi odeme") << 2 << 4 << qint64(72);
        // With no kind chosen a collection gets the cash code.
        QTest::newRow("diger") << 1 << 0 << qint64(1);
    }

    void islemKodu()
    {
        QFETCH(int, cpType);
        QFETCH(int, tur);
        QFETCH(qint64, kod);
        QCOMPARE(MusteriTahsilatOdemeBack::trCodeGetir(cpType, tur), kod);
    }

    // A tile asks for a number of document type 4 with the kind's code; the number
    // replaces what was typed and fits the field (8 characters for cheques and bills).
    void fisNumarasi_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QString>("trCode");
        QTest::addColumn<int>("sinir");
        // The last column is the length the field allows for the kind; the number put into it has
        // to fit.
        QTest::newRow("nakit") << 1 << "1" << 16;
        QTest::newRow("cek") << 2 << "61" << 8;
        QTest::newRow("kredi") << 4 << "70" << 16;
    }

    void fisNumarasi()
    {
        QFETCH(int, tur);
        QFETCH(QString, trCode);
        QFETCH(int, sinir);
        // The environment switches automatic numbers off, so this test turns them on before the
        // page asks.
        Static::ayarlarJsonSistem().insert(QStringLiteral("OTOMATIK_FIS_NO_GETIR"), true);
        // The service refuses the request with code 99, yet the field must end up with a number.
        // The page therefore has to come up with one itself when the service gives none.
        m_o->servis->sonucVer(QStringLiteral("/api/Belge/fisNumarasiGetir"), 99);
        MusteriTahsilatOdemePage sayfa(argumanlar());
        // A typed text stands in the field first, to show that choosing a kind replaces it.
        yaz(sayfa.fisNoAlani(), QStringLiteral("ELLE"));
        bekle(sayfa.tahsilatOdemeKaydet(tur));
        const auto istekler = m_o->servis->isteklerYolu(QStringLiteral("/api/Belge/fisNumarasiGetir"));
        // One choice of a kind sends one request, although the answer was a refusal.
        QCOMPARE(istekler.size(), 1);
        QCOMPARE(istekler.first().form.value("mType"), QStringLiteral("4"));
        QCOMPARE(istekler.first().form.value("trCode"), trCode);
        QCOMPARE(istekler.first().form.value("accepteInv"), QStringLiteral("0"));
        const QString no = sayfa.fisNoAlani()->metin();
        QVERIFY(no != QLatin1String("ELLE"));
        QVERIFY(!no.isEmpty());
        QVERIFY(no.size() <= sinir);
        // The field's own limit changes with the kind, so a longer number can't be typed in
        // afterwards either.
        QCOMPARE(sayfa.fisNoAlani()->satir()->maxLength(), sinir);
    }

    // Rows of the list fill the disabled amount field; deleting them gives the tiles back.
    void cekBordrosu()
    {
        MusteriTahsilatOdemePage sayfa(argumanlar(1, 2));
        MusteriTahsilatOdemeBack *back = sayfa.back();
        // Each opened row screen takes the next amount from this list.
        QList<double> tutarlar { 100, 250 };
        m_o->cevaplayici = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            // The amount is taken before the size is read, as a braced list is evaluated from left
            // to right. The row of 100 therefore gets the key k1 and the row of 250 gets k0.
            co_return QVariantMap { { "TOTAL", tutarlar.takeFirst() },
                { "SPEC_FIELD3", QStringLiteral("k%1").arg(tutarlar.size()) }, { "CEK_SENET_BILGISI_JSON", "{}" } };
        };
        bekle(back->cekSenetKayitEkle());
        bekle(back->cekSenetKayitEkle());
        // A row is entered on the same page class as the entry itself; the row flag in its
        // arguments makes the difference.
        QCOMPARE(m_o->acilanlar.first().sinif, QStringLiteral("MusteriTahsilatOdemePage"));
        const TahsilatOdemeArgumanlari satirArg
            = TahsilatOdemeArgumanlari::argumanlardan(m_o->acilanlar.first().argumanlar);
        QVERIFY(satirArg.bordroKaydi);
        QCOMPARE(satirArg.islemTuru, 2);
        QCOMPARE(satirArg.cari.value("LOGICALREF").toLongLong(), 7);
        // The sum of the rows, 100 + 250. The field is locked because typing would make it differ
        // from the rows, and the tiles are gone because the kind is fixed once rows exist.
        QCOMPARE(sayfa.tutarAlani()->metin(), QStringLiteral("350"));
        QVERIFY(!sayfa.tutarAlani()->satir()->isEnabled());
        QVERIFY(turKartlari(sayfa).isEmpty());
        // Removes the row of 250, which leaves 100. Removing k1 as well empties the list and
        // unlocks the field.
        back->bordroSatiriSil(QStringLiteral("k0"));
        QCOMPARE(sayfa.tutarAlani()->metin(), QStringLiteral("100"));
        back->bordroSatiriSil(QStringLiteral("k1"));
        QCOMPARE(sayfa.tutarAlani()->metin(), QStringLiteral("0"));
        QVERIFY(sayfa.tutarAlani()->satir()->isEnabled());
        QCOMPARE(turKartlari(sayfa).size(), 4); // the collection kinds
    }

    // Edit mode has no list: a row screen would hand back edit values.
    void duzenlemedeBordroYok()
    {
        TahsilatOdemeArgumanlari a = argumanlar(1, 2);
        // The same arguments first without the edit flag, so that the list's absence below can
        // come only from that flag.
        MusteriTahsilatOdemeBack normal(a);
        QVERIFY(normal.bordroGorunur());
        a.duzenleme = 1;
        MusteriTahsilatOdemeBack duzenleme(a);
        QVERIFY(!duzenleme.bordroGorunur());
        QVERIFY(duzenleme.altBolumGorunur());
    }

    // Runs the page as the row screen of the cheque list: it hands a row to its opener and books
    // nothing itself.
    void satirModuSatirVerir()
    {
        TahsilatOdemeArgumanlari a = argumanlar(1, 2);
        a.bordroKaydi = true;
        MusteriTahsilatOdemePage sayfa(a);
        // Kind and currency belong to the list that opened the row, so neither can be changed
        // here, and the save tile is absent. The check action is the only way to finish.
        QVERIFY(turKartlari(sayfa).isEmpty());
        QVERIFY(!sayfa.dovizMenusu()->isEnabled());
        QVERIFY(!sayfa.findChild<QWidget *>(QStringLiteral("kaydetButonu")));
        m_o->cevaplayici = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            co_return QVariantMap { { "seriNo", "S1" }, { "vadeTarihi", "2030-01-01 00:00:00.000000" } };
        };
        // Connected before the click, because the row is delivered as the argument of the close
        // signal.
        QSignalSpy kapat(sayfa.back(), &MusteriTahsilatOdemeBack::kapat);
        yaz(sayfa.tutarAlani(), QStringLiteral("12,5"));
        sayfa.findChild<QToolButton *>(QStringLiteral("kaydetAksiyonu"))->click();
        QTRY_COMPARE(kapat.size(), 1);
        // The row carries the amount as a number, the cheque details as JSON text, and a key of
        // its own by which the list can later delete it.
        const QVariantMap satir = kapat.first().first().toMap();
        QCOMPARE(satir.value("TOTAL").toDouble(), 12.5);
        QCOMPARE(KavJson::parse(satir.value("CEK_SENET_BILGISI_JSON").toString().toUtf8()).toMap().value("seriNo"),
            QVariant("S1"));
        QVERIFY(!satir.value("SPEC_FIELD3").toString().isEmpty());
        QCOMPARE(m_o->acilanlar.first().sinif, QStringLiteral("MusteriCekSenetPage"));
        // The database must stay empty: the row becomes part of a record only when the list that
        // holds it is saved.
        QVERIFY(TahsilatTestOrtami::kayitlar().isEmpty());
    }

    // The pages of this area that other screens open by class name.
    void kayitliSayfalar_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::newRow("tahsilat") << "MusteriTahsilatOdemePage";
        QTest::newRow("cek senet") << "MusteriCekSenetPage";
        QTest::newRow("ek bilgi") << "MusteriTahsilatOdemeEkBilgiPage";
        QTest::newRow("malzeme") << "MusteriMalzemeHareketDokumuPage";
    }

    void kayitliSayfalar()
    {
        QFETCH(QString, sinif);
        m_o->servis->sonucVer(QStringLiteral("/api/Musteri/MusteriBazliSonIslemler"), 1, QVariantList {});
        // The four classes share one argument map, so a page has to open with keys among them that
        // it doesn't use.
        std::unique_ptr<QWidget> w(
            SayfaKayitlari::yap(sinif, { { "cari", TahsilatTestOrtami::cari() }, { "tur", 5 }, { "cpType", 1 } }));
        // Compares the real class from the meta-object, so a name registered for the wrong page is
        // noticed.
        QCOMPARE(QString::fromLatin1(w->metaObject()->className()), sinif);
    }

    // The code fields open the special-code picker of their code type; the code chosen
    // goes into the extra information and its field.
    void kodSecici_data()
    {
        QTest::addColumn<bool>("yetkiKodu");
        QTest::addColumn<int>("kodTipi");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("alan");
        QTest::newRow("ozel kod") << false << 1 << "SPECODE"
                                  << "ozelKodAlani";
        QTest::newRow("yetki kodu") << true << 2 << "CYPHCODE"
                                    << "yetkiKoduAlani";
    }

    void kodSecici()
    {
        QFETCH(bool, yetkiKodu);
        QFETCH(int, kodTipi);
        QFETCH(QString, anahtar);
        QFETCH(QString, alan);
        // Stands in for the code picker and returns the chosen code as a plain text.
        m_o->cevaplayici
            = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> { co_return QStringLiteral("K-9"); };
        MusteriTahsilatOdemePage sayfa(argumanlar());
        // Before a choice the special code is the one stored with the signed-in user, PS. The
        // choice has to replace it.
        QCOMPARE(sayfa.findChild<KwMetinAlani *>(QStringLiteral("ozelKodAlani"))->metin(), QStringLiteral("PS"));
        bekle(sayfa.back()->kodSec(yetkiKodu));
        QCOMPARE(m_o->acilanlar.size(), 1);
        QCOMPARE(m_o->acilanlar.first().sinif, QStringLiteral("BelgeKodTanimlariPage"));
        const QVariantMap a = m_o->acilanlar.first().argumanlar;
        // The picker receives the same arguments for both fields except for the code type, 1 or 2.
        QCOMPARE(a.value("tur").toInt(), 44);
        QCOMPARE(a.value("varyant").toInt(), -1);
        QCOMPARE(a.value("bayrak3").toInt(), -1);
        QCOMPARE(a.value("kodTipi").toInt(), kodTipi);
        // Both places are checked because the map is what gets saved and the field is what the
        // user sees.
        QCOMPARE(sayfa.back()->ekBilgi()->value(anahtar).toString(), QStringLiteral("K-9"));
        QCOMPARE(sayfa.findChild<KwMetinAlani *>(alan)->metin(), QStringLiteral("K-9"));
    }

    // Goes through the list of kinds and requires an icon for each name in it, so a kind added
    // with an unknown icon name fails here by name.
    void turIkonlariGorunur()
    {
        for (const QVariant &v : Static::tahsilatOdemeListesi()) {
            const QString ad = v.toMap().value("ICON").toString();
            QVERIFY2(MusteriTahsilatOdemePage::turIkonu(ad) != 0, qPrintable(ad));
        }
    }
};

// Registers the class with the shared test runner; the moc include after it is needed because the
// Q_OBJECT class is declared in this source file.
KAV_TEST(MusteriTahsilatOdemeTest)
#include "tst_MusteriTahsilatOdemeTest.moc"
