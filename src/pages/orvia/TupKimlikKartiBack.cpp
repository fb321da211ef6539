/*
 * Turns calls on the card service into coroutines: a form is built, posted through the one m_http
 * member, and the answer is cut down to what the caller needs. Cards and rows travel as JSON text
 * inside a form field, ids as decimal text. Writes give back the whole answer or its result code;
 * list reads keep the entries of SonucJSON that are maps. The object has to stay alive until a
 * started call is done, because the coroutines reach m_http through it.
 */
#include "TupKimlikKartiBack.h"

#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"

// The card comes by value, so the coroutine frame holds its own copy while the post is pending and
// the caller may change or drop his.
QCoro::Task<IslemSonucu> TupKimlikKartiBack::tupKimlikKartiEkleGuncelle(QVariantMap kart)
{
    KavHttp::Form form;
    form.insert(L("tkk"), QString::fromUtf8(KavJson::yaz(kart)));
    co_return co_await m_http.httpPost(L("/TupKimlikKarti/TupKimlikKartiEkleGuncelle"), form);
}

QCoro::Task<IslemSonucu> TupKimlikKartiBack::tupKimlikKartiSil(qint64 tkkId)
{
    KavHttp::Form form;
    form.insert(L("tkkID"), QString::number(tkkId));
    co_return co_await m_http.httpPost(L("/TupKimlikKarti/TupKimlikKartiSil"), form);
}

QCoro::Task<QList<QVariantMap>> TupKimlikKartiBack::tupGazKullanimGetir(qint64 tupStokId)
{
    KavHttp::Form form;
    form.insert(L("tup_stok_id"), QString::number(tupStokId));
    const IslemSonucu c = co_await m_http.httpPost(L("/TupKimlikKarti/TupGazKullanimGetirTupStokID"), form);
    QList<QVariantMap> l;
    // No list in the answer gives an empty result, the same as a type without rows. In a list,
    // entries that are not maps are skipped: two maps and a number give two rows.
    if (c.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return l;
    for (const QVariant &v : c.SonucJSON.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            l << v.toMap();
    co_return l;
}

QCoro::Task<qint64> TupKimlikKartiBack::tupGazKullanimSil(QVariantMap satir)
{
    KavHttp::Form form;
    form.insert(L("tgk"), QString::fromUtf8(KavJson::yaz(satir)));
    const IslemSonucu c = co_await m_http.httpPost(L("/TupKimlikKarti/TupGazKullanimSil"), form);
    co_return c.kod();
}

QCoro::Task<IslemSonucu> TupKimlikKartiBack::tupGazKullanimEkleGuncelle(QList<QVariantMap> satirlar)
{
    // The rows are collected into one QVariantList, so the field carries a single JSON array and
    // one post stores the whole set.
    QVariantList l;
    for (const QVariantMap &m : satirlar)
        l << m;
    KavHttp::Form form;
    form.insert(L("tgk_list"), QString::fromUtf8(KavJson::yaz(l)));
    co_return co_await m_http.httpPost(L("/TupKimlikKarti/TupGazKullanimEkleGuncelle"), form);
}

QCoro::Task<QVariant> TupKimlikKartiBack::tupGazAdrBilgileriGetir(qint64 stokId)
{
    KavHttp::Form form;
    form.insert(L("stok_id"), QString::number(stokId));
    const IslemSonucu c = co_await m_http.httpPost(L("/TupKimlikKarti/AdrBilgileri"), form);
    // SonucJSON goes out whatever the result code was, so the caller has to look at its type
    // before use.
    co_return c.SonucJSON;
}

QCoro::Task<IslemSonucu> TupKimlikKartiBack::tupGazAdrBilgiEkleGuncelle(QVariantMap adr, qint64 stokId)
{
    // The data goes one level down: a map {"X": 1} is posted as {"GAZ_EK_BILGI": {"X": 1}}, with
    // the item id in a field beside it.
    const QVariantMap icerik { { L("GAZ_EK_BILGI"), adr } };
    KavHttp::Form form;
    form.insert(L("items_content_json"), QString::fromUtf8(KavJson::yaz(icerik)));
    form.insert(L("stok_id"), QString::number(stokId));
    co_return co_await m_http.httpPost(L("/TupKimlikKarti/AdrEkleGuncelle"), form);
}

QCoro::Task<QList<QVariantMap>> TupKimlikKartiBack::tupMuayeneDegerleriGetir(qint64 tydId)
{
    KavHttp::Form form;
    form.insert(L("tydId"), QString::number(tydId));
    const IslemSonucu c = co_await m_http.httpPost(L("/TupGazRaporlar/TupMuayeneTYDBazli"), form);
    QList<QVariantMap> l;
    if (c.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return l;
    for (const QVariant &v : c.SonucJSON.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            l << v.toMap();
    co_return l;
}

std::optional<QList<QVariantMap>> TupKimlikKartiBack::satirlar(const IslemSonucu &c)
{
    // Nothing and an empty list mean different things here: the first says the answer held no
    // list, the second that the list had no usable rows.
    if (c.SonucJSON.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<QVariantMap> l;
    for (const QVariant &v : c.SonucJSON.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            l << v.toMap();
    return l;
}

QCoro::Task<qint64> TupKimlikKartiBack::tupDonusumDegisimIslemi(
    QList<QVariantMap> kartlar, qint64 id, QString yolEki, bool showLoading)
{
    QVariantList l;
    for (const QVariantMap &m : kartlar)
        l << m;
    KavHttp::Form form;
    form.insert(L("tkk_listesi"), QString::fromUtf8(KavJson::yaz(l)));
    form.insert(L("tup_stok_id"), QString::number(id));
    form.insert(L("tupSahibiId"), QString::number(id));
    HttpPostSecenekleri s;
    s.showLoading = showLoading;
    // The suffix is appended as it is, so it must bring its own slash: "/TupSahibiDegistir" gives
    // "/TupKimlikKarti/TupSahibiDegistir".
    const QString yol = L("/TupKimlikKarti") + yolEki;
    const IslemSonucu c = co_await m_http.httpPost(yol, form, s);
    co_return c.kod();
}

QCoro::Task<std::optional<QList<QVariantMap>>> TupKimlikKartiBack::tupKiralariGetir(QDateTime tarih1, QDateTime tarih2)
{
    KavHttp::Form form;
    // The two dates are the only part of the filter a caller can set; the other fields are sent
    // with the same values on each call.
    form.insert(L("aranan"), QString());
    form.insert(L("tum_liste"), L("0"));
    form.insert(L("tarih1"), KavTarih::servisMetni(tarih1));
    form.insert(L("tarih2"), KavTarih::servisMetni(tarih2));
    form.insert(L("detayli"), L("0"));
    form.insert(L("odenenDahil"), L("1"));
    form.insert(L("cariKod"), QString());
    form.insert(L("cariID"), L("-1"));
    form.insert(L("listelemeTuru"), L("2"));
    HttpPostSecenekleri s;
    s.showLoading = true;
    const IslemSonucu c = co_await m_http.httpPost(L("/TupKimlikKarti/TupKiraListesiSeriBazli"), form, s);
    co_return satirlar(c);
}

QCoro::Task<std::optional<QList<QVariantMap>>> TupKimlikKartiBack::mtpListesiGetir(QString aranan)
{
    KavHttp::Form form;
    form.insert(L("aranan"), aranan);
    form.insert(L("aktif"), L("1"));
    form.insert(L("bagliManifoldID"), L("-1"));
    const IslemSonucu c = co_await m_http.httpPost(L("/TupKimlikKarti/MtpListesi"), form);
    co_return satirlar(c);
}
