/*
 * Fetches a row list from the service and hands it to a background fill of the table, turning a
 * wrongly shaped answer into a logged warning so that the caller sees no error for it.
 */
#include "BllSbtTupHareket.h"

#include "KavHata.h"
#include "M_SBT_TUP_HAREKET.h"
#include "TamIndirme.h"
#include "TupIndirme.h"

#include <QDebug>

QCoro::Task<void> BllSbtTupHareket::syncTupHareketleri()
{
    TamIndirme::Cagri cagri;
    cagri.path = QStringLiteral("/TupKimlikKarti/SbtTupHareketleri");
    cagri.sadeceBasari = true;
    TamIndirme::Okuyucu okuyucu = [tablo = tabloAdi()](const QVariant &sonucJson) {
        const auto satirlar = TupIndirme::satirListesi(sonucJson, &M_SBT_TUP_HAREKET::tanim());
        // Throwing leaves before a Doldurma is built, whereas an empty list would be handed on as
        // the table's new content.
        if (!satirlar)
            throw KayitOkumaHatasi(QStringLiteral("Tüp hareketleri bir satır listesi değil"));
        return QList<TamIndirme::Doldurma> { { tablo, TupIndirme::yerelAnahtarsiz(*satirlar) } };
    };
    // a list of the wrong shape keeps the stored movements, as a failed call does
    try {
        co_await TamIndirme::arkadaDoldur(m_http, std::move(cagri), std::move(okuyucu));
    } catch (const KayitOkumaHatasi &e) {
        qWarning().noquote() << e.mesaj();
    }
}
