#include "KwKaydedilmemis.h"

#include "BllLog.h"
#include "IslemSonucu.h"
#include "KwDialogs.h"
#include "KwNavigator.h"
#include "Static.h"

#include <QPointer>

namespace {

QCoro::Task<void> sorVeCik(QPointer<QWidget> sayfa, std::function<bool()> degisti)
{
    if (degisti && degisti()) {
        KwDialogs d;
        const bool cik = co_await d.silmeSor(sayfa, Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Kaydedilmemiş değişiklikler kaybolacak. Çıkmak istiyor musunuz?")));
        if (!cik)
            co_return;
    }
    if (sayfa)
        kwSayfaKapat(sayfa);
}

} // namespace

void kwKaydedilmemisSor(QWidget *sayfa, std::function<bool()> degisti)
{
    QPointer<QWidget> p(sayfa);
    kwGeriKuraliKur(sayfa, [p, degisti = std::move(degisti)] { return sorVeCik(p, degisti); });
}

QString kwKayitHatasi(const QString &ne, const IslemSonucu &cevap)
{
    const QString servis = cevap.mesaj().trimmed();
    const bool reddedildi = cevap.reddedildi() || cevap.alinmadi() || cevap.ulasilamadi;
    const QString genel = cevap.ulasilamadi ? QStringLiteral("servise_baglanilamadi")
                                            : QStringLiteral("İşlem sırasında bir hata oluştu!");
    const QString metin = (servis.isEmpty() ? Static::getLangData(genel) : servis)
        + QLatin1Char('\n')
        + Static::getLangData(reddedildi ? QStringLiteral("Hiçbir şey kaydedilmedi.")
                                         : QStringLiteral("Cevap alınamadı: kaydedilip kaydedilmediği belli değil."));
    BllLog::logError(ne + QStringLiteral(": ") + metin);
    return metin;
}

QString kwIslemHatasi(const QString &ne, const IslemSonucu &cevap)
{
    const QString metin = kwKayitHatasi(ne, cevap);
    // without a text of the service the general line would only say `ne` again
    return ne + QLatin1Char('\n') + (cevap.mesaj().trimmed().isEmpty() && !cevap.ulasilamadi ? metin.section(QLatin1Char('\n'), 1) : metin);
}

QString kwHataNedeni(const IslemSonucu &cevap)
{
    const QString servis = cevap.mesaj().trimmed();
    // offline is the usual reason: say so rather than nothing
    if (servis.isEmpty() && cevap.ulasilamadi)
        return Static::getLangData(QStringLiteral("servise_baglanilamadi"));
    return servis;
}

QString kwOkumaHatasi(const QString &ne, const IslemSonucu &cevap)
{
    const QString neden = kwHataNedeni(cevap);
    const QString metin = neden.isEmpty() ? ne : ne + QLatin1Char('\n') + neden;
    BllLog::logError(metin);
    return metin;
}
