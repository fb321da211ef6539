/*
 * Sends the contract requests and turns their answers into either usable data or one message to
 * the user. The readers give none for an unusable answer, which lets the screens keep what they
 * already hold.
 */
#include "SozlesmeServisi.h"

#include "KwDialogs.h"
#include "KwKaydedilmemis.h"
#include "KwListeCercevesi.h"
#include "YonetimYardim.h"

#include <QPointer>
#include <QWidget>

using namespace YonetimYardim;

namespace SozlesmeServisi {

std::optional<QList<QVariantMap>> liste(const IslemSonucu &cevap)
{
    // An empty list is a good answer and gives an empty result, not none, so "no contracts" stays
    // distinct from "not loaded".
    if (cevap.kod() == 99 || cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    QList<QVariantMap> satirlar;
    for (const QVariant &v : cevap.SonucJSON.toList())
        satirlar << v.toMap();
    return satirlar;
}

std::optional<QVariantMap> kayit(const IslemSonucu &cevap)
{
    // An empty map counts as no record too; otherwise it would replace the editor's defaults with
    // nothing.
    if (cevap.kod() != 1 || cevap.SonucJSON.typeId() != QMetaType::QVariantMap || cevap.SonucJSON.toMap().isEmpty())
        return std::nullopt;
    return cevap.SonucJSON.toMap();
}

QString listeHatasi(const IslemSonucu &cevap, const QString &ne)
{
    const QString neden = kwHataNedeni(cevap);
    KwListeCercevesi::yuklemeHatasiniKaydet(ne, neden);
    return neden;
}

QCoro::Task<IslemSonucu> cagir(QString yol, KavHttp::Form form, bool yukleme)
{
    KavHttp http;
    HttpPostSecenekleri s;
    s.showLoading = yukleme;
    // Awaiting here keeps http and the moved arguments alive in this coroutine's frame until the
    // answer has come.
    co_return co_await http.httpPost(std::move(yol), std::move(form), s);
}

QCoro::Task<void> islemHatasi(QWidget *baglam)
{
    QPointer<QWidget> b(baglam);
    KwDialogs d;
    co_await d.showAlert(b, dil("Uyarı"), dil("İşelm sırasında hata oluştu."), false);
}

QCoro::Task<bool> kayitSonucu(QWidget *baglam, QString ne, IslemSonucu cevap)
{
    if (cevap.kod() == 1) {
        KwDialogs::snackBar(dil("bilgi"), dil("islem_basarili"), 2000);
        co_return true;
    }
    QPointer<QWidget> b(baglam);
    KwDialogs d;
    co_await d.showAlert(b, dil("Uyarı"), kwKayitHatasi(ne, cevap), false);
    co_return false;
}

} // namespace SozlesmeServisi
