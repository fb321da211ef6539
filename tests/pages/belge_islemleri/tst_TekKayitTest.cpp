#include "../orvia/DolumOrtami.h"
#include "../orvia/TupBelgeOrtami.h"
#include "../uretim/UretimTestOrtami.h"
#include "BelgeGirisOrtami.h"
#include "BekleyenSatirlar.h"
#include "DepoTransferiPageState.h"
#include "DolumOperasyonuPageState.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwDialogCevaplayici.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "FaturaFisIslemleriTupPageState.h"
#include "TupMuayenePage.h"
#include "diger_malzeme_fisleri/DigerMalzemeFisleriPageState.h"
#include "toplu_uretim/TopluUretimPageState.h"
#include "uretim_satistan/UretimSatistanPageState.h"
#include "sevk_islemleri/TalepKarsilamaPageState.h"

#include <QDialog>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// One booking screen with a slip ready to go: what its save press runs, where the slip goes,
// the form field that carries the slips, and the slip lines still waiting on the screen.
struct Ekran
{
    std::shared_ptr<void> ortam;
    FakeService *servis = nullptr;
    QString yol;
    QString alan;
    std::function<QCoro::Task<void>()> kaydet;
    std::function<qsizetype()> bekleyen;
    std::shared_ptr<QObject> durum;
    // a code scanned into the screen, looked up by serial/lot and variant
    std::function<QCoro::Task<void>(QString)> tara = nullptr;
    // the keys of what one request books; by default the GUIDs of the slips in `alan`
    std::function<QStringList(const FakeService::Istek &)> anahtarlar = nullptr;
};

const QString seriYolu = QStringLiteral("/api/malzeme/SeriLotAra");

QList<QVariantMap> satirlar(qint64 bekleyenId)
{
    return BelgeGirisOrtami::satirlar(L("ORDFICHEREF = %1").arg(bekleyenId));
}

// The document company with warehouses 0, 2 and 3, the user allowed 0 and 2.
std::shared_ptr<BelgeGirisOrtami> belgeSirketi()
{
    auto o = std::make_shared<BelgeGirisOrtami>();
    BelgeGirisOrtami::sql("insert into M_WAREHOUSE (NR, NAME) values (0,'Merkez'), (2,'Şube'), (3,'Depo 3')");
    KavLocalStorage().setLocalStorageString("yetki",
        QString::fromUtf8(KavJson::yaz(QVariantMap {
            { "YETKI_ROOT", QVariantMap { { "AMBAR_YETKI", QVariantMap { { "YETKILI_DEPOLAR", "[0,2]" } } } } } })));
    return o;
}

Ekran depoTransferi(QWidget *baglam)
{
    auto o = belgeSirketi();
    auto s = std::make_shared<DepoTransferiPageState>();
    s->baglam = baglam;
    s->depolariGetir();
    bekle(s->detayListele());
    bekle(s->stokAra(L("C1")));
    s->hedefDepo = 2;
    return { o, o->servis.get(), L("/api/Belge/DepoTransferi"), L("eklenecek_siparisler"),
        [s] { return s->kaydet(); }, [] { return satirlar(DepoTransferiPageState::bekleyenSet).size(); }, s,
        [s](QString kod) {
            s->aramaParametreleri.insert(L("SERI_VARYANT_ARAMA"), true);
            return s->stokAra(kod);
        } };
}

Ekran talepKarsilama(QWidget *baglam)
{
    auto o = belgeSirketi();
    const QVariantMap talep { { "LOGICALREF", 901 }, { "FICHENO", "T-1" }, { "DATE_", "2026-12-01T10:00:00" },
        { "STATUS", 1 }, { "ITEMREF", 7 }, { "UOMREF", 1 }, { "AMOUNT", 5.0 }, { "MEETAMNT", 2.0 },
        { "SOURCEINDEX", 2 }, { "DF_SOURCEINDEX", 6 } };
    auto s = std::make_shared<TalepKarsilamaPageState>(QList<QVariantMap> { talep });
    s->baglam = baglam;
    bekle(s->initState());
    bekle(s->stokAra(L("C1")));
    bekle(s->tarama.eklemelerBitsin());
    const qint64 id = s->bekleyenId();
    return { o, o->servis.get(), L("/api/Belge/DepoTransferi"), L("eklenecek_siparisler"),
        [s] { return s->kaydet(); }, [id] { return satirlar(id).size(); }, s };
}

Ekran malzemeFisi(QWidget *baglam)
{
    auto o = belgeSirketi();
    BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", DigerMalzemeFisleriPageState::bekleyenSet }, { "CLIENTREF", -1 },
        { "TRCODE", 12 }, { "STOCKREF", 7 }, { "PRICE", 2.0 } });
    auto s = std::make_shared<DigerMalzemeFisleriPageState>();
    s->baglam = baglam;
    s->fisTuru = { { "NAME", "Sarf Fişi" }, { "TRCODE", 12 } };
    s->depo = { { "NR", 2 }, { "NAME", "Şube" } };
    bekle(s->detayListele());
    // a slip kept after a lost answer is a stored header until it is settled
    return { o, o->servis.get(), L("/api/Belge/SayimGirisCikisIslemleri"), L("sayim_fisleri"),
        [s] { return s->stokFisKaydet(); },
        [] {
            return satirlar(DigerMalzemeFisleriPageState::bekleyenSet).size()
                + BaseRepository("M_ORDER_FICHE").getAllWithSpecificQuery("M_TYPE = 98", {}, false).size();
        },
        s,
        [s](QString kod) {
            s->aramaParametreleri.insert(L("SERI_VARYANT_ARAMA"), true);
            return s->stokAra(kod);
        } };
}

// Says yes to the first questions of a press ("go on?") and no to what follows (printing).
class SoruyaEvet : public KwDialogCevaplayici
{
public:
    SoruyaEvet() : m_onceki(KwDialogs::cevaplayici()) { KwDialogs::setCevaplayici(this); }
    ~SoruyaEvet() override { KwDialogs::setCevaplayici(m_onceki); }
    std::optional<QVariant> cevap(const QString &, const QString &) override
    {
        if (evet <= 0)
            return false;
        --evet;
        return true;
    }
    int evet = 0;

private:
    KwDialogCevaplayici *m_onceki;
};

// A press on a busy action asks nothing.
QCoro::Task<void> muayeneKaydet(std::shared_ptr<TupMuayenePageState> s, std::shared_ptr<SoruyaEvet> c)
{
    if (!s->kaydetmeEylemi()->mesgul())
        c->evet = 1;
    co_await s->kaydet();
}

QCoro::Task<void> tupTransferiKaydet(std::shared_ptr<FaturaFisIslemleriTupPageState> s, std::shared_ptr<SoruyaEvet> c)
{
    if (s->kayitBayragi)
        c->evet = 2;
    co_await s->kaydetButonu();
}

// Cards 1 and 2 in warehouse 4, S1 scanned, from warehouse 3 to 5.
Ekran tupTransferi(QWidget *baglam)
{
    auto o = std::make_shared<TupBelgeOrtami>();
    auto c = std::make_shared<SoruyaEvet>();
    BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(1, 4), true);
    BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(2, 4), true);
    auto s = std::make_shared<FaturaFisIslemleriTupPageState>(TupBelgeOrtami::cari(-1), L("DT"), true);
    s->baglam = baglam;
    bekle(s->initState());
    bekle(s->tupStokAra(L("S1")));
    s->depoSec("KAYNAK", 3);
    s->depoSec("HEDEF", 5);
    return { o, o->servis.get(), L("/api/Belge/DepoTransferi"), L("eklenecek_siparisler"),
        [s, c] { return tupTransferiKaydet(s, c); },
        [] { return TupBelgeOrtami::satirlar(L("ORDFICHEREF=-102")).size(); }, s };
}

Ekran muayene(QWidget *)
{
    auto o = std::make_shared<TupBelgeOrtami>();
    auto c = std::make_shared<SoruyaEvet>();
    BllTupKimlikKarti().insertOrUpdate(TupBelgeOrtami::kart(1, 5), true);
    auto s = std::make_shared<TupMuayenePageState>(1);
    s->aramaMetni = L("S1");
    bekle(s->tupStokAra());
    s->cari = TupBelgeOrtami::cari(42);
    return { o, o->servis.get(), L("/api/Belge/SiparisKaydet"),
        L("eklenecek_siparisler"), [s, c] { return muayeneKaydet(s, c); },
        [] { return TupBelgeOrtami::satirlar(L("ORDFICHEREF=-75")).size(); }, s };
}

// A production run is booked under its document number.
QStringList belgeNo(const FakeService::Istek &i)
{
    return { i.form.value(L("belge_no")) };
}

// The bulk list with one product that has a recipe; the approval page is the real one, and
// a press while it is open lands on its button.
Ekran topluUretim(QWidget *baglam)
{
    auto o = std::make_shared<UretimTestOrtami>();
    auto c = std::make_shared<SoruyaEvet>();
    auto s = std::make_shared<TopluUretimPageState>();
    s->baglam = baglam;
    s->detayEkle({ { "LOGICALREF", 5 }, { "NAME", "Masa" }, { "UNITLINEREF", 1 }, { "EKLENEN_MIKTAR", 2.0 },
        { "BOMMASTERREF", 81 } });
    auto acik = std::make_shared<QPointer<TopluUretimOnayPageState>>();
    o->suruculer.insert(L("TopluUretimOnayPage"), [acik](const QVariantMap &a) -> QCoro::Task<QVariant> {
        QList<QVariantMap> l;
        for (const QVariant &v : a.value(L("satirlar")).toList())
            l << v.toMap();
        TopluUretimOnayPageState onay(l);
        QVariantMap sonuc;
        QObject::connect(&onay, &TopluUretimOnayPageState::kapat, [&sonuc](const QVariantMap &m) { sonuc = m; });
        *acik = &onay;
        co_await onay.uret();
        co_return sonuc;
    });
    auto kaydet = [s, c, acik]() -> QCoro::Task<void> {
        if (*acik)
            return (*acik)->uret();
        c->evet = 1;
        return s->topluUretimOnaySayfasi();
    };
    Ekran e { o, o->servis.get(), UretimTestOrtami::yol("/Belge/UretimFisiOlustur"), QString(), kaydet,
        [s] { return s->liste.size(); }, s };
    e.anahtarlar = belgeNo;
    return e;
}

// One recipe of the day's sales, ticked again before each press as the list comes back.
Ekran uretimSatistan(QWidget *baglam)
{
    auto o = std::make_shared<UretimTestOrtami>();
    auto c = std::make_shared<SoruyaEvet>();
    const QVariantMap satir { { "NAME", "Masa" }, { "MIKTAR", 3.0 },
        { "RECETE_BASLIK",
            QVariantList { QVariantMap { { "BOMREF", 81 }, { "BOMNAME", "R81" }, { "UINFO1", 1 }, { "UINFO2", 1 } } } } };
    o->servis->sonucVer(UretimTestOrtami::yol("/Malzeme/SatisReceteGetir"), 1, QVariantList { satir });
    auto s = std::make_shared<UretimSatistanPageState>();
    s->baglam = baglam;
    bekle(s->satisReceteleriGetir());
    auto calisiyor = std::make_shared<bool>(false);
    auto kaydet = [s, c, calisiyor]() -> QCoro::Task<void> {
        if (*calisiyor)
            return s->kaydet();
        *calisiyor = true;
        c->evet = 1;
        s->receteSec(0, 0, true);
        return [](std::shared_ptr<UretimSatistanPageState> s, std::shared_ptr<bool> b) -> QCoro::Task<void> {
            co_await s->kaydet();
            *b = false;
        }(s, calisiyor);
    };
    Ekran e { o, o->servis.get(), UretimTestOrtami::yol("/Belge/UretimFisiOlustur"), QString(), kaydet,
        [s] { return s->yapilamayanlar.size(); }, s };
    e.anahtarlar = belgeNo;
    return e;
}

// Cylinder S1 scanned on ramp 1, whose tank takes the gas after the batch.
Ekran dolum(QWidget *)
{
    auto o = std::make_shared<DolumOrtami>();
    o->servis->sonucVer(L("/api/Belge/DepoTransferi"), 1);
    DolumOrtami::kaydet(DolumOrtami::bosKart(1));
    auto s = std::make_shared<DolumOperasyonuPageState>();
    bekle(s->initState());
    s->rampaSec(1);
    bekle(s->tupStokAra(L("S1")));
    auto betik = std::make_shared<KwBetik>();
    auto kaydet = [s, betik] {
        // the approval's question and the closing notice
        if (!s->onayBekliyor)
            betik->onay(true).onay(true);
        return s->onayla();
    };
    Ekran e { o, o->servis.get(), L("/api/OrviaDolum/DolumOperasyonu"), QString(), kaydet,
        [] { return DolumOrtami::satirlar(L("ORDFICHEREF=%1 and TRCODE=25").arg(DolumBack::siparisId())).size(); },
        s };
    e.anahtarlar = [](const FakeService::Istek &i) { return QStringList { i.form.value(L("parti_no")) }; };
    return e;
}

Ekran ekran(const QString &ad, QWidget *baglam)
{
    if (ad == QLatin1String("dolum"))
        return dolum(baglam);
    if (ad == QLatin1String("toplu uretim"))
        return topluUretim(baglam);
    if (ad == QLatin1String("uretim satistan"))
        return uretimSatistan(baglam);
    if (ad == QLatin1String("depo transferi"))
        return depoTransferi(baglam);
    if (ad == QLatin1String("talep karsilama"))
        return talepKarsilama(baglam);
    if (ad == QLatin1String("muayene"))
        return muayene(baglam);
    if (ad == QLatin1String("tup transferi"))
        return tupTransferi(baglam);
    return malzemeFisi(baglam);
}

// The next request to the path fails this way; the others go through.
void kayitBozulur(FakeService &servis, const QString &yol, FakeService::Ariza ariza)
{
    auto ilk = std::make_shared<bool>(true);
    servis.arizaSecici = [ilk, yol, ariza](const FakeService::Istek &i) {
        if (!*ilk || i.path != yol)
            return FakeService::Ariza::Yok;
        *ilk = false;
        return ariza;
    };
}

} // namespace

// Every booking screen against an ERP that keeps each slip by its key: a lost answer after
// the store, a page without a code, and a second press while the first request travels
// leave the ERP holding each slip once.
class TekKayitTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<QWidget> m_baglam;
    // the slips the ERP holds, by their GUID
    QSet<QString> m_erp;
    int m_kayitIstegi = 0;

    void erpKur(const Ekran &e)
    {
        e.servis->isleyici(e.yol, [this, alan = e.alan, anahtarlar = e.anahtarlar](const FakeService::Istek &i) {
            ++m_kayitIstegi;
            if (anahtarlar) {
                for (const QString &a : anahtarlar(i))
                    m_erp.insert(a);
                return FakeService::sonuc(1, QVariant());
            }
            for (const QVariant &f : KavJson::parse(i.form.value(alan).toUtf8()).toList())
                m_erp.insert(f.toMap().value(L("ORDER_FICHE")).toMap().value(L("GUID")).toString());
            return FakeService::sonuc(1, QVariant());
        });
    }
    static void ekranlar()
    {
        QTest::addColumn<QString>("ad");
        for (const char *ad : { "depo transferi", "talep karsilama", "malzeme fisi", "muayene", "tup transferi", "toplu uretim",
                 "uretim satistan", "dolum" })
            QTest::newRow(ad) << QString::fromUtf8(ad);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_baglam = std::make_unique<QWidget>();
        m_erp.clear();
        m_kayitIstegi = 0;
        SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            co_return QVariant();
        };
    }
    void cleanup()
    {
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->reject();
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_baglam.reset();
    }

    // The service stores the slip and the answer is lost; the user presses again.
    void kayipCevap_data() { ekranlar(); }
    void kayipCevap()
    {
        QFETCH(QString, ad);
        Ekran e = ekran(ad, m_baglam.get());
        erpKur(e);
        kayitBozulur(*e.servis, e.yol, FakeService::Ariza::IsleyipKes);
        bekle(e.kaydet());
        QCOMPARE(m_erp.size(), 1);
        QVERIFY(e.bekleyen() > 0);
        bekle(e.kaydet());
        QCOMPARE(m_kayitIstegi, 2);
        QCOMPARE(m_erp.size(), 1);
        QCOMPARE(e.bekleyen(), 0);
    }

    // A page without a code took nothing: the slip stays for the retry, which books it.
    void bulunamayanYol_data() { ekranlar(); }
    void bulunamayanYol()
    {
        QFETCH(QString, ad);
        Ekran e = ekran(ad, m_baglam.get());
        erpKur(e);
        kayitBozulur(*e.servis, e.yol, FakeService::Ariza::Sayfa404);
        bekle(e.kaydet());
        QVERIFY(m_erp.isEmpty());
        QVERIFY(e.bekleyen() > 0);
        bekle(e.kaydet());
        QCOMPARE(m_erp.size(), 1);
        QCOMPARE(e.bekleyen(), 0);
    }

    // A second press while the first request is held sends nothing more.
    void ikinciBasis_data() { ekranlar(); }
    void ikinciBasis()
    {
        QFETCH(QString, ad);
        Ekran e = ekran(ad, m_baglam.get());
        erpKur(e);
        e.servis->yavasGecikmeMs = 300;
        kayitBozulur(*e.servis, e.yol, FakeService::Ariza::Yavas);
        auto ilk = e.kaydet();
        auto ikinci = e.kaydet();
        bekle(std::move(ikinci));
        bekle(std::move(ilk));
        // a second request, had it gone, would be answered by now
        QTest::qWait(450);
        QCOMPARE(m_kayitIstegi, 1);
        QCOMPARE(m_erp.size(), 1);
        QCOMPARE(e.bekleyen(), 0);
    }

    // A code scanned or entered again while its lookup is held looks nothing up twice.
    void ikinciOkutma_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::newRow("depo transferi") << QStringLiteral("depo transferi");
        QTest::newRow("malzeme fisi") << QStringLiteral("malzeme fisi");
    }
    void ikinciOkutma()
    {
        QFETCH(QString, ad);
        Ekran e = ekran(ad, m_baglam.get());
        QVERIFY(e.tara);
        e.servis->sonucVer(seriYolu, 1, QVariantList());
        e.servis->yavasGecikmeMs = 300;
        kayitBozulur(*e.servis, seriYolu, FakeService::Ariza::Yavas);
        auto ilk = e.tara(L("SL-1"));
        auto ikinci = e.tara(L("SL-1"));
        bekle(std::move(ikinci));
        bekle(std::move(ilk));
        QTest::qWait(450);
        QCOMPARE(e.servis->isteklerYolu(seriYolu).size(), 1);
        // the scan is back once the lookup has ended
        bekle(e.tara(L("SL-2")));
        QCOMPARE(e.servis->isteklerYolu(seriYolu).size(), 2);
    }
};

KAV_TEST(TekKayitTest)
#include "tst_TekKayitTest.moc"
