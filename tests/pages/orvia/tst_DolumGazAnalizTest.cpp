#include "DolumGazAnalizPage.h"
#include "DolumOrtami.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwTestYardimcisi.h"

#include <QDialog>
#include <QLabel>
#include <QTest>

namespace {

const QString raporYolu = QStringLiteral("/api/TupGazRaporlar/DolumIzlenebilirlik");
const QString analizYolu = QStringLiteral("/api/Gaz/DolumAnalizEkleGuncelle");

QString analizJson(const QVariant &saflik, const QVariant &basinc, const QVariant &sicaklik)
{
    return QString::fromUtf8(KavJson::yaz(
        QVariantMap { { "guid", "g0" }, { "saflik", saflik }, { "dolumBasinci", basinc }, { "sicaklik", sicaklik } }));
}

// Batch 5 with cylinders 1 and 2; cylinder 1 already has its analysis row 70.
QVariantMap kayit(bool analizli = true)
{
    QVariantList analizler;
    if (analizli)
        analizler << QVariantMap { { "ID", 70 }, { "TUP_KIMLIK_KART_ID", 1 }, { "DOLUM_ISLEM_ID", 5 },
            { "GAZ_STOK_ID", 30 }, { "TEST_SONUC_JSON", analizJson("99", "150", "21") } };
    return { { "DOLUM_ISLEM",
                 QVariantMap { { "ID", 5 }, { "PARTI_NO", "P5" }, { "ISLEM_TARIHI", "2026-01-02T03:04:05" } } },
        { "DOLUM_HAREKETLERI",
            QVariantList { QVariantMap { { "TUP_KIMLIK_KART_ID", 1 }, { "TUP_SERI_NO_URETICI", "U1" } },
                QVariantMap { { "TUP_KIMLIK_KART_ID", 2 }, { "TUP_SERI_NO_URETICI", "U2" } } } },
        { "DOLUM_ANALIZ_DEGERLERI", analizler } };
}

QVariantMap gidenSatir(const FakeService::Istek &i)
{
    return KavJson::parse(i.form.value("analiz").toUtf8()).toMap();
}

QVariantMap gidenAnaliz(const FakeService::Istek &i)
{
    return KavJson::parse(gidenSatir(i).value("TEST_SONUC_JSON").toString().toUtf8()).toMap();
}

} // namespace

// The gas analysis of a batch and the lab analysis report.
class DolumGazAnalizTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<DolumOrtami> m_o;
    std::unique_ptr<KwBetik> m_betik;
    std::unique_ptr<SnackKaydi> m_snack;

private Q_SLOTS:
    void initTestCase() { QVERIFY(Static::dilDosyasiYukle(QStringLiteral("tr"))); }
    void init()
    {
        m_o = std::make_unique<DolumOrtami>();
        m_betik = std::make_unique<KwBetik>();
        m_snack = std::make_unique<SnackKaydi>();
        m_o->servis->sonucVer(analizYolu, 1);
        m_o->servis->sonucVer(raporYolu, 1, QVariantList { kayit() });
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

    // A batch apply: one request per cylinder, each success followed by a reload; the row
    // that exists keeps its ID, the other is new; one guid for all; a field left empty keeps
    // the cylinder's stored value, and a new row has it null.
    void topluUygula()
    {
        DolumGazAnalizPageState s(kayit(), {});
        QVariantMap a = DolumGazAnalizPageState::bosAnaliz();
        a.insert("saflik", L("98,5"));
        bekle(s.dolumAnalizDegeriEkleGuncelle(a));
        QStringList yollar;
        for (const FakeService::Istek &i : m_o->servis->istekler)
            yollar << i.path.section('/', -1);
        QCOMPARE(yollar,
            (QStringList {
                "DolumAnalizEkleGuncelle", "DolumIzlenebilirlik", "DolumAnalizEkleGuncelle", "DolumIzlenebilirlik" }));
        const QList<FakeService::Istek> g = m_o->servis->isteklerYolu(analizYolu);
        QCOMPARE(gidenSatir(g[0]).value("ID").toLongLong(), qint64(70));
        QCOMPARE(gidenSatir(g[0]).value("GAZ_STOK_ID").toLongLong(), qint64(30));
        QCOMPARE(gidenSatir(g[1]).value("ID").toLongLong(), qint64(-1));
        QCOMPARE(gidenSatir(g[1]).value("TUP_KIMLIK_KART_ID").toLongLong(), qint64(2));
        QCOMPARE(gidenSatir(g[1]).value("DOLUM_ISLEM_ID").toLongLong(), qint64(5));
        QCOMPARE(gidenSatir(g[1]).value("ISLEM_SONUCU").toLongLong(), qint64(1));
        const QVariantMap ilk = gidenAnaliz(g[0]);
        const QVariantMap ikinci = gidenAnaliz(g[1]);
        QCOMPARE(ilk.value("guid"), ikinci.value("guid"));
        QVERIFY(!ilk.value("guid").toString().isEmpty());
        QCOMPARE(ilk.value("saflik").toString(), L("98,5"));
        QCOMPARE(ilk.value("dolumBasinci").toString(), L("150"));
        QCOMPARE(ikinci.value("saflik").toString(), L("98,5"));
        QVERIFY(ikinci.contains("dolumBasinci") && ikinci.value("dolumBasinci").isNull());
        // the keys in the record's order
        QVERIFY(gidenSatir(g[0]).value("TEST_SONUC_JSON").toString().startsWith(L("{\"guid\":")));
        // the reloads asked for the batch from 1 January 1980
        const FakeService::Istek r = m_o->servis->isteklerYolu(raporYolu).value(0);
        QCOMPARE(r.form.value("dolumIslemIdArray"), L("[5]"));
        QVERIFY(r.form.value("tarih1").startsWith(L("1980-01-01 00:00:00")));
    }

    // A cylinder's own apply sends that cylinder alone with the values it holds.
    void tupUygula()
    {
        DolumGazAnalizPageState s(kayit(), {});
        QVariantMap d = s.tupAnalizleri.value(1);
        QCOMPARE(d.value("dolumBasinci").toString(), L("150"));
        QVERIFY(!s.tupAnalizleri.contains(2));
        d.insert("sicaklik", L("22"));
        bekle(s.dolumAnalizDegeriEkleGuncelle(d, QList<QVariantMap> { s.hareketler().first() }));
        const QList<FakeService::Istek> g = m_o->servis->isteklerYolu(analizYolu);
        QCOMPARE(g.size(), 1);
        QCOMPARE(gidenAnaliz(g[0]).value("sicaklik").toString(), L("22"));
        QCOMPARE(gidenAnaliz(g[0]).value("saflik").toString(), L("99"));
    }

    // A failed send is told and the loop goes on; a failed reload ends the apply.
    void hatalar()
    {
        m_o->servis->sonucVer(analizYolu, 3, QVariant(), L("Tüp bulunamadı"));
        DolumGazAnalizPageState s(kayit(false), {});
        bekle(s.dolumAnalizDegeriEkleGuncelle(DolumGazAnalizPageState::bosAnaliz()));
        QCOMPARE(m_o->servis->isteklerYolu(analizYolu).size(), 2);
        QVERIFY(m_o->servis->isteklerYolu(raporYolu).isEmpty());
        // what failed, the service's reason and that nothing was kept
        QCOMPARE(m_snack->mesajlar,
            QStringList { Static::getLangData(L("Uyarı")) + L(" / ")
                + L("Gaz analizi kaydedilemedi.\nTüp bulunamadı\nHiçbir şey kaydedilmedi.") });

        m_o->servis->temizle();
        m_o->servis->sonucVer(analizYolu, 1);
        m_o->servis->sonucVer(raporYolu, 99);
        bekle(s.dolumAnalizDegeriEkleGuncelle(DolumGazAnalizPageState::bosAnaliz()));
        QCOMPARE(m_o->servis->isteklerYolu(analizYolu).size(), 1);
    }

    // Opened with a batch id, the page asks for it from 1 January 1980 to now; with no answer
    // it keeps waiting.
    void idIleAcilis()
    {
        DolumGazAnalizPage p(std::nullopt, { 5 });
        QTRY_VERIFY(p.state()->rapor.has_value());
        const FakeService::Istek r = m_o->servis->isteklerYolu(raporYolu).value(0);
        QCOMPARE(r.form.value("tarih1"), L("1980-01-01 00:00:00.000"));
        const QDateTime t2 = QDateTime::fromString(r.form.value("tarih2"), L("yyyy-MM-dd HH:mm:ss.zzz"));
        QVERIFY(qAbs(t2.secsTo(QDateTime::currentDateTime())) < 60);
        QTRY_VERIFY(p.findChild<QWidget *>("analizTablosu"));

        m_o->servis->sonucVer(raporYolu, 1, QVariantList());
        DolumGazAnalizPage bos(std::nullopt, { 6 });
        QTest::qWait(100);
        QVERIFY(!bos.state()->rapor);
        QVERIFY(bos.findChild<QLabel *>("veriBekleniyor"));
    }

    // The lab report: the ramps for its filter, the rows of the service, a row opens its batch.
    void labRaporu()
    {
        m_o->servis->sonucVer("/api/Gaz/GazLabAnalizRaporlari", 1,
            QVariantList {
                QVariantMap { { "DOLUM_ISLEM_ID", 5 }, { "TEST_SONUC_JSON", analizJson("99", QVariant(), "21") } } });
        QStringList acilan;
        SayfaKayitlari::acici() = [&acilan](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            acilan << sinif + L(":") + QString::fromUtf8(KavJson::yaz(a.value("dolumIslemIdleri")));
            co_return QVariant();
        };
        RaporGazLabAnalizPageState s;
        bekle(s.initState());
        QCOMPARE(s.rampalar.size(), 3);
        QCOMPARE(s.satirlar.size(), 1);
        const FakeService::Istek i = m_o->servis->isteklerYolu("/api/Gaz/GazLabAnalizRaporlari").value(0);
        QCOMPARE(i.form.value("rampaID"), L("-1"));
        QCOMPARE(i.form.value("tarih1"), i.form.value("tarih2"));
        const QVariantMap d = RaporGazLabAnalizPageState::analizSonuclari(s.satirlar.first());
        QCOMPARE(d.value("saflik").toString(), L("99"));
        QCOMPARE(d.value("dolumBasinci").toString(), QString());
        bekle(s.dolumGazAnalizYonetim(s.satirlar.first()));
        QCOMPARE(acilan, QStringList { "DolumGazAnalizPage:[5]" });
        QCOMPARE(m_o->servis->isteklerYolu("/api/Gaz/GazLabAnalizRaporlari").size(), 2);
        // a failed load keeps the rows
        m_o->servis->arizaEkle(FakeService::Ariza::BaglantiKes);
        bekle(s.raporListeMetod());
        QCOMPARE(s.satirlar.size(), 1);
    }

    // The page closed while a send is out: the loop stops there.
    void gonderirkenKapandi()
    {
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas);
        m_o->servis->yavasGecikmeMs = 150;
        auto *p = new DolumGazAnalizPage(kayit(), {});
        p->state()->dolumAnalizDegeriEkleGuncelle(DolumGazAnalizPageState::bosAnaliz());
        QTest::qWait(30);
        delete p;
        QTest::qWait(300);
        QCOMPARE(m_o->servis->isteklerYolu(analizYolu).size(), 1);
        QVERIFY(m_o->servis->isteklerYolu(raporYolu).isEmpty());
    }
};

KAV_TEST(DolumGazAnalizTest)
#include "tst_DolumGazAnalizTest.moc"
