/*
 * Builds, reads and writes the inspection values that a line carries as JSON text. varsayilan
 * gives the base set and gonderimVarsayilani extends it for sending, while gonderilecek picks
 * between a line's own values and those defaults and returns the text to post. The functions keep
 * no state, and the time is passed in by the caller.
 */
#include "TupMuayeneDegerleri.h"

#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"

namespace TupMuayeneDegerleri {

QString tarihMetni(const QDateTime &zaman)
{
    return KavTarih::servisMetni(zaman);
}

QVariantMap varsayilan(const QDateTime &zaman)
{
    return { { L("ID"), qint64(0) }, { L("TUP_YASAM_DONGUSU_ID"), qint64(0) }, { L("MUAYENE_GUID"), QVariant() },
        { L("ISLEM_TARIHI"), tarihMetni(zaman) }, { L("KUNYE_KONTROLU"), qint64(0) }, { L("DIS_KONTROL"), qint64(0) },
        { L("MUF_KONTROLU"), qint64(0) }, { L("IC_KONTROL"), qint64(0) }, { L("OLCUM_CAP1"), 0.0 },
        { L("OLCUM_CAP2"), 0.0 }, { L("OLCUM_CAP3"), 0.0 }, { L("TARTILAN_DARA"), 0.0 },
        { L("TAMIR_HURDAYA_AYIRMA_NEDENI"), QString() }, { L("ACIKLAMA"), QString() } };
}

QVariantMap gonderimVarsayilani(const QDateTime &zaman)
{
    QVariantMap m = varsayilan(zaman);
    m.insert(L("ISLEM"), qint64(1));
    m.insert(L("TEST_TARIHI_PERIYOT"), 10.0);
    return m;
}

// The type is tested before the value, so true, 1.0 and the text "1" all count as off.
bool isaretli(const QVariant &deger)
{
    const int tur = deger.typeId();
    return (tur == QMetaType::LongLong || tur == QMetaType::Int || tur == QMetaType::ULongLong
               || tur == QMetaType::UInt)
        && deger.toLongLong() == 1;
}

// JSON that parses to something other than an object, such as a list, also gives an empty map.
QVariantMap oku(const QString &metin)
{
    if (metin.trimmed().isEmpty())
        return {};
    const QVariant v = KavJson::parse(metin.toUtf8());
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

QString yaz(const QVariantMap &degerler)
{
    return QString::fromUtf8(KavJson::yaz(degerler));
}

QString gonderilecek(const QVariantMap &satir, qint64 islem, const QDateTime &zaman)
{
    const QVariant ham = satir.value(L("MUAYENE_JSON"));
    const QString metin = ham.isNull() ? QString() : ham.toString();
    // The defaults apply only when there is no text at all; values the line already has are not
    // filled up with missing keys.
    QVariantMap m = metin.isEmpty() ? gonderimVarsayilani(zaman) : oku(metin);
    if (satir.value(L("SPECODE")).toString() == L("TUP"))
        m.insert(L("ISLEM"), islem);
    return yaz(m);
}

} // namespace TupMuayeneDegerleri
