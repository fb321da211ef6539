#include "BllViewStokKartiHs.h"

#include "Static.h"

#include <QDate>

namespace {
QString metinSabiti(QString s)
{
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}
} // namespace

BllViewStokKartiHs::BllViewStokKartiHs() : BaseRepository(QStringLiteral("VW_ITEMS_HS")) {}

void BllViewStokKartiHs::createStokKartiViewHizliSatis(bool drop, const QString &cariSpecode)
{
    if (drop)
        execRawQuery(QStringLiteral("DROP VIEW IF EXISTS VW_ITEMS_HS"));
    const QVariant ayar =
        Static::ayarlarJsonSistem().value(QStringLiteral("PERAKENDE_FIAYTLARDA_ONTANIMLI_CARI_OZEL_KODUNU_DIKKATE_AL"));
    const bool sadeceKod = ayar.typeId() == QMetaType::Bool && ayar.toBool();
    // A view takes no parameters: the values go in as literals with their quotes doubled.
    const QString kod = metinSabiti(cariSpecode);
    const QString ozelKod = sadeceKod ? QStringLiteral("P.CLSPECODE = %1").arg(kod)
                                      : QStringLiteral("(P.CLSPECODE = %1 OR P.CLSPECODE = '')").arg(kod);
    // The tile must show the price the line will charge: validity counts by the day, and a
    // missing or unreadable begin or end date does not limit it, as in the line's lookup.
    const QString bugun = metinSabiti(QDate::currentDate().toString(Qt::ISODate));
    const QString sql =
        QStringLiteral(
            "CREATE VIEW IF NOT EXISTS VW_ITEMS_HS AS SELECT "
            "V.PK_ID AS PK_ID, V.LOGICALREF AS LOGICALREF, V.CODE AS CODE, V.NAME AS NAME, V.KALAN AS KALAN, "
            "V.CIKIS AS CIKIS, V.UNITSETREF AS UNITSETREF, V.VAT AS VAT, V.STGRPCODE AS STGRPCODE, "
            "V.CYPHCODE AS CYPHCODE, V.B2CCODE AS B2CCODE, V.GIRIS AS GIRIS, V.TRACKTYPE AS TRACKTYPE, "
            "V.SPECODE AS SPECODE, V.SPECODE2 AS SPECODE2, V.SPECODE3 AS SPECODE3, V.SPECODE4 AS SPECODE4, "
            "V.SPECODE5 AS SPECODE5, V.CANCONFIGURE AS CANCONFIGURE, 0 AS HIZLI_MIKTAR, V.RESIM AS RESIM, "
            "V.RESIM_URL AS RESIM_URL, "
            "IFNULL(P.PRICE, 0) AS PRICE, CASE WHEN P.PK_ID IS NULL THEN 0 ELSE IFNULL(P.INCVAT, 1) END AS INCVAT, IFNULL(P.PRIORITY, 0) AS PRICE_PRIORITY, "
            "IFNULL(P.CYPHCODE, '') AS PRICE_CYPHCODE, IFNULL(P.CURRENCY, 160) AS PRICE_CURRTYP, "
            "IFNULL(P.PAYPLANREF, 0) AS PAYPLANREF, IFNULL(P.PRICE_TRY, 0) AS PRICE_TRY, "
            "V.ITEMUNIT_LOGICALREF AS ITEMUNIT_LOGICALREF, V.UNITLINEREF AS UNITLINEREF, "
            "V.UNIT_BARCODE AS UNIT_BARCODE, V.ITEMUNIT_CONVFACT1 AS ITEMUNIT_CONVFACT1, "
            "V.ITEMUNIT_CONVFACT2 AS ITEMUNIT_CONVFACT2, V.UNITLINE_CODE AS UNITLINE_CODE, "
            "V.UNITLINE_NAME AS UNITLINE_NAME, V.MAINUNIT AS MAINUNIT "
            "FROM VW_ITEMS V LEFT JOIN M_ITEM_PRICE_LIST P ON P.PTYPE = 2 AND P.ACTIVE = 0 "
            "AND P.CARDREF = V.LOGICALREF AND P.UOMREF = V.UNITLINEREF AND %1 AND P.CLIENTCODE = '' "
            "AND IFNULL(date(substr(trim(P.BEGDATE), 1, 10)), '1970-01-01') <= %2 "
            "AND IFNULL(date(substr(trim(P.ENDDATE), 1, 10)), '2100-01-01') >= %2")
            .arg(ozelKod, bugun);
    execRawQuery(sql);
}
