/*
 * Guards a page against losing unsaved input and words the messages for failed requests. The back
 * rule installed by kwKaydedilmemisSor() asks the page's own callback, which can rely on
 * kwAyniDeger() to compare values by meaning. The message functions build on each other:
 * kwIslemHatasi() extends kwKayitHatasi(), and kwOkumaHatasi() extends kwHataNedeni(). Each of
 * them except kwHataNedeni() also writes to the error log, so calling one twice logs twice.
 */
#include "KwKaydedilmemis.h"

#include "BllLog.h"
#include "IslemSonucu.h"
#include "KwDialogs.h"
#include "KavDeger.h"
#include "KavJson.h"
#include "KwNavigator.h"
#include "Ortak.h"
#include "Static.h"

#include <QPointer>
#include <QSet>

namespace {

bool sayiGibi(const QVariant &v)
{
    return KavJson::sayiMi(v) || v.typeId() == QMetaType::Bool;
}

// Both parameters are taken by value so that they live in the coroutine frame while the question
// is open. The page may be destroyed meanwhile, hence the guarded pointer and the second check
// before closing.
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

bool kwAyniDeger(const QVariant &a, const QVariant &b)
{
    const bool aBos = KavDeger::hicbirSey(a);
    const bool bBos = KavDeger::hicbirSey(b);
    const bool aKayit = a.typeId() == QMetaType::QVariantMap;
    // Two records, or a record and nothing, are compared over the union of their keys. A key
    // missing on one side reads as an invalid value, so {"A": ""} equals null, while {"A": "x"}
    // does not.
    const bool bKayit = b.typeId() == QMetaType::QVariantMap;
    // a record whose keys hold nothing is nothing too
    if ((aKayit || bKayit) && (aKayit || aBos) && (bKayit || bBos)) {
        const QVariantMap x = a.toMap();
        const QVariantMap y = b.toMap();
        QSet<QString> anahtarlar;
        for (auto it = x.cbegin(); it != x.cend(); ++it)
            anahtarlar.insert(it.key());
        for (auto it = y.cbegin(); it != y.cend(); ++it)
            anahtarlar.insert(it.key());
        for (const QString &k : std::as_const(anahtarlar))
            if (!kwAyniDeger(x.value(k), y.value(k)))
                return false;
        return true;
    }
    // From here on a value that holds nothing equals only another such value.
    if (aBos || bBos)
        return aBos && bBos;
    const auto liste = [](const QVariant &v) {
        return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList;
    };
    if (liste(a) && liste(b)) {
        const QVariantList x = a.toList();
        const QVariantList y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!kwAyniDeger(x.at(i), y.at(i)))
                return false;
        return true;
    }
    // a number held as the service sent it against the one a field took, or as text
    if (sayiGibi(a) || sayiGibi(b)) {
        // A bool counts as 1 or 0, so true equals 1 here; other values go through the number
        // field's reading.
        const auto sayi = [](const QVariant &v) {
            return v.typeId() == QMetaType::Bool ? std::optional<double>(v.toBool()) : Ortak::sayiGirdisi(v);
        };
        const std::optional<double> x = sayi(a);
        const std::optional<double> y = sayi(b);
        if (x && y)
            return *x == *y;
        // Two number-like values that could not both be read are reported as different; a number
        // against unreadable text goes on to the plain comparison.
        if (sayiGibi(a) && sayiGibi(b))
            return false;
    }
    return a == b;
}

void kwKaydedilmemisSor(QWidget *sayfa, std::function<bool()> degisti)
{
    QPointer<QWidget> p(sayfa);
    kwGeriKuraliKur(sayfa, [p, degisti = std::move(degisti)] { return sorVeCik(p, degisti); });
}

QString kwKayitHatasi(const QString &ne, const IslemSonucu &cevap)
{
    const QString servis = cevap.mesaj().trimmed();
    // In these three cases the message says that nothing was kept. Any other answer leaves the
    // outcome open, and the user is told so.
    const bool reddedildi = cevap.reddedildi() || cevap.alinmadi() || cevap.ulasilamadi;
    const QString genel = cevap.ulasilamadi ? QStringLiteral("servise_baglanilamadi")
                                            : QStringLiteral("İşlem sırasında bir hata oluştu!");
    const QString metin = (servis.isEmpty() ? Static::getLangData(genel) : servis)
        + QLatin1Char('\n')
        + Static::getLangData(reddedildi ? QStringLiteral("Hiçbir şey kaydedilmedi.")
                                         : QStringLiteral("Cevap alınamadı: kaydedilip kaydedilmediği belli değil."));
    // a noun heads its reason ("Sayım: ..."); a whole sentence stands on a line of its own
    const QString bas = ne.trimmed();
    // The heading goes into the log alone; the returned text leaves it out. "Sayım" is logged as
    // "Sayım: " plus the text, while "Sayım?" is followed by a line break.
    const bool cumle = !bas.isEmpty() && QStringLiteral(".!?:").contains(bas.back());
    BllLog::logError(ne + (cumle ? QStringLiteral("\n") : QStringLiteral(": ")) + metin);
    return metin;
}

QString kwIslemHatasi(const QString &ne, const IslemSonucu &cevap)
{
    // Logs as well. Without a service text the first line is the general error, which section()
    // cuts off, leaving `ne` and the line on what was kept. When the service was unreachable that
    // first line is the reason, so it stays.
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
