/*
 * Deletes pages of the entry screen while one of their coroutines still waits for the service or
 * for a picker, then keeps the event loop running until the late answer has come. Each case gets
 * its own BelgeGirisOrtami from init, arranges the delay before it creates the page, and deletes
 * the page once the wait has begun. Some cases need only to get through the late answer, while
 * others also count the requests logged after the page has gone. The last data-driven test keeps
 * its window alive, types into one field and compares the confirmed result with the text left in
 * it.
 */
#include "BelgeGirisOrtami.h"
#include "KavBekle.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSayiAlani.h"
#include "KwSnackBar.h"
#include "fatura_fis_islemleri/DriverListPage.h"
#include "fatura_fis_islemleri/SatisOnayPenceresiPage.h"
#include "fatura_fis_kalem_detay/FaturaFisKalemDetayPage.h"
#include "seri_lot/TopluSeriLotEklePage.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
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
        // Call this before the page is created, since a page may send its request while opening.
        // The fault is not tied to yol: it slows one request, whichever comes first. Callers wait
        // 500 ms after the delete, which has to stay longer than the 300 ms set here or the case
        // would end before the answer arrives.
        m_o->servis->sonucVer(yol, 1, cevap);
        m_o->servis->yavasGecikmeMs = 300;
        m_o->servis->arizaEkle(FakeService::Ariza::Yavas, 1);
    }

    // A picker that answers after the page that opened it has gone.
    static void gecSecici(const QVariant &cevap)
    {
        SayfaKayitlari::acici() = [cevap](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            // cevap belongs to the lambda object and not to the coroutine frame, so the lambda has
            // to outlive this sleep. The 400 ms that callers wait covers the 200 ms here.
            co_await QCoro::sleepFor(std::chrono::milliseconds(200));
            co_return cevap;
        };
    }

private Q_SLOTS:
    void init() { m_o = std::make_unique<BelgeGirisOrtami>(); }
    void cleanup()
    {
        // Removed here and not in the test that sets it, because a failed check returns from the
        // test at once and would leave the setting on for the next case.
        Static::ayarlarJson().remove(L("SON_SATIS_FIYATI_GETIR"));
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        m_o.reset();
    }

    void satisPenceresiFiyatBeklerken()
    {
        // The setting has to be on before the window is built, as the window asks for the last
        // sale price while opening. The delete follows as soon as that request is logged, so the
        // 5.0 arrives with no window left to take it.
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
        // One pass of the event loop lets work queued by the constructor run before the command
        // starts.
        QTest::qWait(0);
        // A QCoro task runs up to its first wait as soon as it is called, so the command is
        // already under way when the page is deleted. The variable keeps the task until the method
        // ends, beyond the late answer.
        auto bekleyen = p->state().digerFiyatlar();
        delete p;
        QTest::qWait(400);
    }

    void surucuListesiBeklerken()
    {
        // The page is never shown: creating it is enough to make it ask for the list.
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
        // Both commands are started before the delete, so two coroutines of one page can be
        // waiting when it goes. gecSecici ignores which page is asked for and gives both the same
        // map.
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
        // The path of the first request the page sends. With another request ahead of it, the
        // delay would fall on that one.
        QTest::addColumn<QString>("yol");
        const QString giren = L("/api/Malzeme/GirenSeriLotHareketleri");
        QTest::newRow("received lots")
            << L("SeriLotListePage") << QVariantMap { { L("mod"), 1 }, { L("urun"), takipliUrun() } } << giren;
        // With girenSeriLotlar set, this class reads the received lots path; the next row leaves
        // it out and expects a different path from the same class.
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
        // The handler answers 401 to each call, the repeat included. The second request can only
        // follow the first answer, which comes 300 ms after the call and so after the delete; a
        // count of 2 shows that the retry ran without the page.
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
        // The yes is scripted before the click, so that a confirmation does not hold up the
        // sending.
        KwBetik betik;
        betik.onay(true);
        const QString yol = L("/api/Malzeme/SeriLotEkleGuncelle");
        gecCevap(yol, QString());
        auto *p = new TopluSeriLotEklePage(takipliUrun());
        p->findChild<QPlainTextEdit *>(L("kodlarAlani"))->setPlainText(L("A1\nA2"));
        p->findChild<QPushButton *>(L("onayButonu"))->click();
        QTRY_COMPARE(m_o->servis->isteklerYolu(yol).size(), 1);
        delete p;
        // A loop that carried on to A2 would have sent it once the answer to A1 came at 300 ms, so
        // the count is taken again only after 500 ms.
        QTest::qWait(500);
        QCOMPARE(m_o->servis->isteklerYolu(yol).size(), 1);
    }

    // The window's numbers never give a line of 0 or junk: a refused text keeps the last
    // good value (1 for the quantity), and the confirm hands back what the fields show.
    void satisPenceresiAlanlari_data()
    {
        // alan is the object name of the line edit, anahtar the key of the same value in sonuc(),
        // and reddedildi tells whether the field must have signalled a refusal at least once.
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<double>("beklenen");
        QTest::addColumn<bool>("reddedildi");
        QTest::newRow("quantity zero") << L("miktarAlani") << L("0") << L("miktar") << 1.0 << true;
        QTest::newRow("quantity of letters") << L("miktarAlani") << L("abc") << L("miktar") << 1.0 << true;
        QTest::newRow("quantity emptied") << L("miktarAlani") << QString() << L("miktar") << 1.0 << true;
        // Text is judged key by key: the minus is refused and the 2 after it is accepted, so the
        // result is 2 and not the earlier 1.
        QTest::newRow("quantity below 0") << L("miktarAlani") << L("-2") << L("miktar") << 2.0 << true;
        QTest::newRow("quantity, comma decimal") << L("miktarAlani") << L("1,5") << L("miktar") << 1.5 << false;
        // The point groups thousands and the comma starts the decimals, so this reads as 1500.
        QTest::newRow("quantity grouped") << L("miktarAlani") << L("1.500,0") << L("miktar") << 1500.0 << false;
        // 1 and 15 are accepted on the way; the last 0 would make 150 and is refused, which leaves
        // 15.
        QTest::newRow("discount over 100") << L("iskonto1Alani") << L("150") << L("iskonto1") << 15.0 << true;
        QTest::newRow("discount typed") << L("iskonto2Alani") << L("12,5") << L("iskonto2") << 12.5 << false;
        QTest::newRow("VAT below 0") << L("kdvAlani") << L("-3") << L("kdv") << 3.0 << true;
        // An emptied field falls back to the item's own VAT, the 20 put into urun by the test.
        QTest::newRow("VAT emptied") << L("kdvAlani") << QString() << L("kdv") << 20.0 << true;
    }
    void satisPenceresiAlanlari()
    {
        QFETCH(QString, alan);
        QFETCH(QString, metin);
        QFETCH(QString, anahtar);
        QFETCH(double, beklenen);
        QFETCH(bool, reddedildi);
        QVariantMap urun = BelgeGirisOrtami::urun(7);
        urun.insert(L("VAT"), 20.0);
        SatisOnayPenceresiPage p(urun, BelgeGirisOrtami::cari(), 2);
        p.show();
        p.activateWindow();
        // Focus and typed keys need an active window, so the case stops here if the window does
        // not become active.
        QVERIFY(QTest::qWaitForWindowActive(&p));
        auto *e = p.findChild<QLineEdit *>(alan);
        QVERIFY(e);
        QVERIFY(e->isEnabled());
        // The spy is attached before the first key, because Delete alone may already cause the
        // refusal. In the rows with an empty text it is the only key sent.
        QSignalSpy red(qobject_cast<KwSayiAlani *>(e->parentWidget()), &KwSayiAlani::reddedildi);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, metin);
        p.onayla();
        QCOMPARE(p.state().sonuc().value(anahtar).toDouble(), beklenen);
        QCOMPARE(!red.isEmpty(), reddedildi);
        // The field itself must show the restored value too: after a typed 0 its text reads as 1
        // again, the same as the confirmed quantity.
        QCOMPARE(KwSayiAlani::oku(e->text(), {}), std::optional<double>(beklenen));
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file and not
// in a header.
KAV_TEST(ModalKapanisTest)
#include "tst_ModalKapanisTest.moc"
