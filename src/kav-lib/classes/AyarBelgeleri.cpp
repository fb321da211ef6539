/*
 * Builds the stored JSON text of the two settings documents and lays a stored text back over the
 * maps held by Static. Saving the company document encrypts the listed passwords in a copy and
 * then writes the keys in a fixed order; loading parses first, decrypts the same paths and merges
 * last. Both directions walk the one path list, so a path added there is covered on the way out
 * and on the way in.
 */
#include "AyarBelgeleri.h"

#include "KavJson.h"
#include "KavVarlik.h"
#include "Ortak.h"
#include "OrtakNative.h"
#include "Static.h"
#include "StaticVarsayilanlar.h"

#include <functional>

namespace {
// Takes either a map that is already parsed or a JSON text. A text whose root is an array, a
// number or broken gives nothing, as does a value of another type.
std::optional<QVariantMap> nesne(const QVariant &jsonValue)
{
    if (jsonValue.typeId() == QMetaType::QVariantMap)
        return jsonValue.toMap();
    if (jsonValue.typeId() != QMetaType::QString)
        return std::nullopt;
    const QVariant v = KavJson::parse(jsonValue.toString().toUtf8());
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return v.toMap();
}

// Applies f to the text at a dotted path, when there is one.
void metniDegistir(QVariantMap &m, const QStringList &yol, const std::function<QString(const QString &)> &f)
{
    auto it = m.find(yol.first());
    if (it == m.end())
        return;
    if (yol.size() == 1) {
        // Empty texts stay empty: an encrypted empty text would come back as one blank.
        if (it->typeId() == QMetaType::QString && !it->toString().isEmpty())
            *it = f(it->toString());
        return;
    }
    if (it->typeId() != QMetaType::QVariantMap)
        return;
    // toMap gives a copy of the nested map, so the change is made there and written back; without
    // that the text would stay as it was. For EDEVLET_AYARLARI.SIFRE the first call steps into the
    // inner map and the second, left with the path SIFRE, changes the text.
    QVariantMap alt = it->toMap();
    metniDegistir(alt, yol.mid(1), f);
    *it = alt;
}

void sifreleriDegistir(QVariantMap &belge, const std::function<QString(const QString &)> &f)
{
    for (const QString &yol : AyarBelgeleri::sifreAnahtarlari())
        metniDegistir(belge, yol.split(QLatin1Char('.')), f);
}

QByteArray sirali(const QVariantMap &belge, const QStringList &sira)
{
    QByteArray metin("{");
    bool ilk = true;
    auto yaz = [&](const QString &k, const QVariant &v) {
        if (!ilk)
            metin += ',';
        ilk = false;
        metin += KavJson::yaz(k) + ':' + KavJson::yaz(v);
    };
    // Keys named in sira come first, the rest follow in the map's own sorted order, so a key
    // unknown to the built-in document is still written. With sira B, A and the keys A, B, C the
    // text holds B, A, C.
    for (const QString &k : sira)
        if (belge.contains(k))
            yaz(k, belge.value(k));
    for (auto it = belge.constBegin(); it != belge.constEnd(); ++it)
        if (!sira.contains(it.key()))
            yaz(it.key(), it.value());
    metin += '}';
    return metin;
}
} // namespace

const QStringList &AyarBelgeleri::sifreAnahtarlari()
{
    static const QStringList l{
        QStringLiteral("YANDEX_MAIL_SIFRE"),
        QStringLiteral("TELSAM_SIFRE"),
        QStringLiteral("E_ADISYON_API_SIFRE"),
        QStringLiteral("EDEVLET_AYARLARI.SIFRE"),
        QStringLiteral("REST_SERVIS_AYARLARI.LOGO_SIFRE"),
        QStringLiteral("REST_SERVIS_AYARLARI.CLIENT_SECRET"),
        QStringLiteral("ORVIA_AYARLARI.SANBAK_SIFRE"),
        QStringLiteral("ORVIA_AYARLARI.PERSONEL_SIFIRLAMA_SIFRESI"),
    };
    return l;
}

QByteArray AyarBelgeleri::sistemAyarlariSaklamaMetni(const QVariantMap &belge)
{
    // The caller's map keeps its passwords in clear; the copy alone is encrypted.
    QVariantMap kopya = belge;
    sifreleriDegistir(kopya, &OrtakNative::yerelAlanSifrele);
    return sirali(kopya, StaticVarsayilanlar::sistemAyarlariSirasi());
}

QByteArray AyarBelgeleri::cihazAyarlariSaklamaMetni(const QVariantMap &belge)
{
    return sirali(belge, StaticVarsayilanlar::cihazAyarlariSirasi());
}

bool AyarBelgeleri::sistemAyarlariniUygula(const QVariant &jsonValue)
{
    auto kayitli = nesne(jsonValue);
    if (!kayitli)
        return false;
    // Decrypting comes before the merge, so no encrypted text reaches the shared map.
    sifreleriDegistir(*kayitli, &OrtakNative::alanCoz);
    QVariantMap &harita = Static::ayarlarJsonSistem();
    Ortak::propertyAta(harita, *kayitli);
    const QVariant katalog = harita.value(QStringLiteral("KATALOG_TASARIM"));
    // Tested on the merged map, so an empty text from either side is filled. A missing key is left
    // missing, and when the asset cannot be read the text stays empty.
    if (katalog.typeId() == QMetaType::QString && katalog.toString().isEmpty()) {
        if (const auto html = KavVarlik::oku(QStringLiteral("assets/static/tasarim_katalog.html")))
            harita.insert(QStringLiteral("KATALOG_TASARIM"), QString::fromUtf8(*html));
    }
    return true;
}

bool AyarBelgeleri::cihazAyarlariniUygula(const QVariant &jsonValue)
{
    const auto kayitli = nesne(jsonValue);
    if (!kayitli)
        return false;
    Ortak::propertyAta(Static::ayarlarJson(), *kayitli);
    return true;
}
