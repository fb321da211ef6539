/*
 * Drives the demand slip list, its editor and the line detail against a fake service, partly
 * through the state objects alone and partly through the real pages. A fresh environment is built
 * before each test and answers the line request from m_hareketler, so a test of a stored slip
 * fills that list before it creates the editor or page. Answers to questions are queued in m_betik
 * before the action that asks, and pages the code opens are recorded in m_acilan instead of shown.
 * The tests then compare the rows held by the state with the requests the fake service logged,
 * which catches a change made on one side alone.
 */
#include "BelgeGirisOrtami.h"
#include "KavBekle.h"
#include "KavDeger.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwAdvancedTable.h"
#include "KwBetik.h"
#include "KwButton.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "Ortak.h"
#include "talep_fisleri/TalepFisKalemDetayPageState.h"
#include "talep_fisleri/TalepFisListePageState.h"
#include "talep_fisleri/TalepFisYonetimPageState.h"
#include "talep_fisleri/TalepFisleriSayfalari.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// These paths both set the fake answers and look up the logged requests, so a test stubs and
// inspects the same endpoint through one constant.
const QString listeYolu = QStringLiteral("/api/Belge/TalepFisleri");
const QString durumYolu = QStringLiteral("/api/Belge/TalepFisDurumDegistir");
const QString hareketYolu = QStringLiteral("/api/Belge/FisbazliTalepHareketleri");
const QString olusturYolu = QStringLiteral("/api/Belge/TalepFisiOlustur");
const QString guncelleYolu = QStringLiteral("/api/Belge/TalepHareketGuncelle");
const QString silYolu = QStringLiteral("/api/Belge/TalepFisHareketSil");

// Building the row through the model's own JSON gives it the model's column names. The defaults
// make a line total of 2 x 5 = 10, which the grid and total checks rely on. STATUS is left unset
// and the tests read it back as 0.
QVariantMap talepSatiri(qint64 ref, qint64 stok = 7, const QVariantMap &ek = {})
{
    M_TALEP_FIS_HAREKET h;
    h.setDeger(L("LOGICALREF"), ref);
    h.setDeger(L("ITEMREF"), stok);
    h.setDeger(L("UOMREF"), qint64(1));
    h.setDeger(L("AMOUNT"), 2.0);
    h.setDeger(L("PRICE"), 5.0);
    QVariantMap m = h.toJson();
    // The extras go in last so that they replace a default of the same key as well as add new
    // ones.
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

} // namespace

// The demand slip list with its status tables, the editor and its line detail.
class TalepFisleriTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    // Queued answers for the questions the code asks; its sorulanlar list shows which ones were
    // raised.
    std::unique_ptr<KwBetik> m_betik;
    std::unique_ptr<QWidget> m_baglam;
    // Class names of the pages that were asked for, in order.
    QStringList m_acilan;
    // Lines the fake service returns for a stored slip. The handler reads the list when the
    // request arrives, so it can be filled after init() has run.
    QVariantList m_hareketler;

    // Reading also closes: each open dialog is rejected once its texts are taken, so a second call
    // reports just the dialogs opened since. cleanup() uses the same call to clear leftovers.
    static QStringList uyarilar()
    {
        QStringList l;
        for (QDialog *d : KwTest::acikDiyaloglar()) {
            l << KwTest::metinler(d);
            d->done(QDialog::Rejected);
        }
        return l;
    }
    // Without an argument the editor starts a new slip, with a header map it opens a stored one.
    // initState has run to its end before the return, so callers can use the rows by index at
    // once.
    std::unique_ptr<TalepFisYonetimPageState> editor(std::optional<QVariantMap> fis = std::nullopt)
    {
        auto s = std::make_unique<TalepFisYonetimPageState>(fis);
        s->baglam = m_baglam.get();
        bekle(s->initState());
        return s;
    }
    // An ERP slip of two lines of one item and unit.
    std::unique_ptr<TalepFisYonetimPageState> kayitliFis()
    {
        // The list has to be filled before editor() is called, because the lines are fetched while
        // the editor initialises. Refs 11 and 12 are then rows 0 and 1.
        m_hareketler = { talepSatiri(11), talepSatiri(12) };
        return editor(QVariantMap { { "LOGICALREF", 300 }, { "FICHENO", "T-1" }, { "STATUS", 1 } });
    }

private Q_SLOTS:
    // Several tests compare Turkish texts, so the language is loaded before the first of them
    // runs.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    // Qt calls this before each test function and again for each data row, so requests, answers
    // and rows do not carry over from one row to the next.
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_baglam = std::make_unique<QWidget>();
        m_acilan.clear();
        m_hareketler.clear();
        m_o->servis->isleyici(hareketYolu, [this](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = m_hareketler;
            return FakeService::sonuc(s);
        });
        // Updating, deleting and creating succeed by default. A test of a refusal replaces the
        // answer with 99 for the path it needs.
        for (const QString &y : { guncelleYolu, silYolu, olusturYolu })
            m_o->servis->sonucVer(y, 1);
        // The opener notes the class name and returns an empty value at once, which to the caller
        // looks like a page that closed with no result.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            co_return QVariant();
        };
    }
    // This runs after a failed test too, so a dialog or snack bar left open by it does not reach
    // the next one. They are closed while the environment still exists, which is why m_o goes
    // last.
    void cleanup()
    {
        uyarilar();
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_betik.reset();
        m_baglam.reset();
        // The badge test switches to English; loading Turkish again keeps the texts expected by
        // later tests.
        Static::dilDosyasiYukle(QStringLiteral("tr"));
        m_o.reset();
    }

    // ---- status tables and the list

    void durumDugmesi_data()
    {
        // An empty name stands for a status that has no button. The colours are written as
        // #AARRGGBB, so the leading ff means fully opaque.
        QTest::addColumn<qint64>("durum");
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("renk");
        QTest::newRow("proposal") << qint64(0) << "Öneri" << "#ffff9800";
        QTest::newRow("approved") << qint64(1) << "Onaylandı" << "#ff2196f3";
        QTest::newRow("being fulfilled") << qint64(2) << "Karşılanıyor" << "#ffff9800";
        QTest::newRow("fulfilled") << qint64(3) << "Karşılandı" << "#ff4caf50";
        QTest::newRow("cancelled") << qint64(4) << "İptal" << "#fff44336";
        QTest::newRow("unknown 5") << qint64(5) << "" << "";
        QTest::newRow("unknown -1") << qint64(-1) << "" << "";
    }
    void durumDugmesi()
    {
        QFETCH(qint64, durum);
        QFETCH(QString, ad);
        QFETCH(QString, renk);
        TalepFisleriBack b;
        int tiklama = 0;
        // The returned button has no parent here, so the unique_ptr owns it; for an unknown status
        // it simply holds null.
        std::unique_ptr<KwButton> d(b.durumWidgetGetir(durum, [&tiklama] { ++tiklama; }));
        // One comparison covers both directions: 0 to 4 must give a button, 5 and -1 must give
        // null. The early return then skips the checks that need a button.
        QCOMPARE(d != nullptr, !ad.isEmpty());
        if (!d)
            return;
        QCOMPARE(d->text(), ad);
        QCOMPARE(d->property("renk").value<QColor>().name(QColor::HexArgb), renk);
        d->click();
        QCOMPARE(tiklama, 1);
    }

    // The two types have the keys 0 and 2, so bul has to search by key. Key 1 finds nothing
    // although the list has an entry at index 1.
    void karsilamaTurleri()
    {
        TalepFisleriBack b;
        QCOMPARE(b.karsilamaTurleri.size(), 2);
        QCOMPARE(TalepFisleriBack::bul(b.karsilamaTurleri, 0)->value("ADI").toString(), L("Satınalma"));
        // The first two digits are the opacity: a3 is 163 of 255, so this colour is about 64
        // percent opaque.
        QCOMPARE(TalepFisleriBack::bul(b.karsilamaTurleri, 2)->value("RENK").value<QColor>().name(QColor::HexArgb),
            L("#a32195f3"));
        QVERIFY(!TalepFisleriBack::bul(b.karsilamaTurleri, 1));
    }

    void liste()
    {
        // The second row carries status 5, which has no button, and must still be listed.
        m_o->servis->sonucVer(listeYolu, 1,
            QVariantList { QVariantMap { { "LOGICALREF", 300 }, { "FICHENO", "T-1" }, { "STATUS", 0 } },
                QVariantMap { { "LOGICALREF", 301 }, { "FICHENO", "T-2" }, { "STATUS", 5 } } });
        TalepFisListePageState s;
        QCOMPARE(s.tarih1, s.tarih2);
        bekle(s.talepFisleriMetod());
        QCOMPARE(s.satirlar.size(), 2);
        // The dates are compared in the service's own text form, since the form fields hold
        // strings.
        const FakeService::Istek i = m_o->servis->isteklerYolu(listeYolu).first();
        QCOMPARE(i.form.value("tarih1"), i.form.value("tarih2"));
        QCOMPARE(i.form.value("tarih1"), KavTarih::servisMetni(s.tarih1));
        // an answer that is no list keeps the rows
        m_o->servis->sonucVer(listeYolu, 99, L("hata"));
        bekle(s.talepFisleriMetod());
        QCOMPARE(s.satirlar.size(), 2);
        // Success with an empty list is a real answer, so here the rows do go. It is the
        // counterpart of the 99 answer above, which carries a text and leaves both rows in place.
        m_o->servis->sonucVer(listeYolu, 1, QVariantList());
        bekle(s.talepFisleriMetod());
        QVERIFY(s.satirlar.isEmpty());
    }

    // A failed load keeps the rows on the page under the error bar, not "Kayıt bulunamadı";
    // "Tekrar Dene" lists again.
    void sayfaHatadaSatirlariKorur_data()
    {
        QTest::addColumn<int>("durum"); // answer's status; 0: Sonuc 99 with a text
        QTest::newRow("path not served") << 404;
        QTest::newRow("answer is no list") << 0;
    }
    void sayfaHatadaSatirlariKorur()
    {
        QFETCH(int, durum);
        // The handler captures this flag by reference, so one handler can serve a good list, then
        // a failure, then a good list again without being replaced.
        bool bozuk = false;
        m_o->servis->isleyici(listeYolu, [&bozuk, durum](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = bozuk ? 99 : 1;
            s.SonucJSON = bozuk ? QVariant(L("hata")) : QVariant(QVariantList { QVariantMap { { "LOGICALREF", 300 }, { "FICHENO", "T-1" }, { "STATUS", 1 } } });
            FakeService::Cevap c = FakeService::sonuc(s);
            // With 404 the whole answer is replaced by a bare status. With 0 the Sonuc 99 answer
            // built above goes out, so the same page checks cover a transport failure and a
            // refused request.
            if (bozuk && durum)
                c = FakeService::Cevap { durum };
            return c;
        });
        TalepFisListePage sayfa;
        QTRY_VERIFY(sayfa.findChild<QWidget *>(L("talepFisSatiri")));
        bozuk = true;
        sayfa.findChild<QPushButton *>(L("listeleButonu"))->click();
        QTRY_VERIFY(sayfa.findChild<QWidget *>(L("yuklemeHatasi")));
        QCOMPARE(sayfa.findChild<QLabel *>(L("yuklemeHatasiMetni"))->text(), L("Liste yüklenemedi."));
        // The old row and the error bar have to be present together, and the widget for an empty
        // list must not appear beside them.
        QVERIFY(sayfa.findChild<QWidget *>(L("talepFisSatiri")));
        QVERIFY(!sayfa.findChild<QWidget *>(L("listeDurumu")));

        bozuk = false;
        // The count is taken before the click, so the check asks for exactly one more request
        // whatever the page sent earlier.
        const auto onceki = m_o->servis->isteklerYolu(listeYolu).size();
        sayfa.findChild<QPushButton *>(L("tekrarDene"))->click();
        QTRY_COMPARE(m_o->servis->isteklerYolu(listeYolu).size(), onceki + 1);
        QTRY_VERIFY(!sayfa.findChild<QWidget *>(L("yuklemeHatasi")));
        QVERIFY(sayfa.findChild<QWidget *>(L("talepFisSatiri")));
    }

    void durumDegisimi()
    {
        m_o->servis->sonucVer(listeYolu, 1, QVariantList { QVariantMap { { "LOGICALREF", 300 }, { "STATUS", 1 } } });
        TalepFisListePageState s;
        bekle(s.talepFisleriMetod());
        // The third argument is the status the service answers with. The row goes from 1 to 3, a
        // value the editor's own 0/1 toggle would not give, which shows that it is taken from the
        // answer.
        m_o->servis->sonucVer(durumYolu, 1, 3);
        bekle(s.talepDurumGuncelle(0));
        const FakeService::Istek i = m_o->servis->isteklerYolu(durumYolu).first();
        // The slip's id is the whole form: the new status is not sent, the service decides it.
        QCOMPARE(i.form.keys(), QStringList { L("fisID") });
        QCOMPARE(i.form.value("fisID"), L("300"));
        QCOMPARE(KavDeger::tamsayi(s.satirlar.first().value("STATUS")), qint64(3));
        // A refusal raises one alert, answered by the queued yes, and the row keeps the 3 from the
        // earlier success.
        m_o->servis->sonucVer(durumYolu, 99);
        m_betik->onay(true);
        bekle(s.talepDurumGuncelle(0));
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: Uyarı") });
        QCOMPARE(KavDeger::tamsayi(s.satirlar.first().value("STATUS")), qint64(3));
    }

    // The recording opener returns no result, yet the list is fetched after each of the two
    // visits, for a new slip as for an existing one. Refreshing therefore does not depend on what
    // the editor hands back.
    void editorKapaninca()
    {
        m_o->servis->sonucVer(listeYolu, 1, QVariantList());
        TalepFisListePageState s;
        bekle(s.talepFisYonetimPage());
        bekle(s.talepFisYonetimPage(QVariantMap { { "LOGICALREF", 300 } }));
        QCOMPARE(m_acilan, (QStringList { L("TalepFisYonetimPage"), L("TalepFisYonetimPage") }));
        QCOMPARE(m_o->servis->isteklerYolu(listeYolu).size(), 2);
    }

    // ---- the editor

    void yeniBaslik()
    {
        auto s = editor();
        QCOMPARE(s->baslik.value("SOURCEINDEX").toLongLong(), 3);
        QVERIFY(s->baslik.value("GUID").toString().size() <= 15);
        // The order is checked on the raw text because a parsed QVariantMap sorts its keys and
        // would hide it.
        const QString j = s->baslikJson();
        // The keys are compared exactly as spelled here, odd spellings included, so a corrected
        // name would fail the test.
        const QStringList sira { "LOGICALREF", "FICHENO", "DATE_", "DOCODE", "STATUS", "SPECODE", "CYPHCODE",
            "SOURCEINDEX", "BRANCH", "DEPARTMENT", "FACTORYNR", "SITEID", "RECSTATUS", "ORGLOGICREF", "WFSATUS",
            "CAPIBLOCK_CREATEDBY", "CAPIBLOCK_CREADEDDATE", "CAPIBLOCK_CREATEDHOUR", "CAPIBLOCK_CREATEDMIN",
            "CAPIBLOCK_CREATEDSEC", "CAPIBLOCK_MODIFIEDBY", "DEMANDTYPE", "DEMANDREF", "PRINTCNT", "TEXTINC", "USERNO",
            "WFLOWCRDREF", "PROJECTREF", "PERREF", "GUID", "NOTIFYCRDREF" };
        // Starting at -1 lets the first key sit at any position. A missing key also gives -1 from
        // indexOf, so it fails the same comparison as a key out of order.
        qsizetype once = -1;
        for (const QString &k : sira) {
            // The quotes and colon keep a short key from matching inside a longer one, such as
            // STATUS inside RECSTATUS.
            const qsizetype i = j.indexOf(L("\"") + k + L("\":"));
            QVERIFY2(i > once, qPrintable(k));
            once = i;
        }
        const QVariantMap m = KavJson::parse(j.toUtf8()).toMap();
        // The loop proves that the listed keys are there; equal sizes prove that there are no
        // others.
        QCOMPARE(m.size(), sira.size());
        // -1 is the reference of a slip that has not been stored yet.
        QCOMPARE(m.value("LOGICALREF").toLongLong(), -1);
        QCOMPARE(m.value("USERNO").toLongLong(), 1);
        QCOMPARE(m.value("DATE_").toString(), m.value("CAPIBLOCK_CREADEDDATE").toString());
        QVERIFY(KavTarih::oku(m.value("DATE_").toString()));
    }

    void carpan_data()
    {
        QTest::addColumn<bool>("katsayi");
        QTest::addColumn<double>("miktar");
        QTest::newRow("multiplier on") << true << 3.0;
        QTest::newRow("multiplier off: the star is searched") << false << 0.0;
    }
    void carpan()
    {
        QFETCH(bool, katsayi);
        QFETCH(double, miktar);
        auto s = editor();
        s->aramaParametreleri.insert("MIKTAR_KATSAYI", katsayi);
        bekle(s->stokAra(L("3*C1")));
        // Adding up the amounts covers both rows: "3*C1" gives 3 with the multiplier on, and with
        // it off no line is added, so the sum stays 0.
        double t = 0;
        for (const M_TALEP_FIS_HAREKET &h : s->satirlar)
            t += h.ondalik("AMOUNT").value_or(0);
        QCOMPARE(t, miktar);
        // The snack bar is expected exactly when nothing was found, so a successful search must
        // stay silent.
        QCOMPARE(KwSnackBar::gorunen() != nullptr, miktar == 0);
    }

    void birlesme()
    {
        // Item 7 gets a second unit, 2, with a conversion of 12 to 1, so that the same item can be
        // added in two units.
        BelgeGirisOrtami::sql("insert into M_UNITSETL (LOGICALREF, CODE, NAME) values (2,'KL','KOLI')");
        BelgeGirisOrtami::sql(
            "insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values (72,7,2,12,1)");
        // The view is created after the unit rows are in, since the lookup of item 7 in unit 2
        // further down has to return a row.
        BllViewStokKarti().createStokKartiView(true);
        BelgeGirisOrtami::sql("insert into M_WAREHOUSE (LOGICALREF, NR, NAME) values (1, 0, 'Merkez')");
        auto s = editor();
        bekle(s->detayEkle(BelgeGirisOrtami::urun(7), 1));
        bekle(s->detayEkle(BelgeGirisOrtami::urun(7), 2));
        // Adding the same item in the same unit twice raises the existing line, 1 + 2 = 3, and
        // does not open a second one.
        QCOMPARE(s->satirlar.size(), 1);
        QCOMPARE(s->satirlar.first().ondalik("AMOUNT").value_or(0), 3.0);
        QCOMPARE(s->satirlar.first().metin("MEET_WAREHOUSE"), L("Merkez"));
        // The fallback -9 is a value none of these checks expect, so a field that is absent cannot
        // pass as 0 or 2.
        QCOMPARE(s->satirlar.first().tamsayi("SOURCEINDEX").value_or(-9), 0);
        QCOMPARE(s->satirlar.first().tamsayi("STATUS").value_or(-9), 0);
        QCOMPARE(s->satirlar.first().tamsayi("MEETTYPE").value_or(-9), 2);
        const QVariantMap koli = BllViewStokKarti().stokGetirIDBazli(7, 2).value(0);
        QVERIFY(!koli.isEmpty());
        // Unit 2 differs from the first line's unit, so the item gets a line of its own and the
        // amounts are not mixed.
        bekle(s->detayEkle(koli, 1));
        QCOMPARE(s->satirlar.size(), 2);
        QCOMPARE(s->satirlar.last().tamsayi("UOMREF").value_or(-1), 2);
    }

    // With no warehouse row inserted, the line gets the placeholder name and index -1 in place of
    // a real number. The fallback of 0 makes a missing index fail.
    void depoYok()
    {
        auto s = editor();
        bekle(s->detayEkle(BelgeGirisOrtami::urun(7), 1));
        QCOMPARE(s->satirlar.first().metin("MEET_WAREHOUSE"), L("Belirtilmemiş"));
        QCOMPARE(s->satirlar.first().tamsayi("SOURCEINDEX").value_or(0), -1);
    }

    void durumAnahtari_data()
    {
        // A row whose before and after values are equal describes a refusal, and the test takes
        // its expectations from that.
        QTest::addColumn<bool>("tur");
        QTest::addColumn<qint64>("once");
        QTest::addColumn<qint64>("sonra");
        QTest::newRow("status proposal to approved") << false << qint64(0) << qint64(1);
        QTest::newRow("status approved to proposal") << false << qint64(1) << qint64(0);
        QTest::newRow("status fulfilled is refused") << false << qint64(3) << qint64(3);
        QTest::newRow("type purchase to transfer") << true << qint64(0) << qint64(2);
        QTest::newRow("type transfer to purchase") << true << qint64(2) << qint64(0);
        QTest::newRow("type 1 is refused") << true << qint64(1) << qint64(1);
    }
    void durumAnahtari()
    {
        QFETCH(bool, tur);
        QFETCH(qint64, once);
        QFETCH(qint64, sonra);
        const char *alan = tur ? "MEETTYPE" : "STATUS";
        auto s = kayitliFis();
        // The value is set straight on the row, so no request is logged before the toggle under
        // test.
        s->satirlar[0].setDeger(L(alan), once);
        // An answer is queued just for the refused cases, since those raise an alert that has to
        // be answered.
        if (once == sonra)
            m_betik->onay(true);
        bekle(tur ? s->karsilamaTuruDegistir(0) : s->durumDegistir(0));
        QCOMPARE(s->satirlar.first().tamsayi(L(alan)).value_or(-9), sonra);
        const QList<FakeService::Istek> l = m_o->servis->isteklerYolu(guncelleYolu);
        // A refused toggle is stopped before the service is asked, while an accepted one sends a
        // single request.
        QCOMPARE(l.size(), once == sonra ? 0 : 1);
        if (once == sonra) {
            QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: Uyarı") });
            return;
        }
        // The request carries the line with its new value already in it, under the reference of
        // the row that was tapped.
        const QVariantMap giden = KavJson::parse(l.first().form.value("talepHareket").toUtf8()).toMap();
        QCOMPARE(giden.value(L(alan)).toLongLong(), sonra);
        QCOMPARE(giden.value("LOGICALREF").toLongLong(), 11);
    }

    // The stored slip has rows 0 and 1, so the added item 8 is row 2. It has no stored counterpart
    // yet: its status goes from 0 to 1 in memory and no update is sent.
    void yerelSatirGonderilmez()
    {
        auto s = kayitliFis();
        bekle(s->detayEkle(BelgeGirisOrtami::urun(8), 1));
        bekle(s->durumDegistir(2));
        QCOMPARE(s->satirlar.at(2).tamsayi("STATUS").value_or(-1), 1);
        QVERIFY(m_o->servis->isteklerYolu(guncelleYolu).isEmpty());
    }

    // Here the toggle itself is allowed but the service answers 99. The line has to stay at 0, or
    // the screen would show a status the service does not have.
    void guncellemeReddi()
    {
        auto s = kayitliFis();
        m_o->servis->sonucVer(guncelleYolu, 99);
        m_betik->onay(true);
        bekle(s->durumDegistir(0));
        QCOMPARE(s->satirlar.first().tamsayi("STATUS").value_or(-1), 0);
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: Uyarı") });
    }

    void sil()
    {
        auto s = kayitliFis();
        bekle(s->detayEkle(BelgeGirisOrtami::urun(8), 1));
        QCOMPARE(s->satirlar.size(), 3);
        // Answering no leaves all three rows: 11, 12 and the local one.
        m_betik->onay(false);
        bekle(s->detaySil(0));
        QCOMPARE(s->satirlar.size(), 3);
        // only the tapped line goes, though another shares its item and unit
        m_betik->onay(true);
        bekle(s->detaySil(0));
        QCOMPARE(s->satirlar.size(), 2);
        QCOMPARE(s->satirlar.first().tamsayi("LOGICALREF").value_or(-1), 12);
        const FakeService::Istek i = m_o->servis->isteklerYolu(silYolu).first();
        // For a single line the slip id is sent as -1 and the line id says what to delete.
        QCOMPARE(i.form.value("fisID"), L("-1"));
        QCOMPARE(i.form.value("hareketID"), L("11"));
        // a line the service does not hold is removed here alone
        m_betik->onay(true);
        // After the first delete the rows are 12 and the local line, so index 1 is the local one.
        // The request count staying at 1 shows that the service was not asked.
        bekle(s->detaySil(1));
        QCOMPARE(s->satirlar.size(), 1);
        QCOMPARE(m_o->servis->isteklerYolu(silYolu).size(), 1);
        // a refused delete keeps the list
        m_o->servis->sonucVer(silYolu, 99);
        // Two answers are needed: the first confirms the delete, the second closes the alert about
        // the refusal.
        m_betik->onay(true).onay(true);
        // Index -1 stands for the whole slip. In the request this turns the ids round: the slip id
        // is 300 and the line id is -1.
        bekle(s->detaySil(-1));
        QCOMPARE(s->satirlar.size(), 1);
        m_o->servis->sonucVer(silYolu, 1);
        m_betik->onay(true);
        bekle(s->detaySil(-1));
        QVERIFY(s->satirlar.isEmpty());
        // The refused attempt was logged as well, so the accepted one is the last entry.
        const FakeService::Istek h = m_o->servis->isteklerYolu(silYolu).last();
        QCOMPARE(h.form.value("fisID"), L("300"));
        QCOMPARE(h.form.value("hareketID"), L("-1"));
    }

    void onayla()
    {
        auto s = editor();
        QSignalSpy kapat(s.get(), &TalepFisYonetimPageState::kapat);
        s->baslik.insert("SPECODE", "OK1");
        m_betik->onay(true);
        // A slip with no lines raises an alert and goes no further, so no create request may be
        // logged.
        bekle(s->fisOnayla());
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: Uyarı") });
        QVERIFY(m_o->servis->isteklerYolu(olusturYolu).isEmpty());

        bekle(s->detayEkle(BelgeGirisOrtami::urun(7), 2));
        m_o->servis->sonucVer(olusturYolu, 99);
        bekle(s->fisOnayla());
        QVERIFY(uyarilar().contains(L("İşlem sırasında hata oluştu")));
        // The number is kept from the failed attempt and compared with the one sent on the retry,
        // so both attempts must use the same slip number.
        const QString no = s->baslik.value("FICHENO").toString();
        QVERIFY(!no.isEmpty() && no.size() <= 15);
        // A refused slip keeps the editor open with its line, which is what makes the retry
        // possible.
        QCOMPARE(kapat.size(), 0);
        QCOMPARE(s->satirlar.size(), 1);

        m_o->servis->sonucVer(olusturYolu, 1);
        bekle(s->fisOnayla());
        QCOMPARE(kapat.size(), 1);
        const FakeService::Istek i = m_o->servis->isteklerYolu(olusturYolu).last();
        const QVariantMap fis = KavJson::parse(i.form.value("talepFisi").toUtf8()).toMap();
        QCOMPARE(fis.value("FICHENO").toString(), no);
        QCOMPARE(fis.value("SPECODE").toString(), L("OK1"));
        const QString satirlar = i.form.value("talepFisHareketleri");
        // Comparing the start of the text also fixes the key order. Both references are -1 because
        // neither the line nor its slip is stored yet.
        QVERIFY(satirlar.startsWith(L("[{\"LOGICALREF\":-1,\"DEMANDFICHEREF\":-1,\"ITEMREF\":7,")));
        QCOMPARE(KavJson::parse(satirlar.toUtf8()).toList().first().toMap().value("AMOUNT").toDouble(), 2.0);
    }

    void seriLotDeposu_data()
    {
        // The user's warehouse is sent when there is one and the right is 1; if either is missing,
        // "0" goes out.
        QTest::addColumn<QVariant>("depo");
        QTest::addColumn<qint64>("yetki");
        QTest::addColumn<QString>("depoNr");
        QTest::newRow("the user's warehouse") << QVariant(3) << qint64(1) << "3";
        QTest::newRow("no warehouse") << QVariant() << qint64(1) << "0";
        QTest::newRow("right off") << QVariant(3) << qint64(0) << "0";
    }
    void seriLotDeposu()
    {
        QFETCH(QVariant, depo);
        QFETCH(qint64, yetki);
        QVariantMap p { { "ID", 5 }, { "AUTH_ID", 1 } };
        // For the row without a warehouse the key is left out altogether, not stored as an empty
        // value.
        if (depo.isValid())
            p.insert("WAREHOUSE_REF", depo);
        KavLocalStorage().setLocalStorageString(QStringLiteral("personel"), QString::fromUtf8(KavJson::yaz(p)));
        m_o->servis->sonucVer(QStringLiteral("/api/malzeme/SeriLotAra"), 1, QVariantList());
        m_o->servis->sonucVer(QStringLiteral("/api/malzeme/VaryantAra"), 1, QVariantList());
        auto s = editor();
        s->seriLotDepoYetkisi = yetki;
        s->aramaParametreleri.insert("SERI_VARYANT_ARAMA", true);
        bekle(s->stokAra(L("SL-1")));
        // value(0) yields an empty request when none was logged, so a missing lookup fails the
        // comparison and does not index past the end.
        QTEST(m_o->servis->isteklerYolu(QStringLiteral("/api/malzeme/SeriLotAra")).value(0).form.value("depoNr"),
            "depoNr");
        QVERIFY(s->satirlar.isEmpty());
        // Both lookups answered with empty lists, which must neither add a line nor open a dialog.
        QVERIFY(uyarilar().isEmpty());
    }

    // "Miktar" and "Birim fiyat" read a decimal comma or point and are never negative: a
    // refused key leaves the value as it stood, and the line handed back holds what is shown.
    void kalemDetaySayilari_data()
    {
        // Fallback values come from talepSatiri: amount 2, price 5. For "-5" just the minus is
        // refused and 5 remains; "abc" leaves nothing typed, so 2 comes back. A lone point is a
        // decimal in "4.5", but before a comma it groups, so "1.250,75" is 1250.75.
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("comma") << "AMOUNT" << "2,5" << 2.5;
        QTest::newRow("point") << "AMOUNT" << "4.5" << 4.5;
        QTest::newRow("negative") << "AMOUNT" << "-5" << 5.0;
        QTest::newRow("letters") << "AMOUNT" << "abc" << 2.0;
        QTest::newRow("price grouped") << "PRICE" << "1.250,75" << 1250.75;
        QTest::newRow("price letters") << "PRICE" << "abc" << 5.0;
        QTest::newRow("price negative") << "PRICE" << "-" << 5.0;
    }
    void kalemDetaySayilari()
    {
        QFETCH(QString, alan);
        QFETCH(QString, yazilan);
        QFETCH(double, beklenen);
        TalepFisKalemDetayPage sayfa(talepSatiri(11));
        // The column name serves twice: as the object name of the widget around the field and as
        // the key of the returned value.
        QLineEdit *e = sayfa.findChild<QWidget *>(alan)->findChild<QLineEdit *>();
        QVERIFY(e);
        // The old number is removed first and the text typed key by key, so that the field can
        // refuse single characters; setText would skip that. Return then commits the entry.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, yazilan);
        QTest::keyClick(e, Qt::Key_Return);
        // The shown text and the returned line are checked apart, since either could be right
        // while the other is stale.
        QCOMPARE(Ortak::sayiGirdisi(e->text()), std::optional<double>(beklenen));
        QCOMPARE(sayfa.state()->sonuc().value(alan).toDouble(), beklenen);
    }

    void kalemDetayi()
    {
        BelgeGirisOrtami::sql("insert into M_WAREHOUSE (LOGICALREF, NR, NAME) values (1, 0, 'Merkez'), (2, 4, 'Şube')");
        M_TALEP_FIS_HAREKET h = M_TALEP_FIS_HAREKET::fromJson(talepSatiri(11, 7, { { "CLIENTREF", 42 } }));
        TalepFisKalemDetayPageState s(h);
        s.alanlariDoldur();
        QCOMPARE(s.depolar.size(), 2);
        QVERIFY(s.cari);
        s.miktarYaz(4.5);
        // The argument is the warehouse number, not its row reference: 4 selects the row with
        // LOGICALREF 2, whose name then appears in the result.
        s.depoSec(4);
        s.durumSec(3);
        QVariantMap r = s.sonuc();
        QCOMPARE(r.value("AMOUNT").toDouble(), 4.5);
        // Price and customer were not edited and must come back as they went in, because the
        // returned line replaces the old one.
        QCOMPARE(r.value("PRICE").toDouble(), 5.0);
        QCOMPARE(r.value("MEET_WAREHOUSE").toString(), L("Şube"));
        QCOMPARE(r.value("STATUS").toLongLong(), 3);
        QCOMPARE(r.value("CLIENTREF").toLongLong(), 42);

        // a line whose customer is not held locally keeps its fields
        TalepFisKalemDetayPageState y(M_TALEP_FIS_HAREKET::fromJson(
            talepSatiri(12, 7, { { "CLIENTREF", 77 }, { "CLCARD_DEF", "Uzak" } })));
        // Customer 77 is not found, so cari stays empty, but the name that came with the line must
        // survive into the result.
        y.alanlariDoldur();
        QVERIFY(!y.cari);
        QCOMPARE(y.sonuc().value("CLCARD_DEF").toString(), L("Uzak"));
    }

    // The detail's line replaces the one it came from, by GUID for a local line.
    void detaydanDonen()
    {
        auto s = kayitliFis();
        bekle(s->detayEkle(BelgeGirisOrtami::urun(8), 1));
        M_TALEP_FIS_HAREKET y = s->satirlar.at(2);
        y.setDeger("AMOUNT", 9.0);
        s->kalemDegistir(y);
        QCOMPARE(s->satirlar.at(2).ondalik("AMOUNT").value_or(0), 9.0);
        // Rows 0 and 1 share item and unit, so matching on those could change the wrong one. The
        // total below would reveal it: row 0 must still count as 2 x 5 and row 1 as 2 x 7.
        M_TALEP_FIS_HAREKET e = s->satirlar.at(1);
        e.setDeger("PRICE", 7.0);
        s->kalemDegistir(e);
        QCOMPARE(s->satirlar.at(1).ondalik("PRICE").value_or(0), 7.0);
        QCOMPARE(s->toplam(), 2 * 5.0 + 2 * 7.0 + 9 * s->satirlar.at(2).ondalik("PRICE").value_or(0));
    }

    // The editor's lines in the data grid: the status and type cells toggle their line, the
    // "Sil" cell removes that line only, a row tap opens the line detail.
    void editorTablosu()
    {
        m_hareketler = { talepSatiri(11), talepSatiri(12, 8, { { "STATUS", 1 }, { "MEETTYPE", 0 } }) };
        TalepFisYonetimPage sayfa(QVariantMap { { "LOGICALREF", 300 }, { "FICHENO", "T-1" }, { "STATUS", 1 } });
        sayfa.resize(1200, 700);
        sayfa.show();
        auto *tablo = sayfa.findChild<KwAdvancedTable *>(L("satirTablosu"));
        QVERIFY(tablo);
        QTRY_COMPARE(tablo->dataSource().size(), 2);
        QTRY_VERIFY(tablo->isVisible());
        // The amount column is derived for display: 2 x 5 formatted as money.
        QCOMPARE(tablo->dataSource().at(1).value("TUTAR_METNI").toString(), Ortak::formatMoney(10.0));
        // Taps take the position in the displayed order, while gosterilenler holds indexes into
        // dataSource. The helper translates a line's reference into that position, and gives -1
        // when the line is not shown.
        const auto satirNo = [tablo](qint64 ref) {
            for (int i = 0; i < tablo->state().gosterilenler().size(); ++i)
                if (tablo->dataSource().at(tablo->state().gosterilenler().at(i)).value("LOGICALREF").toLongLong() == ref)
                    return i;
            return -1;
        };
        // The second argument is the column: 0 is the status, 1 the type, 9 the delete cell, and 4
        // a plain cell whose tap opens the detail. Adding or moving columns shifts these numbers.
        tablo->hucreyeDokunuldu(satirNo(12), 0);
        QTRY_COMPARE(sayfa.state()->satirlar.at(1).tamsayi("STATUS").value_or(-1), qint64(0));
        // Row 11 started at 0 and must still be there, which shows that the tap changed its own
        // line alone.
        QCOMPARE(sayfa.state()->satirlar.at(0).tamsayi("STATUS").value_or(-1), qint64(0));
        QTRY_COMPARE(m_o->servis->isteklerYolu(guncelleYolu).size(), 1);
        tablo->hucreyeDokunuldu(satirNo(12), 1);
        QTRY_COMPARE(sayfa.state()->satirlar.at(1).tamsayi("MEETTYPE").value_or(-1), qint64(2));
        tablo->hucreyeDokunuldu(satirNo(11), 4);
        QTRY_COMPARE(m_acilan, QStringList { L("TalepFisKalemDetayPage") });
        // The confirmation is queued before the tap because the delete asks its question as part
        // of handling it.
        m_betik->onay(true);
        tablo->hucreyeDokunuldu(satirNo(11), 9);
        QTRY_COMPARE(sayfa.state()->satirlar.size(), 1);
        QCOMPARE(sayfa.state()->satirlar.first().tamsayi("LOGICALREF").value_or(-1), qint64(12));
        QTRY_COMPARE(tablo->dataSource().size(), 1);
    }

    // The status and fulfilment badges of the editor's grid read in the chosen language and
    // fit their columns whole.
    void rozetlerDildeVeSigar_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("tur");
        QTest::addColumn<QString>("durum");
        QTest::newRow("Turkish") << "tr" << "Ambar transferi" << "Karşılanıyor";
        QTest::newRow("English") << "en" << "Warehouse transfer" << "Being fulfilled";
    }
    void rozetlerDildeVeSigar()
    {
        QFETCH(QString, dil);
        QFETCH(QString, tur);
        QFETCH(QString, durum);
        // The language is chosen before the page is built, so that its texts are created in it.
        QVERIFY(Static::dilDosyasiYukle(dil));
        m_hareketler = { talepSatiri(11, 7, { { "STATUS", 2 }, { "MEETTYPE", 2 } }) };
        TalepFisYonetimPage sayfa(QVariantMap { { "LOGICALREF", 300 }, { "FICHENO", "T-1" }, { "STATUS", 1 } });
        sayfa.resize(1280, 800);
        sayfa.show();
        auto *tablo = sayfa.findChild<KwAdvancedTable *>(L("satirTablosu"));
        QTRY_COMPARE(tablo->dataSource().size(), 1);
        QTRY_VERIFY(tablo->isVisible());
        for (const auto &[alan, metin] : { std::pair { "MEETTYPE", tur }, std::pair { "STATUS", durum } }) {
            KwCellPtr sutun;
            // The column is found by its field name, so this test does not depend on the column
            // order.
            for (const KwCellPtr &c : tablo->state().columns)
                if (c->dataField == L(alan))
                    sutun = c;
            QVERIFY2(sutun, alan);
            // The builder hands over a new widget without a parent, so the test has to own and
            // free it.
            const std::unique_ptr<QWidget> w(sutun->cellBuilder(tablo->dataSource().first()));
            auto *b = qobject_cast<QPushButton *>(w.get());
            QVERIFY2(b, alan);
            QCOMPARE(b->text(), metin);
            // the cell draws its element 8 pixels in from each side
            QVERIFY2(b->sizeHint().width() + 16 <= sutun->computedWidth,
                qPrintable(QStringLiteral("%1: %2 in %3").arg(L(alan)).arg(b->sizeHint().width()).arg(sutun->computedWidth)));
        }
    }

    // The editor's search options beside its field edit the editor's own map and offer no
    // serial/variant look-up; when the company fixes them a search icon stands there instead.
    void aramaSecenekleri()
    {
        {
            // This page lives in its own block so that it is gone before the restricted one is
            // built.
            TalepFisYonetimPage sayfa;
            auto *tus = sayfa.findChild<QToolButton *>(L("aramaSecenekleri"));
            QVERIFY(tus && tus->menu());
            QStringList anahtarlar;
            for (QAction *a : tus->menu()->actions())
                if (!a->isSeparator())
                    anahtarlar << a->objectName();
            QVERIFY(anahtarlar.contains(L("MIKTAR_KATSAYI")));
            QVERIFY(!anahtarlar.contains(L("SERI_VARYANT_ARAMA")));
            QAction *katsayi = tus->menu()->findChild<QAction *>(L("MIKTAR_KATSAYI"));
            // The value is read before the toggle, so the check holds whichever way the option
            // starts.
            const bool once = sayfa.state()->aramaParametreleri.value(L("MIKTAR_KATSAYI")).toBool();
            katsayi->toggle();
            QCOMPARE(sayfa.state()->aramaParametreleri.value(L("MIKTAR_KATSAYI")).toBool(), !once);
            QVERIFY(!sayfa.findChild<QToolButton *>(L("araButonu")));
        }
        // The page picks its controls while it is constructed, so the setting is needed just for
        // that line. Removing it before the first check keeps a failure below from leaving it set
        // for other tests.
        Static::ayarlarJsonSistem().insert(L("ARAMA_PARAMETRELERINI_KISITLA"), true);
        TalepFisYonetimPage sayfa;
        Static::ayarlarJsonSistem().remove(L("ARAMA_PARAMETRELERINI_KISITLA"));
        QVERIFY(!sayfa.findChild<QToolButton *>(L("aramaSecenekleri")));
        auto *ara = sayfa.findChild<QToolButton *>(L("araButonu"));
        QVERIFY(ara);
        // The search icon has to run the search on the typed text, and finding C1 adds one line.
        sayfa.findChild<QLineEdit *>(L("aramaAlani"))->setText(L("C1"));
        ara->click();
        QTRY_COMPARE(sayfa.state()->satirlar.size(), 1);
    }

    // A serial/lot or variant search uses up the typed code; an item search keeps it.
    void aramaAlaniTemizlenir_data()
    {
        QTest::addColumn<bool>("seriVaryant");
        QTest::addColumn<QString>("kalan");
        QTest::newRow("serial/variant search") << true << "";
        QTest::newRow("item search") << false << "C1";
    }
    void aramaAlaniTemizlenir()
    {
        QFETCH(bool, seriVaryant);
        // Both lookups answer with empty lists, so the field is expected to clear even when the
        // code is not found.
        m_o->servis->sonucVer(QStringLiteral("/api/malzeme/SeriLotAra"), 1, QVariantList());
        m_o->servis->sonucVer(QStringLiteral("/api/malzeme/VaryantAra"), 1, QVariantList());
        TalepFisYonetimPage sayfa;
        sayfa.state()->aramaParametreleri.insert(L("SERI_VARYANT_ARAMA"), seriVaryant);
        auto *alan = sayfa.findChild<QLineEdit *>(L("aramaAlani"));
        alan->setText(L("C1"));
        QTest::keyClick(alan, Qt::Key_Return);
        if (seriVaryant) {
            // Waiting for the lookup, or for the new line in the other branch, makes sure the
            // search has run. Without it "C1" would still stand in the field and the item case
            // would pass before anything happened.
            QTRY_COMPARE(m_o->servis->isteklerYolu(QStringLiteral("/api/malzeme/VaryantAra")).size(), 1);
            QTRY_COMPARE(alan->text(), QString());
        } else {
            QTRY_COMPARE(sayfa.state()->satirlar.size(), 1);
        }
        QTEST(alan->text(), "kalan");
    }

    void acilisBeklerkenKapanir()
    {
        // The answer is held back 200 ms, so initState is still suspended when the state is
        // destroyed. The task object lives on and has to become ready, which shows that the
        // coroutine finishes without its owner.
        m_o->servis->yavasGecikmeMs = 200;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        auto s = std::make_unique<TalepFisYonetimPageState>(QVariantMap { { "LOGICALREF", 300 } });
        auto t = s->initState();
        s.reset();
        QTRY_VERIFY_WITH_TIMEOUT(t.isReady(), 30000);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its generated moc code has to be included after
// the definition.
KAV_TEST(TalepFisleriTest)
#include "tst_TalepFisleriTest.moc"
