/*
 * Keeps local shipping addresses in step with the service: a download replaces them, queries read
 * them from the table, and an edit goes to the service first and reaches the table through a new
 * download.
 */
#include "BllSevkAdresleri.h"

#include "KavJson.h"
#include "M_SHIPINFO.h"
#include "Static.h"
#include "TamIndirme.h"

QCoro::Task<void> BllSevkAdresleri::sevkAdresleriSync(bool showLoading)
{
    // Only a plain success replaces the addresses.
    ArtimliIndirme::Modul modul { QStringLiteral("sevk_adresleri"), Static::getLangData(QStringLiteral("sevk_adresleri")) };
    co_await TamIndirme::listeIndir(m_http, *this, M_SHIPINFO::tanim(), QStringLiteral("/DigerIslemler/SevkAdresleri"),
        showLoading, true, std::move(modul));
}

QList<QVariantMap> BllSevkAdresleri::getSevkAdresleri(qint64 ref, const QString &aranan) const
{
    QString kosul = QStringLiteral("ACTIVE = 0 AND CLIENTREF = ?");
    QVariantList degerler { ref };
    if (!aranan.isEmpty()) {
        kosul += QStringLiteral(" AND NAME LIKE ?");
        // The text is bound as a parameter, so a quote in it cannot break the statement.
        degerler << QString(QStringLiteral("%") + aranan + QStringLiteral("%"));
    }
    return getAllWithSpecificQuery(kosul, degerler);
}

QCoro::Task<qint64> BllSevkAdresleri::sevkAdresiEkleGuncelle(M_SHIPINFO address)
{
    const KavHttp::Form form { { QStringLiteral("adresJson"), QString::fromUtf8(KavJson::yaz(address.toJson())) } };
    HttpPostSecenekleri secenek;
    secenek.showLoading = true;
    const IslemSonucu cevap
        = co_await m_http.httpPost(QStringLiteral("/Musteri/SevkadresiEkleGuncelle"), form, secenek);
    // The download is awaited, so the caller gets the code only after it has ended.
    if (cevap.Sonuc == 1)
        co_await sevkAdresleriSync();
    co_return cevap.kod();
}
