/*
 * Drives the cylinder inspection and test entry from scan to posted order against a fake service,
 * then compares stored rows, posted forms and warnings. Scans become rows waiting under
 * ORDFICHEREF -75; saving runs the campaigns, asks its questions, posts one document and clears
 * the rows that went. The rows outlive a page state, so several tests write through one state and
 * read through a second. Tests touching stored rows or the service build TupBelgeOrtami first.
 * Page opener, dialog answerer and settings are process-wide, so a test installs its own before
 * the action that needs them.
 */
#include "BaseRepository.h"
#include "BllTupKimlikKarti.h"
#include "FakeDeviceService.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwSayiAlani.h"
#include "KwBetik.h"
#include "KwDialogs.h"
#include "KwNavigator.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "KwTiklanabilir.h"
#include "Ortak.h"
#include "SahteErp.h"
#include "TupBelgeOrtami.h"
#include "TupKimlikKartiMuayeneDetay.h"
#include "TupMuayeneDegerleri.h"
#include "TupMuayenePage.h"
#include "TupMuayeneParametrePage.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <functional>

namespace {

// The same constants register the canned answers and filter the request log, and this one is also
// compared with the raw request path. They must therefore match the path as requested, character
// for character.
const QString kayitYolu = QStringLiteral("/api/Belge/SiparisKaydet");
const QString seriYolu = QStringLiteral("/api/TupKimlikKarti/TupKimlikKartiListesiSeriNoBazli");
const QString muayeneYolu = QStringLiteral("/api/TupGazRaporlar/TupMuayeneTYDBazli");
const QString kampanyaYolu = QStringLiteral("/api/Kampanya/UygulanacakKampanyaDetaylari");
// Compared as a whole with the message argument of the warning, so a change of wording on the page
// has to be made here too.
const QString kilitMesaji
    = QStringLiteral("Son gönderimin sonucu bilinmiyor, belge değiştirilemez. Önce belgeyi tekrar gönderin.");

// The key set of a fresh value map. ISLEM and TEST_TARIHI_PERIYOT are left out because they come
// in when a line is prepared for sending, which is why gonderilecek() expects 14 + 2 = 16 keys
// there.
const QStringList ondortAnahtar { "ID", "TUP_YASAM_DONGUSU_ID", "MUAYENE_GUID", "ISLEM_TARIHI", "KUNYE_KONTROLU",
    "DIS_KONTROL", "MUF_KONTROLU", "IC_KONTROL", "OLCUM_CAP1", "OLCUM_CAP2", "OLCUM_CAP3", "TARTILAN_DARA",
    "TAMIR_HURDAYA_AYIRMA_NEDENI", "ACIKLAMA" };

QStringList siraliAnahtarlar(const QVariantMap &m)
{
    // Sorted in the same way as ondort(), so comparing the two lists compares key sets: a missing
    // or an additional key fails, while the written order of ondortAnahtar does not matter.
    QStringList l = m.keys();
    l.sort();
    return l;
}

QStringList ondort()
{
    // Works on a copy because the constant keeps its written order and cannot be sorted in place.
    QStringList l = ondortAnahtar;
    l.sort();
    return l;
}

// Cards 1 and 2 in the user's warehouse 3, card 9 in warehouse 5.
void kartlar()
{
    BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(1, 5), true);
    BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(2, 5), true);
    // The override puts this card in a warehouse other than the user's, so scanning S9 is the
    // refused case. The other tests scan S1 and S2 and do not meet it.
    BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(9, 5, { { "SON_DURUM_DEPO_ID", 5 } }), true);
}

QVariantMap musteri(qint64 ref)
{
    // Shaped like the row a customer picker hands back. Ref 42 gives CODE "120.42", and
    // DEFINITION_ is the text ekran() later expects on the customer label.
    return { { "LOGICALREF", ref }, { "CODE", QStringLiteral("120.%1").arg(ref) }, { "DEFINITION_", "ACME" } };
}

// Asks for the rows by condition instead of looking at a page state's lists, so a check through it
// shows what was stored, also after the page state that wrote the rows is gone.
QList<QVariantMap> bekleyen() { return TupBelgeOrtami::satirlar(L("ORDFICHEREF=-75")); }

QVariantMap gidenBelge(const FakeService::Istek &i)
{
    // The form field holds a JSON array of documents and the first one is taken. With an empty or
    // unreadable field value(0) is a null QVariant, so the result is an empty map and the
    // comparisons fail without a crash.
    return KavJson::parse(i.form.value("eklenecek_siparisler").toUtf8()).toList().value(0).toMap();
}

// "SPECODE:SPECODE2" of each line: what a document holds.
QStringList barkodlar(const QVariantList &satirlar)
{
    // A cylinder line with serial S1 reads "TUP:S1", an untied product "PERAKENDE:" with nothing
    // after the colon. Line order is kept, so comparing two of these lists checks the order as
    // well.
    QStringList l;
    for (const QVariant &v : satirlar)
        l << v.toMap().value("SPECODE").toString() + L(":") + v.toMap().value("SPECODE2").toString();
    return l;
}

// Only the first post of the document fails, in the given way.
void ilkGonderimKaybolur(FakeService &servis, FakeService::Ariza ariza)
{
    // The flag sits behind a shared_ptr because the selector is stored and may be copied, and a
    // non-mutable lambda cannot change a captured bool. Requests to other paths leave it
    // untouched, so a campaign call ahead of the post does not use up the fault. Passing
    // Ariza::Yok makes the selector harmless.
    auto ilk = std::make_shared<bool>(true);
    servis.arizaSecici = [ilk, ariza](const FakeService::Istek &i) {
        if (!*ilk || i.path != kayitYolu)
            return FakeService::Ariza::Yok;
        *ilk = false;
        return ariza;
    };
}

// A discount campaign line on item G2 for the customers of one special code 5.
QVariantMap indirim(qint64 ref, const char *ozelKod5, const char *formul)
{
    // Different refs give different campaign cards: 1 becomes card 10 and 2 becomes card 20.
    // CONDITEMCODE ties the discount to G2, which is why the cylinder line with stock code T10 is
    // expected to stay at 0.
    return { { "LOGICALREF", ref }, { "CAMPCARDREF", ref * 10 }, { "CONDITEMCODE", "G2" }, { "APPLYTYPE", 0 },
        { "LINETYPE", 1 }, { "CONDITION", "P4 > 0" }, { "FORMULA", formul }, { "CLSPECODE5", ozelKod5 } };
}

// Campaigns run on the lines here, as in a company on its own conditions.
struct YerelKampanya
{
    // The setting is process-wide and is taken back in the destructor. A failing QCOMPARE returns
    // from the test at once, and the destructor still runs then, so later tests do not inherit
    // local campaigns.
    YerelKampanya() { Static::ayarlarJsonSistem().insert(QStringLiteral("LOGO_MODEL"), 1); }
    ~YerelKampanya() { Static::ayarlarJsonSistem().remove(QStringLiteral("LOGO_MODEL")); }
};

// Answers the questions of a send in turn and runs `arada` while the one of index `sira` is open.
class SiraliCevap : public KwDialogCevaplayici
{
public:
    // Takes one answer per question in the order asked; `sira` counts from 0. The answerer in
    // place before is remembered first and put back by the destructor, so objects of this kind
    // must end in reverse order of their creation. It is not owned here.
    SiraliCevap(QList<bool> cevaplar, int sira, std::function<void()> arada)
        : m_cevaplar(std::move(cevaplar))
        , m_sira(sira)
        , m_arada(std::move(arada))
        , m_onceki(KwDialogs::cevaplayici())
    {
        KwDialogs::setCevaplayici(this);
    }
    ~SiraliCevap() override { KwDialogs::setCevaplayici(m_onceki); }
    // Dialogs of another kind, and questions beyond the given answers, get nullopt. They do not
    // advance the question count either, so `sira` counts showAlert questions alone.
    std::optional<QVariant> cevap(const QString &tur, const QString &) override
    {
        if (tur != QLatin1String("showAlert") || m_cevaplar.isEmpty())
            return std::nullopt;
        // The count is compared first and raised afterwards: with sira 1 the first question
        // compares 0 and passes, the second compares 1 and runs the callback. The answer is taken
        // out after the callback has returned, so the callback must not raise a showAlert question
        // itself or that one would take this answer.
        if (m_soru++ == m_sira)
            m_arada();
        return m_cevaplar.takeFirst();
    }

private:
    QList<bool> m_cevaplar;
    int m_sira;
    int m_soru = 0;
    std::function<void()> m_arada;
    KwDialogCevaplayici *m_onceki;
};

} // namespace

// The inspection and test entry, its values screen and the inspection detail.
class TupMuayeneTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test. The Turkish texts must be loaded because many checks
    // compare whole messages, and urunBulunamadi() looks its expected text up by key.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }

    // ---- values

    void tarihMetni_data()
    {
        QTest::addColumn<QDateTime>("zaman");
        QTest::addColumn<QString>("metin");
        QTest::newRow("milisaniye") << QDateTime(QDate(2024, 5, 17), QTime(9, 41, 7, 123)) << "2024-05-17 09:41:07.123";
        // A whole second still prints three fraction digits, so the text keeps its length of 23
        // characters. varsayilanlar() relies on that length when it cuts a date text.
        QTest::newRow("sifir") << QDateTime(QDate(2024, 5, 17), QTime(9, 41, 7)) << "2024-05-17 09:41:07.000";
    }
    void tarihMetni()
    {
        QFETCH(QDateTime, zaman);
        QFETCH(QString, metin);
        QCOMPARE(TupMuayeneDegerleri::tarihMetni(zaman), metin);
    }

    void varsayilanlar()
    {
        // The lower bound is set a millisecond early to leave slack, since the default's own time
        // is read later and comes back from a text.
        const QDateTime once = QDateTime::currentDateTime().addMSecs(-1);
        // nullopt stands for a line without values of its own; the state then has to fill in the
        // defaults by itself.
        TupMuayeneParametrePageState s(std::nullopt);
        QCOMPARE(siraliAnahtarlar(s.degerler), ondort());
        for (const char *k : { "KUNYE_KONTROLU", "DIS_KONTROL", "MUF_KONTROLU", "IC_KONTROL" })
            QVERIFY(!s.isaretli(L(k)));
        QVERIFY(s.degerler.value("MUAYENE_GUID").isNull());
        const QString t = s.degerler.value("ISLEM_TARIHI").toString();
        // Three or six fraction digits are accepted. The parse below reads milliseconds only, so
        // left(23) drops the last three digits of a longer text: "2024-05-17 09:41:07.123456"
        // becomes "2024-05-17 09:41:07.123".
        QVERIFY2(QRegularExpression(L("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}(\\d{3})?$")).match(t).hasMatch(), qPrintable(t));
        QVERIFY(QDateTime::fromString(t.left(23), L("yyyy-MM-dd HH:mm:ss.zzz")) >= once);
        TupMuayeneParametrePage sayfa;
        // The same defaults seen through the widgets: a measure starts as the text "0" instead of
        // an empty field, and the check box is off.
        QCOMPARE(sayfa.findChild<KwSayiAlani *>("OLCUM_CAP1")->satir()->text(), L("0"));
        QVERIFY(!sayfa.findChild<QCheckBox *>("KUNYE_KONTROLU")->isChecked());
    }

    void olcum_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("deger");
        // The comma is the decimal mark and the dot groups thousands, so "12,5" is 12.5 and the
        // last row's "1.250,5" is 1250.5. "abc" holds no digit and leaves 0.
        QTest::newRow("virgul") << "12,5" << 12.5;
        QTest::newRow("harf") << "abc" << 0.0;
        // junk, a minus or an emptied field keep the last good measure
        QTest::newRow("sayidan sonra harf") << "7a" << 7.0;
        // the minus never gets in: only the digit does
        QTest::newRow("eksi") << "-2" << 2.0;
        QTest::newRow("gruplu") << "1.250,5" << 1250.5;
    }
    void olcum()
    {
        QFETCH(QString, yazilan);
        QFETCH(double, deger);
        TupBelgeOrtami o;
        TupMuayeneParametrePage sayfa;
        QLineEdit *alan = sayfa.findChild<KwSayiAlani *>("OLCUM_CAP2")->satir();
        // The default "0" is removed and the text typed with key events, so every character passes
        // the field's own input handling. Setting the text in one go would not show that "-2"
        // loses its minus or that the "a" after 7 changes nothing.
        alan->selectAll();
        QTest::keyClick(alan, Qt::Key_Delete);
        QTest::keyClicks(alan, yazilan);
        QCOMPARE(sayfa.state().degerler.value("OLCUM_CAP2").toDouble(), deger);
    }

    // Only the integer 1 is on; a tap writes 1, the next 0; given extra keys stay.
    void isaret_data()
    {
        QTest::addColumn<QVariant>("ilk");
        // Three values that look switched on without being the integer 1: another number, a bool
        // and the text "1". The box has to start unchecked for each of them, so the first tap
        // writes 1 and not 0.
        QTest::newRow("iki") << QVariant(qint64(2));
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("metin") << QVariant(L("1"));
    }
    void isaret()
    {
        QFETCH(QVariant, ilk);
        QVariantMap d = TupMuayeneDegerleri::varsayilan(QDateTime::currentDateTime());
        d.insert("DIS_KONTROL", ilk);
        // Two keys outside the default set. They are checked again after both taps, because the
        // page has to hand on what it was given and not rebuild the map from the keys it shows.
        d.insert("ISLEM", qint64(2));
        d.insert("TEST_TARIHI_PERIYOT", 5.0);
        TupMuayeneParametrePage sayfa(d);
        auto *kutu = sayfa.findChild<QCheckBox *>("DIS_KONTROL");
        QVERIFY(!kutu->isChecked());
        kutu->click();
        QCOMPARE(sayfa.state().degerler.value("DIS_KONTROL"), QVariant(qint64(1)));
        // Looked up again instead of using kutu, so the second tap does not depend on the first
        // one having left the same widget in place.
        sayfa.findChild<QCheckBox *>("DIS_KONTROL")->click();
        QCOMPARE(sayfa.state().degerler.value("DIS_KONTROL"), QVariant(qint64(0)));
        QCOMPARE(sayfa.state().degerler.value("ISLEM"), QVariant(qint64(2)));
        QCOMPARE(sayfa.state().degerler.value("TEST_TARIHI_PERIYOT").toDouble(), 5.0);
    }

    // What a line is sent with: its own values, or the defaults of a send; a cylinder line
    // takes the route's ISLEM.
    void gonderilecek_data()
    {
        QTest::addColumn<QString>("ozelKod");
        QTest::addColumn<QString>("json");
        QTest::addColumn<qint64>("islem");
        QTest::addColumn<qint64>("beklenenIslem");
        QTest::addColumn<bool>("periyot");
        // ISLEM depends on the kind of line: on the test route (2) a product without values is
        // still sent with 1, while a cylinder gets 2. The periyot column tells whether defaults
        // were filled in; values that came from the page hold no TEST_TARIHI_PERIYOT and do not
        // gain one.
        QTest::newRow("perakende, degersiz, test") << "PERAKENDE" << "" << qint64(2) << qint64(1) << true;
        QTest::newRow("tup, degersiz, test") << "TUP" << "" << qint64(2) << qint64(2) << true;
        QTest::newRow("tup, sayfadan, muayene") << "TUP" << "{\"OLCUM_CAP1\":3.5}" << qint64(1) << qint64(1) << false;
        QTest::newRow("tup, sayfadan, test") << "TUP" << "{\"OLCUM_CAP1\":3.5}" << qint64(2) << qint64(2) << false;
    }
    void gonderilecek()
    {
        QFETCH(QString, ozelKod);
        QFETCH(QString, json);
        QFETCH(qint64, islem);
        QFETCH(qint64, beklenenIslem);
        QFETCH(bool, periyot);
        // A fixed moment with 5 milliseconds, so the date text can be compared exactly and the
        // padding to ".005" is checked too.
        const QDateTime an(QDate(2024, 5, 17), QTime(9, 41, 7, 5));
        // gonderilecek() hands back the JSON text a line is sent with, and oku() turns it into a
        // map again. The checks therefore look at what survives that round trip.
        const QVariantMap m = TupMuayeneDegerleri::oku(
            TupMuayeneDegerleri::gonderilecek({ { "SPECODE", ozelKod }, { "MUAYENE_JSON", json } }, islem, an));
        QCOMPARE(m.value("ISLEM").toLongLong(), beklenenIslem);
        QCOMPARE(m.contains("TEST_TARIHI_PERIYOT"), periyot);
        if (periyot) {
            QCOMPARE(m.value("TEST_TARIHI_PERIYOT").toDouble(), 10.0);
            QCOMPARE(m.value("ISLEM_TARIHI").toString(), L("2024-05-17 09:41:07.005"));
            // The fourteen defaults plus ISLEM and TEST_TARIHI_PERIYOT; a stray key from the line
            // itself would raise the count.
            QCOMPARE(m.size(), 16);
        } else {
            QCOMPARE(m.value("OLCUM_CAP1").toDouble(), 3.5);
        }
    }

    // ---- detail

    void detay()
    {
        TupBelgeOrtami o;
        // One row with a case of each kind: a date with a time, empty texts, marks of 0 and 1, a
        // measure of 0 and an empty JSON array. The expected labels show the date alone, dashes
        // for the empty texts, and 0 as a real value and not as dashes.
        const QVariantMap satir { { "ISLEM_TARIHI", "2024-05-17T09:41:07.123" }, { "TUP_STOK_ADI", "" },
            { "DIS_KONTROL", 1 }, { "IC_KONTROL", 0 }, { "KUNYE_KONTROLU", 1 }, { "MUF_KONTROLU", 7 },
            { "TARTILAN_DARA", 44.25 }, { "OLCUM_CAP1", 12.5 }, { "OLCUM_CAP2", 0 }, { "OLCUM_CAP3", 3 },
            { "MUAYENE_ACIKLAMA", "" }, { "TAMIR_HURDAYA_AYIRMA_NEDENI", "pas" },
            { "MUAYANE_PERAKENDE_SATIRLARI_JSON", "[]" } };
        o.servis->sonucVer(muayeneYolu, 1, QVariantList { satir });
        TupKimlikKartiMuayeneDetay sayfa({ { "ID", 77 }, { "HAREKET_TIPI", 102 } });
        // The page loads by itself after construction, so the test waits for the retail heading,
        // which appears once a record is there. detayBos() checks the opposite case.
        QTRY_VERIFY(sayfa.findChild<QLabel *>("perakendeBasligi"));
        QCOMPARE(o.servis->isteklerYolu(muayeneYolu).first().form.value("tydId"), L("77"));
        QStringList degerler;
        for (auto *l : sayfa.findChildren<QLabel *>("deger"))
            degerler << l->text();
        // Ten labels in page order. Neither the 7 of MUF_KONTROLU nor the 44.25 of TARTILAN_DARA
        // is among them, so a page that began to show either would fail here.
        QCOMPARE(degerler,
            (QStringList { "17.05.2024", "- - - - - - ", "1", "0", "1", "12.5", "0", "3", "- - - - - - ", "pas" }));
        // The text "[]" is a valid list without entries: the heading is shown, but no row under
        // it.
        QCOMPARE(sayfa.findChildren<QWidget *>("perakendeSatiri").size(), 0);
    }

    void detayPerakende()
    {
        TupBelgeOrtami o;
        // The retail lines arrive as JSON text inside the answer and need a parse of their own.
        // One element gives one row, and the first value label in that row is the product name.
        const QString p = L("[{\"URUN_ADI\":\"VANA\",\"MIKTAR\":2,\"BIRIM_ADI\":\"ADET\"}]");
        o.servis->sonucVer(muayeneYolu, 1,
            QVariantList { QVariantMap { { "ISLEM_TARIHI", "2024-05-17" }, { "MUAYANE_PERAKENDE_SATIRLARI_JSON", p } } });
        TupKimlikKartiMuayeneDetay sayfa({ { "ID", 5 } });
        QTRY_COMPARE(sayfa.findChildren<QWidget *>("perakendeSatiri").size(), 1);
        QVERIFY(sayfa.findChild<QWidget *>("perakendeSatiri")->findChild<QLabel *>("deger")->text() == L("VANA"));
    }

    void detayBos()
    {
        TupBelgeOrtami o;
        o.servis->sonucVer(muayeneYolu, 0);
        TupKimlikKartiMuayeneDetay sayfa({ { "ID", 5 } });
        QTRY_COMPARE(o.servis->isteklerYolu(muayeneYolu).size(), 1);
        // The request is logged before its answer has been worked through. That something does not
        // appear cannot be polled for, so a short pause lets the answer arrive before the checks.
        QTest::qWait(20);
        QVERIFY(!sayfa.state().muayene);
        QVERIFY(!sayfa.findChild<QLabel *>("perakendeBasligi"));
    }

    // ---- entry

    void baskaDepoReddedilir()
    {
        TupBelgeOrtami o;
        kartlar();
        // The argument is the route: 1 is inspection and 2 is test, as the data rows further down
        // name them.
        TupMuayenePageState s(1);
        QSignalSpy uyari(&s, &TupMuayenePageState::uyari);
        s.aramaMetni = L("S9");
        bekle(s.tupStokAra());
        QCOMPARE(uyari.size(), 1);
        // The signal carries the message as its second argument, hence at(1) here and in the later
        // tests. The row count after it proves that the refused card was not stored before the
        // warning.
        QCOMPARE(uyari.first().at(1).toString(), L("Sadece deponuzda ki tüplere bu işlemi uygulayabilirsiniz."));
        QCOMPARE(bekleyen().size(), 0);
    }

    // A cylinder waits once under -75 whichever customer was chosen; a product scanned again
    // adds to its untied line; a product tied to a cylinder and scanned again gets a second line.
    void satirEkleme()
    {
        TupBelgeOrtami o;
        kartlar();
        TupMuayenePageState s(1);
        // The p prefix marks a product code. "pG2" and "p!G2" find the same product, so the second
        // scan raises AMOUNT from 1 to 2 and adds no line.
        for (const char *t : { "S1", "pG2", "p!G2" }) {
            s.aramaMetni = L(t);
            bekle(s.tupStokAra());
        }
        s.cari = TupBelgeOrtami::cari(42);
        // Text after the carriage return is dropped, so this is S1 once more. The customer has
        // changed in between, and the cylinder must still not get a second line.
        s.aramaMetni = L("S1\rekstra");
        bekle(s.tupStokAra());
        QCOMPARE(s.tupSatirlari.size(), 1);
        QCOMPARE(s.satirlar.size(), 2);
        const QVariantMap urun = s.satirlar.at(1);
        QCOMPARE(urun.value("SPECODE").toString(), L("PERAKENDE"));
        QCOMPARE(urun.value("AMOUNT").toDouble(), 2.0);
        // A product line has no cylinder card and no movement type, and both fields hold -1. The
        // cylinder line below carries movement type 102, price 0 and the user's warehouse 3.
        QCOMPARE(urun.value("TKK_ID").toLongLong(), qint64(-1));
        QCOMPARE(urun.value("TUP_HAREKET_TUR_ID").toLongLong(), qint64(-1));
        const QVariantMap tup = s.tupSatirlari.first();
        QCOMPARE(tup.value("TUP_BARKOD").toString(), L("S1"));
        QCOMPARE(tup.value("TUP_HAREKET_TUR_ID").toLongLong(), qint64(102));
        QCOMPARE(tup.value("PRICE").toDouble(), 0.0);
        QCOMPARE(tup.value("SOURCEINDEX").toLongLong(), qint64(3));
        // Cylinders and products are counted apart: the item count leaves the cylinder out,
        // although satirlar holds both lines.
        QCOMPARE(s.bilgiMetni, L("Tüp sayısı: 1, Kalem sayısı: 1"));
        // tie the product to the cylinder, then scan it again
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> { co_return tup; };
        // The opener answers with the cylinder line at once, so the link is made without a screen.
        // The tied line keeps its amount of 2.
        bekle(s.perakendeDetayIliskilendir(urun));
        s.aramaMetni = L("pG2");
        bekle(s.tupStokAra());
        // The new scan does not raise the tied line: it stays at 2 and an untied line with amount
        // 1 appears. That makes three rows but two entries in the view, since the tied line is
        // shown under its cylinder.
        QCOMPARE(s.satirlar.size(), 3);
        const auto g = s.gorunum();
        QCOMPARE(g.size(), 2);
        QCOMPARE(g.first().bagliSatirlar.size(), 1);
        QCOMPARE(g.first().bagliSatirlar.first().value("AMOUNT").toDouble(), 2.0);
        QVERIFY(!g.last().tup);
        QCOMPARE(g.last().satir.value("AMOUNT").toDouble(), 1.0);
        // the cylinder goes, its product stays as a row of its own
        bekle(s.detaySil(tup));
        const auto kalan = s.gorunum();
        // Two product rows remain, the former tied one with 2 and the other with 1. Deleting the
        // cylinder unties its product and does not merge the two lines.
        QCOMPARE(kalan.size(), 2);
        QVERIFY(!kalan.first().tup && !kalan.last().tup);
    }

    void urunBulunamadi()
    {
        TupBelgeOrtami o;
        TupMuayenePageState s(1);
        s.aramaMetni = L("pYOKBOYLE");
        bekle(s.tupStokAra());
        // The message bar may come up after the awaited search has ended, so it is waited for.
        QTRY_VERIFY(KwSnackBar::gorunen());
        QVERIFY(KwTest::metinler(KwSnackBar::gorunen()).contains(Static::getLangData(L("urun_bulunamadi"))));
        QCOMPARE(bekleyen().size(), 0);
        // The bar is reachable through a static function and would otherwise still be found by a
        // later test.
        delete KwSnackBar::gorunen();
    }

    void degerler()
    {
        TupBelgeOrtami o;
        kartlar();
        TupMuayenePageState s(1);
        for (const char *t : { "S1", "S2" }) {
            s.aramaMetni = L(t);
            bekle(s.tupStokAra());
        }
        QVariantMap tek = TupMuayeneDegerleri::varsayilan(QDateTime::currentDateTime());
        tek.insert("OLCUM_CAP1", 1.5);
        QVariantMap hepsi = TupMuayeneDegerleri::varsayilan(QDateTime::currentDateTime());
        hepsi.insert("OLCUM_CAP1", 9.0);
        // The opener captures this variable by reference, so assigning to it changes what the next
        // picker hands back without installing a new opener.
        QVariant cevap = tek;
        SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> { co_return cevap; };
        bekle(s.parametreUygula(s.tupSatirlari.first()));
        QCOMPARE(TupMuayeneDegerleri::oku(bekleyen().first().value("MUAYENE_JSON").toString()).value("OLCUM_CAP1").toDouble(), 1.5);
        // closed without the check: nothing changes
        cevap = QVariant();
        // A null answer must be told apart from an empty value map: the 1.5 stored before has to
        // survive.
        bekle(s.parametreUygula(s.tupSatirlari.first()));
        QCOMPARE(TupMuayeneDegerleri::oku(bekleyen().first().value("MUAYENE_JSON").toString()).value("OLCUM_CAP1").toDouble(), 1.5);
        cevap = hepsi;
        bekle(s.tumuneUygula());
        // S1 already had its own 1.5 and is overwritten like S2, which had none. Applying to all
        // lines does not spare those with values.
        for (const QVariantMap &m : bekleyen())
            QCOMPARE(TupMuayeneDegerleri::oku(m.value("MUAYENE_JSON").toString()).value("OLCUM_CAP1").toDouble(), 9.0);
    }

    void kaydetmeKosullari()
    {
        TupBelgeOrtami o;
        kartlar();
        TupMuayenePageState s(1);
        QSignalSpy uyari(&s, &TupMuayenePageState::uyari);
        // With no lines and no customer, the warning is the one about lines: the line check comes
        // ahead of the customer check.
        QVERIFY(!bekle(s.kaydet()));
        QCOMPARE(uyari.last().at(1).toString(), L("Kaydetmek için lütfen kalem ekleyin."));
        s.aramaMetni = L("S1");
        bekle(s.tupStokAra());
        KwBetik betik;
        // A yes to the question does not replace the missing customer, and nothing is posted.
        betik.onay(true);
        QVERIFY(!bekle(s.kaydet()));
        QCOMPARE(uyari.last().at(1).toString(), L("Kaydetmek için Müşteri seçiniz."));
        QCOMPARE(o.servis->isteklerYolu(kayitYolu).size(), 0);
        // Now lines and customer are both there, so the no alone keeps the document from going.
        betik.onay(false);
        s.cari = TupBelgeOrtami::cari(42);
        QVERIFY(!bekle(s.kaydet()));
        QCOMPARE(o.servis->isteklerYolu(kayitYolu).size(), 0);
    }

    // One document of the chosen customer: lines added under another customer go with it,
    // each line carries -75 and its place, cylinder lines the route's ISLEM; after the
    // answer only the sent lines go and the customer stays.
    void gonderim_data()
    {
        QTest::addColumn<qint64>("islem");
        QTest::newRow("muayene") << qint64(1);
        QTest::newRow("test") << qint64(2);
    }
    void gonderim()
    {
        QFETCH(qint64, islem);
        TupBelgeOrtami o;
        SahteErp erp(*o.servis);
        kartlar();
        {
            // The helper page runs on the opposite route (2 for 1, 1 for 2) and for customer 7,
            // and is gone before the real one opens. Its cylinder can reach the new page only
            // through the stored rows, which detayListele() loads.
            TupMuayenePageState diger(islem == 1 ? 2 : 1);
            diger.cari = TupBelgeOrtami::cari(7);
            diger.aramaMetni = L("S1");
            bekle(diger.tupStokAra());
        }
        TupMuayenePageState s(islem);
        bekle(s.detayListele());
        s.aramaMetni = L("pG2");
        bekle(s.tupStokAra());
        s.cari = TupBelgeOrtami::cari(42);
        KwBetik betik;
        // The three questions of a send in order: go on, print the document, print the labels.
        // Both prints are declined, so no printer or label request is needed here.
        betik.onay(true).onay(false).onay(false);
        QVERIFY(bekle(s.kaydet()));
        QCOMPARE(erp.belgeler.size(), 1);
        const QVariantMap b = gidenBelge(o.servis->isteklerYolu(kayitYolu).first());
        const QVariantMap fis = b.value("ORDER_FICHE").toMap();
        QCOMPARE(fis.value("PK_ID").toLongLong(), qint64(-75));
        QCOMPARE(fis.value("CLIENTREF").toLongLong(), qint64(42));
        QCOMPARE(fis.value("TRCODE").toLongLong(), qint64(8));
        QCOMPARE(fis.value("M_TYPE").toLongLong(), qint64(2));
        const QVariantList d = b.value("ORDER_DETAILS").toList();
        QCOMPARE(d.size(), 2);
        for (int i = 0; i < d.size(); ++i) {
            const QVariantMap m = d.at(i).toMap();
            // PK_ID in the posted document is the line's place, 1 and 2, whatever ids the local
            // rows have. CLIENTREF is 42 on both lines although the cylinder was added under
            // customer 7.
            QCOMPARE(m.value("PK_ID").toLongLong(), qint64(i + 1));
            QCOMPARE(m.value("ORDFICHEREF").toLongLong(), qint64(-75));
            QCOMPARE(m.value("CLIENTREF").toLongLong(), qint64(42));
            const QVariantMap v = TupMuayeneDegerleri::oku(m.value("MUAYENE_JSON").toString());
            // On the test route the cylinder line goes with 2 and the product line with 1; on the
            // inspection route both go with 1.
            QCOMPARE(v.value("ISLEM").toLongLong(), m.value("SPECODE").toString() == L("TUP") ? islem : qint64(1));
            QCOMPARE(v.value("TEST_TARIHI_PERIYOT").toDouble(), 10.0);
        }
        QCOMPARE(bekleyen().size(), 0);
        QCOMPARE(s.cari.tamsayi("LOGICALREF").value_or(-1), qint64(42));
        // No scripted answer is left over, so the send asked exactly the three expected questions.
        QCOMPARE(betik.bekleyen(), 0);
    }

    // Once a send's answer is lost the document is fixed until it is sent again: no line,
    // value or customer changes, also on the other route after the screen was closed; the
    // second send posts the same body and the ERP holds one document with the first lines.
    void kayipCevap_data()
    {
        QTest::addColumn<int>("ariza");
        // Tells whether the ERP took the document although the caller got no usable answer. It
        // decides how many documents exist after the first try and whether the second counts as a
        // repeat.
        QTest::addColumn<bool>("isledi");
        QTest::newRow("isleyip koptu") << int(FakeService::Ariza::IsleyipKes) << true;
        QTest::newRow("ulasmadan koptu") << int(FakeService::Ariza::BaglantiKes) << false;
        QTest::newRow("okunamayan cevap") << int(FakeService::Ariza::BozukGovde) << false;
        QTest::newRow("sunucu hata sayfasi") << int(FakeService::Ariza::Hata500) << false;
        // The request arrives and is processed, and only the answer is late. For the ERP this is
        // the same case as a connection cut after processing.
        QTest::newRow("zaman asimi") << int(FakeService::Ariza::Yavas) << true;
    }
    void kayipCevap()
    {
        QFETCH(int, ariza);
        QFETCH(bool, isledi);
        TupBelgeOrtami o;
        SahteErp erp(*o.servis);
        kartlar();
        // The timeout is a process-wide value. It is kept here and set back before the second
        // send, which needs the normal limit.
        const int sure = KavHttp::servisZamanAsimiMs;
        if (ariza == int(FakeService::Ariza::Yavas)) {
            KavHttp::servisZamanAsimiMs = 300;
            // A minute against a limit of 300 ms, so the caller gives up long before the answer is
            // due.
            o.servis->yavasGecikmeMs = 60000;
        }
        ilkGonderimKaybolur(*o.servis, FakeService::Ariza(ariza));
        {
            TupMuayenePageState ilk(1);
            ilk.cari = TupBelgeOrtami::cari(42);
            for (const char *t : { "S1", "pG2" }) {
                ilk.aramaMetni = L(t);
                bekle(ilk.tupStokAra());
            }
            QSignalSpy uyari(&ilk, &TupMuayenePageState::uyari);
            KwBetik betik;
            betik.onay(true);
            QVERIFY(!bekle(ilk.kaydet()));
            // no answer: it cannot be said whether the document went
            QCOMPARE(uyari.last().at(1).toString(),
                L("İşlem sırasında bir hata oluştu!\nCevap alınamadı: kaydedilip kaydedilmediği belli değil."));
        }
        KavHttp::servisZamanAsimiMs = sure;
        QCOMPARE(erp.belgeler.size(), isledi ? 1 : 0);
        const QList<QVariantMap> once = bekleyen();
        QCOMPARE(once.size(), 2);

        // Opened on route 2 after a send from route 1. The lock and customer 42 have to come from
        // storage, because the state that sent the document no longer exists.
        TupMuayenePageState s(2);
        bekle(s.detayListele());
        QCOMPARE(s.cari.tamsayi("LOGICALREF").value_or(-1), qint64(42));
        const QVariantMap tup = s.tupSatirlari.first();
        const QVariantMap urun = s.gorunum().last().satir;
        // what each picker would hand back if it opened
        QStringList acilan;
        // These answers would alter a value, a link, an amount or the customer. A picker that was
        // opened in spite of the lock would therefore leave a trace in the stored rows or the
        // customer, and its class name in acilan.
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << sinif;
            if (sinif == L("TupMuayeneParametrePage"))
                co_return QVariantMap { { "OLCUM_CAP1", 7.0 } };
            if (sinif == L("TupMuayenePerakendeIliskilendirmePage"))
                co_return tup;
            if (sinif == L("FaturaFisKalemDetayPage")) {
                QVariantMap d = a.value("siparisDetay").toMap();
                d.insert("AMOUNT", 5.0);
                co_return d;
            }
            co_return musteri(43);
        };
        const auto ara = [&](const char *metin) {
            s.aramaMetni = L(metin);
            bekle(s.tupStokAra());
        };
        // Ten ways to change the document, each with a name that QVERIFY2 prints, so a failure
        // tells which of them got past the lock.
        const QList<std::pair<const char *, std::function<void()>>> degisiklikler {
            { "tup", [&] { ara("S2"); } },
            { "urun", [&] { ara("pG2"); } },
            { "sil", [&] { bekle(s.detaySil(urun)); } },
            { "degerler", [&] { bekle(s.parametreUygula(tup)); } },
            { "tumune", [&] { bekle(s.tumuneUygula()); } },
            { "bagla", [&] { bekle(s.perakendeDetayIliskilendir(urun)); } },
            { "coz", [&] { bekle(s.iliskiKaldir(urun)); } },
            { "duzenle", [&] { bekle(s.perakendeDetayGuncelle(urun)); } },
            { "musteri", [&] { bekle(s.musteriSecModal()); } },
            { "musteriyi kaldir", [&] { s.musteriKaldir(); } },
        };
        QSignalSpy uyari(&s, &TupMuayenePageState::uyari);
        for (const auto &[ad, degistir] : degisiklikler) {
            const qsizetype n = uyari.size();
            degistir();
            // Exactly one new warning per attempt. The rows are then compared as whole maps and
            // not by count, so a changed field inside a line fails as well.
            QVERIFY2(uyari.size() == n + 1 && uyari.last().at(1).toString() == kilitMesaji, ad);
            QVERIFY2(bekleyen() == once, ad);
            QVERIFY2(s.cari.tamsayi("LOGICALREF").value_or(-1) == 42, ad);
        }
        // No picker was opened at all: the lock is checked before a screen comes up, not when its
        // answer is stored.
        QCOMPARE(acilan, QStringList());

        KwBetik betik;
        betik.onay(true).onay(false).onay(false);
        QVERIFY(bekle(s.kaydet()));
        QCOMPARE(erp.belgeler.size(), 1);
        // If the ERP had taken the first post, the second is recognised as a repeat and adds no
        // document. Otherwise the second is the first one to arrive and the repeat count stays 0.
        // One document exists either way.
        QCOMPARE(erp.tekrarBelge, isledi ? 1 : 0);
        const auto istekler = o.servis->isteklerYolu(kayitYolu);
        QCOMPARE(istekler.size(), 2);
        // The whole form is equal, including the GUID in the order header. A new GUID would make
        // the resend a separate document.
        QCOMPARE(istekler.at(1).form, istekler.at(0).form);
        QCOMPARE(barkodlar(erp.belgeler.cbegin()->value("ORDER_DETAILS").toList()),
            (QStringList { "TUP:S1", "PERAKENDE:" }));
        QCOMPARE(bekleyen().size(), 0);
        // settled: the next document is a new one and its lines change freely
        s.aramaMetni = L("S2");
        bekle(s.tupStokAra());
        QCOMPARE(bekleyen().size(), 1);
        betik.onay(true).onay(false).onay(false);
        QVERIFY(bekle(s.kaydet()));
        QCOMPARE(erp.belgeler.size(), 2);
    }

    // A refusal of the service settles the send: the lines stay and may change, and the
    // next send is a document of its own. So does a service that does not take the request
    // (404 without a code), and a 1 whose answer lists the document as not added.
    void reddedilir_data()
    {
        // With -1 no answer is registered for the save path, so the request meets a service that
        // does not know it.
        QTest::addColumn<int>("kod"); // the handler's code; none when -1
        QTest::addColumn<int>("ariza");
        QTest::addColumn<bool>("eklenemedi");
        QTest::addColumn<QString>("mesaj");
        const int yok = int(FakeService::Ariza::Yok);
        // a refusal says the service's reason and that nothing was saved
        const QString red = L("Belge kaydedilemedi\nHiçbir şey kaydedilmedi.");
        const QString gitmedi = L("İşlem sırasında bir hata oluştu!\nHiçbir şey kaydedilmedi.");
        QTest::newRow("0") << 0 << yok << false << red;
        QTest::newRow("2") << 2 << yok << false << red;
        QTest::newRow("99 of the service") << 99 << yok << false << red;
        QTest::newRow("404 sayfasi") << 1 << int(FakeService::Ariza::Sayfa404) << false << gitmedi;
        QTest::newRow("yol yok") << -1 << yok << false << gitmedi;
        QTest::newRow("eklenemeyen belge") << 1 << yok << true << L("Stok yetersiz\nHiçbir şey kaydedilmedi.");
        QTest::newRow("eklenemeyen belge mesajsiz") << 1 << yok << true << gitmedi;
    }
    void reddedilir()
    {
        QFETCH(int, kod);
        QFETCH(int, ariza);
        QFETCH(bool, eklenemedi);
        QFETCH(QString, mesaj);
        TupBelgeOrtami o;
        if (eklenemedi) {
            IslemSonucu c;
            c.Sonuc = 1;
            // Sonuc is 1, yet the document's -75 stands in the list of records not added. The
            // result code alone must not count as success.
            c.SonucJSON2 = QVariantMap { { "EklenenKayitlar", QVariantList() }, { L("VarOlanKayıtlar"), QVariantList() },
                { "EklenemeyenKayitlar", QVariantList { -75 } } };
            // The reason lies deep in the answer: SonucEx, SiparisIslemleri, first entry of
            // RestSonuc, SonucMesaji. In the row without a message it is empty, and the general
            // error text is expected in its place.
            const QVariantList rest { QVariantMap { { "Sonuc", 0 },
                { "SonucMesaji", mesaj.startsWith(L("Stok")) ? L("Stok yetersiz") : QString() } } };
            c.SonucEx = QVariantMap { { "SiparisIslemleri", QVariantMap { { "RestSonuc", rest } } } };
            o.servis->sonucVer(kayitYolu, c);
        } else if (kod >= 0) {
            o.servis->sonucVer(kayitYolu, kod, QVariant(), L("Belge kaydedilemedi"));
        }
        // For the rows with Ariza::Yok this changes nothing. For the 404 row the first post alone
        // gets the page, so the second can succeed.
        ilkGonderimKaybolur(*o.servis, FakeService::Ariza(ariza));
        kartlar();
        TupMuayenePageState s(1);
        s.aramaMetni = L("S1");
        bekle(s.tupStokAra());
        s.cari = TupBelgeOrtami::cari(42);
        QSignalSpy uyari(&s, &TupMuayenePageState::uyari);
        KwBetik betik;
        betik.onay(true);
        QVERIFY(!bekle(s.kaydet()));
        QCOMPARE(uyari.last().at(1).toString(), mesaj);
        QCOMPARE(bekleyen().size(), 1);
        s.aramaMetni = L("S2");
        bekle(s.tupStokAra());
        // The count is still 1: scanning S2 raised no lock warning, in contrast to kayipCevap(),
        // where the outcome of the send was unknown.
        QCOMPARE(uyari.size(), 1);
        QCOMPARE(bekleyen().size(), 2);
        // From here on the service accepts, replacing the refusal registered above.
        o.servis->sonucVer(kayitYolu, 1);
        betik.onay(true).onay(false).onay(false);
        QVERIFY(bekle(s.kaydet()));
        const auto istekler = o.servis->isteklerYolu(kayitYolu);
        QCOMPARE(istekler.size(), 2);
        const QVariantMap ilk = gidenBelge(istekler.at(0)), ikinci = gidenBelge(istekler.at(1));
        // A refused send is settled, so the next one gets a fresh GUID. Both lines go with it, the
        // one refused before and the one added since.
        QVERIFY(ikinci.value("ORDER_FICHE").toMap().value("GUID") != ilk.value("ORDER_FICHE").toMap().value("GUID"));
        QCOMPARE(barkodlar(ikinci.value("ORDER_DETAILS").toList()), (QStringList { "TUP:S1", "TUP:S2" }));
        QCOMPARE(bekleyen().size(), 0);
    }

    // The campaigns of the route's kind price the lines before the document goes.
    void kampanya_data()
    {
        QTest::addColumn<qint64>("islem");
        QTest::addColumn<QString>("ozelKod5");
        QTest::addColumn<double>("oran");
        QTest::newRow("muayene") << qint64(1) << "MUAYENE" << 10.0;
        QTest::newRow("test") << qint64(2) << "TEST" << 30.0;
    }
    void kampanya()
    {
        QFETCH(qint64, islem);
        QFETCH(QString, ozelKod5);
        QFETCH(double, oran);
        TupBelgeOrtami o;
        SahteErp erp(*o.servis);
        YerelKampanya yerel;
        kartlar();
        // The service hands back both campaigns on either route, so the page has to choose by
        // special code: 10 percent on the inspection route, 30 percent on the test route.
        o.servis->sonucVer(
            kampanyaYolu, 1, QVariantList { indirim(1, "MUAYENE", "P1 * 0.10"), indirim(2, "TEST", "P1 * 0.30") });
        TupMuayenePageState s(islem);
        s.cari = TupBelgeOrtami::cari(42);
        for (const char *t : { "S1", "pG2" }) {
            s.aramaMetni = L(t);
            bekle(s.tupStokAra());
        }
        KwBetik betik;
        betik.onay(true).onay(false).onay(false);
        QVERIFY(bekle(s.kaydet()));
        // the campaigns run before the document goes
        QStringList yollar;
        // Reduced to the two paths that matter, in the order they were requested. as_const keeps
        // the range loop from detaching the list.
        for (const FakeService::Istek &i : std::as_const(o.servis->istekler))
            if (i.path == kampanyaYolu || i.path == kayitYolu)
                yollar << i.path;
        QCOMPARE(yollar, (QStringList { kampanyaYolu, kayitYolu }));
        QCOMPARE(o.servis->isteklerYolu(kampanyaYolu).first().form.value("cari_specode5"), ozelKod5);
        QMap<QString, double> indirimler;
        for (const QVariant &v : gidenBelge(o.servis->isteklerYolu(kayitYolu).first()).value("ORDER_DETAILS").toList())
            indirimler.insert(v.toMap().value("STOCK_CODE").toString(), v.toMap().value("DISCOUNT1").toDouble());
        QCOMPARE(indirimler.value("G2"), oran);
        // The default of -1 separates a cylinder line that is missing from the document from one
        // that is there with discount 0.
        QCOMPARE(indirimler.value("T10", -1.0), 0.0);
    }

    // Lines of two customers: each customer's run prices its own lines. The azote G2 at 9 of
    // either customer gets P1 * 0.10 = 0.90 off 9, a 10 % first discount; the oxygen cylinder none.
    void kampanyaHerMusteriye_data()
    {
        QTest::addColumn<QList<qint64>>("musteriler");
        QTest::newRow("42 then 43") << QList<qint64> { 42, 43 };
        QTest::newRow("43 then 42") << QList<qint64> { 43, 42 };
    }
    void kampanyaHerMusteriye()
    {
        QFETCH(QList<qint64>, musteriler);
        TupBelgeOrtami o;
        SahteErp erp(*o.servis);
        YerelKampanya yerel;
        kartlar();
        o.servis->sonucVer(kampanyaYolu, 1, QVariantList { indirim(1, "MUAYENE", "P1 * 0.10") });
        TupMuayenePageState s(1);
        s.cari = TupBelgeOrtami::cari(musteriler.first());
        s.aramaMetni = L("S1");
        bekle(s.tupStokAra());
        for (const qint64 m : musteriler) {
            // the customers chosen before are known to the local customer table
            BaseRepository(L("M_CLCARD")).insertOrUpdate(TupBelgeOrtami::cari(m).toJson());
            // G2 is scanned once under each customer. Lines of different customers are not joined,
            // so with the cylinder three rows wait, and each G2 line keeps amount 1.
            s.cari = TupBelgeOrtami::cari(m);
            s.aramaMetni = L("pG2");
            bekle(s.tupStokAra());
        }
        QCOMPARE(bekleyen().size(), 3);
        // Called directly instead of through a send, so the discounts can be read from the stored
        // rows, which a successful send would have removed.
        QVERIFY(bekle(s.kampanyaUygula()));
        QMap<qint64, double> g2;
        for (const QVariantMap &v : bekleyen()) {
            if (v.value("STOCK_CODE").toString() == L("G2"))
                g2.insert(v.value("CLIENTREF").toLongLong(), v.value("DISCOUNT1").toDouble());
            else
                QCOMPARE(v.value("DISCOUNT1").toDouble(), 0.0);
        }
        QCOMPARE(g2, (QMap<qint64, double> { { 42, 10.0 }, { 43, 10.0 } }));
        // one run per customer, each with its own code and the route's special code
        QStringList kodlar;
        for (const FakeService::Istek &i : o.servis->isteklerYolu(kampanyaYolu)) {
            QCOMPARE(i.form.value("cari_specode5"), L("MUAYENE"));
            kodlar << i.form.value("cari_kodu");
        }
        // Sorted because the order of the runs may follow the order in which the customers were
        // scanned, and the two data rows swap that.
        kodlar.sort();
        QCOMPARE(kodlar, (QStringList { "120.42", "120.43" }));
    }

    // A campaign run that fails stops the send with one message: what failed, the service's
    // reason when it gave one, and that nothing went. The lines stay as they are and can
    // still change.
    void kampanyaHatasi_data()
    {
        QTest::addColumn<bool>("kes");
        QTest::addColumn<QString>("neden");
        QTest::addColumn<QString>("mesaj");
        const QString durdu = L("Kampanyalar uygulanamadı; belge gönderilmedi.\n");
        const QString hicbiri = L("Hiçbir şey kaydedilmedi.");
        // The message is built line by line: what stopped, the reason, nothing saved. Without a
        // reason the middle line disappears entirely and leaves no blank line, as the two rows
        // below expect.
        QTest::newRow("servis reddi") << false << L("Kampanya servisi kapalı")
                                      << durdu + L("Kampanya servisi kapalı\n") + hicbiri;
        QTest::newRow("servis reddi nedensiz") << false << QString() << durdu + hicbiri;
        QTest::newRow("baglanti koptu") << true << QString() << durdu + hicbiri;
    }
    void kampanyaHatasi()
    {
        QFETCH(bool, kes);
        QFETCH(QString, neden);
        QFETCH(QString, mesaj);
        TupBelgeOrtami o;
        YerelKampanya yerel;
        kartlar();
        // A usable campaign list comes along with the failure code 99. It must not be applied, and
        // the later comparison of whole rows would show any discount taken from it.
        o.servis->sonucVer(kampanyaYolu, 99, QVariantList { indirim(1, "MUAYENE", "P1 * 0.10") }, neden);
        if (kes)
            o.servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        TupMuayenePageState s(1);
        s.cari = TupBelgeOrtami::cari(42);
        for (const char *t : { "S1", "pG2" }) {
            s.aramaMetni = L(t);
            bekle(s.tupStokAra());
        }
        const QList<QVariantMap> once = bekleyen();
        QSignalSpy uyari(&s, &TupMuayenePageState::uyari);
        KwBetik betik;
        betik.onay(true);
        QVERIFY(!bekle(s.kaydet()));
        // One warning for the whole failure; a second one about the order itself would raise the
        // count.
        QCOMPARE(uyari.size(), 1);
        QCOMPARE(uyari.last().at(1).toString(), mesaj);
        QCOMPARE(o.servis->isteklerYolu(kayitYolu).size(), 0);
        // stopped before the question
        QCOMPARE(betik.bekleyen(), 1);
        QCOMPARE(bekleyen(), once);
        s.aramaMetni = L("S2");
        bekle(s.tupStokAra());
        // S1, G2 and now S2: a failed campaign run does not lock the document, since nothing was
        // posted.
        QCOMPARE(bekleyen().size(), 3);
    }

    // A line added while the print questions are open stays for the next document; what
    // the questions print is the document as it went.
    void soruArasindaEklenenKalir()
    {
        TupBelgeOrtami o;
        SahteErp erp(*o.servis);
        kartlar();
        o.servis->sonucVer(seriYolu, 1, QVariantList());
        SayfaKayitlari::acici()
            = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> { co_return QVariant(); };
        TupMuayenePageState s(1);
        s.cari = TupBelgeOrtami::cari(42);
        s.aramaMetni = L("S1");
        bekle(s.tupStokAra());
        // go on, no document print (a cylinder is scanned meanwhile), labels
        SiraliCevap cevaplar({ true, false, true }, 1, [&] {
            s.aramaMetni = L("S2");
            bekle(s.tupStokAra());
        });
        QVERIFY(bekle(s.kaydet()));
        QCOMPARE(barkodlar(erp.belgeler.cbegin()->value("ORDER_DETAILS").toList()), QStringList { "TUP:S1" });
        QCOMPARE(bekleyen().size(), 1);
        QCOMPARE(bekleyen().first().value("TUP_BARKOD").toString(), L("S2"));
        QCOMPARE(barkodlar(QVariantList(s.tupSatirlari.cbegin(), s.tupSatirlari.cend())), QStringList { "TUP:S2" });
        QTRY_COMPARE(o.servis->isteklerYolu(seriYolu).size(), 1);
        // The label request names S1 alone although S2 is already on the page at that point. The
        // serials come from the sent document and not from the current lines.
        QCOMPARE(o.servis->isteklerYolu(seriYolu).first().form.value("seriNoListesi"), L("[\"S1\"]"));
    }

    // Labels: the serials of the cylinder lines; a failed call opens nothing.
    void barkod_data()
    {
        QTest::addColumn<bool>("ariza");
        QTest::newRow("cevap") << false;
        QTest::newRow("baglanti koptu") << true;
    }
    void barkod()
    {
        QFETCH(bool, ariza);
        TupBelgeOrtami o;
        kartlar();
        // The service knows one of the two serials. The label page is expected to get that single
        // card, which shows that tupListesi is filled from the answer and not from the scanned
        // lines.
        o.servis->sonucVer(seriYolu, 1, QVariantList { TupBelgeOrtami::kart(1, 5) });
        if (ariza)
            o.servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        QList<QPair<QString, QVariantMap>> acilan;
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << qMakePair(sinif, a);
            co_return QVariant();
        };
        TupMuayenePageState s(1);
        for (const char *t : { "S2", "S1" }) {
            s.aramaMetni = L(t);
            bekle(s.tupStokAra());
        }
        bekle(s.barkodYazdir());
        const auto f = o.servis->isteklerYolu(seriYolu).first().form;
        // The serials go out in scan order, S2 before S1, as a JSON list in one form field.
        QCOMPARE(KavJson::parse(f.value("seriNoListesi").toUtf8()).toList(), (QVariantList { "S2", "S1" }));
        QCOMPARE(f.value("aktif"), L("1"));
        QCOMPARE(acilan.size(), ariza ? 0 : 1);
        if (!ariza) {
            QCOMPARE(acilan.first().first, L("BarkodYazdirPage"));
            QCOMPARE(acilan.first().second.value("tupListesi").toList().size(), 1);
        }
    }

    void belgeYazdir_data()
    {
        QTest::addColumn<qint64>("islem");
        QTest::addColumn<int>("kod");
        // The printer is told the kind of document by number: 110 on the inspection route and 111
        // on the test route.
        QTest::newRow("muayene") << qint64(1) << 110;
        QTest::newRow("test") << qint64(2) << 111;
    }
    void belgeYazdir()
    {
        QFETCH(qint64, islem);
        QFETCH(int, kod);
        TupBelgeOrtami o;
        kartlar();
        FakeDeviceService cihaz;
        // The setting points the page at the fake device's own port, and the page adds "/yazici"
        // to it. It is process-wide and is removed at the end of the test.
        Static::ayarlarJson().insert(L("YAZICI_SERVIS_ADRESI"), L("127.0.0.1:%1/d").arg(cihaz.port()));
        TupMuayenePageState s(islem);
        s.aramaMetni = L("S1");
        bekle(s.tupStokAra());
        s.yazdir();
        // yazdir() is not awaited, so the test waits for the message to reach the device, with a
        // long limit.
        QTRY_VERIFY_WITH_TIMEOUT(!cihaz.mesajlar.isEmpty(), 30000);
        QVERIFY(cihaz.mesajlar.first().path.endsWith(L("/yazici")));
        const QVariantMap m = KavJson::parse(cihaz.mesajlar.first().metin.toUtf8()).toMap();
        QCOMPARE(m.value("ISLEM").toInt(), kod);
        Static::ayarlarJson().remove(L("YAZICI_SERVIS_ADRESI"));
    }

    // The screen closed while the document is on its way: the answer that comes later
    // changes nothing, and the document sent again from a new screen is held once.
    void gonderirkenKapanir()
    {
        TupBelgeOrtami o;
        SahteErp erp(*o.servis);
        kartlar();
        ilkGonderimKaybolur(*o.servis, FakeService::Ariza::Yavas);
        // The answer comes 300 ms after the request. That leaves time to delete the page while the
        // send is open.
        o.servis->yavasGecikmeMs = 300;
        auto *sayfa = new TupMuayenePage(1);
        // The information text is filled once the page's own first listing has run. Waiting for it
        // keeps that listing from mixing with the scan below.
        QTRY_VERIFY(sayfa->state().bilgiMetni.size() > 0);
        sayfa->state().aramaMetni = L("S1");
        bekle(sayfa->state().tupStokAra());
        sayfa->state().cari = TupBelgeOrtami::cari(42);
        KwBetik betik;
        betik.onay(true);
        // Started without waiting, as the page has to go away in the middle of the send.
        sayfa->state().kaydet();
        // The request must have left before the page is deleted; otherwise the test would cover a
        // send that never began.
        QTRY_COMPARE(o.servis->isteklerYolu(kayitYolu).size(), 1);
        delete sayfa;
        // Longer than the 300 ms delay, so the late answer arrives while no page exists. The row
        // still waits afterwards, because nobody was there to settle the send.
        QTest::qWait(400);
        QCOMPARE(bekleyen().size(), 1);
        TupMuayenePage yeni(1);
        QTRY_COMPARE(yeni.state().satirlar.size(), 1);
        betik.onay(true).onay(false).onay(false);
        QVERIFY(bekle(yeni.state().kaydet()));
        QCOMPARE(erp.belgeler.size(), 1);
        // The first post did reach the ERP, so the second is counted as a repeat and the number of
        // documents stays at 1.
        QCOMPARE(erp.tekrarBelge, 1);
        QCOMPARE(bekleyen().size(), 0);
    }

    // A retail row, and a retail line tied to a cylinder, open the line editor with the
    // line; what the editor hands back is stored and shown.
    void perakendeDuzenleme_data()
    {
        QTest::addColumn<bool>("bagli");
        QTest::newRow("kendi satiri") << false;
        QTest::newRow("tupe bagli") << true;
    }
    void perakendeDuzenleme()
    {
        QFETCH(bool, bagli);
        TupBelgeOrtami o;
        kartlar();
        TupMuayenePage sayfa(1);
        sayfa.show();
        TupMuayenePageState &s = sayfa.state();
        s.cari = TupBelgeOrtami::cari(42);
        for (const char *t : { "S1", "pG2" }) {
            s.aramaMetni = L(t);
            bekle(s.tupStokAra());
        }
        const QVariantMap tup = s.tupSatirlari.first();
        if (bagli) {
            // This opener serves the linking step alone and is replaced below by one that plays
            // the line editor.
            SayfaKayitlari::acici()
                = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> { co_return tup; };
            bekle(s.perakendeDetayIliskilendir(s.gorunum().last().satir));
        }
        // The row is followed by its PK_ID, because the editor's result has to land on the same
        // stored row and not on a new one.
        const qint64 pk = s.satirlar.last().value("PK_ID").toLongLong();
        QList<QPair<QString, QVariantMap>> acilan;
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << qMakePair(sinif, a);
            QVariantMap d = a.value("siparisDetay").toMap();
            // The editor hands back the full line it received with one field changed, so fields
            // lost on the way in would be lost in the stored row as well.
            d.insert("AMOUNT", 4.0);
            co_return d;
        };
        auto *satir = sayfa.findChild<KwTiklanabilir *>(bagli ? "bagliSatir" : "perakendeSatiri");
        QVERIFY(satir);
        QTest::mouseClick(satir, Qt::LeftButton);
        // The click returns before the editor's answer is stored, so the table is polled until the
        // new amount appears.
        QTRY_COMPARE(TupBelgeOrtami::satirlar(L("PK_ID=%1").arg(pk)).value(0).value("AMOUNT").toDouble(), 4.0);
        QCOMPARE(acilan.size(), 1);
        QCOMPARE(acilan.first().first, L("FaturaFisKalemDetayPage"));
        const QVariantMap a = acilan.first().second;
        QCOMPARE(a.value("siparisDetay").toMap().value("PK_ID").toLongLong(), pk);
        // The editor is opened with the same type values 2 and 8 that gonderim() finds in the
        // posted header. The two -1 values below are passed for a line with no movement type and
        // no upper amount.
        QCOMPARE(a.value("mType").toInt(), 2);
        QCOMPARE(a.value("trCode").toInt(), 8);
        QCOMPARE(a.value("iade").toBool(), false);
        QCOMPARE(a.value("tupHareketTurId").toInt(), -1);
        QCOMPARE(a.value("maxMiktar").toDouble(), -1.0);
        QCOMPARE(a.value("cari").toMap().value("LOGICALREF").toLongLong(), qint64(42));
        // The edit must keep the link: SPECODE2 still holds S1 for the tied line and stays empty
        // for the other.
        QCOMPARE(TupBelgeOrtami::satirlar(L("PK_ID=%1").arg(pk)).value(0).value("SPECODE2").toString(),
            bagli ? L("S1") : QString());
        QTRY_COMPARE(s.satirlar.last().value("AMOUNT").toDouble(), 4.0);
        if (!bagli)
            QVERIFY(KwTest::metinler(sayfa.findChild<QWidget *>("perakendeSatiri"))
                        .contains(Ortak::formatMoney(4.0) + L(" ADET")));
    }

    // A long press on a retail row ties it to the cylinder picked among the cylinder lines;
    // a long press on the tied line unties it, and it stays as a row of its own.
    void uzunBasma()
    {
        TupBelgeOrtami o;
        kartlar();
        TupMuayenePage sayfa(1);
        sayfa.show();
        TupMuayenePageState &s = sayfa.state();
        s.cari = TupBelgeOrtami::cari(42);
        for (const char *t : { "S1", "S2", "pG2" }) {
            s.aramaMetni = L(t);
            bekle(s.tupStokAra());
        }
        QVariantList verilen;
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            // The lines offered to the linking screen are kept, and the second of them is handed
            // back. For another screen the list would still be empty and value(1) a null answer.
            if (sinif == L("TupMuayenePerakendeIliskilendirmePage"))
                verilen = a.value("tupSatirlari").toList();
            co_return verilen.value(1);
        };
        auto uzunBas = [](QWidget *w) {
            // The page takes a long press as a context menu event, so the test sends that event
            // directly instead of holding a button down.
            QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(2, 2));
            QCoreApplication::sendEvent(w, &e);
        };
        QVERIFY(sayfa.findChild<QWidget *>("perakendeSatiri"));
        uzunBas(sayfa.findChild<QWidget *>("perakendeSatiri"));
        QTRY_COMPARE(sayfa.findChildren<QWidget *>("bagliSatir").size(), 1);
        QCOMPARE(barkodlar(verilen), (QStringList { "TUP:S1", "TUP:S2" }));
        QCOMPARE(sayfa.findChildren<QWidget *>("perakendeSatiri").size(), 0);
        const QList<TupMuayenePageState::Satir> bagliyken = s.gorunum();
        // The view follows the cylinder order, so index 1 is S2, the line that was handed back. S1
        // in front of it is not the one linked.
        QCOMPARE(bagliyken.at(1).bagliSatirlar.size(), 1);
        const qint64 pk = bagliyken.at(1).bagliSatirlar.first().value("PK_ID").toLongLong();
        QCOMPARE(TupBelgeOrtami::satirlar(L("PK_ID=%1").arg(pk)).value(0).value("SPECODE2").toString(), L("S2"));

        uzunBas(sayfa.findChild<QWidget *>("bagliSatir"));
        QTRY_COMPARE(sayfa.findChildren<QWidget *>("perakendeSatiri").size(), 1);
        QCOMPARE(sayfa.findChildren<QWidget *>("bagliSatir").size(), 0);
        QCOMPARE(sayfa.findChildren<QWidget *>("tupSatiri").size(), 2);
        QCOMPARE(bekleyen().size(), 3);
        // Untying clears SPECODE2 on the same row. The amount stays 1 and the row count 3, so
        // nothing was deleted and added again.
        const QVariantMap cozulen = TupBelgeOrtami::satirlar(L("PK_ID=%1").arg(pk)).value(0);
        QCOMPARE(cozulen.value("SPECODE2").toString(), QString());
        QCOMPARE(cozulen.value("AMOUNT").toDouble(), 1.0);
    }

    // The linking screen: one row per cylinder line in the given order, a missing name or
    // serial shown empty; a tap hands that line back, leaving hands back nothing.
    void iliskilendirmeSayfasi_data()
    {
        // An empty list must still give a usable screen without rows. In the next column -1 means
        // leaving without a tap; other numbers are the index of the row to tap.
        QTest::addColumn<bool>("bos");
        QTest::addColumn<int>("dokunulan");
        QTest::newRow("ilk") << false << 0;
        QTest::newRow("adsiz") << false << 1;
        QTest::newRow("geri") << false << -1;
        QTest::newRow("tupsuz") << true << -1;
    }
    void iliskilendirmeSayfasi()
    {
        QFETCH(bool, bos);
        QFETCH(int, dokunulan);
        TupBelgeOrtami o;
        const QList<QVariantMap> tupler = bos
            ? QList<QVariantMap>()
            : QList<QVariantMap> { { { "PK_ID", 7 }, { "STOCK_NAME", "OKSİJEN 10L" }, { "TUP_BARKOD", "S1" } },
                  { { "PK_ID", 8 }, { "STOCK_NAME", QVariant() } } };
        QStackedWidget yigin;
        yigin.show();
        KwNavigator nav(&yigin);
        // A plain page goes underneath first, so that pop() has something to return to.
        nav.push(new QWidget);
        auto *sayfa = new TupMuayenePerakendeIliskilendirmePage(tupler);
        // The task ends when the page is left and carries its result. It is kept while the test
        // taps a row or goes back, and read afterwards.
        auto gorev = nav.push(sayfa);
        const QList<KwTiklanabilir *> satirlar = sayfa->findChildren<KwTiklanabilir *>("tupSatiri");
        QCOMPARE(satirlar.size(), tupler.size());
        if (!bos) {
            QCOMPARE(KwTest::metinler(satirlar.at(0)), (QStringList { "TUP", "OKSİJEN 10L", "Seri No : S1" }));
            // The second line has a null name and no serial. The name adds no text, so two texts
            // remain instead of three, and the serial label ends after its colon.
            QCOMPARE(KwTest::metinler(satirlar.at(1)), (QStringList { "TUP", "Seri No : " }));
        }
        if (dokunulan < 0)
            nav.pop();
        else
            QTest::mouseClick(satirlar.at(dokunulan), Qt::LeftButton);
        const QVariant sonuc = QCoro::waitFor(gorev);
        // Leaving without a choice gives a null result, which toMap() turns into an empty map.
        // After a tap the whole line comes back, the null name included.
        QCOMPARE(sonuc.toMap(), dokunulan < 0 ? QVariantMap() : tupler.at(dokunulan));
    }

    // Tying through the linking screen itself: it lists the entry's cylinder lines and the
    // one tapped becomes the retail line's cylinder.
    void iliskilendirmeSecimi()
    {
        TupBelgeOrtami o;
        kartlar();
        TupMuayenePage sayfa(1);
        sayfa.show();
        TupMuayenePageState &s = sayfa.state();
        for (const char *t : { "S1", "S2", "pG2" }) {
            s.aramaMetni = L(t);
            bekle(s.tupStokAra());
        }
        const QVariantMap urun = s.gorunum().last().satir;
        // Not awaited yet: the real linking screen is open at this point and the task can go on
        // only after the tap below. No opener is installed in this test, since a ready answer
        // would bypass the screen.
        QCoro::Task<void> gorev = s.perakendeDetayIliskilendir(urun);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        const QList<KwTiklanabilir *> satirlar = d->findChildren<KwTiklanabilir *>("tupSatiri");
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(KwTest::metinler(satirlar.at(1)), (QStringList { "TUP", "OKSİJEN 10L", "Seri No : S2" }));
        QTest::mouseClick(satirlar.at(1), Qt::LeftButton);
        // The task can be moved but not copied. It is waited for after the tap, so the link is
        // stored before the row is read.
        bekle(std::move(gorev));
        QVERIFY(KwTest::diyalogKalmadi());
        const QString kosul = L("PK_ID=%1").arg(urun.value("PK_ID").toLongLong());
        QCOMPARE(TupBelgeOrtami::satirlar(kosul).value(0).value("SPECODE2").toString(), L("S2"));
        QCOMPARE(s.gorunum().at(1).bagliSatirlar.size(), 1);
    }

    void ekran()
    {
        TupBelgeOrtami o;
        kartlar();
        TupMuayenePage sayfa(2);
        sayfa.state().aramaMetni = L("S1");
        bekle(sayfa.state().tupStokAra());
        QCOMPARE(sayfa.findChildren<QWidget *>("tupSatiri").size(), 1);
        // Until a customer is chosen the label shows the prompt. After the picker's answer it
        // shows DEFINITION_, not the code or the reference.
        QCOMPARE(sayfa.findChild<QLabel *>("cariYazisi")->text(), L("Cari seçmek için dokunun"));
        SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            co_return musteri(42);
        };
        bekle(sayfa.state().musteriSecModal());
        QCOMPARE(sayfa.findChild<QLabel *>("cariYazisi")->text(), L("ACME"));
        // A cylinder alone gives an item count of 0, which agrees with satirEkleme(), where one
        // added product makes it 1.
        QCOMPARE(sayfa.findChild<QLabel *>("bilgiMetni")->text(), L("Tüp sayısı: 1, Kalem sayısı: 0"));
    }
};

// Registers the class with the test runner. The include after it is needed because a class with
// Q_OBJECT is defined in this .cpp, so its generated meta-object code has to be compiled into the
// same unit.
KAV_TEST(TupMuayeneTest)
#include "tst_TupMuayeneTest.moc"
