#include "../../kav-lib/business/DiyalogKaydi.h"
#include "BllStokKartiHs.h"
#include "FakeDeviceService.h"
#include "KavDeger.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "KwTestYardimcisi.h"
#include "PerakendeOrtami.h"
#include "SahteErp.h"
#include "UygulamaIciYazici.h"
#include "Sync.h"
#include "perakende/DetayliOdemePage.h"
#include "perakende/PerakendePageState.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <qcoro/qcorotimer.h>

namespace {
const QString yazarkasaYolu = QStringLiteral("/d:3001/yazarkasa");
const QString riskYolu = QStringLiteral("/api/Musteri/CariRiskLimitiGetir");

QList<QVariantMap> tablo(const char *ad, const char *kosul = "1=1")
{
    return BaseRepository(L(ad)).getAllWithSpecificQuery(L(kosul) + L(" order by PK_ID"), {}, false);
}

qint64 pk(const QVariantMap &m)
{
    return m.value(L("PK_ID")).toLongLong();
}

QVariantMap json(const QString &metin)
{
    return KavJson::parse(metin.toUtf8()).toMap();
}

// The ERP's risk record of a customer over its account limit by 10, with the action asked.
QVariantMap riskAsimi(qint64 eylem)
{
    QVariantMap r;
    for (const char *a : { "ACCRISKLIMIT", "CSTCSRISKLIMIT", "MYCSRISKLIMIT", "DESPRISKLIMIT", "ORDRISKLIMIT",
             "ORDRISKLIMITSUGG", "CSTCSCIRORISKLIMIT", "DESPRISKLIMITSUG", "ACCRSKBLNCED", "CSTCSRSKBLNCED",
             "MYCSRSKBLNCED", "DESPRSKBLNCED", "ORDRSKBLNCED", "ORDRSKBLNCEDSUG", "CSTCSCIRORSKBLNCED",
             "DESPRSKBLNCEDSUG", "CSTCSOWNRISKTOTAL", "MYCSRISKTOTAL", "DESPRISKTOTAL", "ORDRISKTOTAL",
             "ORDRISKTOTALSUGG", "CSTCSCIRORISKTOTAL", "DESPRISKTOTALSUG" })
        r.insert(L(a), 0.0);
    r.insert(L("ACCRISKTOTAL"), 10.0);
    r.insert(L("RISKTYPES1"), 1);
    r.insert(L("RISKCTRLTYPE"), 1);
    r.insert(L("CSDOWNSRISK"), 0);
    r.insert(L("CSCIRODOWNSRISK"), 0);
    r.insert(L("ACCRISKOVER"), eylem);
    return r;
}

// An in-app printer whose print dialog stays open until the test lets it go.
class AcikKalanYazici : public UygulamaIciYazici
{
public:
    bool acik = false;
    bool birak = false;

    QCoro::Task<void> fisYazdir(FisYazdirmaIstegi) override
    {
        acik = true;
        while (!birak)
            co_await QCoro::sleepFor(std::chrono::milliseconds(10));
        acik = false;
    }
    QCoro::Task<MalTeslimFisi> mtmYazdir(MalTeslimFisiEkBilgiler, QList<M_ORDER_LINE>, bool) override
    {
        co_return MalTeslimFisi();
    }
};

// An in-app printer that counts what it is asked to print.
class SayanYazici : public UygulamaIciYazici
{
public:
    int basilan = 0;

    QCoro::Task<void> fisYazdir(FisYazdirmaIstegi) override
    {
        ++basilan;
        co_return;
    }
    QCoro::Task<MalTeslimFisi> mtmYazdir(MalTeslimFisiEkBilgiler, QList<M_ORDER_LINE>, bool) override
    {
        co_return MalTeslimFisi();
    }
};

OdemeListesi nakit(double tutar, std::optional<qint64> kasa = std::nullopt)
{
    OdemeListesi o;
    o.VERILEN_TUTAR = tutar;
    o.KASA_ID = kasa;
    return o;
}
} // namespace

// The retail save: its checks, the direct and the register road, the one-unit writing of a
// sale with its collections, the numbering, and what the screen looks like afterwards.
class PerakendeKayitTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<PerakendeOrtami> m_o;
    std::unique_ptr<FakeDeviceService> m_cihaz;
    std::unique_ptr<KwBetik> m_betik;
    DiyalogKaydi *m_diyalog = nullptr;
    QStringList m_acilan;
    QHash<QString, QVariant> m_cevaplar;

    std::unique_ptr<PerakendePageState> durum()
    {
        auto s = std::make_unique<PerakendePageState>();
        s->duraklat = [](int) -> QCoro::Task<void> { co_return; };
        bekle(s->init());
        return s;
    }
    // A sale of one tea (10, VAT included) on screen.
    std::unique_ptr<PerakendePageState> satis(int adet = 1)
    {
        auto s = durum();
        for (int i = 0; i < adet; ++i)
            bekle(s->stokListesiMetod(false, true, L("8690001")));
        return s;
    }
    static void sistem(const char *ad, const QVariant &v) { Static::ayarlarJsonSistem().insert(L(ad), v); }
    static QList<QVariantMap> bekleyenSatirlar() { return tablo("M_ORDER_LINE", "ORDFICHEREF = -1"); }

private Q_SLOTS:
    void init()
    {
        m_o = std::make_unique<PerakendeOrtami>();
        m_cihaz = std::make_unique<FakeDeviceService>();
        Static::ayarlarJson().insert(L("YAZICI_SERVIS_ADRESI"), L("127.0.0.1:%1/d").arg(m_cihaz->port()));
        sistem("OTOMATIK_FIS_NO_GETIR", false);
        m_betik = std::make_unique<KwBetik>();
        m_diyalog = DiyalogKaydi::kur();
        m_acilan.clear();
        m_cevaplar.clear();
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            co_return m_cevaplar.value(sinif);
        };
    }
    void cleanup()
    {
        for (QDialog *d : KwTest::acikDiyaloglar())
            d->done(QDialog::Rejected);
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_betik.reset();
        KavDiyalog::ayarla(nullptr);
        for (QPointer<QWebSocket> *k : { &yazarkasaKanali(), &yaziciKanali(), &musteriEkraniKanali() }) {
            if (*k)
                (*k)->abort();
            *k = nullptr;
        }
        for (const char *k : { "OTOMATIK_FIS_NO_GETIR", "PERAKENDE_OTOMATIK_FIS_NO_GETIR", "PER_SON_ISLEM_DOGRULUK_KONTROL",
                 "PERAKENDE_2_EKRAN_AKTIFLIK", "RISK_KONTROL_DURUMU" })
            Static::ayarlarJsonSistem().remove(L(k));
        Static::ayarlarJson().remove(L("PRINTER_TYPE"));
        UygulamaIciYazici::ayarla(nullptr);
        Static::dovizListesi().clear();
        m_cihaz.reset();
        m_o.reset();
    }

    // ---- checks ----

    // Every problem is one line of one alert; nothing is written.
    void boslukKontrolu_data()
    {
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("mod");
        QTest::addColumn<QString>("metin");
        QTest::newRow("no lines") << 0 << 1 << 1 << L("- ") + Static::getLangData(L("uyari_bos_fis_kayit")) + L(" \r\n");
        QTest::newRow("default customer on account")
            << 1 << 2 << 1 << L("- ") + Static::getLangData(L("perakende_carisine_aktarma")) + L(" \r\n");
        QTest::newRow("invoice to the default customer, editor closed")
            << 1 << 1 << 3 << L("- ") + Static::getLangData(L("Ön tanımlı cariye fatura kesemezsiniz")) + L(" \r\n");
    }
    void boslukKontrolu()
    {
        QFETCH(int, satir);
        QFETCH(int, tur);
        QFETCH(int, mod);
        QFETCH(QString, metin);
        sistem("PERAKENDE_VARSAYILAN_ISLEM", mod);
        auto s = satis(satir);
        auto is = s->kaydet(std::nullopt, tur, std::nullopt);
        QDialog *d = KwTest::acikDiyalog();
        QVERIFY(d);
        QVERIFY2(KwTest::metinler(d).contains(metin), qPrintable(KwTest::metinler(d).join('|')));
        d->done(QDialog::Accepted);
        bekle(std::move(is));
        QCOMPARE(m_acilan.contains(L("MusteriYonetimPage")), mod == 3);
        QVERIFY(tablo("M_ORDER_FICHE").isEmpty());
        QCOMPARE(bekleyenSatirlar().size(), satir);
        QVERIFY(s->islemHazir);
    }

    // A customer over its limit: asking lets the cashier decide, refusing shows the limit.
    void risk_data()
    {
        QTest::addColumn<int>("eylem");
        QTest::addColumn<bool>("evet");
        QTest::addColumn<int>("belge");
        QTest::newRow("asked, yes") << 1 << true << 1;
        QTest::newRow("asked, no") << 1 << false << 0;
        QTest::newRow("refused") << 2 << true << 0;
    }
    void risk()
    {
        QFETCH(int, eylem);
        QFETCH(bool, evet);
        QFETCH(int, belge);
        sistem("RISK_KONTROL_DURUMU", true);
        m_o->servis->sonucVer(riskYolu, 1, QVariantList { riskAsimi(eylem) });
        auto s = satis();
        s->secilenCari = std::make_shared<M_CLCARD>(PerakendeOrtami::cari(50));
        if (eylem == 1)
            m_betik->onay(evet);
        bekle(s->kaydet(std::nullopt, 1, std::nullopt));
        QCOMPARE(tablo("M_ORDER_FICHE").size(), belge);
        if (eylem == 2) {
            QVERIFY(KwSnackBar::gorunen());
            QVERIFY(KwSnackBar::gorunen()->findChild<QLabel *>(L("kwSnackMesaj"))->text().startsWith(
                Static::getLangData(L("risk_asimi_nedeniyle")) + L(" : ")));
        } else {
            QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: ") + Static::getLangData(L("uyari")) });
        }
    }

    // ---- the direct road ----

    // A cash sale: the header with the lines under it, one collection, the parked sale gone
    // and the screen ready for the next sale.
    void nakitSatis()
    {
        auto s = satis(2);
        s->faturaTuru = FaturaFisIslemleriBack::faturaTuru(0);
        bekle(s->kaydet(std::nullopt, 1, std::nullopt));
        const QList<QVariantMap> fisler = tablo("M_ORDER_FICHE");
        QCOMPARE(fisler.size(), 1);
        const QVariantMap f = fisler.first();
        QCOMPARE(f.value(L("TRCODE")).toLongLong(), qint64(7));
        QCOMPARE(f.value(L("NETTOTAL")).toDouble(), 20.0);
        QCOMPARE(f.value(L("TORBA_CARI_JSON")).toString(), L("{}"));
        QCOMPARE(f.value(L("ACCEPTEINV")).toLongLong(), qint64(0));
        QCOMPARE(tablo("M_ORDER_LINE", "ORDFICHEREF = -1").size(), 0);
        QVERIFY(!tablo("M_ORDER_LINE").isEmpty());
        for (const QVariantMap &l : tablo("M_ORDER_LINE"))
            QCOMPARE(l.value(L("ORDFICHEREF")), f.value(L("PK_ID")));
        const QList<QVariantMap> tahsilatlar = tablo("M_COLLECTION_PAYMENT");
        QCOMPARE(tahsilatlar.size(), 1);
        QCOMPARE(tahsilatlar.first().value(L("TOTAL")).toDouble(), 20.0);
        QCOMPARE(tahsilatlar.first().value(L("CP_TYPE")).toLongLong(), qint64(1));
        // the sold parked sale is gone; the one left is the next, empty sale
        const QList<QVariantMap> araSatislar = tablo("M_ARASATIS");
        QCOMPARE(araSatislar.size(), 1);
        QCOMPARE(araSatislar.first().value(L("GENEL_TOPLAM")).toDouble(), 0.0);
        QCOMPARE(s->aktifAraSatis.value(L("PK_ID")), araSatislar.first().value(L("PK_ID")));
        QVERIFY(s->satisDetaylari.DETAYLAR.isEmpty());
        QVERIFY(!s->cariSecili());
        QVERIFY(s->baslik().endsWith(L("| SFT :  ") + Ortak::formatMoney(20.0)));
        QVERIFY(s->islemHazir && s->kayitYapilabilir);
    }

    // The account transfer writes the invoice on the customer's account and no collection.
    void cariHesabaAktarim()
    {
        auto s = satis();
        s->secilenCari = std::make_shared<M_CLCARD>(PerakendeOrtami::cari(50));
        bekle(s->kaydet(std::nullopt, 2, std::nullopt));
        QCOMPARE(tablo("M_ORDER_FICHE").size(), 1);
        QCOMPARE(tablo("M_ORDER_FICHE").first().value(L("CLIENTREF")).toLongLong(), qint64(50));
        QVERIFY(tablo("M_COLLECTION_PAYMENT").isEmpty());
    }

    // A collection that cannot be written undoes the whole sale: no header, no collection,
    // the lines and the parked sale where they were, and the cashier is told.
    void ikinciTahsilatYazilamazsa()
    {
        BelgeGirisOrtami::sql("create trigger ikinci_tahsilat before insert on M_COLLECTION_PAYMENT "
                              "when (select count(*) from M_COLLECTION_PAYMENT) >= 1 "
                              "begin select raise(abort, 'disk dolu'); end");
        auto s = satis();
        const qint64 araSatis = s->aktifAraSatis.value(L("PK_ID")).toLongLong();
        const double bakiye = PerakendeOrtami::kayitliCari(42).value(L("DEBIT")).toDouble();
        m_betik->onay(true);
        bekle(s->kaydet(std::nullopt, 1, QList<OdemeListesi> { nakit(4, 5), nakit(6, 6) }));
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: ") + Static::getLangData(L("Uyarı")) });
        QVERIFY(tablo("M_ORDER_FICHE").isEmpty());
        QVERIFY(tablo("M_COLLECTION_PAYMENT").isEmpty());
        QCOMPARE(bekleyenSatirlar().size(), 1);
        QCOMPARE(BaseRepository(L("M_ARASATIS")).getAll({ { L("PK_ID"), araSatis } }).size(), 1);
        QCOMPARE(PerakendeOrtami::kayitliCari(42).value(L("DEBIT")).toDouble(), bakiye);
        QCOMPARE(s->satisDetaylari.DETAYLAR.size(), 1);
        QVERIFY(s->islemHazir && s->kayitYapilabilir && !s->beklemeGoster);
        QVERIFY(!s->baslik().contains(L("SFT")));
    }

    // Each payment is one collection on its own cash box, or the sale's when it has none.
    void bolunmusOdeme()
    {
        KavLocalStorage().setLocalStorageString(L("personel"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { L("ID"), 5 }, { L("CS_REF"), 3 }, { L("SLSMAN_REF"), 9 } })));
        auto s = satis();
        M_BANK_ACC hesap;
        hesap.setDeger(L("LOGICALREF"), qint64(300));
        OdemeListesi kart;
        kart.ISLEM_TIPI = 4;
        kart.BANKA_HESAP = hesap;
        kart.VERILEN_TUTAR = 6;
        bekle(s->kaydet(std::nullopt, 1, QList<OdemeListesi> { nakit(4, 5), kart }));
        const QList<QVariantMap> t = tablo("M_COLLECTION_PAYMENT");
        QCOMPARE(t.size(), 2);
        QCOMPARE(t.at(0).value(L("M_TYPE")).toLongLong(), qint64(1));
        QCOMPARE(t.at(0).value(L("CSCARD_ID")).toLongLong(), qint64(5));
        QCOMPARE(t.at(0).value(L("TOTAL")).toDouble(), 4.0);
        QCOMPARE(t.at(1).value(L("M_TYPE")).toLongLong(), qint64(4));
        QCOMPARE(t.at(1).value(L("BANKACC_REF")).toLongLong(), qint64(300));
        QCOMPARE(t.at(1).value(L("TOTAL")).toDouble(), 6.0);
    }

    // A second press while the first save runs does nothing: one invoice with its two teas
    // and payments equal to its total, the dialog or question of the first press only, and
    // no line left behind to be sold again. The first save is held in its pause.
    void ikinciBasisTekSatis_data()
    {
        QTest::addColumn<int>("ilk"); // a key's command; 0: the account transfer
        QTest::addColumn<int>("ikinci");
        QTest::addColumn<int>("tahsilat");
        QTest::newRow("cash twice") << int(Qt::Key_F1) << int(Qt::Key_F1) << 1;
        QTest::newRow("card twice") << int(Qt::Key_F2) << int(Qt::Key_F2) << 1;
        QTest::newRow("split payment twice") << int(Qt::Key_F4) << int(Qt::Key_F4) << 2;
        QTest::newRow("cash, then split payment") << int(Qt::Key_F1) << int(Qt::Key_F4) << 1;
        QTest::newRow("account transfer twice") << 0 << 0 << 0;
        QTest::newRow("cash, then park") << int(Qt::Key_F1) << int(Qt::Key_F6) << 1;
        QTest::newRow("cash, then clear the list") << int(Qt::Key_F1) << int(Qt::Key_F10) << 1;
    }
    void ikinciBasisTekSatis()
    {
        QFETCH(int, ilk);
        QFETCH(int, ikinci);
        QFETCH(int, tahsilat);
        auto s = satis(2);
        M_BANK_ACC hesap;
        hesap.setDeger(L("LOGICALREF"), qint64(300));
        s->bankaHesapListesi = { hesap };
        if (ilk == 0)
            s->secilenCari = std::make_shared<M_CLCARD>(PerakendeOrtami::cari(50));
        m_cevaplar.insert(
            L("DetayliOdemePage"), DetayliOdemePage::odemelerJson({ nakit(5), nakit(15) }));
        if (ilk == 0)
            m_betik->onay(true);
        bool tut = true;
        int tutulan = 0;
        s->duraklat = [&tut, &tutulan](int) -> QCoro::Task<void> {
            ++tutulan;
            while (tut)
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        };
        const auto bas = [&s](int tus) { return tus ? s->komutCalistir(tus) : s->cariHesabaAktar(); };
        auto birinci = bas(ilk);
        QTRY_VERIFY(tutulan > 0);
        const bool tusAlinirdi = s->tusKabul(Qt::Key_F1);
        auto ikincisi = bas(ikinci);
        QTest::qWait(30);
        tut = false;
        bekle(std::move(birinci));
        bekle(std::move(ikincisi));
        QVERIFY(!tusAlinirdi);
        const QList<QVariantMap> fisler = tablo("M_ORDER_FICHE");
        QCOMPARE(fisler.size(), 1);
        QCOMPARE(fisler.first().value(L("NETTOTAL")).toDouble(), 20.0);
        const QList<QVariantMap> satirlar = tablo("M_ORDER_LINE", "ORDFICHEREF > 0");
        QCOMPARE(satirlar.size(), 1);
        QCOMPARE(satirlar.first().value(L("AMOUNT")).toDouble(), 2.0);
        QVERIFY(bekleyenSatirlar().isEmpty());
        const QList<QVariantMap> t = tablo("M_COLLECTION_PAYMENT");
        QCOMPARE(t.size(), tahsilat);
        double odenen = 0;
        for (const QVariantMap &o : t)
            odenen += o.value(L("TOTAL")).toDouble();
        QCOMPARE(odenen, tahsilat ? 20.0 : 0.0);
        QCOMPARE(m_acilan.count(L("DetayliOdemePage")), ilk == int(Qt::Key_F4) ? 1 : 0);
        QCOMPARE(m_betik->sorulanlar.size(), ilk == 0 ? 1 : 0);
        QVERIFY(s->tusKabul(Qt::Key_F1));
        QVERIFY(s->islemHazir && s->kayitYapilabilir);
    }

    // The payments of a sale never come to more than it: a tea of 10 paid 4 + 6 is saved,
    // 4 + 7 = 11 or 15 in one is refused with nothing written and the sale left on screen;
    // 3.33 + 3.33 + 3.34 is 10 to the cent.
    void odemelerToplamiAsamaz_data()
    {
        QTest::addColumn<QList<double>>("tutarlar");
        QTest::addColumn<bool>("kaydedilir");
        QTest::newRow("equal") << QList<double> { 4, 6 } << true;
        QTest::newRow("thirds to the cent") << QList<double> { 3.33, 3.33, 3.34 } << true;
        QTest::newRow("less, the rest on account") << QList<double> { 4 } << true;
        QTest::newRow("one more") << QList<double> { 4, 7 } << false;
        QTest::newRow("one payment above") << QList<double> { 15 } << false;
        QTest::newRow("a cent above") << QList<double> { 4, 6.01 } << false;
    }
    void odemelerToplamiAsamaz()
    {
        QFETCH(QList<double>, tutarlar);
        QFETCH(bool, kaydedilir);
        auto s = satis();
        QList<OdemeListesi> odemeler;
        for (double t : tutarlar)
            odemeler << nakit(t, 5);
        if (!kaydedilir)
            m_betik->onay(true);
        bekle(s->kaydet(std::nullopt, 1, odemeler));
        QCOMPARE(tablo("M_ORDER_FICHE").size(), kaydedilir ? 1 : 0);
        QCOMPARE(tablo("M_COLLECTION_PAYMENT").size(), kaydedilir ? tutarlar.size() : 0);
        QCOMPARE(m_betik->sorulanlar.size(), kaydedilir ? 0 : 1);
        if (!kaydedilir) {
            QCOMPARE(bekleyenSatirlar().size(), 1);
            QVERIFY(s->islemHazir);
        }
    }

    // The header carries the amounts the screen shows, to the cent, and its discount on the
    // gross's basis: gross less discount is the discounted total, and that with its VAT is
    // the net, which the one collection pays. The lines: tea 231 with 10 % VAT in it, two;
    // a pack of 12 cheese at 1140 plus 1 % VAT, 10 % off; olive oil at 10,45 $ with 10 %
    // VAT in it at 34,30, four, 10 % off.
    void baslikTutarlari_data()
    {
        QTest::addColumn<QList<int>>("satirlar");
        QTest::addColumn<double>("brut");
        QTest::addColumn<double>("indirim");
        QTest::addColumn<double>("araToplam");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<double>("net");
        // 462 / 1,1 = 420 gross, 42 VAT
        QTest::newRow("VAT included") << QList<int> { 0 } << 420.0 << 0.0 << 420.0 << 42.0 << 462.0;
        // 114 off 1140 (the line shows it with VAT, 115,14), 1026 + 10,26 VAT
        QTest::newRow("VAT excluded, a pack, a discount")
            << QList<int> { 1 } << 1140.0 << 114.0 << 1026.0 << 10.26 << 1036.26;
        // 4 × 358,435 / 1,1 = 1303,40; 130,34 off; 1173,06 + 117,306 VAT = 1290,366
        QTest::newRow("a converted price, a discount")
            << QList<int> { 2 } << 1303.4 << 130.34 << 1173.06 << 117.31 << 1290.37;
        // 42 + 10,26 + 117,306 = 169,566 VAT; 2619,06 + 169,566 = 2788,626
        QTest::newRow("all three") << QList<int> { 0, 1, 2 } << 2863.4 << 244.34 << 2619.06 << 169.57 << 2788.63;
    }
    void baslikTutarlari()
    {
        QFETCH(QList<int>, satirlar);
        QFETCH(double, brut);
        QFETCH(double, indirim);
        QFETCH(double, araToplam);
        QFETCH(double, kdv);
        QFETCH(double, net);
        Static::dovizListesi() = { QVariantMap { { L("DovizTipi"), 1 }, { L("EfektifSatis"), 34.3 } } };
        const char *ekle = "insert into M_VW_ITEMS_HS_TEMP (LOGICALREF, CODE, NAME, UNITLINEREF, UNITLINE_NAME, "
                           "B2CCODE, PRICE, INCVAT, VAT, PRICE_CURRTYP, MAINUNIT, KALAN, UNITSETREF) "
                           "values (?,?,?,?,?,'0',?,?,?,?,1,50,1)";
        BelgeGirisOrtami::sql(ekle, { 21, L("S21"), L("Çay"), 1, L("ADET"), 231.0, 1, 10.0, 160 });
        BelgeGirisOrtami::sql(ekle, { 22, L("S22"), L("Peynir"), 2, L("KOLI"), 1140.0, 0, 1.0, 160 });
        BelgeGirisOrtami::sql(ekle, { 23, L("S23"), L("Zeytinyağı"), 1, L("ADET"), 10.45, 1, 10.0, 1 });
        const struct
        {
            qint64 ref;
            double miktar;
            double iskonto;
        } kalemler[] = { { 21, 2, 0 }, { 22, 1, 10 }, { 23, 4, 10 } };
        auto s = durum();
        for (int i : satirlar) {
            const QVariantMap urun = BllStokKartiHs().getAll({ { L("LOGICALREF"), kalemler[i].ref } }).first();
            PerakendeSatirSecenekleri secenek;
            secenek.iskonto1 = kalemler[i].iskonto;
            bekle(s->siparisDetayEkle(urun, kalemler[i].miktar, std::nullopt, std::nullopt, true, secenek));
        }
        QCOMPARE(s->satisDetaylari.DETAYLAR.size(), satirlar.size());
        bekle(s->kaydet(std::nullopt, 1, std::nullopt));
        const QList<QVariantMap> fisler = tablo("M_ORDER_FICHE");
        QCOMPARE(fisler.size(), 1);
        const QVariantMap f = fisler.first();
        QCOMPARE(f.value(L("GROSSTOTAL")).toDouble(), brut);
        QCOMPARE(f.value(L("TOTALDISCOUNTS")).toDouble(), indirim);
        QCOMPARE(f.value(L("TOTALDISCOUNTED")).toDouble(), araToplam);
        QCOMPARE(f.value(L("TOTALVAT")).toDouble(), kdv);
        QCOMPARE(f.value(L("NETTOTAL")).toDouble(), net);
        const QList<QVariantMap> tahsilatlar = tablo("M_COLLECTION_PAYMENT");
        QCOMPARE(tahsilatlar.size(), 1);
        QCOMPARE(tahsilatlar.first().value(L("TOTAL")).toDouble(), net);
        QVERIFY(s->baslik().endsWith(L("| SFT :  ") + Ortak::formatMoney(net)));
    }

    // A sale paid by cash then card through the split-payment dialog reaches the ERP once by
    // the next push: the invoice with its lines and its two collections; a later push sends
    // nothing again. With and without the service's state checks.
    void bolunmusSatisBirKezGider_data()
    {
        QTest::addColumn<QString>("versiyon");
        QTest::newRow("state checks") << L("5.1.0");
        QTest::newRow("no state checks") << L("1.0");
    }
    void bolunmusSatisBirKezGider()
    {
        QFETCH(QString, versiyon);
        servisVersiyonu() = versiyon;
        SahteErp erp(*m_o->servis);
        KavLocalStorage().setLocalStorageString(L("personel"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { L("ID"), 5 }, { L("CS_REF"), 3 }, { L("SLSMAN_REF"), 9 } })));
        auto s = satis(2);
        M_BANK_ACC hesap;
        hesap.setDeger(L("LOGICALREF"), qint64(300));
        s->bankaHesapListesi = { hesap };
        // the real dialog: 4 on the user's own cash box, then the rest by card
        SayfaKayitlari::acici() = [this](const QString &sinif, const QVariantMap &a) -> QCoro::Task<QVariant> {
            m_acilan << sinif;
            if (sinif != L("DetayliOdemePage"))
                co_return m_cevaplar.value(sinif);
            std::unique_ptr<DetayliOdemePage> sayfa(static_cast<DetayliOdemePage *>(DetayliOdemePage::argumanlardan(a)));
            DetayliOdemePageState &o = sayfa->state();
            std::optional<QList<OdemeListesi>> kapanan;
            o.kapat = [&kapanan](const QList<OdemeListesi> &l) { kapanan = l; };
            o.verilen = 4;
            o.kasaSecildi(0);
            co_await o.bankaSecildi();
            co_return kapanan ? QVariant(DetayliOdemePage::odemelerJson(*kapanan)) : QVariant();
        };
        bekle(s->detayliOdemeModal());
        QCOMPARE(m_acilan.count(L("DetayliOdemePage")), 1);
        QCOMPARE(tablo("M_ORDER_FICHE").size(), 1);
        const QString guid = tablo("M_ORDER_FICHE").first().value(L("GUID")).toString();
        const int satirSayisi = int(tablo("M_ORDER_LINE").size());
        QCOMPARE(tablo("M_COLLECTION_PAYMENT").size(), 2);

        const QString belgeYolu = QStringLiteral("/api/Belge/SiparisKaydet");
        {
            Sync sync;
            bekle(sync.sunucuyaGonder());
        }
        QCOMPARE(erp.belgeler.size(), 1);
        QVERIFY(erp.belgeler.contains(guid));
        QCOMPARE(erp.belgeler.value(guid).value(L("ORDER_DETAILS")).toList().size(), satirSayisi);
        QCOMPARE(erp.tahsilatlar.size(), 2);
        QList<double> tutarlar;
        for (const QVariantMap &t : std::as_const(erp.tahsilatlar))
            tutarlar << KavDeger::sayi(t.value(L("TOTAL")));
        std::sort(tutarlar.begin(), tutarlar.end());
        QCOMPARE(tutarlar, (QList<double> { 4.0, 16.0 }));
        for (const QVariantMap &f : tablo("M_ORDER_FICHE"))
            QCOMPARE(f.value(L("IS_SYNC")).toInt(), 1);
        for (const QVariantMap &t : tablo("M_COLLECTION_PAYMENT"))
            QCOMPARE(t.value(L("IS_SYNC")).toInt(), 1);

        // documents sent, not posts: a push with nothing to send posts an empty list, and the
        // campaign engine's trial saves go to the same path
        const auto gonderimler = [this, belgeYolu] {
            int n = 0;
            for (const FakeService::Istek &i : m_o->servis->isteklerYolu(belgeYolu))
                if (i.form.value(L("kayitKontrol")) != L("true"))
                    n += int(KavJson::parse(i.form.value(L("eklenecek_siparisler")).toUtf8()).toList().size());
            return n;
        };
        const int belgeGonderimi = gonderimler();
        {
            Sync sync;
            bekle(sync.sunucuyaGonder());
        }
        QCOMPARE(gonderimler(), belgeGonderimi);
        QCOMPARE(erp.tekrarBelge, 0);
        QCOMPARE(erp.tekrarTahsilat, 0);
        QCOMPARE(erp.belgeler.size(), 1);
        QCOMPARE(erp.tahsilatlar.size(), 2);
    }

    // A return in register mode takes the direct road and pays back; the return and its
    // refund leave the customer owing what it owed before.
    void iadeDogrudanYol()
    {
        sistem("PERAKENDE_VARSAYILAN_ISLEM", 2);
        Static::ayarlarJson().insert(L("PRINTER_TYPE"), 2);
        const QVariantMap once = PerakendeOrtami::kayitliCari(42);
        auto s = satis();
        s->iadeModu = true;
        bekle(s->kaydet(std::nullopt, 1, std::nullopt));
        const QVariantMap sonra = PerakendeOrtami::kayitliCari(42);
        QCOMPARE(sonra.value(L("DEBIT")).toDouble(), once.value(L("DEBIT")).toDouble() + 10.0);
        QCOMPARE(sonra.value(L("CREDIT")).toDouble(), once.value(L("CREDIT")).toDouble() + 10.0);
        QCOMPARE(tablo("M_ORDER_FICHE").size(), 1);
        QCOMPARE(tablo("M_ORDER_FICHE").first().value(L("TRCODE")).toLongLong(), qint64(2));
        QCOMPARE(tablo("M_COLLECTION_PAYMENT").first().value(L("CP_TYPE")).toLongLong(), qint64(2));
        QVERIFY(m_cihaz->mesajlarYolu(yazarkasaYolu).isEmpty());
        QVERIFY(m_diyalog->kayitlar.isEmpty());
        QVERIFY(!s->iadeModu);
    }

    // The lines go to the ERP with the document's own code: a return's as a return, never
    // as goods sold under a return's header.
    void satirlarBelgeninKoduyla_data()
    {
        QTest::addColumn<bool>("iade");
        QTest::addColumn<qint64>("kod");
        QTest::newRow("sale") << false << qint64(7);
        QTest::newRow("return") << true << qint64(2);
    }
    void satirlarBelgeninKoduyla()
    {
        QFETCH(bool, iade);
        QFETCH(qint64, kod);
        auto s = satis();
        s->iadeModu = iade;
        bekle(s->kaydet(std::nullopt, 1, std::nullopt));
        QCOMPARE(tablo("M_ORDER_FICHE").size(), 1);
        const QVariantMap baslik = tablo("M_ORDER_FICHE").first();
        QCOMPARE(baslik.value(L("TRCODE")).toLongLong(), kod);
        const QList<QVariantMap> satirlar
            = tablo("M_ORDER_LINE", qPrintable(L("ORDFICHEREF = %1").arg(baslik.value(L("PK_ID")).toLongLong())));
        QVERIFY(!satirlar.isEmpty());
        for (const QVariantMap &m : satirlar)
            QCOMPARE(m.value(L("TRCODE")).toLongLong(), kod);
    }

    // A parked sale is saved as what it was rung up as, whatever mode the screen is in when
    // it is resumed, also after a restart: sold goods are never refunded, nor returns sold.
    void araSatisKendiTuruyle_data()
    {
        QTest::addColumn<bool>("iade"); // the tea is rung up as a return
        QTest::addColumn<bool>("yenidenAc"); // the screen is opened anew before resuming
        QTest::addColumn<qint64>("trCode");
        QTest::newRow("sale resumed in return mode") << false << false << qint64(7);
        QTest::newRow("return resumed in sale mode") << true << false << qint64(2);
        QTest::newRow("sale after a restart") << false << true << qint64(7);
        QTest::newRow("return after a restart") << true << true << qint64(2);
    }
    void araSatisKendiTuruyle()
    {
        QFETCH(bool, iade);
        QFETCH(bool, yenidenAc);
        QFETCH(qint64, trCode);
        auto s = durum();
        if (iade) {
            m_betik->onay(true);
            bekle(s->iadeDugmesi());
            QVERIFY(s->iadeModu);
        }
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        const QVariantMap cay = s->aktifAraSatis;
        // parked, and the screen turned to the other mode on an empty sale
        bekle(s->araSatis());
        QVERIFY(pk(s->aktifAraSatis) != pk(cay));
        m_betik->onay(true);
        bekle(s->iadeDugmesi());
        QCOMPARE(s->iadeModu, !iade);
        if (yenidenAc) {
            s = durum();
            QCOMPARE(pk(s->aktifAraSatis), pk(cay));
        } else {
            QVariantMap satir;
            for (const QVariantMap &a : std::as_const(s->araSatisListesi))
                if (pk(a) == pk(cay))
                    satir = a;
            QVERIFY(!satir.isEmpty());
            bekle(s->araSatisSec(satir));
        }
        QCOMPARE(s->iadeModu, iade);
        QCOMPARE(s->satisDetaylari.GENEL_TOPLAM, 10.0);
        bekle(s->kaydet(std::nullopt, 1, std::nullopt));
        const QList<QVariantMap> fisler = tablo("M_ORDER_FICHE");
        QCOMPARE(fisler.size(), 1);
        QCOMPARE(fisler.first().value(L("TRCODE")).toLongLong(), trCode);
        QCOMPARE(fisler.first().value(L("NETTOTAL")).toDouble(), 10.0);
        // the other, empty sale stays parked in its own mode
        QCOMPARE(s->araSatisListesi.size(), 1);
        QCOMPARE(s->iadeModu, !iade);
    }

    // ---- the register road ----

    void yazarkasa_data()
    {
        QTest::addColumn<QString>("cevap"); // "" silence, "kapat" the link closes
        QTest::addColumn<bool>("evet");
        QTest::addColumn<int>("belge");
        QTest::addColumn<QString>("belgeNo");
        QTest::addColumn<QString>("soru");
        const QString jsonObj = QString::fromUtf8(KavJson::yaz(
            QVariantMap { { L("retModel"), QVariantMap { { L("ZNo"), 12 }, { L("FNo"), 345 } } } }));
        const QString tamam = QString::fromUtf8(KavJson::yaz(QVariantMap { { L("Mesaj"), L("1") }, { L("JsonObj"), jsonObj } }));
        QTest::newRow("registered") << tamam << true << 1 << L("12-345") << QString();
        QTest::newRow("register says no") << L(R"({"Mesaj":"2"})") << true << 0 << QString() << QString();
        QTest::newRow("payment failed, kept") << L(R"({"Mesaj":"0"})") << true << 1 << L("B-7") << L("Ödeme Hatası");
        QTest::newRow("payment failed, dropped") << L(R"({"Mesaj":"0"})") << false << 0 << QString() << L("Ödeme Hatası");
        QTest::newRow("silence") << QString() << false << 0 << QString() << L("Yazarkasa bağlantı hatası");
        QTest::newRow("link closed, kept") << L("kapat") << true << 1 << L("B-7") << L("Yazarkasa bağlantı hatası");
    }
    void yazarkasa()
    {
        QFETCH(QString, cevap);
        QFETCH(bool, evet);
        QFETCH(int, belge);
        QFETCH(QString, belgeNo);
        QFETCH(QString, soru);
        sistem("PERAKENDE_VARSAYILAN_ISLEM", 2);
        sistem("PER_SON_ISLEM_DOGRULUK_KONTROL", true);
        Static::ayarlarJson().insert(L("PRINTER_TYPE"), 2);
        m_cevaplar.insert(L("IslemOnayPage"),
            QVariantMap { { L("BELGE_NO"), L("B-7") }, { L("FIS_NO"), L("F-1") }, { L("FIS_NO_TAHSILAT"), QString() },
                { L("KASA_ID"), 3 }, { L("OZEL_KOD"), QString() }, { L("YETKI_KOD"), QString() } });
        m_diyalog->cevap = evet;
        FakeDeviceService *cihaz = m_cihaz.get();
        m_cihaz->cevapla(yazarkasaYolu, [cevap, cihaz](const QString &m) -> QStringList {
            if (json(m).value(L("ISLEM")).toInt() != 1)
                return {};
            if (cevap == L("kapat")) {
                QTimer::singleShot(0, cihaz, [cihaz] { cihaz->kapat(yazarkasaYolu); });
                return {};
            }
            return cevap.isEmpty() ? QStringList() : QStringList { cevap };
        });
        auto s = satis();
        // Only silence has to wait the limit out; an answer comes however busy the machine is.
        const bool yanitlar = !cevap.isEmpty() && cevap != L("kapat");
        s->yazarkasaSuresiMs = yanitlar ? 60000 : 300;
        bekle(s->kaydet(std::nullopt, 1, std::nullopt));
        QVERIFY(!s->beklemeGoster);
        QCOMPARE(json(m_cihaz->mesajlarYolu(yazarkasaYolu).value(0).metin).value(L("ISLEM")).toInt(), 1);
        QCOMPARE(tablo("M_ORDER_FICHE").size(), belge);
        if (belge)
            QCOMPARE(tablo("M_ORDER_FICHE").first().value(L("DOCODE")).toString(), belgeNo);
        QCOMPARE(bekleyenSatirlar().size(), belge ? 0 : 1);
        QCOMPARE(m_diyalog->kayitlar.isEmpty() ? QString() : m_diyalog->kayitlar.first().baslik, soru);
        // the title's last slip is a stored one
        QCOMPARE(s->sonFisTutari, belge ? 10.0 : 0.0);
        if (cevap == L(R"({"Mesaj":"0"})")) {
            // the register is told to cancel the receipt
            [&] {
                QTRY_VERIFY_WITH_TIMEOUT(m_cihaz->mesajlarYolu(yazarkasaYolu).size() >= 2, 30000);
            }();
            QCOMPARE(json(m_cihaz->mesajlarYolu(yazarkasaYolu).last().metin).value(L("ISLEM")).toInt(), 2);
        }
        QVERIFY(s->islemHazir && s->kayitYapilabilir);
    }

    // Without the device service's address the register can never answer: the cashier is
    // told at once, nothing is stored, no "save anyway?" is asked and the sale stays.
    void servisAdresiYoksa_data()
    {
        QTest::addColumn<QVariant>("adres"); // null: not set at all
        QTest::newRow("not set") << QVariant();
        QTest::newRow("empty") << QVariant(QString());
        QTest::newRow("blank") << QVariant(L("  "));
    }
    void servisAdresiYoksa()
    {
        QFETCH(QVariant, adres);
        sistem("PERAKENDE_VARSAYILAN_ISLEM", 2);
        Static::ayarlarJson().insert(L("PRINTER_TYPE"), 2);
        if (adres.isNull())
            Static::ayarlarJson().remove(L("YAZICI_SERVIS_ADRESI"));
        else
            Static::ayarlarJson().insert(L("YAZICI_SERVIS_ADRESI"), adres);
        auto s = satis();
        s->yazarkasaSuresiMs = 300;
        const qint64 araSatis = s->aktifAraSatis.value(L("PK_ID")).toLongLong();
        auto is = s->kaydet(std::nullopt, 1, std::nullopt);
        QDialog *d = KwTest::acikDiyalog(5000);
        QVERIFY(d);
        const QString metin = KwTest::metinler(d).join('|');
        QVERIFY2(metin.contains(Static::getLangData(L("Yazarkasa bağlantı hatası"))), qPrintable(metin));
        QVERIFY2(metin.contains(Static::getLangData(L("yazarkasa_servis_adresi_yok"))), qPrintable(metin));
        d->done(QDialog::Accepted);
        bekle(std::move(is));
        QVERIFY(m_diyalog->kayitlar.isEmpty());
        QVERIFY(tablo("M_ORDER_FICHE").isEmpty());
        QVERIFY(tablo("M_COLLECTION_PAYMENT").isEmpty());
        QCOMPARE(bekleyenSatirlar().size(), 1);
        QCOMPARE(s->satisDetaylari.DETAYLAR.size(), 1);
        QCOMPARE(BaseRepository(L("M_ARASATIS")).getAll({ { L("PK_ID"), araSatis } }).size(), 1);
        QVERIFY(s->islemHazir && s->kayitYapilabilir && !s->beklemeGoster);
        QVERIFY(m_cihaz->mesajlarYolu(yazarkasaYolu).isEmpty());
    }

    // With no device service a link left from an earlier command has already failed: the
    // cashier is asked at once, not when the limit runs out.
    void olmusBaglantiBeklenmez()
    {
        sistem("PERAKENDE_VARSAYILAN_ISLEM", 2);
        m_cihaz.reset();
        KavWebSocket().wsConnectYazarkasa();
        QPointer<QWebSocket> eski = yazarkasaKanali();
        QVERIFY(eski);
        QTRY_COMPARE(eski->state(), QAbstractSocket::UnconnectedState);
        auto s = satis();
        s->yazarkasaSuresiMs = 90000;
        m_diyalog->cevap = false;
        QElapsedTimer sure;
        sure.start();
        bekle(s->kaydet(std::nullopt, 1, std::nullopt));
        QVERIFY2(sure.elapsed() < 30000, qPrintable(QString::number(sure.elapsed())));
        QCOMPARE(m_diyalog->kayitlar.size(), 1);
        QCOMPARE(m_diyalog->kayitlar.first().baslik, L("Yazarkasa bağlantı hatası"));
        QVERIFY(tablo("M_ORDER_FICHE").isEmpty());
        QCOMPARE(bekleyenSatirlar().size(), 1);
        QVERIFY(s->islemHazir && s->kayitYapilabilir && !s->beklemeGoster);
    }

    // The register's question waits for the print dialog to close: never two at once.
    void yaziciAcikkenSorulmaz()
    {
        sistem("PERAKENDE_VARSAYILAN_ISLEM", 2);
        m_cihaz.reset();
        auto yazici = std::make_unique<AcikKalanYazici>();
        AcikKalanYazici *y = yazici.get();
        UygulamaIciYazici::ayarla(std::move(yazici));
        auto s = satis();
        m_diyalog->cevap = false;
        auto is = s->kaydet(std::nullopt, 1, std::nullopt);
        QTRY_VERIFY(y->acik);
        // the refused link has ended the wait
        QTRY_VERIFY(!yazarkasaKanali());
        QVERIFY(m_diyalog->kayitlar.isEmpty());
        y->birak = true;
        bekle(std::move(is));
        QCOMPARE(m_diyalog->kayitlar.size(), 1);
        QCOMPARE(m_diyalog->kayitlar.first().baslik, L("Yazarkasa bağlantı hatası"));
        QVERIFY(tablo("M_ORDER_FICHE").isEmpty());
    }

    // Closing the screen while it waits for the register ends the wait without a write.
    void yazarkasaBeklerkenKapanir()
    {
        sistem("PERAKENDE_VARSAYILAN_ISLEM", 2);
        Static::ayarlarJson().insert(L("PRINTER_TYPE"), 2);
        auto s = satis();
        PerakendePageState *p = s.get();
        auto is = p->kaydet(std::nullopt, 1, std::nullopt);
        QTRY_VERIFY(p->beklemeGoster);
        s.reset();
        bekle(std::move(is));
        QVERIFY(tablo("M_ORDER_FICHE").isEmpty());
        QVERIFY(m_diyalog->kayitlar.isEmpty());
    }

    // ---- numbering ----

    // Two sales in a row take consecutive numbers, and each written slip moves its series
    // once: the invoice's and the collection's.
    void ardisikNumaralar()
    {
        sistem("PERAKENDE_OTOMATIK_FIS_NO_GETIR", true);
        sistem("OTOMATIK_FIS_NO_GETIR_YEREL", true);
        BaseRepository seriler(L("M_DOC_NUMBER"));
        seriler.insertOrUpdate({ { L("DOC_TYPE"), 2 }, { L("OP_TYPE"), 7 }, { L("DOC_SERI"), L("PRK") },
                                   { L("DOC_NUMBER"), 5 }, { L("NUMBER_OF_CHAR"), 6 } },
            true);
        seriler.insertOrUpdate({ { L("DOC_TYPE"), 4 }, { L("OP_TYPE"), 1 }, { L("DOC_SERI"), L("THS") },
                                   { L("DOC_NUMBER"), 1 }, { L("NUMBER_OF_CHAR"), 6 } },
            true);
        auto s = satis();
        bekle(s->kaydet(std::nullopt, 1, QList<OdemeListesi> { nakit(4), nakit(6) }));
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        bekle(s->kaydet(std::nullopt, 1, std::nullopt));
        const QList<QVariantMap> fisler = tablo("M_ORDER_FICHE");
        QCOMPARE(fisler.size(), 2);
        QCOMPARE(fisler.at(0).value(L("FICHENO")).toString(), L("PRK006"));
        QCOMPARE(fisler.at(1).value(L("FICHENO")).toString(), L("PRK007"));
        QStringList tahsilatNolari;
        for (const QVariantMap &t : tablo("M_COLLECTION_PAYMENT"))
            tahsilatNolari << t.value(L("FICHE_NO")).toString();
        QCOMPARE(tahsilatNolari, (QStringList { L("THS002"), L("THS003"), L("THS004") }));
        QCOMPARE(tablo("M_DOC_NUMBER", "DOC_TYPE = 2").first().value(L("DOC_NUMBER")).toLongLong(), qint64(7));
        QCOMPARE(tablo("M_DOC_NUMBER", "DOC_TYPE = 4").first().value(L("DOC_NUMBER")).toLongLong(), qint64(4));
    }

    // ---- display and register commands ----

    // With the customer display on, every listing sends the lines to it.
    void musteriEkrani()
    {
        sistem("PERAKENDE_2_EKRAN_AKTIFLIK", true);
        auto s = satis();
        const QString ekran = QStringLiteral("/d:3010/ekran");
        QTRY_VERIFY_WITH_TIMEOUT(!m_cihaz->mesajlarYolu(ekran).isEmpty(), 30000);
        const int once = int(m_cihaz->mesajlarYolu(ekran).size());
        bekle(s->stokListesiMetod(false, true, L("8690001")));
        QTRY_VERIFY_WITH_TIMEOUT(m_cihaz->mesajlarYolu(ekran).size() > once, 30000);
        const QVariantMap m = json(m_cihaz->mesajlarYolu(ekran).last().metin);
        QCOMPARE(m.value(L("ISLEM")).toInt(), 300);
        QCOMPARE(json(m.value(L("TEXT")).toString()).value(L("GENEL_TOPLAM")).toDouble(), 20.0);
    }

    // Without the device service every listing opens the display link anew and it fails:
    // each link it replaces is freed, none is left behind per opening or scan.
    void musteriEkraniServisYokken()
    {
        sistem("PERAKENDE_2_EKRAN_AKTIFLIK", true);
        m_cihaz.reset(); // nothing listens on the address any more
        const auto baglantilar
            = [] { return qApp->findChildren<QWebSocket *>(Qt::FindDirectChildrenOnly).size(); };
        const qsizetype once = baglantilar();
        for (int acilis = 0; acilis < 3; ++acilis) {
            auto s = satis();
            for (int i = 0; i < 4; ++i)
                bekle(s->stokListesiMetod(false, true, L("8690001")));
        }
        // the display's link and the scale's, at most
        QTRY_VERIFY2_WITH_TIMEOUT(baglantilar() <= once + 2, qPrintable(QString::number(baglantilar())), 10000);
    }

    // A receipt needs a printer: the device service with a print kind chosen, or the
    // program's own Bluetooth or PDF printer. Without one the cashier is told that the
    // receipt was not printed (a sale is stored as always), and no print is started that
    // would write nothing.
    void yaziciSecilmemis_data()
    {
        QTest::addColumn<int>("yaziciTuru");
        QTest::addColumn<int>("mod");
        QTest::addColumn<bool>("satis"); // the sale; otherwise the print without saving
        QTest::addColumn<bool>("uyari");
        QTest::newRow("device service, no print kind, sale") << 2 << 1 << true << true;
        QTest::newRow("device service, no print kind, print only") << 2 << 1 << false << true;
        QTest::newRow("unknown printer kind") << 7 << 4 << true << true;
        QTest::newRow("PDF, no print kind") << 1 << 1 << true << false;
        QTest::newRow("Bluetooth, print only") << 0 << 4 << false << false;
    }
    void yaziciSecilmemis()
    {
        QFETCH(int, yaziciTuru);
        QFETCH(int, mod);
        QFETCH(bool, satis);
        QFETCH(bool, uyari);
        sistem("PERAKENDE_VARSAYILAN_ISLEM", mod);
        Static::ayarlarJson().insert(L("PRINTER_TYPE"), yaziciTuru);
        auto yazici = std::make_unique<SayanYazici>();
        SayanYazici *y = yazici.get();
        UygulamaIciYazici::ayarla(std::move(yazici));
        auto s = this->satis();
        if (satis)
            bekle(s->kaydet(std::nullopt, 1, std::nullopt));
        else
            bekle(s->yazdirmaKisayol());
        if (uyari) {
            QTest::qWait(50);
            QCOMPARE(y->basilan, 0);
            QVERIFY(KwSnackBar::gorunen());
            QCOMPARE(KwSnackBar::gorunen()->findChild<QLabel *>(L("kwSnackMesaj"))->text(),
                Static::getLangData(L("perakende_yazici_secilmedi")));
        } else {
            QTRY_COMPARE(y->basilan, 1);
            QVERIFY(!KwSnackBar::gorunen());
        }
        QCOMPARE(tablo("M_ORDER_FICHE").size(), satis ? 1 : 0);
    }

    // The print shortcut in register mode sends an information slip, never a fiscal receipt,
    // and stores nothing.
    void kayitsizYazdirma()
    {
        sistem("PERAKENDE_VARSAYILAN_ISLEM", 2);
        Static::ayarlarJson().insert(L("PRINTER_TYPE"), 2);
        auto s = satis();
        bekle(s->yazdirmaKisayol());
        const QString yazici = QStringLiteral("/d:3010/yazici");
        QTRY_VERIFY_WITH_TIMEOUT(!m_cihaz->mesajlarYolu(yazici).isEmpty(), 30000);
        QCOMPARE(json(m_cihaz->mesajlarYolu(yazici).first().metin).value(L("ISLEM")).toInt(), 100);
        QVERIFY(m_cihaz->mesajlarYolu(yazarkasaYolu).isEmpty());
        QVERIFY(tablo("M_ORDER_FICHE").isEmpty());
        QCOMPARE(bekleyenSatirlar().size(), 1);
    }
};

KAV_TEST(PerakendeKayitTest)
#include "tst_PerakendeKayitTest.moc"
