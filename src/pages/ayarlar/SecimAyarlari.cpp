/*
 * Reads and writes two groups of choices inside the company settings map: a number for each
 * sending mode, a boolean for each search parameter. The editors take their rows from anahtarlar()
 * and their options from secenekler(), show the stored value, and hand a choice to sec(), which
 * goes through grupYaz(). Nothing is cached here, so each read sees the map as it stands.
 */
#include "SecimAyarlari.h"

#include "Static.h"

#include <QVariantMap>

namespace {

// One dropdown entry. The name is translated when the list is built, while the ID is what gets
// stored.
QVariantMap secenek(const QString &ad, qint64 id)
{
    return { { QStringLiteral("ADI"), Static::getLangData(ad) }, { QStringLiteral("ID"), id } };
}

const QString gonderimGrubu = QStringLiteral("TAHSILAT_ODEME_GONDERIM_SEKLI");
const QString aramaGrubu = QStringLiteral("ARAMA_PARAMETRELERI_KULLANILACAK_ALANLAR");

void grupYaz(const QString &grup, const QString &anahtar, const QVariant &deger)
{
    // toMap() returns a copy, so the changed group has to be put back to take effect. A missing
    // group starts as an empty map, and the other keys of an existing one are kept.
    QVariantMap m = Static::ayarlarJsonSistem().value(grup).toMap();
    m.insert(anahtar, deger);
    Static::ayarlarJsonSistem().insert(grup, m);
}

} // namespace

const QList<TahsilatOdemeGonderimSekli::Anahtar> &TahsilatOdemeGonderimSekli::anahtarlar()
{
    // Built once and kept for the whole run, so it holds language keys; the editor translates them
    // when it is opened.
    static const QList<Anahtar> l {
        { QStringLiteral("NAKIT_TAHSILAT"), QStringLiteral("Nakit tahsilat") },
        { QStringLiteral("NAKIT_ODEME"), QStringLiteral("Nakit ödeme") },
        { QStringLiteral("KREDI_TAHSILAT"), QStringLiteral("Kredi tahsilat") },
        { QStringLiteral("KREDI_ODEME"), QStringLiteral("Kredi ödeme") },
        { QStringLiteral("CEK_TAHSILAT"), QStringLiteral("Çek tahsilat") },
        { QStringLiteral("SENET_TAHSILAT"), QStringLiteral("Senet tahsilat") },
    };
    return l;
}

QVariantList TahsilatOdemeGonderimSekli::secenekler()
{
    return { secenek(QStringLiteral("Öneri"), 0), secenek(QStringLiteral("Gerçek"), 1) };
}

QVariant TahsilatOdemeGonderimSekli::secili(const QString &anahtar)
{
    const QVariant d = Static::ayarlarJsonSistem().value(gonderimGrubu).toMap().value(anahtar);
    if (!d.isValid() || d.isNull())
        return QVariant();
    // Compared as text, so a stored 1 and a stored "1" both find the option with ID 1, while 2
    // finds none. The option's own ID is returned, which gives the dropdown the type its entries
    // use.
    const QString metin = d.toString();
    for (const QVariant &s : secenekler()) {
        if (s.toMap().value(QStringLiteral("ID")).toString() == metin)
            return s.toMap().value(QStringLiteral("ID"));
    }
    return QVariant();
}

void TahsilatOdemeGonderimSekli::sec(const QString &anahtar, int id)
{
    grupYaz(gonderimGrubu, anahtar, qint64(id));
}

const QList<AramaParametreleri::Anahtar> &AramaParametreleri::anahtarlar()
{
    static const QList<Anahtar> l {
        { QStringLiteral("ADI"), QStringLiteral("Aramada ürün adını dikkate al") },
        { QStringLiteral("BARKOD"), QStringLiteral("Aramada barkodu dikkate al") },
        { QStringLiteral("KODU"), QStringLiteral("Aramada kodu dikkate al") },
        { QStringLiteral("MIKTAR_KATSAYI"), QStringLiteral("Hesaplama değerlerini dikkate al") },
        { QStringLiteral("SERILOT_ARAMA_AKTIFLIK"), QStringLiteral("Seri-Lot ve varyant aramayı aktif et") },
        { QStringLiteral("BULUNAMAZSA_URUN_EKLE"), QStringLiteral("Ürün bulunamadıysa eklemeye izin ver") },
    };
    return l;
}

QVariantList AramaParametreleri::secenekler()
{
    return { secenek(QStringLiteral("Evet"), 1), secenek(QStringLiteral("Hayır"), 0) };
}

bool AramaParametreleri::evet(const QString &anahtar)
{
    const QVariant d = Static::ayarlarJsonSistem().value(aramaGrubu).toMap().value(anahtar);
    // The type is checked first because toBool() alone would also accept the number 1 or the text
    // "true".
    return d.typeId() == QMetaType::Bool && d.toBool();
}

void AramaParametreleri::sec(const QString &anahtar, bool e)
{
    // Stores a real boolean, the only type evet() reads as yes.
    grupYaz(aramaGrubu, anahtar, e);
}
