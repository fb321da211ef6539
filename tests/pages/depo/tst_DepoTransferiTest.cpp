/*
 * Exercises the warehouse transfer slip from opening to saving, together with the tab of past
 * transfers. Most tests create a state through ekran(), add lines with a search, choose warehouses
 * and save, then compare three places: the request the service received, the pending rows in the
 * local table and the messages on screen. The service, the dialog answers and the opened pages are
 * all scripted, and init resets them for each test. Pending lines live in the table under slip key
 * -99, which is why a second state created in the same test sees what the first one left behind.
 * Several tests hold back an answer on purpose, to check what happens when the user acts or leaves
 * in the meantime.
 */
#include "../belge_islemleri/BelgeGirisOrtami.h"
#include "BaseRepository.h"
#include "BekleyenSatirlar.h"
#include "DepoTransferiPage.h"
#include "DepoTransferiPageState.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

namespace {

// Paths serve both to prepare answers and to count the requests that arrived, so they have to
// match what the code posts to.
const QString transferYolu = QStringLiteral("/api/Belge/DepoTransferi");
const QString seriYolu = QStringLiteral("/api/malzeme/SeriLotAra");
const QString varyantYolu = QStringLiteral("/api/malzeme/VaryantAra");

} // namespace

// The warehouse transfer slip through its state: its own lines of the empty customer, the
// checks before the save, the save itself and the searches that add lines.
class DepoTransferiTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    // Answers are queued before the call that asks; a test with two questions queues two of them
    // in the order they will come.
    std::unique_ptr<KwBetik> m_betik;
    // Widget handed to each state as its context. The states keep a plain pointer to it, so it has
    // to outlive them; it does, because a test's local states are gone before cleanup resets it.
    std::unique_ptr<QWidget> m_baglam;
    QList<QPair<QString, QVariantMap>> m_acilan;
    // What the product picker hands back when it is opened. An empty value means nothing was
    // chosen.
    QVariant m_secilen;
    // Makes the opener throw for whatever page is requested, to imitate a failure in the middle of
    // a search.
    bool m_secimHata = false;
    // Keeps the picker open for this many milliseconds, so a test can act while a search is still
    // waiting for it.
    int m_secimGecikmesiMs = 0;
    // Records whether a loading cover was on screen at the moment the picker was opened. It is set
    // afresh at each picker call, so it has meaning only after one.
    bool m_yuklemeAcikken = false;

    // Brings a state to the point where the page is ready to use. The order matters: lines handed
    // over by production are stored before the list is read, so they are already in satirlar when
    // the state is returned.
    std::unique_ptr<DepoTransferiPageState> ekran(DepoTransferiArgumanlari a = {})
    {
        auto s = std::make_unique<DepoTransferiPageState>(std::move(a));
        s->baglam = m_baglam.get();
        s->depolariGetir();
        bekle(s->uretimKalemleriniEkle());
        bekle(s->detayListele());
        return s;
    }
    // Reads the table itself, not the state's list, so a test can tell what was really stored from
    // what is merely shown. The default -1 is the empty customer that the slip's own lines carry.
    static QList<QVariantMap> bekleyenler(qint64 cari = -1)
    {
        return BelgeGirisOrtami::satirlar(QStringLiteral("ORDFICHEREF = -99 and CLIENTREF = %1").arg(cari));
    }
    // Has a side effect: each open dialog is rejected once its texts are taken. Checks on the
    // dialogs themselves therefore have to come before this call, and cleanup uses it just for the
    // closing.
    static QStringList acikMetinler()
    {
        QStringList l;
        for (QDialog *d : KwTest::acikDiyaloglar()) {
            l << KwTest::metinler(d);
            d->done(QDialog::Rejected);
        }
        return l;
    }
    // Gives an empty list when no bar is visible, so a check for a text fails cleanly instead of
    // reading through a null pointer.
    static QStringList snackMetni()
    {
        return KwSnackBar::gorunen() ? KwTest::metinler(KwSnackBar::gorunen()) : QStringList();
    }
    // Writes the whole rights tree anew. A test that calls it loses the rights set in init,
    // including those it does not name.
    static void yetki(const QVariantMap &ambar)
    {
        KavLocalStorage().setLocalStorageString(QStringLiteral("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap {
                { QStringLiteral("YETKI_ROOT"), QVariantMap { { QStringLiteral("AMBAR_YETKI"), ambar } } } })));
    }
    // The form field holds a JSON list of slips. This takes the first slip of the latest transfer
    // request, and an empty map when nothing was posted.
    QVariantMap gonderilen() const
    {
        const auto g = m_o->servis->isteklerYolu(transferYolu);
        return g.isEmpty()
            ? QVariantMap()
            : KavJson::parse(g.last().form.value(L("eklenecek_siparisler")).toUtf8()).toList().value(0).toMap();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_baglam = std::make_unique<QWidget>();
        m_acilan.clear();
        m_secilen = QVariant();
        m_secimHata = false;
        m_secimGecikmesiMs = 0;
        // Three warehouses, with 0 among them on purpose: a number of 0 has to work as a real
        // warehouse and not as "none chosen".
        BelgeGirisOrtami::sql("insert into M_WAREHOUSE (NR, NAME) values (0,'Merkez'), (2,'Şube'), (3,'Depo 3')");
        yetki({ { "YETKILI_DEPOLAR", "[0,2]" }, { "DEPO_TRANSFER_GIRIS_AMBAR_DURUMU", 2 } });
        m_o->servis->sonucVer(transferYolu, 1);
        // The call is recorded before anything can fail, so m_acilan also lists an opening that
        // ends in the exception.
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << qMakePair(sinif, a);
            if (m_secimHata)
                throw std::runtime_error("kopuk");
            // Only the picker looks for the loading cover, waits and returns a choice. Other
            // pages, such as a serial/lot page, close at once with an empty result.
            if (sinif == QLatin1String("StokListePage")) {
                m_yuklemeAcikken = false;
                for (QDialog *d : KwTest::acikDiyaloglar())
                    m_yuklemeAcikken = m_yuklemeAcikken || d->objectName() == QLatin1String("kwYukleme");
                if (m_secimGecikmesiMs > 0)
                    co_await QCoro::sleepFor(std::chrono::milliseconds(m_secimGecikmesiMs));
                co_return m_secilen;
            }
            co_return QVariant();
        };
    }
    void cleanup()
    {
        // Dialogs and the message bar go first, so nothing on screen is carried into the next
        // test; then the script, the context widget and the environment are released in reverse
        // order of creation.
        acikMetinler();
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_betik.reset();
        m_baglam.reset();
        m_o.reset();
    }

    void acilis()
    {
        auto s = ekran();
        // Without arguments the source is 3 and the target is -1, meaning not chosen. The list has
        // four entries: the "choose" entry with number -1, then 0, 2 and 3.
        QCOMPARE(s->kaynakDepo, 3);
        QCOMPARE(s->hedefDepo, -1);
        QCOMPARE(s->depolar.size(), 4);
        QCOMPARE(s->depolar.first().toMap().value("NR").toLongLong(), -1);
        QCOMPARE(s->depolar.first().toMap().value("NAME").toString(), Static::getLangData(L("seciniz")));
        // Both numbers given by the caller win over the defaults, and source 0 is not mistaken for
        // an unset value.
        DepoTransferiArgumanlari a;
        a.kaynakDepo = 0;
        a.hedefDepo = 2;
        auto v = ekran(a);
        QCOMPARE(v->kaynakDepo, 0);
        QCOMPARE(v->hedefDepo, 2);
    }

    // Reduces a warehouse list to its numbers in order, with -1 for the "choose" entry.
    static QList<qint64> numaralar(const QVariantList &depolar)
    {
        QList<qint64> l;
        for (const QVariant &v : depolar)
            l << v.toMap().value("NR").toLongLong();
        return l;
    }

    // Who may send where: an administrator is bound by no warehouse list, a limited user by
    // the authorised ones and the own; the target list never offers the source.
    void depoListeleri_data()
    {
        QTest::addColumn<int>("kullaniciTuru");
        QTest::addColumn<QString>("yetkili");
        QTest::addColumn<QList<qint64>>("depolar");
        QTest::addColumn<QList<qint64>>("hedefler");
        // The administrator sees all four warehouses without any list, and the targets lack only
        // source 3. A limited user with "[0,2]" gets those plus his own 3. Without a list just his
        // own remains, which as the source leaves no target but the "choose" entry.
        QTest::newRow("yonetici, liste yok") << 1 << "" << QList<qint64> { -1, 0, 2, 3, 4 } << QList<qint64> { -1, 0, 2, 4 };
        QTest::newRow("sinirli kullanici") << 3 << "[0,2]" << QList<qint64> { -1, 0, 2, 3 } << QList<qint64> { -1, 0, 2 };
        QTest::newRow("sinirli, liste yok") << 3 << "" << QList<qint64> { -1, 3 } << QList<qint64> { -1 };
    }

    void depoListeleri()
    {
        QFETCH(int, kullaniciTuru);
        QFETCH(QString, yetkili);
        QFETCH(QList<qint64>, depolar);
        QFETCH(QList<qint64>, hedefler);
        BelgeGirisOrtami::sql("insert into M_WAREHOUSE (NR, NAME) values (4,'Araç')");
        // Changes only the user type and keeps the rest of the stored user, so the source stays 3
        // in each row. User and rights both have to be written before ekran() reads the
        // warehouses.
        QVariantMap p = KavLocalStorage().personel();
        p.insert("AUTH_ID", kullaniciTuru);
        KavLocalStorage().setLocalStorageString("personel", QString::fromUtf8(KavJson::yaz(p)));
        yetki({ { "YETKILI_DEPOLAR", yetkili } });
        auto s = ekran();
        QCOMPARE(s->kaynakDepo, 3);
        QCOMPARE(numaralar(s->depolar), depolar);
        QCOMPARE(numaralar(s->hedefDepolari()), hedefler);
    }

    // Choosing the target as source clears the target; the source itself is never a target.
    void kaynakHedefOlamaz()
    {
        // Equal numbers are also refused when they come in as arguments: the state opens with
        // source 0 and the target back at -1.
        DepoTransferiArgumanlari a;
        a.kaynakDepo = 0;
        a.hedefDepo = 0;
        auto s = ekran(a);
        QCOMPARE(s->hedefDepo, -1);
        s->hedefSec(2);
        QCOMPARE(s->hedefDepo, 2);
        // The target was 2, so choosing 2 as the source empties it. The next attempt to choose 2
        // is ignored and leaves -1, while 0 is accepted, being free again.
        s->kaynakSec(2);
        QCOMPARE(s->hedefDepo, -1);
        QVERIFY(!numaralar(s->hedefDepolari()).contains(2));
        s->hedefSec(2);
        QCOMPARE(s->hedefDepo, -1);
        s->hedefSec(0);
        QCOMPARE(s->hedefDepo, 0);
    }

    // The side panel's warehouses are the slip's own: a choice on either place shows on both
    // and is what the save sends.
    void cekmeceDepolari()
    {
        m_o->servis->sonucVer(QStringLiteral("/api/Belge/LogoStokFisListesi"), 1, QVariantList());
        DepoTransferiPage p;
        p.show();
        // Searches anew at each call, so a comparison reads the box that exists at that moment. It
        // returns null for an absent one; the wait below makes sure both panel boxes are there
        // before they are used.
        const auto kutu = [&p](const char *ad) { return p.findChild<QComboBox *>(L(ad)); };
        QTRY_VERIFY(kutu("cekmeceKaynakDepo") && kutu("cekmeceHedefDepo"));
        QCOMPARE(kutu("cekmeceKaynakDepo")->currentData().toLongLong(), 3);
        QCOMPARE(kutu("cekmeceHedefDepo")->currentData().toLongLong(), -1);
        // The entry is selected by warehouse number through findData, since its row depends on
        // which warehouses are offered. The panel's box follows a little later, hence the polling.
        QComboBox *hedef = kutu("hedefDepo");
        hedef->setCurrentIndex(hedef->findData(2));
        QCOMPARE(p.state()->hedefDepo, 2);
        QTRY_COMPARE(kutu("cekmeceHedefDepo")->currentData().toLongLong(), 2);
        // -1 from findData means the entry is not offered: source 3 is absent from the panel's
        // targets, and after the source changes to 0 the form's target box lacks 0.
        QCOMPARE(kutu("cekmeceHedefDepo")->findData(3), -1);
        QComboBox *cekmeceKaynak = kutu("cekmeceKaynakDepo");
        cekmeceKaynak->setCurrentIndex(cekmeceKaynak->findData(0));
        QCOMPARE(p.state()->kaynakDepo, 0);
        QTRY_COMPARE(kutu("kaynakDepo")->currentData().toLongLong(), 0);
        QCOMPARE(kutu("hedefDepo")->findData(0), -1);
        // the past-transfer filters are the list's, on its own tab
        QVERIFY(!kutu("KAYNAK_DEPO")->isVisible());
        // The filter box exists from the start but becomes visible only when its tab is selected.
        p.findChild<QTabWidget *>()->setCurrentIndex(1);
        QTRY_VERIFY(kutu("KAYNAK_DEPO")->isVisible());
    }

    void boslukKontrol_data()
    {
        QTest::addColumn<qint64>("kaynak");
        QTest::addColumn<qint64>("hedef");
        QTest::addColumn<bool>("satir");
        QTest::addColumn<bool>("gecer");
        QTest::newRow("kaynak yok") << qint64(-1) << qint64(2) << true << false;
        QTest::newRow("hedef yok") << qint64(0) << qint64(-1) << true << false;
        // Source and target are both 3, which is refused although each number alone is valid.
        QTest::newRow("ikisi de kendi deposu") << qint64(3) << qint64(3) << true << false;
        QTest::newRow("satir yok") << qint64(0) << qint64(2) << false << false;
        // The one row that passes. Source 0 shows that the check compares with "not chosen" and
        // not with zero.
        QTest::newRow("sifir gecerli bir depo") << qint64(0) << qint64(2) << true << true;
    }

    void boslukKontrol()
    {
        QFETCH(qint64, kaynak);
        QFETCH(qint64, hedef);
        QFETCH(bool, satir);
        QFETCH(bool, gecer);
        auto s = ekran();
        if (satir)
            bekle(s->stokAra(L("C1")));
        QCOMPARE(s->satirlar.DETAYLAR.size(), satir ? 1 : 0);
        // Set directly, not through kaynakSec and hedefSec, because those clear an equal target
        // and the 3 to 3 case would never reach the check.
        s->kaynakDepo = kaynak;
        s->hedefDepo = hedef;
        QCOMPARE(s->boslukKontrol(), gecer);
        if (gecer)
            return;
        // The save has to apply the same check by itself: no request leaves, and the message about
        // the warehouses appears, also when only the lines are lacking.
        bekle(s->kaydet());
        QVERIFY(m_o->servis->isteklerYolu(transferYolu).isEmpty());
        QVERIFY(snackMetni().contains(Static::getLangData(L("lutfen_kaynak_depoyu_ve_hedef_depoyu_kontrol_ediniz"))));
    }

    void kayit_data()
    {
        QTest::addColumn<qint64>("cari");
        QTest::addColumn<qint64>("clientRef");
        // Pending lines keep -1 for the empty customer, but the posted slip has to carry 0. A real
        // customer number goes through unchanged.
        QTest::newRow("carisiz") << qint64(-1) << qint64(0);
        QTest::newRow("cari ile") << qint64(1234) << qint64(1234);
    }

    void kayit()
    {
        QFETCH(qint64, cari);
        QFETCH(qint64, clientRef);
        auto s = ekran();
        // Counts the state's request to close the page, which a finished save must send exactly
        // once.
        QSignalSpy kapat(s.get(), &DepoTransferiPageState::kapat);
        bekle(s->stokAra(L("C1")));
        bekle(s->stokAra(L("K1")));
        // Target 0 has to arrive at the service as "0" and not be dropped as empty.
        s->hedefDepo = 0;
        s->baslik.insert("ACIKLAMA1", "raf 4");
        if (cari > 0)
            s->cari = M_CLCARD::fromJson({ { "LOGICALREF", cari }, { "DEFINITION_", "Bakkal" } });
        bekle(s->kaydet());
        const QVariantMap g = gonderilen();
        const QVariantMap fis = g.value("ORDER_FICHE").toMap();
        // The posted slip carries the same -99 under which its lines were pending.
        QCOMPARE(fis.value("PK_ID").toLongLong(), -99);
        QCOMPARE(fis.value("TRCODE").toLongLong(), 25);
        QCOMPARE(fis.value("M_TYPE").toLongLong(), 99);
        QCOMPARE(fis.value("IS_SYNC").toLongLong(), 1);
        // a number left empty is the slip's own key, not an empty text
        QVERIFY(!fis.value("FICHENO").toString().isEmpty());
        QVERIFY(!fis.value("DOCODE").toString().isEmpty());
        QCOMPARE(fis.value("GENEXP1").toString(), L("raf 4"));
        QCOMPARE(fis.value("CLIENTREF").toLongLong(), clientRef);
        QCOMPARE(fis.value("STATUS").toLongLong(), 2);
        QCOMPARE(fis.value("GROSSTOTAL").toDouble(), s->satirlar.TOPLAM);
        QCOMPARE(fis.value("NETTOTAL").toDouble(), s->satirlar.GENEL_TOPLAM);
        QCOMPARE(g.value("ORDER_DETAILS").toList().size(), 2);
        const FakeService::Istek istek = m_o->servis->isteklerYolu(transferYolu).first();
        QCOMPARE(istek.form.value("kaynak_depo"), L("3"));
        QCOMPARE(istek.form.value("hedef_depo"), L("0"));
        // After a good answer the stored lines and the shown list are both empty, so the next slip
        // starts from nothing.
        QVERIFY(bekleyenler().isEmpty());
        QVERIFY(s->satirlar.DETAYLAR.isEmpty());
        QCOMPARE(kapat.size(), 1);
        QVERIFY(snackMetni().contains(Static::getLangData(L("islem_basarili"))));
    }

    // The answer is lost after the service stored the slip: the retry posts the same slip,
    // so the ERP holds it once; a line scanned meanwhile waits for the next slip.
    void kayipCevap()
    {
        auto s = ekran();
        QSignalSpy kapat(s.get(), &DepoTransferiPageState::kapat);
        bekle(s->stokAra(L("C1")));
        s->hedefDepo = 2;
        // The service handles the request and then cuts the connection. The caller cannot know
        // whether the slip was stored, so the line stays pending and the page stays open.
        m_o->servis->arizaEkle(FakeService::Ariza::IsleyipKes);
        bekle(s->kaydet());
        QCOMPARE(bekleyenler().size(), 1);
        QCOMPARE(kapat.size(), 0);
        bekle(s->stokAra(L("K1")));
        // Both the new line and the new target come after the lost attempt. Neither may appear in
        // the retry, whose form has to equal the first one field by field, target 2 included.
        s->hedefDepo = 4;
        bekle(s->kaydet());
        const auto istekler = m_o->servis->isteklerYolu(transferYolu);
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(istekler.at(1).form, istekler.at(0).form);
        QCOMPARE(istekler.at(1).form.value("hedef_depo"), L("2"));
        const QList<QVariantMap> kalan = bekleyenler();
        // The retry succeeded and removed only the line it carried. Product 8, scanned in between,
        // is still pending, and that is why the page does not close yet.
        QCOMPARE(kalan.size(), 1);
        QCOMPARE(kalan.first().value("STOCKREF").toLongLong(), 8);
        QCOMPARE(kapat.size(), 0);
        // the next press books the waiting line as a slip of its own
        bekle(s->kaydet());
        QCOMPARE(m_o->servis->isteklerYolu(transferYolu).size(), 3);
        // A different body shows that the third request is a new slip and not the kept one once
        // more. With no line left the page closes now.
        QVERIFY(istekler.at(0).form.value("eklenecek_siparisler")
            != m_o->servis->isteklerYolu(transferYolu).at(2).form.value("eklenecek_siparisler"));
        QVERIFY(bekleyenler().isEmpty());
        QCOMPARE(kapat.size(), 1);
    }

    // A 404 page took nothing: the slip is not kept, the next press posts it as it is now.
    void bulunamayanYolSaklamaz()
    {
        auto s = ekran();
        bekle(s->stokAra(L("C1")));
        s->hedefDepo = 2;
        // Unlike a lost answer, this failure leaves no doubt: the next request carries target 4,
        // the value at the time of the second press.
        m_o->servis->arizaEkle(FakeService::Ariza::Sayfa404);
        bekle(s->kaydet());
        QCOMPARE(bekleyenler().size(), 1);
        s->hedefDepo = 4;
        bekle(s->kaydet());
        const auto istekler = m_o->servis->isteklerYolu(transferYolu);
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(istekler.at(1).form.value("hedef_depo"), L("4"));
        QVERIFY(bekleyenler().isEmpty());
    }

    // A refusal shows one message: the service's reason when it gave one, the general text
    // otherwise, and that nothing was kept; the error log gets the same.
    void kayitReddiSatirlariKorur_data()
    {
        QTest::addColumn<QString>("servisMetni");
        QTest::addColumn<QString>("gorunen");
        // Without a reason from the service the general error text is expected in its place; the
        // line saying nothing was saved follows in both cases.
        QTest::newRow("gerekcesiz") << QString() << Static::getLangData(L("İşlem sırasında bir hata oluştu!"));
        QTest::newRow("gerekceli") << L("Hedef depo kilitli") << L("Hedef depo kilitli");
    }

    void kayitReddiSatirlariKorur()
    {
        QFETCH(QString, servisMetni);
        QFETCH(QString, gorunen);
        const QString beklenen = gorunen + L("\n") + Static::getLangData(L("Hiçbir şey kaydedilmedi."));
        {
            // The first state lives only in this inner block. It is gone before the page is opened
            // again, so the line found then can only come from the table.
            auto s = ekran();
            QSignalSpy kapat(s.get(), &DepoTransferiPageState::kapat);
            bekle(s->stokAra(L("C1")));
            s->hedefDepo = 2;
            s->baslik.insert("FIS_NO", "TR-1");
            m_o->servis->sonucVer(transferYolu, 99, QVariant(), servisMetni);
            bekle(s->kaydet());
            QCOMPARE(m_o->servis->isteklerYolu(transferYolu).size(), 1);
            QCOMPARE(kapat.size(), 0);
            QCOMPARE(s->satirlar.DETAYLAR.size(), 1);
            QCOMPARE(s->baslik.value("FIS_NO").toString(), L("TR-1"));
            // The filter returns each text containing the reason, so comparing with a list of one
            // also proves that the message is not shown twice.
            QCOMPARE(snackMetni().filter(gorunen), QStringList { beklenen });
            // The log entry is sent on its own, possibly after the save has returned, so it is
            // polled for and not read once.
            const auto gunlukte = [&] {
                for (const FakeService::Istek &i : m_o->servis->isteklerYolu(L("/api/bildirim/savelog")))
                    if (i.form.value("logMessage").contains(beklenen))
                        return true;
                return false;
            };
            QTRY_VERIFY(gunlukte());
        }
        // the page opened again lists the same line
        auto yeni = ekran();
        QCOMPARE(yeni->satirlar.DETAYLAR.size(), 1);
        // Product 7 is the one added by the code C1.
        QCOMPARE(yeni->satirlar.DETAYLAR.first().tamsayi(L("STOCKREF")).value_or(0), 7);
    }

    // The cylinder transfer's pending line, of the same empty customer, is not this page's:
    // the list, the reset, the delete-all and the save leave it as it is.
    void silindirTransferineDokunmaz()
    {
        // The cylinder transfer keeps its lines under a slip key of its own, though the customer
        // is also -1. That key is all that separates the two, so the checks below select by it.
        const qint64 tupId = BekleyenSatirlar::kimlik(BekleyenSahip::tup(BekleyenTur::TupTransfer, -1));
        const QString tupKosulu = QStringLiteral("ORDFICHEREF = %1").arg(tupId);
        // The price of 9 marks the line: it has to be 9 after the price reset, and again after the
        // save and the delete-all.
        const qint64 yabanci = BelgeGirisOrtami::satirYaz(
            { { "ORDFICHEREF", tupId }, { "CLIENTREF", -1 }, { "PRICE", 9.0 }, { "TRCODE", 25 }, { "SPECODE", "TUP" } });
        auto s = ekran();
        QVERIFY(s->satirlar.DETAYLAR.isEmpty());
        bekle(s->stokAra(L("C1")));
        bekle(s->stokAra(L("K1")));
        QCOMPARE(s->satirlar.DETAYLAR.size(), 2);
        // Gives the slip's own lines a price, so that the reset to 0 has something to change.
        BelgeGirisOrtami::sql("update M_ORDER_LINE set PRICE = 5 where ORDFICHEREF = -99");
        // Two answers are queued: the first is used by the price reset, the second by the
        // delete-all further down.
        m_betik->onay(true).onay(true);
        bekle(s->fiyatlariSifirla());
        for (const QVariantMap &m : bekleyenler())
            QCOMPARE(m.value("PRICE").toDouble(), 0.0);
        QCOMPARE(BelgeGirisOrtami::satirlar(tupKosulu).first().value("PRICE").toDouble(), 9.0);

        s->hedefDepo = 2;
        bekle(s->kaydet());
        const QVariantList giden = gonderilen().value("ORDER_DETAILS").toList();
        QCOMPARE(giden.size(), 2);
        // Two lines went out and neither is the cylinder line, so the save selects by slip key as
        // well.
        for (const QVariant &v : giden)
            QVERIFY(v.toMap().value("PK_ID").toLongLong() != yabanci);

        // The save emptied the slip, so a new state with a new line gives the delete-all something
        // to remove.
        auto t = ekran();
        bekle(t->stokAra(L("C1")));
        bekle(t->detaylariSil());
        QVERIFY(bekleyenler().isEmpty());
        const QList<QVariantMap> kalan = BelgeGirisOrtami::satirlar(tupKosulu);
        QCOMPARE(kalan.size(), 1);
        QCOMPARE(kalan.first().value("PK_ID").toLongLong(), yabanci);
        QCOMPARE(kalan.first().value("PRICE").toDouble(), 9.0);
    }

    void sorulariHayirKorur()
    {
        auto s = ekran();
        bekle(s->stokAra(L("C1")));
        BelgeGirisOrtami::sql("update M_ORDER_LINE set PRICE = 5");
        // One "no" for the price reset and one for the delete-all. Both the line and its price of
        // 5 have to survive.
        m_betik->onay(false).onay(false);
        bekle(s->fiyatlariSifirla());
        bekle(s->detaylariSil());
        QCOMPARE(bekleyenler().size(), 1);
        QCOMPARE(bekleyenler().first().value("PRICE").toDouble(), 5.0);
    }

    // Characters 8 to 12 of a "27" barcode of 13 are the quantity in thousandths.
    void teraziBarkodu()
    {
        // The product code is the first seven characters of the barcode. In 2712345015001 they are
        // followed by 01500, which is 1500 thousandths and gives 1.5; the last character is not
        // part of the quantity.
        BelgeGirisOrtami::sql(
            "insert into M_ITEMS (LOGICALREF, CODE, NAME, KALAN, CIKIS) values (9,'2712345','Peynir',5,5)");
        // A unit with both factors at 1 accompanies the product, so the amount read from the
        // barcode is stored as it is.
        BelgeGirisOrtami::sql(
            "insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values (91,9,1,1,1)");
        auto s = ekran();
        bekle(s->stokAra(L("2712345015001")));
        const QList<QVariantMap> l = bekleyenler();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value("STOCKREF").toLongLong(), 9);
        QCOMPARE(l.first().value("AMOUNT").toDouble(), 1.5);
        QCOMPARE(l.first().value("TRCODE").toLongLong(), 25);
        QVERIFY(s->aramaMetni.isEmpty());
    }

    // One tracked product is not added blind: the line add asks for its serial/lot first.
    void takipliUrun()
    {
        BelgeGirisOrtami::sql("update M_ITEMS set TRACKTYPE = 1 where LOGICALREF = 7");
        auto s = ekran();
        bekle(s->stokAra(L("C1")));
        // It is enough that a page whose class name starts with SeriLot was requested. That page
        // returns nothing here, so no line may be stored.
        bool soruldu = false;
        for (const auto &a : std::as_const(m_acilan))
            soruldu = soruldu || a.first.startsWith(L("SeriLot"));
        QVERIFY(soruldu);
        QVERIFY(bekleyenler().isEmpty());
    }

    // A search without a hit is no failure: no line is added and a message tells that the product
    // was not found.
    void bulunamayanUrun()
    {
        auto s = ekran();
        bekle(s->stokAra(L("yok-boyle-bir-sey")));
        QVERIFY(bekleyenler().isEmpty());
        QVERIFY(snackMetni().contains(Static::getLangData(L("urun_bulunamadi"))));
    }

    // Two or more found go to the picker; what it hands back is added.
    void secici()
    {
        auto s = ekran();
        // The picker returns product 8 with an added quantity of 3, which has to become the line's
        // amount. The empty search text matches more than one product and so leads to the picker.
        m_secilen = QVariantList { BelgeGirisOrtami::urun(8, { { "EKLENEN_MIKTAR", 3.0 } }) };
        bekle(s->stokAra(QString()));
        QCOMPARE(m_acilan.size(), 1);
        QCOMPARE(m_acilan.first().first, L("StokListePage"));
        QCOMPARE(m_acilan.first().second.value("belgeTipi").toInt(), 1);
        QVERIFY(m_acilan.first().second.value("cokluUrunSecimi").toBool());
        // the picker is a page: a loading cover left over it would hold the screen
        QVERIFY(!m_yuklemeAcikken);
        const QList<QVariantMap> l = bekleyenler();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value("STOCKREF").toLongLong(), 8);
        QCOMPARE(l.first().value("AMOUNT").toDouble(), 3.0);
    }

    // The empty list's button starts no second search while its own one waits on the picker.
    void urunSecBirKez()
    {
        auto s = ekran();
        // The delay keeps the first call waiting in the picker, so the search action is still busy
        // when the second call comes.
        m_secimGecikmesiMs = 200;
        auto ilk = s->urunSec();
        QVERIFY(s->taramaliFis.taramaEylemi()->mesgul());
        // The second call returns without opening anything; m_acilan keeps a single entry. Once
        // the first call ends the action is free again.
        auto ikinci = s->urunSec();
        QCoro::waitFor(ikinci);
        QCoro::waitFor(ilk);
        QCOMPARE(m_acilan.size(), 1);
        QVERIFY(!s->taramaliFis.taramaEylemi()->mesgul());
    }

    // A failure inside the search closes the overlay and says the service was not reached.
    void aramaHatasi()
    {
        auto s = ekran();
        m_secimHata = true;
        bekle(s->stokAra(QString()));
        // The cover is looked for before acikMetinler() is called, because that call closes the
        // dialogs and would hide a cover left open.
        bool yukleme = false;
        for (QDialog *d : KwTest::acikDiyaloglar())
            yukleme = yukleme || (d->objectName() == L("kwYukleme") && d->isVisible());
        QVERIFY(!yukleme);
        QVERIFY(acikMetinler().contains(Static::getLangData(L("Servis ile bağlantı sağlanamadı"))));
        // The failure has to release the search action too, or no further search could start.
        QVERIFY(!s->taramaliFis.taramaEylemi()->mesgul());
    }

    void seriVaryant_data()
    {
        QTest::addColumn<QString>("versiyon");
        QTest::addColumn<QVariantList>("seriler");
        QTest::addColumn<QVariantList>("varyantlar");
        QTest::addColumn<qint64>("stok");
        const QVariantList seri { QVariantMap { { "ITEMREF", 7 }, { "UOMREF", 1 }, { "SERI_LOT_CODE", "S-1" },
            { "VARIANTREF", 0 }, { "CIKAN_MIKTAR", 0.0 }, { "STOCK_NAME", "Çay" }, { "EXPDATE", "" } } };
        const QVariantList varyant { QVariantMap { { "ITEMREF", 8 }, { "CODE", "V-1" } } };
        // A single serial match adds product 7 without any picker.
        QTest::newRow("tek seri, secicisiz") << L("1.0") << seri << QVariantList() << qint64(7);
        // With an empty service version the serial answer is disregarded, though the request is
        // still sent. Variants count regardless of the version, so the next row ends with product
        // 8.
        QTest::newRow("surum yok: seri sayilmaz") << QString() << seri << QVariantList() << qint64(-1);
        QTest::newRow("surum yok: varyant sayilir") << QString() << seri << varyant << qint64(8);
        QTest::newRow("hicbiri") << L("1.0") << QVariantList() << QVariantList() << qint64(-1);
    }

    void seriVaryant()
    {
        QFETCH(QString, versiyon);
        QFETCH(QVariantList, seriler);
        QFETCH(QVariantList, varyantlar);
        QFETCH(qint64, stok);
        // Assigned through the returned reference and set before the search, which decides by it
        // whether serial matches count.
        servisVersiyonu() = versiyon;
        m_o->servis->sonucVer(seriYolu, 1, seriler);
        m_o->servis->sonucVer(varyantYolu, 1, varyantlar);
        auto s = ekran();
        // Turns on the search by serial and variant, which then asks both paths once with the same
        // text.
        s->aramaParametreleri.insert("SERI_VARYANT_ARAMA", true);
        bekle(s->stokAra(L("S-1")));
        const auto seriIstek = m_o->servis->isteklerYolu(seriYolu);
        QCOMPARE(seriIstek.size(), 1);
        // The serial search is limited to the source warehouse, here the default 3.
        QCOMPARE(seriIstek.first().form.value("depoNr"), L("3"));
        QCOMPARE(seriIstek.first().form.value("aranan"), L("S-1"));
        QCOMPARE(m_o->servis->isteklerYolu(varyantYolu).size(), 1);
        // The pages for choosing among several matches must not appear when there is at most one.
        for (const auto &a : std::as_const(m_acilan))
            QVERIFY2(a.first != L("SeriLotListePage") && a.first != L("BulunanSeriLotVaryantListesiPage"),
                qPrintable(a.first));
        const QList<QVariantMap> l = bekleyenler();
        QCOMPARE(l.size(), stok > 0 ? 1 : 0);
        if (stok > 0) {
            QCOMPARE(l.first().value("STOCKREF").toLongLong(), stok);
            QCOMPARE(l.first().value("AMOUNT").toDouble(), 1.0);
        }
    }

    // Lines handed over by a production run replace what was pending; their amount is the
    // quantity. Another customer's line under -99 stays.
    void uretimKalemleri()
    {
        // The first line belongs to the slip and has to give way to the production line. The
        // second has the same slip key but customer 77, so it is not the slip's and stays.
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", -99 }, { "CLIENTREF", -1 }, { "STOCKREF", 8 } });
        BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", -99 }, { "CLIENTREF", 77 } });
        DepoTransferiArgumanlari a;
        a.fisNo = L("URT-5");
        // The caller's field names differ from the table's: ITEMREF 7 becomes STOCKREF 7, and
        // AMOUNT 4 is taken as the quantity.
        a.yuklenecekSatirlar = { { { "ITEMREF", 7 }, { "UOMREF", 1 }, { "USREF", 0 }, { "UINFO1", 1 }, { "UINFO2", 1 },
            { "ITEM_NAME", "Çay" }, { "UNITLINE_NAME", "ADET" }, { "ITEM_CODE", "C1" }, { "AMOUNT", 4.0 } } };
        auto s = ekran(a);
        QCOMPARE(s->baslik.value("FIS_NO").toString(), L("URT-5"));
        const QList<QVariantMap> l = bekleyenler();
        QCOMPARE(l.size(), 1);
        QCOMPARE(l.first().value("STOCKREF").toLongLong(), 7);
        QCOMPARE(l.first().value("AMOUNT").toDouble(), 4.0);
        QCOMPARE(bekleyenler(77).size(), 1);
        QCOMPARE(s->satirlar.DETAYLAR.size(), 1);
    }

    void satirSil()
    {
        auto s = ekran();
        bekle(s->stokAra(L("C1")));
        bekle(s->stokAra(L("K1")));
        // Deletes by the line's own key. Should the key be absent, -1 matches no line and the
        // counts below fail.
        bekle(s->detaySil(s->satirlar.DETAYLAR.first().tamsayi(L("PK_ID")).value_or(-1)));
        QCOMPARE(s->satirlar.DETAYLAR.size(), 1);
        QCOMPARE(bekleyenler().size(), 1);
    }

    void kapanmaKayitSirasinda()
    {
        auto s = ekran();
        bekle(s->stokAra(L("C1")));
        s->hedefDepo = 2;
        // The answer is held back for 300 ms, long enough to destroy the state while the save
        // waits for it.
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        auto gorev = s->kaydet();
        // The state may go only after the request has reached the service; otherwise the test
        // would cover a save that never started.
        QTRY_COMPARE(m_o->servis->isteklerYolu(transferYolu).size(), 1);
        s.reset();
        // The task has to finish without its state, and still clear the pending lines of a slip
        // the service accepted.
        QTRY_VERIFY(gorev.isReady());
        // the service took it: the lines went with the slip
        QVERIFY(bekleyenler().isEmpty());
    }

    // Leaving asks when it would lose what was typed or chosen; the lines alone stay for the
    // next visit, and a done save closes the page without the question.
    void ayrilirkenSorulur_data()
    {
        QTest::addColumn<QString>("degisen");
        QTest::addColumn<bool>("sorulur");
        // Lines are kept in the table and so are not lost by leaving, which is why they alone
        // raise no question.
        QTest::newRow("lines only") << QString() << false;
        QTest::newRow("slip number typed") << L("fisNo") << true;
        QTest::newRow("description typed") << L("aciklama") << true;
        QTest::newRow("target chosen") << L("hedef") << true;
        QTest::newRow("slip customer chosen") << L("cari") << true;
        QTest::newRow("typed, then saved") << L("kayit") << false;
    }
    void ayrilirkenSorulur()
    {
        QFETCH(QString, degisen);
        QFETCH(bool, sorulur);
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        // A bottom page is needed to return to: the depth is 2 with the transfer page open and 1
        // once it is left.
        nav.push(new QWidget, L("/"));
        yigin.show();
        // Turns null by itself when the page is deleted, so the test can see that without touching
        // a dead pointer.
        QPointer<DepoTransferiPage> p = new DepoTransferiPage;
        nav.push(p, L("/DepoTransferiPage"));
        QTest::qWait(50);
        DepoTransferiPageState *s = p->state();
        bekle(s->stokAra(L("C1")));
        QCOMPARE(bekleyenler().size(), 1);
        if (degisen == L("fisNo"))
            s->baslik.insert(L("FIS_NO"), L("AT-7"));
        else if (degisen == L("aciklama") || degisen == L("kayit"))
            s->baslik.insert(L("ACIKLAMA1"), L("raf 4"));
        else if (degisen == L("hedef"))
            s->hedefSec(2);
        else if (degisen == L("cari"))
            s->cari = M_CLCARD::fromJson({ { "LOGICALREF", 12 }, { "DEFINITION_", "Bakkal" } });
        // A typed description would normally raise the question. After the finished save the page
        // leaves on its own, with no dialog open.
        if (degisen == L("kayit")) {
            s->hedefSec(0);
            bekle(s->kaydet());
            // no question: the page is gone once the save is done
            QTRY_COMPARE(nav.derinlik(), 1);
            QTRY_VERIFY(!p);
            QVERIFY(KwTest::acikDiyaloglar().isEmpty());
            return;
        }
        // Counts the questions asked while leaving. The first answer is "no": if a question came,
        // the page stays and the depth remains 2; if none was needed, it is already 1.
        KwBetik betik;
        betik.onay(false);
        bekle(nav.geri());
        QCOMPARE(betik.sorulanlar.size(), sorulur ? 1 : 0);
        QCOMPARE(nav.derinlik(), sorulur ? 2 : 1);
        // the lines wait for the next visit whichever way the page was left
        QCOMPARE(bekleyenler().size(), 1);
        if (!sorulur)
            return;
        // The same step back with "yes" now leaves the page, although the unsaved entries are
        // still there.
        betik.onay(true);
        bekle(nav.geri());
        QCOMPARE(nav.derinlik(), 1);
    }

    // The save button of the title bar belongs to the first tab; the empty list offers the
    // product choice, a listed line takes its place.
    void sayfa()
    {
        DepoTransferiPage p;
        p.show();
        // Hidden, not removed, on the second tab: the pointer stays valid and only the visibility
        // changes.
        auto *kaydet = p.findChild<QToolButton *>(L("kaydetAcButonu"));
        QVERIFY(kaydet);
        QVERIFY(kaydet->isVisible());
        p.findChild<QTabWidget *>()->setCurrentIndex(1);
        QVERIFY(!kaydet->isVisible());
        QCOMPARE(p.state()->sekme, 1);
        QTRY_VERIFY(p.findChild<QPushButton *>(L("urunSecButonu")));
        // The new line makes the list redraw, so the disappearance of the product button is polled
        // for. Exactly one row widget takes its place.
        bekle(p.state()->stokAra(L("C1")));
        QTRY_VERIFY(!p.findChild<QPushButton *>(L("urunSecButonu")));
        QCOMPARE(p.findChildren<QWidget *>(L("transferSatiri")).size(), 1);
    }

    // Each filter of the past transfers says what it is, in the chosen language.
    void gecmisFiltreBasliklari_data()
    {
        QTest::addColumn<QString>("dil");
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("tr start") << "tr" << "tarih1" << "Başlangıç Tarihi";
        QTest::newRow("tr end") << "tr" << "tarih2" << "Bitiş Tarihi";
        QTest::newRow("tr source") << "tr" << "KAYNAK_DEPO" << "Çıkış Ambarı";
        QTest::newRow("tr target") << "tr" << "HEDEF_DEPO" << "Giriş Ambarı";
        QTest::newRow("en start") << "en" << "tarih1" << "Start Date";
        QTest::newRow("en end") << "en" << "tarih2" << "End Date";
    }
    void gecmisFiltreBasliklari()
    {
        QFETCH(QString, dil);
        QFETCH(QString, alan);
        QFETCH(QString, baslik);
        // The language has to be loaded before the page is built, because the captions are taken
        // from it.
        QVERIFY(Static::dilDosyasiYukle(dil));
        DepoTransferiPage p;
        p.findChild<QTabWidget *>()->setCurrentIndex(1);
        QWidget *w = nullptr;
        QTRY_VERIFY((w = p.findChild<QWidget *>(alan)));
        // The caption is found through its buddy link to the filter widget, so the test also fails
        // when a label with the right text is not tied to its field.
        QLabel *etiket = nullptr;
        for (QLabel *l : p.findChildren<QLabel *>())
            if (l->buddy() == w)
                etiket = l;
        // Turkish is restored before the last two checks, because a failing check leaves the
        // function at once and the next tests expect Turkish texts.
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr")));
        QVERIFY(etiket);
        QCOMPARE(etiket->text(), baslik);
    }

    void kapanmaAramaSirasinda()
    {
        m_o->servis->yavasGecikmeMs = 300;
        // Only the serial request is slow. The variant request would be answered at once, so its
        // absence below cannot be a matter of timing.
        m_o->servis->arizaSecici = [](const FakeService::Istek &i) {
            return i.path == seriYolu ? FakeService::Ariza::Yavas : FakeService::Ariza::Yok;
        };
        m_o->servis->sonucVer(seriYolu, 1, QVariantList());
        m_o->servis->sonucVer(varyantYolu, 1, QVariantList());
        auto *p = new DepoTransferiPage;
        p->state()->aramaParametreleri.insert("SERI_VARYANT_ARAMA", true);
        auto gorev = p->state()->stokAra(L("S-1"));
        QTRY_COMPARE(m_o->servis->isteklerYolu(seriYolu).size(), 1);
        // The page, and with it the state, goes while the serial answer is outstanding. The search
        // then has to end without sending its next request.
        delete p;
        QTRY_VERIFY(gorev.isReady());
        QVERIFY(m_o->servis->isteklerYolu(varyantYolu).isEmpty());
    }

    // The second tab: the ERP's transfer slips.
    void gecmisTransferler()
    {
        const QString yol = QStringLiteral("/api/Belge/LogoStokFisListesi");
        m_o->servis->sonucVer(yol, 1,
            // dated today: the opening range is this moment's day
            QVariantList { QVariantMap { { "DATE_", QString(QDate::currentDate().toString(Qt::ISODate) + "T00:00:01") },
                { "FICHENO", "T-7" }, { "SOURCEINDEX", 2 },
                { "DESTINDEX", 44 } } });
        auto s = ekran();
        bekle(s->depoTransferFisleri());
        const FakeService::Istek ilk = m_o->servis->isteklerYolu(yol).first();
        QVERIFY(!ilk.form.value("tarih1").isEmpty());
        // Both ends of the opening range are equal: a single day, given twice.
        QCOMPARE(ilk.form.value("tarih1"), ilk.form.value("tarih2"));
        QCOMPARE(ilk.form.value("kaynakDepo"), L("-1"));
        QCOMPARE(ilk.form.value("hedefDepo"), L("-1"));
        QCOMPARE(ilk.form.value("trCodeArray"), L("[25]"));
        QCOMPARE(ilk.form.value("take"), L("100"));
        QVERIFY(s->gecmisFisler);
        QCOMPARE(s->gecmisFisler->size(), 1);
        // Source 2 is found in the warehouse list. Target 44 is not there and shows as dashes, not
        // as a bare number.
        QCOMPARE(s->depoAdi(s->gecmisFisler->first().value("SOURCEINDEX")), L("Şube"));
        QCOMPARE(s->depoAdi(s->gecmisFisler->first().value("DESTINDEX")), L("- - - - -"));

        // Changing a filter asks the service again right away, so the last request already carries
        // the new value.
        bekle(s->filtreDegistir(L("KAYNAK_DEPO"), 2));
        QCOMPARE(m_o->servis->isteklerYolu(yol).last().form.value("kaynakDepo"), L("2"));
        // "seciniz" lists every source again
        bekle(s->filtreDegistir(L("KAYNAK_DEPO"), s->depolar.first().toMap().value("NR")));
        QCOMPARE(m_o->servis->isteklerYolu(yol).last().form.value("kaynakDepo"), L("-1"));

        // The chosen day goes out as its first moment, with the time written as zeros.
        m_betik->tarih(QDate(2026, 11, 3));
        bekle(s->tarihSec(L("tarih1")));
        QVERIFY(m_o->servis->isteklerYolu(yol).last().form.value("tarih1").startsWith(L("2026-11-03 00:00:00")));

        // Opening a past slip passes the whole row on to the detail page, and not in approval
        // mode.
        bekle(s->fisAc(s->gecmisFisler->first()));
        QCOMPARE(m_acilan.last().first, L("BelgeDetayOnlinePage"));
        QCOMPARE(m_acilan.last().second.value("belgeTuru").toInt(), 4);
        QCOMPARE(m_acilan.last().second.value("satir").toMap().value("FICHENO").toString(), L("T-7"));
        QVERIFY(!m_acilan.last().second.value("onayModu").toBool());

        // an answer without a list: the error text stands in place of the table
        m_o->servis->sonucVer(yol, 99, L("hata"));
        bekle(s->depoTransferFisleri());
        // The list is empty as an optional, which differs from a list with no entries: the first
        // means the call failed, the second that there are no slips.
        QVERIFY(!s->gecmisFisler);
    }

    // A failed list of past transfers says so once in the tab, with a retry that asks again.
    void gecmisHatasi()
    {
        const QString yol = QStringLiteral("/api/Belge/LogoStokFisListesi");
        m_o->servis->sonucVer(yol, 99, QVariant(), L("Fiş listesi kapalı"));
        DepoTransferiPage p;
        // Selecting the tab brings the failed answer onto the screen; exactly one error bar may
        // appear, and no table beside it.
        p.findChild<QTabWidget *>()->setCurrentIndex(1);
        QTRY_COMPARE(p.findChildren<QWidget *>(L("yuklemeHatasi")).size(), 1);
        // the service's own reason, not only that something failed
        QVERIFY(KwTest::metinler(p.findChild<QWidget *>(L("yuklemeHatasi"))).join(L(" ")).contains(L("Fiş listesi kapalı")));
        QVERIFY(!p.findChild<QWidget *>(L("gecmisTablosu")));
        // The count is taken just before the click, so the test proves that the retry sends
        // exactly one more request however many the page made earlier.
        const qsizetype once = m_o->servis->isteklerYolu(yol).size();
        m_o->servis->sonucVer(yol, 1, QVariantList());
        p.findChild<QPushButton *>(L("tekrarDene"))->click();
        QTRY_COMPARE(m_o->servis->isteklerYolu(yol).size(), once + 1);
        QTRY_VERIFY(p.findChild<QWidget *>(L("gecmisTablosu")));
        QVERIFY(!p.findChild<QWidget *>(L("yuklemeHatasi")));
    }

    // A service that answers more than was asked: only transfers of the chosen days are listed.
    void gecmisSadeceTransferler()
    {
        const QString yol = QStringLiteral("/api/Belge/LogoStokFisListesi");
        // For 1 December, "FAT" is dropped for its code 8, "ONCE" for 23:00 the evening before and
        // "SONRA" for midnight of the next day. "T-1" at 16:30 stays, and so does "T-2", which has
        // no code at all.
        m_o->servis->sonucVer(yol, 1,
            QVariantList { QVariantMap { { "TRCODE", 8 }, { "DATE_", "2026-12-01T00:00:00" }, { "FICHENO", "FAT" } },
                QVariantMap { { "TRCODE", 25 }, { "DATE_", "2026-12-01T16:30:00" }, { "FICHENO", "T-1" } },
                QVariantMap { { "TRCODE", 25 }, { "DATE_", "2026-11-30T23:00:00" }, { "FICHENO", "ONCE" } },
                QVariantMap { { "TRCODE", 25 }, { "DATE_", "2026-12-02T00:00:00" }, { "FICHENO", "SONRA" } },
                QVariantMap { { "DATE_", "2026-12-01T09:00:00" }, { "FICHENO", "T-2" } } });
        auto s = ekran();
        // Both ends are midnight of the same day. The slip at 16:30 is still listed, so the end of
        // the range covers its whole day.
        s->filtre.insert("tarih1", KavTarih::servisMetni(QDateTime(QDate(2026, 12, 1), QTime(0, 0))));
        s->filtre.insert("tarih2", KavTarih::servisMetni(QDateTime(QDate(2026, 12, 1), QTime(0, 0))));
        bekle(s->depoTransferFisleri());
        QVERIFY(s->gecmisFisler);
        QStringList nolar;
        for (const QVariantMap &f : *s->gecmisFisler)
            nolar << f.value("FICHENO").toString();
        QCOMPARE(nolar, (QStringList { "T-1", "T-2" }));
    }

    // A past transfer names its salesman as the salesmen list has him, not by his number;
    // one not known here keeps the number.
    void gecmisPersonelAdi()
    {
        // Only salesman 4 is stored, so 4 becomes a name while 9 stays the text "9".
        BaseRepository("M_SLSMAN").bulkInsert({ { { "LOGICALREF", 4 }, { "DEFINITION_", "Ayşe Kaya" } } });
        m_o->servis->sonucVer(QStringLiteral("/api/Belge/LogoStokFisListesi"), 1,
            QVariantList { QVariantMap { { "TRCODE", 25 }, { "FICHENO", "T-1" }, { "SALESMANREF", 4 } },
                QVariantMap { { "TRCODE", 25 }, { "FICHENO", "T-2" }, { "SALESMANREF", 9 } } });
        auto s = ekran();
        bekle(s->depoTransferFisleri());
        QVERIFY(s->gecmisFisler);
        QCOMPARE(s->personelAdi(s->gecmisFisler->at(0).value("SALESMANREF")), QString("Ayşe Kaya"));
        QCOMPARE(s->personelAdi(s->gecmisFisler->at(1).value("SALESMANREF")), QString("9"));
    }

    // A slow answer to the previous source warehouse, coming after the newer one, leaves the
    // newer list on the tab.
    void gecmisteEskiYanitYeniyiEzmez()
    {
        const QString yol = QStringLiteral("/api/Belge/LogoStokFisListesi");
        // Source 2 is answered after 600 ms, another source at once, so the older answer is
        // certain to come last.
        m_o->servis->isleyici(yol, [](const FakeService::Istek &i) {
            const bool eski = i.form.value("kaynakDepo") == L("2");
            return FakeService::sonuc(1, QVariantList { QVariantMap { { "FICHENO", eski ? "Eski" : "Yeni" } } },
                eski ? 600 : 0);
        });
        auto s = ekran();
        QCoro::Task<void> ilk = s->filtreDegistir(L("KAYNAK_DEPO"), 2);
        // The first request has to be at the service before the filter changes again; only then is
        // it truly the older of the two.
        QTRY_COMPARE(m_o->servis->isteklerYolu(yol).size(), 1);
        bekle(s->filtreDegistir(L("KAYNAK_DEPO"), 3));
        QVERIFY(s->gecmisFisler);
        QCOMPARE(s->gecmisFisler->value(0).value("FICHENO").toString(), L("Yeni"));
        // Only after this wait has the late answer been handled. The list still shows "Yeni", and
        // the loading mark is off even though two loads overlapped.
        bekle(std::move(ilk));
        QCOMPARE(s->gecmisFisler->size(), 1);
        QCOMPARE(s->gecmisFisler->value(0).value("FICHENO").toString(), L("Yeni"));
        QVERIFY(!s->gecmisYukleniyor);
    }
};

// As the Q_OBJECT class is defined in this .cpp file, its moc output has to be included after it.
KAV_TEST(DepoTransferiTest)
#include "tst_DepoTransferiTest.moc"
