/*
 * Downloads the company record, publishes it for the whole process and lists the firm periods.
 * syncFirma fills the table, and firmaBilgileriAyarla copies its row into Static::firma, so it has
 * to run after a sync for the new record to be seen there. The periods are not stored:
 * firmalarDonemlerMetod asks the service on each call.
 */
#include "BllFirma.h"

#include "KavHata.h"
#include "KavJson.h"
#include "KavSql.h"
#include "KavTarih.h"
#include "M_FIRMA.h"
#include "Static.h"
#include "TamIndirme.h"
#include "Yetki.h"

#include <QSet>

// Nothing is caught here: a failed download or an unreadable answer reaches the awaiting caller as
// an exception.
QCoro::Task<void> BllFirma::syncFirma(bool showLoading)
{
    TamIndirme::Cagri cagri;
    cagri.path = QStringLiteral("/firma/FirmaBilgisi");
    cagri.showLoading = showLoading;
    TamIndirme::Okuyucu okuyucu = [tablo = tabloAdi()](const QVariant &sonucJson) {
        // An empty object would replace the company's record by nothing.
        if (sonucJson.typeId() != QMetaType::QVariantMap || sonucJson.toMap().isEmpty())
            throw KayitOkumaHatasi(QStringLiteral("Firma bilgisi bir kayıt değil"));
        QVariantMap satir = sonucJson.toMap();
        // Looks at the record as it was sent, before the loop below drops its null fields.
        TamIndirme::okunabilir({ satir }, M_FIRMA::tanim());
        // empty values keep the columns' defaults
        for (auto it = satir.begin(); it != satir.end();)
            it = it.value().isNull() ? satir.erase(it) : std::next(it);
        return QList<TamIndirme::Doldurma> { { tablo, { satir } } };
    };
    ArtimliIndirme::Modul modul { QStringLiteral("firma"), Static::getLangData(QStringLiteral("firma")) };
    co_await TamIndirme::arkadaDoldur(m_http, std::move(cagri), std::move(okuyucu), std::move(modul));
}

void BllFirma::firmaBilgileriAyarla()
{
    const QList<QVariantMap> satirlar = getAll({}, 1);
    if (!satirlar.isEmpty()) {
        Static::firma() = satirlar.first();
        return;
    }
    M_FIRMA firma;
    firma.setDeger(QStringLiteral("NAME"), QStringLiteral("Marlune Yazılım A.Ş."));
    Static::firma() = firma.toJson();
}

QCoro::Task<IslemSonucu> BllFirma::getServiceVersion()
{
    co_return co_await m_http.httpGet(QStringLiteral("/Firma/GetServiceVersion"));
}

namespace {

// A date that cannot be read becomes an empty text, so a title without a start date ends in "( -
// 31.12.2024)".
QString gunMetni(const QVariant &v)
{
    const auto t = KavTarih::oku(v.toString());
    return t ? t->zaman.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

// The numbers are padded, not cut: firm 1 gives 001 and firm 1234 stays 1234. A missing number
// shows as zeros.
QString BllFirma::donemBasligi(const QVariantMap &d)
{
    return d.value(QStringLiteral("NAME")).toString() + QStringLiteral(" - (")
        + QStringLiteral("%1").arg(d.value(QStringLiteral("FIRMNR")).toLongLong(), 3, 10, QLatin1Char('0'))
        + QStringLiteral(" - ")
        + QStringLiteral("%1").arg(d.value(QStringLiteral("NR")).toLongLong(), 2, 10, QLatin1Char('0'))
        + QStringLiteral(") (") + gunMetni(d.value(QStringLiteral("BEGDATE"))) + QStringLiteral(" - ")
        + gunMetni(d.value(QStringLiteral("ENDDATE"))) + QStringLiteral(")");
}

QCoro::Task<QList<QVariantMap>> BllFirma::firmalarDonemlerMetod(bool yetkiDahil)
{
    const KavHttp::Form form { { QStringLiteral("aranan"), QString() } };
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Firma/FirmalarDonemler"), form);
    // Code 99 or an answer that is no list throws, with the service's message if it has one. An
    // empty list is a valid answer and gives an empty result.
    if (cevap.kod() == 99 || cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        throw KavHata(cevap.mesaj().isEmpty() ? QStringLiteral("Firma dönemleri alınamadı") : cevap.mesaj());
    QSet<qint64> yetkili;
    // The set is compared with each period's LOGICALREF. When the stored document has no
    // authorised firms the set stays empty and no period is returned.
    if (yetkiDahil) {
        QVariant l = Yetki()
                         .kayitliBelge()
                         .value(QStringLiteral("KULLANICI_OZELLIK"))
                         .toMap()
                         .value(QStringLiteral("YETKILI_FIRMALAR"));
        // Stored either as a list or as the JSON text of one.
        if (l.typeId() == QMetaType::QString)
            l = KavJson::parse(l.toString().toUtf8());
        for (const QVariant &v : l.toList())
            yetkili.insert(v.toLongLong());
    }
    QList<QVariantMap> sonuc;
    for (const QVariant &v : cevap.SonucJSON.toList()) {
        QVariantMap d = v.toMap();
        if (yetkiDahil && !yetkili.contains(d.value(QStringLiteral("LOGICALREF")).toLongLong()))
            continue;
        d.insert(QStringLiteral("BASLIK"), donemBasligi(d));
        sonuc.append(d);
    }
    co_return sonuc;
}
