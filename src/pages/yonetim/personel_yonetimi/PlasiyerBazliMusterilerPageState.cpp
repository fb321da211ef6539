/*
 * Holds the customer links of one salesman and changes them through the service. Adding and
 * deleting do not edit satirlar themselves: both end in tanimliMusterilerMetod(), so the rows come
 * from the service's own list.
 */
#include "KavMetin.h"
#include "PlasiyerBazliMusterilerPageState.h"

PlasiyerBazliMusterilerPageState::PlasiyerBazliMusterilerPageState(const QVariantMap &personel)
{
    const QVariant ref = personel.value(L("CLIENT_SLSMAN_REF"));
    // A missing or null reference becomes "-1", for which plasiyerVar() is false and
    // musterileriEkle() sends nothing; a reference of 17 becomes "17".
    m_salesmanRef = QString::number(!ref.isValid() || ref.isNull() ? qint64(-1) : ref.toLongLong());
}

QCoro::Task<void> PlasiyerBazliMusterilerPageState::tanimliMusterilerMetod()
{
    KavHttp::Form istek;
    istek.insert(L("salesmanRef"), m_salesmanRef);
    const IslemSonucu cevap = co_await m_http.httpPost(L("/Kullanici/PlasiyerCariHesapBaglantilari"), istek);
    if (cevap.kod() == 99 || cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return;
    QList<QVariantMap> gelen;
    for (const QVariant &v : cevap.SonucJSON.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            gelen << v.toMap();
    // The new rows are gathered aside and put in place at once, after the last wait, so satirlar
    // is never seen half filled.
    satirlar = gelen;
}

QCoro::Task<void> PlasiyerBazliMusterilerPageState::musterileriEkle(QVariantList secilenler)
{
    if (secilenler.isEmpty() || !plasiyerVar())
        co_return;
    for (const QVariant &v : secilenler) {
        KavHttp::Form istek;
        istek.insert(L("salesmanRef"), m_salesmanRef);
        istek.insert(L("cariID"), QString::number(v.toMap().value(L("LOGICALREF")).toLongLong()));
        co_await m_http.httpPost(L("/Kullanici/PlasiyerCariHesapBaglantisiEkle"), istek);
    }
    co_await tanimliMusterilerMetod();
}

QCoro::Task<void> PlasiyerBazliMusterilerPageState::tanimliMusteriSil(qint64 id)
{
    KavHttp::Form istek;
    istek.insert(L("id"), QString::number(id));
    co_await m_http.httpPost(L("/Kullanici/PlasiyerCariHesapBaglantisiSil"), istek);
    co_await tanimliMusterilerMetod();
}
