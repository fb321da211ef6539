// Receipt printing: BtYazici::belge of a saved 200-line invoice with the built-in design,
// for the thermal printer (PRINTER_TYPE 0) and PDF (1). Floor in the same run: the line
// list with totals (BllSiparisDetay::detayListele) of the same lines. Picture requests are
// counted on the fake service: none with the built-in design, one per item with a design
// that shows pictures.
#include "BenchOrtak.h"
#include "BllSiparisDetay.h"
#include "BllViewSiparisBaslik.h"
#include "BllViewStokKarti.h"
#include "BllYaziciTasarimi.h"
#include "BtYazici.h"
#include "DosyaKonumlari.h"
#include "FakeService.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "Ortak.h"
#include "Static.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace {
// With 40 items, 200 lines use each item five times, which is what lets the picture check tell one
// request per item from one per line.
constexpr int satirSayisi = 200;
constexpr int urunSayisi = 40;
constexpr int tekrar = 30;
constexpr qint64 belgeId = 1;

void veriYap()
{
    QSqlDatabase &db = veritabani();
    VeritabaniIslemi islem(db);
    // Each item gets two units. The key u * 10 + b stays unique because b is 1 or 2: item 3 owns
    // 31 and 32, item 40 owns 401 and 402.
    for (int u = 1; u <= urunSayisi; ++u) {
        BaseRepository(QStringLiteral("M_ITEMS"))
            .insertOrUpdate({ { "LOGICALREF", u }, { "CODE", QStringLiteral("U%1").arg(u) },
                { "NAME", QStringLiteral("Ürün %1").arg(u) } });
        for (int b = 1; b <= 2; ++b)
            BaseRepository(QStringLiteral("M_ITEM_UNIT"))
                .insertOrUpdate({ { "LOGICALREF", u * 10 + b }, { "ITEMREF", u }, { "UNITLINEREF", b },
                    { "UNIT_BARCODE", QStringLiteral("869%1%2").arg(u).arg(b) }, { "CONVFACT1", 1 },
                    { "CONVFACT2", b == 1 ? 1 : 12 } });
    }
    // The two unit rows carry the keys 1 and 2 that UNITLINEREF was given above.
    BaseRepository(QStringLiteral("M_UNITSETL"))
        .insertOrUpdate({ { "LOGICALREF", 1 }, { "NAME", "ADET" }, { "CODE", "AD" } });
    BaseRepository(QStringLiteral("M_UNITSETL"))
        .insertOrUpdate({ { "LOGICALREF", 2 }, { "NAME", "KOLI" }, { "CODE", "KL" } });
    BaseRepository(QStringLiteral("M_CLCARD"))
        .insertOrUpdate({ { "LOGICALREF", 7 }, { "DEFINITION_", "Çiçek Ltd" }, { "CODE", "C7" } });
    // CLIENTREF 7 points to the customer just written, and TRCODE 8 is repeated in the lines and
    // in the floor's call. Change these together.
    BaseRepository(QStringLiteral("M_ORDER_FICHE"))
        .insertOrUpdate(
            { { "PK_ID", belgeId }, { "FICHENO", "F-200" }, { "TRCODE", 8 }, { "CLIENTREF", 7 }, { "M_TYPE", 2 } });
    // Prepared once and run again for each line with new values. Only the first seven columns are
    // bound; the unit and TRCODE columns are the same for all lines.
    QSqlQuery q = KavSql::hazirla(db,
        "insert into M_ORDER_LINE (ORDFICHEREF, STOCKREF, STOCK_CODE, STOCK_NAME, AMOUNT, "
        "PRICE, VAT, UOMREF, UINFO1, UINFO2, TRCODE, UNITLINE_NAME) values (?,?,?,?,?,?,?,1,1,1,8,'ADET')");
    // Items go round in order, so the last line, i = 199, has item 199 % 40 + 1 = 40 and the name
    // "Ürün 40 satır 200". The check in main looks for that text.
    for (int i = 0; i < satirSayisi; ++i) {
        const int u = i % urunSayisi + 1;
        q.bindValue(0, belgeId);
        q.bindValue(1, u);
        q.bindValue(2, QStringLiteral("U%1").arg(u));
        q.bindValue(3, QStringLiteral("Ürün %1 satır %2").arg(u).arg(i + 1));
        q.bindValue(4, 1.0 + i % 5);
        q.bindValue(5, 10.0 + i % 7);
        q.bindValue(6, i % 2 ? 20.0 : 10.0);
        KavSql::calistir(q);
    }
    // The inserts of this function end with this commit, so it has to stay after the last line.
    islem.commit();
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    // Has to come before the database is opened, so that its file belongs to the temporary
    // directory.
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    BllViewSiparisBaslik().createOrderFicheView(false);
    BllViewStokKarti().createStokKartiView(false);
    FakeService servis;
    // The fake service's address is stored before any printing, so picture requests reach it and
    // can be counted.
    KavLocalStorage().storageServisBilgisiEkle({ { "Adres", servis.adres() } });
    servis.isleyici(
        QStringLiteral("/assets/images/stok/"), [](const FakeService::Istek &) { return FakeService::Cevap(); });
    for (int u = 1; u <= urunSayisi; ++u)
        servis.isleyici(QStringLiteral("/assets/images/stok/%1/v.jpg").arg(u), [](const FakeService::Istek &) {
            FakeService::Cevap c;
            c.body = "JPEG";
            c.contentType = "image/jpeg";
            return c;
        });
    veriYap();

    BllSiparisDetay detay;
    QList<double> taban;
    LINE_DETAILS d;
    // d is overwritten by each run, and the last result supplies the line count and the total for
    // the checks below.
    for (int i = 0; i < tekrar; ++i)
        taban << Bench::sure(
            [&] { d = QCoro::waitFor(detay.detayListele(QStringLiteral("ORDFICHEREF=?"), { belgeId }, 8)); });
    // Formatted with the app's own money format, because the total is searched for as text in the
    // printout.
    const QString beklenenToplam = Ortak::formatMoney(QVariant(d.GENEL_TOPLAM));

    bool dogru = d.DETAYLAR.size() == satirSayisi;
    bool hepsi = true;
    for (int tur : { 0, 1 }) {
        Static::ayarlarJson().insert(QStringLiteral("PRINTER_TYPE"), tur);
        // Clears the recorded requests, so the count below belongs to this printer type alone.
        servis.temizle();
        QList<double> sureler;
        QString metin;
        for (int i = 0; i < tekrar; ++i)
            sureler << Bench::sure([&] { metin = QCoro::waitFor(BtYazici().belge(belgeId, 2)); });
        // The thermal text is expected with plain letters, the PDF text with the Turkish ones.
        // Looking for the last line also shows that the printout was not cut short.
        const QString sonSatir = tur == 0 ? QStringLiteral("Urun 40 satir 200") : QStringLiteral("Ürün 40 satır 200");
        // The names contain no " x ", so its count is the number of printed lines; a missing or
        // doubled line changes it from 200.
        const bool metinDogru = metin.contains(sonSatir) && metin.contains(beklenenToplam)
            && metin.count(QStringLiteral(" x ")) == satirSayisi;
        dogru = dogru && metinDogru;
        // Counts over all 30 runs, so a single request in any of them misses the goal.
        const qsizetype resim = servis.istekler.size();
        const double oran = Bench::medyan(sureler) / Bench::medyan(taban);
        const bool hedef = oran <= 3.0 && Bench::p95(sureler) < 150.0 && resim == 0;
        hepsi = hepsi && hedef;
        std::printf(
            "belge, PRINTER_TYPE %d: median %.2f ms, p95 %.2f ms; floor median %.2f ms, p95 %.2f ms; ratio %.2f; "
            "picture requests %lld; goal within 3x, p95 < 150 ms, no picture request: %s\n",
            tur, Bench::medyan(sureler), Bench::p95(sureler), Bench::medyan(taban), Bench::p95(taban), oran, static_cast<long long>(resim),
            hedef ? "met" : "missed");
    }

    // A design that shows pictures: each item's picture once per printout.
    Static::ayarlarJson().insert(QStringLiteral("PRINTER_TYPE"), 1);
    // The number 5 is the ID of the design stored below; the two must agree for that design to be
    // chosen.
    Static::ayarlarJson().insert(QStringLiteral("PRINT_DESIGN_FT"), 5);
    // The design text has parts joined by *-*: a table around #kalemler#, a row with the picture
    // and the title, and an empty {}.
    const QVariantMap resimli { { "ID", 5 }, { "PAPER_WITH", "" },
        { "CUSTOM_DESIGN",
            "<table>#kalemler#</table>*-*<tr><td><img "
            "src='data:image/jpeg;base64,#UrunResimBase64#'/>#StokBaslik#</td></tr>*-*{}" } };
    // The design is stored as a JSON array with one entry, and this must be done before the next
    // call of belge.
    BllYaziciTasarimi().insertOrUpdate(
        { { "DESIGN_JSON",
            QString::fromUtf8(QJsonDocument(QJsonArray { QJsonValue::fromVariant(resimli) }).toJson()) } },
        true);
    servis.temizle();
    QString metin;
    // A single run, so the time is printed for information and takes no part in the goal.
    const double resimliSure = Bench::sure([&] { metin = QCoro::waitFor(BtYazici().belge(belgeId, 2)); });
    const qsizetype resimIstegi = servis.istekler.size();
    // The two counts differ on purpose: 40 requests but 200 embedded pictures, since each picture
    // is reused on five lines. A fetch per line would give 200 requests and miss the goal.
    const bool resimHedef = resimIstegi == urunSayisi && metin.count(QStringLiteral("base64,SlBFRw==")) == satirSayisi;
    hepsi = hepsi && resimHedef;
    std::printf("belge with pictures: %.2f ms, picture requests %lld for %d items and %d lines; goal one request per "
                "item: %s\n",
        resimliSure, static_cast<long long>(resimIstegi), urunSayisi, satirSayisi, resimHedef ? "met" : "missed");
    std::printf("results checked: %s (%d lines, grand total %s as the floor's)\n", dogru ? "yes" : "NO", satirSayisi,
        qPrintable(beklenenToplam));
    // Unlike wrong results alone, a missed time or request goal also makes the run fail.
    return dogru && hepsi ? 0 : 1;
}
