/*
 * Opens the cylinder card detail page and its filling page against a fake service and checks the
 * requests sent, the widgets shown, the pages opened and the local rows left behind. Tests that
 * build a page create an OrviaOrtami first and set the answers they need before the constructor
 * runs, because the page starts its query while opening. Results arrive later, so they are polled
 * with the QTRY macros. Page openings are caught by a recorder that fills m_acilan, while the
 * deletion tests use a real navigator to see which page ends up on top.
 */
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwUcluGrup.h"
#include "OrviaOrtami.h"
#include "TupKimlikKartiDetayPage.h"
#include "TupKimlikKartlariPage.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

namespace {

// Each path is used both to set the prepared answer and to pick the recorded requests, so the two
// cannot drift apart.
const QString raporYolu = QStringLiteral("/api/TupGazRaporlar/TupYasamDongusuRaporlar");
const QString silYolu = QStringLiteral("/api/TupKimlikKarti/TupKimlikKartiSil");
const QString analizYolu = QStringLiteral("/api/OrviaDolum/DolumAnaliziGetirTkkIDDolumIslemID");

// The ID 44 and serial S44 come back in the expected request fields and in the lookups of the
// local row.
QVariantMap kart()
{
    return { { "ID", 44 }, { "SERI_NO", "S44" }, { "TUP_STOK_ADI", "OKSİJEN" } };
}

// One group with one movement is the least that makes the page show its table and check box. The
// inner serial is text with leading zeros.
QVariantList gruplar()
{
    return { QVariantMap { { "TUP_SERI", "S44" },
        { "DETAYLAR", QVariantList { QVariantMap { { "HAREKET_TIPI", 12 }, { "TUP_SERI", "0012" } } } } } };
}

// Reads the field names from the raw body because QUrlQuery keeps their order, which a map sorted
// by key would lose.
QStringList alanlar(const QByteArray &govde)
{
    QStringList l;
    for (const auto &[k, v] : QUrlQuery(QString::fromUtf8(govde)).queryItems())
        l << k;
    return l;
}

} // namespace

// The card detail: the lifecycle query, the general tab, the movement taps, the filling
// traceability and the deletion.
class TupKimlikKartiDetayTest : public QObject
{
    Q_OBJECT
    QList<QPair<QString, QVariantMap>> m_acilan;

    // Must run before a tap is simulated. It also empties the list, as the test object and its
    // members live on from one data row to the next.
    void kaydet()
    {
        m_acilan.clear();
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(sinif, a);
            co_return QVariant();
        };
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    void sorguFormu()
    {
        // Only three fields are set, so the other values checked below are the defaults of the
        // query.
        TupYasamDongusuRaporlarBack::Sorgu s;
        s.tkkID = 44;
        s.seriNo = L("S44");
        s.tarih2 = QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 250));
        const auto f = TupYasamDongusuRaporlarBack::form(s);
        QStringList adlar;
        for (const auto &[k, v] : f)
            adlar << k;
        // The order of the fields is part of the check, so the names are compared as a list before
        // the pairs go into a map.
        QCOMPARE(adlar,
            (QStringList { "seri_no", "rapor_tur_id", "aranan", "tkk_id", "hareket_tipi_liste", "tarih1", "tarih2",
                "musteri_id", "son_durum_musteri_id", "dolum_parti_no", "dolum_seri_no", "tup_stok_id", "tup_sahip_id",
                "kaynak_depo_nr", "hedef_depo_nr", "durum_id", "tup_sahibi_id", "son_durum_depo_id" }));
        QMap<QString, QString> m;
        for (const auto &[k, v] : f)
            m.insert(k, v);
        // An unset start date is sent as the beginning of 1970, and the end date keeps its
        // milliseconds, .250 here. An unset id goes out as -1, while an unset movement list goes
        // out empty.
        QCOMPARE(m.value("tarih1"), QString("1970-01-01 00:00:00.000"));
        QCOMPARE(m.value("tarih2"), QString("2026-03-05 14:07:09.250"));
        QCOMPARE(m.value("durum_id"), QString("3"));
        QCOMPARE(m.value("rapor_tur_id"), QString("2"));
        QCOMPARE(m.value("musteri_id"), QString("-1"));
        QCOMPARE(m.value("hareket_tipi_liste"), QString());
    }

    // The fields go in that order on the wire; unticking asks again without the serial.
    void hareketler()
    {
        OrviaOrtami o;
        // The result code is 0 here, yet the groups that come with it must still be shown.
        o.servis->sonucVer(raporYolu, 0, gruplar());
        TupKimlikKartiDetayPage sayfa(kart());
        QTRY_COMPARE(sayfa.gruplar().size(), 1);
        const auto ilk = o.servis->isteklerYolu(raporYolu).first();
        // All 18 fields are sent, including those without a value.
        QCOMPARE(alanlar(ilk.body).size(), 18);
        QCOMPARE(alanlar(ilk.body).first(), QString("seri_no"));
        QCOMPARE(ilk.form.value("seri_no"), QString("S44"));
        QCOMPARE(ilk.form.value("tkk_id"), QString("44"));
        auto *kutu = sayfa.findChild<QCheckBox *>("seriBazliKutusu");
        QVERIFY(kutu && kutu->isChecked());
        // Unticking starts the second query by itself. The serial is then empty, but tkk_id stays
        // 44, so the query remains tied to this card.
        kutu->setChecked(false);
        QTRY_COMPARE(o.servis->isteklerYolu(raporYolu).size(), 2);
        QCOMPARE(o.servis->isteklerYolu(raporYolu).last().form.value("seri_no"), QString());
        QCOMPARE(o.servis->isteklerYolu(raporYolu).last().form.value("tkk_id"), QString("44"));
    }

    // Without groups there is no check box to offer: the tab says there is nothing.
    void bosCevap()
    {
        OrviaOrtami o;
        // A successful answer with an empty list must be told apart from a failure: the notice
        // appears, the error bar does not.
        o.servis->sonucVer(raporYolu, 1, QVariantList());
        TupKimlikKartiDetayPage sayfa(kart());
        QTRY_VERIFY(sayfa.findChild<QLabel *>("listeDurumu"));
        QCOMPARE(sayfa.findChild<QLabel *>("listeDurumu")->text(), L("Kayıt bulunamadı"));
        QVERIFY(!sayfa.findChild<QCheckBox *>("seriBazliKutusu"));
        QVERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
    }

    // A failed query keeps the movements shown under the error bar; its retry asks again.
    void yuklemeHatasi()
    {
        OrviaOrtami o;
        o.servis->sonucVer(raporYolu, 1, gruplar());
        TupKimlikKartiDetayPage sayfa(kart());
        // The box exists only once groups have arrived, so waiting for it also waits for the first
        // load.
        QTRY_VERIFY(sayfa.findChild<QCheckBox *>("seriBazliKutusu"));
        // The failing answer is set before the untick that triggers the second query.
        o.servis->sonucVer(raporYolu, 99, L("hata"));
        sayfa.findChild<QCheckBox *>("seriBazliKutusu")->setChecked(false);
        QTRY_VERIFY(sayfa.findChild<QWidget *>("yuklemeHatasi"));
        // The table of the first load stays under the error bar, and the notice for an empty list
        // must not appear, since nothing is known to be empty.
        QVERIFY(sayfa.findChild<QWidget *>("hareketTablosu"));
        QVERIFY(!sayfa.findChild<QLabel *>("listeDurumu"));
        o.servis->sonucVer(raporYolu, 1, gruplar());
        sayfa.findChild<QPushButton *>("tekrarDene")->click();
        // Three requests in all: the first load, the untick and the retry.
        QTRY_COMPARE(o.servis->isteklerYolu(raporYolu).size(), 3);
        QTRY_VERIFY(!sayfa.findChild<QWidget *>("yuklemeHatasi"));
        QVERIFY(sayfa.findChild<QWidget *>("hareketTablosu"));
    }

    // The current day is passed in, so the result does not depend on when the test runs. A missing
    // registration date shows as 01.01.1970, while a missing production date shows the given day.
    // The test date loses its time part, 2020-02-29T10:00 becoming 29.02.2020, and the missing
    // second date beside it is again the given day.
    void genelBilgiler()
    {
        const QDate bugun(2026, 12, 16);
        const auto l = TupKimlikKartiDetayPage::genelBilgiler(
            { { "SERI_NO", "S1" }, { "SON_TEST_TARIHI", "2020-02-29T10:00:00.000" }, { "EK_BARKOD", "EK9" } }, bugun);
        QCOMPARE(l.size(), 15);
        // Flattens the groups so that a value can be found by its label, without fixing which
        // group holds it.
        QMap<QString, QString> m;
        for (const auto &g : l)
            for (const auto &b : g)
                m.insert(b.etiket, b.deger);
        QCOMPARE(m.value(L("Tüp Kayıt Tarihi")), QString("01.01.1970"));
        QCOMPARE(m.value(L("Üretim Tarihi")), QString("16.12.2026"));
        QCOMPARE(m.value(L("STT  -  GTT")), QString("29.02.2020   -   16.12.2026"));
        QCOMPARE(l.at(1).size(), 3);
        QCOMPARE(l.at(1).first().deger, QString("S1"));
        QCOMPARE(l.last().last().deger, QString("EK9"));
    }

    // Groups of three stand side by side only past 800 wide.
    void ucluGrup()
    {
        OrviaOrtami o;
        TupKimlikKartiDetayPage sayfa(kart());
        QCOMPARE(sayfa.findChildren<KwUcluGrup *>().size(), 4);
        KwUcluGrup g({ new QLabel("a"), new QLabel("b"), new QLabel("c") });
        g.show();
        g.resize(900, 100);
        QTRY_VERIFY(g.yatay());
        // Exactly 800 still stacks the three, so the limit itself belongs to the narrow side.
        g.resize(800, 100);
        QTRY_VERIFY(!g.yatay());
    }

    void hareketeDokunma_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("sinif");
        QTest::newRow("muayene") << 102 << "TupKimlikKartiMuayeneDetay";
        QTest::newRow("dolum") << 12 << "TkkDolumIzlenebilirlikPage";
        // A type without a detail page opens nothing, which the empty class name stands for.
        QTest::newRow("diger") << 8 << QString();
    }
    void hareketeDokunma()
    {
        QFETCH(int, tip);
        QFETCH(QString, sinif);
        OrviaOrtami o;
        kaydet();
        TupKimlikKartiDetayPage sayfa(kart());
        const QVariantMap satir { { "HAREKET_TIPI", tip }, { "ID", 3 } };
        // Waits for the whole tap to finish, so the recorder already holds the opening when it is
        // counted.
        bekle(sayfa.hareketeDokunuldu(satir));
        QCOMPARE(m_acilan.size(), sinif.isEmpty() ? 0 : 1);
        if (!sinif.isEmpty()) {
            QCOMPARE(m_acilan.first().first, sinif);
            // The page is handed the complete movement row under the key "satir", not just its ID.
            QCOMPARE(m_acilan.first().second.value("satir").toMap(), satir);
        }
    }

    void dolumIzlenebilirlik_data()
    {
        QTest::addColumn<QVariant>("islem");
        QTest::addColumn<QString>("gonderilen");
        QTest::newRow("islemli") << QVariant(17) << "17";
        // A movement without a filling operation is still queried, with -1 in place of the
        // operation number.
        QTest::newRow("islemsiz") << QVariant() << "-1";
    }
    void dolumIzlenebilirlik()
    {
        QFETCH(QVariant, islem);
        QFETCH(QString, gonderilen);
        OrviaOrtami o;
        // TEST_SONUC_JSON is JSON held as text inside the answer, so it has to be parsed a second
        // time before saflik can be read.
        o.servis->sonucVer(analizYolu, 1,
            QVariantList { QVariantMap { { "TEST_SONUC_JSON", "{\"saflik\":\"99.5\",\"guid\":\"g1\"}" } } });
        QVariantMap satir { { "TUP_KIMLIK_KART_ID", 44 }, { "TUP_SERI", "S44" } };
        if (islem.isValid())
            satir.insert("DOLUM_ISLEM_ID", islem);
        TkkDolumIzlenebilirlikPage sayfa(satir);
        QTRY_COMPARE(sayfa.analiz().value("saflik").toString(), QString("99.5"));
        QCOMPARE(o.servis->isteklerYolu(analizYolu).first().form.value("dolumIslemID"), gonderilen);
        QCOMPARE(o.servis->isteklerYolu(analizYolu).first().form.value("tkkID"), QString("44"));
    }

    // The local row is gone before the list opens, so the list does not show it.
    void silme()
    {
        // The deletion right is given before the page is built, because the page decides then
        // whether to offer the button.
        OrviaOrtami o(1, QVariantMap { { "TUP_KIMLIK_KARTI_GAZ_KULLANIM_SILEBILSIN", 1 } });
        o.servis->sonucVer(silYolu, 1);
        OrviaOrtami::kartEkle(kart());
        // The second card shows that only the chosen one goes: the list must end up with S45
        // alone.
        OrviaOrtami::kartEkle({ { "ID", 45 }, { "SERI_NO", "S45" } });
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto *sayfa = new TupKimlikKartiDetayPage(kart());
        nav.push(sayfa);
        QVERIFY(sayfa->findChild<QToolButton *>("silButonu"));
        KwBetik betik;
        // The yes is queued first, since the question is asked in the course of tupSilMetod.
        betik.onay(true);
        bekle(sayfa->tupSilMetod());
        QCOMPARE(o.servis->isteklerYolu(silYolu).first().form.value("tkkID"), QString("44"));
        QCOMPARE(BllTupKimlikKarti().getAll({ { "ID", 44 } }).size(), 0);
        auto *liste = qobject_cast<TupKimlikKartlariPage *>(nav.ustSayfa());
        QVERIFY(liste);
        QTRY_COMPARE(liste->state().satirlar.size(), 1);
        QCOMPARE(liste->state().satirlar.first().value("SERI_NO").toString(), QString("S45"));
        // The navigator started with the detail page alone, and after the deletion the list stands
        // on top at depth 2.
        QCOMPARE(nav.derinlik(), 2);
    }

    // Three ways for a deletion to stop: the user says no, the right is gone by then, or the
    // service refuses. The local card must survive each of them.
    void silmeReddi_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::addColumn<bool>("hakSonradanGider");
        QTest::addColumn<int>("cevap");
        QTest::newRow("hayir") << false << false << 1;
        QTest::newRow("hak alindi") << true << true << 1;
        QTest::newRow("servis reddetti") << true << false << 0;
    }
    void silmeReddi()
    {
        QFETCH(bool, evet);
        QFETCH(bool, hakSonradanGider);
        QFETCH(int, cevap);
        OrviaOrtami o(1, QVariantMap { { "TUP_KIMLIK_KARTI_GAZ_KULLANIM_SILEBILSIN", 1 } });
        o.servis->sonucVer(silYolu, cevap);
        OrviaOrtami::kartEkle(kart());
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        auto *sayfa = new TupKimlikKartiDetayPage(kart());
        nav.push(sayfa);
        // The right is withdrawn after the page was built with it, so a check made only at that
        // time would let the deletion through.
        if (hakSonradanGider)
            OrviaOrtami::kullanici(1, {});
        KwBetik betik;
        betik.onay(evet);
        bekle(sayfa->tupSilMetod());
        // Only the refusal row gets as far as the service; the other two must stop before any
        // request.
        QCOMPARE(o.servis->isteklerYolu(silYolu).size(), evet && !hakSonradanGider ? 1 : 0);
        QCOMPARE(BllTupKimlikKarti().getAll({ { "ID", 44 } }).size(), 1);
        // The depth stays 1, so no list was opened over the card.
        QCOMPARE(nav.derinlik(), 1);
    }

    // Without the right the delete button is not created at all, while editing remains on offer.
    void silmeHakkiYok()
    {
        OrviaOrtami o;
        TupKimlikKartiDetayPage sayfa(kart());
        QVERIFY(!sayfa.findChild<QToolButton *>("silButonu"));
        QVERIFY(sayfa.findChild<QToolButton *>("duzenleButonu"));
    }

    // A page closed while its movements are fetched takes no answer.
    void beklerkenKapanir()
    {
        OrviaOrtami o;
        o.servis->sonucVer(raporYolu, 1, gruplar());
        // Slows the answer to 300 ms, so that the page can be deleted while its request is open.
        o.servis->yavasGecikmeMs = 300;
        o.servis->arizaEkle(FakeService::Ariza::Yavas);
        auto *sayfa = new TupKimlikKartiDetayPage(kart());
        QTRY_COMPARE(o.servis->isteklerYolu(raporYolu).size(), 1);
        delete sayfa;
        // Waits well past the 300 ms, so the answer comes in after the page is gone. Getting
        // through without a crash is the whole check.
        QTest::qWait(600);
    }
};

KAV_TEST(TupKimlikKartiDetayTest)
#include "tst_TupKimlikKartiDetayTest.moc"
