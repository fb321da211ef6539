#include "M_USER.h"

#include "AlanSifreleme.h"
#include "KavJson.h"

#include <functional>
#include <optional>

const KayitTanimi &M_USER::tanim()
{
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

namespace {

const QString kSifreliOnEk = QStringLiteral("r1:");

// Changes the mail password in place; false when the document holds none to change.
bool mailSifresi(QVariantMap &ozellik, const std::function<std::optional<QString>(const QVariant &)> &degistir)
{
    const QString kok = QStringLiteral("YETKI_ROOT");
    const QString grup = QStringLiteral("KULLANICI_BILDIRIM_BILGILERI");
    const QString alan = QStringLiteral("MAIL_SIFRE");
    if (ozellik.value(kok).typeId() != QMetaType::QVariantMap)
        return false;
    QVariantMap yetki = ozellik.value(kok).toMap();
    if (yetki.value(grup).typeId() != QMetaType::QVariantMap)
        return false;
    QVariantMap bildirim = yetki.value(grup).toMap();
    const std::optional<QString> yeni = degistir(bildirim.value(alan));
    if (!yeni)
        return false;
    bildirim.insert(alan, *yeni);
    yetki.insert(grup, bildirim);
    ozellik.insert(kok, yetki);
    return true;
}

std::optional<QString> sifreliHali(const QVariant &v)
{
    const bool metin = v.typeId() == QMetaType::QString;
    if (!metin && !KavJson::sayiMi(v))
        return std::nullopt;
    const QString acik = metin ? v.toString() : QString::fromUtf8(KavJson::yaz(v));
    if (acik.isEmpty() || acik.startsWith(kSifreliOnEk))
        return std::nullopt;
    // without an encrypter the password is not kept, never in clear
    const QString sifreli = AlanSifreleme::sifrele(acik);
    return sifreli.isNull() ? QString("") : sifreli;
}

std::optional<QString> acikHali(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString || !v.toString().startsWith(kSifreliOnEk))
        return std::nullopt;
    return AlanSifreleme::coz(v.toString());
}

QString metniDegistir(const QString &metin, const std::function<std::optional<QString>(const QVariant &)> &degistir)
{
    if (metin.isEmpty())
        return metin;
    const QVariant v = KavJson::parse(metin.toUtf8());
    if (v.typeId() != QMetaType::QVariantMap)
        return metin;
    QVariantMap ozellik = v.toMap();
    return mailSifresi(ozellik, degistir) ? QString::fromUtf8(KavJson::yaz(ozellik)) : metin;
}

} // namespace

QVariantMap M_USER::ozellikSakla(QVariantMap ozellik)
{
    mailSifresi(ozellik, sifreliHali);
    return ozellik;
}

QVariantMap M_USER::ozellikAc(QVariantMap ozellik)
{
    mailSifresi(ozellik, acikHali);
    return ozellik;
}

QString M_USER::ozellikMetniSakla(const QString &metin)
{
    return metniDegistir(metin, sifreliHali);
}

QString M_USER::ozellikMetniAc(const QString &metin)
{
    return metniDegistir(metin, acikHali);
}

QVariantMap M_USER::saklanacakSatir(QVariantMap servisSatiri)
{
    const QString ozellikAlani = QStringLiteral("OZELLIK_JSON");
    if (servisSatiri.value(ozellikAlani).typeId() == QMetaType::QString)
        servisSatiri.insert(ozellikAlani, ozellikMetniSakla(servisSatiri.value(ozellikAlani).toString()));
    const QString anahtar = QStringLiteral("SLSMAN_PASSWORD");
    const QVariant sifre = servisSatiri.value(anahtar);
    if (sifre.typeId() == QMetaType::QString)
        servisSatiri.insert(anahtar, AlanSifreleme::sifrele(sifre.toString()));
    else
        servisSatiri.remove(anahtar); // nothing that could be a clear password reaches the table
    return servisSatiri;
}
