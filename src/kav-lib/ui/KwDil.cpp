/*
 * Looks up the kit's interface texts by key. A lookup asks Static for the loaded translation, then
 * a built-in Turkish table, and at last gives back the key itself, so an unknown key shows up on
 * screen as its own name.
 */
#include "KwDil.h"

#include "Static.h"

#include <QHash>

namespace KwDil {

QString metin(const QString &anahtar)
{
    // Built once, on the first call, and only read afterwards. Keys match by exact case, so
    // DinamikSayfalarPage must be written just so. The %1 in secim_basligi is returned unfilled;
    // the caller has to put its own text there.
    static const QHash<QString, QString> metinler {
        { QStringLiteral("evet"), QStringLiteral("Evet") },
        { QStringLiteral("hayir"), QStringLiteral("Hayır") },
        { QStringLiteral("tamam"), QStringLiteral("Tamam") },
        { QStringLiteral("sec"), QStringLiteral("Seç") },
        { QStringLiteral("iptal"), QStringLiteral("İptal") },
        { QStringLiteral("tarih_seciniz"), QStringLiteral("Tarih Seçiniz") },
        { QStringLiteral("seciniz"), QStringLiteral("Seçiniz") },
        { QStringLiteral("secim_basligi"), QStringLiteral("%1 Seçiniz") },
        { QStringLiteral("parametre_secilmedi"), QStringLiteral("Parametre Seçilmedi") },
        { QStringLiteral("aranacak_kelimeyi_giriniz"), QStringLiteral("Aranacak kelimeyi giriniz") },
        { QStringLiteral("stoklar"), QStringLiteral("Stoklar") },
        { QStringLiteral("cariler"), QStringLiteral("Cariler") },
        { QStringLiteral("personeller"), QStringLiteral("Personeller") },
        { QStringLiteral("birimler"), QStringLiteral("Birimler") },
        { QStringLiteral("doviz_cinsleri"), QStringLiteral("Döviz Cinsleri") },
        { QStringLiteral("ayarlar"), QStringLiteral("Ayarlar") },
        { QStringLiteral("bankalar"), QStringLiteral("Bankalar") },
        { QStringLiteral("depolar"), QStringLiteral("Depolar") },
        { QStringLiteral("yetkiler"), QStringLiteral("Yetkiler") },
        { QStringLiteral("resimler"), QStringLiteral("Resimler") },
        { QStringLiteral("firma"), QStringLiteral("Firma") },
        { QStringLiteral("satis_elemanlari"), QStringLiteral("Satış Elemanları") },
        { QStringLiteral("sabitler"), QStringLiteral("Sabitler") },
        { QStringLiteral("yazici_tasarimlari"), QStringLiteral("Yazıcı Tasarımları") },
        { QStringLiteral("DinamikSayfalarPage"), QStringLiteral("Dinamik Sayfalar") },
        { QStringLiteral("sevk_adresleri"), QStringLiteral("Sevk Adresleri") },
        { QStringLiteral("bildirim_sablonlari"), QStringLiteral("Bildirim Şablonları") },
        { QStringLiteral("kategoriler"), QStringLiteral("Kategoriler") },
        { QStringLiteral("sozlesmeler"), QStringLiteral("Sözleşmeler") },
        { QStringLiteral("musteri_360"), QStringLiteral("Müşteri 360") },
    };
    // The loaded translation first; the kit's own Turkish text when the file lacks the key.
    const QString cevrilmis = Static::getLangData(anahtar);
    // A result equal to the key counts as not translated. If evet comes back as evet, the table
    // supplies Evet; if it comes back as Yes, then Yes is returned and the table is not consulted.
    if (cevrilmis != anahtar)
        return cevrilmis;
    // The second argument is the default: a key absent from the table too comes back unchanged.
    return metinler.value(anahtar, anahtar);
}

} // namespace KwDil
