/*
 * Checks how prices, discounts and quantities entered for a document line are accepted, refused or
 * turned into something else. Some tests call the page states directly, others press keys in the
 * fields of a shown window and then compare the state with what was typed. Rights go into local
 * storage and settings into a shared map before the state or page under test is made. Line states
 * are built from a small sample line whose price and cost decide whether the cost check can
 * strike.
 */
#include "BelgeGirisOrtami.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "fatura_fis_islemleri/SatisOnayPenceresiPage.h"
#include "KwSayiAlani.h"
#include "fatura_fis_kalem_detay/BirimFiyatHesapPage.h"
#include "fatura_fis_kalem_detay/FaturaFisKalemDetayPage.h"
#include "fatura_fis_kalem_detay/FaturaFisKalemDetayPageState.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {
// The value forbids rather than permits: 1 turns on the refusal to sell below cost and 0 lets such
// a price through. The whole stored rights tree is replaced, so no other right survives the call.
void maliyetYetkisi(int deger)
{
    KavLocalStorage().setLocalStorageString(L("yetki"),
        QString::fromUtf8(KavJson::yaz(QVariantMap { { L("YETKI_ROOT"),
            QVariantMap { { L("MALZEME_YETKI"), QVariantMap { { L("MALIYET_ALTINDA_SATAMASIN"), deger } } } } } })));
}

// The default cost of 0 keeps the cost check out of tests that are not about it. VAT is 20 and not
// included in the price, so a refused VAT entry is expected to fall back to 20.
M_ORDER_LINE satir(double fiyat, double maliyet = 0, double miktar = 1)
{
    M_ORDER_LINE s;
    s.setDeger(L("STOCK_NAME"), L("Çay"));
    s.setDeger(L("PRICE"), fiyat);
    s.setDeger(L("TPRICE"), fiyat);
    s.setDeger(L("COSTVAL"), maliyet);
    s.setDeger(L("AMOUNT"), miktar);
    s.setDeger(L("VAT"), 20.0);
    s.setDeger(L("VATINC"), 0);
    return s;
}
} // namespace

// The line detail, its unit price calculator and the sale confirmation window.
class KalemDetayTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<BelgeGirisOrtami> m_o;
    std::unique_ptr<KwBetik> m_betik;

private Q_SLOTS:
    void init()
    {
        m_o = std::make_unique<BelgeGirisOrtami>();
        m_betik = std::make_unique<KwBetik>();
    }
    void cleanup()
    {
        if (KwSnackBar *b = KwSnackBar::gorunen())
            b->kapat();
        // The script is released before the environment, in the reverse order of init.
        m_betik.reset();
        m_o.reset();
    }

    // The line opens at 15 and 9 is entered, so an expected 15 means refused and an expected 9
    // means accepted.
    void maliyetAlti_data()
    {
        QTest::addColumn<double>("maliyet");
        QTest::addColumn<int>("hak");
        QTest::addColumn<QVariant>("trCode");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("sales invoice refuses") << 10.0 << 1 << QVariant(8) << 15.0;
        QTest::newRow("warehouse transfer allows") << 10.0 << 1 << QVariant(25) << 9.0;
        // A document without a code is held to the check like a sale; of the codes tried here, 25
        // alone is let through.
        QTest::newRow("no code refuses") << 10.0 << 1 << QVariant() << 15.0;
        QTest::newRow("without the right") << 10.0 << 0 << QVariant(8) << 9.0;
        // A cost of 0 sets no floor, since 9 is not below it.
        QTest::newRow("no cost never refuses") << 0.0 << 1 << QVariant(8) << 9.0;
    }
    void maliyetAlti()
    {
        QFETCH(double, maliyet);
        QFETCH(int, hak);
        QFETCH(QVariant, trCode);
        QFETCH(double, beklenen);
        maliyetYetkisi(hak);
        // An invalid QVariant leaves this empty, which keeps "no code" apart from a code of 0.
        std::optional<qint64> tr;
        if (trCode.isValid())
            tr = trCode.toLongLong();
        FaturaFisKalemDetayPageState s(satir(15, maliyet), 2, {}, {}, -1, false, {}, -1, tr);
        s.fiyatDegisikligi(9);
        QCOMPARE(s.siparisDetay.ondalik(L("PRICE")).value_or(0), beklenen);
        // The message doubles as the outcome: empty after an accepted price, filled after a
        // refused one.
        QCOMPARE(s.sonRet.isEmpty(), beklenen != 15.0);
    }

    // A refused price goes back to the opening price, not to the last accepted one.
    void reddedilenAcilisFiyatinaDoner()
    {
        maliyetYetkisi(1);
        FaturaFisKalemDetayPageState s(satir(15, 10), 2, {}, {}, -1, false, {}, -1, 8);
        // 12 is above the cost of 10 and is taken. It serves as the last accepted price that the
        // refusal below must not return to.
        s.fiyatDegisikligi(12);
        QCOMPARE(s.siparisDetay.ondalik(L("PRICE")).value_or(0), 12.0);
        s.fiyatDegisikligi(9);
        QCOMPARE(s.siparisDetay.ondalik(L("PRICE")).value_or(0), 15.0);
        // The text names the product and the cost, not the price that was tried, and shows the
        // cost with one decimal.
        QCOMPARE(s.sonRet, L("Çay ürününü 10.0 fiyatından düşük bir fiyata satamazsınız."));
    }

    // With the setting on, a price below the line's own is kept as a discount: 80 against 100
    // leaves the price at 100 and gives (100 - 80) / 100 = 20 %. A higher price cannot be a
    // discount, so 120 replaces the price and the 3 % already on the line stays.
    void fiyatIskontoOlarak()
    {
        Static::ayarlarJsonSistem().insert(L("FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT"), true);
        FaturaFisKalemDetayPageState s(satir(100), 2, {}, {}, -1, false, {}, -1, 8);
        s.fiyatYazildi(80);
        const auto r = s.onayla();
        // A confirm can come back without a result, so this is checked before the values are read
        // through it.
        QVERIFY(r);
        QCOMPARE(r->value(L("PRICE")).toDouble(), 100.0);
        QCOMPARE(r->value(L("DISCOUNT1")).toDouble(), 20.0);
        FaturaFisKalemDetayPageState yuksek(satir(100), 2, {}, {}, -1, false, {}, -1, 8);
        yuksek.siparisDetay.setDeger(L("DISCOUNT1"), 3.0);
        yuksek.fiyatYazildi(120);
        const auto r2 = yuksek.onayla();
        QCOMPARE(r2->value(L("PRICE")).toDouble(), 120.0);
        QCOMPARE(r2->value(L("DISCOUNT1")).toDouble(), 3.0);
    }

    // A stored price of more decimals than the company shows (a VAT-inclusive pack price
    // made VAT-exclusive, a dollar price at its rate) comes back untouched from a confirm
    // with nothing typed: the line's total must not move by a cent. A typed price is read
    // as typed.
    void dokunulmayanFiyatDegismez_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("yazilan"); // 0: nothing typed
        QTest::addColumn<bool>("yuzdeOlarak");
        QTest::addColumn<double>("beklenen");
        // The price is 1128.7128... and the quantity 2. Rounded to two decimals first, the total
        // would be 2257.42 instead of 2257.43.
        QTest::newRow("box of 12 at 95 incl. 1 % VAT") << 1140.0 / 1.01 << 0.0 << false << 1140.0 / 1.01;
        QTest::newRow("9.5 USD at 34.3 incl. 10 % VAT") << 9.5 * 34.3 / 1.1 << 0.0 << false << 9.5 * 34.3 / 1.1;
        // Here rounding would do more harm: 1128.71 is below the stored price, so it would look
        // like a reduction and could leave a tiny discount on the line.
        QTest::newRow("as a discount, untouched") << 1140.0 / 1.01 << 0.0 << true << 1140.0 / 1.01;
        QTest::newRow("typed 1200.5") << 1140.0 / 1.01 << 1200.5 << false << 1200.5;
    }
    void dokunulmayanFiyatDegismez()
    {
        QFETCH(double, fiyat);
        QFETCH(double, yazilan);
        QFETCH(bool, yuzdeOlarak);
        QFETCH(double, beklenen);
        Static::ayarlarJsonSistem().insert(L("FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT"), yuzdeOlarak);
        FaturaFisKalemDetayPageState s(satir(fiyat, 0, 2), 2, {}, {}, -1, false, {}, -1, 8);
        if (yazilan != 0)
            s.fiyatYazildi(yazilan);
        const auto r = s.onayla();
        // Removed before the checks, because a failed check returns at once and would leave the
        // setting on for the tests that follow.
        Static::ayarlarJsonSistem().remove(L("FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT"));
        QVERIFY(r);
        QCOMPARE(r->value(L("PRICE")).toDouble(), beklenen);
        QCOMPARE(r->value(L("DISCOUNT1")).toDouble(), 0.0);
    }

    // The discounted unit price is compared with the unit cost, whatever the quantity.
    void iskontoMaliyetKontrolu_data()
    {
        QTest::addColumn<double>("iskonto");
        QTest::addColumn<double>("kalan");
        QTest::newRow("10 % leaves 10.8") << 10.0 << 10.0;
        QTest::newRow("20 % leaves 9.6") << 20.0 << 0.0;
    }
    void iskontoMaliyetKontrolu()
    {
        QFETCH(double, iskonto);
        QFETCH(double, kalan);
        maliyetYetkisi(1);
        // Quantity 3 is there to catch a comparison with the line total: at 20 % the unit price is
        // 9.6, below the cost of 10, but the total of 28.8 would pass.
        FaturaFisKalemDetayPageState s(satir(12, 10, 3), 2, {}, {}, -1, false, {}, -1, 8);
        // An earlier discount of 5, to show that a refused one ends at 0 and does not return to
        // the value before it.
        s.siparisDetay.setDeger(L("DISCOUNT1"), 5.0);
        s.discountControl(1, iskonto);
        // The fallback of -1 keeps a missing discount apart from the expected 0.
        QCOMPARE(s.siparisDetay.ondalik(L("DISCOUNT1")).value_or(-1), kalan);
        QCOMPARE(s.sonRet.isEmpty(), kalan != 0.0);
    }

    void miktar()
    {
        FaturaFisKalemDetayPageState s(satir(10), 2);
        s.miktarOnaylandi(6);
        QCOMPARE(s.siparisDetay.ondalik(L("AMOUNT")).value_or(0), 6.0);
        s.miktarYazildi(1);
        // Lowering stops at 1: the step down from 1 changes nothing, so the buttons cannot bring a
        // line to 0.
        bekle(s.miktarArttirAzalt(-1));
        QCOMPARE(s.siparisDetay.ondalik(L("AMOUNT")).value_or(0), 1.0);

        // The last argument is the upper limit, here equal to the opening quantity, so a step up
        // raises an alert and leaves 5 as it is.
        FaturaFisKalemDetayPageState max(satir(10, 0, 5), 2, {}, {}, -1, false, {}, 5);
        // The answer is lined up before the step, as the alert is raised while the step is being
        // awaited.
        m_betik->onay(true);
        bekle(max.miktarArttirAzalt(1));
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: Uyarı") });
        QCOMPARE(max.siparisDetay.ondalik(L("AMOUNT")).value_or(0), 5.0);
        // The limit is held against the quantity before the step: 4.5 is still under 5, so the
        // full step to 5.5 is taken.
        max.siparisDetay.setDeger(L("AMOUNT"), 4.5);
        bekle(max.miktarArttirAzalt(1));
        QCOMPARE(max.siparisDetay.ondalik(L("AMOUNT")).value_or(0), 5.5);

        M_ORDER_LINE takipli = satir(10);
        // A line with this tracking type does not take a step up; the user is told and the
        // quantity stays at 1.
        takipli.setDeger(L("TRACK_TYPE"), 1);
        FaturaFisKalemDetayPageState t(takipli, 2);
        m_betik->onay(true);
        bekle(t.miktarArttirAzalt(1));
        QCOMPARE(t.siparisDetay.ondalik(L("AMOUNT")).value_or(0), 1.0);
        // The script is shared with the limit case above, so its one alert and this one make two.
        QCOMPARE(m_betik->sorulanlar.size(), 2);
    }

    // What a field shows is what the line gets. A number as typed or shown ("1.500,5") is
    // taken, a sum on Enter; a key that makes junk is turned away as it is typed ("12a" keeps
    // 12, never 0); an emptied field, a half sum or a value out of bounds (no quantity of 0 or
    // below, no negative price, rates of 0 to 100) is refused and the last good value stays.
    void yazilanAlanlar_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<double>("beklenen");
        QTest::addColumn<bool>("reddedildi");
        // Dot and comma may each be the decimal sign. In "1.500,5" and in the next row's
        // "1,500.50" the later one is, and both give 1500.5.
        QTest::newRow("price as shown") << "fiyatAlani" << "1.500,5" << false << "PRICE" << 1500.5 << false;
        QTest::newRow("price as others write it") << "fiyatAlani" << "1,500.50" << false << "PRICE" << 1500.5 << false;
        QTest::newRow("price worked out") << "fiyatAlani" << "100*1,18" << true << "PRICE" << 118.0 << false;
        QTest::newRow("price with letters") << "fiyatAlani" << "12a" << false << "PRICE" << 12.0 << true;
        QTest::newRow("price emptied") << "fiyatAlani" << "" << true << "PRICE" << 10.0 << true;
        // The star is let in while typing because a sum may follow. Enter then refuses the
        // unfinished sum, and the value left is the 2 already typed, not the opening 10.
        QTest::newRow("price half a sum") << "fiyatAlani" << "2*" << true << "PRICE" << 2.0 << true;
        // The leading minus is turned away on its own and the 3 after it is taken, so the result
        // is 3 with a refusal reported.
        QTest::newRow("price below 0") << "fiyatAlani" << "-3" << false << "PRICE" << 3.0 << true;
        QTest::newRow("discount comma") << "iskonto1Alani" << "12,5" << false << "DISCOUNT1" << 12.5 << false;
        QTest::newRow("discount of letters") << "iskonto1Alani" << "abc" << false << "DISCOUNT1" << 0.0 << true;
        // 1 and 15 are in range; the last key would make 150, so it is turned away and 15 stays.
        QTest::newRow("discount over 100") << "iskonto3Alani" << "150" << false << "DISCOUNT3" << 15.0 << true;
        QTest::newRow("discount below 0") << "iskonto2Alani" << "-5" << false << "DISCOUNT2" << 5.0 << true;
        QTest::newRow("VAT") << "kdvAlani" << "8" << false << "VAT" << 8.0 << false;
        QTest::newRow("VAT below 0") << "kdvAlani" << "-3" << false << "VAT" << 3.0 << true;
        QTest::newRow("VAT emptied") << "kdvAlani" << "" << false << "VAT" << 20.0 << true;
        QTest::newRow("quantity as shown") << "miktarAlani" << "1.500,5" << true << "AMOUNT" << 1500.5 << false;
        QTest::newRow("quantity worked out") << "miktarAlani" << "2*3" << true << "AMOUNT" << 6.0 << false;
        QTest::newRow("quantity zero") << "miktarAlani" << "0" << false << "AMOUNT" << 2.0 << true;
        QTest::newRow("quantity below 0") << "miktarAlani" << "-3" << true << "AMOUNT" << 3.0 << true;
        QTest::newRow("quantity of letters") << "miktarAlani" << "iki" << false << "AMOUNT" << 2.0 << true;
        // Typing the first 3 sets the quantity to 3. Enter works the sum out to 0, which is
        // refused, so 3 remains.
        QTest::newRow("quantity worked out to 0") << "miktarAlani" << "3-3" << true << "AMOUNT" << 3.0 << true;
    }
    void yazilanAlanlar()
    {
        QFETCH(QString, alan);
        QFETCH(QString, metin);
        QFETCH(bool, enter);
        QFETCH(QString, kolon);
        QFETCH(double, beklenen);
        QFETCH(bool, reddedildi);
        // The VAT right is put into storage, while the price and discount rights are set in the
        // state itself further down. The isEnabled check reports a field that stayed locked.
        KavLocalStorage().setLocalStorageString(L("yetki"),
            QString::fromUtf8(KavJson::yaz(QVariantMap { { L("YETKI_ROOT"),
                QVariantMap { { L("BELGE_YETKI"), QVariantMap { { L("KDV_ORANI_DEGISTIRME"), 1 } } } } } })));
        M_ORDER_LINE l = satir(10, 0, 2);
        // Gives the discounts a real 0 to fall back on; a missing value would read as -1 in the
        // comparison at the end.
        for (int i = 1; i <= 3; ++i)
            l.setDeger(L("DISCOUNT%1").arg(i), 0.0);
        auto s = std::make_unique<FaturaFisKalemDetayPageState>(l, 2, QString(), QVariantList(), -1, false, M_CLCARD(), -1, 8);
        for (int i = 1; i <= 3; ++i)
            s->belgeYetki.insert(L("ISKONTO%1_DEGISTIR").arg(i), true);
        s->belgeYetki.insert(L("BIRIM_FIYAT_DEGISTIR"), true);
        // The page takes the state over, so the rights have to be set before the move. Afterwards
        // s is empty and the state is reached through p.state().
        FaturaFisKalemDetayPage p(std::move(s));
        p.show();
        p.activateWindow();
        // Focus events arrive only in an active window, and the fields are worked here the way a
        // user would, with focus and keys.
        QVERIFY(QTest::qWaitForWindowActive(&p));
        auto *e = p.findChild<QLineEdit *>(alan);
        QVERIFY(e);
        QVERIFY(e->isEnabled());
        // The line edit sits inside the number field, and it is this parent that reports refusals.
        auto *sayi = qobject_cast<KwSayiAlani *>(e->parentWidget());
        QVERIFY(sayi);
        QSignalSpy red(sayi, &KwSayiAlani::reddedildi);
        e->setFocus();
        e->selectAll();
        // Clearing the field is not yet a refusal, or the rows with a plain valid number would
        // report one.
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, metin);
        if (enter)
            QTest::keyClick(e, Qt::Key_Return);
        // Confirming also settles a field on which Enter was not pressed. In "VAT emptied" nothing
        // is typed after the clearing, so the refusal comes from here.
        p.onayla();
        QCOMPARE(p.state().siparisDetay.ondalik(kolon).value_or(-1), beklenen);
        QCOMPARE(!red.isEmpty(), reddedildi);
        // the field shows what the line holds
        QCOMPARE(KwSayiAlani::oku(e->text(), {}), std::optional<double>(beklenen));
    }

    // The window's price as typed: with the setting a lower price becomes discount 1 and a
    // sum is worked out; without it the sum's operator is turned away, never read as 0.
    void satisPenceresiFiyat_data()
    {
        QTest::addColumn<bool>("ayar");
        QTest::addColumn<double>("liste");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("iskonto1");
        QTest::addColumn<bool>("reddedildi");
        // 150 against a list price of 200 is (200 - 150) / 200 = 25 %, so the price stays 200 and
        // the reduction goes into discount 1.
        QTest::newRow("lower price becomes a discount") << true << 200.0 << L("150") << 200.0 << 25.0 << false;
        QTest::newRow("higher price taken") << true << 200.0 << L("250") << 250.0 << 0.0 << false;
        // With a list price of 0 there is nothing to take a discount from, so the worked out 120
        // becomes the price.
        QTest::newRow("sum with the setting") << true << 0.0 << L("100*1,2") << 120.0 << 0.0 << false;
        // The star is turned away and the keys after it still arrive, so the field holds 1001,2
        // and the price is 1001.2.
        QTest::newRow("sum without it") << false << 0.0 << L("100*1,2") << 1001.2 << 0.0 << true;
        QTest::newRow("plain price without it") << false << 200.0 << L("150,5") << 150.5 << 0.0 << false;
        QTest::newRow("letters") << false << 200.0 << L("12a") << 12.0 << 0.0 << true;
        QTest::newRow("below 0") << false << 200.0 << L("-5") << 5.0 << 0.0 << true;
        // An emptied field falls back to the list price of 200, not to 0.
        QTest::newRow("emptied") << false << 200.0 << QString() << 200.0 << 0.0 << true;
    }
    void satisPenceresiFiyat()
    {
        QFETCH(bool, ayar);
        QFETCH(double, liste);
        QFETCH(QString, yazilan);
        QFETCH(double, fiyat);
        QFETCH(double, iskonto1);
        QFETCH(bool, reddedildi);
        Static::ayarlarJsonSistem().insert(L("FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT"), ayar);
        SatisOnayPenceresiPage p(BelgeGirisOrtami::urun(7), BelgeGirisOrtami::cari(), 2);
        // the price lookup answers from the local lists
        QTest::qWait(20);
        // Set after the wait, since an answer of the lookup arriving later could overwrite these
        // values. Drawing again then brings them into the field before any key is pressed.
        p.state().listeFiyati = liste;
        p.state().fiyatObje.setDeger(L("PRICE"), liste);
        p.ciz();
        p.show();
        p.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        auto *e = p.findChild<QLineEdit *>(L("birimFiyatAlani"));
        QVERIFY(e);
        QSignalSpy red(qobject_cast<KwSayiAlani *>(e->parentWidget()), &KwSayiAlani::reddedildi);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, yazilan);
        QTest::keyClick(e, Qt::Key_Return);
        // The result is taken while the setting is still on, and the setting is removed before the
        // checks, which may end the test early.
        const QVariantMap r = p.state().sonuc();
        Static::ayarlarJsonSistem().remove(L("FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT"));
        QCOMPARE(r.value(L("fiyatObje")).toMap().value(L("PRICE")).toDouble(), fiyat);
        QCOMPARE(r.value(L("iskonto1")).toDouble(), iskonto1);
        QCOMPARE(!red.isEmpty(), reddedildi);
        QCOMPARE(r.value(L("miktar")).toDouble(), 1.0);
    }

    // Without a price row an order counts the price as VAT included, an invoice not.
    void satisPenceresiKdvMetni()
    {
        // No price row has been added for this product yet, so the document type alone decides: 1
        // is the order and 2 the invoice.
        SatisOnayPenceresiPageState siparis(BelgeGirisOrtami::urun(7), BelgeGirisOrtami::cari(), 1);
        bekle(siparis.fiyatGetir());
        QCOMPARE(siparis.kdvMetni, L("dahil"));
        SatisOnayPenceresiPageState fatura(BelgeGirisOrtami::urun(7), BelgeGirisOrtami::cari(), 2);
        bekle(fatura.fiyatGetir());
        QCOMPARE(fatura.kdvMetni, L("hariç"));

        // A row without a VAT flag counts as VAT included, as the line made from it does.
        BaseRepository(L("M_ITEM_PRICE_LIST"))
            .insertOrUpdate({ { L("CARDREF"), 7 }, { L("PTYPE"), 2 }, { L("ACTIVE"), 0 }, { L("PRIORITY"), 0 },
                                { L("UOMREF"), 1 }, { L("PRICE"), 9.0 }, { L("BEGDATE"), QString() },
                                { L("ENDDATE"), QString() } },
                true);
        // An invoice again, which gave the opposite text above without a row, so the change can be
        // put down to the new row.
        SatisOnayPenceresiPageState bayraksiz(BelgeGirisOrtami::urun(7), BelgeGirisOrtami::cari(), 2);
        bekle(bayraksiz.fiyatGetir());
        // The price of 9 shows that the row was found; the text checked next then rests on it and
        // not on the rule for a missing row.
        QCOMPARE(bayraksiz.listeFiyati, 9.0);
        QCOMPARE(bayraksiz.kdvMetni, L("dahil"));
    }
};

KAV_TEST(KalemDetayTest)
#include "tst_KalemDetayTest.moc"
