// Local item search over 100,000 items (the size is the first argument) with Turkish names
// and codes and two units each: stokAra for 20 texts, common ones, rare ones and ones with
// no hit, against the floor, one bare query doing the same folded matching over name, second
// name, code and barcode with the same order and page. Each text's rows must be the floor's.
#include "BenchOrtak.h"
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "Ortak.h"
#include "Static.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

namespace {
int stokSayisi = 100000;
constexpr int tekrar = 15;

const QStringList markalar{"Ülker", "Eti", "Pınar", "Sütaş", "Torku", "Tat", "Tamek", "Doğuş", "Çaykur", "Filiz",
                           "Piyale", "Yudum", "Komili", "Bizim", "Şölen", "Uludağ", "Beypazarı", "Kızılay", "İçim",
                           "Dimes", "Öncü", "Söke", "Başak", "Duru", "Eker", "Banvit", "Şenpiliç", "Kurukahveci",
                           "Tukaş", "Öz Sütçü"};
const QStringList urunler{"Çikolata", "Toz Şeker", "Un", "Pirinç", "Bulaşık Deterjanı", "Sabun", "Şampuan",
                          "Zeytinyağı", "Ayçiçek Yağı", "Makarna", "Bulgur", "Kırmızı Mercimek", "Nohut", "Siyah Çay",
                          "Türk Kahvesi", "Süt", "Yoğurt", "Beyaz Peynir", "Kaşar Peyniri", "Tereyağı", "Domates Salçası",
                          "Biber Salçası", "Ketçap", "Mayonez", "Bisküvi", "Gofret", "Kraker", "Patates Cipsi", "Gazoz",
                          "Maden Suyu", "Meyve Suyu", "Ayran", "Lokum", "Helva", "Reçel", "Bal", "Fındık Ezmesi",
                          "Kuru Kayısı", "Leblebi", "Sucuk", "Pastırma", "Islak Mendil", "Kağıt Havlu", "Çamaşır Suyu",
                          "Yumuşatıcı", "Diş Macunu", "Tuz", "Irmik", "Nişasta", "İrmik Helvası"};
const QStringList cesitler{"Sade", "Fındıklı", "Kakaolu", "Çilekli", "Limonlu", "Acılı", "Tam Yağlı", "Light",
                           "Büyük Boy", "Aile Boyu", "Ekonomik", "Organik", "Şekersiz", "Sütlü", "Bitter", "Klasik",
                           "Ihlamurlu", "Vişneli", "Kayısılı", "Ev Yapımı"};
const QStringList boylar{"250 G", "500 G", "1 KG", "2 KG", "5 KG", "1 LT", "2,5 LT", "330 ML", "200 ML", "40 G",
                         "6'LI", "12'Lİ", "100 G", "750 ML"};

// ERP names are mostly in Turkish capitals.
QString buyukHarf(const QString &s)
{
    QString r = s;
    r.replace(QStringLiteral("i"), QStringLiteral("İ"));
    r.replace(QStringLiteral("ı"), QStringLiteral("I"));
    return r.toUpper();
}

void veriYap()
{
    QRandomGenerator rnd(806);
    QSqlDatabase &db = veritabani();
    VeritabaniIslemi islem(db);
    KavSql::calistir(db, "insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values "
                         "(1,'ADET','ADET',1), (2,'KOLI','KOLİ',0), (3,'KG','KG',1)");
    QSqlQuery stok = KavSql::hazirla(db, "insert into M_ITEMS (LOGICALREF, CODE, NAME, NAME2, KALAN, CIKIS, CARDTYPE, "
                                         "STGRPCODE) values (?,?,?,?,?,?,1,?)");
    QSqlQuery birim = KavSql::hazirla(db, "insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, "
                                          "CONVFACT2, UNIT_BARCODE) values (?,?,?,1,?,?)");
    const QStringList onekler{"STK", "MLZ", "GD", "TM"};
    for (int i = 1; i <= stokSayisi; ++i) {
        const QString marka = markalar.at(rnd.bounded(markalar.size()));
        const QString urun = urunler.at(rnd.bounded(urunler.size()));
        const QString ad = marka + ' ' + urun + ' ' + cesitler.at(rnd.bounded(cesitler.size())) + ' '
                           + boylar.at(rnd.bounded(boylar.size()));
        const QString kod = onekler.at(i % onekler.size()) + QStringLiteral(".%1").arg(i, 7, 10, QLatin1Char('0'));
        stok.bindValue(0, i);
        stok.bindValue(1, kod);
        stok.bindValue(2, rnd.bounded(10) < 7 ? buyukHarf(ad) : ad);
        stok.bindValue(3, rnd.bounded(4) == 0 ? urun : QString());
        stok.bindValue(4, double(rnd.bounded(500)));
        stok.bindValue(5, double(rnd.bounded(50)));
        stok.bindValue(6, buyukHarf(urun.section(' ', 0, 0)));
        KavSql::calistir(stok);
        for (int b = 1; b <= 2; ++b) {
            birim.bindValue(0, 2 * i + b - 2);
            birim.bindValue(1, i);
            birim.bindValue(2, b);
            birim.bindValue(3, b == 1 ? 1 : 12);
            birim.bindValue(4, QStringLiteral("869%1").arg(qint64(rnd.bounded(1000000000)) * 10 + i % 10, 10, 10,
                                                             QLatin1Char('0')));
            KavSql::calistir(birim);
        }
    }
    stok = QSqlQuery();
    birim = QSqlQuery();
    islem.commit();
}

// The same folded matching as the search, written out: any of the four columns holds the text.
QString tabanSql()
{
    return QStringLiteral("select * from VW_ITEMS where (TR_ICERIR(NAME, ?) OR TR_ICERIR(NAME2, ?) OR TR_ICERIR(CODE, ?) "
                          "OR ICERIR(UNIT_BARCODE, ?)) ORDER BY CODE LIMIT 100");
}

struct Dagilim
{
    double medyan;
    double p95;
};

Dagilim dagilim(QList<double> l)
{
    std::sort(l.begin(), l.end());
    return {l.at(l.size() / 2), l.at(std::min<qsizetype>(l.size() - 1, qsizetype(l.size() * 0.95)))};
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    stokSayisi = Bench::sayiArgumani(argc, argv, 1, 100000);
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    BllViewStokKarti view;
    view.createStokKartiView(true);
    const double yukleme = Bench::sure([] { veriYap(); });
    Bench::Sonuc sonuc;

    // common words, rare codes and barcodes, typos and texts nothing holds
    const QStringList aramalar { "çikolata", "ülker", "şeker", "peynir", "1 kg", "tam yağlı", "zeytin", "ıhlamur",
        "stk.00012", "mlz.0004711", "gd.0000888", "kayısılı gofret", "çikolta", "fındık ezmesi vişneli",
        QStringLiteral("869%1").arg(QLatin1String("00000")).left(7), "tm.0099", "xyzzy", "qwq ürün", "çğçğç" };
    QStringList tum = aramalar;
    tum << QStringLiteral("8690000012");
    const QVariantMap secenekler = KavLocalStorage().getAramaParametreleri();

    // Warm the page cache once.
    view.stokAra(QStringLiteral("x"), QString(), {}, -1, secenekler);

    std::printf("%d items, 2 units each (filled in %.0f ms); %d runs per text; stokAra with the stored options\n",
        stokSayisi, yukleme, tekrar);
    std::printf("%-24s %6s %10s %10s %10s %10s %7s\n", "text", "rows", "median ms", "p95 ms", "floor med", "floor p95",
                "ratio");
    QList<double> hepsi, hepsiTaban;
    double enKotuP95 = 0, enKotuOran = 0;
    int azSonuclu = 0, sonucsuz = 0;
    for (const QString &a : tum) {
        QList<double> sureler, tabanlar;
        QList<QVariantMap> bulunan, tabanBulunan;
        for (int i = 0; i < tekrar; ++i) {
            sureler << Bench::sure([&] { bulunan = view.stokAra(a, QString(), {}, -1, secenekler); });
            tabanlar << Bench::sure([&] {
                const QString k = Ortak::trLowerCase(a);
                QSqlQuery q = KavSql::calistir(veritabani(), tabanSql(), QVariantList { k, k, k, a });
                tabanBulunan = KavSql::satirlar(q);
            });
        }
        // the rows of the search, counted without the page: rare texts are what the index is for
        QSqlQuery say = KavSql::calistir(veritabani(), tabanSql().replace(QStringLiteral("select *"), QStringLiteral("select count(*)")).remove(QStringLiteral(" ORDER BY CODE LIMIT 100")),
            QVariantList { Ortak::trLowerCase(a), Ortak::trLowerCase(a), Ortak::trLowerCase(a), a });
        say.next();
        const int tumSonuc = say.value(0).toInt();
        azSonuclu += tumSonuc < 100 ? 1 : 0;
        sonucsuz += tumSonuc == 0 ? 1 : 0;
        sonuc.denetle(bulunan == tabanBulunan, QStringLiteral("rows of \"%1\" as the floor's").arg(a));
        hepsi += sureler;
        hepsiTaban += tabanlar;
        const Dagilim d = dagilim(sureler);
        const Dagilim t = dagilim(tabanlar);
        enKotuP95 = std::max(enKotuP95, d.p95);
        enKotuOran = std::max(enKotuOran, d.medyan / t.medyan);
        std::printf("%-24s %6d %10.2f %10.2f %10.2f %10.2f %7.2f  (%d rows in all)\n", qPrintable(a), int(bulunan.size()),
            d.medyan, d.p95, t.medyan, t.p95, d.medyan / t.medyan, tumSonuc);
    }
    const Dagilim d = dagilim(hepsi);
    const Dagilim t = dagilim(hepsiTaban);
    std::printf("all searches: median %.2f ms, p95 %.2f ms; floor median %.2f ms, p95 %.2f ms\n", d.medyan, d.p95,
        t.medyan, t.p95);
    std::printf("%d texts with fewer than 100 rows, %d with none\n", azSonuclu, sonucsuz);
    sonuc.denetle(azSonuclu >= 8 && sonucsuz >= 3, QStringLiteral("the texts include 8 rare ones and 3 with no hit"));
    const double hedefP95 = stokSayisi <= 100000 ? 20 : 50;
    sonuc.hedef(enKotuP95 < hedefP95, QStringLiteral("worst p95 %1 ms (< %2 ms at %3 items)").arg(enKotuP95, 0, 'f', 2).arg(hedefP95).arg(stokSayisi));
    sonuc.hedef(enKotuOran <= 2.0, QStringLiteral("worst median ratio to the floor %1 (<= 2.00)").arg(enKotuOran, 0, 'f', 2));
    return sonuc.cikis();
}
