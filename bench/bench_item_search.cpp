// Local item search over 100,000 items with Turkish names and codes: stokAra for 20
// typical texts against the floor, one bare LIKE over the name column with the same order
// and page.
#include "BenchOrtak.h"
#include "BllViewStokKarti.h"
#include "DosyaKonumlari.h"
#include "KavLocalStorage.h"
#include "KavSql.h"
#include "KavSqlite.h"
#include "Static.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

namespace {
constexpr int stokSayisi = 100000;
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
        birim.bindValue(0, i);
        birim.bindValue(1, i);
        birim.bindValue(2, 1);
        birim.bindValue(3, 1);
        birim.bindValue(4, QStringLiteral("869%1").arg(qint64(rnd.bounded(1000000000)) * 10 + i % 10, 10, 10,
                                                         QLatin1Char('0')));
        KavSql::calistir(birim);
    }
    stok = QSqlQuery();
    birim = QSqlQuery();
    islem.commit();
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
    QTemporaryDir dir;
    DosyaKonumlari::ayarla(std::make_unique<KokDosyaKonumlari>(dir.path()));
    KavSqlite().createAndOpenDatabase();
    veriYap();
    BllViewStokKarti view;
    view.createStokKartiView(true);

    const QStringList aramalar{"çikolata", "ülker", "şeker", "süt", "peynir", "1 kg", "8691", "stk.00012",
                               "deterjan", "zeytin", "çay", "kahve", "makarna", "fındık", "tam yağlı", "gofret",
                               "şampuan", "pınar", "ıhlamur", "salça"};
    const QVariantMap secenekler = KavLocalStorage().getAramaParametreleri();

    // Warm the page cache once.
    view.stokAra(QStringLiteral("x"), QString(), {}, -1, secenekler);

    std::printf("%d items; %d runs per text; stokAra with the stored options (name, code, barcode)\n", stokSayisi,
                tekrar);
    std::printf("%-12s %6s %10s %10s %10s %10s %7s\n", "text", "rows", "median ms", "p95 ms", "floor med", "floor p95",
                "ratio");
    QList<double> hepsi, hepsiTaban;
    double enKotuP95 = 0, enKotuOran = 0;
    for (const QString &a : aramalar) {
        QList<double> sureler, tabanlar;
        int adet = 0;
        for (int i = 0; i < tekrar; ++i) {
            sureler << Bench::sure([&] { adet = view.stokAra(a, QString(), {}, -1, secenekler).size(); });
            tabanlar << Bench::sure([&] {
                QSqlQuery q = KavSql::calistir(veritabani(),
                                               QStringLiteral("select * from VW_ITEMS where NAME LIKE ? ORDER BY CODE "
                                                              "LIMIT 100"),
                                               QVariantList{QString(QLatin1Char('%') + a + QLatin1Char('%'))});
                while (q.next()) {
                }
            });
        }
        hepsi += sureler;
        hepsiTaban += tabanlar;
        const Dagilim d = dagilim(sureler);
        const Dagilim t = dagilim(tabanlar);
        enKotuP95 = std::max(enKotuP95, d.p95);
        enKotuOran = std::max(enKotuOran, d.medyan / t.medyan);
        std::printf("%-12s %6d %10.2f %10.2f %10.2f %10.2f %7.2f\n", qPrintable(a), adet, d.medyan, d.p95, t.medyan,
                    t.p95, d.medyan / t.medyan);
    }
    const Dagilim d = dagilim(hepsi);
    const Dagilim t = dagilim(hepsiTaban);
    std::printf("all searches: median %.2f ms, p95 %.2f ms; floor median %.2f ms, p95 %.2f ms; ratio %.2f\n", d.medyan,
                d.p95, t.medyan, t.p95, d.medyan / t.medyan);
    std::printf("worst p95 %.2f ms (goal < 50), worst median ratio %.2f (goal <= 2.00)\n", enKotuP95, enKotuOran);
    return 0;
}
