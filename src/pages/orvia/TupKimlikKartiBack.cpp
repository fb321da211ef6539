#include "TupKimlikKartiBack.h"

#include "KavJson.h"

namespace {
QString L(const char *s)
{
    return QString::fromUtf8(s);
}
} // namespace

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

QCoro::Task<qint64> TupKimlikKartiBack::tupGazKullanimEkleGuncelle(QList<QVariantMap> satirlar)
{
    QVariantList l;
    for (const QVariantMap &m : satirlar)
        l << m;
    KavHttp::Form form;
    form.insert(L("tgk_list"), QString::fromUtf8(KavJson::yaz(l)));
    const IslemSonucu c = co_await m_http.httpPost(L("/TupKimlikKarti/TupGazKullanimEkleGuncelle"), form);
    co_return c.kod();
}

QCoro::Task<QVariant> TupKimlikKartiBack::tupGazAdrBilgileriGetir(qint64 stokId)
{
    KavHttp::Form form;
    form.insert(L("stok_id"), QString::number(stokId));
    const IslemSonucu c = co_await m_http.httpPost(L("/TupKimlikKarti/AdrBilgileri"), form);
    co_return c.SonucJSON;
}

QCoro::Task<qint64> TupKimlikKartiBack::tupGazAdrBilgiEkleGuncelle(QVariantMap adr, qint64 stokId)
{
    const QVariantMap icerik { { L("GAZ_EK_BILGI"), adr } };
    KavHttp::Form form;
    form.insert(L("items_content_json"), QString::fromUtf8(KavJson::yaz(icerik)));
    form.insert(L("stok_id"), QString::number(stokId));
    const IslemSonucu c = co_await m_http.httpPost(L("/TupKimlikKarti/AdrEkleGuncelle"), form);
    co_return c.kod();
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
