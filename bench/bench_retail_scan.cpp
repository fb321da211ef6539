// Retail sale screen: 200 scans through the screen state's own road (the bound search of
// the quick-sale list, the add, the listing and the rewrite of the parked sale's copy) into
// a parked sale of 200 lines, over a quick-sale list of 100,000 rows.
// Floor in the same run: the bound search alone, FaturaFisIslemleriBack::detayEkle and
// detayListele, on a twin parked sale.
// Arguments: quick-sale rows (100000), lines already in the sale (200), scans (200), scans
// of the floor (as many as the screen's). A scan's cost must not grow with the sale: the
// median of the last tenth of the scans is set against that of the first tenth.
#include "BenchOrtak.h"
#include "DosyaKonumlari.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "M_ARA_SATIS.h"
#include "Static.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "perakende/PerakendeBack.h"
#include "perakende/PerakendePageState.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

namespace {

constexpr qint64 pesinCari = 42;

QString kod(int i)
{
    return QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0'));
}

QString barkod(int i)
{
    return QStringLiteral("869%1").arg(i, 8, 10, QLatin1Char('0'));
}

qint64 araSatisYap()
{
    QSqlQuery q = KavSql::calistir(veritabani(),
        L("insert into M_ARASATIS (GENEL_TOPLAM, CARI_ID, DETAYLAR_JSON, IS_SYNC) values (0, ?, '[]', 0)"),
        { pesinCari });
    return q.lastInsertId().toLongLong();
}

void veriYap(int katalog, int satir, int okutma, qint64 ekran, qint64 taban)
{
    QSqlDatabase &db = veritabani();
    VeritabaniIslemi islem(db);
    KavSql::calistir(db, "insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1)");
    KavSql::calistir(db, "insert into M_CLCARD (LOGICALREF, CODE, DEFINITION_) values (42,'120.42','PEŞİN')");
    QSqlQuery stok
        = KavSql::hazirla(db, "insert into M_ITEMS (LOGICALREF, CODE, NAME, KALAN, CIKIS) values (?,?,?,1000,0)");
    QSqlQuery birim = KavSql::hazirla(
        db, "insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values (?,?,1,1,1)");
    for (int i = 1; i <= satir + okutma; ++i) {
        stok.bindValue(0, i);
        stok.bindValue(1, kod(i));
        stok.bindValue(2, QStringLiteral("Ürün %1").arg(i));
        KavSql::calistir(stok);
        birim.bindValue(0, i);
        birim.bindValue(1, i);
        KavSql::calistir(birim);
    }
    QSqlQuery temp = KavSql::hazirla(db,
        "insert into M_VW_ITEMS_HS_TEMP (LOGICALREF, CODE, NAME, UNITLINEREF, UNIT_BARCODE, B2CCODE, PRICE, INCVAT, "
        "VAT, PRICE_CURRTYP, MAINUNIT, UNITLINE_NAME, KALAN, UNITSETREF) values (?,?,?,1,?,?,10,1,20,160,1,'ADET',5,1)");
    for (int i = 1; i <= katalog; ++i) {
        temp.bindValue(0, i);
        temp.bindValue(1, kod(i));
        temp.bindValue(2, QStringLiteral("Ürün %1").arg(i));
        temp.bindValue(3, barkod(i));
        temp.bindValue(4, i <= 50 ? L("1") : L("0"));
        KavSql::calistir(temp);
    }
    QSqlQuery s = KavSql::hazirla(db,
        "insert into M_ORDER_LINE (STOCKREF, CLIENTREF, ORDFICHEREF, UOMREF, ARA_SATIS_ID, SERI_LOT_ID, VARIANTREF, "
        "SITEID, SPECODE, SPECODE2, AMOUNT, PRICE, VAT, VATINC, TRCODE, DATE_, LINETYPE, STOCK_NAME, STOCK_CODE) "
        "values (?,42,-1,1,?,-1,0,0,'','',1,10,20,1,7,?,0,?,?)");
    const QString tarih = KavTarih::simdi().yaz();
    for (qint64 a : { ekran, taban }) {
        for (int i = 1; i <= satir; ++i) {
            s.bindValue(0, i);
            s.bindValue(1, a);
            s.bindValue(2, tarih);
            s.bindValue(3, QStringLiteral("Ürün %1").arg(i));
            s.bindValue(4, kod(i));
            KavSql::calistir(s);
        }
    }
    islem.commit();
}

int satirSayisi(qint64 araSatis)
{
    QSqlQuery q = KavSql::calistir(veritabani(),
        L("select count(*) from M_ORDER_LINE where CLIENTREF=42 and ORDFICHEREF=-1 and ARA_SATIS_ID=?"), { araSatis });
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int katalog = Bench::sayiArgumani(argc, argv, 1, 100000);
    const int satir = Bench::sayiArgumani(argc, argv, 2, 200);
    const int okutma = Bench::sayiArgumani(argc, argv, 3, 200);
    // the floor reads every line at each scan: a long run of scans takes it at its start only
    const int tabanOkutma = std::min(okutma, Bench::sayiArgumani(argc, argv, 4, okutma));
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    KavLocalStorage().setLocalStorageString(L("personel"), L(R"({"ID":5,"AUTH_ID":1,"WAREHOUSE_REF":1})"));
    Static::ayarlarJsonSistem().insert(L("PESIN_SATIS_CARISI"), pesinCari);
    // No device service here: the links go nowhere.
    Static::ayarlarJson().insert(L("YAZICI_SERVIS_ADRESI"), L("127.0.0.1:1/d"));
    const qint64 ekran = araSatisYap();
    const qint64 taban = araSatisYap();
    veriYap(katalog, satir, okutma, ekran, taban);
    Bench::Sonuc sonuc;

    PerakendePageState durum;
    QCoro::waitFor(durum.init());
    sonuc.denetle(durum.aktifAraSatis.value(L("PK_ID")).toLongLong() == ekran, L("the first parked sale resumed"));
    sonuc.denetle(durum.satisDetaylari.DETAYLAR.size() == satir, L("parked lines listed"));

    QList<double> ekranSure;
    for (int i = 1; i <= okutma; ++i) {
        ekranSure << Bench::sure([&] { QCoro::waitFor(durum.stokListesiMetod(false, true, barkod(satir + i))); });
        sonuc.denetle(durum.satisDetaylari.DETAYLAR.size() == satir + i, QStringLiteral("screen lines after scan %1").arg(i));
    }

    PerakendeBack perakende;
    FaturaFisIslemleriBack back;
    M_CLCARD cari;
    cari.setDeger(L("LOGICALREF"), pesinCari);
    const QVariantMap parametreler = KavLocalStorage().getAramaParametreleri();
    QList<double> tabanSure;
    for (int i = 1; i <= tabanOkutma; ++i) {
        int listelenen = 0;
        tabanSure << Bench::sure([&] {
            const QList<QVariantMap> bulunan = perakende.yerelStokAra(barkod(satir + i), false, parametreler);
            DetayEkleSecenekleri s;
            s.araSatisID = taban;
            if (bulunan.size() == 1)
                QCoro::waitFor(back.detayEkle(nullptr, bulunan.first(), cari, 1, 7, std::nullopt, 2, 0, 0, 0, s));
            listelenen = int(QCoro::waitFor(back.detayListele(cari, 7, taban)).DETAYLAR.size());
        });
        sonuc.denetle(listelenen == satir + i, QStringLiteral("floor lines after scan %1").arg(i));
    }

    // the scans leave the parked sale's copy to the next reading of the list of parked sales
    QCoro::waitFor(durum.araSatisListesiAyarla(false, false));
    sonuc.denetle(satirSayisi(ekran) == satir + okutma, L("screen sale stored"));
    sonuc.denetle(satirSayisi(taban) == satir + tabanOkutma, L("floor sale stored"));
    const QVariantMap kayit = BllAraSatis().getAll({ { L("PK_ID"), ekran } }, 1).value(0);
    sonuc.denetle(M_ARA_SATIS::detaylar(kayit).size() == satir + okutma, L("parked copy written"));
    sonuc.denetle(durum.satisDetaylari.DETAYLAR.first().metin(L("STOCK_CODE")) == kod(satir + okutma),
        L("newest line first"));

    sonuc.denetle(kayit.value(L("GENEL_TOPLAM")).toDouble() == durum.satisDetaylari.GENEL_TOPLAM,
        L("parked copy's total is the screen's"));

    const double p = Bench::p95(ekranSure), pt = Bench::p95(tabanSure);
    const qsizetype onda = std::max<qsizetype>(1, ekranSure.size() / 10);
    const double ilkOnda = Bench::medyan(ekranSure.mid(0, onda));
    const double sonOnda = Bench::medyan(ekranSure.mid(ekranSure.size() - onda));
    std::printf("%d quick-sale rows, %d lines parked, %d scans (search, add, listing, parked-sale rewrite), "
                "%d of the floor\n",
        katalog, satir, okutma, tabanOkutma);
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    std::printf("screen: median %.2f ms, p95 %.2f ms per scan; floor (search, detayEkle, detayListele): median "
                "%.2f ms, p95 %.2f ms; ratio %.2f\n",
        Bench::medyan(ekranSure), p, Bench::medyan(tabanSure), pt, pt > 0 ? p / pt : 0.0);
    std::printf("flat: first tenth of the scans (lines %d to %lld) median %.2f ms, last tenth (lines %lld to %d) "
                "median %.2f ms; ratio %.2f\n",
        satir + 1, qint64(satir + onda), ilkOnda, qint64(satir + okutma - onda + 1), satir + okutma, sonOnda,
        ilkOnda > 0 ? sonOnda / ilkOnda : 0.0);
    sonuc.hedef(p < 150, QStringLiteral("p95 %1 ms per scan < 150 ms").arg(p, 0, 'f', 2));
    // a scan's own lines only: the last scans cost what the first did, give or take a jitter
    sonuc.hedef(sonOnda <= 1.5 * ilkOnda + 1,
        QStringLiteral("flat: last tenth %1 ms <= 1.5x first tenth %2 ms + 1 ms")
            .arg(sonOnda, 0, 'f', 2)
            .arg(ilkOnda, 0, 'f', 2));
    if (katalog >= 500000)
        sonuc.hedef(p < 100, QStringLiteral("scan to line over %1 items: p95 %2 ms < 100 ms").arg(katalog).arg(p, 0, 'f', 2));
    sonuc.hedef(p <= 2 * pt, QStringLiteral("within 2x the floor (%1)").arg(pt > 0 ? p / pt : 0.0, 0, 'f', 2));
    return sonuc.cikis();
}
