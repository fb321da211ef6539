/*
 * Defines the customer card table and keeps a card's balances up to date locally. bakiyeGuncelle
 * runs the whole path: it reads the row by LOGICALREF, turns it into a record, lets bakiyeIsle
 * change the amounts in memory and has satiriGuncelle write the result. satiriGuncelle reads the
 * stored row afresh and lays the record over it, because a record does not carry every column of
 * the table. konum stands apart from this path and works on a raw row, since the position is one
 * of the columns a record leaves out.
 */
#include "M_CLCARD.h"

#include "BaseRepository.h"

#include <cmath>

// The definition is built on the first call and the same object is returned from then on, so
// callers may keep the reference. The methods below address PK_ID, LOGICALREF, DEBIT, CREDIT,
// DOVIZLI_BAKIYE and CLCARD_LOCATION by their text, which the compiler cannot check: a column
// renamed here must be renamed there as well. CLCARD_LOCATION is marked alanDegil, which makes it
// a table column without a record field.
const KayitTanimi &M_CLCARD::tanim()
{
    static const KayitTanimi t(QStringLiteral("M_CLCARD"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC"),
            AlanTanimi("LOGICALREF", "INTEGER").vars(qint64(-1)).gerekli(),
            AlanTanimi("CODE", "text"),
            AlanTanimi("DEFINITION_", "text").vars(QString("")),
            AlanTanimi("DEFINITION2", "text").vars(QString("")),
            AlanTanimi("CITY", "text"),
            AlanTanimi("COUNTRY", "text"),
            AlanTanimi("ACTIVE", "integer"),
            AlanTanimi("CARDTYPE", "integer"),
            AlanTanimi("TRADINGGRP", "text"),
            AlanTanimi("CYPHCODE", "text"),
            AlanTanimi("INCHARGE", "text"),
            AlanTanimi("TAXOFFICE", "text"),
            AlanTanimi("TAXNR", "text"),
            AlanTanimi("TCKNO", "text"),
            AlanTanimi("EMAILADDR", "text"),
            AlanTanimi("FAXNR", "text"),
            AlanTanimi("TELNRS1", "text"),
            AlanTanimi("TELNRS2", "text"),
            AlanTanimi("ADDR1", "text"),
            AlanTanimi("ADDR2", "text"),
            AlanTanimi("SPECODE", "text"),
            AlanTanimi("SPECODE2", "text"),
            AlanTanimi("SPECODE3", "text"),
            AlanTanimi("SPECODE4", "text"),
            AlanTanimi("SPECODE5", "text"),
            AlanTanimi("ORGLOGICREF", "integer"),
            AlanTanimi("DISCRATE", "double"),
            AlanTanimi("DEBIT", "double"),
            AlanTanimi("CREDIT", "double"),
            AlanTanimi("DEBIT_RD", "double"),
            AlanTanimi("CREDIT_RD", "double"),
            AlanTanimi("WFLOWCRDREF", "smallint"),
            AlanTanimi("PURCHBRWS", "smallint"),
            AlanTanimi("SALESBRWS", "smallint"),
            AlanTanimi("FINBRWS", "smallint"),
            AlanTanimi("WFLOWCRD", "text"),
            AlanTanimi("PAYMENTREF", "integer"),
            AlanTanimi("POSTCODE", "text"),
            AlanTanimi("EXTENREF", "integer"),
            AlanTanimi("WEBADDR", "text"),
            AlanTanimi("WARNMETHOD", "smallint"),
            AlanTanimi("WARNEMAILADDR", "text"),
            AlanTanimi("WARNFAXNR", "text"),
            AlanTanimi("CLANGUAGE", "smallint"),
            AlanTanimi("VATNR", "text"),
            AlanTanimi("BLOCKED", "smallint"),
            AlanTanimi("BANKBRANCHS1", "text"),
            AlanTanimi("BANKBRANCHS2", "text"),
            AlanTanimi("BANKBRANCHS3", "text"),
            AlanTanimi("BANKACCOUNTS1", "text"),
            AlanTanimi("BANKACCOUNTS2", "text"),
            AlanTanimi("BANKACCOUNTS3", "text"),
            AlanTanimi("DELIVERYMETHOD", "text"),
            AlanTanimi("DELIVERYFIRM", "text"),
            AlanTanimi("CCURRENCY", "smallint"),
            AlanTanimi("TEXTINC", "smallint"),
            AlanTanimi("SITEID", "smallint"),
            AlanTanimi("RECSTATUS", "smallint"),
            AlanTanimi("EDINO", "text"),
            AlanTanimi("PAYMENTPROC", "smallint"),
            AlanTanimi("CRATEDIFFPROC", "smallint"),
            AlanTanimi("WFSTATUS", "integer"),
            AlanTanimi("PPGROUPCODE", "text"),
            AlanTanimi("PPGROUPREF", "integer"),
            AlanTanimi("TAXOFFCODE", "text"),
            AlanTanimi("TOWNCODE", "text"),
            AlanTanimi("TOWN", "text"),
            AlanTanimi("DISTRICTCODE", "text"),
            AlanTanimi("DISTRICT", "text"),
            AlanTanimi("CITYCODE", "text"),
            AlanTanimi("COUNTRYCODE", "text"),
            AlanTanimi("ORDSENDMETHOD", "smallint"),
            AlanTanimi("ORDSENDEMAILADDR", "text"),
            AlanTanimi("ORDSENDFAXNR", "text"),
            AlanTanimi("DSPSENDMETHOD", "smallint"),
            AlanTanimi("DSPSENDEMAILADDR", "text"),
            AlanTanimi("DSPSENDFAXNR", "text"),
            AlanTanimi("INVSENDMETHOD", "smallint"),
            AlanTanimi("INVSENDEMAILADDR", "text"),
            AlanTanimi("INVSENDFAXNR", "text"),
            AlanTanimi("SUBSCRIBERSTAT", "smallint"),
            AlanTanimi("SUBSCRIBEREXT", "text"),
            AlanTanimi("AUTOPAIDBANK", "text"),
            AlanTanimi("PAYMENTTYPE", "smallint"),
            AlanTanimi("LASTSENDREMLEV", "integer"),
            AlanTanimi("EXTACCESSFLAGS", "integer"),
            AlanTanimi("ORDSENDFORMAT", "smallint"),
            AlanTanimi("DSPSENDFORMAT", "smallint"),
            AlanTanimi("INVSENDFORMAT", "smallint"),
            AlanTanimi("REMSENDFORMAT", "smallint"),
            AlanTanimi("STORECREDITCARDNO", "text"),
            AlanTanimi("CLORDFREQ", "smallint"),
            AlanTanimi("ORDDAY", "smallint"),
            AlanTanimi("LOGOID", "text"),
            AlanTanimi("LIDCONFIRMED", "smallint"),
            AlanTanimi("EXPREGNO", "text"),
            AlanTanimi("EXPDOCNO", "text"),
            AlanTanimi("EXPBUSTYPREF", "integer"),
            AlanTanimi("INVPRINTCNT", "smallint"),
            AlanTanimi("PIECEORDINFLICT", "smallint"),
            AlanTanimi("COLLECTINVOICING", "smallint"),
            AlanTanimi("EBUSDATASENDTYPE", "smallint"),
            AlanTanimi("INISTATUSFLAGS", "integer"),
            AlanTanimi("SLSORDERSTATUS", "smallint"),
            AlanTanimi("SLSORDERPRICE", "smallint"),
            AlanTanimi("LTRSENDMETHOD", "smallint"),
            AlanTanimi("LTRSENDEMAILADDR", "text"),
            AlanTanimi("LTRSENDFAXNR", "text"),
            AlanTanimi("LTRSENDFORMAT", "smallint"),
            AlanTanimi("IMAGEINC", "smallint"),
            AlanTanimi("CELLPHONE", "text"),
            AlanTanimi("SAMEITEMCODEUSE", "smallint"),
            AlanTanimi("STATECODE", "text"),
            AlanTanimi("STATENAME", "text"),
            AlanTanimi("PARENTCLREF", "integer"),
            AlanTanimi("LOWLEVELCODES1", "integer"),
            AlanTanimi("LOWLEVELCODES2", "integer"),
            AlanTanimi("LOWLEVELCODES3", "integer"),
            AlanTanimi("TELCODES1", "text"),
            AlanTanimi("TELCODES2", "text"),
            AlanTanimi("FAXCODE", "text"),
            AlanTanimi("IMPBRWS", "smallint"),
            AlanTanimi("EXPBRWS", "smallint"),
            AlanTanimi("ORGLOGOID", "text"),
            AlanTanimi("ADDTOREFLIST", "smallint"),
            AlanTanimi("TEXTREFTR", "smallint"),
            AlanTanimi("TEXTREFEN", "smallint"),
            AlanTanimi("ARPQUOTEINC", "smallint"),
            AlanTanimi("CLCRM", "smallint"),
            AlanTanimi("GRPFIRMNR", "smallint"),
            AlanTanimi("CONSCODEREF", "integer"),
            AlanTanimi("OFFSENDMETHOD", "smallint"),
            AlanTanimi("OFFSENDEMAILADDR", "text"),
            AlanTanimi("OFFSENDFAXNR", "text"),
            AlanTanimi("OFFSENDFORMAT", "smallint"),
            AlanTanimi("EBANKNO", "smallint"),
            AlanTanimi("LOANGRPCTRL", "smallint"),
            AlanTanimi("BANKNAMES1", "text"),
            AlanTanimi("BANKNAMES2", "text"),
            AlanTanimi("LDXFIRMNR", "smallint"),
            AlanTanimi("MAPID", "text"),
            AlanTanimi("LONGITUDE", "text"),
            AlanTanimi("LATITUTE", "text"),
            AlanTanimi("CITYID", "text"),
            AlanTanimi("TOWNID", "text"),
            AlanTanimi("BANKIBANS1", "text"),
            AlanTanimi("BANKIBANS2", "text"),
            AlanTanimi("ISPERSCOMP", "smallint"),
            AlanTanimi("EXTSENDMETHOD", "smallint"),
            AlanTanimi("EXTSENDEMAILADDR", "text"),
            AlanTanimi("EXTSENDFAXNR", "text"),
            AlanTanimi("EXTSENDFORMAT", "smallint"),
            AlanTanimi("BANKBICS1", "text"),
            AlanTanimi("BANKBICS2", "text"),
            AlanTanimi("CASHREF", "integer"),
            AlanTanimi("USEDINPERIODS", "smallint"),
            AlanTanimi("INCHARGE2", "text"),
            AlanTanimi("INCHARGE3", "text"),
            AlanTanimi("EMAILADDR2", "text"),
            AlanTanimi("EMAILADDR3", "text"),
            AlanTanimi("RSKLIMCR", "smallint"),
            AlanTanimi("RSKDUEDATECR", "smallint"),
            AlanTanimi("RSKAGINGCR", "smallint"),
            AlanTanimi("RSKAGINGDAY", "smallint"),
            AlanTanimi("ACCEPTEINV", "smallint"),
            AlanTanimi("EINVOICEID", "text"),
            AlanTanimi("PROFILEID", "smallint"),
            AlanTanimi("BANKBCURRENCY1", "text"),
            AlanTanimi("BANKBCURRENCY2", "text"),
            AlanTanimi("PURCORDERSTATUS", "smallint"),
            AlanTanimi("PURCORDERPRICE", "smallint"),
            AlanTanimi("ISFOREIGN", "smallint"),
            AlanTanimi("SHIPBEGTIME1", "integer"),
            AlanTanimi("SHIPBEGTIME2", "integer"),
            AlanTanimi("DBSLIMIT1", "double"),
            AlanTanimi("DBSLIMIT2", "double"),
            AlanTanimi("DBSLIMIT3", "double"),
            AlanTanimi("DBSTOTAL1", "double"),
            AlanTanimi("DBSTOTAL2", "double"),
            AlanTanimi("DBSTOTAL3", "double"),
            AlanTanimi("DBSBANKNO1", "smallint"),
            AlanTanimi("DBSBANKNO2", "smallint"),
            AlanTanimi("DBSBANKNO3", "smallint"),
            AlanTanimi("DBSRISKCNTRL1", "smallint"),
            AlanTanimi("DBSRISKCNTRL2", "smallint"),
            AlanTanimi("DBSRISKCNTRL3", "smallint"),
            AlanTanimi("DBSBANKCURRENCY1", "smallint"),
            AlanTanimi("DBSBANKCURRENCY2", "smallint"),
            AlanTanimi("DBSBANKCURRENCY3", "smallint"),
            AlanTanimi("BANKCORRPACC1", "text"),
            AlanTanimi("BANKCORRPACC2", "text"),
            AlanTanimi("BANKCORRPACC3", "text"),
            AlanTanimi("BANKVOEN1", "text"),
            AlanTanimi("BANKVOEN2", "text"),
            AlanTanimi("BANKVOEN3", "text"),
            AlanTanimi("BANKVOEN7", "text"),
            AlanTanimi("EINVOICETYPE", "smallint"),
            AlanTanimi("TELEXTNUMS1", "text"),
            AlanTanimi("TELEXTNUMS2", "text"),
            AlanTanimi("DUEDATECOUNT", "smallint"),
            AlanTanimi("DUEDATELIMIT", "double"),
            AlanTanimi("DUEDATETRACK", "smallint"),
            AlanTanimi("DUEDATECONTROL1", "smallint"),
            AlanTanimi("DUEDATECONTROL2", "smallint"),
            AlanTanimi("DUEDATECONTROL3", "smallint"),
            AlanTanimi("ADRESSNO", "text"),
            AlanTanimi("POSTLABELCODE", "text"),
            AlanTanimi("SENDERLABELCODE", "text"),
            AlanTanimi("CLOSEDATECOUNT", "smallint"),
            AlanTanimi("CLOSEDATETRACK", "smallint"),
            AlanTanimi("DEGACTIVE", "smallint"),
            AlanTanimi("DEGCURR", "smallint"),
            AlanTanimi("NAME", "text"),
            AlanTanimi("SURNAME", "text"),
            AlanTanimi("FBASENDMETHOD", "smallint"),
            AlanTanimi("FBASENDEMAILADDR", "text"),
            AlanTanimi("FBSSENDFAXNR", "text"),
            AlanTanimi("FBSSENDEMAILADDR", "text"),
            AlanTanimi("FBSSENDFORMAT", "smallint"),
            AlanTanimi("SECTORSUBREF", "integer"),
            AlanTanimi("PERSONELCOSTS", "smallint"),
            AlanTanimi("SECTORMAINREF", "integer"),
            AlanTanimi("FBASENDFORMAT", "smallint"),
            AlanTanimi("FBASENDFAXNR", "text"),
            AlanTanimi("DISCTYPE", "smallint"),
            AlanTanimi("SENDMOD", "smallint"),
            AlanTanimi("PROJECTREF", "integer"),
            AlanTanimi("LABELINFO", "smallint"),
            AlanTanimi("DEFBNACCREF", "integer"),
            AlanTanimi("EINVOICETYP", "smallint"),
            AlanTanimi("INSTEADOFDESP", "smallint"),
            AlanTanimi("ISPERCURR", "smallint"),
            AlanTanimi("CURRATETYPE", "smallint"),
            AlanTanimi("CLCARD_LOCATION", "text").alanDegil(),
            AlanTanimi("PAYTOTAL", "double"),
            AlanTanimi("DOVIZLI_BAKIYE", "double"),
            AlanTanimi("ENESKIBORC", "datetime"),
            AlanTanimi("IS_SYNC", "smallint").ortak().vars(qint64(0)),
            AlanTanimi("CREATED_DATE", "datetime").ortak().simdi(),
            AlanTanimi("LAST_MODIFIED_DATE", "datetime").ortak().simdi(),
            AlanTanimi("CREATED_USER", "integer").ortak(),
            AlanTanimi("MODIFIED_USER", "integer").ortak(),
            AlanTanimi("SPEC_FIELD1", "text").ortak(),
            AlanTanimi("SPEC_FIELD2", "text").ortak(),
            AlanTanimi("SPEC_FIELD3", "text").ortak(),
        });
    return t;
}

// Takes the row map rather than a record, because CLCARD_LOCATION is not a record field. Each
// failed check gives no position at all, so a caller never gets half of one or a 0, 0 that stands
// for "unknown".
std::optional<M_CLCARD::Konum> M_CLCARD::konum(const QVariantMap &satir)
{
    const QVariant v = satir.value(QStringLiteral("CLCARD_LOCATION"));
    // A missing column gives an invalid variant and stops here. A null value that still has the
    // string type passes, but it splits into one empty part and is turned away by the count below.
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    // "41.0#29.0" gives two parts and goes on; "" gives one and "41#29#5" gives three, so both end
    // without a position.
    const QStringList parcalar = v.toString().split(QLatin1Char('#'));
    if (parcalar.size() != 2)
        return std::nullopt;
    bool ok1 = false, ok2 = false;
    const double enlem = parcalar.at(0).trimmed().toDouble(&ok1);
    const double boylam = parcalar.at(1).trimmed().toDouble(&ok2);
    if (!ok1 || !ok2 || !std::isfinite(enlem) || !std::isfinite(boylam))
        return std::nullopt;
    return Konum { enlem, boylam };
}

// Changes the record in memory and stores nothing; satiriGuncelle must follow for the change to
// last. With tutar 100 and kur 4, cpType 1 raises CREDIT by 100 and takes 25 off DOVIZLI_BAKIYE,
// while cpType 2 raises DEBIT by 100 and adds 25. A negative tutar with the same type and rate
// takes an earlier change back. Other balance columns, such as DEBIT_RD, CREDIT_RD and PAYTOTAL,
// are not touched.
void M_CLCARD::bakiyeIsle(int cpType, double tutar, double kur)
{
    // Any type other than 1 picks DEBIT here, so the check that follows must stay ahead of the
    // first setDeger; without it a type such as 3 would be booked as a payment.
    const QString kolon = cpType == 1 ? QStringLiteral("CREDIT") : QStringLiteral("DEBIT");
    if (cpType != 1 && cpType != 2)
        return;
    // An empty balance starts from 0, so the first collection of 100 on a card without CREDIT
    // leaves 100 instead of an empty value.
    setDeger(kolon, ondalik(kolon).value_or(0) + tutar);
    // Guards the division: a zero rate would put infinity into DOVIZLI_BAKIYE, and a NaN rate
    // would spoil it for every later sum. The DEBIT or CREDIT change above is kept even when this
    // part is skipped.
    if (std::isfinite(kur) && kur > 0) {
        const double fark = tutar / kur;
        const double dovizli = ondalik(QStringLiteral("DOVIZLI_BAKIYE")).value_or(0);
        // The sign follows the type: starting from 40 with a difference of 25, a collection leaves
        // 15 and a payment leaves 65.
        setDeger(QStringLiteral("DOVIZLI_BAKIYE"), cpType == 1 ? dovizli - fark : dovizli + fark);
    }
}

// Works as read, merge and write. The row is fetched again here even if the caller has just read
// it, because the record alone lacks the unmapped columns and writing it directly could not
// preserve them. Columns the record does map take the record's values, so a stale record
// overwrites newer ones.
bool M_CLCARD::satiriGuncelle() const
{
    const BaseRepository repo(QStringLiteral("M_CLCARD"));
    // A record that was read from the table has its PK_ID and is matched by it; one that came from
    // elsewhere may lack it and is matched by LOGICALREF instead.
    const QString anahtar = bos(QStringLiteral("PK_ID")) ? QStringLiteral("LOGICALREF") : QStringLiteral("PK_ID");
    // The limit of 1 means that if several rows share a LOGICALREF, a single one of them is
    // updated.
    const auto satirlar = repo.getAll({ { anahtar, deger(anahtar) } }, 1);
    // No row is created for an unknown card; the caller learns of it from the false.
    if (satirlar.isEmpty())
        return false;
    // The stored row is the base and the record goes on top, so a CLCARD_LOCATION of "41.0#29.0"
    // is still there after a balance change.
    QVariantMap yeni = saklananSatirUzerine(satirlar.first());
    // Puts the stored key back after the merge. A record matched by LOGICALREF has an empty PK_ID
    // of its own, and the write must go to the row that was found rather than depend on that empty
    // value.
    yeni.insert(QStringLiteral("PK_ID"), satirlar.first().value(QStringLiteral("PK_ID")));
    repo.insertOrUpdate(yeni);
    return true;
}

// Joins the steps for a caller that has just the card's number. It reads the table twice, once
// here to get the current balances and once in satiriGuncelle to get the row to merge into. The
// amounts are added to what is stored, so calling it twice for one document counts that document
// twice.
bool M_CLCARD::bakiyeGuncelle(qint64 logicalRef, int cpType, double tutar, double kur)
{
    const BaseRepository repo(QStringLiteral("M_CLCARD"));
    // The search uses LOGICALREF because documents refer to a card by that number; PK_ID is the
    // local row key.
    const auto satirlar = repo.getAll({ { QStringLiteral("LOGICALREF"), logicalRef } }, 1);
    if (satirlar.isEmpty())
        return false;
    // The record takes PK_ID from the row just read, so satiriGuncelle normally finds the same row
    // again by its key.
    M_CLCARD kart = fromJson(satirlar.first());
    // With a cpType other than 1 or 2 this changes nothing, yet the row is still written back and
    // the result can still be true.
    kart.bakiyeIsle(cpType, tutar, kur);
    return kart.satiriGuncelle();
}
