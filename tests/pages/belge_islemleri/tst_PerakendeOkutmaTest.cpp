#include "FakeDeviceService.h"
#include "KavBekle.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavSqlite.h"
#include "KavTestRegistry.h"
#include "KayitSesOynatici.h"
#include "KwBetik.h"
#include "M_ARA_SATIS.h"
#include "M_ITEMS_HS.h"
#include "PerakendeOrtami.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "perakende/PerakendeBack.h"
#include "perakende/PerakendePageState.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <functional>
#include <qcoro/qcorotimer.h>

namespace {

using Adim = std::function<void(PerakendePageState &)>;

void okut(PerakendePageState &s, const QString &barkod)
{
    bekle(s.stokListesiMetod(false, true, barkod));
}

qint64 araSatisId(const PerakendePageState &s)
{
    return s.aktifAraSatis.value(L("PK_ID")).toLongLong();
}

// A line of the screen's sale written by someone else than the screen.
void disaridanSatir(PerakendePageState &s, qint64 stok, double miktar)
{
    BelgeGirisOrtami::satirYaz({ { L("ARA_SATIS_ID"), araSatisId(s) }, { L("STOCKREF"), stok },
        { L("AMOUNT"), miktar }, { L("TRCODE"), 7 }, { L("VAT"), 20.0 }, { L("VATINC"), 1 },
        { L("DATE_"), L("2026-01-01 10:00:00") } });
}

QByteArray yaz(const LINE_DETAILS &d)
{
    return KavJson::yaz(d.toJson());
}

QVariantMap araSatisKaydi(qint64 id)
{
    return BaseRepository(L("M_ARASATIS")).getAll({ { L("PK_ID"), id } }, 1).value(0);
}

// "item:quantity" of each stored line of the parked sale, by key.
QStringList satirlar(qint64 araSatis)
{
    QStringList l;
    for (const QVariantMap &m : BelgeGirisOrtami::satirlar(L("ARA_SATIS_ID = %1").arg(araSatis)))
        l << L("%1:%2").arg(m.value(L("STOCKREF")).toLongLong()).arg(m.value(L("AMOUNT")).toDouble());
    return l;
}

// A serial/lot of item `urun` as the service and the picker give it.
QVariantMap lot(qint64 urun)
{
    return { { L("LOGICALREF"), 1 }, { L("SLREF"), 1001 }, { L("AMOUNT"), 5.0 }, { L("CIKAN_MIKTAR"), 0.0 },
        { L("STTRANSREF"), 2001 }, { L("SLTYPE"), 1 }, { L("SERI_LOT_CODE"), L("L1") }, { L("VARIANTREF"), 0 },
        { L("ITEMREF"), urun }, { L("UOMREF"), 1 }, { L("STOCK_NAME"), L("Tuz") }, { L("EXPDATE"), L("2027-01-01") } };
}

} // namespace

// A scan's line taken into the sale on screen without reading every line again, and the
// retail search through the quick-sale list's text index.
class PerakendeOkutmaTest : public QObject
{
    Q_OBJECT
    std::unique_ptr<PerakendeOrtami> m_o;
    std::unique_ptr<FakeDeviceService> m_cihaz;
    std::unique_ptr<KwBetik> m_betik;
    std::shared_ptr<KayitSesOynatici::Kayit> m_ses;

private Q_SLOTS:
    void init()
    {
        m_o = std::make_unique<PerakendeOrtami>();
        m_cihaz = std::make_unique<FakeDeviceService>();
        Static::ayarlarJson().insert(L("YAZICI_SERVIS_ADRESI"), L("127.0.0.1:%1/d").arg(m_cihaz->port()));
        m_betik = std::make_unique<KwBetik>();
        m_ses = KayitSesOynatici::kur();
        SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> { co_return {}; };
        // water of another VAT rate, its price without VAT, and salt
        BelgeGirisOrtami::sql("insert into M_ITEMS (LOGICALREF, CODE, NAME, KALAN, CIKIS) values (9,'S1','Su',10,10), "
                              "(14,'T1','Tuz',10,10)");
        BelgeGirisOrtami::sql("insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values "
                              "(91,9,1,1,1), (141,14,1,1,1)");
        PerakendeOrtami::temp(9, L("S1"), L("Su"), 1, L("8690003"), L("1"), 3.33);
        PerakendeOrtami::temp(14, L("T1"), L("Tuz"), 1, L("8690014"), L("1"), 2.5);
        BelgeGirisOrtami::sql("update M_VW_ITEMS_HS_TEMP set VAT = 10, INCVAT = 0 where LOGICALREF = 9");
        // the retail screen's start makes the list's index
        bekle(PerakendeBack().tempListKontrol(nullptr, QString()));
    }
    void cleanup()
    {
        m_betik.reset();
        KayitSesOynatici::kaldir();
        m_cihaz.reset();
        m_o.reset();
    }

    // After each scan the screen's lines, totals and the parked sale's copy are those a
    // fresh read of the lines gives, whether the scan took its line in alone or, when
    // something else wrote the lines meanwhile, read them whole.
    void okutmaTamOkumaylaAyni_data()
    {
        QTest::addColumn<Adim>("once");
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<int>("satir");
        QTest::addColumn<double>("miktar");
        QTest::newRow("new line") << Adim([](PerakendePageState &) { }) << L("8690014") << 3 << 1.0;
        QTest::newRow("same item again raises the quantity")
            << Adim([](PerakendePageState &) { }) << L("8690001") << 2 << 3.0;
        QTest::newRow("a line written by another") << Adim([](PerakendePageState &s) { disaridanSatir(s, 8, 4); })
                                                   << L("8690014") << 4 << 1.0;
        QTest::newRow("a line changed by another") << Adim([](PerakendePageState &s) {
            BelgeGirisOrtami::sql("update M_ORDER_LINE set AMOUNT = 7 where STOCKREF = 9 and ARA_SATIS_ID = ?",
                { araSatisId(s) });
        }) << L("8690001") << 2
                                                   << 3.0;
        QTest::newRow("a line removed by another") << Adim([](PerakendePageState &s) {
            BelgeGirisOrtami::sql("delete from M_ORDER_LINE where STOCKREF = 9 and ARA_SATIS_ID = ?", { araSatisId(s) });
        }) << L("8690001") << 1
                                                   << 3.0;
        QTest::newRow("the item's line changed by another") << Adim([](PerakendePageState &s) {
            BelgeGirisOrtami::sql("update M_ORDER_LINE set AMOUNT = 5 where STOCKREF = 7 and ARA_SATIS_ID = ?",
                { araSatisId(s) });
        }) << L("8690001") << 2
                                                            << 6.0;
    }
    void okutmaTamOkumaylaAyni()
    {
        QFETCH(Adim, once);
        QFETCH(QString, barkod);
        QFETCH(int, satir);
        QFETCH(double, miktar);
        PerakendePageState s;
        bekle(s.init());
        okut(s, L("8690001"));
        okut(s, L("8690003"));
        okut(s, L("8690001"));
        QCOMPARE(s.satisDetaylari.DETAYLAR.size(), 2);
        once(s);
        okut(s, barkod);
        const LINE_DETAILS okutulan = s.satisDetaylari;
        QString gosterilen; // the copy the list of parked sales shows
        for (const QVariantMap &a : std::as_const(s.araSatisListesi))
            if (a.value(L("PK_ID")).toLongLong() == araSatisId(s))
                gosterilen = a.value(L("DETAYLAR_JSON")).toString();
        // the screen going writes the copy the scans kept
        s.dispose();
        const QVariantMap kopya = araSatisKaydi(araSatisId(s));
        QCOMPARE(kopya.value(L("DETAYLAR_JSON")).toString(), gosterilen);
        QCOMPARE(okutulan.DETAYLAR.size(), satir);
        double cay = 0;
        for (const M_ORDER_LINE &l : okutulan.DETAYLAR)
            if (l.tamsayi(L("STOCKREF")) == 7)
                cay = l.ondalik(L("AMOUNT")).value_or(0);
        QCOMPARE(cay, barkod == L("8690001") ? miktar : 2.0);

        bekle(s.detayListele(false));
        QCOMPARE(yaz(okutulan), yaz(s.satisDetaylari));
        QCOMPARE(kopya.value(L("DETAYLAR_JSON")).toString(),
            araSatisKaydi(araSatisId(s)).value(L("DETAYLAR_JSON")).toString());
        QCOMPARE(kopya.value(L("GENEL_TOPLAM")).toDouble(), s.satisDetaylari.GENEL_TOPLAM);
        // the copy is the lines newest key first, each as the listing gives it
        const QVariantList satirlar = KavJson::parse(kopya.value(L("DETAYLAR_JSON")).toString().toUtf8()).toList();
        QCOMPARE(satirlar.size(), satir);
        for (int i = 1; i < satirlar.size(); ++i)
            QVERIFY(satirlar.at(i - 1).toMap().value(L("PK_ID")).toLongLong()
                > satirlar.at(i).toMap().value(L("PK_ID")).toLongLong());
    }

    // The parked sale's copy, which the scans leave to later, is the one a full read of its
    // lines gives whenever it is read: after parking, resuming another sale, opening the list
    // of parked sales, closing the screen, and at the start after the program stopped.
    void kopyaOkunurkenTam_data()
    {
        QTest::addColumn<QString>("sonra");
        QTest::newRow("parked") << L("beklet");
        QTest::newRow("another resumed") << L("sec");
        QTest::newRow("the list of parked sales opened") << L("liste");
        QTest::newRow("the screen closed") << L("kapat");
        QTest::newRow("the program stopped") << L("dur");
    }
    void kopyaOkunurkenTam()
    {
        QFETCH(QString, sonra);
        auto *s = new PerakendePageState;
        bekle(s->init());
        const qint64 ilk = araSatisId(*s);
        // a second parked sale, rung up after the first: the one a start does not take
        okut(*s, L("8690001"));
        bekle(s->araSatis());
        const qint64 id = araSatisId(*s);
        QVERIFY(id != ilk);
        for (const char *b : { "8690001", "8690003", "8690001" })
            okut(*s, L(b));
        QCOMPARE(s->satisDetaylari.DETAYLAR.size(), 2);
        if (sonra == L("beklet")) {
            bekle(s->araSatis());
        } else if (sonra == L("sec")) {
            bekle(s->araSatisSec(araSatisKaydi(ilk)));
        } else if (sonra == L("liste")) {
            bekle(s->araSatisListesiAyarla(false, false));
        } else if (sonra == L("dur")) {
            // nothing of the screen runs any more: neither its timer nor its closing
            s->focusTimer.stop();
            s = nullptr;
        }
        if (sonra == L("dur") || sonra == L("kapat")) {
            delete s;
            PerakendePageState yeni;
            bekle(yeni.init());
            QCOMPARE(araSatisId(yeni), ilk);
        } else {
            delete s;
        }
        M_CLCARD pesin;
        pesin.setDeger(L("LOGICALREF"), qint64(42));
        const LINE_DETAILS tum = bekle(FaturaFisIslemleriBack().detayListele(pesin, 7, id));
        QCOMPARE(tum.DETAYLAR.size(), 2);
        const QVariantMap kayit = araSatisKaydi(id);
        QCOMPARE(kayit.value(L("DETAYLAR_JSON")).toString(), PerakendePageState::satirlarJson(tum));
        QCOMPARE(kayit.value(L("GENEL_TOPLAM")).toDouble(), tum.GENEL_TOPLAM);
    }

    // Another parked sale taken between two scans: the scan lists that sale's lines, not the
    // last listing's.
    void okutmaBaskaAraSatista()
    {
        PerakendePageState s;
        bekle(s.init());
        okut(s, L("8690001"));
        const qint64 ilk = araSatisId(s);
        s.yeniAraSatis(false);
        QVERIFY(araSatisId(s) != ilk);
        okut(s, L("8690003"));
        QCOMPARE(s.satisDetaylari.DETAYLAR.size(), 1);
        QCOMPARE(s.satisDetaylari.DETAYLAR.first().tamsayi(L("STOCKREF")).value_or(0), 9);
        const QByteArray okutulan = yaz(s.satisDetaylari);
        bekle(s.detayListele(false));
        QCOMPARE(okutulan, yaz(s.satisDetaylari));
    }

    // The screen closed while a scan waits for the service's answer or the serial/lot picker:
    // what follows the wait touches nothing of the screen, and the sale keeps its lines, each
    // once, with its copy as the next opening of the screen lists it.
    void kapanisOkutmaBeklerken_data()
    {
        QTest::addColumn<QString>("bekleyen");
        QTest::addColumn<QStringList>("sonra"); // the sale's stored lines after the answer
        QTest::newRow("the last sale price") << L("fiyat") << QStringList { L("7:1") };
        QTest::newRow("the serial/lot search") << L("seri") << QStringList { L("7:1") };
        // the add that asked goes on with the lot picked, once
        QTest::newRow("the serial/lot picker") << L("secici") << QStringList { L("7:1"), L("14:1") };
    }
    void kapanisOkutmaBeklerken()
    {
        QFETCH(QString, bekleyen);
        QFETCH(QStringList, sonra);
        const QString eskiSurum = servisVersiyonu();
        servisVersiyonu() = L("5.1.0");
        const auto geri = qScopeGuard([eskiSurum] {
            servisVersiyonu() = eskiSurum;
            Static::ayarlarJson().remove(L("SON_SATIS_FIYATI_GETIR"));
        });
        bool istendi = false;
        bool cevaplandi = false;
        auto s = std::make_unique<PerakendePageState>();
        bekle(s->init());
        okut(*s, L("8690001"));
        const qint64 id = araSatisId(*s);
        QString barkod = L("8690014");
        // each answer comes 300 ms after it was asked for
        const auto gec = [&](const QVariant &cevap) {
            return [&, cevap](const FakeService::Istek &) {
                istendi = true;
                QTimer::singleShot(350, [&] { cevaplandi = true; });
                return FakeService::sonuc(1, cevap, 300);
            };
        };
        if (bekleyen == L("fiyat")) {
            // salt has no price on the list: the service is asked for the last one, and has none
            BelgeGirisOrtami::sql("update M_VW_ITEMS_HS_TEMP set PRICE = 0 where LOGICALREF = 14");
            Static::ayarlarJson().insert(L("SON_SATIS_FIYATI_GETIR"), true);
            m_o->servis->isleyici(L("/api/Malzeme/UrunFiyatGetirSonSatis"), gec(QVariantMap { { L("PRICE"), 0.0 } }));
        } else if (bekleyen == L("seri")) {
            s->aramaParametreleri.insert(L("SERI_VARYANT_ARAMA"), true);
            barkod = L("LOT-1");
            m_o->servis->isleyici(L("/api/malzeme/SeriLotAra"), gec(QVariantList { lot(14) }));
            m_o->servis->sonucVer(L("/api/malzeme/VaryantAra"), 1, QVariantList());
        } else {
            // salt is tracked by serial/lot: the add asks for one, and it is picked late
            BelgeGirisOrtami::sql("update M_VW_ITEMS_HS_TEMP set TRACKTYPE = 1 where LOGICALREF = 14");
            SayfaKayitlari::acici() = [&](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> {
                istendi = true;
                QTimer t;
                t.setSingleShot(true);
                t.start(300);
                co_await t;
                cevaplandi = true;
                co_return QVariantList { lot(14) };
            };
        }
        auto is = s->stokListesiMetod(false, true, barkod);
        QTRY_VERIFY(istendi);
        s.reset();
        QTRY_VERIFY(cevaplandi);
        QTest::qWait(100);
        QCOMPARE(satirlar(id), sonra);
        QVERIFY(m_betik->sorulanlar.isEmpty());

        // the screen opened again lists the stored lines, each once, and copies them
        SayfaKayitlari::acici() = [](const QString &, const QVariantMap &) -> QCoro::Task<QVariant> { co_return {}; };
        PerakendePageState yeni;
        bekle(yeni.init());
        QCOMPARE(araSatisId(yeni), id);
        QCOMPARE(yeni.satisDetaylari.DETAYLAR.size(), sonra.size());
        M_CLCARD pesin;
        pesin.setDeger(L("LOGICALREF"), qint64(42));
        QCOMPARE(araSatisKaydi(id).value(L("DETAYLAR_JSON")).toString(),
            PerakendePageState::satirlarJson(bekle(FaturaFisIslemleriBack().detayListele(pesin, 7, id))));
    }

    // The search through the index finds the rows, in the order, that the plain reading of
    // the whole list finds.
    void yerelAramaDuzOkumaylaAyni_data()
    {
        QTest::addColumn<QString>("aranan");
        QTest::addColumn<QStringList>("secenekler");
        QTest::addColumn<bool>("hizliSatis");
        QTest::addColumn<int>("bulunan");
        const QStringList hepsi { L("ADI"), L("KODU"), L("BARKOD") };
        QTest::newRow("whole barcode") << L("8690001") << hepsi << false << 1;
        QTest::newRow("barcode held by two") << L("8690002") << hepsi << false << 2;
        QTest::newRow("inner piece of barcodes") << L("900") << QStringList { L("BARKOD") } << false << 8;
        QTest::newRow("code any case") << L("ab-2") << QStringList { L("KODU") } << false << 2;
        QTest::newRow("name folded") << L("ıŞık") << QStringList { L("ADI") } << false << 2;
        QTest::newRow("name dotted capital") << L("İNCİR") << QStringList { L("ADI") } << false << 1;
        QTest::newRow("name, not the barcode option") << L("8690001") << QStringList { L("ADI") } << false << 0;
        QTest::newRow("quotes taken literally") << L("\"ab") << hepsi << false << 1;
        QTest::newRow("two letters") << L("ab") << hepsi << false << 3;
        QTest::newRow("quick-sale only") << L("869") << hepsi << true << 4;
        QTest::newRow("no option") << L("8690001") << QStringList() << false << 8;
        QTest::newRow("nothing holds it") << L("zzz") << hepsi << false << 0;
    }
    void yerelAramaDuzOkumaylaAyni()
    {
        QFETCH(QString, aranan);
        QFETCH(QStringList, secenekler);
        QFETCH(bool, hizliSatis);
        QFETCH(int, bulunan);
        PerakendeOrtami::temp(10, L("AB-2"), L("Işık"), 1, L("8690004"), L("2"), 5.0);
        PerakendeOrtami::temp(11, L("ab-20"), L("IŞIKLI lamba"), 1, L("8690005"), L("0"), 5.0);
        PerakendeOrtami::temp(12, L("\"AB\""), L("İncir"), 1, L("7790006"), L("0"), 5.0);
        // a price of another user's authorization code stays out
        PerakendeOrtami::temp(13, L("AB-3"), L("Işık"), 1, L("8690009"), L("0"), 5.0);
        BelgeGirisOrtami::sql("update M_VW_ITEMS_HS_TEMP set PRICE_CYPHCODE = 'BASKA' where LOGICALREF = 13");
        QVariantMap p;
        for (const QString &k : secenekler)
            p.insert(k, true);
        PerakendeBack back;
        const auto anahtarlar = [](const QList<QVariantMap> &l) {
            QList<qint64> a;
            for (const QVariantMap &m : l)
                a << m.value(L("PK_ID_TEMP")).toLongLong();
            return a;
        };
        QVERIFY(M_ITEMS_HS::aramaIndeksiHazir(veritabani()));
        const QList<qint64> indeksle = anahtarlar(back.yerelStokAra(aranan, hizliSatis, p));
        const QList<qint64> kategoride = anahtarlar(back.yerelStokAra(aranan, hizliSatis, p, QList<qint64> { 8, 10 }));
        // without the index's triggers the search reads the whole list
        BelgeGirisOrtami::sql("drop trigger TR_M_VW_ITEMS_HS_TEMP_ARAMA_EKLE");
        QVERIFY(!M_ITEMS_HS::aramaIndeksiHazir(veritabani()));
        const QList<qint64> duz = anahtarlar(back.yerelStokAra(aranan, hizliSatis, p));
        QCOMPARE(indeksle, duz);
        QCOMPARE(kategoride, anahtarlar(back.yerelStokAra(aranan, hizliSatis, p, QList<qint64> { 8, 10 })));
        QCOMPARE(duz.size(), bulunan);
    }

    // A list stored before the index gets it at the retail screen's next start, holding the
    // rows already there; after a reset drops the list the search reads it whole until the
    // next start makes the index again.
    void eskiListeIndeksAlir()
    {
        BelgeGirisOrtami::sql("drop trigger TR_M_VW_ITEMS_HS_TEMP_ARAMA_EKLE");
        BelgeGirisOrtami::sql("drop trigger TR_M_VW_ITEMS_HS_TEMP_ARAMA_GUNCELLE");
        BelgeGirisOrtami::sql("drop trigger TR_M_VW_ITEMS_HS_TEMP_ARAMA_SIL");
        BelgeGirisOrtami::sql("drop table M_VW_ITEMS_HS_TEMP_ARAMA");
        const QVariantMap p { { L("BARKOD"), true } };
        QCOMPARE(PerakendeBack().yerelStokAra(L("8690003"), false, p).size(), 1);
        bekle(PerakendeBack().tempListKontrol(nullptr, QString()));
        QVERIFY(M_ITEMS_HS::aramaIndeksiHazir(veritabani()));
        {
            QSqlQuery n = KavSql::calistir(veritabani(), L("select count(*) from M_VW_ITEMS_HS_TEMP_ARAMA"));
            QVERIFY(n.next());
            QCOMPARE(n.value(0).toInt(), 5);
        }
        QCOMPARE(PerakendeBack().yerelStokAra(L("8690003"), false, p).size(), 1);
        // the index names the row by its key: the plan reads the list by key, not whole
        QStringList adimlar;
        {
            QSqlQuery plan = KavSql::calistir(veritabani(),
                L("explain query plan select * from M_VW_ITEMS_HS_TEMP where PK_ID_TEMP in (select rowid from "
                  "M_VW_ITEMS_HS_TEMP_ARAMA where M_VW_ITEMS_HS_TEMP_ARAMA match ?)"),
                { L("\"8690003\"") });
            while (plan.next())
                adimlar << plan.value(3).toString();
        }
        QVERIFY2(adimlar.join(L(";")).contains(L("INTEGER PRIMARY KEY")), qPrintable(adimlar.join(L(";"))));
        QVERIFY2(adimlar.join(L(";")).contains(L("VIRTUAL TABLE INDEX")), qPrintable(adimlar.join(L(";"))));

        KavSqlite().sifirlanacakTablolariSil();
        KavSqlite().createAndOpenDatabase();
        PerakendeOrtami::temp(9, L("S1"), L("Su"), 1, L("8690003"), L("1"), 3.33);
        QVERIFY(!M_ITEMS_HS::aramaIndeksiHazir(veritabani()));
        QCOMPARE(PerakendeBack().yerelStokAra(L("8690003"), false, p).size(), 1);
        bekle(PerakendeBack().tempListKontrol(nullptr, QString()));
        QVERIFY(M_ITEMS_HS::aramaIndeksiHazir(veritabani()));
        PerakendeOrtami::temp(14, L("T1"), L("Tuz"), 1, L("8690014"), L("1"), 2.5);
        QCOMPARE(PerakendeBack().yerelStokAra(L("8690003"), false, p).size(), 1);
        QCOMPARE(PerakendeBack().yerelStokAra(L("8690014"), false, p).size(), 1);
    }
};

KAV_TEST(PerakendeOkutmaTest)
#include "tst_PerakendeOkutmaTest.moc"
