/*
 * Describes the order slip header and ties waiting lines to a stored header. The three public
 * binding methods differ in how they choose the lines: by waiting document, by a list of line keys
 * within it, or as customer-less material lines. They all build a condition and pass it to
 * satirlariYonelt, which reads the header's key, currency and payment plan and hands everything to
 * BekleyenSatirlar. The header must therefore have its PK_ID, and its final TRCURR, TRRATE and
 * PAYDEFREF, before lines are bound.
 */
#include "M_ORDER_FICHE.h"
#include "BekleyenSatirlar.h"

#include "BaseRepository.h"
#include "KavHata.h"

#include <QStringList>

const KayitTanimi &M_ORDER_FICHE::tanim()
{
    // Besides the creation dates, DATE_, APPROVEDATE and the two POFFER dates also start at the
    // current time, so a filled APPROVEDATE alone does not show that the slip was approved. GUID
    // gets a new value. GENEL_TOPLAM is declared through BellekAlani with a value type instead of
    // an SQL column type.
    static const KayitTanimi t(QStringLiteral("M_ORDER_FICHE"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("LOGICALREF", "INTEGER"),
            AlanTanimi("TRCODE", "smallint"),
            AlanTanimi("FICHENO", "text"),
            AlanTanimi("FICHENO_IRS", "text"),
            AlanTanimi("DATE_", "datetime").simdi(),
            AlanTanimi("TIME_", "integer"),
            AlanTanimi("DOCODE", "text"),
            AlanTanimi("SPECODE", "text"),
            AlanTanimi("CYPHCODE", "text"),
            AlanTanimi("CLIENTREF", "integer"),
            AlanTanimi("CLIENT_CODE", "text"),
            AlanTanimi("RECVREF", "integer"),
            AlanTanimi("ACCOUNTREF", "integer"),
            AlanTanimi("CENTERREF", "integer"),
            AlanTanimi("SOURCEINDEX", "smallint"),
            AlanTanimi("SOURCECOSTGRP", "smallint"),
            AlanTanimi("UPDCURR", "smallint"),
            AlanTanimi("ADDDISCOUNTS", "double"),
            AlanTanimi("TOTALDISCOUNTS", "double"),
            AlanTanimi("TOTALDISCOUNTED", "double"),
            AlanTanimi("ADDEXPENSES", "double"),
            AlanTanimi("TOTALEXPENSES", "double"),
            AlanTanimi("TOTALPROMOTIONS", "double"),
            AlanTanimi("TOTALVAT", "double"),
            AlanTanimi("GROSSTOTAL", "double"),
            AlanTanimi("NETTOTAL", "double"),
            AlanTanimi("REPORTRATE", "double"),
            AlanTanimi("REPORTNET", "double"),
            AlanTanimi("GENEXP1", "text"),
            AlanTanimi("GENEXP2", "text"),
            AlanTanimi("GENEXP3", "text"),
            AlanTanimi("GENEXP4", "text"),
            AlanTanimi("EXTENREF", "integer"),
            AlanTanimi("PAYDEFREF", "integer"),
            AlanTanimi("PRINTCNT", "smallint"),
            AlanTanimi("BRANCH", "smallint"),
            AlanTanimi("DEPARTMENT", "smallint"),
            AlanTanimi("STATUS", "smallint"),
            AlanTanimi("SALESMANREF", "integer"),
            AlanTanimi("SHPTYPCOD", "text"),
            AlanTanimi("SHPAGNCOD", "text"),
            AlanTanimi("GENEXCTYP", "smallint"),
            AlanTanimi("LINEEXCTYP", "smallint"),
            AlanTanimi("TRADINGGRP", "text"),
            AlanTanimi("TEXTINC", "smallint"),
            AlanTanimi("SITEID", "smallint"),
            AlanTanimi("RECSTATUS", "smallint"),
            AlanTanimi("ORGLOGICREF", "integer"),
            AlanTanimi("FACTORYNR", "smallint"),
            AlanTanimi("WFSTATUS", "integer"),
            AlanTanimi("SHIPINFOREF", "integer"),
            AlanTanimi("CUSTORDNO", "text"),
            AlanTanimi("SENDCNT", "smallint"),
            AlanTanimi("DLVCLIENT", "smallint"),
            AlanTanimi("DOCTRACKINGNR", "text"),
            AlanTanimi("CANCELLED", "smallint"),
            AlanTanimi("ORGLOGOID", "text"),
            AlanTanimi("OFFERREF", "integer"),
            AlanTanimi("OFFALTREF", "integer"),
            AlanTanimi("TYP", "smallint"),
            AlanTanimi("ALTNR", "smallint"),
            AlanTanimi("ADVANCEPAYM", "double"),
            AlanTanimi("TRCURR", "smallint"),
            AlanTanimi("TRRATE", "double"),
            AlanTanimi("TRNET", "double"),
            AlanTanimi("PAYMENTTYPE", "smallint"),
            AlanTanimi("ONLYONEPAYLINE", "smallint"),
            AlanTanimi("OPSTAT", "smallint"),
            AlanTanimi("WITHPAYTRANS", "smallint"),
            AlanTanimi("PROJECTREF", "integer"),
            AlanTanimi("WFLOWCRDREF", "integer"),
            AlanTanimi("UPDTRCURR", "smallint"),
            AlanTanimi("AFFECTCOLLATRL", "smallint"),
            AlanTanimi("POFFERBEGDT", "datetime").simdi(),
            AlanTanimi("POFFERENDDT", "datetime").simdi(),
            AlanTanimi("REVISNR", "text"),
            AlanTanimi("LASTREVISION", "smallint"),
            AlanTanimi("CHECKAMOUNT", "smallint"),
            AlanTanimi("SLSOPPRREF", "integer"),
            AlanTanimi("SLSACTREF", "integer"),
            AlanTanimi("SLSCUSTREF", "integer"),
            AlanTanimi("AFFECTRISK", "smallint"),
            AlanTanimi("TOTALADDTAX", "double"),
            AlanTanimi("TOTALEXADDTAX", "double"),
            AlanTanimi("APPROVE", "smallint"),
            AlanTanimi("APPROVEDATE", "datetime").simdi(),
            AlanTanimi("CHECKPRICE", "smallint"),
            AlanTanimi("TRANSFERWITHPAY", "smallint"),
            AlanTanimi("FCSTATUSREF", "integer"),
            AlanTanimi("CHECKTOTAL", "smallint"),
            AlanTanimi("GUID", "text").yeniGuid(),
            AlanTanimi("CANTCREDEDUCT", "smallint"),
            AlanTanimi("DEDUCTIONPART1", "smallint"),
            AlanTanimi("DEDUCTIONPART2", "smallint"),
            AlanTanimi("GLOBALID", "text"),
            AlanTanimi("DEFAULTFICHE", "smallint"),
            AlanTanimi("LEASINGREF", "integer"),
            AlanTanimi("CAMPAIGNCODE", "text"),
            AlanTanimi("ADDEXPENSESVAT", "double"),
            AlanTanimi("TOTALEXPENSESVAT", "double"),
            AlanTanimi("M_TYPE", "smallint"),
            AlanTanimi("EINVOICEID", "text"),
            AlanTanimi("ACCEPTEINV", "smallint"),
            AlanTanimi("PROFILEID", "smallint"),
            AlanTanimi("EINVOICETYP", "smallint"),
            AlanTanimi("SENDMOD", "smallint"),
            AlanTanimi("INSTEADOFDESP", "smallint"),
            AlanTanimi("TORBA_CARI_JSON", "TEXT"),
            AlanTanimi("DRIVERS_JSON", "TEXT"),
            AlanTanimi("IS_SYNC", "smallint").ortak().vars(qint64(0)),
            AlanTanimi("CREATED_DATE", "datetime").ortak().simdi(),
            AlanTanimi("LAST_MODIFIED_DATE", "datetime").ortak().simdi(),
            AlanTanimi("CREATED_USER", "integer").ortak(),
            AlanTanimi("MODIFIED_USER", "integer").ortak(),
            AlanTanimi("SPEC_FIELD1", "text").ortak(),
            AlanTanimi("SPEC_FIELD2", "text").ortak(),
            AlanTanimi("SPEC_FIELD3", "text").ortak(),
            BellekAlani("GENEL_TOPLAM", AlanTuru::Ondalik),
        });
    return t;
}

namespace {
// The common last step of the binding methods. The condition decides which lines are meant; this
// function decides what they receive from the header.
void satirlariYonelt(const M_ORDER_FICHE &baslik, const BekleyenSatirlar::Kosul &kosul)
{
    // Lines are bound by the header's PK_ID, so a header without one is refused before any line is
    // touched.
    const auto pk = baslik.tamsayi(QStringLiteral("PK_ID"));
    if (!pk)
        throw VeritabaniHatasi(QStringLiteral("Belge kaydedilmeden satırları bağlanamaz"));
    // Currency and rate go together and without a test, so the bound lines follow the header's
    // currency.
    QVariantMap alanlar { { QStringLiteral("TRCURR"), baslik.deger(QStringLiteral("TRCURR")) },
        { QStringLiteral("TRRATE"), baslik.deger(QStringLiteral("TRRATE")) } };
    const auto odemePlani = baslik.tamsayi(QStringLiteral("PAYDEFREF"));
    // A plan that is NULL or below 1 is left out of the map instead of being passed on: with
    // PAYDEFREF 0 the lines get currency and rate only, with 5 they also get 5.
    if (odemePlani && *odemePlani >= 1)
        alanlar.insert(QStringLiteral("PAYDEFREF"), *odemePlani);
    BekleyenSatirlar::basligaBagla(kosul, *pk, alanlar);
}
} // namespace

void M_ORDER_FICHE::satirlariBagla(qint64 bekleyenId, qint64 araSatisId, std::optional<qint64> musteriRef) const
{
    // A given customer wins even when it is 0; otherwise the header's CLIENTREF is used, and -1
    // when that is NULL. This lets lines be found under a customer other than the header's.
    const qint64 musteri = musteriRef ? *musteriRef : tamsayi(QStringLiteral("CLIENTREF")).value_or(-1);
    satirlariYonelt(*this, BekleyenSatirlar::belgeKosulu(bekleyenId, musteri, araSatisId));
}

void M_ORDER_FICHE::satirlariBagla(
    const QList<qint64> &satirPkIdleri, qint64 bekleyenId, std::optional<qint64> musteriRef) const
{
    // Returns before the PK_ID test, so an empty list does nothing even on a header that is not
    // stored yet.
    if (satirPkIdleri.isEmpty())
        return;
    const qint64 musteri = musteriRef ? *musteriRef : tamsayi(QStringLiteral("CLIENTREF")).value_or(-1);
    // The list narrows the document's condition and does not replace it: a listed key that belongs
    // to another waiting document or customer is not bound.
    BekleyenSatirlar::Kosul k = BekleyenSatirlar::belgeKosulu(bekleyenId, musteri);
    QStringList yer;
    // One placeholder and one value are added per key, in the same order. Keys 3 and 8 append "and
    // PK_ID in (?,?)" and the values 3 and 8.
    for (const qint64 pk : satirPkIdleri) {
        yer << QStringLiteral("?");
        k.degerler << pk;
    }
    // Added at the end of the SQL because its values were added at the end of degerler; the
    // placeholders are matched by position.
    k.sql += QStringLiteral(" and PK_ID in (") + yer.join(QLatin1Char(',')) + QLatin1Char(')');
    satirlariYonelt(*this, k);
}

void M_ORDER_FICHE::malzemeSatirlariniBagla() const
{
    // the customer-less lines of the slip's own code
    BekleyenSatirlar::Kosul k = BekleyenSatirlar::kosul(BekleyenSahip::tek(BekleyenTur::DigerMalzeme));
    // ifnull makes a NULL customer and a stored -1 count alike, so both forms of "no customer" are
    // found. The TRCODE test keeps the material lines of other slip kinds out.
    k.sql += QStringLiteral(" and TRCODE=? and ifnull(CLIENTREF,-1)=-1");
    // The single value for the one placeholder just added. It comes from this header, so TRCODE
    // must be set before the call.
    k.degerler << deger(QStringLiteral("TRCODE"));
    satirlariYonelt(*this, k);
}
