/*
 * Fills the open database with a repeatable item catalogue. For each item, stokKataloguYap draws a
 * brand, product, variety and size from the four word lists by index, then writes one item row and
 * two unit rows through prepared statements. Everything goes in under one transaction, committed
 * at the end. The seed is fixed, so the same item count gives the same rows as long as the lists
 * and the order of the draws stay as they are.
 */
#pragma once
// The catalogue the item search benchmarks share: Turkish names and codes, mostly in
// capitals as ERP names are, and two units each (a piece and a case of 12).
#include "KavSql.h"
#include "KavSqlite.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>

namespace StokKatalogu {

inline const QStringList markalar { "Ülker", "Eti", "Pınar", "Sütaş", "Torku", "Tat", "Tamek", "Doğuş", "Çaykur",
    "Filiz", "Piyale", "Yudum", "Komili", "Bizim", "Şölen", "Uludağ", "Beypazarı", "Kızılay", "İçim", "Dimes", "Öncü",
    "Söke", "Başak", "Duru", "Eker", "Banvit", "Şenpiliç", "Kurukahveci", "Tukaş", "Öz Sütçü" };
inline const QStringList urunler { "Çikolata", "Toz Şeker", "Un", "Pirinç", "Bulaşık Deterjanı", "Sabun", "Şampuan",
    "Zeytinyağı", "Ayçiçek Yağı", "Makarna", "Bulgur", "Kırmızı Mercimek", "Nohut", "Siyah Çay", "Türk Kahvesi", "Süt",
    "Yoğurt", "Beyaz Peynir", "Kaşar Peyniri", "Tereyağı", "Domates Salçası", "Biber Salçası", "Ketçap", "Mayonez",
    "Bisküvi", "Gofret", "Kraker", "Patates Cipsi", "Gazoz", "Maden Suyu", "Meyve Suyu", "Ayran", "Lokum", "Helva",
    "Reçel", "Bal", "Fındık Ezmesi", "Kuru Kayısı", "Leblebi", "Sucuk", "Pastırma", "Islak Mendil", "Kağıt Havlu",
    "Çamaşır Suyu", "Yumuşatıcı", "Diş Macunu", "Tuz", "Irmik", "Nişasta", "İrmik Helvası" };
inline const QStringList cesitler { "Sade", "Fındıklı", "Kakaolu", "Çilekli", "Limonlu", "Acılı", "Tam Yağlı", "Light",
    "Büyük Boy", "Aile Boyu", "Ekonomik", "Organik", "Şekersiz", "Sütlü", "Bitter", "Klasik", "Ihlamurlu", "Vişneli",
    "Kayısılı", "Ev Yapımı" };
inline const QStringList boylar { "250 G", "500 G", "1 KG", "2 KG", "5 KG", "1 LT", "2,5 LT", "330 ML", "200 ML",
    "40 G", "6'LI", "12'Lİ", "100 G", "750 ML" };

// ERP names are mostly in Turkish capitals.
inline QString buyukHarf(const QString &s)
{
    QString r = s;
    // Done before toUpper, which follows no locale and would turn "i" into a dotless "I": "Pirinç"
    // has to come out as "PİRİNÇ".
    r.replace(QStringLiteral("i"), QStringLiteral("İ"));
    r.replace(QStringLiteral("ı"), QStringLiteral("I"));
    return r.toUpper();
}

// Only inserts, clearing nothing first. Items are numbered from 1 to stokSayisi; a count of zero
// leaves just the three unit sets.
inline void stokKataloguYap(int stokSayisi)
{
    QRandomGenerator rnd(806);
    QSqlDatabase &db = veritabani();
    VeritabaniIslemi islem(db);
    KavSql::calistir(db,
        "insert into M_UNITSETL (LOGICALREF, CODE, NAME, MAINUNIT) values "
        "(1,'ADET','ADET',1), (2,'KOLI','KOLİ',0), (3,'KG','KG',1)");
    QSqlQuery stok = KavSql::hazirla(db,
        "insert into M_ITEMS (LOGICALREF, CODE, NAME, NAME2, KALAN, CIKIS, CARDTYPE, "
        "STGRPCODE) values (?,?,?,?,?,?,1,?)");
    QSqlQuery birim = KavSql::hazirla(db,
        "insert into M_ITEM_UNIT (LOGICALREF, ITEMREF, UNITLINEREF, CONVFACT1, "
        "CONVFACT2, UNIT_BARCODE) values (?,?,?,1,?,?)");
    const QStringList onekler { "STK", "MLZ", "GD", "TM" };
    for (int i = 1; i <= stokSayisi; ++i) {
        const QString marka = markalar.at(rnd.bounded(markalar.size()));
        const QString urun = urunler.at(rnd.bounded(urunler.size()));
        const QString ad = marka + ' ' + urun + ' ' + cesitler.at(rnd.bounded(cesitler.size())) + ' '
            + boylar.at(rnd.bounded(boylar.size()));
        // The prefix goes round with the number: item 1 is "MLZ.0000001", item 4 is "STK.0000004".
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
            // Two references per item without a counter: item 1 takes 1 and 2, item 2 takes 3 and
            // 4.
            birim.bindValue(0, 2 * i + b - 2);
            birim.bindValue(1, i);
            birim.bindValue(2, b);
            birim.bindValue(3, b == 1 ? 1 : 12);
            // Thirteen digits: 869, then ten made of the draw and the item's last digit. A draw of
            // 42 for item 17 gives 427, padded to "8690000000427". The product can pass the 32-bit
            // range, hence qint64.
            birim.bindValue(4,
                QStringLiteral("869%1").arg(qint64(rnd.bounded(1000000000)) * 10 + i % 10, 10, 10, QLatin1Char('0')));
            KavSql::calistir(birim);
        }
    }
    // Both statements are released before the commit, so neither is still open when the
    // transaction ends.
    stok = QSqlQuery();
    birim = QSqlQuery();
    islem.commit();
}

} // namespace StokKatalogu
