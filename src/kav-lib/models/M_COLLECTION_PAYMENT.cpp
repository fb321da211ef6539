/*
 * Describes the collection and payment table and derives three values for its rows: the slip
 * number, the shortened title and the status. The three helpers are static and depend on their
 * arguments alone, so a caller can work the values out before a row exists. In both fisNo and
 * durum, kinds 2 and 3 go their own way, so a new kind has to be considered in both.
 */
#include "M_COLLECTION_PAYMENT.h"

#include "KavJson.h"

const KayitTanimi &M_COLLECTION_PAYMENT::tanim()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    // STATUS starts at 1, the same value durum falls back to. SPEC_FIELD3 gets a new GUID here,
    // unlike the other two SPEC_FIELD columns.
    static const KayitTanimi t(QStringLiteral("M_COLLECTION_PAYMENT"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("PARENT_ID", "INTEGER"),
            AlanTanimi("CP_TYPE", "integer"),
            AlanTanimi("FICHE_NO", "text"),
            AlanTanimi("CLCARD_ID", "integer"),
            AlanTanimi("STATUS", "integer").vars(qint64(1)),
            AlanTanimi("CSCARD_ID", "integer"),
            AlanTanimi("TOTAL", "double"),
            AlanTanimi("M_TYPE", "integer"),
            AlanTanimi("TITLE", "text"),
            AlanTanimi("DESCR", "text"),
            AlanTanimi("BANKACC_REF", "integer"),
            AlanTanimi("BANK_REF", "integer"),
            AlanTanimi("BRANCH", "integer"),
            AlanTanimi("DEPARTMENT", "integer"),
            AlanTanimi("EXPIRY_DATE", "datetime"),
            AlanTanimi("SALESMAN_REF", "integer"),
            AlanTanimi("INVOICE_FICHE_NO", "TEXT"),
            AlanTanimi("CEK_SENET_BILGISI_JSON", "TEXT"),
            AlanTanimi("EK_BILGI_JSON", "TEXT"),
            AlanTanimi("IS_SYNC", "smallint").ortak().vars(qint64(0)),
            AlanTanimi("CREATED_DATE", "datetime").ortak().simdi(),
            AlanTanimi("LAST_MODIFIED_DATE", "datetime").ortak().simdi(),
            AlanTanimi("CREATED_USER", "integer").ortak(),
            AlanTanimi("MODIFIED_USER", "integer").ortak(),
            AlanTanimi("SPEC_FIELD1", "text").ortak(),
            AlanTanimi("SPEC_FIELD2", "text").ortak(),
            AlanTanimi("SPEC_FIELD3", "text").ortak().yeniGuid(),
        });
    return t;
}

QString M_COLLECTION_PAYMENT::fisNo(const QString &verilen, qint64 mType, const QString &yeniKimlik)
{
    // Trimming serves the blank test alone: "  " counts as missing, while " A1 " is returned with
    // its spaces.
    if (!verilen.trimmed().isEmpty())
        return verilen;
    if (mType != 2 && mType != 3)
        return yeniKimlik;
    QString ters;
    ters.reserve(yeniKimlik.size());
    for (auto it = yeniKimlik.crbegin(); it != yeniKimlik.crend(); ++it)
        ters += *it;
    // Keeps the last eight characters of the id in reverse: "ABCDEFGHIJ" gives "JIHGFEDC". An id
    // of eight characters or fewer comes back whole, reversed.
    return ters.left(8);
}

QString M_COLLECTION_PAYMENT::baslik(const QString &unvan)
{
    // A title of 37 characters stays as it is; one of 38 becomes 37 plus the dots, so the result
    // never exceeds 40.
    return unvan.size() > 37 ? unvan.left(37) + QStringLiteral("...") : unvan;
}

qint64 M_COLLECTION_PAYMENT::durum(qint64 mType, qint64 cpType, const QVariantMap &gonderimSekli)
{
    // Any cpType other than 1 selects the ODEME key for kinds 1 and 4.
    const bool tahsilat = cpType == 1;
    QString anahtar;
    switch (mType) {
    case 1:
        anahtar = tahsilat ? QStringLiteral("NAKIT_TAHSILAT") : QStringLiteral("NAKIT_ODEME");
        break;
    case 4:
        anahtar = tahsilat ? QStringLiteral("KREDI_TAHSILAT") : QStringLiteral("KREDI_ODEME");
        break;
    // Cheques and bills have a single key each, so cpType plays no part: kind 3 reads
    // SENET_TAHSILAT in both directions.
    case 2:
        anahtar = QStringLiteral("CEK_TAHSILAT");
        break;
    case 3:
        anahtar = QStringLiteral("SENET_TAHSILAT");
        break;
    default:
        return 1;
    }
    const QVariant v = gonderimSekli.value(anahtar);
    // A value that is not an integer counts like a missing one and gives 1.
    return KavJson::tamsayiMi(v) ? v.toLongLong() : 1;
}
