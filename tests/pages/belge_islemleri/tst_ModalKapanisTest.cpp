#include "BelgeGirisOrtami.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "fatura_fis_islemleri/DriverListPage.h"
#include "fatura_fis_islemleri/SatisOnayPenceresiPage.h"
#include "fatura_fis_kalem_detay/FaturaFisKalemDetayPage.h"
#include "seri_lot/TopluSeriLotEklePage.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <qcoro/qcorotimer.h>

namespace {
QVariantMap takipliUrun()
{
    return { { L("LOGICALREF"), 7 }, { L("NAME"), L("Çay") }, { L("TRACKTYPE"), 1 } };
}
} // namespace

// The entry screen's modal pages closed while a step waits: the late answer touches
// nothing of the closed page. The sale window also refuses a quantity that is no number.
class ModalKapanisTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;

    // The service answers the next request late.
    void gecCevap(const QString &yol, const QVariant &cevap)
    {
        m_o->servis->sonucVer(yol, 1, cevap);
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas, 1);
    }

    // A picker that answers after the page that opened it has gone.
    static void gecSecici(const QVariant &cevap)
    {
        SayfaKayitlari::acici() = [cevap](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(200));
            co_return cevap;
        };
    }

private Q_SLOTS:
    void init() { m_o = std::make_unique<BelgeGirisOrtami>(); }
    void cleanup()
    {
        Static::ayarlarJson().remove(L("SON_SATIS_FIYATI_GETIR"));
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_o.reset();
    }

    void satisPenceresiFiyatBeklerken()
    {
        Static::ayarlarJson().insert(L("SON_SATIS_FIYATI_GETIR"), true);
        gecCevap(L("/api/Malzeme/UrunFiyatGetirSonSatis"), QVariantList { QVariantMap { { L("PRICE"), 5.0 } } });
        auto *p = new SatisOnayPenceresiPage(BelgeGirisOrtami::urun(7), BelgeGirisOrtami::cari(), 2);
        QTRY_COMPARE(m_o->servis->isteklerYolu(L("/api/Malzeme/UrunFiyatGetirSonSatis")).size(), 1);
        delete p;
        QTest::qWait(500);
    }

    void satisPenceresiDigerFiyatlarAcikken()
    {
        // the signed-in administrator may pick other prices
        gecSecici(QVariantMap { { L("PRICE"), 9.0 } });
        auto *p = new SatisOnayPenceresiPage(BelgeGirisOrtami::urun(7), BelgeGirisOrtami::cari(), 2);
        QTest::qWait(0);
        auto bekleyen = p->state().digerFiyatlar();
        delete p;
        QTest::qWait(400);
    }

    void surucuListesiBeklerken()
    {
        gecCevap(L("/api/tanimlamalar/drivers"), QVariantList { QVariantMap { { L("NAME"), L("Ali") } } });
        auto *p = new DriverListPage;
        QTRY_COMPARE(m_o->servis->isteklerYolu(L("/api/tanimlamalar/drivers")).size(), 1);
        delete p;
        QTest::qWait(500);
    }

    void kalemDetayHesaplayiciAcikken()
    {
        gecSecici(QVariantMap { { L("birimFiyat"), 5.0 }, { L("kdvDahil"), 0 } });
        M_ORDER_LINE s;
        s.setDeger(L("PRICE"), 10.0);
        s.setDeger(L("AMOUNT"), 1.0);
        QWidget *w = SayfaKayitlari::yap(L("FaturaFisKalemDetayPage"),
            { { L("siparisDetay"), s.toJson() }, { L("mType"), 2 }, { L("cari"), BelgeGirisOrtami::cari().toJson() } });
        auto *p = qobject_cast<FaturaFisKalemDetayPage *>(w);
        QVERIFY(p);
        auto hesap = p->state().birimFiyatIslem();
        auto diger = p->state().digerFiyatlar();
        delete w;
        QTest::qWait(400);
    }

    // The pickers the entry screen opens over a line, closed while their first answer is on
    // its way.
    void acilirkenKapanir_data()
    {
        QTest::addColumn<QString>("sinif");
        QTest::addColumn<QVariantMap>("argumanlar");
        QTest::addColumn<QString>("yol");
        const QString giren = L("/api/Malzeme/GirenSeriLotHareketleri");
        QTest::newRow("received lots")
            << L("SeriLotListePage") << QVariantMap { { L("mod"), 1 }, { L("urun"), takipliUrun() } } << giren;
        QTest::newRow("definitions, reading the received lots")
            << L("SeriLotTanimlamalariPage")
            << QVariantMap { { L("mod"), 3 }, { L("urun"), takipliUrun() }, { L("girenSeriLotlar"), true } } << giren;
        QTest::newRow("definitions")
            << L("SeriLotTanimlamalariPage") << QVariantMap { { L("mod"), 2 }, { L("urun"), takipliUrun() } }
            << L("/api/malzeme/SeriLotAraHamKayitlar");
        QTest::newRow("variants") << L("UrunEklemeOnayPage")
                                  << QVariantMap { { L("stokKarti"), QVariantMap { { L("LOGICALREF"), 77 } } } }
                                  << L("/api/Varyant/UrunKategoriOzellikleri");
    }
    void acilirkenKapanir()
    {
        QFETCH(QString, sinif);
        QFETCH(QVariantMap, argumanlar);
        QFETCH(QString, yol);
        gecCevap(yol, QVariantList());
        QWidget *w = SayfaKayitlari::yap(sinif, argumanlar);
        QVERIFY(w);
        QTRY_COMPARE(m_o->servis->isteklerYolu(yol).size(), 1);
        delete w;
        QTest::qWait(500);
    }

    // The item's last prices, closed before the answer; the late answer asks for a new
    // token and the call is repeated without the closed page's client.
    void sonFiyatlarBeklerken()
    {
        KavLocalStorage depo;
        depo.setLocalStorageString(L("yetki"), L(R"({"YETKI_ROOT":{"MALZEME_YETKI":{"SON_SATIS_FIYATLARI":1}}})"));
        depo.setLocalStorageString(L("personel"), L(R"({"ID":5,"SLSMAN_USERNAME":"ali","SLSMAN_PASSWORD":"1"})"));
        m_o->servis->tokenVer();
        const QString yol = L("/api/Malzeme/StokSonAlisSatisFiyatGetir");
        m_o->servis->isleyici(yol, [](const FakeService::Istek &) {
            FakeService::Cevap c;
            c.status = 401;
            c.gecikmeMs = 300;
            return c;
        });
        QWidget *w = SayfaKayitlari::yap(
            L("StokFiyatListesiPage"), { { L("urunAdi"), L("Çay") }, { L("stokId"), 7 }, { L("cariId"), 42 } });
        QVERIFY(w);
        QTRY_COMPARE(m_o->servis->isteklerYolu(yol).size(), 1);
        delete w;
        QTRY_COMPARE(m_o->servis->isteklerYolu(yol).size(), 2);
    }

    // Closed while the first of two codes is being created: the second is not sent.
    void topluSeriLotGonderilirken()
    {
        KwBetik betik;
        betik.onay(true);
        const QString yol = L("/api/Malzeme/SeriLotEkleGuncelle");
        gecCevap(yol, QString());
        auto *p = new TopluSeriLotEklePage(takipliUrun());
        p->findChild<QPlainTextEdit *>(L("kodlarAlani"))->setPlainText(L("A1\nA2"));
        p->findChild<QPushButton *>(L("onayButonu"))->click();
        QTRY_COMPARE(m_o->servis->isteklerYolu(yol).size(), 1);
        delete p;
        QTest::qWait(500);
        QCOMPARE(m_o->servis->isteklerYolu(yol).size(), 1);
    }

    // "0", "abc" and "2*3" give no line of 0: the window stays with a message.
    void satisPenceresiMiktari_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("zero") << L("0") << false;
        QTest::newRow("letters") << L("abc") << false;
        QTest::newRow("expression") << L("2*3") << false;
        QTest::newRow("comma decimal") << L("1,5") << true;
        QTest::newRow("grouped") << L("1.500,0") << true;
    }
    void satisPenceresiMiktari()
    {
        QFETCH(QString, metin);
        QFETCH(bool, kabul);
        SatisOnayPenceresiPage p(BelgeGirisOrtami::urun(7), BelgeGirisOrtami::cari(), 2);
        p.state().miktarMetni = metin;
        QCOMPARE(!p.state().onayEngeli().has_value(), kabul);
        // a typed price that is no number holds the window too
        p.state().miktarMetni = L("1");
        p.state().fiyatYazildi(L("on iki"));
        QVERIFY(p.state().onayEngeli().has_value());
        p.state().fiyatYazildi(L("1.500,0"));
        QVERIFY(!p.state().onayEngeli().has_value());
        QCOMPARE(p.state().sonuc().value(L("fiyatObje")).toMap().value(L("PRICE")).toDouble(), 1500.0);
    }
};

KAV_TEST(ModalKapanisTest)
#include "tst_ModalKapanisTest.moc"
