/*
 * Finds one mail password inside a nested property map and swaps it between clear and enciphered
 * form. The public functions share one walk through the map and pass it the direction as a
 * function, sifreliHali for storing and acikHali for reading. The prefix "r1:" marks an enciphered
 * value: storing leaves such a value alone, and reading changes no other.
 */
#include "KullaniciOzelligi.h"

#include "AlanSifreleme.h"
#include "KavJson.h"

#include <functional>
#include <optional>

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
    // toMap gave copies, so the changed maps are put back from the innermost outwards.
    bildirim.insert(alan, *yeni);
    yetki.insert(grup, bildirim);
    ozellik.insert(kok, yetki);
    return true;
}

std::optional<QString> sifreliHali(const QVariant &v)
{
    const bool metin = v.typeId() == QMetaType::QString;
    // A password may stand in the JSON as a number; it is then enciphered as its JSON text.
    if (!metin && !KavJson::sayiMi(v))
        return std::nullopt;
    const QString acik = metin ? v.toString() : QString::fromUtf8(KavJson::yaz(v));
    if (acik.isEmpty() || acik.startsWith(kSifreliOnEk))
        return std::nullopt;
    // without an encrypter the password is not kept, never in clear
    const QString sifreli = AlanSifreleme::sifrele(acik);
    // An empty text that is not null still counts as a change, so it overwrites the clear password
    // in the document.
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
    // Writing the map again would sort the keys and could alter the spacing, so the original text
    // is returned when nothing changed.
    return mailSifresi(ozellik, degistir) ? QString::fromUtf8(KavJson::yaz(ozellik)) : metin;
}

} // namespace

QVariantMap KullaniciOzelligi::sakla(QVariantMap ozellik)
{
    mailSifresi(ozellik, sifreliHali);
    return ozellik;
}

QVariantMap KullaniciOzelligi::ac(QVariantMap ozellik)
{
    mailSifresi(ozellik, acikHali);
    return ozellik;
}

QString KullaniciOzelligi::metniSakla(const QString &metin)
{
    return metniDegistir(metin, sifreliHali);
}

QString KullaniciOzelligi::metniAc(const QString &metin)
{
    return metniDegistir(metin, acikHali);
}
