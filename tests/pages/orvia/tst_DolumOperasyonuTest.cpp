#include "BekleyenSatirlar.h"
#include "DolumOperasyonuPage.h"
#include "DolumOperasyonuPageState.h"
#include "DolumOrtami.h"
#include "KavBekle.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwNavigator.h"
#include "KwTestYardimcisi.h"
#include "SahteBarkodTarayici.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QDialog>
#include <QPointer>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QTest>

namespace {

QString snack(const char *baslik, const char *mesaj)
{
    return dil(baslik) + L(" / ") + dil(mesaj);
}

const QString batchYolu = QStringLiteral("/api/OrviaDolum/DolumOperasyonu");

QStringList kodlar(const QList<QVariantMap> &l)
{
    QStringList s;
    for (const QVariantMap &m : l)
        s << m.value("SPECODE").toString() + QString::number(m.value("STOCKREF").toLongLong());
    return s;
}

QList<QVariantMap> calisma()
{
    return DolumOrtami::satirlar(QStringLiteral("ORDFICHEREF=%1 and TRCODE=25").arg(DolumBack::siparisId()));
}

// The cylinder rows of a screen in the order shown.
QList<QWidget *> gruplar(QWidget *sayfa)
{
    QList<QWidget *> l = sayfa->findChildren<QWidget *>(L("satirGrubu"));
    std::sort(l.begin(), l.end(), [](QWidget *a, QWidget *b) {
        return a->parentWidget()->layout()->indexOf(a) < b->parentWidget()->layout()->indexOf(b);
    });
    return l;
}

// The serial each row shows.
QStringList seriler(const QList<QWidget *> &satirlar)
{
    QStringList l;
    for (QWidget *w : satirlar) {
        const QLabel *seri = w->findChild<QLabel *>(L("seriBarkod"));
        l << (seri ? seri->text().section(L(" / "), -1) : QString());
    }
    return l;
}

// What a screen holds of its groups: each serial with its lines' keys and amounts.
QStringList grupOzeti(const QList<QVariantMap> &gruplar)
{
    QStringList l;
    for (const QVariantMap &g : gruplar) {
        QStringList satirlar;
        for (const QVariant &v : g.value("DETAYLAR").toList())
            satirlar << v.toMap().value("PK_ID").toString() + L("x") + v.toMap().value("AMOUNT").toString();
        l << g.value("SPECODE2").toString() + L(":") + satirlar.join(u',');
    }
    return l;
}

} // namespace

// The filling run: the scan, the ramp's three checks before the module's, the automatic
// ramp, the ramp box, the warehouse's cylinders and the approval.
class DolumOperasyonuTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<DolumOrtami> m_o;
    std::unique_ptr<KwBetik> m_betik;
    std::unique_ptr<SnackKaydi> m_snack;

    std::unique_ptr<DolumOperasyonuPageState> durum(qint64 rampa = 1)
    {
        auto s = std::make_unique<DolumOperasyonuPageState>();
        bekle(s->initState());
        if (rampa > 0)
            s->rampaSec(rampa);
        return s;
    }
    static void otomatik(bool acik)
    {
        Static::ayarlarJsonSistem().insert("ORVIA_AYARLARI", QVariantMap { { "DOLUMDA_OTOMATIK_RAMPA_SECIMI", acik } });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<DolumOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_snack = std::make_unique<SnackKaydi>();
    }
    void cleanup()
    {
        QTest::qWait(20);
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_snack.reset();
        m_betik.reset();
        m_o.reset();
    }

    // Two codes joined by the separator search the first; a scanner's trailing return is
    // harmless. An admitted cylinder brings its gas and the success sound.
    void tarama()
    {
        DolumOrtami::kaydet(DolumOrtami::bosKart(1));
        DolumOrtami::kaydet(DolumOrtami::bosKart(2));
        auto s = durum();
        s->aramaMetni = L("S1\rS2");
        bekle(s->tupStokAra());
        QCOMPARE(kodlar(calisma()), (QStringList { "TUP20", "GAZ30" }));
        QCOMPARE(s->satirGruplari.size(), 1);
        QCOMPARE(s->aramaMetni, QString());
        QTRY_COMPARE(m_o->sesler(), QStringList { "barkod-basarili.mp3" });
        bekle(s->tupStokAra(L("S2\r")));
        QCOMPARE(s->satirGruplari.size(), 2);
    }

    // A scan puts its cylinder's row in front of the rows shown, which stay as they are, and
    // the screen holds what a read of the whole run gives. A line another screen added,
    // changed or removed meanwhile makes the next scan read the whole run again.
    void ekran_data()
    {
        QTest::addColumn<QString>("baskasi");
        QTest::newRow("yalniz") << QString();
        QTest::newRow("eklenen") << L("insert");
        QTest::newRow("degisen") << L("update");
        QTest::newRow("silinen") << L("delete");
    }
    void ekran()
    {
        QFETCH(QString, baskasi);
        for (int i = 1; i <= 3; ++i)
            DolumOrtami::kaydet(DolumOrtami::bosKart(i));
        auto p = std::make_unique<DolumOperasyonuPage>();
        p->show();
        DolumOperasyonuPageState *s = p->state();
        QTRY_COMPARE(s->rampalar.size(), 3);
        QVERIFY(s->rampaSec(1));
        bekle(s->tupStokAra(L("S1")));
        QTRY_COMPARE(gruplar(p.get()).size(), 1);
        QPointer<QWidget> ilk = gruplar(p.get()).first();
        QVERIFY(ilk->parentWidget()->layout()->indexOf(ilk) >= 0);

        bekle(s->tupStokAra(L("S2")));
        QTRY_COMPARE(gruplar(p.get()).size(), 2);
        QCOMPARE(seriler(gruplar(p.get())), (QStringList { "S2", "S1" }));
        QCOMPARE(gruplar(p.get()).at(1), ilk.data());
        QCOMPARE(p->findChild<QPushButton *>(L("eklenenButonu"))->text(), L("2"));

        QStringList beklenen { "S3", "S2", "S1" };
        const QList<QVariantMap> s1 = DolumOrtami::satirlar(
            QStringLiteral("ORDFICHEREF=%1 and SPECODE2='S1' and SPECODE='GAZ'").arg(DolumBack::siparisId()));
        QCOMPARE(s1.size(), 1);
        if (baskasi == L("insert")) {
            DolumOrtami::dolumSatiri("TUP", { { "SPECODE2", "X9" }, { "STOCKREF", 20 } });
            beklenen = QStringList { "S3", "X9", "S2", "S1" };
        } else if (baskasi == L("update")) {
            DolumOrtami::sql("update M_ORDER_LINE set AMOUNT=7 where PK_ID=?", { s1.first().value("PK_ID") });
        } else if (baskasi == L("delete")) {
            DolumOrtami::sql("delete from M_ORDER_LINE where ORDFICHEREF=? and SPECODE2='S1'", { DolumBack::siparisId() });
            beklenen = QStringList { "S3", "S2" };
        }
        bekle(s->tupStokAra(L("S3")));
        QTRY_COMPARE(seriler(gruplar(p.get())), beklenen);
        // the rows drawn stay unless the run was read again
        QTRY_COMPARE(ilk.isNull(), !baskasi.isEmpty());
        if (baskasi.isEmpty())
            QCOMPARE(gruplar(p.get()).at(2), ilk.data());

        DolumOperasyonuPageState taze;
        bekle(taze.detayListele());
        QCOMPARE(grupOzeti(s->satirGruplari), grupOzeti(taze.satirGruplari));
        QStringList anahtarlar, tazeAnahtarlar;
        for (const M_ORDER_LINE &l : s->detaylar.DETAYLAR)
            anahtarlar << l.metin(L("PK_ID"));
        for (const M_ORDER_LINE &l : taze.detaylar.DETAYLAR)
            tazeAnahtarlar << l.metin(L("PK_ID"));
        QCOMPARE(anahtarlar, tazeAnahtarlar);
        QCOMPARE(p->findChild<QPushButton *>(L("eklenenButonu"))->text(), QString::number(beklenen.size()));
    }

    // The camera's reading goes through the same scan; a cancelled camera adds nothing.
    void kamera()
    {
        DolumOrtami::kaydet(DolumOrtami::bosKart(1));
        SahteBarkodTarayici tarayici({ QString(), L("S1") });
        auto s = durum();
        bekle(s->barkod());
        QVERIFY(calisma().isEmpty());
        bekle(s->barkod());
        QCOMPARE(tarayici.taramaSayisi(), 2);
        QCOMPARE(kodlar(calisma()), (QStringList { "TUP20", "GAZ30" }));
        QCOMPARE(s->satirGruplari.size(), 1);
    }

    // At least one whole day must remain before the next test; none means now.
    void testTarihi_data()
    {
        QTest::addColumn<QVariant>("saat");
        QTest::addColumn<bool>("gecer");
        QTest::newRow("30 saat") << QVariant(30) << true;
        QTest::newRow("20 saat") << QVariant(20) << false;
        QTest::newRow("gecmis") << QVariant(-5) << false;
        QTest::newRow("yok") << QVariant() << false;
    }
    void testTarihi()
    {
        QFETCH(QVariant, saat);
        QFETCH(bool, gecer);
        const QVariant tarih = saat.isValid()
            ? QVariant(QDateTime::currentDateTime().addSecs(saat.toInt() * 3600).toString(Qt::ISODateWithMs))
            : QVariant();
        DolumOrtami::kaydet(DolumOrtami::bosKart(1, 20, { { "GELECEK_TEST_TARIHI", tarih } }));
        auto s = durum();
        bekle(s->tupStokAra(L("S1")));
        QCOMPARE(calisma().isEmpty(), !gecer);
        if (!gecer) {
            QCOMPARE(m_snack->mesajlar, QStringList { snack("Uyarı", "Test Tarihi Bitmiş Tüp") });
            QTRY_COMPARE(m_o->sesler(), QStringList { "test_sonucu_negatif_tup.mp3" });
        }
    }

    // One gas per run, also on a ramp that checks no gas; a cylinder type without usage rows
    // is its own gas and passes a ramp that checks.
    void gazKontrolleri_data()
    {
        QTest::addColumn<qint64>("rampa");
        QTest::addColumn<qint64>("ilk");
        QTest::addColumn<qint64>("ikinci");
        QTest::addColumn<QStringList>("satirlar");
        QTest::addColumn<QString>("mesaj");
        const QString farkli
            = snack("Uyarı", "Farklı cinsten gaz listeye ekleyemezsiniz. Lütfen listeyi temizleyip tekrar deneyiniz.");
        const QString rampaGazi = snack("Uyarı", "Rampada seçilen gazın dolumu yapılamamaktadır.");
        QTest::newRow("ikinci gaz") << qint64(1) << qint64(20) << qint64(21) << QStringList { "TUP20", "GAZ30" }
                                    << farkli;
        QTest::newRow("kontrolsuz rampa ikinci gaz")
            << qint64(3) << qint64(21) << qint64(20) << QStringList { "TUP21", "GAZ31" } << farkli;
        QTest::newRow("rampa gazi degil") << qint64(1) << qint64(21) << qint64(0) << QStringList() << rampaGazi;
        QTest::newRow("kullanimsiz tip") << qint64(1) << qint64(22) << qint64(0) << QStringList { "TUP22", "GAZ22" }
                                         << QString();
    }
    void gazKontrolleri()
    {
        QFETCH(qint64, rampa);
        QFETCH(qint64, ilk);
        QFETCH(qint64, ikinci);
        QFETCH(QStringList, satirlar);
        QFETCH(QString, mesaj);
        DolumOrtami::kaydet(DolumOrtami::bosKart(1, ilk));
        DolumOrtami::kaydet(DolumOrtami::bosKart(2, ikinci));
        auto s = durum(rampa);
        QCOMPARE(s->secilenRampaId(), rampa);
        bekle(s->tupStokAra(L("S1")));
        if (ikinci)
            bekle(s->tupStokAra(L("S2")));
        QCOMPARE(kodlar(calisma()), satirlar);
        QCOMPARE(m_snack->mesajlar, mesaj.isEmpty() ? QStringList() : QStringList { mesaj });
        if (!mesaj.isEmpty())
            QTRY_VERIFY(m_o->sesler().contains("barkod-hata.mp3"));
    }

    // Without a ramp: the automatic choice takes the first ramp that fills the cylinder's gas,
    // or says none does; with it off the user is told to choose.
    void otomatikRampa_data()
    {
        QTest::addColumn<bool>("acik");
        QTest::addColumn<qint64>("tup");
        QTest::addColumn<qint64>("rampa");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::newRow("bulunur") << true << qint64(21) << qint64(2) << QStringList();
        QTest::newRow("bulunamaz") << true << qint64(22) << qint64(-1)
                                   << QStringList { snack("Uyarı", "Rampa Bulunamadı.") };
        QTest::newRow("kapali") << false << qint64(20) << qint64(-1)
                                << QStringList { snack("uyari", "rampa_secimi_yapmadiniz") };
    }
    void otomatikRampa()
    {
        QFETCH(bool, acik);
        QFETCH(qint64, tup);
        QFETCH(qint64, rampa);
        QFETCH(QStringList, mesajlar);
        otomatik(acik);
        DolumOrtami::kaydet(DolumOrtami::bosKart(1, tup));
        auto s = durum(-1);
        bekle(s->tupStokAra(L("S1")));
        QCOMPARE(s->secilenRampaId(), rampa);
        QCOMPARE(calisma().isEmpty(), rampa < 0);
        QCOMPARE(m_snack->mesajlar, mesajlar);
    }

    // The module checks of DLM put a full cylinder on the refused list, once, with its reason.
    void modulReddi()
    {
        DolumOrtami::kaydet(DolumOrtami::bosKart(1, 20, { { "HAREKET_DURUM_ID", 5 } }));
        auto s = durum();
        bekle(s->tupStokAra(L("S1")));
        bekle(s->tupStokAra(L("S1")));
        QVERIFY(calisma().isEmpty());
        QCOMPARE(s->eklenemeyenler.size(), 1);
        QCOMPARE(s->eklenemeyenler.first().value("EKLENEMEME_NEDEN_ID").toLongLong(), qint64(2));
    }

    // The ramp box stays open while no ramp is chosen, even over lines left from an earlier
    // visit; a ramp chosen then must fill the run's gas; once both exist it is locked.
    void rampaKutusu()
    {
        DolumOrtami::dolumSatiri("TUP", { { "TKK_ID", 1 }, { "SPECODE2", "S1" }, { "STOCKREF", 21 } });
        DolumOrtami::dolumSatiri("GAZ", { { "SPECODE2", "S1" }, { "STOCKREF", 31 } });
        auto s = durum(-1);
        QCOMPARE(s->satirGruplari.size(), 1);
        QVERIFY(s->rampaSecilebilir());
        QVERIFY(!s->rampaSec(1));
        QCOMPARE(m_snack->mesajlar, QStringList { snack("Uyarı", "Rampada seçilen gazın dolumu yapılamamaktadır.") });
        QCOMPARE(s->secilenRampaId(), qint64(-1));
        QVERIFY(s->rampaSec(2));
        QVERIFY(!s->rampaSecilebilir());
        QVERIFY(!s->rampaSec(3));
        QCOMPARE(s->secilenRampaId(), qint64(2));

        // the page shows the same
        DolumOperasyonuPage p;
        QTRY_COMPARE(p.state()->rampalar.size(), 3);
        QTRY_COMPARE(p.findChild<QComboBox *>("rampaKutusu")->isEnabled(), true);
        QVERIFY(p.state()->rampaSec(2));
        QTRY_COMPARE(p.findChild<QComboBox *>("rampaKutusu")->isEnabled(), false);
    }

    // The warehouse's cylinders skip the module checks, never the ramp's: one past its test and
    // one of another gas stay out.
    void depodanSecim()
    {
        const QVariantList kartlar { DolumOrtami::bosKart(1), DolumOrtami::bosKart(2, 21),
            DolumOrtami::bosKart(3, 20,
                { { "GELECEK_TEST_TARIHI", QDateTime::currentDateTime().addDays(-1).toString(Qt::ISODateWithMs) } }),
            DolumOrtami::bosKart(4) };
        for (const QVariant &k : kartlar)
            DolumOrtami::kaydet(k.toMap());
        QStringList acilan;
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << sinif + L(":") + a.value("mod").toString();
            co_return kartlar;
        };
        auto s = durum();
        bekle(s->depodakiTupler());
        QCOMPARE(acilan, QStringList { "TupKalemleriGenelPage:3" });
        QStringList seriler;
        for (const QVariantMap &l : calisma())
            if (l.value("SPECODE") == QVariant("TUP"))
                seriler << l.value("SPECODE2").toString();
        QCOMPARE(seriler, (QStringList { "S1", "S4" }));
    }

    // One approval at a time: a second press while the slow batch is out sends nothing more.
    void ikiOnay()
    {
        m_o->servis->sonucVer(batchYolu, 1);
        m_o->servis->sonucVer("/api/Belge/DepoTransferi", 1);
        DolumOrtami::kaydet(DolumOrtami::bosKart(1));
        auto s = durum();
        bekle(s->tupStokAra(L("S1")));
        // the batch is the next request
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 300;
        m_betik->onay(true).onay(true).onay(true).onay(true);
        QSignalSpy kapat(s.get(), &DolumOperasyonuPageState::kapat);
        auto a = s->onayla();
        auto b = s->onayla();
        bekle(std::move(a));
        bekle(std::move(b));
        QCOMPARE(m_o->servis->isteklerYolu(batchYolu).size(), 1);
        QCOMPARE(m_o->servis->isteklerYolu("/api/Belge/DepoTransferi").size(), 1);
        QCOMPARE(kapat.size(), 1);
        QVERIFY(DolumOrtami::satirlar().isEmpty());
        QCOMPARE(m_betik->sorulanlar, (QStringList { "showAlert: " + dil("uyari"), "showAlert: " + dil("Bilgi") }));
    }

    // The check with no ramp or no line says why and asks nothing.
    void bosOnaySoyler_data()
    {
        QTest::addColumn<bool>("rampa");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no ramp") << false << snack("uyari", "rampa_secimi_yapmadiniz");
        QTest::newRow("no line") << true << snack("uyari", "Kaydetmek için lütfen kalem ekleyin.");
    }
    void bosOnaySoyler()
    {
        QFETCH(bool, rampa);
        auto s = durum(rampa ? 2 : 0);
        bekle(s->onayla());
        QFETCH(QString, mesaj);
        QCOMPARE(m_snack->mesajlar, QStringList { mesaj });
        QVERIFY(m_betik->sorulanlar.isEmpty());
        QVERIFY(m_o->servis->isteklerYolu(batchYolu).isEmpty());
    }

    // What the user sees of a batch the tank question cancelled, or the service refused; the
    // lines stay for another approval.
    void onaySonucu_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("iptal") << 0 << snack("uyari", "İşlem kullanıcı tarafından iptal edildi.");
        // a refusal says that nothing went
        QTest::newRow("hata") << 3
                              << dil("uyari") + L(" / İşlem sırasında bir hata oluştu!\nHiçbir şey kaydedilmedi.");
    }
    void onaySonucu()
    {
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        // a ramp without a tank: the question comes; 0 declines it
        m_o->servis->sonucVer(batchYolu, kod);
        m_o->sorular->cevaplar = { kod != 0 };
        DolumOrtami::kaydet(DolumOrtami::bosKart(1, 21));
        auto s = durum(2);
        bekle(s->tupStokAra(L("S1")));
        m_betik->onay(true);
        bekle(s->onayla());
        QCOMPARE(m_snack->mesajlar, QStringList { mesaj });
        QCOMPARE(calisma().size(), 2);
        QVERIFY(!s->onayBekliyor);
    }

    // A batch whose answer is lost holds the run until it goes again: no scan, pick, delete
    // or other ramp, also on a screen opened anew, which shows the batch's ramp; the next
    // approval posts the same batch.
    void kayipParti()
    {
        m_o->servis->sonucVer(batchYolu, 1);
        m_o->servis->sonucVer("/api/Belge/DepoTransferi", 1);
        DolumOrtami::kaydet(DolumOrtami::bosKart(1));
        DolumOrtami::kaydet(DolumOrtami::bosKart(2));
        {
            auto ilk = durum();
            bekle(ilk->tupStokAra(L("S1")));
            m_o->servis->arizaEkle(FakeService::Ariza::IsleyipKes);
            m_betik->onay(true);
            bekle(ilk->onayla());
            // the answer was lost: whether the batch went is not known
            QCOMPARE(m_snack->mesajlar,
                QStringList { dil("uyari")
                    + L(" / İşlem sırasında bir hata oluştu!\nCevap alınamadı: kaydedilip kaydedilmediği belli değil.") });
        }
        const QList<QVariantMap> once = calisma();
        QCOMPARE(once.size(), 2);
        QStringList acilan;
        SayfaKayitlari::acici() = [&](const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            acilan << sinif;
            co_return QVariantList { DolumOrtami::bosKart(2) };
        };
        auto s = durum(0);
        QCOMPARE(s->secilenRampaId(), qint64(1));
        m_o->sorular->mesajlar.clear();
        bekle(s->tupStokAra(L("S2")));
        bekle(s->depodakiTupler());
        bekle(s->onSlidableActionTap(s->satirGruplari.first(), L("sil")));
        QVERIFY(!s->rampaSec(2));
        const QString kilit = L("Uyarı / ")
            + L("Son gönderimin sonucu bilinmiyor, belge değiştirilemez. Önce belgeyi tekrar gönderin.");
        QCOMPARE(m_o->sorular->mesajlar, QStringList(3, kilit));
        QCOMPARE(calisma(), once);
        QCOMPARE(s->secilenRampaId(), qint64(1));
        QCOMPARE(acilan, QStringList());

        m_betik->onay(true).onay(true);
        bekle(s->onayla());
        const auto istekler = m_o->servis->isteklerYolu(batchYolu);
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(istekler.at(1).form, istekler.at(0).form);
        QVERIFY(calisma().isEmpty());
    }

    // Nothing to approve without a ramp or without lines.
    void bosOnay()
    {
        auto s = durum();
        m_betik->onay(true);
        bekle(s->onayla());
        QVERIFY(m_o->servis->isteklerYolu(batchYolu).isEmpty());
    }

    // Back over lines not yet posted asks first; No stays with the run, Yes leaves and the
    // lines wait for the next run. An empty run and a posted batch leave without the question.
    void geriGonderilmemisSorar()
    {
        m_o->servis->sonucVer(batchYolu, 1);
        m_o->servis->sonucVer("/api/Belge/DepoTransferi", 1);
        DolumOrtami::kaydet(DolumOrtami::bosKart(1));
        QStackedWidget yigin;
        KwNavigator nav(&yigin);
        nav.push(new QWidget, "/");
        yigin.show();
        {
            auto *p = new DolumOperasyonuPage;
            nav.push(p, "/DolumOperasyonuPage");
            QTRY_COMPARE(p->state()->rampalar.size(), 3);
            bekle(nav.geri());
            QVERIFY(m_betik->sorulanlar.isEmpty());
            QCOMPARE(nav.derinlik(), 1);
        }
        QPointer<DolumOperasyonuPage> p = new DolumOperasyonuPage;
        nav.push(p, "/DolumOperasyonuPage");
        QTRY_COMPARE(p->state()->rampalar.size(), 3);
        QVERIFY(p->state()->rampaSec(1));
        bekle(p->state()->tupStokAra(L("S1")));
        QCOMPARE(calisma().size(), 2);
        m_betik->onay(false);
        bekle(nav.geri());
        QCOMPARE(m_betik->sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(nav.derinlik(), 2);
        QCOMPARE(p->state()->secilenRampaId(), qint64(1));
        m_betik->sorulanlar.clear();
        m_betik->onay(true).onay(true);
        bekle(p->state()->onayla());
        QTRY_COMPARE(nav.derinlik(), 1);
        // the approval's own question and its success, nothing more
        QCOMPARE(m_betik->sorulanlar, (QStringList { "showAlert: " + dil("uyari"), "showAlert: " + dil("Bilgi") }));
        QVERIFY(calisma().isEmpty());

        DolumOrtami::kaydet(DolumOrtami::bosKart(2));
        p = new DolumOperasyonuPage;
        nav.push(p, "/DolumOperasyonuPage");
        QTRY_COMPARE(p->state()->rampalar.size(), 3);
        QVERIFY(p->state()->rampaSec(1));
        bekle(p->state()->tupStokAra(L("S2")));
        m_betik->sorulanlar.clear();
        m_betik->onay(true);
        bekle(nav.geri());
        QCOMPARE(m_betik->sorulanlar, QStringList { "showAlert: Uyarı" });
        QCOMPARE(nav.derinlik(), 1);
        QCOMPARE(calisma().size(), 2);
    }

    // The screen closed while its batch is out: the answer touches nothing.
    void bekerkenKapandi()
    {
        m_o->servis->sonucVer(batchYolu, 1);
        m_o->servis->sonucVer("/api/Belge/DepoTransferi", 1);
        DolumOrtami::kaydet(DolumOrtami::bosKart(1));
        auto *p = new DolumOperasyonuPage;
        QTRY_COMPARE(p->state()->rampalar.size(), 3);
        QVERIFY(p->state()->rampaSec(1));
        bekle(p->state()->tupStokAra(L("S1")));
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 200;
        m_betik->onay(true);
        p->state()->onayla();
        QTest::qWait(50);
        delete p;
        QTRY_COMPARE(m_o->servis->isteklerYolu(batchYolu).size(), 1);
        // the batch stands, so its gas still travels; wait for it to settle, or a slow
        // machine leaves it asking in the next test
        QTRY_COMPARE(m_o->servis->isteklerYolu("/api/Belge/DepoTransferi").size(), 1);
        QTRY_VERIFY(DolumBack::bekleyenGazTransferleri().isEmpty());
        QTest::qWait(50);
        QVERIFY(calisma().isEmpty());
    }

    void bekleyenGazTransferi_data()
    {
        QTest::addColumn<bool>("evet");
        QTest::newRow("tried again") << true;
        QTest::newRow("left") << false;
    }
    // The gas of a batch whose transfer failed and was left waits under its own id; the next
    // opening offers it, and yes sends it from the tank to the ramp's warehouse.
    void bekleyenGazTransferi()
    {
        QFETCH(bool, evet);
        const QString yol = L("/api/Belge/DepoTransferi");
        m_o->servis->sonucVer(yol, 1);
        const BekleyenSahip parti { BekleyenTur::DolumGazTransferi, L("P-9") };
        BekleyenSatirlar::ekYaz(parti, { { "kaynak", 7 }, { "hedef", 3 } });
        DolumOrtami::satirYaz({ { "ORDFICHEREF", BekleyenSatirlar::kimlik(parti) }, { "CLIENTREF", -1 },
            { "SPECODE", "GAZ" }, { "TRCODE", 25 }, { "STOCKREF", 30 }, { "AMOUNT", 10.0 } });
        m_o->sorular->cevaplar = { evet };
        auto s = durum(0);
        QCOMPARE(m_o->sorular->sorular.size(), 1);
        QVERIFY(m_o->sorular->sorular.first().contains(L("gaz transferi yapılamadı")));
        const auto t = m_o->servis->isteklerYolu(yol);
        QCOMPARE(t.size(), evet ? 1 : 0);
        if (evet) {
            QCOMPARE(t.first().form.value("kaynak_depo"), L("7"));
            QCOMPARE(t.first().form.value("hedef_depo"), L("3"));
        }
        QCOMPARE(DolumBack::bekleyenGazTransferleri().isEmpty(), evet);
        // the run itself has none of it
        QVERIFY(calisma().isEmpty());
    }
};

KAV_TEST(DolumOperasyonuTest)
#include "tst_DolumOperasyonuTest.moc"
