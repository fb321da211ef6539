/*
 * Defines the VW_COLLECTION view, which joins every M_COLLECTION_PAYMENT row with its bank account
 * and customer card and turns the M_TYPE and CP_TYPE pair into a Turkish label.
 */
#include "BllViewTahsilat.h"

void BllViewTahsilat::createTahsilatView(bool drop)
{
    if (drop)
        execRawQuery(QStringLiteral("DROP VIEW IF EXISTS VW_COLLECTION"));
    // Both joins are LEFT JOINs, so a record without a bank account or customer stays in the view:
    // CARI is then an empty string, while CARI_KODU or BANK_ACC is NULL. M_TYPE 3 with CP_TYPE 1
    // reads 'Senet tahsilatı'; a pair not listed reads 'Diğer işlemler'.
    execRawQuery(QStringLiteral(
        "CREATE VIEW IF NOT EXISTS VW_COLLECTION AS SELECT "
        "CO.PK_ID, CO.FICHE_NO, CO.CLCARD_ID, CO.CSCARD_ID, CO.TOTAL, CO.STATUS, "
        "CASE "
        "WHEN CO.M_TYPE = 1 AND CO.CP_TYPE = 1 THEN 'Nakit tahsilat' "
        "WHEN CO.M_TYPE = 1 AND CO.CP_TYPE = 2 THEN 'Nakit ödeme' "
        "WHEN CO.M_TYPE = 2 AND CO.CP_TYPE = 1 THEN 'Çek tahsilatı' "
        "WHEN CO.M_TYPE = 2 AND CO.CP_TYPE = 2 THEN 'Çek ödeme' "
        "WHEN CO.M_TYPE = 3 AND CO.CP_TYPE = 1 THEN 'Senet tahsilatı' "
        "WHEN CO.M_TYPE = 3 AND CO.CP_TYPE = 2 THEN 'Senet ödeme' "
        "WHEN CO.M_TYPE = 4 AND CO.CP_TYPE = 1 THEN 'Kredi kartı tahsilatı' "
        "WHEN CO.M_TYPE = 4 AND CO.CP_TYPE = 2 THEN 'Kredi kartı ödeme' "
        "ELSE 'Diğer işlemler' END AS ISLEM_TUR_ADI, "
        "CO.M_TYPE, CO.CP_TYPE, CO.BANKACC_REF, CO.EXPIRY_DATE, CO.CREATED_DATE, CO.IS_SYNC, CO.DESCR, CO.TITLE, "
        "CO.SPEC_FIELD3, IFNULL(CK.DEFINITION_, '') AS CARI, CK.CODE AS CARI_KODU, CK.DEBIT, CK.CREDIT, "
        "BANK.DEFINITION_ AS BANK_ACC, CO.CEK_SENET_BILGISI_JSON, CO.EK_BILGI_JSON "
        "FROM M_COLLECTION_PAYMENT CO LEFT JOIN M_BANK_ACC BANK ON CO.BANKACC_REF = BANK.LOGICALREF "
        "LEFT JOIN M_CLCARD CK ON CO.CLCARD_ID = CK.LOGICALREF"));
}
