// Order control: a 200-line order, each line scanned to its open quantity (2 each, 400
// scans) through the order control screen's own scan (check, add, the lines shown again).
// Timed from the search's answer to the lines shown: the search answers at once with the
// scanned item. The first round adds a line per scan, the next ones raise its quantity.
// Floor in the same run: what a scan cannot do without, detayEkle of the same lines through
// FaturaFisIslemleriBack alone (for another customer) and the scanned item's lines listed.
// A scan's cost stays flat: the last tenth of the first round's scans (adding to a long
// list) against its first tenth (a short one).
// Arguments: order lines (200), scans per line (2).
#include "BenchOrtak.h"
#include "BekleyenSatirlar.h"
#include "BllSiparisDetay.h"
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "Static.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "sevk_islemleri/KontrolluOnaySiparisPageState.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

constexpr qint64 ekranCarisi = 42;
constexpr qint64 tabanCarisi = 43;
constexpr qint64 siparisRef = 9000;

QString kod(int i)
{
    return QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0'));
}

void veriYap(int satir)
{
    QSqlDatabase &db = veritabani();
    VeritabaniIslemi islem(db);
    KavSql::calistir(db, "insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1)");
    QSqlQuery stok
        = KavSql::hazirla(db, "insert into M_ITEMS (LOGICALREF, CODE, NAME, KALAN, CIKIS) values (?,?,?,1000,0)");
    QSqlQuery birim = KavSql::hazirla(
        db, "insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values (?,?,1,1,1)");
    for (int i = 1; i <= satir; ++i) {
        stok.bindValue(0, i);
        stok.bindValue(1, kod(i));
        stok.bindValue(2, QStringLiteral("Ürün %1").arg(i));
        KavSql::calistir(stok);
        birim.bindValue(0, i);
        birim.bindValue(1, i);
        KavSql::calistir(birim);
    }
    islem.commit();
}

M_CLCARD cari(qint64 ref)
{
    M_CLCARD c;
    c.setDeger(L("LOGICALREF"), ref);
    c.setDeger(L("CODE"), QStringLiteral("120.%1").arg(ref));
    return c;
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int satir = Bench::sayiArgumani(argc, argv, 1, 200);
    const int adet = Bench::sayiArgumani(argc, argv, 2, 2);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    KavLocalStorage().setLocalStorageString(L("personel"), L(R"({"ID":5,"AUTH_ID":1,"WAREHOUSE_REF":1})"));
    veriYap(satir);
    BllViewStokKarti v;
    v.createStokKartiView(false);
    Bench::Sonuc sonuc;

    // the online search's rows, by code, and the order's lines
    QHash<QString, QVariantMap> urunler;
    QList<QVariantMap> kaynak;
    for (int i = 1; i <= satir; ++i) {
        urunler.insert(kod(i), v.stokGetirIDBazli(i, 1).value(0));
        kaynak << QVariantMap { { L("LOGICALREF"), 100000 + i }, { L("STOCKREF"), i }, { L("UOMREF"), 1 },
            { L("LINETYPE"), 0 }, { L("AMOUNT"), adet }, { L("SHIPPEDAMOUNT"), 0 }, { L("PRICE"), 10.0 },
            { L("VATINC"), 0 }, { L("CURRENCY"), 160 }, { L("VAT"), 20 }, { L("LINEEXP"), kod(i) },
            { L("INDIRIM_SATIRLARI_JSON"), L(R"([{"INDIRIM_ORANI":5}])") } };
    }

    KontrolluOnaySiparisPageState durum(
        QVariantMap { { L("LOGICALREF"), siparisRef }, { L("CLIENTREF"), ekranCarisi }, { L("SOURCEINDEX"), 1 } }, 1, 1);
    durum.cari = cari(ekranCarisi);
    durum.tarama.kaynakSatirlari = kaynak;
    durum.tarama.ara = [&urunler](QString metin, qint64) -> QCoro::Task<QList<QVariantMap>> {
        co_return QList<QVariantMap> { QVariantMap { { L("STOK_KARTI"), urunler.value(metin) } } };
    };
    durum.tarama.hazirla();

    QList<double> ekran;
    for (int tur = 0; tur < adet; ++tur) {
        for (int i = 1; i <= satir; ++i) {
            ekran << Bench::sure([&] {
                QCoro::waitFor(durum.stokAra(kod(i)));
                QCoro::waitFor(durum.tarama.eklemelerBitsin());
            });
        }
    }
    sonuc.denetle(durum.satirlar().DETAYLAR.size() == satir, QStringLiteral("scanned lines listed"));
    sonuc.denetle(durum.boslukMesaji().isEmpty(), QStringLiteral("every line scanned to its open quantity"));
    {
        // what the screen shows is what a whole read of the lines gives
        FaturaFisIslemleriBack b;
        const LINE_DETAILS tum = QCoro::waitFor(b.detayListele(durum.cari, durum.trCodeGetir(), qint64(-1), durum.bekleyenRef()));
        const LINE_DETAILS &ekrandaki = durum.satirlar();
        bool ayni = tum.DETAYLAR.size() == ekrandaki.DETAYLAR.size()
            && std::abs(tum.GENEL_TOPLAM - ekrandaki.GENEL_TOPLAM) < 1e-6
            && std::abs(tum.TOPLAM_KDV - ekrandaki.TOPLAM_KDV) < 1e-6;
        for (qsizetype i = 0; ayni && i < tum.DETAYLAR.size(); ++i)
            ayni = tum.DETAYLAR.at(i).toJson() == ekrandaki.DETAYLAR.at(i).toJson();
        sonuc.denetle(ayni, QStringLiteral("the lines shown are those a whole read gives"));
    }

    FaturaFisIslemleriBack back;
    BllSiparisDetay siparisDetay;
    const M_CLCARD taban = cari(tabanCarisi);
    const BekleyenSatirlar::Kosul tabanKosulu = BekleyenSatirlar::belgeKosulu(siparisRef, tabanCarisi, qint64(-1));
    QList<double> tabanSure;
    qint64 listelenen = 0;
    for (int tur = 0; tur < adet; ++tur) {
        for (int i = 1; i <= satir; ++i) {
            M_ITEM_PRICE_LIST fiyat;
            fiyat.setDeger(L("PRICE"), 10.0);
            fiyat.setDeger(L("INCVAT"), 0);
            fiyat.setDeger(L("CURRENCY"), 160);
            DetayEkleSecenekleri s;
            s.siparisID = siparisRef;
            s.araSatisID = -1;
            s.logicalref = 100000 + i;
            s.iskonto1 = 5;
            QVariantMap u = urunler.value(kod(i));
            u.insert(L("VAT"), 20);
            tabanSure << Bench::sure([&] {
                QCoro::waitFor(back.detayEkle(nullptr, u, taban, 1, 1, fiyat, 1, 0, 0, 0, s));
                const QVariantList degerler = tabanKosulu.degerler + QVariantList { i };
                listelenen += QCoro::waitFor(siparisDetay.detayListele(
                    tabanKosulu.sql + QStringLiteral(" and STOCKREF=? order by PK_ID desc"), degerler, 1))
                                  .DETAYLAR.size();
            });
        }
    }
    sonuc.denetle(listelenen == qint64(satir) * adet, QStringLiteral("floor lines listed"));

    const double p = Bench::p95(ekran), pt = Bench::p95(tabanSure);
    // the first round adds a line per scan: its first and last tenth see the shortest and longest lists
    const int onda = std::max(1, satir / 10);
    const double ilk = Bench::medyan(ekran.mid(0, onda)), son = Bench::medyan(ekran.mid(satir - onda, onda));
    const double egim = ilk > 0 ? son / ilk : 0.0;
    std::printf("%d order lines, %d scans through the order control's scan (check, add, lines shown)\n", satir,
        int(ekran.size()));
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    std::printf("scan: median %.2f ms, p95 %.2f ms; floor (detayEkle + the item's lines listed): median %.2f ms, p95 %.2f ms; "
                "ratio %.2f\n",
        Bench::medyan(ekran), p, Bench::medyan(tabanSure), pt, pt > 0 ? p / pt : 0.0);
    std::printf("flat: adding a line, median of the last tenth %.2f ms vs the first tenth %.2f ms: %.2fx (%s)\n", son,
        ilk, egim, egim <= 1.5 ? "flat" : "GROWS");
    // the store's own growth, for comparison: the floor's adds to its own long list
    const double tIlk = Bench::medyan(tabanSure.mid(0, onda)), tSon = Bench::medyan(tabanSure.mid(satir - onda, onda));
    std::printf("floor, the same tenths: %.2f ms vs %.2f ms: %.2fx\n", tSon, tIlk, tIlk > 0 ? tSon / tIlk : 0.0);
    sonuc.hedef(p < 150, QStringLiteral("p95 %1 ms per scan < 150 ms").arg(p, 0, 'f', 2));
    sonuc.hedef(egim <= 1.5, QStringLiteral("a scan on the longest list within 1.5x one on the shortest (%1)").arg(egim, 0, 'f', 2));
    sonuc.hedef(p <= 2 * pt, QStringLiteral("within 2x the floor (%1)").arg(pt > 0 ? p / pt : 0.0, 0, 'f', 2));
    return sonuc.cikis();
}
