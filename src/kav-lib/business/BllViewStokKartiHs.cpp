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
    const QString bugun = metinSabiti(QDate::currentDate().toString(Qt::ISODate));
    // The tile must show the price the line will charge, so the row is the one the line's
    // lookup takes when no plan is chosen: an ERP row without a code has NULL there, not
    // ''; validity counts by the day, a missing or unreadable date does not limit it; a
    // quantity condition cannot hold without a quantity; the customer's special code comes
    // before no code, then a row without a plan, then priority. One row per unit.
    const auto kosul = [&](const char *t) -> QString {
        const QString ozelKod = sadeceKod ? QStringLiteral("IFNULL(%1.CLSPECODE, '') = %2")
                                          : QStringLiteral("IFNULL(%1.CLSPECODE, '') IN (%2, '')");
        return QStringLiteral(
            "%1.PTYPE = 2 AND %1.ACTIVE = 0 AND %1.CARDREF = V.LOGICALREF AND IFNULL(%1.CLIENTCODE, '') = '' "
            "AND IFNULL(%1.CONDITION, '') = '' AND ")
                   .arg(QLatin1String(t))
            + ozelKod.arg(QLatin1String(t), kod)
            + QStringLiteral(" AND IFNULL(date(substr(trim(%1.BEGDATE), 1, 10)), '1970-01-01') <= %2 "
                             "AND IFNULL(date(substr(trim(%1.ENDDATE), 1, 10)), '2100-01-01') >= %2 "
                             "ORDER BY CASE WHEN IFNULL(%1.CLSPECODE, '') = '' THEN 1 ELSE 0 END, "
                             "CASE WHEN IFNULL(%1.PAYPLANREF, 0) = 0 THEN 0 ELSE 1 END, IFNULL(%1.PRIORITY, 0), "
                             "%1.PK_ID LIMIT 1")
                  .arg(QLatin1String(t), bugun);
    };
    // A unit without a price row of its own is priced, as the lookup does, from the row it
    // would find for the item when that row allows conversion: by the two units' factors,
    // the price row's unit, else the main unit, as the reference.
    const QString oran = QStringLiteral("CAST(%1.CONVFACT2 AS REAL) / NULLIF(CAST(%1.CONVFACT1 AS REAL), 0)");
    const QString referans =
        QStringLiteral("IFNULL((SELECT %1 FROM M_ITEM_UNIT U WHERE U.ITEMREF = V.LOGICALREF AND U.UNITLINEREF = C.UOMREF "
                       "LIMIT 1), (SELECT %1 FROM M_ITEM_UNIT U JOIN M_UNITSETL M ON M.LOGICALREF = U.UNITLINEREF "
                       "WHERE U.ITEMREF = V.LOGICALREF AND M.MAINUNIT = 1 LIMIT 1))")
            .arg(oran.arg(QStringLiteral("U")));
    const QString cevrilen = QStringLiteral("IFNULL(C.PRICE * (CAST(V.ITEMUNIT_CONVFACT2 AS REAL) / "
                                            "NULLIF(CAST(V.ITEMUNIT_CONVFACT1 AS REAL), 0)) / NULLIF(%1, 0), 0)")
                                 .arg(referans);
    const QString sql =
        QStringLiteral(
            "CREATE VIEW IF NOT EXISTS VW_ITEMS_HS AS SELECT "
            "V.PK_ID AS PK_ID, V.LOGICALREF AS LOGICALREF, V.CODE AS CODE, V.NAME AS NAME, V.KALAN AS KALAN, "
            "V.CIKIS AS CIKIS, V.UNITSETREF AS UNITSETREF, V.VAT AS VAT, V.STGRPCODE AS STGRPCODE, "
            "V.CYPHCODE AS CYPHCODE, V.B2CCODE AS B2CCODE, V.GIRIS AS GIRIS, V.TRACKTYPE AS TRACKTYPE, "
            "V.SPECODE AS SPECODE, V.SPECODE2 AS SPECODE2, V.SPECODE3 AS SPECODE3, V.SPECODE4 AS SPECODE4, "
            "V.SPECODE5 AS SPECODE5, V.CANCONFIGURE AS CANCONFIGURE, 0 AS HIZLI_MIKTAR, V.RESIM AS RESIM, "
            "V.RESIM_URL AS RESIM_URL, "
            "CASE WHEN P.PK_ID IS NOT NULL THEN IFNULL(P.PRICE, 0) WHEN C.PK_ID IS NOT NULL THEN %3 ELSE 0 END AS PRICE, "
            "CASE WHEN P.PK_ID IS NOT NULL THEN IFNULL(P.INCVAT, 1) WHEN C.PK_ID IS NOT NULL THEN IFNULL(C.INCVAT, 1) "
            "ELSE 0 END AS INCVAT, "
            "IFNULL(COALESCE(P.PRIORITY, C.PRIORITY), 0) AS PRICE_PRIORITY, "
            "IFNULL(COALESCE(P.CYPHCODE, C.CYPHCODE), '') AS PRICE_CYPHCODE, "
            "IFNULL(COALESCE(P.CURRENCY, C.CURRENCY), 160) AS PRICE_CURRTYP, "
            "IFNULL(COALESCE(P.PAYPLANREF, C.PAYPLANREF), 0) AS PAYPLANREF, IFNULL(P.PRICE_TRY, 0) AS PRICE_TRY, "
            "V.ITEMUNIT_LOGICALREF AS ITEMUNIT_LOGICALREF, V.UNITLINEREF AS UNITLINEREF, "
            "V.UNIT_BARCODE AS UNIT_BARCODE, V.ITEMUNIT_CONVFACT1 AS ITEMUNIT_CONVFACT1, "
            "V.ITEMUNIT_CONVFACT2 AS ITEMUNIT_CONVFACT2, V.UNITLINE_CODE AS UNITLINE_CODE, "
            "V.UNITLINE_NAME AS UNITLINE_NAME, V.MAINUNIT AS MAINUNIT "
            "FROM VW_ITEMS V "
            "LEFT JOIN M_ITEM_PRICE_LIST P ON P.PK_ID = (SELECT Q.PK_ID FROM M_ITEM_PRICE_LIST Q "
            "WHERE Q.UOMREF = V.UNITLINEREF AND %1) "
            "LEFT JOIN M_ITEM_PRICE_LIST C ON P.PK_ID IS NULL AND IFNULL(C.UNITCONVERT, 0) = 1 "
            "AND C.PK_ID = (SELECT Q.PK_ID FROM M_ITEM_PRICE_LIST Q WHERE %2)")
            .arg(kosul("Q"), kosul("Q"), cevrilen);
    execRawQuery(sql);
}
