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
#include "perakende/PerakendeBack.h"
#include "perakende/PerakendePageState.h"

#include <QSqlQuery>
#include <QTest>
#include <functional>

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
        const QVariantMap kopya = araSatisKaydi(araSatisId(s));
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
