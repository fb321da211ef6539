#include "FakeDeviceService.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KavTarih.h"
#include "KwTable.h"
#include "KwTestYardimcisi.h"
#include "PerakendeOrtami.h"
#include "Static.h"
#include "perakende/PerakendeBack.h"
#include "perakende/PerakendeGunsonuPage.h"
#include "perakende/PerakendeMaliyetPage.h"
#include "perakende/PerakendePageState.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QScopeGuard>
#include <QTest>
#include <QWebSocket>

namespace {
const QString raporYolu = QStringLiteral("/api/Raporlar/SatisElemaniGunSonu");
const QString hareketYolu = QStringLiteral("/api/Raporlar/DetayliStokHareketleri");
const QString maliyetYolu = QStringLiteral("/api/Malzeme/GetStokMaliyet");
const QString yaziciYolu = QStringLiteral("/d:3010/yazici");

QDateTime okunan(const QString &metin)
{
    const auto t = KavTarih::oku(metin);
    return t ? t->zaman : QDateTime();
}
} // namespace

// The retail day-end report with its print, and the cost view of the open sale.
class PerakendeGunsonuTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<PerakendeOrtami> m_o;
    std::unique_ptr<FakeDeviceService> m_cihaz;
    QStringList m_acilan;
    QList<QVariantMap> m_argumanlar;

private Q_SLOTS:
    void init()
    {
        m_o = std::make_unique<PerakendeOrtami>();
        m_cihaz = std::make_unique<FakeDeviceService>();
        Static::ayarlarJson().insert(L("YAZICI_SERVIS_ADRESI"), L("127.0.0.1:%1/d").arg(m_cihaz->port()));
        m_acilan.clear();
        m_argumanlar.clear();
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            m_argumanlar << a;
            co_return QVariant();
        };
    }
    void cleanup()
    {
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        for (QPointer<QWebSocket> *k : { &yaziciKanali(), &musteriEkraniKanali() }) {
            if (*k)
                (*k)->abort();
            *k = nullptr;
        }
        m_cihaz.reset();
        m_o.reset();
    }

    // Never closed: the report covers the last 1999 days, the movements from that day's
    // midnight; two units of one item are two rows; the page gets both lists.
    void rapor()
    {
        m_o->servis->sonucVer(raporYolu, 1,
            QVariantList { QVariantMap { { L("ISLEM_TIPI"), L("Satış") }, { L("ISLEM_TUTARI"), 30.0 },
                { L("SATIS_ELEMAN_ID"), 9 } } });
        m_o->servis->sonucVer(hareketYolu, 1,
            QVariantList { QVariantMap { { L("ITEM_CODE"), L("C1") }, { L("BIRIM_ADI"), L("ADET") }, { L("AMOUNT"), 2.0 },
                               { L("LINENET"), 20.0 } },
                QVariantMap { { L("ITEM_CODE"), L("C1") }, { L("BIRIM_ADI"), L("KOLI") }, { L("AMOUNT"), 1.0 } },
                QVariantMap { { L("ITEM_CODE"), L("C1") }, { L("BIRIM_ADI"), L("ADET") }, { L("AMOUNT"), 1.0 },
                    { L("LINENET"), 10.0 } } });
        auto s = std::make_unique<PerakendePageState>();
        bekle(s->init());
        bekle(s->gunSonuRaporu());
        const QDateTime beklenen = QDateTime::currentDateTime().addDays(-1999);
        const auto r = m_o->servis->isteklerYolu(raporYolu);
        QCOMPARE(r.size(), 1);
        QVERIFY(qAbs(okunan(r.first().form.value(L("tarih1"))).secsTo(beklenen)) < 60);
        const auto h = m_o->servis->isteklerYolu(hareketYolu);
        QCOMPARE(okunan(h.first().form.value(L("tarih1"))), QDateTime(beklenen.date(), QTime(0, 0)));
        QCOMPARE(h.first().form.value(L("iptal")), L("0"));
        QCOMPARE(h.first().form.value(L("depoNr")), L("-1"));
        QCOMPARE(m_acilan, QStringList { L("PerakendeGunsonuPage") });
        const QVariantList toplamlar = m_argumanlar.first().value(L("stokHareketleri")).toList();
        QCOMPARE(toplamlar.size(), 2);
        QCOMPARE(toplamlar.at(0).toMap().value(L("TOPLAM_MIKTAR")).toDouble(), 3.0);
        QCOMPARE(toplamlar.at(0).toMap().value(L("TOPLAM_TUTAR")).toDouble(), 30.0);
        QCOMPARE(toplamlar.at(1).toMap().value(L("BIRIM_ADI")).toString(), L("KOLI"));
        QCOMPARE(toplamlar.at(1).toMap().value(L("TOPLAM_TUTAR")).toDouble(), 0.0);
        QVERIFY(!s->isModalOpen);
    }

    // A failed call leaves the page closed and says so; no movements are asked after a
    // report that failed.
    void raporAlinamazsa_data()
    {
        QTest::addColumn<QString>("bozuk");
        QTest::addColumn<int>("hareketIstegi");
        QTest::newRow("report") << raporYolu << 0;
        QTest::newRow("movements") << hareketYolu << 1;
    }
    void raporAlinamazsa()
    {
        QFETCH(QString, bozuk);
        QFETCH(int, hareketIstegi);
        m_o->servis->sonucVer(raporYolu, 1, QVariantList());
        m_o->servis->sonucVer(hareketYolu, 1, QVariantList());
        m_o->servis->arizaSecici = [bozuk](const FakeService::Istek &i) {
            return i.path == bozuk ? FakeService::Ariza::Hata500 : FakeService::Ariza::Yok;
        };
        auto s = std::make_unique<PerakendePageState>();
        bekle(s->init());
        auto is = s->gunSonuRaporu();
        QTRY_VERIFY(KwTest::acikDiyalog());
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY2(KwTest::metinler(d).contains(Static::getLangData(L("Liste yüklenemedi."))),
            qPrintable(KwTest::metinler(d).join('|')));
        d->done(QDialog::Accepted);
        bekle(std::move(is));
        QVERIFY(m_acilan.isEmpty());
        QCOMPARE(int(m_o->servis->isteklerYolu(hareketYolu).size()), hareketIstegi);
        QVERIFY(!s->isModalOpen);
    }

    // An empty day is an empty table, with nothing to say.
    void bosRapor()
    {
        m_o->servis->sonucVer(raporYolu, 1, QVariantList());
        m_o->servis->sonucVer(hareketYolu, 1, QVariantList());
        auto s = std::make_unique<PerakendePageState>();
        bekle(s->init());
        bekle(s->gunSonuRaporu());
        QVERIFY(KwTest::acikDiyaloglar().isEmpty());
        QCOMPARE(m_acilan, QStringList { L("PerakendeGunsonuPage") });
    }

    // The ERP's Turkish kinds of movement read in the chosen language on the page; what is
    // printed and sent keeps them as the ERP wrote them.
    void satirlarSecilenDilde()
    {
        QVERIFY(Static::dilDosyasiYukle(QStringLiteral("en")));
        auto dil = qScopeGuard([] { Static::dilDosyasiYukle(QStringLiteral("tr")); });
        const QList<QVariantMap> rapor { { { L("ISLEM_TIPI"), L("Perakende Satış Faturası") }, { L("SATIS_ELEMAN_ID"), 9 } },
            { { L("ISLEM_TIPI"), L("Perakende Satış İade Faturası") } } };
        PerakendeGunsonuPage p(rapor, { { { L("ITEM_CODE"), L("C1") } } });
        const QStandardItemModel *m = p.findChild<KwTable *>(L("gunSonuTablosu"))->model();
        QCOMPARE(m->item(0, 0)->text(), L("Retail Sales Invoice"));
        QCOMPARE(m->item(1, 0)->text(), L("Retail Sales Return Invoice"));
        p.yazdir();
        QTRY_VERIFY_WITH_TIMEOUT(!m_cihaz->mesajlarYolu(yaziciYolu).isEmpty(), 30000);
        const QVariantMap g = KavJson::parse(m_cihaz->mesajlarYolu(yaziciYolu).first().metin.toUtf8()).toMap();
        const QVariantList gonderilen = KavJson::parse(g.value(L("GUNSONU_RAPORU")).toString().toUtf8()).toList();
        QCOMPARE(gonderilen.first().toMap().value(L("ISLEM_TIPI")).toString(), L("Perakende Satış Faturası"));
    }

    // The print goes to the printer with both lists; without report rows nothing is sent.
    void yazdirma_data()
    {
        QTest::addColumn<QList<QVariantMap>>("rapor");
        QTest::addColumn<int>("satisElemani"); // 0: nothing sent
        QTest::newRow("salesman of the first row")
            << QList<QVariantMap> { { { L("SATIS_ELEMAN_ID"), 9 } }, { { L("SATIS_ELEMAN_ID"), 4 } } } << 9;
        QTest::newRow("row without salesman") << QList<QVariantMap> { { { L("ISLEM_TIPI"), L("Satış") } } } << -2;
        QTest::newRow("no rows") << QList<QVariantMap>() << 0;
    }
    void yazdirma()
    {
        QFETCH(QList<QVariantMap>, rapor);
        QFETCH(int, satisElemani);
        const QList<QVariantMap> toplamlar { { { L("ITEM_CODE"), L("C1") } } };
        PerakendeGunsonuPage p(rapor, toplamlar);
        p.yazdir();
        if (!satisElemani) {
            QTest::qWait(200);
            QVERIFY(m_cihaz->mesajlarYolu(yaziciYolu).isEmpty());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!m_cihaz->mesajlarYolu(yaziciYolu).isEmpty(), 30000);
        const QVariantMap m = KavJson::parse(m_cihaz->mesajlarYolu(yaziciYolu).first().metin.toUtf8()).toMap();
        QCOMPARE(m.value(L("ISLEM")).toInt(), 400);
        QCOMPARE(m.value(L("YETKI_ID")).toInt(), 1);
        QCOMPARE(m.value(L("SATIS_ELEMANI_ID")).toInt(), satisElemani);
        QCOMPARE(KavJson::parse(m.value(L("STOK_HAREKETLERI")).toString().toUtf8()).toList().size(), 1);
        QCOMPARE(KavJson::parse(m.value(L("GUNSONU_RAPORU")).toString().toUtf8()).toList().size(), rapor.size());
        QVERIFY(okunan(m.value(L("GUNSONU_TARIHI")).toString()).isValid());
    }

    // Quantity 3, price 10, last purchase 7: SF 30, SA 21, TF 9, BF 3; a line whose cost
    // cannot be fetched is left out.
    void maliyet()
    {
        m_o->servis->isleyici(maliyetYolu, [](const FakeService::Istek &i) {
            IslemSonucu r;
            r.Sonuc = 1;
            if (i.form.value(L("urunID")) == L("7"))
                r.SonucJSON = QVariantMap { { L("SON_SATIN_ALMA_FIYAT"), 7.0 } };
            return FakeService::sonuc(r);
        });
        M_ORDER_LINE a;
        a.setDeger(L("STOCKREF"), qint64(7));
        a.setDeger(L("UOMREF"), qint64(1));
        a.setDeger(L("STOCK_NAME"), L("Çay"));
        a.setDeger(L("PRICE"), 10.0);
        a.setDeger(L("AMOUNT"), 3.0);
        M_ORDER_LINE b = a;
        b.setDeger(L("STOCKREF"), qint64(8));
        PerakendeMaliyetPage p({ a, b });
        QSignalSpy yuklendi(&p, &PerakendeMaliyetPage::yuklendi);
        QTRY_COMPARE(yuklendi.size(), 1);
        QCOMPARE(p.maliyetler.size(), 1);
        const QVariantMap m = p.maliyetler.first();
        QCOMPARE(m.value(L("PRICE")).toDouble(), 30.0);
        QCOMPARE(m.value(L("SON_SATIN_ALMA_FIYAT")).toDouble(), 21.0);
        QCOMPARE(m.value(L("FARK")).toDouble(), 9.0);
        QCOMPARE(m.value(L("B_FARK")).toDouble(), 3.0);
        const auto istekler = m_o->servis->isteklerYolu(maliyetYolu);
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(istekler.first().form.value(L("urunBirimId")), L("-1"));
        QCOMPARE(istekler.first().form.value(L("uomref")), L("1"));
        QVERIFY(KwTest::metinler(&p).contains(L("SF : (30,00)  |  SA : (21,00)")));
    }

    // A cost call that gets no answer stops the load with the error bar over the rows of the
    // load before (none at first); its retry loads again and takes the bar away.
    void maliyetAlinamazsa()
    {
        bool bozuk = true;
        m_o->servis->isleyici(maliyetYolu, [&bozuk](const FakeService::Istek &) {
            if (bozuk) {
                FakeService::Cevap c;
                c.status = 500;
                return c;
            }
            IslemSonucu r;
            r.Sonuc = 1;
            r.SonucJSON = QVariantMap { { L("SON_SATIN_ALMA_FIYAT"), 7.0 } };
            return FakeService::sonuc(r);
        });
        M_ORDER_LINE a;
        a.setDeger(L("STOCKREF"), qint64(7));
        a.setDeger(L("STOCK_NAME"), L("Çay"));
        a.setDeger(L("PRICE"), 10.0);
        a.setDeger(L("AMOUNT"), 3.0);
        M_ORDER_LINE b = a;
        b.setDeger(L("STOCKREF"), qint64(8));
        b.setDeger(L("STOCK_NAME"), L("Kahve"));
        PerakendeMaliyetPage p({ a, b });
        QSignalSpy yuklendi(&p, &PerakendeMaliyetPage::yuklendi);
        const auto bar = [&p] { return p.findChild<QWidget *>(L("yuklemeHatasi")); };
        const auto satirSayisi = [&p] { return int(p.findChildren<QWidget *>(L("maliyetSatiri")).size()); };
        QTRY_COMPARE(yuklendi.size(), 1);
        // the first line failed: the second is not asked
        QCOMPARE(m_o->servis->isteklerYolu(maliyetYolu).size(), 1);
        QVERIFY(bar());
        QCOMPARE(satirSayisi(), 0);

        bozuk = false;
        bar()->findChild<QPushButton *>(L("tekrarDene"))->click();
        QTRY_COMPARE(yuklendi.size(), 2);
        QVERIFY(!bar());
        QCOMPARE(satirSayisi(), 2);
        QCOMPARE(p.maliyetler.size(), 2);

        bozuk = true;
        bekle(p.yukle());
        QVERIFY(bar());
        QCOMPARE(satirSayisi(), 2);
        QVERIFY(KwTest::metinler(&p).contains(L("SF : (30,00)  |  SA : (21,00)")));
    }
};

KAV_TEST(PerakendeGunsonuTest)
#include "tst_PerakendeGunsonuTest.moc"
