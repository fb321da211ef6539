/*
 * Stores the signed-in user's page records as one row and puts them in force as rights. The
 * download marks the row with the user's ID, and loading compares that mark with whoever is signed
 * in by then, so one user's stored rights do not pass to the next. The rights in force live in
 * Yetki, outside this object, and each load replaces the page list as a whole.
 */
#include "BllSayfa.h"

#include "KavHata.h"
#include "KavHttp.h"
#include "KavJson.h"
#include "KavLocalStorage.h"
#include "M_PAGE.h"
#include "Static.h"
#include "TamIndirme.h"
#include "Yetki.h"

namespace {

KavHttp &sayfaHttp()
{
    static KavHttp http;
    return http;
}

} // namespace

QCoro::Task<void> BllSayfa::syncYetki(bool showLoading)
{
    TamIndirme::Cagri cagri;
    cagri.path = QStringLiteral("/kullanici/Yetkiler");
    cagri.showLoading = showLoading;
    // The records are the signed-in user's: the row says whose they are.
    const QVariant sahibi = KavLocalStorage().personel().value(QStringLiteral("ID"));
    // The owner was read before the request and is captured by value, so a sign-in during the
    // download does not change whose row this becomes.
    TamIndirme::Okuyucu okuyucu = [tablo = tabloAdi(), sahibi](const QVariant &sonucJson) {
        const QVariant sayfalar = sonucJson.toMap().value(QStringLiteral("YetkiliSayfalar"));
        if (sonucJson.typeId() != QMetaType::QVariantMap || sayfalar.typeId() != QMetaType::QVariantList)
            throw KayitOkumaHatasi(QStringLiteral("Yetkili sayfalar bir liste değil"));
        TamIndirme::satirlar(sayfalar); // every page an object, or nothing is replaced
        M_PAGE satir;
        satir.setDeger(QStringLiteral("PAGES_JSON"), QString::fromUtf8(KavJson::yaz(sayfalar)));
        satir.setDeger(QStringLiteral("CREATED_USER"), sahibi);
        return QList<TamIndirme::Doldurma> { { tablo, { satir.toJson() } } };
    };
    ArtimliIndirme::Modul modul { QStringLiteral("yetki"), Static::getLangData(QStringLiteral("yetkiler")) };
    if (co_await TamIndirme::arkadaDoldur(sayfaHttp(), std::move(cagri), std::move(okuyucu), std::move(modul)))
        yetkileriYukle();
}

bool BllSayfa::yetkileriYukle()
{
    const QVariantMap personel = KavLocalStorage().personel();
    const QVariant girisYapan = personel.value(QStringLiteral("ID"));
    QVariantList kayitlar;
    // An empty table also ends in true, with no page records in force.
    bool kendisinin = true;
    const QList<QVariantMap> satirlar = getAll();
    if (!satirlar.isEmpty()) {
        // Owner 12 with user 15 signed in leaves the list empty and the result false; once someone
        // is signed in, a missing or non-numeric ID on either side counts as no match.
        const QVariant sahibi = satirlar.first().value(QStringLiteral("CREATED_USER"));
        // Before anyone signs in the stored records stand; after, only the signed-in user's.
        kendisinin = personel.isEmpty()
            || (KavJson::sayiMi(sahibi) && KavJson::sayiMi(girisYapan) && sahibi.toDouble() == girisYapan.toDouble());
        const QVariant liste = KavJson::parse(satirlar.first().value(QStringLiteral("PAGES_JSON")).toString().toUtf8());
        if (kendisinin && liste.typeId() == QMetaType::QVariantList)
            kayitlar = liste.toList();
    }
    // Assigned even when empty, so that the records of a previous user do not linger.
    Yetki::sayfalar() = kayitlar;
    if (!personel.isEmpty())
        Yetki().sayfaEkleGuncelleYetkileriniAyarla();
    return kendisinin;
}
