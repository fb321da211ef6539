#include "KavSqlite.h"
#include "BekleyenSatirlar.h"

#include "DosyaKonumlari.h"
#include "KavHata.h"
#include "KavSql.h"
#include "KavSqlOnbellek.h"
#include "KavTablolar.h"
#include "OzelDosya.h"
#include "Static.h"
#include "VeritabaniBaglantisi.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

namespace {
const QString baglantiAdi = QStringLiteral("V806");
}

QString KavSqlite::veritabaniYolu()
{
    return QDir(DosyaKonumlari::aktif().veritabaniKlasoru()).filePath(QStringLiteral("V806_V5") + QStringLiteral(".db"));
}

QString KavSqlite::ortakAlanlarGetir()
{
    return QStringLiteral("IS_SYNC smallint,") + QStringLiteral("CREATED_DATE datetime,")
           + QStringLiteral("LAST_MODIFIED_DATE datetime,") + QStringLiteral("CREATED_USER integer,")
           + QStringLiteral("MODIFIED_USER integer,") + QStringLiteral("SPEC_FIELD1 text,")
           + QStringLiteral("SPEC_FIELD2 text,") + QStringLiteral("SPEC_FIELD3 text") + QStringLiteral(")");
}

QStringList KavSqlite::olusturmaMetinleri()
{
    QStringList l;
    for (const TabloTanimi &t : kavTablolari())
        l << t.createText() + ortakAlanlarGetir();
    return l;
}

const QStringList &KavSqlite::sifirlanacakTablolar()
{
    static const QStringList liste{
        "M_BANK_ACC", "M_BANK", "M_CLCARD_VISITOR", "M_CLCARD", "M_CLIENT_COLUMN_AUTH",
        "M_CLIENT_GEOPOS", "M_COLLECTION_PAYMENT", "M_CURRENCY_TYPE", "M_ITEM_PRICE_LIST",
        "M_FIRMA", "M_ITEM_UNIT", "M_ARASATIS", "M_ITEMS", "M_ORDER_FICHE", "M_ORDER_LINE",
        "M_PAGE", "M_LOG", "M_ROUTE_DATE", "M_ROUTE_DATE_CLCARD", "M_SERILOT", "M_UNITSETL",
        "M_USER", "M_VISIT_TEMP_DETAIL", "M_WAREHOUSE", "M_BOMASTER", "M_BOMLINE", "M_SLSMAN",
        "M_CLRNUMS", "M_TRADGRP", "M_VW_ITEMS_HS_TEMP", "M_DYN_PAGE", "M_SHIPINFO", "M_ADDTAX",
        "M_ROUTE_CLCARD", "M_CLCARD_ROUTE_COMPLETE", "M_SOZLESME_DETAY", "M_TUP_KIMLIK_KARTI",
        "M_TUP_GAZ_KULLANIM", "M_SBT_TUP_HAREKET", "M_SABIT", "M_BILDIRIM", "M_REST_LOG",
        "M_KATEGORI", "M_BEKLEYEN_TASLAK"};
    return liste;
}

void KavSqlite::createAndOpenDatabase()
{
    const QString yol = veritabaniYolu();
    QSqlDatabase &db = veritabani();
    if (!(db.isValid() && db.isOpen() && db.databaseName() == yol)) {
        if (db.isValid()) {
            VeritabaniBaglantisi::acikDosyaAyarla(QString());
            KavSql::baglantiyiKapat(db);
        }
        if (!OzelDosya::klasorHazirla(QFileInfo(yol).absolutePath()))
            throw VeritabaniHatasi(QStringLiteral("Veritabanı klasörü oluşturulamadı: %1").arg(QFileInfo(yol).absolutePath()));
        // Made owner-only before SQLite opens it; its journals take the same permissions.
        OzelDosya::dosyaHazirla(yol);
        QSqlDatabase yeni = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), baglantiAdi);
        yeni.setDatabaseName(yol);
        yeni.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(VeritabaniBaglantisi::mesgulBeklemeMs));
        if (!yeni.open()) {
            const QString neden = yeni.lastError().text();
            KavSql::baglantiyiKapat(yeni);
            throw VeritabaniHatasi(QStringLiteral("Veritabanı açılamadı: %1 (%2)").arg(yol, neden));
        }
        db = yeni;
        VeritabaniBaglantisi::hazirla(db, true);
        VeritabaniBaglantisi::acikDosyaAyarla(yol);
    }

    VeritabaniIslemi islem(db);
    for (const QString &metin : olusturmaMetinleri())
        KavSql::calistir(db, metin);
    // The push reads the lines by their header's key; made here, while the table is small,
    // and not during a push.
    KavSql::calistir(db, QStringLiteral("CREATE INDEX IF NOT EXISTS IX_M_ORDER_LINE_ORDFICHEREF ON M_ORDER_LINE (ORDFICHEREF)"));
    // A line add looks its merge partner up by serial, document, customer and item: a
    // document of hundreds of cylinders of one item has them all under the customer's item.
    // The serial leads, so only the reads by serial take this index; their rows come in the
    // order the customer's item index gave them.
    KavSql::calistir(db, QStringLiteral("CREATE INDEX IF NOT EXISTS IX_M_ORDER_LINE_SERI ON M_ORDER_LINE "
                                        "(ifnull(SPECODE2,''), ORDFICHEREF, CLIENTREF, STOCKREF)"));
    // The same add puts an ordinary line after the item's first promotion line: promotion
    // lines are few, so this finds it without reading every line of the customer's item.
    // "IS 1", not "=1": a partial index on SITEID=1 makes SQLite prepare every statement with
    // SITEID=? again at each bind, the merge lookup among them.
    KavSql::calistir(db, QStringLiteral("CREATE INDEX IF NOT EXISTS IX_M_ORDER_LINE_PROMOSYON ON M_ORDER_LINE "
                                        "(ORDFICHEREF, CLIENTREF, STOCKREF) WHERE SITEID IS 1"));
    // The state check after each push reads the device's documents and collections by their
    // keys, a hundred at a time; without these each hundred read the whole table.
    KavSql::calistir(db, QStringLiteral("CREATE INDEX IF NOT EXISTS IX_M_ORDER_FICHE_GUID ON M_ORDER_FICHE (GUID)"));
    // The document lists pick a kind and a span of days by this very expression: without
    // the index a day's list reads every header of every kind.
    KavSql::calistir(db, QStringLiteral("CREATE INDEX IF NOT EXISTS IX_M_ORDER_FICHE_TUR_GUN ON M_ORDER_FICHE "
                                        "(M_TYPE, strftime('%Y-%m-%d',DATE_))"));
    // The failed slips are a few among all headers: this names them, in key order as the
    // table's own scan gave them. The list's condition must hold this one word for word.
    KavSql::calistir(db, QStringLiteral("CREATE INDEX IF NOT EXISTS IX_M_ORDER_FICHE_HATALI ON M_ORDER_FICHE (PK_ID) "
                                        "WHERE IS_SYNC IS NOT NULL AND IS_SYNC NOT IN (0,1)"));
    KavSql::calistir(db, QStringLiteral("CREATE INDEX IF NOT EXISTS IX_M_COLLECTION_PAYMENT_SPEC_FIELD3 "
                                        "ON M_COLLECTION_PAYMENT (SPEC_FIELD3)"));
    // The downloads update and look up the service's rows by their key.
    for (const char *t : { "M_CLCARD", "M_ITEMS", "M_ITEM_UNIT", "M_ITEM_PRICE_LIST" })
        KavSql::calistir(db, QStringLiteral("CREATE INDEX IF NOT EXISTS IX_%1_LOGICALREF ON %1 (LOGICALREF)").arg(QLatin1String(t)));
    // A cylinder scan looks its card up by one of these, and the card download merges by serial.
    for (const char *k : { "SERI_NO", "EK_BARKOD", "TUP_STOK_ADI", "ID", "SON_DURUM_MUSTERI_ID" })
        KavSql::calistir(db, QStringLiteral("CREATE INDEX IF NOT EXISTS IX_M_TUP_KIMLIK_KARTI_%1 ON M_TUP_KIMLIK_KARTI (%1)")
                                 .arg(QLatin1String(k)));
    BekleyenSatirlar::eskiSatirlariTasi(db);
    islem.commit();
}

void KavSqlite::sifirlanacakTablolariSil()
{
    // A download writing meanwhile stops at its next group and undoes its writes.
    VeritabaniBaglantisi::nesliBitir();
    QSqlDatabase &db = veritabani();
    VeritabaniIslemi islem(db);
    for (const QString &ad : sifirlanacakTablolar())
        KavSql::calistir(db, QStringLiteral("DROP TABLE IF EXISTS ") + ad);
    islem.commit();
}
