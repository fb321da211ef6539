/*
 * Compares the cylinders scanned in a count with those the service records at the place, matching
 * them by serial number. The expected rows are fetched first, scanned cards are marked 1 or 2
 * against their serials, and ayir finally splits the result into new, stable and missing.
 */
#include "TupKimlikKartiSayimBack.h"

#include "KavMetin.h"
#include "KwIkon.h"
#include "Static.h"
#include "TupIndirme.h"

namespace {
constexpr char16_t kapatGlif = 0xe5cd;

QString seri(const QVariantMap &m, const char *k)
{
    const QVariant v = m.value(QLatin1String(k));
    return v.isNull() ? QString() : v.toString();
}
} // namespace

// Equal serials fall together in the set, and a lookup no longer walks the list.
QSet<QString> TupKimlikKartiSayimBack::seriler(const QList<QVariantMap> &beklenenler)
{
    QSet<QString> s;
    s.reserve(beklenenler.size());
    for (const QVariantMap &b : beklenenler)
        s.insert(seri(b, "SERI_NO"));
    return s;
}

QVariantMap TupKimlikKartiSayimBack::kontrolSonuc(const QVariantMap &kart, const QSet<QString> &beklenenSeriler)
{
    const bool var = beklenenSeriler.contains(seri(kart, "SERI_NO"));
    return { { L("durum"), qint64(var ? 1 : 2) }, { L("yapilanIslem"), qint64(1) } };
}

// Builds the set anew on every call, so repeated checks should make it once and use the other
// overload.
QVariantMap TupKimlikKartiSayimBack::kontrolSonuc(const QVariantMap &kart, const QList<QVariantMap> &beklenenler)
{
    return kontrolSonuc(kart, seriler(beklenenler));
}

TupKimlikKartiSayimBack::Bilgi TupKimlikKartiSayimBack::kontrolBilgi(const QVariantMap &satir)
{
    if (satir.value(L("TUP_SAYIM_DURUM")).toLongLong() == 1)
        return { QColor(0x38, 0x8E, 0x3C), KwIkon::onay };
    return { QColor(0xF4, 0x43, 0x36), kapatGlif };
}

// Count lines hold the serial in SPECODE2, expected rows in SERI_NO. With A and B expected and
// lines A (1) and C (2), A is stable, C new and B left in eskiTupler.
TupKimlikKartiSayimBack::Ayrim TupKimlikKartiSayimBack::ayir(
    const QList<QVariantMap> &satirlar, const QList<QVariantMap> &beklenenler)
{
    Ayrim a;
    QSet<QString> stabil;
    for (const QVariantMap &s : satirlar) {
        if (s.value(L("TUP_SAYIM_DURUM")).toLongLong() == 1) {
            a.stabilSatirlar << s;
            stabil.insert(seri(s, "SPECODE2"));
        } else {
            a.yeniSatirlar << s;
        }
    }
    for (const QVariantMap &b : beklenenler)
        if (!stabil.contains(seri(b, "SERI_NO")))
            a.eskiTupler << b;
    return a;
}

QCoro::Task<std::optional<QList<QVariantMap>>> TupKimlikKartiSayimBack::beklenenTupleriGetir(
    qint64 musteriId, qint64 depoNr)
{
    KavHttp::Form form;
    form.insert(L("aranan"), QString());
    form.insert(L("aktif"), QString::number(-1));
    form.insert(L("cariID"), QString::number(musteriId));
    form.insert(L("depoNR"), QString::number(depoNr));
    HttpPostSecenekleri secenekler;
    secenekler.showLoading = true;
    const IslemSonucu cevap = co_await m_http.httpPost(L("/TupKimlikKarti/TupKimlikKartiAra"), form, secenekler);
    if (!cevap.basarili())
        co_return std::nullopt;
    co_return TupIndirme::satirListesi(cevap.SonucJSON);
}

QString TupKimlikKartiSayimBack::taramaMetni(const QString &metin)
{
    // A missing or null setting means 13, so "ABC", a carriage return and "123" give "ABC". A code
    // outside 1 to 65535 switches the cutting off and the text comes back whole.
    const QVariant a = Static::ayarlarJson().value(L("ORVIA_BARKOD_AYRAC"));
    const qint64 kod = a.isValid() && !a.isNull() ? a.toLongLong() : 13;
    if (kod <= 0 || kod > 0xFFFF)
        return metin;
    const qsizetype i = metin.indexOf(QChar(char16_t(kod)));
    return i < 0 ? metin : metin.left(i);
}
