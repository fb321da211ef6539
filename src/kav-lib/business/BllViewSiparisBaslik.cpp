/*
 * Builds the view that puts a customer's fields and a readable kind name beside the columns of
 * each document header. The definition text is made first because it serves twice: it is looked
 * for in the definition SQLite keeps for the view, and it becomes the body of a new one. A
 * difference turns into a drop, so the create at the end either makes the view or leaves a
 * matching one alone.
 */
#include "BllViewSiparisBaslik.h"

void BllViewSiparisBaslik::createOrderFicheView(bool drop)
{
    // The kind name depends on both numbers: TRCODE 1 gives 'Satın Alma Faturası' under M_TYPE 2
    // but 'Satış Siparişi' under M_TYPE 1. The left join keeps headers without a customer, whose
    // null names become the two cash texts.
    const QString govde = QStringLiteral(
        "SELECT "
        "OF.PK_ID, OF.LOGICALREF, OF.FICHENO, OF.DATE_, OF.CLIENTREF, OF.NETTOTAL, OF.M_TYPE, OF.IS_SYNC, OF.STATUS, "
        "OF.SPEC_FIELD3, OF.POFFERBEGDT AS VADE_TARIHI, OF.TRCODE, OF.SHIPINFOREF, OF.ACCEPTEINV, OF.DOCODE, "
        "OF.GROSSTOTAL, OF.TOTALDISCOUNTS, OF.TOTALVAT, OF.PAYDEFREF, OF.GUID, "
        "CASE "
        "WHEN OF.M_TYPE = 2 AND OF.TRCODE = 7 THEN 'Perakende Satış Faturası' "
        "WHEN OF.M_TYPE = 2 AND OF.TRCODE = 2 THEN 'Perakende Satış İade Faturası' "
        "WHEN OF.M_TYPE = 2 AND OF.TRCODE = 8 THEN 'Toptan Satış Faturası' "
        "WHEN OF.M_TYPE = 2 AND OF.TRCODE = 1 THEN 'Satın Alma Faturası' "
        "WHEN OF.M_TYPE = 2 AND OF.TRCODE = 3 THEN 'Satış iade Faturası' "
        "WHEN OF.M_TYPE = 2 AND OF.TRCODE = 6 THEN 'Satın alma iade Faturası' "
        "WHEN OF.M_TYPE = 1 AND OF.TRCODE = 1 THEN 'Satış Siparişi' "
        "WHEN OF.M_TYPE = 1 AND OF.TRCODE = 2 THEN 'Satın Alma Siparişi' "
        "WHEN OF.M_TYPE = 3 AND OF.TRCODE = 8 THEN 'Satış irsaliyesi' "
        "WHEN OF.M_TYPE = 3 AND OF.TRCODE = 1 THEN 'Satın Alma İrsaliyesi' "
        "WHEN OF.M_TYPE = 3 AND OF.TRCODE = 6 THEN 'Satın Alma İade İrsaliyesi' "
        "WHEN OF.M_TYPE = 3 AND OF.TRCODE = 3 THEN 'Satış iade İrsaliyesi' "
        "ELSE 'Diğer işlemler' END AS ISLEM_TUR_ADI, "
        "IFNULL(CK.DEFINITION_, 'Peşin satış') AS CLCARD_DEFINITION, "
        "IFNULL(CK.DEFINITION2, 'Kasa işlemi') AS CLCARD_DEFINITION2, "
        "CK.ADDR1, CK.ADDR2, CK.TELNRS1, CK.TELNRS2, CK.FAXNR, CK.TAXOFFICE, CK.TAXNR, CK.TCKNO, CK.EMAILADDR, "
        "CK.TOWN, CK.CITY, CK.CODE AS CARI_KODU, CK.DEBIT AS CARI_DEBIT, CK.CREDIT AS CARI_CREDIT, "
        "OF.TRNET, OF.TRCURR "
        "FROM M_ORDER_FICHE OF LEFT JOIN M_CLCARD CK ON OF.CLIENTREF = CK.LOGICALREF");
    // A view kept from an older program has an older definition: made again, it names the
    // kinds this one knows.
    if (!drop) {
        const auto kayitli = execRawQuerySelect(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = 'VW_ORDER_FICHE'"));
        // An empty answer means that no view is stored yet, so there is nothing to drop.
        if (kayitli && !kayitli->isEmpty() && !kayitli->first().value(QStringLiteral("sql")).toString().contains(govde))
            drop = true;
    }
    if (drop)
        execRawQuery(QStringLiteral("DROP VIEW IF EXISTS VW_ORDER_FICHE"));
    execRawQuery(QStringLiteral("CREATE VIEW IF NOT EXISTS VW_ORDER_FICHE AS ") + govde);
}
