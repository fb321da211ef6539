/*
 * Posts forms to the service and turns the answers into rows, one record or the plain result, next
 * to the text rules and alerts the distribution screens share. A read succeeds only when Sonuc is
 * 1 and SonucJSON has the expected type, while gonder hands back the result for the caller to
 * judge.
 */
#include "DagitimBack.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavTarih.h"
#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "Static.h"

// Drops the error text; a caller that wants to show it uses listeCevabi.
QCoro::Task<std::optional<QList<QVariantMap>>> DagitimBack::liste(QString yol, KavHttp::Form form)
{
    co_return (co_await listeCevabi(std::move(yol), std::move(form))).satirlar;
}

QCoro::Task<DagitimBack::ListeCevabi> DagitimBack::listeCevabi(QString yol, KavHttp::Form form)
{
    // after the answer only this frame is touched: the screen may have closed meanwhile
    const IslemSonucu s = co_await m_http.httpPost(yol, form);
    ListeCevabi c;
    // a refused or damaged answer leaves the rows shown as they are
    if (s.Sonuc != 1 || s.SonucJSON.typeId() != QMetaType::QVariantList) {
        c.hata = s.mesaj();
        co_return c;
    }
    QList<QVariantMap> satirlar;
    // An entry that is no map becomes an empty map, so the row count matches the answer.
    for (const QVariant &v : s.SonucJSON.toList())
        satirlar << v.toMap();
    // An empty list still sets satirlar, so "no rows" stays distinct from a failed read.
    c.satirlar = std::move(satirlar);
    co_return c;
}

QCoro::Task<std::optional<QVariantMap>> DagitimBack::kayit(QString yol, KavHttp::Form form)
{
    const IslemSonucu s = co_await m_http.httpPost(yol, form);
    if (s.Sonuc != 1 || s.SonucJSON.typeId() != QMetaType::QVariantMap)
        co_return std::nullopt;
    co_return s.SonucJSON.toMap();
}

QCoro::Task<IslemSonucu> DagitimBack::gonder(QString yol, KavHttp::Form form)
{
    co_return co_await m_http.httpPost(yol, form);
}

QString DagitimBack::anahtarMetni(const QVariantMap &kayit, const QString &anahtar)
{
    const QVariant v = kayit.value(anahtar);
    if (KavDeger::bos(v))
        return QStringLiteral("-1");
    // Numbers lose their fraction: 42.0 is sent as "42". The way through double is exact up to
    // 2^53.
    if (KavJson::sayiMi(v))
        return QString::number(qint64(v.toDouble()));
    return v.toString();
}

QString DagitimBack::jsonMetni(const QVariantMap &kayit)
{
    return QString::fromUtf8(KavJson::yaz(kayit));
}

QString DagitimBack::tarihMetni(const QDateTime &zaman)
{
    return KavTarih::servisMetni(zaman);
}

QDate DagitimBack::tarihOku(const QVariant &metin)
{
    // The day is taken after the change to local time: 22:30 UTC on the 12th is the 13th at UTC+3.
    if (const auto t = KavTarih::oku(metin.toString()))
        return t->zaman.toLocalTime().date();
    return QDate::currentDate();
}

QString DagitimBack::durumMetni(const QVariant &durum)
{
    // A null state converts to 0, not 1, and so reads "Sevkedildi".
    const bool bekliyor = KavJson::sayiMi(durum) && durum.toDouble() == 1;
    return dil(bekliyor ? "Beklemede" : "Sevkedildi");
}

QCoro::Task<void> DagitimBack::hataGoster(QWidget *context)
{
    // The dialog object lives in the coroutine frame until the alert is closed.
    KwDialogs d;
    co_await d.showAlert(context, dil("Uyarı"), dil("İşlem sırasında bir hata oluştu!"), false);
}

QCoro::Task<void> DagitimBack::hataGoster(QWidget *context, IslemSonucu cevap)
{
    const QString mesaj = kwIslemHatasi(dil("İşlem sırasında bir hata oluştu!"), cevap);
    KwDialogs d;
    co_await d.showAlert(context, dil("Uyarı"), mesaj, false);
}

QCoro::Task<void> DagitimBack::okumaHatasiGoster(QWidget *context, IslemSonucu cevap)
{
    const QString mesaj = kwOkumaHatasi(dil("İşlem sırasında bir hata oluştu!"), cevap);
    KwDialogs d;
    co_await d.showAlert(context, dil("Uyarı"), mesaj, false);
}

QCoro::Task<void> DagitimBack::basariGoster(QWidget *context, bool uyariIle)
{
    // The snack bar is not waited for, so the caller goes on at once; the alert holds it until
    // closed.
    if (!uyariIle) {
        KwDialogs::snackBar(dil("Bilgi"), dil("İşlem başarılı!"), 2000);
        co_return;
    }
    KwDialogs d;
    co_await d.showAlert(context, dil("Bilgi"), dil("İşlem başarılı!"), false);
}
