/*
 * Downloads the salesmen into their table and reads them back with plain names. Both roads consult
 * SIFRELEME_KULLAN: names are encrypted before the rows are stored and decrypted only in the
 * copies handed to the caller, so the table itself keeps the encrypted text.
 */
#include "BllSlsman.h"

#include "M_SLSMAN.h"
#include "OrtakNative.h"
#include "Static.h"
#include "TamIndirme.h"

QCoro::Task<void> BllSlsman::syncSatisElemanlari(bool showLoading)
{
    TamIndirme::Cagri cagri;
    cagri.path = QStringLiteral("/Kullanici/SatisPersonelleri");
    cagri.showLoading = showLoading;
    // read here: the worker never reads the settings the screens may change
    const bool sifrele = Static::ayarlarJsonSistem().value(QStringLiteral("SIFRELEME_KULLAN")).toBool();
    // Table name and flag are captured by value, so the reader needs neither this object nor the
    // settings while it runs.
    TamIndirme::Okuyucu okuyucu = [tablo = tabloAdi(), sifrele](const QVariant &sonucJson) {
        QList<QVariantMap> satirlar = TamIndirme::satirlar(sonucJson, M_SLSMAN::tanim());
        if (sifrele) {
            for (QVariantMap &s : satirlar) {
                const QVariant ad = s.value(QStringLiteral("DEFINITION_"));
                // Only null is left alone here; an empty name is encrypted too.
                if (!ad.isNull())
                    s.insert(QStringLiteral("DEFINITION_"), OrtakNative::alanSifrele(ad.toString()));
            }
        }
        return QList<TamIndirme::Doldurma> { { tablo, std::move(satirlar) } };
    };
    ArtimliIndirme::Modul modul { QStringLiteral("satis_eleman"), Static::getLangData(QStringLiteral("satis_elemanlari")) };
    co_await TamIndirme::arkadaDoldur(m_http, std::move(cagri), std::move(okuyucu), std::move(modul));
}

QList<QVariantMap> BllSlsman::okunurSatisElemanlari(bool ilkSayfa) const
{
    const bool sifreli = Static::ayarlarJsonSistem().value(QStringLiteral("SIFRELEME_KULLAN")).toBool();
    QList<QVariantMap> l = getAll({}, std::nullopt, ilkSayfa);
    if (sifreli) {
        for (QVariantMap &s : l) {
            const QVariant ad = s.value(QStringLiteral("DEFINITION_"));
            // Null, non-text and empty values pass through without a decrypt call.
            if (ad.typeId() == QMetaType::QString && !ad.toString().isEmpty())
                s.insert(QStringLiteral("DEFINITION_"), OrtakNative::alanCoz(ad.toString()));
        }
    }
    return l;
}
