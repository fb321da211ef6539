/*
 * Asks the service for serial and lot records and turns its answers into lists or a message. The
 * two lot searches pass their answers through oku, which gives either a complete list or nothing,
 * while tanimlar makes a similar check but keeps the rows as raw maps. An empty list therefore
 * means that nothing was found, and no value means that the answer could not be used. The calls
 * share m_http and keep no results between them.
 */
#include "SeriLotBack.h"

#include "KavHata.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "Static.h"

#include <QDebug>
#include <cmath>

// Reads the rows into a local list, so an error in one row drops those read before it too; the
// reason goes to the log, and the caller just gets nothing.
std::optional<QList<M_SERILOT_BELGE>> SeriLotBack::oku(const IslemSonucu &cevap)
{
    if (cevap.kod() != 1 || cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<M_SERILOT_BELGE> l;
    try {
        for (const QVariant &v : cevap.SonucJSON.toList()) {
            if (v.typeId() != QMetaType::QVariantMap)
                throw KayitOkumaHatasi(L("Seri/lot satırı bir nesne değil"));
            l << M_SERILOT_BELGE::fromJson(v.toMap());
        }
    } catch (const KavHata &e) {
        qWarning().noquote() << "Seri/lot cevabı okunamadı:" << e.mesaj();
        return std::nullopt;
    }
    return l;
}

double SeriLotBack::kalanMiktar(const M_SERILOT_BELGE &k)
{
    // A missing quantity counts as 0: 10 received and 4 gone out leave 6, and without CIKAN_MIKTAR
    // all 10 remain.
    return k.ondalik(L("AMOUNT")).value_or(0) - k.ondalik(L("CIKAN_MIKTAR")).value_or(0);
}

QString SeriLotBack::ondalikMetni(double d)
{
    // Whole numbers get ".0" added, so 6 becomes "6.0", while 2.5 goes on to the general format.
    // The limit of 1e15 keeps the cast within qint64, and the finite test keeps infinity and NaN
    // away from it.
    if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
        return QString::number(qint64(d)) + L(".0");
    return QString::number(d, 'g', 15);
}

// The arguments are taken by value because they must outlive the caller's statement while the
// coroutine waits.
QCoro::Task<std::optional<QList<M_SERILOT_BELGE>>> SeriLotBack::seriLotListesiUrunBazli(
    QVariantMap urun, std::optional<qint64> depoNr, bool satisHareketi, std::optional<QList<qint64>> varyantIdListesi)
{
    QVariantList idler;
    for (qint64 id : varyantIdListesi.value_or(QList<qint64>()))
        idler << id;
    // No warehouse is sent as "-1", and no variant list as an empty JSON array.
    const KavHttp::Form form { { L("stok_id"), urun.value(L("LOGICALREF")).toString() },
        { L("sl_type"), urun.value(L("TRACKTYPE")).toString() },
        { L("depoNr"), depoNr ? QString::number(*depoNr) : L("-1") },
        { L("varyant_id_list"), QString::fromUtf8(KavJson::yaz(idler)) } };
    const IslemSonucu cevap = co_await m_http.httpPost(L("/Malzeme/GirenSeriLotHareketleri"), form);
    std::optional<QList<M_SERILOT_BELGE>> l = oku(cevap);
    // For a sale, lots with nothing left are dropped here, after the answer arrives. A failed read
    // skips this and stays without a value, so it is not mistaken for an empty list.
    if (l && satisHareketi) {
        QList<M_SERILOT_BELGE> kalan;
        for (const M_SERILOT_BELGE &k : std::as_const(*l)) {
            if (kalanMiktar(k) > 0)
                kalan << k;
        }
        l = kalan;
    }
    co_return l;
}

QCoro::Task<std::optional<QList<M_SERILOT_BELGE>>> SeriLotBack::seriLotAra(QString aranan, QString depoNr)
{
    KavHttp::Form form;
    form.insert(L("aranan"), aranan);
    form.insert(L("depoNr"), depoNr);
    const IslemSonucu cevap = co_await m_http.httpPost(L("/malzeme/SeriLotAra"), form);
    co_return oku(cevap);
}

QCoro::Task<std::optional<QVariantList>> SeriLotBack::tanimlar(QString aranan, qint64 urunId)
{
    KavHttp::Form form;
    form.insert(L("aranan"), aranan);
    form.insert(L("urunID"), QString::number(urunId));
    form.insert(L("slType"), L("-1"));
    const IslemSonucu cevap = co_await m_http.httpPost(L("/malzeme/SeriLotAraHamKayitlar"), form);
    // Checked here rather than in oku because the rows are returned as maps, not as
    // M_SERILOT_BELGE records.
    if (cevap.kod() != 1 || cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    QVariantList l;
    for (const QVariant &v : cevap.SonucJSON.toList()) {
        // A definition is a map with its key; anything else is a damaged answer.
        if (v.typeId() != QMetaType::QVariantMap || !KavJson::tamsayiMi(v.toMap().value(L("LOGICALREF"))))
            co_return std::nullopt;
        l << v;
    }
    co_return l;
}

QCoro::Task<QString> SeriLotBack::seriLotEkle(QVariantMap urun, QString kod)
{
    // The item's LOGICALREF and TRACKTYPE travel under the names ITEMREF and SLTYPE, and the new
    // definition takes the item's name.
    const QVariantMap json { { L("ITEMREF"), urun.value(L("LOGICALREF")) }, { L("SLTYPE"), urun.value(L("TRACKTYPE")) },
        { L("CODE"), kod }, { L("NAME"), urun.value(L("NAME")) } };
    KavHttp::Form form;
    form.insert(L("seriLotJson"), QString::fromUtf8(KavJson::yaz(json)));
    const IslemSonucu cevap = co_await m_http.httpPost(L("/Malzeme/SeriLotEkleGuncelle"), form);
    const QString metin = cevap.SonucJSON.isNull() ? QString() : cevap.SonucJSON.toString();
    if (cevap.kod() != 1) {
        // On a failure the text in the result comes first, then the answer's message, and the
        // general text if both are empty.
        if (!metin.isEmpty())
            co_return metin;
        co_return cevap.mesaj().isEmpty() ? Static::getLangData(L("İşlem sırasında bir hata ile karşılaşıldı"))
                                          : cevap.mesaj();
    }
    co_return metin;
}
