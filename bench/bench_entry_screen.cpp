// Document entry screen: one line added through the screen's own road (search text, add,
// reload, the line list redrawn, offscreen) to a pending document of 200 lines, 200 times.
// Floor in the same run: the same search, add and detayListele through
// FaturaFisIslemleriBack alone, on a twin document of another customer.
// Arguments: lines already in the document (200), adds (200).
#include "BenchOrtak.h"
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "Static.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriBack.h"
#include "fatura_fis_islemleri/FaturaFisIslemleriPage.h"

#include <QApplication>
#include <algorithm>
#include <QListView>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

// Both documents are pending and share ORDFICHEREF -1, so the customer reference is what keeps
// them apart.
constexpr qint64 ekranCarisi = 42;
constexpr qint64 tabanCarisi = 43;

// Padding to six digits gives codes of equal length, S000201 for 201, so up to 999,999 no code is
// contained in another and a search for one can hit a single item.
QString kod(int i)
{
    return QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0'));
}

void veriYap(int belgeSatiri, int ekleme, int katalog)
{
    QSqlDatabase &db = veritabani();
    VeritabaniIslemi islem(db);
    KavSql::calistir(db, "insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values (1,'AD','ADET',1)");
    QSqlQuery stok
        = KavSql::hazirla(db, "insert into M_ITEMS (LOGICALREF, CODE, NAME, KALAN, CIKIS) values (?,?,?,1000,0)");
    QSqlQuery birim = KavSql::hazirla(
        db, "insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, CONVFACT2) values (?,?,1,1,1)");
    // Creates at least as many items as the document lines and the adds need, even when a smaller
    // catalogue is asked for. Item i and its unit row share the number i.
    for (int i = 1; i <= std::max(katalog, belgeSatiri + ekleme); ++i) {
        stok.bindValue(0, i);
        stok.bindValue(1, kod(i));
        stok.bindValue(2, QStringLiteral("Ürün %1").arg(i));
        KavSql::calistir(stok);
        birim.bindValue(0, i);
        birim.bindValue(1, i);
        KavSql::calistir(birim);
    }
    QSqlQuery satir = KavSql::hazirla(db,
        "insert into M_ORDER_LINE (STOCKREF, CLIENTREF, ORDFICHEREF, UOMREF, ARA_SATIS_ID, SERI_LOT_ID, VARIANTREF, "
        "SITEID, SPECODE, SPECODE2, AMOUNT, PRICE, VAT, VATINC, TRCODE, DATE_, LINETYPE, STOCK_NAME, STOCK_CODE) "
        "values (?,?,-1,1,-1,-1,0,0,'','',2,10,20,0,8,?,0,?,?)");
    const QString tarih = KavTarih::simdi().yaz();
    // Both customers get the same lines for items 1 to belgeSatiri, so the screen and the floor
    // start from documents of equal size and content.
    for (qint64 cari : { ekranCarisi, tabanCarisi }) {
        for (int i = 1; i <= belgeSatiri; ++i) {
            satir.bindValue(0, i);
            satir.bindValue(1, cari);
            satir.bindValue(2, tarih);
            satir.bindValue(3, QStringLiteral("Ürün %1").arg(i));
            satir.bindValue(4, kod(i));
            KavSql::calistir(satir);
        }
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

// Counts the pending lines in the table itself, independent of what the screen holds in memory.
// The -1 for a failed read cannot equal an expected count.
int satirSayisi(qint64 cariRef)
{
    QSqlQuery q = KavSql::calistir(veritabani(),
        QStringLiteral("select count(*) from M_ORDER_LINE where CLIENTREF=? and ORDFICHEREF=-1"), { cariRef });
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    Bench::ekransizCiz();
    QApplication app(argc, argv);
    const int belgeSatiri = Bench::sayiArgumani(argc, argv, 1, 200);
    const int ekleme = Bench::sayiArgumani(argc, argv, 2, 200);
    // items in the catalogue the adds search, at least the lines' own
    const int katalog = Bench::sayiArgumani(argc, argv, 3, belgeSatiri + ekleme);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    // The user is stored before the page is created, so it is there when the page starts.
    KavLocalStorage().setLocalStorageString(L("personel"), L(R"({"ID":5,"AUTH_ID":1,"WAREHOUSE_REF":1})"));
    veriYap(belgeSatiri, ekleme, katalog);
    BllViewStokKarti().createStokKartiView(false);
    Bench::Sonuc sonuc;

    // Created on the heap and deleted before main returns, because a widget must be gone before
    // the QApplication is destroyed.
    auto *sayfa = new FaturaFisIslemleriPage(cari(ekranCarisi), 2, std::nullopt, 1, std::nullopt);
    sayfa->resize(480, 900);
    sayfa->show();
    FaturaFisIslemleriPageState &durum = sayfa->state();
    // The page loads its document through the event loop, so events are handled until all lines
    // are there. Timing before that would mix the first load into the first add.
    while (durum.kalemSayisi < belgeSatiri)
        app.processEvents(QEventLoop::AllEvents, 10);

    QList<double> ekran;
    for (int i = 1; i <= ekleme; ++i) {
        const int beklenen = belgeSatiri + i;
        ekran << Bench::sure([&] {
            // Item belgeSatiri + i is not on the document yet. With 200 lines the first add
            // searches S000201 and waits for 201 rows in the model.
            durum.aramaMetni = kod(belgeSatiri + i);
            QCoro::waitFor(durum.stokAra(durum.aramaMetni));
            // the single hit is added without the search waiting for it
            while (sayfa->model().rowCount() < beklenen)
                app.processEvents(QEventLoop::AllEvents, 10);
            // repaint() draws at once, whereas update() would merely queue the drawing and leave
            // its cost outside the measurement.
            sayfa->liste()->viewport()->repaint();
        });
        sonuc.denetle(durum.kalemSayisi == beklenen, QStringLiteral("screen lines after add %1").arg(i));
    }

    FaturaFisIslemleriBack back;
    const M_CLCARD taban = cari(tabanCarisi);
    QList<double> tabanSure;
    for (int i = 1; i <= ekleme; ++i) {
        int listelenen = 0;
        tabanSure << Bench::sure([&] {
            // The floor takes the same steps as the screen, without a widget: search, add the hit,
            // list the document.
            const QList<QVariantMap> bulunan = QCoro::waitFor(
                back.stokAra(kod(belgeSatiri + i), taban, 2, KavLocalStorage().getAramaParametreleri()));
            // Adds on exactly one hit. With none or several the line is missing, and the count
            // check after the timing reports it.
            if (bulunan.size() == 1)
                QCoro::waitFor(back.detayEkle(nullptr, bulunan.first(), taban, 1, 8, std::nullopt, 2, 0, 0, 0));
            listelenen = int(QCoro::waitFor(back.detayListele(taban, 8)).DETAYLAR.size());
        });
        sonuc.denetle(listelenen == belgeSatiri + i, QStringLiteral("floor lines after add %1").arg(i));
    }

    // The two table counts confirm that the adds were stored; the model checks after them confirm
    // that the list shows them.
    sonuc.denetle(satirSayisi(ekranCarisi) == belgeSatiri + ekleme, QStringLiteral("screen document stored"));
    sonuc.denetle(satirSayisi(tabanCarisi) == belgeSatiri + ekleme, QStringLiteral("floor document stored"));
    sonuc.denetle(sayfa->model().rowCount() == belgeSatiri + ekleme, QStringLiteral("list rows"));
    // With the defaults the last item added is S000400, and it has to stand in row 0.
    sonuc.denetle(sayfa->model().satir(0).metin(L("STOCK_CODE")) == kod(belgeSatiri + ekleme),
        QStringLiteral("newest line listed first"));

    const double p = Bench::p95(ekran), pt = Bench::p95(tabanSure);
    std::printf("%d lines in the document, %d adds through the screen (search, add, reload, redraw), %d items\n",
        belgeSatiri, ekleme, std::max(katalog, belgeSatiri + ekleme));
    std::printf("results checked: %s\n", sonuc.dogru ? "yes" : "NO");
    std::printf("screen: median %.2f ms, p95 %.2f ms per add; floor (back alone): median %.2f ms, p95 %.2f ms; ratio "
                "%.2f\n",
        Bench::medyan(ekran), p, Bench::medyan(tabanSure), pt, pt > 0 ? p / pt : 0.0);
    sonuc.hedef(p < 200, QStringLiteral("p95 %1 ms per add < 200 ms").arg(p, 0, 'f', 2));
    // This stricter goal applies from 500,000 catalogue items up, which needs the third argument
    // or very large line and add counts.
    if (katalog >= 500000)
        sonuc.hedef(p < 100, QStringLiteral("scan to line over %1 items: p95 %2 ms < 100 ms").arg(katalog).arg(p, 0, 'f', 2));
    sonuc.hedef(p <= 2 * pt, QStringLiteral("within 2x the floor (%1)").arg(pt > 0 ? p / pt : 0.0, 0, 'f', 2));
    delete sayfa;
    return sonuc.cikis();
}
