/*
 * Keeps the view of document lines up to date and reads the pending lines from it, grouped by
 * customer. The view has to exist before the grouping is asked for, since the rows come from it.
 * The choice of pending lines is made on M_ORDER_LINE, and the view then supplies the joined
 * customer, item, unit and image columns of the chosen keys.
 */
#include "BllViewSiparisDetay.h"

#include "BekleyenSatirlar.h"
#include "KavSql.h"
#include "Static.h"

#include <QHash>

void BllViewSiparisDetay::createOrderLineView()
{
    // The unit is an inner join, so a line whose UOMREF has no M_UNITSETL row does not show in the
    // view. The other joins are left joins: a line without a known item still shows, with
    // SPEC_FIELD2 as its name and TUP_BARKOD as its code.
    const QString govde = QStringLiteral(
        "SELECT "
        "OD.PK_ID, OD.LOGICALREF, OD.ORDFICHEREF, OD.STOCKREF, OD.AMOUNT, OD.PRICE, OD.VAT, OD.VATINC, "
        "OD.DISCOUNT1, OD.DISCOUNT2, OD.DISCOUNT3, OD.STATUS, OD.SITEID, OD.LINEEXP, OD.LINENO_, OD.LINETYPE, "
        "OD.ADDTAXCONVFACT, OD.ADDTAXRATE, OD.SPEC_FIELD1, OD.UINFO1, OD.UINFO2, "
        "IFNULL(CK.DISCRATE, 0) AS CARI_ISKONTO, OD.UOMREF, OD.CLIENTREF, OD.VARIANTREF, "
        "CK.DEFINITION_ AS CARI, CK.CODE AS CARI_KODU, CK.DEBIT AS CARI_DEBIT, CK.CREDIT AS CARI_CREDIT, "
        "MBD.CODE AS UNITLINE_CODE, MBD.NAME AS UNITLINE_NAME, IU.UNIT_BARCODE, "
        "IFNULL(IMG.IMAGE_URL, 'assets/img/stok-yok.png') AS RESIM_URL, OD.SPEC_FIELD3, OD.UINFO8, "
        "IFNULL(SK.NAME, OD.SPEC_FIELD2) AS STOCK_NAME, SK.STGRPCODE AS STOCK_GROUP_CODE, "
        "SK.SPECODE AS STOCK_SPECODE, SK.SPECODE2 AS STOCK_SPECODE2, SK.SPECODE3 AS STOCK_SPECODE3, "
        "SK.SPECODE4 AS STOCK_SPECODE4, SK.SPECODE5 AS STOCK_SPECODE5, SK.KALAN, "
        "IFNULL(SK.CODE, OD.TUP_BARKOD) AS STOCK_CODE "
        "FROM M_ORDER_LINE OD "
        "INNER JOIN M_UNITSETL MBD ON OD.UOMREF = MBD.LOGICALREF "
        "LEFT JOIN M_CLCARD CK ON OD.CLIENTREF = CK.LOGICALREF "
        "LEFT JOIN M_ITEMS SK ON OD.STOCKREF = SK.LOGICALREF "
        "LEFT JOIN M_ITEM_UNIT IU ON IU.ITEMREF = OD.STOCKREF AND IU.UNITLINEREF = OD.UOMREF "
        "LEFT JOIN M_IMAGE IMG ON IMG.IMAGE_TYPE = 1 AND IMG.SOURCE_REF = OD.STOCKREF AND IMG.DEFAULT_IMAGE = 'true'");
    // Made again only when the stored definition is not this one: a schema change writes the
    // file and makes every prepared statement of the connection be prepared again.
    const auto kayitli = execRawQuerySelect(
        QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = 'VW_ORDER_LINE'"));
    // SQLite stores the whole CREATE VIEW statement, so the body is compared with its end.
    if (kayitli && !kayitli->isEmpty() && kayitli->first().value(QStringLiteral("sql")).toString().endsWith(govde))
        return;
    // The drop and the create belong to one transaction, so no other connection finds the view
    // gone between them.
    VeritabaniIslemi islem(veritabani());
    execRawQuery(QStringLiteral("DROP VIEW IF EXISTS VW_ORDER_LINE"));
    execRawQuery(QStringLiteral("CREATE VIEW VW_ORDER_LINE AS ") + govde);
    islem.commit();
}

QList<BekleyenFis> BllViewSiparisDetay::bekleyenFisler() const
{
    QList<BekleyenFis> gruplar;
    // Holds positions in gruplar, which stay right when an append moves the list's elements.
    QHash<QString, int> yer;
    // document entry's drafts, not a parked retail sale's lines under the same id
    const BekleyenSatirlar::Kosul k
        = BekleyenSatirlar::belgeKosulu(BekleyenSatirlar::sabitKimlik(BekleyenTur::Belge), std::nullopt);
    // The condition is put to the table itself, so it may name columns that the view does not
    // give.
    const QList<QVariantMap> bekleyenler = getAllWithSpecificQuery(
        QStringLiteral("PK_ID in (select PK_ID from M_ORDER_LINE where ") + k.sql + QLatin1Char(')'), k.degerler, false);
    for (const QVariantMap &satir : bekleyenler) {
        const QVariant cari = satir.value(QStringLiteral("CLIENTREF"));
        // null and every value of its own, keyed by their text
        const QString anahtar = cari.isNull() ? QStringLiteral("<null>") : cari.toString();
        auto it = yer.find(anahtar);
        // CLIENTREF values 5, null, 5 give two groups: 5 with two lines, then null with one.
        if (it == yer.end()) {
            it = yer.insert(anahtar, gruplar.size());
            gruplar.append({ cari, {} });
        }
        gruplar[*it].satirlar.append(satir);
    }
    return gruplar;
}
