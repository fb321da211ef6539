/*
 * Loads the production input slips between two dates from the service, keeps those that pass the
 * amount filter, and sends the kept ones back for costing in a single request. The first load and
 * each change of date or filter end in uretimdenGirisFisleriMetod, which replaces fisler and emits
 * degisti. The costing step works on that same list: it asks first, posts the ids and emits kapat
 * only after the service reports success. Code that uses the object after a wait checks a QPointer
 * first, since the page can be closed meanwhile.
 */
#include "UretimMaliyetlendirmePageState.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "Static.h"

#include <QJsonArray>
#include <QJsonDocument>

using KavDeger::sayi;

UretimMaliyetlendirmePageState::UretimMaliyetlendirmePageState(QObject *parent)
    : QObject(parent)
{
    ilkTarih = QDateTime::currentDateTime();
    sonTarih = ilkTarih;
    const std::pair<qint64, const char *> l[] = { { -1, "Tümü" }, { 1, "Fiyatı olmayanlar" }, { 2, "Fiyatı olanlar" } };
    for (const auto &[id, ad] : l)
        fiyatSecenekleri << QVariantMap { { L("ID"), id }, { L("ADI"), dil(ad) } };
}

void UretimMaliyetlendirmePageState::initState()
{
    uretimdenGirisFisleriMetod();
}

QList<QVariantMap> UretimMaliyetlendirmePageState::suz(const QList<QVariantMap> &fisler, qint64 filtre)
{
    // NETTOTAL decides. With filter 1 a slip of 0 stays and one of 12.5 is dropped; with filter 2
    // it is the other way round. A negative total counts as no amount, and another filter value
    // such as -1 keeps the whole list in its order.
    QList<QVariantMap> l;
    for (const QVariantMap &f : fisler) {
        const double tutar = sayi(f.value(L("NETTOTAL")));
        if (filtre == 1 && tutar > 0)
            continue;
        if (filtre == 2 && tutar <= 0)
            continue;
        l << f;
    }
    return l;
}

QString UretimMaliyetlendirmePageState::fisIdListesi(const QList<QVariantMap> &fisler)
{
    // Each reference is read through its text, so a number and a numeric string give the same
    // integer; text that is not a whole number becomes 0. Slips 12 and 15 give [12,15], an empty
    // list gives [].
    QJsonArray a;
    for (const QVariantMap &f : fisler)
        a.append(f.value(L("LOGICALREF")).toString().toLongLong());
    return QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Compact));
}

QCoro::Task<void> UretimMaliyetlendirmePageState::uretimdenGirisFisleriMetod()
{
    QPointer<UretimMaliyetlendirmePageState> ben(this);
    // the typed text narrows the list on the service, as the slip list does
    const std::pair<const char *, QString> alanlar[] = { { "tarih1", KavTarih::servisMetni(ilkTarih) },
        { "tarih2", KavTarih::servisMetni(sonTarih) }, { "aranan", aramaMetni }, { "slsman_ref", L("-1") },
        { "belge_turu", L("0") }, { "specode", QString() }, { "cari_id", L("-1") }, { "skip", L("0") },
        { "take", L("1000") }, { "trCodeArray", L("[13]") }, { "maliyetlendirmeFisleri", L("1") } };
    // The amount filter is not among the fields. It is applied to the answer, so it narrows only
    // the rows this request brought back.
    QByteArray govde;
    for (const auto &[ad, deger] : alanlar)
        KavHttp::alanEkle(govde, ad, deger.toUtf8());
    HttpPostSecenekleri s;
    s.showLoading = true;
    const IslemSonucu cevap = co_await m_http.httpPostKodlu(L("/Belge/LogoStokFisListesi"), govde, s);
    // An answer that is not a list leaves the old fisler in place and emits nothing.
    if (!ben || cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return;
    QList<QVariantMap> l;
    for (const QVariant &v : cevap.SonucJSON.toList())
        if (v.typeId() == QMetaType::QVariantMap)
            l << v.toMap();
    fisler = suz(l, fiyatFiltresi);
    Q_EMIT degisti();
}

QCoro::Task<void> UretimMaliyetlendirmePageState::filtreSec(qint64 id)
{
    // Stored before the load because the loader reads it from the member. Slips dropped by the
    // earlier filter are not kept, so a new choice needs a new request.
    fiyatFiltresi = id;
    co_await uretimdenGirisFisleriMetod();
}

QCoro::Task<void> UretimMaliyetlendirmePageState::tarihSec(bool ilk)
{
    QPointer<UretimMaliyetlendirmePageState> ben(this);
    const std::optional<QDate> gun = co_await m_dialogs.dateTimePicker(baglam);
    // Without a picked day both dates and the list stay as they are; a picked day is stored at
    // 00:00.
    if (!ben || !gun)
        co_return;
    (ilk ? ilkTarih : sonTarih) = QDateTime(*gun, QTime(0, 0));
    co_await uretimdenGirisFisleriMetod();
}

bool UretimMaliyetlendirmePageState::boslukKontrol()
{
    if (!fisler.isEmpty())
        return true;
    m_dialogs.showAlert(baglam, dil("Uyarı"), dil("Boş liste üzerinde işlem yapılamaz.") + L(" \r\n"), false);
    return false;
}

QCoro::Task<void> UretimMaliyetlendirmePageState::uretimMaliyetlendirme()
{
    if (m_calisiyor || !boslukKontrol())
        co_return;
    QPointer<UretimMaliyetlendirmePageState> ben(this);
    // Set before the question, so a second press while the dialog or the request is open returns
    // at once. A refusal and an answer both clear it.
    m_calisiyor = true;
    // Copied before the wait, because a reload behind the dialog can replace fisler. The number in
    // the question and the ids posted then still belong together.
    const QList<QVariantMap> gonderilen = fisler;
    const QString soru = QString::number(gonderilen.size())
        + L(" ") + dil("adet fiş için maliyetlendirme çalıştırılacaktır. Devam etmek istiyor musunuz?");
    const bool evet = co_await m_dialogs.showAlert(baglam, dil("Uyarı"), soru, true);
    if (!ben)
        co_return;
    if (!evet) {
        m_calisiyor = false;
        co_return;
    }
    const KavHttp::Form form { { L("stokFisIdList"), fisIdListesi(gonderilen) } };
    HttpPostSecenekleri s;
    s.showLoading = true;
    const IslemSonucu cevap = co_await m_http.httpPost(L("/Belge/FisBazliUretimMaliyetlendirme"), form, s);
    if (!ben)
        co_return;
    m_calisiyor = false;
    if (cevap.kod() != 1) {
        // the list stays for another try
        KwDialogs::snackBar(dil("uyari"), dil("islem_hata"), 2000);
        co_return;
    }
    // This number counts the entries in the service's answer, not the slips sent, so it can differ
    // from the one in the question.
    const QString bilgi = QString::number(cevap.SonucJSON.toList().size())
        + L(" ") + dil("adet fiş için maliyetlendirme gerçekleşmiştir.");
    co_await m_dialogs.showAlert(baglam, dil("Bilgi"), bilgi, false);
    if (!ben)
        co_return;
    Q_EMIT kapat();
}
