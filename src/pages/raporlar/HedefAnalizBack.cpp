/*
 * Talks to the web service about salesman targets and their detail lines. List reads share liste
 * and the writes share kaydet; both check the answer and show an alert before they report a
 * failure. The public methods mostly just build the form for their address and pass it on, while
 * the read of a single record makes its own request and check.
 */
#include "HedefAnalizBack.h"

#include "KavJson.h"
#include "KavMetin.h"
#include "KwKaydedilmemis.h"
#include "KwNavigator.h"
#include "Static.h"

#include <QWidget>

namespace {

QString json(const QVariantMap &m)
{
    return QString::fromUtf8(KavJson::yaz(m));
}

} // namespace

// The failure alert says what failed and the service's reason (logged by the kit).
QCoro::Task<void> HedefAnalizBack::hataSoyle(QString metin)
{
    // Without a navigator the alert gets a null parent widget.
    QWidget *kok = navigatorKey() ? navigatorKey()->baglam() : nullptr;
    co_await m_dialogs.showAlert(kok, Static::getLangData(L("Uyarı")), metin, false);
}

QCoro::Task<std::optional<QList<QVariantMap>>> HedefAnalizBack::liste(QString yol, KavHttp::Form form)
{
    const IslemSonucu c = co_await m_http.httpPost(yol, form);
    // Success alone is not enough: an answer that is not a list counts as a failure too and gets
    // the same alert.
    if (!c.basarili() || c.SonucJSON.typeId() != QMetaType::QVariantList) {
        co_await hataSoyle(kwOkumaHatasi(Static::getLangData(L("Liste yüklenemedi.")), c));
        co_return std::nullopt;
    }
    QList<QVariantMap> l;
    // Elements that are not objects are skipped without an alert, so the result can be shorter
    // than the answer.
    for (const QVariant &v : c.SonucJSON.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            l << v.toMap();
    co_return l;
}

QCoro::Task<QList<QVariantMap>> HedefAnalizBack::plasiyerHedefleri(QString aranan)
{
    const KavHttp::Form form { { L("aranan"), aranan } };
    auto l = co_await liste(L("/Raporlar/PlasiyerHedefleri"), form);
    // liste has already shown the alert, so the failure is flattened to an empty list here.
    if (!l)
        co_return QList<QVariantMap>();
    co_return *l;
}

QCoro::Task<std::optional<QVariantMap>> HedefAnalizBack::plasiyerHedefGetirID(qint64 hedefId)
{
    HttpPostSecenekleri s;
    s.showLoading = true;
    const KavHttp::Form form { { L("plasiyerHedefID"), QString::number(hedefId) } };
    const IslemSonucu c = co_await m_http.httpPost(L("/Raporlar/PlasiyerHedefGetirID"), form, s);
    if (!c.basarili() || c.SonucJSON.typeId() != QMetaType::QVariantMap) {
        co_await hataSoyle(kwOkumaHatasi(Static::getLangData(L("Kayıt okunamadı.")), c));
        co_return std::nullopt;
    }
    co_return c.SonucJSON.toMap();
}

// The arguments are taken by value, so the coroutine holds its own copies while the request runs.
QCoro::Task<bool> HedefAnalizBack::kaydet(QString yol, KavHttp::Form form, QPointer<QWidget> editor)
{
    const IslemSonucu c = co_await m_http.httpPost(yol, form);
    if (!c.basarili()) {
        co_await hataSoyle(kwKayitHatasi(Static::getLangData(L("Plasiyer Hedefleri")), c));
        co_return false;
    }
    // The message outlives the editor it speaks for.
    KwDialogs::islemBasarili();
    // The editor may have been destroyed during the request; the QPointer is then null and there
    // is nothing to close.
    if (editor)
        kwSayfaKapat(editor);
    co_return true;
}

QCoro::Task<bool> HedefAnalizBack::plasiyerHedefEkleGuncelle(QVariantMap hedef, QPointer<QWidget> editor)
{
    const KavHttp::Form form { { L("plasiyerHedef"), json(hedef) } };
    co_return co_await kaydet(L("/Raporlar/PlasiyerHedefEkleGuncelle"), form, editor);
}

QCoro::Task<QList<QVariantMap>> HedefAnalizBack::plasiyerHedefDetaylari(qint64 hedefId)
{
    const KavHttp::Form form { { L("hedefID"), QString::number(hedefId) } };
    auto l = co_await liste(L("/Raporlar/PlasiyerHedefDetaylari"), form);
    if (!l)
        co_return QList<QVariantMap>();
    co_return *l;
}

QCoro::Task<bool> HedefAnalizBack::plasiyerHedefDetayEkleGuncelle(QVariantMap detay, QPointer<QWidget> editor)
{
    const KavHttp::Form form { { L("plasiyerHedefDetay"), json(detay) } };
    co_return co_await kaydet(L("/Raporlar/PlasiyerHedefDetayEkleGuncelle"), form, editor);
}

QCoro::Task<bool> HedefAnalizBack::plasiyerHedefDetaySil(qint64 detayId)
{
    const KavHttp::Form form { { L("plasiyerHedefDetayID"), QString::number(detayId) } };
    // The empty editor pointer makes kaydet skip its closing step.
    co_return co_await kaydet(L("/Raporlar/PlasiyerHedefDetaySil"), form, {});
}
