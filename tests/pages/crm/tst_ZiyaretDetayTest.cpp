/*
 * Tests the visit detail page and the activity editor, partly as widgets and partly through their
 * state objects alone. init replaces the page opener with one that records the page name and
 * arguments and returns m_sonuc, so a test decides what an editor hands back without showing one.
 * Answers come from the fake service, and results are read from the widgets, the state, the snack
 * bar or the recorded requests. Where a test expects that something does not appear, it first
 * waits for the request and then a little longer.
 */
#include "CrmTestOrtami.h"
#include "DosyaKonumlari.h"
#include "KavBekle.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "SayfaKayitlari.h"
#include "ZiyaretDetayPage.h"
#include "ZiyaretDetayYonetimPage.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QToolButton>

namespace {

// Joins the texts of the snack bar on screen, as in "Uyarı|İşlem başarılı", and is empty when none
// is shown.
QString gorunenSnack()
{
    KwSnackBar *s = KwSnackBar::gorunen();
    return s ? KwTest::metinler(s).join('|') : QString();
}

QVariantMap aktivite(qint64 id, const QVariant &durum, const QString &baslik = "Adım")
{
    QVariantMap m { { "ID", id }, { "ZIYARET_ID", 31 }, { "BASLIK", baslik }, { "ICERIK", "Not" }, { "SABLON_ID", 0 },
        { "CLIENT_NAME", "Ali" }, { "TARIH", "2025-03-04 10:00:00.000" } };
    // An invalid durum leaves DURUM_ID out, which makes an activity without a state.
    if (durum.isValid())
        m.insert("DURUM_ID", durum);
    return m;
}

QList<QColor> daireRenkleri(QWidget *w)
{
    QList<QColor> l;
    // Goes through aktivite_0, aktivite_1 and so on up to the first name that is not found, so the
    // length of the list is also the number of cards. Each card must contain a durumDairesi label,
    // as the result of that lookup is used unchecked.
    for (int i = 0;; ++i) {
        auto *k = w->findChild<QWidget *>(QStringLiteral("aktivite_%1").arg(i));
        if (!k)
            return l;
        l << k->findChild<QLabel *>("durumDairesi")->property("renk").value<QColor>();
    }
}

} // namespace

class ZiyaretDetayTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<CrmTestOrtami> m_o;
    QStringList m_acilan;
    QList<QVariantMap> m_argumanlar;
    // What the replaced opener returns as the editor's result. Left invalid, it stands for an
    // editor closed without saving.
    QVariant m_sonuc;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<CrmTestOrtami>();
        m_acilan.clear();
        m_argumanlar.clear();
        m_sonuc = QVariant();
        // Reads m_sonuc at the time of the call, so a test can change the result between two
        // openings.
        SayfaKayitlari::acici() = [this](const QString &s, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << s;
            m_argumanlar << a;
            co_return m_sonuc;
        };
    }
    void cleanup()
    {
        // A snack bar still on screen would be found by gorunenSnack in the next test and taken
        // for its own.
        if (KwSnackBar *s = KwSnackBar::gorunen())
            s->kapat();
        SayfaKayitlari::acici() = {};
        m_o.reset();
    }

    void ziyaretKarti()
    {
        // The states are 3, 2, 1, the unknown 9 and none. The first three have their own colours,
        // green, red and orange, and the last two give an invalid QColor.
        m_o->servis->sonucVer(CrmTestOrtami::detayGetir, 1,
            QVariantList { aktivite(1, 3), aktivite(2, 2), aktivite(3, 1), aktivite(4, 9), aktivite(5, QVariant()) });
        QVariantMap z = ziyaretSatiri(31, 1, 1);
        // A null phone number leaves the brackets empty, and the expected text becomes "Ali  ()"
        // with two spaces.
        z.insert("GORUSULEN_YETKILI_GSM", QVariant());
        z.insert("GORUSULEN_YETKILI", "Ali");
        ZiyaretDetayPage sayfa(z);
        QTRY_COMPARE(daireRenkleri(&sayfa).size(), 5);
        QCOMPARE(daireRenkleri(&sayfa),
            (QList<QColor> { QColor(0x1B, 0x5E, 0x20), QColor(0xD3, 0x2F, 0x2F), QColor(0xFB, 0x8C, 0x00), QColor(),
                QColor() }));
        QCOMPARE(sayfa.findChild<QLabel *>("ilgiliMetni")->text(), QString("Ali  ()"));
        QCOMPARE(sayfa.findChild<QLabel *>("ziyaretTarihi")->text(), QString("04.03.2025 09:30"));
        QCOMPARE(sayfa.findChild<QLabel *>("baslikUnvan")->text(), QString("On İki Ltd"));
        QCOMPARE(m_o->istekler(CrmTestOrtami::detayGetir).first().form.value("ziyaretID"), QString("31"));
    }

    // The visit's and the activities' texts come from the service: markup in them is shown
    // as it is typed.
    void hizmetMetinleriDuzMetin()
    {
        const QString isaret = "<b>Acil</b> <a href='x'>bak</a>";
        QVariantMap a = aktivite(1, 3, isaret);
        a.insert("ICERIK", isaret);
        a.insert("CLIENT_NAME", "<i>Ali</i>");
        m_o->servis->sonucVer(CrmTestOrtami::detayGetir, 1, QVariantList { a });
        QVariantMap z = ziyaretSatiri(31, 1, 1, "<i>Ali</i>", isaret);
        z.insert("ICERIK", isaret);
        z.insert("CARI_UNVAN", "<h1>On İki</h1>");
        z.insert("GORUSULEN_YETKILI", "<u>Veli</u>");
        ZiyaretDetayPage sayfa(z);
        QTRY_VERIFY(sayfa.findChild<QWidget *>("aktivite_0"));
        // The text comparisons below cannot show this alone, because QLabel::text returns the same
        // string whether it is drawn as plain or as rich text.
        QCOMPARE(KwTest::zenginEtiketler(&sayfa), QStringList());
        QCOMPARE(sayfa.findChild<QLabel *>("ziyaretBasligi")->text(), isaret);
        QCOMPARE(sayfa.findChild<QLabel *>("baslikUnvan")->text(), QString("<h1>On İki</h1>"));
    }

    // The row's menu sits at the window's right edge; it opens inside the window, below or,
    // near the bottom, above its button.
    void islemMenusuPencereIcinde_data()
    {
        QTest::addColumn<int>("yukseklik");
        // At a height of 500 there is space under the button of the first activity; at 200 the
        // button is close to the lower edge and the menu has to move up.
        QTest::newRow("room below") << 500;
        QTest::newRow("near the bottom") << 200;
    }
    void islemMenusuPencereIcinde()
    {
        QFETCH(int, yukseklik);
        m_o->servis->sonucVer(CrmTestOrtami::detayGetir, 1, QVariantList { aktivite(1, 3) });
        ZiyaretDetayPage sayfa(ziyaretSatiri(31, 1, 1));
        sayfa.setGeometry(40, 40, 500, yukseklik);
        sayfa.show();
        // Positions mean something only once the window is on screen, so the test waits for that
        // before it clicks.
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        QTRY_VERIFY(sayfa.findChild<QWidget *>("aktivite_0"));
        auto *dugme = sayfa.findChild<QWidget *>("aktivite_0")->findChild<QToolButton *>("islemMenusu");
        QVERIFY(dugme);
        QTRY_VERIFY(dugme->isVisible());
        dugme->click();
        QMenu *menu = nullptr;
        // The menu is looked up anew on every retry, because it may not exist right after the
        // click; both its existence and its visibility are waited for.
        QTRY_VERIFY((menu = dugme->findChild<QMenu *>()) && menu->isVisible());
        const QRect pencere = sayfa.frameGeometry();
        QVERIFY2(pencere.contains(menu->geometry()),
            qPrintable(QString("%1,%2 %3x%4").arg(menu->x()).arg(menu->y()).arg(menu->width()).arg(menu->height())));
        // The menu has to keep its natural width: it may be moved to fit into the window, but not
        // squeezed.
        QCOMPARE(menu->width(), menu->sizeHint().width());
        menu->close();
    }

    void aktivitesizZiyaret()
    {
        ZiyaretDetayPage sayfa(ziyaretSatiri(31, 1, 1));
        QTRY_COMPARE(m_o->istekler(CrmTestOrtami::detayGetir).size(), 1);
        // The request has been recorded, but its answer may not be handled yet. Without the pause
        // the check for no activity would pass before anything could have been shown.
        QTest::qWait(50);
        QVERIFY(!sayfa.findChild<QWidget *>("aktivite_0"));
        QVERIFY(sayfa.findChild<QToolButton *>("aktiviteEkle"));
    }

    // An answer that is no list keeps the activities shown.
    void okunamayanAktiviteler()
    {
        m_o->servis->sonucVer(CrmTestOrtami::detayGetir, 1, QVariantList { aktivite(1, 3) });
        // The state object works without a page, so each read can be started and awaited on its
        // own.
        ZiyaretDetayPageState d(ziyaretSatiri(31, 1, 1));
        bekle(d.ziyaretDetayGetir());
        QCOMPARE(d.aktiviteler().size(), 1);
        m_o->servis->sonucVer(CrmTestOrtami::detayGetir, 1, QVariantMap { { "x", 1 } });
        bekle(d.ziyaretDetayGetir());
        QCOMPARE(d.aktiviteler().size(), 1);
        // A read that fails altogether is treated like the map before it: the one activity from
        // the first read stays.
        m_o->servis->arizaEkle(FakeService::Ariza::BozukGovde);
        bekle(d.ziyaretDetayGetir());
        QCOMPARE(d.aktiviteler().size(), 1);
    }

    // Each editor's close reads the activities again, saved or not.
    void editorlerdenSonra()
    {
        ZiyaretDetayPageState d(ziyaretSatiri(31, 1, 1));
        // m_sonuc stays invalid, so none of the three editors reports a save. The three reads
        // counted at the end therefore come from closing alone.
        bekle(d.aktiviteEkle(nullptr));
        bekle(d.aktiviteDuzenle(aktivite(4, 2), nullptr));
        bekle(d.ziyaretDuzenle(nullptr));
        QCOMPARE(m_acilan, (QStringList { "ZiyaretDetayYonetimPage", "ZiyaretDetayYonetimPage", "ZiyaretYonetimPage" }));
        QCOMPARE(m_argumanlar.at(0).value("ziyaretID").toInt(), 31);
        // Without detay the editor starts a new activity; with it, as in the second call, it edits
        // the given one.
        QVERIFY(!m_argumanlar.at(0).contains("detay"));
        QCOMPARE(m_argumanlar.at(1).value("detay").toMap().value("ID").toInt(), 4);
        QCOMPARE(m_argumanlar.at(2).value("ziyaret").toMap().value("ID").toInt(), 31);
        QCOMPARE(m_o->istekler(CrmTestOrtami::detayGetir).size(), 3);
    }

    // The visit shown takes the editor's record only when the editor stored it.
    void duzenlemeKopyada()
    {
        ZiyaretDetayPageState d(ziyaretSatiri(31, 1, 1));
        // The first editor returns nothing and the title stays "Konu". The second returns a
        // record, and the shown visit takes its title.
        bekle(d.ziyaretDuzenle(nullptr));
        QCOMPARE(d.ziyaret().value("BASLIK").toString(), QString("Konu"));
        QVariantMap kaydedilen = ziyaretSatiri(31, 1, 1);
        kaydedilen.insert("BASLIK", "Kaydedilen");
        m_sonuc = kaydedilen;
        bekle(d.ziyaretDuzenle(nullptr));
        QCOMPARE(d.ziyaret().value("BASLIK").toString(), QString("Kaydedilen"));
    }

    void kapanmaOkumaSirasinda()
    {
        // The answer is held back for 300 ms and the page is deleted once the request has arrived.
        // The wait of 500 ms outlasts the answer, so the pending read resumes when the page is
        // gone. There is nothing to compare: touching the deleted page would show up as a crash.
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        auto *sayfa = new ZiyaretDetayPage(ziyaretSatiri(31, 1, 1));
        QTRY_COMPARE(m_o->istekler(CrmTestOrtami::detayGetir).size(), 1);
        delete sayfa;
        QTest::qWait(500);
    }

    // The activity editor.
    void yeniAktivite()
    {
        // A fixed time is passed in, so that the TARIH sent can be compared exactly.
        const QDateTime simdi(QDate(2025, 3, 5), QTime(8, 0));
        ZiyaretDetayYonetimPageState d(31, std::nullopt, simdi);
        KwBetik betik;
        betik.onay(true);
        // An incomplete form is refused with an alert. The title is checked before the content:
        // once BASLIK is filled, the message changes to the one for ICERIK, and with both filled
        // the save goes through.
        QVERIFY(!bekle(d.ziyaretDetayKayit(nullptr)));
        QCOMPARE(betik.sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(d.kontrolMesaji().value_or(QString()), QString("Lütfen konu belirtiniz."));
        d.alanDegisti("BASLIK", "Arama");
        QCOMPARE(d.kontrolMesaji().value_or(QString()), QString("Lütfen içerik belirtiniz."));
        d.alanDegisti("ICERIK", "Tekrar aranacak");
        QVERIFY(bekle(d.ziyaretDetayKayit(nullptr)));
        const QVariantMap g = m_o->gonderilen(CrmTestOrtami::detayEkle, "ziyaretDetay");
        // A new activity is sent with ID -1, state 1 and template 0. TBX_CLIENT_ID is the
        // signed-in user's CLIENT_SLSMAN_REF, 42, and not the user's ID, 7.
        QCOMPARE(g.value("ID").toInt(), -1);
        QCOMPARE(g.value("ZIYARET_ID").toInt(), 31);
        QCOMPARE(g.value("DURUM_ID").toInt(), 1);
        QCOMPARE(g.value("SABLON_ID").toInt(), 0);
        QCOMPARE(g.value("TBX_CLIENT_ID").toInt(), 42);
        QCOMPARE(g.value("TARIH").toString(), QString("2025-03-05 08:00:00.000"));
        QCOMPARE(gorunenSnack(), QString("Uyarı|İşlem başarılı"));
    }

    void secimler()
    {
        m_o->servis->sonucVer(CrmTestOrtami::sablonGetir, 1, QVariantList { QVariantMap { { "ID", 6 }, { "ADI", "Arama" } } });
        ZiyaretDetayYonetimPageState d(31, std::nullopt);
        bekle(d.ziyaretDetaySablonlariGetir());
        QCOMPARE(d.sablonlar().size(), 1);
        d.alanDegisti("BASLIK", "a");
        d.alanDegisti("ICERIK", "b");
        // These choices replace the defaults that yeniAktivite shows, template 0 and state 1.
        d.secimDegisti("SABLON_ID", 6);
        d.secimDegisti("DURUM_ID", 3);
        QCOMPARE(d.kayit().value("BASLIK").toString(), QString("a")); // a template fills nothing else
        QVERIFY(bekle(d.ziyaretDetayKayit(nullptr)));
        const QVariantMap g = m_o->gonderilen(CrmTestOrtami::detayEkle, "ziyaretDetay");
        QCOMPARE(g.value("SABLON_ID").toInt(), 6);
        QCOMPARE(g.value("DURUM_ID").toInt(), 3);
    }

    void aktiviteDuzenleme()
    {
        QVariantMap a = aktivite(8, 2);
        // The record belongs to visit 55 while the editor is opened with 31. The record's own
        // value is kept and sent.
        a.insert("ZIYARET_ID", 55);
        ZiyaretDetayYonetimPageState d(31, a);
        d.alanDegisti("ICERIK", "Güncel");
        // A text that is no date is ignored, so the activity keeps its earlier time.
        d.tarihSecildi(QString("aa.bb.cc"));
        QVERIFY(bekle(d.ziyaretDetayKayit(nullptr)));
        const QVariantMap g = m_o->gonderilen(CrmTestOrtami::detayEkle, "ziyaretDetay");
        QCOMPARE(g.value("ID").toInt(), 8);
        QCOMPARE(g.value("ZIYARET_ID").toInt(), 55);
        QCOMPARE(g.value("ICERIK").toString(), QString("Güncel"));
        // Fields that were not edited go back to the service as they came.
        QCOMPARE(g.value("CLIENT_NAME").toString(), QString("Ali"));
        QCOMPARE(g.value("TARIH").toString(), QString("2025-03-04 10:00:00.000"));
    }

    void sablonsuzKayit()
    {
        // The fault is used up by one request, so it has to be set before the page is built to hit
        // the template read that the page starts by itself.
        m_o->servis->arizaEkle(FakeService::Ariza::Hata500);
        ZiyaretDetayYonetimPage sayfa(31, std::nullopt);
        QTRY_COMPARE(m_o->istekler(CrmTestOrtami::sablonGetir).size(), 1);
        QTest::qWait(50);
        QVERIFY(sayfa.durum()->sablonlar().isEmpty());
        sayfa.durum()->alanDegisti("BASLIK", "a");
        sayfa.durum()->alanDegisti("ICERIK", "b");
        bekle(sayfa.kaydet());
        // With no templates to choose from, the activity can still be saved and goes out with
        // template 0.
        QCOMPARE(m_o->gonderilen(CrmTestOrtami::detayEkle, "ziyaretDetay").value("SABLON_ID").toInt(), 0);
    }

    // A refusal says the service's reason and that nothing was kept, once, and is logged.
    void reddedilenAktivite()
    {
        m_o->servis->sonucVer(CrmTestOrtami::detayEkle, 0, QVariant(), "Ziyaret kapandı");
        const QDir gunluk(DosyaKonumlari::aktif().hataGunlukleriKlasoru());
        // Counted beforehand, so that log files already in the folder do not matter; the refusal
        // must add exactly one.
        const qsizetype once = gunluk.entryList(QDir::Files).size();
        ZiyaretDetayYonetimPageState d(31, std::nullopt);
        d.alanDegisti("BASLIK", "a");
        d.alanDegisti("ICERIK", "b");
        QVERIFY(!bekle(d.ziyaretDetayKayit(nullptr)));
        QCOMPARE(gorunenSnack(), QString("Uyarı|İşlem sırasında hata oluştu.\nZiyaret kapandı\nHiçbir şey kaydedilmedi."));
        // The snack bar is the only place where the refusal is shown; no dialog opens on top of
        // it.
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QTRY_COMPARE(gunluk.entryList(QDir::Files).size(), once + 1);
        // After a refusal the editor has to be ready again, with the entered texts still there:
        // the second save succeeds without filling them in anew, which makes two requests.
        QVERIFY(d.hazir());
        m_o->servis->sonucVer(CrmTestOrtami::detayEkle, 1);
        QVERIFY(bekle(d.ziyaretDetayKayit(nullptr)));
        QCOMPARE(m_o->istekler(CrmTestOrtami::detayEkle).size(), 2);
    }
};

KAV_TEST(ZiyaretDetayTest)
#include "tst_ZiyaretDetayTest.moc"
