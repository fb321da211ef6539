#include "BelgeGirisOrtami.h"
#include "BekleyenSatirlar.h"
#include "DepoTransferiPageState.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "diger_malzeme_fisleri/DigerMalzemeFisleriPageState.h"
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
    QString yol;
    QString alan;
    std::function<QCoro::Task<void>()> kaydet;
    std::function<qsizetype()> bekleyen;
    std::shared_ptr<QObject> durum;
    // a code scanned into the screen, looked up by serial/lot and variant
    std::function<QCoro::Task<void>(QString)> tara = nullptr;
};

const QString seriYolu = QStringLiteral("/api/malzeme/SeriLotAra");

QList<QVariantMap> satirlar(qint64 bekleyenId)
{
    return BelgeGirisOrtami::satirlar(L("ORDFICHEREF = %1").arg(bekleyenId));
}

Ekran depoTransferi(QWidget *baglam)
{
    auto s = std::make_shared<DepoTransferiPageState>();
    s->baglam = baglam;
    s->depolariGetir();
    bekle(s->detayListele());
    bekle(s->stokAra(L("C1")));
    s->hedefDepo = 2;
    return { L("/api/Belge/DepoTransferi"), L("eklenecek_siparisler"), [s] { return s->kaydet(); },
        [] { return satirlar(DepoTransferiPageState::bekleyenSet).size(); }, s,
        [s](QString kod) {
            s->aramaParametreleri.insert(L("SERI_VARYANT_ARAMA"), true);
            return s->stokAra(kod);
        } };
}

Ekran talepKarsilama(QWidget *baglam)
{
    const QVariantMap talep { { "LOGICALREF", 901 }, { "FICHENO", "T-1" }, { "DATE_", "2026-12-01T10:00:00" },
        { "STATUS", 1 }, { "ITEMREF", 7 }, { "UOMREF", 1 }, { "AMOUNT", 5.0 }, { "MEETAMNT", 2.0 },
        { "SOURCEINDEX", 2 }, { "DF_SOURCEINDEX", 6 } };
    auto s = std::make_shared<TalepKarsilamaPageState>(QList<QVariantMap> { talep });
    s->baglam = baglam;
    bekle(s->initState());
    bekle(s->stokAra(L("C1")));
    bekle(s->tarama.eklemelerBitsin());
    const qint64 id = s->bekleyenId();
    return { L("/api/Belge/DepoTransferi"), L("eklenecek_siparisler"), [s] { return s->kaydet(); },
        [id] { return satirlar(id).size(); }, s };
}

Ekran malzemeFisi(QWidget *baglam)
{
    BelgeGirisOrtami::satirYaz({ { "ORDFICHEREF", DigerMalzemeFisleriPageState::bekleyenSet }, { "CLIENTREF", -1 },
        { "TRCODE", 12 }, { "STOCKREF", 7 }, { "PRICE", 2.0 } });
    auto s = std::make_shared<DigerMalzemeFisleriPageState>();
    s->baglam = baglam;
    s->fisTuru = { { "NAME", "Sarf Fişi" }, { "TRCODE", 12 } };
    s->depo = { { "NR", 2 }, { "NAME", "Şube" } };
    bekle(s->detayListele());
    // a slip kept after a lost answer is a stored header until it is settled
    return { L("/api/Belge/SayimGirisCikisIslemleri"), L("sayim_fisleri"), [s] { return s->stokFisKaydet(); },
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

Ekran ekran(const QString &ad, QWidget *baglam)
{
    if (ad == QLatin1String("depo transferi"))
        return depoTransferi(baglam);
    if (ad == QLatin1String("talep karsilama"))
        return talepKarsilama(baglam);
    return malzemeFisi(baglam);
}

} // namespace

// Every booking screen against an ERP that keeps each slip by its key: a lost answer after
// the store, a page without a code, and a second press while the first request travels
// leave the ERP holding each slip once.
class TekKayitTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    std::unique_ptr<KwBetik> m_betik;
    std::unique_ptr<QWidget> m_baglam;
    // the slips the ERP holds, by their GUID
    QSet<QString> m_erp;
    int m_kayitIstegi = 0;

    void erpKur(const Ekran &e)
    {
        m_o->servis->isleyici(e.yol, [this, alan = e.alan](const FakeService::Istek &i) {
            ++m_kayitIstegi;
            for (const QVariant &f : KavJson::parse(i.form.value(alan).toUtf8()).toList())
                m_erp.insert(f.toMap().value(L("ORDER_FICHE")).toMap().value(L("GUID")).toString());
            return FakeService::sonuc(1, QVariant());
        });
    }
    static void ekranlar()
    {
        QTest::addColumn<QString>("ad");
        for (const char *ad : { "depo transferi", "talep karsilama", "malzeme fisi" })
            QTest::newRow(ad) << QString::fromUtf8(ad);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_baglam = std::make_unique<QWidget>();
        m_erp.clear();
        m_kayitIstegi = 0;
        BelgeGirisOrtami::sql("insert into M_WAREHOUSE (NR, NAME) values (0,'Merkez'), (2,'Şube'), (3,'Depo 3')");
        KavLocalStorage().setLocalStorageString("yetki",
            QString::fromUtf8(KavJson::yaz(QVariantMap {
                { "YETKI_ROOT", QVariantMap { { "AMBAR_YETKI", QVariantMap { { "YETKILI_DEPOLAR", "[0,2]" } } } } } })));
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
        m_betik.reset();
        m_baglam.reset();
        m_o.reset();
    }

    // The service stores the slip and the answer is lost; the user presses again.
    void kayipCevap_data() { ekranlar(); }
    void kayipCevap()
    {
        QFETCH(QString, ad);
        Ekran e = ekran(ad, m_baglam.get());
        erpKur(e);
        m_o->servis->arizaEkle(FakeService::Ariza::IsleyipKes);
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
        m_o->servis->arizaEkle(FakeService::Ariza::Sayfa404);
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
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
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
        m_o->servis->sonucVer(seriYolu, 1, QVariantList());
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        auto ilk = e.tara(L("SL-1"));
        auto ikinci = e.tara(L("SL-1"));
        bekle(std::move(ikinci));
        bekle(std::move(ilk));
        QTest::qWait(450);
        QCOMPARE(m_o->servis->isteklerYolu(seriYolu).size(), 1);
        // the scan is back once the lookup has ended
        bekle(e.tara(L("SL-2")));
        QCOMPARE(m_o->servis->isteklerYolu(seriYolu).size(), 2);
    }
};

KAV_TEST(TekKayitTest)
#include "tst_TekKayitTest.moc"
