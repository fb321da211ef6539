/*
 * Drives the stock-slip approval state and the scan-control state and page against a fake service,
 * then checks the requests sent, the locally kept scan rows, the alerts, sounds and focus signals.
 * Before each test a fresh environment is built whose handlers read the fixture's members at
 * request time, so a test shapes the service by setting those members before it creates or drives
 * a state. Confirmations are scripted before the call that asks for them, and pages opened by a
 * state are answered from queues. Scan results are read back from the local rows stored under slip
 * 512's own id. Calls that may raise alerts have to be awaited through the helper that closes
 * them, because the awaited task does not finish while an alert is open.
 */
#include "../BelgeGirisOrtami.h"
#include "BekleyenSatirlar.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KayitSesOynatici.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "sevk_islemleri/KontrolluOnayStokFisManuelPageState.h"
#include "sevk_islemleri/KontrolluOnayStokFisPage.h"
#include "sevk_islemleri/KontrolluOnayStokFisPageState.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// These strings serve twice: init() installs the fake handlers under them, and the tests look up
// the recorded requests by the same path.
const QString satirYolu = QStringLiteral("/api/Belge/LogoStokFisHareketleri");
const QString kontrolYolu = QStringLiteral("/api/Belge/StokFisKontrol");
const QString donusturYolu = QStringLiteral("/api/Belge/LogoIrsaliyedenFaturayaDonustur");

// Builds the slip row the states start from. Values in ek replace the defaults, so passing
// CLIENTREF with an empty QVariant keeps the key but leaves it without a value, which is how a
// slip without a customer is made.
QVariantMap fis(const QVariantMap &ek = {})
{
    QVariantMap f { { "LOGICALREF", 512 }, { "CLIENTREF", 42 }, { "FICHENO", "IRS-1" }, { "DOCODE", "" },
        { "GENEXP1", "not 1" }, { "GENEXP2", "not 2" }, { "GENEXP3", "not 3" }, { "SPECODE", "WEB" } };
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        f.insert(it.key(), it.value());
    return f;
}

// One line of the ERP stock slip.
QVariantMap fisSatiri(qint64 stok, double miktar, const QVariantMap &ek = {})
{
    // Stock 7 becomes tea with code C1 and any other stock becomes coffee with code K1, so the
    // tests scan "C1" or "K1" to hit a line. PRICE and LINENET stay fixed whatever the amount is.
    QVariantMap k { { "STOCKREF", stok }, { "UOMREF", 1 }, { "LINETYPE", 0 }, { "AMOUNT", miktar },
        { "ITEM_CODE", stok == 7 ? "C1" : "K1" }, { "CODE", stok == 7 ? "C1" : "K1" },
        { "IS_DEFINITION", stok == 7 ? "Çay" : "Kahve" }, { "UNIT_NAME", "ADET" }, { "PRICE", 50.0 },
        { "LINENET", 90.0 } };
    for (auto it = ek.cbegin(); it != ek.cend(); ++it)
        k.insert(it.key(), it.value());
    return k;
}

} // namespace

// The stock-slip check with its approval, and the scan-based control of waybills and
// invoices against the slip's lines, through their states.
class KontrolluOnayStokFisTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    std::unique_ptr<KwBetik> m_betik;
    // Record of the sounds played since the recorder was installed; a test may empty it to count
    // from a given step.
    std::shared_ptr<KayitSesOynatici::Kayit> m_ses;
    std::unique_ptr<QWidget> m_baglam;
    // Lines the slip service answers with. The handler reads this list at each request, so it has
    // to be set before manuel() or fisDetaylariGetir() runs.
    QVariantList m_satirlar;
    // Result codes for the next check or conversion requests, used from the front. An empty list
    // means 1, success; any other code is answered with the message "Fiş kilitli".
    QList<int> m_kontrolCevaplari;
    QStringList m_acilan;
    // Answers for opened pages, queued by page class. When a queue is empty the page answers with
    // an invalid QVariant, the same as a dialog that was closed.
    QHash<QString, QVariantList> m_cevaplar;

    // Returns a scan-control state that is ready for scanning: the parent widget is set before
    // initState(), and initState() is awaited so that the slip's lines are already loaded.
    std::unique_ptr<KontrolluOnayStokFisManuelPageState> manuel(const QVariantMap &ek = {})
    {
        auto s = std::make_unique<KontrolluOnayStokFisManuelPageState>(fis(ek), 2, false);
        s->baglam = m_baglam.get();
        bekle(s->initState());
        return s;
    }
    // The screen waits for its alerts: each is read and closed as it opens.
    static QStringList kapatarakBekle(QCoro::Task<void> &&t)
    {
        // Pumps the event loop in 5 ms steps and closes what has opened, for up to 10 seconds. The
        // task is then handed to bekle() in either case, so it is also finished properly when the
        // loop ends early.
        QStringList l;
        QDeadlineTimer son(10000);
        while (!t.isReady() && !son.hasExpired()) {
            QTest::qWait(5);
            l << uyarilar();
        }
        bekle(std::move(t));
        return l;
    }
    // The texts of the alerts the scan raised.
    static QStringList tara(KontrolluOnayStokFisManuelPageState &s, const QString &metin)
    {
        QStringList l = kapatarakBekle(s.stokAra(metin));
        l << kapatarakBekle(s.tarama.eklemelerBitsin());
        return l;
    }
    // slip 512's scanned lines, under an id of their own
    static qint64 bekleyenId(qint64 fis = 512)
    {
        // The id is derived from the kind of pending work and the slip number, so rows of slip 512
        // and slip 513 do not mix. The default matches the LOGICALREF that fis() gives.
        return BekleyenSatirlar::kimlik({ BekleyenTur::StokFisKontrol, QString::number(fis) });
    }
    static QList<QVariantMap> bekleyenler()
    {
        return BelgeGirisOrtami::satirlar(L("ORDFICHEREF = %1").arg(bekleyenId()));
    }
    // Sums AMOUNT over the stored rows, not over the state's memory, so it shows what was really
    // kept. Two scans of C1 give one row of 2 and a sum of 2.0.
    static double taranan()
    {
        double t = 0;
        for (const QVariantMap &m : bekleyenler())
            t += m.value("AMOUNT").toDouble();
        return t;
    }
    static QStringList uyarilar()
    {
        QStringList l;
        for (QDialog *d : KwTest::acikDiyaloglar()) {
            // The texts are read before the dialog is closed. Rejected is used so that closing an
            // alert does not count as agreeing to it.
            l << KwTest::metinler(d);
            d->done(QDialog::Rejected);
        }
        return l;
    }
    QStringList sesler() const
    {
        QStringList l;
        // Keeps the part after the last slash, so a test compares bare file names such as
        // "barkod-hata.mp3" whatever folder the sound is played from.
        for (const QString &y : m_ses->calinanlar)
            l << y.section(QLatin1Char('/'), -1);
        return l;
    }
    // The one message of a refused approval: what failed, the service's reason, nothing kept.
    static QString reddedildi()
    {
        // The middle line has to match the message that the handler in init() gives for a code
        // other than 1.
        return Static::getLangData(L("islem_hata")) + L("\nFiş kilitli\n") + Static::getLangData(L("Hiçbir şey kaydedilmedi."));
    }
    static QStringList snackMetni()
    {
        return KwSnackBar::gorunen() ? KwTest::metinler(KwSnackBar::gorunen()) : QStringList();
    }

private Q_SLOTS:
    // The language file is loaded once for the whole class, because the expected texts are looked
    // up through the same language data that the screens use.
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        // The signed-in user is stored after the environment is made and before any state exists.
        // SLSMAN_USERNAME "depocu" is the name the tests later expect as docode and as the slip's
        // claimer.
        KavLocalStorage().setLocalStorageString(QStringLiteral("personel"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { "ID", 5 }, { "AUTH_ID", 1 }, { "WAREHOUSE_REF", 3 },
                { "SLSMAN_USERNAME", "depocu" } })));
        m_betik = std::make_unique<KwBetik>();
        m_ses = KayitSesOynatici::kur();
        m_baglam = std::make_unique<QWidget>();
        m_satirlar = { fisSatiri(7, 2) };
        m_kontrolCevaplari.clear();
        m_acilan.clear();
        m_cevaplar.clear();
        m_o->servis->isleyici(satirYolu, [this](const FakeService::Istek &) {
            IslemSonucu s;
            s.Sonuc = 1;
            s.SonucJSON = m_satirlar;
            return FakeService::sonuc(s);
        });
        // Both paths share one handler and one queue of result codes, so a test sets a refusal the
        // same way for a check and for a conversion.
        for (const QString &yol : { kontrolYolu, donusturYolu })
            m_o->servis->isleyici(yol, [this](const FakeService::Istek &) {
                IslemSonucu s;
                s.Sonuc = m_kontrolCevaplari.isEmpty() ? 1 : m_kontrolCevaplari.takeFirst();
                if (s.Sonuc != 1)
                    s.SonucMesaji = QStringLiteral("Fiş kilitli");
                return FakeService::sonuc(s);
            });
        // Replaces the page opener: no real page is shown, the class name is noted in order of
        // opening and the next queued answer is returned.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            QVariantList &l = m_cevaplar[sinif];
            co_return l.isEmpty() ? QVariant() : l.takeFirst();
        };
    }
    void cleanup()
    {
        // Dialogs and the message bar are closed first, while the environment still exists, and
        // the environment is released last. The settings live in shared static maps, so they are
        // removed here or a key set by one test would still hold in the next one.
        uyarilar();
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_betik.reset();
        m_baglam.reset();
        KayitSesOynatici::kaldir();
        Static::ayarlarJsonSistem().remove(L("SEVKIYATTA_URUN_SECIMI"));
        for (const char *k : { "SALE_MODAL", "OTOMATIK_DETAY_SONRASI_FOCUS" })
            Static::ayarlarJson().remove(L(k));
        m_o.reset();
    }

    // ---- the check and approval of one slip

    void indirimYuzdesi_data()
    {
        QTest::addColumn<QVariantMap>("satir");
        QTest::addColumn<double>("yuzde");
        QTest::newRow("2 x 50 sold for 90") << QVariantMap { { "AMOUNT", 2 }, { "PRICE", 50 }, { "LINENET", 90 } } << 10.0;
        QTest::newRow("no discount") << QVariantMap { { "AMOUNT", 3 }, { "PRICE", 10 }, { "LINENET", 30 } } << 0.0;
        QTest::newRow("price 0") << QVariantMap { { "AMOUNT", 2 }, { "PRICE", 0 }, { "LINENET", 5 } } << 0.0;
        QTest::newRow("nothing given") << QVariantMap {} << 0.0;
        QTest::newRow("net as text") << QVariantMap { { "AMOUNT", "4" }, { "PRICE", "25" }, { "LINENET", "75" } } << 25.0;
    }
    void indirimYuzdesi()
    {
        QFETCH(QVariantMap, satir);
        QTEST(KontrolluOnayStokFisPageState::indirimYuzdesi(satir), "yuzde");
    }

    // The subtotal is not a field of the slip: 100 is the net total 120 less the VAT 20, whereas
    // gross less discount would give 120. The order of the pairs is part of the check.
    void toplamlar()
    {
        KontrolluOnayStokFisPageState s(
            fis({ { "GROSSTOTAL", 130.0 }, { "TOTALDISCOUNTS", 10.0 }, { "NETTOTAL", 120.0 }, { "TOTALVAT", 20.0 } }), 4);
        const QList<QPair<QString, double>> t = s.toplamlar();
        const QList<QPair<QString, double>> beklenen { { "toplam", 130.0 }, { "indirim_toplam", 10.0 },
            { "ara_toplam", 100.0 }, { "kdv_toplam", 20.0 }, { "genel_toplam", 120.0 } };
        QCOMPARE(t, beklenen);
    }

    void satirlarOkunur()
    {
        m_satirlar = { fisSatiri(7, 2), fisSatiri(8, 1) };
        KontrolluOnayStokFisPageState s(fis(), 4);
        // Creating the state reads nothing; the lines come with fisDetaylariGetir().
        QVERIFY(s.satirlar.isEmpty());
        bekle(s.fisDetaylariGetir());
        QCOMPARE(s.satirlar.size(), 2);
        QCOMPARE(m_o->servis->isteklerYolu(satirYolu).value(0).form.value("stok_fis_id"), L("512"));
        // a failed answer keeps the totals of the slip row and shows no lines
        m_o->servis->sonucVer(satirYolu, 99, L("hata"));
        KontrolluOnayStokFisPageState bos(fis({ { "NETTOTAL", 5.0 } }), 4);
        bekle(bos.fisDetaylariGetir());
        QVERIFY(bos.hata);
        QVERIFY(bos.satirlar.isEmpty());
        QCOMPARE(bos.toplamlar().last().second, 5.0);
    }

    // The slip kind chooses the service: 4 goes to the check and 1 to the conversion into an
    // invoice. The code sent is the next stage of the slip's SPECODE, so HAZIR becomes OK, WEB
    // becomes HAZIR, and an empty code stays empty.
    void onay_data()
    {
        QTest::addColumn<qint64>("tur");
        QTest::addColumn<QString>("specode");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("giden");
        QTest::newRow("transfer check, prepared") << qint64(4) << "HAZIR" << kontrolYolu << "OK";
        QTest::newRow("dispatch note to invoice, to prepare") << qint64(1) << "WEB" << donusturYolu << "HAZIR";
        QTest::newRow("no code") << qint64(4) << "" << kontrolYolu << "";
    }
    void onay()
    {
        QFETCH(qint64, tur);
        QFETCH(QString, specode);
        QFETCH(QString, yol);
        KontrolluOnayStokFisPageState s(fis({ { "SPECODE", specode } }), tur);
        QSignalSpy kapat(&s, &KontrolluOnayStokFisPageState::kapat);
        // The answer to the confirmation is queued before kaydet(), which asks for it while
        // running.
        m_betik->onay(true);
        bekle(s.kaydet());
        const QList<FakeService::Istek> l = m_o->servis->isteklerYolu(yol);
        QCOMPARE(l.size(), 1);
        const QMap<QString, QString> f = l.first().form;
        QTEST(f.value("specode"), "giden");
        QCOMPARE(f.value("stok_fis_id"), L("512"));
        QCOMPARE(f.value("logicalref"), L("512"));
        QCOMPARE(f.value("islemTuru"), QString::number(tur));
        QCOMPARE(f.value("docode"), L("depocu"));
        QCOMPARE(f.value("kalemAktarimiYapilacak"), L("1"));
        // The slip has notes in GENEXP1 to GENEXP3, yet this approval sends none of them. The scan
        // control's save does send them, as kaydet() below checks.
        for (const char *a : { "aciklama", "aciklama2", "aciklama3" })
            QCOMPARE(f.value(L(a)), QString());
        QCOMPARE(kapat.size(), 1);
        QVERIFY(snackMetni().contains(Static::getLangData(L("islem_basariyla_tamamlandi"))));
        // the screen closes: its message stays long enough to be read on the list
        QVERIFY(KwSnackBar::gorunen()->sureMs() >= 3000);
    }

    // Goes through three attempts: the user says no and nothing is sent, the service refuses and
    // the screen stays open, and the third succeeds because the queue of codes is empty again.
    // That makes two requests and one close signal.
    void onayReddi()
    {
        KontrolluOnayStokFisPageState s(fis(), 4);
        QSignalSpy kapat(&s, &KontrolluOnayStokFisPageState::kapat);
        m_betik->onay(false);
        bekle(s.kaydet());
        QVERIFY(m_o->servis->isteklerYolu(kontrolYolu).isEmpty());
        // a refused approval keeps the screen, which can approve again
        m_kontrolCevaplari = { 99 };
        m_betik->onay(true);
        bekle(s.kaydet());
        QCOMPARE(kapat.size(), 0);
        QVERIFY(snackMetni().contains(reddedildi()));
        m_betik->onay(true);
        bekle(s.kaydet());
        QCOMPARE(kapat.size(), 1);
        QCOMPARE(m_o->servis->isteklerYolu(kontrolYolu).size(), 2);
    }

    // A second tap while the approval is on its way does nothing.
    void ikinciOnayBeklemez()
    {
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        KontrolluOnayStokFisPageState s(fis(), 4);
        // Two confirmations are queued on purpose. If the second tap asked as well it would find
        // an answer and send a second request, so the single question and single request prove
        // that it stopped before asking.
        m_betik->onay(true).onay(true);
        auto ilk = s.kaydet();
        // Waits until the first call has taken its confirmation and is marked as saving; tapping
        // earlier would not test the overlap.
        QTRY_VERIFY(s.kaydediliyor() && m_betik->bekleyen() == 1);
        bekle(s.kaydet());
        bekle(std::move(ilk));
        QCOMPARE(m_o->servis->isteklerYolu(kontrolYolu).size(), 1);
        QCOMPARE(m_betik->sorulanlar.size(), 1);
    }

    void onayBeklerkenKapanir()
    {
        m_o->servis->yavasGecikmeMs = 200;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        auto s = std::make_unique<KontrolluOnayStokFisPageState>(fis(), 4);
        m_betik->onay(true);
        auto t = s->kaydet();
        // Once the confirmation is used up, a further 50 ms lets the request leave, while the 200
        // ms delay keeps its answer away. The state is therefore freed between request and answer,
        // with the task still held here.
        QTRY_COMPARE(m_betik->bekleyen(), 0);
        QTest::qWait(50);
        s.reset();
        // the late answer reaches the freed state and the call ends without touching it
        QTRY_VERIFY(t.isReady());
    }

    // ---- the line control of a waybill or invoice

    void taranan_satirlar()
    {
        m_satirlar = { fisSatiri(7, 2), fisSatiri(8, 1, { { "LINETYPE", 2 } }) };
        auto s = manuel();
        // LINETYPE 2 lines are no part of the slip here
        QCOMPARE(s->panelSatirlari.size(), 1);
        tara(*s, L("C1"));
        const QList<QVariantMap> l = bekleyenler();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value("CLIENTREF").toLongLong(), 42);
        QCOMPARE(l.first().value("TRCODE").toLongLong(), 25);
        QCOMPARE(s->taranan().DETAYLAR.size(), 1);
        QTRY_VERIFY(sesler().contains(L("barkod-basarili.mp3")));

        // a slip without a customer keeps its lines under -1
        m_satirlar = { fisSatiri(8, 1) };
        auto c = manuel({ { "CLIENTREF", QVariant() } });
        tara(*c, L("K1"));
        // Both states belong to slip 512 and so share one id. The row just added is therefore
        // looked for at the end of the list.
        QCOMPARE(bekleyenler().last().value("CLIENTREF").toLongLong(), -1);
        QCOMPARE(bekleyenler().last().value("STOCKREF").toLongLong(), 8);
    }

    // The slip allows 2 of C1. Two scans are gathered in one row of 2, the third raises the
    // over-limit alert and leaves the sum at 2, and K1, which is not on this slip, raises the
    // wrong-item alert.
    void toplanirVeSinirlanir()
    {
        auto s = manuel();
        QVERIFY(tara(*s, L("C1")).isEmpty());
        QVERIFY(tara(*s, L("C1")).isEmpty());
        QCOMPARE(bekleyenler().size(), 1);
        QCOMPARE(taranan(), 2.0);
        // Emptied so that the error sound counted below can come from the third scan alone.
        m_ses->calinanlar.clear();
        QVERIFY(tara(*s, L("C1")).contains(Static::getLangData(L("kullanim_miktarinin_uzerine"))));
        QCOMPARE(taranan(), 2.0);
        QTRY_COMPARE(sesler().count(L("barkod-hata.mp3")), 1);
        QVERIFY(tara(*s, L("K1")).contains(Static::getLangData(L("yanlis_urun_girisi"))));
    }

    // The panel's scan mode: a slip line's item code or name, typed exactly, gives its item.
    void kesinArama_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("eklenir");
        QTest::newRow("the slip's item code") << "ERP-CAY" << true;
        QTest::newRow("the slip's item name") << "Siyah çay 1 kg" << true;
        QTest::newRow("part of the code") << "ERP-" << false;
    }
    // A new state starts in scan mode, so panelAra() adds an item here instead of filtering.
    // "ERP-" is only part of ERP-CAY and adds nothing, but the panel's field is emptied in that
    // case too.
    void kesinArama()
    {
        QFETCH(QString, metin);
        QFETCH(bool, eklenir);
        m_satirlar = { fisSatiri(7, 2, { { "ITEM_CODE", "ERP-CAY" }, { "IS_DEFINITION", "Siyah çay 1 kg" } }) };
        auto s = manuel();
        kapatarakBekle(s->panelAra(metin));
        kapatarakBekle(s->tarama.eklemelerBitsin());
        QCOMPARE(taranan(), eklenir ? 1.0 : 0.0);
        QCOMPARE(s->panelMetni, QString());
    }

    // The first scan of an unclaimed slip tells the service who works on it. With the first claim
    // refused, the second scan claims again, and the third sends nothing since DOCODE is now set:
    // three scans, two requests.
    void sahiplenme()
    {
        m_satirlar = { fisSatiri(7, 3) };
        m_kontrolCevaplari = { 99 };
        auto s = manuel();
        tara(*s, L("C1"));
        // the refused claim leaves the line and is sent again with the next one
        QCOMPARE(taranan(), 1.0);
        QCOMPARE(s->fis.value("DOCODE").toString(), QString());
        tara(*s, L("C1"));
        tara(*s, L("C1"));
        const QList<FakeService::Istek> l = m_o->servis->isteklerYolu(kontrolYolu);
        QCOMPARE(l.size(), 2);
        for (const FakeService::Istek &i : l) {
            QCOMPARE(i.form.value("specode"), QString());
            // A claim carries kalemAktarimiYapilacak 0 and an empty specode; the final save sends
            // 1 and the next code on the same path.
            QCOMPARE(i.form.value("kalemAktarimiYapilacak"), L("0"));
            QCOMPARE(i.form.value("docode"), L("depocu"));
            QCOMPARE(i.form.value("aciklama"), L("not 1"));
        }
        QCOMPARE(s->fis.value("DOCODE").toString(), L("depocu"));

        // the claimer sends no claim
        m_o->servis->temizle();
        auto b = manuel({ { "DOCODE", "depocu" } });
        // The three earlier scans already fill the slip's amount of 3. Without clearing them the
        // next C1 would be over the limit, and the lack of a claim would prove nothing.
        bekle(b->detayTemizle());
        tara(*b, L("C1"));
        QVERIFY(m_o->servis->isteklerYolu(kontrolYolu).isEmpty());
    }

    // With one of two teas scanned and no coffee, the save reports each differing item and the
    // summary line, and sends nothing. After completing both, a refusal by the service keeps the
    // two stored rows and the screen; the accepted save deletes the rows and closes.
    void kaydet()
    {
        m_satirlar = { fisSatiri(7, 2), fisSatiri(8, 1) };
        auto s = manuel({ { "DOCODE", "depocu" } });
        QSignalSpy kapat(s.get(), &KontrolluOnayStokFisManuelPageState::kapat);
        tara(*s, L("C1"));
        const QStringList u = kapatarakBekle(s->kaydet());
        QCOMPARE(u.filter(L("Kahve ürünü kontrol listesinde bulunamadı.")).size(), 1);
        QCOMPARE(u.filter(L("Çay ürün miktarı kontrol listesindeki miktarla uyuşmuyor.")).size(), 1);
        QCOMPARE(u.filter(L("*Satır kalemleri uyuşmuyor")).size(), 1);
        QVERIFY(m_o->servis->isteklerYolu(kontrolYolu).isEmpty());

        tara(*s, L("C1"));
        tara(*s, L("K1"));
        m_kontrolCevaplari = { 99 };
        // The confirmation is scripted from here on, since the earlier save ended at the
        // comparison of the lines.
        m_betik->onay(true);
        bekle(s->kaydet());
        QCOMPARE(bekleyenler().size(), 2);
        QCOMPARE(kapat.size(), 0);
        QVERIFY(snackMetni().contains(reddedildi()));

        m_betik->onay(true);
        bekle(s->kaydet());
        const FakeService::Istek i = m_o->servis->isteklerYolu(kontrolYolu).last();
        QCOMPARE(i.form.value("specode"), L("HAZIR"));
        QCOMPARE(i.form.value("kalemAktarimiYapilacak"), L("1"));
        QCOMPARE(i.form.value("aciklama2"), L("not 2"));
        QCOMPARE(i.form.value("aciklama3"), L("not 3"));
        QVERIFY(bekleyenler().isEmpty());
        QCOMPARE(kapat.size(), 1);
    }

    // One item on two slip lines of one unit: the two together are the limit, and the
    // save compares their sum.
    void ikiSatirliUrun()
    {
        m_satirlar = { fisSatiri(7, 3), fisSatiri(7, 2) };
        auto s = manuel({ { "DOCODE", "depocu" } });
        // The slip holds 3 + 2 = 5 of the item, so five scans pass and the sixth is refused. The
        // scanned row then counts as complete at 5, although neither slip line alone has that
        // amount.
        for (int i = 0; i < 5; ++i)
            QVERIFY(tara(*s, L("C1")).isEmpty());
        QCOMPARE(taranan(), 5.0);
        QVERIFY(tara(*s, L("C1")).contains(Static::getLangData(L("kullanim_miktarinin_uzerine"))));
        QCOMPARE(taranan(), 5.0);
        QVERIFY(s->kalemTamamlandi(s->taranan().DETAYLAR.first()));
        m_betik->onay(true);
        QVERIFY(kapatarakBekle(s->kaydet()).isEmpty());
        QCOMPARE(m_o->servis->isteklerYolu(kontrolYolu).size(), 1);
    }

    // Filtering the panel narrows what is shown, not what is checked.
    void filtreTumFisiDenetler()
    {
        m_satirlar = { fisSatiri(7, 1), fisSatiri(8, 1) };
        auto s = manuel({ { "DOCODE", "depocu" } });
        // Leaves scan mode, so that the following panelAra() filters the lines instead of adding
        // an item.
        bekle(s->modDegistir());
        QVERIFY(!s->taramaModu);
        kapatarakBekle(s->panelAra(L("kahve")));
        QCOMPARE(s->panelSatirlari.size(), 1);
        QCOMPARE(s->panelSatirlari.first().value("STOCKREF").toInt(), 8);
        // Tea is hidden by the filter but can still be scanned, and the save still names the
        // missing coffee. Going back to scan mode lists both lines again.
        tara(*s, L("C1"));
        QCOMPARE(taranan(), 1.0);
        QCOMPARE(kapatarakBekle(s->kaydet()).filter(L("Kahve ürünü kontrol listesinde bulunamadı.")).size(), 1);
        QVERIFY(m_o->servis->isteklerYolu(kontrolYolu).isEmpty());
        bekle(s->modDegistir());
        QCOMPARE(s->panelSatirlari.size(), 2);
    }

    void duzenleme_data()
    {
        QTest::addColumn<double>("yeni");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("above the slip") << 3.0 << false;
        QTest::newRow("the slip's amount") << 2.0 << true;
        QTest::newRow("below the slip") << 0.5 << true;
    }
    // One tea is scanned and the slip allows 2. Changing the amount to 3 is refused and leaves 1
    // stored; 2 and 0.5 are stored as given. An amount below the slip is allowed while editing,
    // and the save is what reports it, as the 0.5 row shows.
    void duzenleme()
    {
        QFETCH(double, yeni);
        QFETCH(bool, kabul);
        auto s = manuel({ { "DOCODE", "depocu" } });
        tara(*s, L("C1"));
        QVariantMap satir = s->taranan().DETAYLAR.first().toJson();
        satir.insert("AMOUNT", yeni);
        const QStringList u = kapatarakBekle(s->detayGuncelle(satir));
        QCOMPARE(taranan(), kabul ? yeni : 1.0);
        QCOMPARE(u.contains(Static::getLangData(L("kullanim_miktarinin_uzerine"))), !kabul);
        if (kabul && yeni < 2)
            QCOMPARE(kapatarakBekle(s->kaydet())
                         .filter(L("Çay ürün miktarı kontrol listesindeki miktarla uyuşmuyor."))
                         .size(),
                1);
    }

    // A tap on a slip line adds one unit of it when the company setting allows.
    void satiraDokunma()
    {
        m_satirlar = { fisSatiri(7, 1) };
        // Answers the item lookup with stock 7, the stock of the slip's only line.
        m_o->servis->isleyici(QStringLiteral("/api/Malzeme/OnlineStokAra"), [](const FakeService::Istek &) {
            IslemSonucu r;
            r.Sonuc = 1;
            r.SonucJSON = QVariantList { QVariantMap { { "STOK_KARTI", BelgeGirisOrtami::urun(7) } } };
            return FakeService::sonuc(r);
        });
        auto s = manuel({ { "DOCODE", "depocu" } });
        bekle(s->detayEkleClick(s->panelSatirlari.first()));
        // Without the setting a tap adds nothing. The setting is read at the tap, so inserting it
        // after the state was made is enough. The touch lock has to be released after an ignored
        // tap and after a refused one.
        QCOMPARE(taranan(), 0.0);
        QVERIFY(!s->dokunmaKilidi);
        Static::ayarlarJsonSistem().insert(L("SEVKIYATTA_URUN_SECIMI"), true);
        bekle(s->detayEkleClick(s->panelSatirlari.first()));
        QCOMPARE(taranan(), 1.0);
        QVERIFY(kapatarakBekle(s->detayEkleClick(s->panelSatirlari.first()))
                    .contains(Static::getLangData(L("kullanim_miktarinin_uzerine"))));
        QCOMPARE(taranan(), 1.0);
        QVERIFY(!s->dokunmaKilidi);
    }

    // With SALE_MODAL every add asks first: a single hit, each picked row and a tapped line.
    void satisOnayiHerEklemede_data()
    {
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QVariantList>("onaylar");
        QTest::addColumn<int>("sorulan");
        QTest::addColumn<double>("eklenen");
        // An invalid QVariant stands for a closed dialog, which differs from an answer with "ekle"
        // false; neither adds anything. The confirmed amount replaces the proposed one, so two
        // picked rows of 1, both confirmed with 2, give 4.
        const QVariant kapandi;
        const QVariantMap iki { { "ekle", true }, { "miktar", 2 } };
        const QVariantMap vazgecti { { "ekle", false }, { "miktar", 1 } };
        QTest::newRow("one hit, confirmed with 2") << "tek" << QVariantList { iki } << 1 << 2.0;
        QTest::newRow("one hit, dialog closed") << "tek" << QVariantList { kapandi } << 1 << 0.0;
        QTest::newRow("one hit, not confirmed") << "tek" << QVariantList { vazgecti } << 1 << 0.0;
        QTest::newRow("two picked, the second closed") << "secici" << QVariantList { iki, kapandi } << 2 << 2.0;
        QTest::newRow("two picked, both confirmed") << "secici" << QVariantList { iki, iki } << 2 << 4.0;
        QTest::newRow("tapped line, confirmed") << "dokunma" << QVariantList { iki } << 1 << 2.0;
        QTest::newRow("tapped line, closed") << "dokunma" << QVariantList { kapandi } << 1 << 0.0;
    }
    void satisOnayiHerEklemede()
    {
        QFETCH(QString, yol);
        QFETCH(QVariantList, onaylar);
        QFETCH(int, sorulan);
        QFETCH(double, eklenen);
        Static::ayarlarJson().insert(L("SALE_MODAL"), true);
        Static::ayarlarJsonSistem().insert(L("SEVKIYATTA_URUN_SECIMI"), true);
        // Amounts of 5 keep the slip's limit out of the way, as no case adds more than 2 of an
        // item.
        m_satirlar = { fisSatiri(7, 5), fisSatiri(8, 5) };
        m_o->servis->isleyici(QStringLiteral("/api/Malzeme/OnlineStokAra"), [](const FakeService::Istek &) {
            IslemSonucu r;
            r.Sonuc = 1;
            r.SonucJSON = QVariantList { QVariantMap { { "STOK_KARTI", BelgeGirisOrtami::urun(7) } } };
            return FakeService::sonuc(r);
        });
        m_cevaplar.insert(L("SatisOnayPenceresiPage"), onaylar);
        // one answer of the picker: the list of both rows
        const QVariant secilen = QVariantList { BelgeGirisOrtami::urun(7, { { "EKLENEN_MIKTAR", 1 } }),
            BelgeGirisOrtami::urun(8, { { "EKLENEN_MIKTAR", 1 } }) };
        m_cevaplar.insert(L("StokListePage"), QVariantList { secilen });
        auto s = manuel({ { "DOCODE", "depocu" } });
        if (yol == L("tek"))
            tara(*s, L("C1"));
        else if (yol == L("secici"))
            tara(*s, L("1")); // both item codes hold it
        else
            kapatarakBekle(s->detayEkleClick(s->panelSatirlari.first()));
        // tara() has already waited for the adds, but the tapped line has not, so the wait is
        // repeated here for that path.
        kapatarakBekle(s->tarama.eklemelerBitsin());
        QVERIFY2(m_acilan.count(L("SatisOnayPenceresiPage")) == sorulan, qPrintable(m_acilan.join(L(","))));
        QCOMPARE(m_acilan.contains(L("StokListePage")), yol == L("secici"));
        QCOMPARE(taranan(), eklenen);
    }

    // After an add the focus goes back to the field the search came from, when the device asks.
    void odakGeriDoner_data()
    {
        QTest::addColumn<bool>("ayar");
        QTest::addColumn<QString>("koken");
        QTest::addColumn<QVariantList>("istenen");
        QTest::newRow("main field") << true << "ara" << QVariantList { false };
        QTest::newRow("panel field") << true << "araDetay" << QVariantList { true };
        QTest::newRow("no origin") << true << "" << QVariantList {};
        QTest::newRow("setting off") << false << "araDetay" << QVariantList {};
    }
    void odakGeriDoner()
    {
        QFETCH(bool, ayar);
        QFETCH(QString, koken);
        QFETCH(QVariantList, istenen);
        Static::ayarlarJson().insert(L("OTOMATIK_DETAY_SONRASI_FOCUS"), ayar);
        auto s = manuel({ { "DOCODE", "depocu" } });
        QSignalSpy odak(s.get(), &KontrolluOnayStokFisManuelPageState::odakIste);
        // The origin is set by hand, as typing in a field is not part of this test. The signal's
        // argument is true for the panel's field and false for the main one; with an empty origin
        // or the setting off no signal is sent.
        s->koken = koken;
        tara(*s, L("C1"));
        QCOMPARE(taranan(), 1.0);
        QVariantList l;
        for (const QList<QVariant> &a : odak)
            l << a.first();
        QCOMPARE(l, istenen);
    }

    void silmeVeTemizleme()
    {
        m_satirlar = { fisSatiri(7, 2), fisSatiri(8, 2) };
        // a line of another slip stays
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", bekleyenId(513) }, { "CLIENTREF", 42 } });
        auto s = manuel({ { "DOCODE", "depocu" } });
        tara(*s, L("C1"));
        tara(*s, L("K1"));
        bekle(s->detaySil(s->taranan().DETAYLAR.first().tamsayi("PK_ID").value_or(-1)));
        QCOMPARE(bekleyenler().size(), 1);
        bekle(s->detayTemizle());
        QVERIFY(bekleyenler().isEmpty());
        QCOMPARE(BelgeGirisOrtami::satirlar(L("ORDFICHEREF = %1").arg(bekleyenId(513))).size(), 1);
    }

    // While the panel is not beside the list, its drawer takes the search to the panel's
    // field and, closed, back to the main field with the whole slip listed again.
    void cekmeceOdagi_data()
    {
        QTest::addColumn<bool>("panelAcik");
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("tasinir");
        QTest::newRow("narrow, panel off") << false << 700 << true;
        QTest::newRow("768, panel flag on") << true << 768 << false;
        QTest::newRow("wide") << false << 800 << false;
    }
    void cekmeceOdagi()
    {
        QFETCH(bool, panelAcik);
        QFETCH(int, genislik);
        QFETCH(bool, tasinir);
        auto s = manuel();
        s->panelAcik = panelAcik;
        s->aramaMetni = L("ana");
        s->panelMetni = L("panel");
        QSignalSpy odak(s.get(), &KontrolluOnayStokFisManuelPageState::odakIste);
        // The lines were already read once by manuel(), so later reads are counted from here.
        // Closing the drawer reads the slip once more; where the drawer does not open, neither
        // call reads or moves the focus.
        const qsizetype okuma = m_o->servis->isteklerYolu(satirYolu).size();
        bekle(s->drawerControll(true, genislik));
        QCOMPARE(s->cekmeceAcik, tasinir);
        QCOMPARE(odak.size(), tasinir ? 1 : 0);
        if (tasinir) {
            QCOMPARE(odak.first().first().toBool(), true);
            QCOMPARE(s->koken, L("araDetay"));
            // Opening empties the main field and keeps the panel's text; closing empties the
            // panel's text.
            QCOMPARE(s->aramaMetni, QString());
            QCOMPARE(s->panelMetni, L("panel"));
        }
        bekle(s->drawerControll(false, genislik));
        QCOMPARE(s->cekmeceAcik, false);
        QCOMPARE(odak.size(), tasinir ? 2 : 0);
        QCOMPARE(m_o->servis->isteklerYolu(satirYolu).size(), okuma + (tasinir ? 1 : 0));
        if (tasinir) {
            QCOMPARE(odak.last().first().toBool(), false);
            QCOMPARE(s->koken, L("ara"));
            QCOMPARE(s->panelMetni, QString());
        }
    }

    // Narrow, the menu button slides the panel in over the screen and a tap beside it takes
    // it away; wide, the same button shows and hides the panel beside the scanned lines.
    void panelCekmecesi()
    {
        KontrolluOnayStokFisManuelPage sayfa(fis(), 2, false);
        sayfa.resize(700, 600);
        sayfa.show();
        // The page has to be on screen first, because a child of a hidden window reports itself as
        // not visible and the checks below would pass for the wrong reason.
        QVERIFY(QTest::qWaitForWindowExposed(&sayfa));
        QWidget *panel = sayfa.findChild<QWidget *>(L("fisPaneli"));
        QVERIFY(panel);
        QTRY_VERIFY(!panel->isVisible());
        QVERIFY(!sayfa.state()->panelAcik);
        auto *menu = sayfa.findChild<QToolButton *>(L("panel"));
        QVERIFY(menu);
        menu->click();
        QTRY_VERIFY(panel->isVisible());
        QCOMPARE(panel->parentWidget(), &sayfa);
        QVERIFY(sayfa.state()->cekmeceAcik);
        // The point is in the curtain's own coordinates and far enough right to fall beside the
        // panel.
        QTest::mouseClick(sayfa.findChild<QWidget *>(L("cekmecePerdesi")), Qt::LeftButton, {}, QPoint(600, 300));
        QTRY_VERIFY(!panel->isVisible());
        QVERIFY(!sayfa.state()->cekmeceAcik);

        // Widening the page changes the layout but does not show the panel by itself; the menu
        // button then switches it on and off without the curtain.
        sayfa.resize(1000, 600);
        QTRY_VERIFY(panel->parentWidget() != &sayfa);
        QVERIFY(!panel->isVisible());
        menu->click();
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(!sayfa.findChild<QWidget *>(L("cekmecePerdesi"))->isVisible());
        menu->click();
        QTRY_VERIFY(!panel->isVisible());
    }
};

// The generated moc file has to be included after the class, because a class with Q_OBJECT is
// defined in this source file and not in a header.
KAV_TEST(KontrolluOnayStokFisTest)
#include "tst_KontrolluOnayStokFisTest.moc"
