#include "BelgeGirisOrtami.h"
#include "KavBekle.h"
#include "KavMetin.h"
#include "KavTestRegistry.h"
#include "KwBetik.h"
#include "KwSnackBar.h"
#include "fatura_fis_islemleri/SatisOnayPenceresiPageState.h"
#include "fatura_fis_kalem_detay/BirimFiyatHesapPageState.h"
#include "fatura_fis_kalem_detay/FaturaFisKalemDetayPageState.h"

#include <QTest>

namespace {
void maliyetYetkisi(int deger)
{
    KavLocalStorage().setLocalStorageString(L("yetki"),
        QString::fromUtf8(KavJson::yaz(QVariantMap { { L("YETKI_ROOT"),
            QVariantMap { { L("MALZEME_YETKI"), QVariantMap { { L("MALIYET_ALTINDA_SATAMASIN"), deger } } } } } })));
}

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
        m_betik.reset();
        m_o.reset();
    }

    void maliyetAlti_data()
    {
        QTest::addColumn<double>("maliyet");
        QTest::addColumn<int>("hak");
        QTest::addColumn<QVariant>("trCode");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("sales invoice refuses") << 10.0 << 1 << QVariant(8) << 15.0;
        QTest::newRow("warehouse transfer allows") << 10.0 << 1 << QVariant(25) << 9.0;
        QTest::newRow("no code refuses") << 10.0 << 1 << QVariant() << 15.0;
        QTest::newRow("without the right") << 10.0 << 0 << QVariant(8) << 9.0;
        QTest::newRow("no cost never refuses") << 0.0 << 1 << QVariant(8) << 9.0;
    }
    void maliyetAlti()
    {
        QFETCH(double, maliyet);
        QFETCH(int, hak);
        QFETCH(QVariant, trCode);
        QFETCH(double, beklenen);
        maliyetYetkisi(hak);
        std::optional<qint64> tr;
        if (trCode.isValid())
            tr = trCode.toLongLong();
        FaturaFisKalemDetayPageState s(satir(15, maliyet), 2, {}, {}, -1, false, {}, -1, tr);
        s.fiyatDegisikligi(L("9"));
        QCOMPARE(s.siparisDetay.ondalik(L("PRICE")).value_or(0), beklenen);
        QCOMPARE(s.sonRet.isEmpty(), beklenen != 15.0);
    }

    // A refused price goes back to the opening price, not to the last accepted one.
    void reddedilenAcilisFiyatinaDoner()
    {
        maliyetYetkisi(1);
        FaturaFisKalemDetayPageState s(satir(15, 10), 2, {}, {}, -1, false, {}, -1, 8);
        s.fiyatDegisikligi(L("12"));
        QCOMPARE(s.siparisDetay.ondalik(L("PRICE")).value_or(0), 12.0);
        s.fiyatDegisikligi(L("9"));
        QCOMPARE(s.siparisDetay.ondalik(L("PRICE")).value_or(0), 15.0);
        QCOMPARE(s.sonRet, L("Çay ürününü 10.0 fiyatından düşük bir fiyata satamazsınız."));
    }

    void fiyatIskontoOlarak()
    {
        Static::ayarlarJsonSistem().insert(L("FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT"), true);
        FaturaFisKalemDetayPageState s(satir(100), 2, {}, {}, -1, false, {}, -1, 8);
        s.fiyatYazildi(L("80"));
        const auto r = s.onayla();
        QVERIFY(r);
        QCOMPARE(r->value(L("PRICE")).toDouble(), 100.0);
        QCOMPARE(r->value(L("DISCOUNT1")).toDouble(), 20.0);
        FaturaFisKalemDetayPageState yuksek(satir(100), 2, {}, {}, -1, false, {}, -1, 8);
        yuksek.siparisDetay.setDeger(L("DISCOUNT1"), 3.0);
        yuksek.fiyatYazildi(L("120"));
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
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<bool>("yuzdeOlarak");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("box of 12 at 95 incl. 1 % VAT") << 1140.0 / 1.01 << QString() << false << 1140.0 / 1.01;
        QTest::newRow("9.5 USD at 34.3 incl. 10 % VAT") << 9.5 * 34.3 / 1.1 << QString() << false << 9.5 * 34.3 / 1.1;
        QTest::newRow("as a discount, untouched") << 1140.0 / 1.01 << QString() << true << 1140.0 / 1.01;
        QTest::newRow("typed 1.200,50") << 1140.0 / 1.01 << QString("1.200,50") << false << 1200.5;
    }
    void dokunulmayanFiyatDegismez()
    {
        QFETCH(double, fiyat);
        QFETCH(QString, yazilan);
        QFETCH(bool, yuzdeOlarak);
        QFETCH(double, beklenen);
        Static::ayarlarJsonSistem().insert(L("FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT"), yuzdeOlarak);
        FaturaFisKalemDetayPageState s(satir(fiyat, 0, 2), 2, {}, {}, -1, false, {}, -1, 8);
        if (!yazilan.isEmpty())
            s.fiyatYazildi(yazilan);
        const auto r = s.onayla();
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
        FaturaFisKalemDetayPageState s(satir(12, 10, 3), 2, {}, {}, -1, false, {}, -1, 8);
        s.siparisDetay.setDeger(L("DISCOUNT1"), 5.0);
        s.discountControl(1, iskonto);
        QCOMPARE(s.siparisDetay.ondalik(L("DISCOUNT1")).value_or(-1), kalan);
        QCOMPARE(s.sonRet.isEmpty(), kalan != 0.0);
    }

    void miktar()
    {
        FaturaFisKalemDetayPageState s(satir(10), 2);
        s.miktarOnaylandi(L("2*3"));
        QCOMPARE(s.siparisDetay.ondalik(L("AMOUNT")).value_or(0), 6.0);
        // no number, or nothing: the quantity stays, never 0
        s.miktarOnaylandi(L("abc"));
        QCOMPARE(s.siparisDetay.ondalik(L("AMOUNT")).value_or(-1), 6.0);
        s.miktarOnaylandi(L("0"));
        QCOMPARE(s.siparisDetay.ondalik(L("AMOUNT")).value_or(-1), 6.0);
        s.miktarOnaylandi(L("1.500,5"));
        QCOMPARE(s.siparisDetay.ondalik(L("AMOUNT")).value_or(-1), 1500.5);
        s.miktarYazildi(L("1"));
        bekle(s.miktarArttirAzalt(-1));
        QCOMPARE(s.siparisDetay.ondalik(L("AMOUNT")).value_or(0), 1.0);

        FaturaFisKalemDetayPageState max(satir(10, 0, 5), 2, {}, {}, -1, false, {}, 5);
        m_betik->onay(true);
        bekle(max.miktarArttirAzalt(1));
        QCOMPARE(m_betik->sorulanlar, QStringList { L("showAlert: Uyarı") });
        QCOMPARE(max.siparisDetay.ondalik(L("AMOUNT")).value_or(0), 5.0);
        max.siparisDetay.setDeger(L("AMOUNT"), 4.5);
        bekle(max.miktarArttirAzalt(1));
        QCOMPARE(max.siparisDetay.ondalik(L("AMOUNT")).value_or(0), 5.5);

        M_ORDER_LINE takipli = satir(10);
        takipli.setDeger(L("TRACK_TYPE"), 1);
        FaturaFisKalemDetayPageState t(takipli, 2);
        m_betik->onay(true);
        bekle(t.miktarArttirAzalt(1));
        QCOMPARE(t.siparisDetay.ondalik(L("AMOUNT")).value_or(0), 1.0);
        QCOMPARE(m_betik->sorulanlar.size(), 2);
    }

    // What a field shows is what the line gets: a number as typed or shown ("1.500,5") is
    // taken; a text that is no number (a quantity not above 0 too) holds the confirm with a
    // message, the line keeps its value, and a corrected text lets it go.
    void yazilanAlanlar_data()
    {
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QString>("kolon");
        QTest::addColumn<QVariant>("beklenen"); // invalid: refused
        QTest::newRow("price as shown") << "fiyat" << "1.500,5" << "PRICE" << QVariant(1500.5);
        QTest::newRow("price evaluated") << "fiyat" << "100*1,18" << "PRICE" << QVariant(118.0);
        QTest::newRow("price of letters") << "fiyat" << "on iki" << "PRICE" << QVariant();
        QTest::newRow("price of letters, Enter") << "fiyatEnter" << "on iki" << "PRICE" << QVariant();
        QTest::newRow("price emptied, Enter") << "fiyatEnter" << "" << "PRICE" << QVariant();
        QTest::newRow("price with a function, Enter") << "fiyatEnter" << "sqrt(4)" << "PRICE" << QVariant();
        QTest::newRow("discount comma") << "iskonto1" << "12,5" << "DISCOUNT1" << QVariant(12.5);
        QTest::newRow("discount of letters") << "iskonto1" << "abc" << "DISCOUNT1" << QVariant();
        QTest::newRow("third discount of letters") << "iskonto3" << "%5" << "DISCOUNT3" << QVariant();
        QTest::newRow("VAT") << "kdv" << "8" << "VAT" << QVariant(8.0);
        QTest::newRow("VAT of letters") << "kdv" << "yirmi" << "VAT" << QVariant();
        QTest::newRow("quantity as shown") << "miktar" << "1.500,5" << "AMOUNT" << QVariant(1500.5);
        QTest::newRow("quantity zero") << "miktar" << "0" << "AMOUNT" << QVariant();
        QTest::newRow("quantity of letters") << "miktar" << "iki" << "AMOUNT" << QVariant();
    }
    void yazilanAlanlar()
    {
        QFETCH(QString, alan);
        QFETCH(QString, metin);
        QFETCH(QString, kolon);
        QFETCH(QVariant, beklenen);
        FaturaFisKalemDetayPageState s(satir(10, 0, 2), 2, {}, {}, -1, false, {}, -1, 8);
        s.siparisDetay.setDeger(L("DISCOUNT3"), 1.0);
        const QVariant once = s.siparisDetay.deger(kolon);
        const auto yaz = [&](const QString &t) {
            if (alan == L("fiyat"))
                s.fiyatYazildi(t);
            else if (alan == L("fiyatEnter"))
                s.fiyatDegisikligi(t);
            else if (alan == L("kdv"))
                s.kdvYazildi(t);
            else if (alan == L("miktar"))
                s.miktarYazildi(t);
            else
                s.iskontoYazildi(alan.right(1).toInt(), t);
        };
        yaz(metin);
        const auto r = s.onayla();
        QCOMPARE(r.has_value(), beklenen.isValid());
        if (r) {
            QVERIFY2(qFuzzyCompare(r->value(kolon).toDouble(), beklenen.toDouble()),
                qPrintable(r->value(kolon).toString()));
            return;
        }
        QCOMPARE(s.siparisDetay.deger(kolon), once);
        QVERIFY(KwSnackBar::gorunen());
        KwSnackBar::gorunen()->kapat();
        yaz(L("5"));
        const auto duzeltilen = s.onayla();
        QVERIFY(duzeltilen);
        QCOMPARE(duzeltilen->value(kolon).toDouble(), 5.0);
    }

    void promosyon()
    {
        M_ORDER_LINE l = satir(10);
        l.setDeger(L("STOCKREF"), 7);
        FaturaFisKalemDetayPageState s(l, 2);
        const QVariantMap r = s.promosyonEkle();
        QCOMPARE(r.value(L("SITEID")).toLongLong(), qint64(1));
        QCOMPARE(r.value(L("PARENTLNREF")).toLongLong(), qint64(7));
    }

    void hesaplayici()
    {
        Static::dovizListesi() << QVariantMap { { L("DovizTipi"), 30 }, { L("EfektifSatis"), 30.0 },
            { L("Aktif"), 1 } };
        BirimFiyatHesapPageState s(satir(5), 2);
        // the local currency entry keeps the typed price
        s.dovizFiyatiOnaylandi(L("10"));
        QCOMPARE(s.sonuc.value(L("birimFiyat")).toDouble(), 10.0);
        s.dovizSecildi(30);
        QCOMPARE(s.sonuc.value(L("birimFiyat")).toDouble(), 300.0);
        s.dovizSecildi(0);
        QCOMPARE(s.sonuc.value(L("birimFiyat")).toDouble(), 10.0);
        s.dovizSecildi(30);
        s.dovizSecildi(160);
        QCOMPARE(s.sonuc.value(L("birimFiyat")).toDouble(), 300.0);
        s.dovizFiyatiOnaylandi(L("12,5"));
        QCOMPARE(s.dovizFiyati, 12.5);
        s.dovizFiyatiOnaylandi(QString());
        QCOMPARE(s.dovizFiyati, 12.5);
    }

    void hesaplayiciKdv_data()
    {
        QTest::addColumn<qint64>("mType");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("birim");
        QTest::addColumn<int>("kdvDahil");
        QTest::newRow("invoice divides") << qint64(2) << 120.0 << 100.0 << 0;
        QTest::newRow("quotation divides") << qint64(4) << 120.0 << 100.0 << 0;
        QTest::newRow("order keeps") << qint64(1) << 120.0 << 120.0 << 1;
    }
    void hesaplayiciKdv()
    {
        QFETCH(qint64, mType);
        QFETCH(double, fiyat);
        QFETCH(double, birim);
        QFETCH(int, kdvDahil);
        M_ORDER_LINE l = satir(fiyat);
        l.setDeger(L("VATINC"), 1);
        BirimFiyatHesapPageState s(l, mType);
        const QVariantMap r = s.onayla();
        QCOMPARE(r.value(L("birimFiyat")).toDouble(), birim);
        QCOMPARE(r.value(L("kdvDahil")).toInt(), kdvDahil);
        QCOMPARE(r.size(), 2);
    }

    // The calculator's result reaches the line; for invoices VATINC stays as it was.
    void hesaplayiciSonucu()
    {
        SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
            co_return QVariantMap { { L("birimFiyat"), 50.0 }, { L("kdvDahil"), 0 } };
        };
        M_ORDER_LINE l = satir(60);
        l.setDeger(L("VATINC"), 1);
        FaturaFisKalemDetayPageState s(l, 2);
        bekle(s.birimFiyatIslem());
        QCOMPARE(s.siparisDetay.ondalik(L("PRICE")).value_or(0), 50.0);
        QCOMPARE(s.siparisDetay.tamsayi(L("VATINC")).value_or(0), qint64(1));
    }

    void satisPenceresiFiyat_data()
    {
        QTest::addColumn<bool>("ayar");
        QTest::addColumn<double>("liste");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("iskonto1");
        QTest::newRow("lower price becomes a discount") << true << 200.0 << L("150") << 200.0 << 25.0;
        QTest::newRow("higher price taken") << true << 200.0 << L("250") << 250.0 << 0.0;
        QTest::newRow("expression with the setting") << true << 0.0 << L("100*1.2") << 120.0 << 0.0;
        QTest::newRow("expression without it") << false << 0.0 << L("100*1.2") << 0.0 << 0.0;
        QTest::newRow("plain price without it") << false << 200.0 << L("150,5") << 150.5 << 0.0;
    }
    void satisPenceresiFiyat()
    {
        QFETCH(bool, ayar);
        QFETCH(double, liste);
        QFETCH(QString, yazilan);
        QFETCH(double, fiyat);
        QFETCH(double, iskonto1);
        Static::ayarlarJsonSistem().insert(L("FIYAT_INDIRIMI_YUZDE_OLARAK_YANSIT"), ayar);
        SatisOnayPenceresiPageState s(BelgeGirisOrtami::urun(7), BelgeGirisOrtami::cari(), 2);
        s.listeFiyati = liste;
        s.fiyatObje.setDeger(L("PRICE"), liste);
        s.fiyatYazildi(yazilan);
        const QVariantMap r = s.sonuc();
        QCOMPARE(r.value(L("fiyatObje")).toMap().value(L("PRICE")).toDouble(), fiyat);
        QCOMPARE(r.value(L("iskonto1")).toDouble(), iskonto1);
        QCOMPARE(r.value(L("ekle")).toBool(), true);
        QCOMPARE(r.value(L("miktar")).toDouble(), 1.0);
    }

    // Without a price row an order counts the price as VAT included, an invoice not.
    void satisPenceresiKdvMetni()
    {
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
        SatisOnayPenceresiPageState bayraksiz(BelgeGirisOrtami::urun(7), BelgeGirisOrtami::cari(), 2);
        bekle(bayraksiz.fiyatGetir());
        QCOMPARE(bayraksiz.listeFiyati, 9.0);
        QCOMPARE(bayraksiz.kdvMetni, L("dahil"));
    }
};

KAV_TEST(KalemDetayTest)
#include "tst_KalemDetayTest.moc"
