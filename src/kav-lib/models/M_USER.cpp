/*
 * Defines the user table and prepares its sensitive values for storage. A password reaches the
 * table by two paths: setSifre for one typed into a record, and saklanacakSatir for a whole row
 * from the service. Both pass it through AlanSifreleme::sifrele, so a change to the stored form
 * has to suit both.
 */
#include "M_USER.h"

#include "AlanSifreleme.h"
#include "KullaniciOzelligi.h"

const KayitTanimi &M_USER::tanim()
{
    // ID, USER_TYPE and SLSMAN_REF carry -1 as their default, and ID has the same value for
    // okumaVars() too. CREATED_DATE has no simdi() here, unlike in M_PAGE.
    static const KayitTanimi t(QStringLiteral("M_USER"),
        {
            AlanTanimi("PK_ID", "INTEGER PRIMARY KEY ASC").alanDegil(),
            AlanTanimi("ID", "INTEGER").vars(qint64(-1)).okumaVars(qint64(-1)),
            AlanTanimi("PARENT_ID", "INTEGER"),
            AlanTanimi("BRANCH_ID", "INTEGER"),
            AlanTanimi("DEPARTMENT_ID", "INTEGER"),
            AlanTanimi("FACTNR", "INTEGER"),
            AlanTanimi("FIRMNR", "INTEGER"),
            AlanTanimi("COSTGRP", "INTEGER"),
            AlanTanimi("USER_TYPE", "INTEGER").vars(qint64(-1)),
            AlanTanimi("CLIENT_NAME", "text").vars(QString("")),
            AlanTanimi("CLIENT_SLSMAN_REF", "INTEGER"),
            AlanTanimi("CLIENT_APP_CODE", "text").vars(QString("")),
            AlanTanimi("IS_ACTIVE", "text").alanDegil(),
            AlanTanimi("ACTIVE", "smallint").alanDegil(),
            AlanTanimi("SPECODE", "text").vars(QString("")),
            AlanTanimi("CS_REF", "INTEGER"),
            AlanTanimi("WAREHOUSE_REF", "INTEGER"),
            AlanTanimi("AUTH_ID", "INTEGER"),
            AlanTanimi("COMPANY_CODE", "text").vars(QString("")),
            AlanTanimi("SLSMAN_REF", "INTEGER").vars(qint64(-1)),
            AlanTanimi("SLSMAN_ACTIVE", "INTEGER"),
            AlanTanimi("CARDTYPE", "INTEGER"),
            AlanTanimi("SLSMAN_USERNAME", "text").vars(QString("")),
            AlanTanimi("CYPHCODE", "text").vars(QString("")),
            AlanTanimi("V806_CYPHCODE", "text").vars(QString("")),
            AlanTanimi("DEFINITION_", "text").vars(QString("")),
            AlanTanimi("SLSMAN_PASSWORD", "text").vars(QString("")),
            AlanTanimi("TELNUMBER", "text").vars(QString("")),
            AlanTanimi("DEVICE_ID", "text").vars(QString("")),
            AlanTanimi("CARI_YETKI_KODLARI", "text").vars(QString("")),
            AlanTanimi("OZELLIK_JSON", "text").vars(QString("")),
            AlanTanimi("CREATED_DATE", "datetime").ortak(),
        });
    return t;
}

void M_USER::setSifre(const QString &acik)
{
    setDeger(QStringLiteral("SLSMAN_PASSWORD"), AlanSifreleme::sifrele(acik));
}

// Works on its own copy of the map, so the caller's row still holds the clear values afterwards;
// store the returned map. Pass each service row once, because nothing here checks whether a value
// is already encrypted.
QVariantMap M_USER::saklanacakSatir(QVariantMap servisSatiri)
{
    const QString ozellikAlani = QStringLiteral("OZELLIK_JSON");
    // A missing key gives an invalid QVariant, which fails this test, so no OZELLIK_JSON entry is
    // added to a row that had none.
    if (servisSatiri.value(ozellikAlani).typeId() == QMetaType::QString)
        servisSatiri.insert(ozellikAlani, KullaniciOzelligi::metniSakla(servisSatiri.value(ozellikAlani).toString()));
    const QString anahtar = QStringLiteral("SLSMAN_PASSWORD");
    const QVariant sifre = servisSatiri.value(anahtar);
    // The type decides, not the content: an empty string is still passed to sifrele, while a null
    // or a number has its key removed.
    if (sifre.typeId() == QMetaType::QString)
        servisSatiri.insert(anahtar, AlanSifreleme::sifrele(sifre.toString()));
    else
        servisSatiri.remove(anahtar); // nothing that could be a clear password reaches the table
    return servisSatiri;
}
