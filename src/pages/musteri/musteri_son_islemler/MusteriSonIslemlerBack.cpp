/*
 * Fetches a customer's recent transaction lines and prepares them for choosing quantities and
 * earlier prices. The rows stay plain maps owned by the caller: they are loaded, given their
 * working fields, changed by the user's choices and finally filtered by quantity. Apart from the
 * request, the steps are static and work just on the rows passed in.
 */
#include "MusteriSonIslemlerBack.h"

#include "BaseRepository.h"
#include "KavJson.h"
#include "KavTarih.h"

#include <algorithm>

QCoro::Task<std::optional<QList<QVariantMap>>> MusteriSonIslemlerBack::sonIslemleriGetir(
    int fisTuru, qint64 cariRef, QString aranan, QVariantMap tarihler)
{
    // The coroutine holds its own reference, so the connection outlives this object if that is
    // destroyed during the wait.
    const auto http = m_http;
    const KavHttp::Form form { { QStringLiteral("cari_id"), QString::number(cariRef) },
        { QStringLiteral("satir_sayisi"), QString::number(BaseRepository(QStringLiteral("M_CLCARD")).listAmount()) },
        { QStringLiteral("islem_turu"), QString::number(fisTuru) }, { QStringLiteral("aranan"), aranan },
        { QStringLiteral("tarih1"), KavTarih::servisMetni(tarihler.value(QStringLiteral("tarih1")).toDateTime()) },
        { QStringLiteral("tarih2"), KavTarih::servisMetni(tarihler.value(QStringLiteral("tarih2")).toDateTime()) } };
    const IslemSonucu cevap = co_await http->httpPost(QStringLiteral("/Musteri/MusteriBazliSonIslemler"), form);
    // No list gives nullopt, while an empty list is a valid answer with no rows.
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    QList<QVariantMap> satirlar;
    for (const QVariant &v : cevap.SonucJSON.toList()) {
        if (v.typeId() == QMetaType::QVariantMap)
            satirlar << v.toMap();
    }
    co_return satirlar;
}

QList<QVariantMap> MusteriSonIslemlerBack::satirlariHazirla(QList<QVariantMap> satirlar)
{
    // Stable, so rows with equal names keep the order of the service.
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const QVariantMap &a, const QVariantMap &b) {
        return a.value(QStringLiteral("NAME")).toString() < b.value(QStringLiteral("NAME")).toString();
    });
    for (QVariantMap &s : satirlar) {
        const QVariant v = s.value(QStringLiteral("VARIANTREF"));
        s.insert(QStringLiteral("TRACKTYPE"), 0);
        s.insert(QStringLiteral("CANCONFIGURE"), KavJson::sayiMi(v) && v.toDouble() > 0 ? 1 : 0);
        // Each prepared row starts without a quantity, and sonuc leaves it out until it gets one.
        s.insert(QStringLiteral("EKLENEN_MIKTAR"), 0.0);
    }
    return satirlar;
}

QVariantList MusteriSonIslemlerBack::detaylariSirala(QVariantMap &satir, int limit)
{
    QVariantList detaylar = satir.value(QStringLiteral("DETAILS")).toList();
    // Compares DATE_ as text, which matches time order as long as the texts share one year-first
    // form.
    std::stable_sort(detaylar.begin(), detaylar.end(), [](const QVariant &a, const QVariant &b) {
        return b.toMap().value(QStringLiteral("DATE_")).toString()
            < a.toMap().value(QStringLiteral("DATE_")).toString();
    });
    // The sorted list is written back so that a position in the returned part is the same position
    // in DETAILS; detaySec relies on this.
    satir.insert(QStringLiteral("DETAILS"), detaylar);
    // mid() takes a negative length as "all the rest", so a negative limit is raised to 0 and
    // gives nothing.
    return detaylar.mid(0, std::max(0, limit));
}

void MusteriSonIslemlerBack::detaySec(QVariantMap &satir, int detaySirasi)
{
    QVariantList detaylar = satir.value(QStringLiteral("DETAILS")).toList();
    if (detaySirasi < 0 || detaySirasi >= detaylar.size())
        return;
    // toMap() and toList() give copies, so the change has to be put back into the list and the
    // list into the row.
    QVariantMap d = detaylar.at(detaySirasi).toMap();
    const bool secili = !d.value(QStringLiteral("SELECTED")).toBool();
    d.insert(QStringLiteral("SELECTED"), secili);
    detaylar[detaySirasi] = d;
    satir.insert(QStringLiteral("DETAILS"), detaylar);
    // A quantity of 3 stays 3 when a price is chosen, and taking the choice back leaves the
    // quantity alone.
    if (secili && satir.value(QStringLiteral("EKLENEN_MIKTAR")).toDouble() <= 0)
        satir.insert(QStringLiteral("EKLENEN_MIKTAR"), 1.0);
}

QVariantList MusteriSonIslemlerBack::sonuc(const QList<QVariantMap> &satirlar)
{
    QVariantList l;
    for (const QVariantMap &s : satirlar) {
        if (s.value(QStringLiteral("EKLENEN_MIKTAR")).toDouble() > 0)
            l << s;
    }
    return l;
}
