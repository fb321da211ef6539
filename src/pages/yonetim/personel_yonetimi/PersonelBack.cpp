#include "PersonelBack.h"

#include "KavJson.h"

#include <QDebug>

namespace {

QCoro::Task<void> kullanicilariYenile()
{
    try {
        BllKullanici kullanici;
        co_await kullanici.personelSunucudanGetir(false);
    } catch (const std::exception &e) {
        // The local table stays as it was until the next download.
        qWarning() << "Kullanıcılar yenilenemedi:" << e.what();
    }
}

} // namespace

QCoro::Task<std::optional<QVariantMap>> PersonelBack::personelGetirByID(qint64 personelId)
{
    KavHttp::Form istek;
    istek.insert(QStringLiteral("kullanici_id"), QString::number(personelId));
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Kullanici/PersonelGetirByID"), istek);
    if (cevap.kod() == 99 || cevap.SonucJSON.typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return cevap.SonucJSON.toMap();
}

QCoro::Task<IslemSonucu> PersonelBack::personelEkleGuncelle(QVariantMap kayit)
{
    KavHttp::Form form;
    form.insert(QStringLiteral("kullanici"), QString::fromUtf8(KavJson::yaz(kayit)));
    HttpPostSecenekleri secenekler;
    secenekler.showLoading = true;
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Kullanici/PersonelEkleGuncelle"), form, secenekler);
    kullanicilariYenile();
    co_return cevap;
}
