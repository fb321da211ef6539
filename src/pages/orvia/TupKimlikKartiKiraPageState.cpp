/*
 * Loads rental rows for a date range, prices them by campaign, takes edits of days and prices, and
 * posts the result in two steps. tupKiraGetir replaces the rows, sets their payable days to 0 and
 * runs the campaigns before it emits degisti. Edits by serial number go through m_dizin, so
 * dizinKur must follow any change to the set or order of rows. onayla first narrows the rows and
 * turns on onayModu, and posts on the next call. Coroutines test a QPointer to the object after a
 * wait, as it may be destroyed meanwhile.
 */
#include "TupKimlikKartiKiraPageState.h"

#include "BekleyenGonderim.h"
#include "BllKampanya.h"
#include "KavDil.h"
#include "KavHttp.h"
#include "KavHttpOrtak.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "Ortak.h"
#include "Static.h"
#include "TupKimlikKartiBack.h"

#include <QPointer>

namespace {

const QString gunAlani = QStringLiteral("ODENECEK_GUN_SERI_BAZLI");
const QString toplamGunAlani = QStringLiteral("ODENECEK_GUN_TOPLAMI_SERI_BAZLI");
const QString fiyatAlani = QStringLiteral("BIRIM_FIYAT");
// Holds the price a row had before a common one was applied. Rows are posted whole, so this field
// goes out with them when present.
const QString eskiFiyatAlani = QStringLiteral("TEMP_BIRIM_FIYAT");
// The rents as they were posted, until the service answers them: after a lost answer the
// same posting goes again, never a second one beside it.
const QString bekleyenKiraAnahtari = QStringLiteral("tupKiraBekleyenGonderim");

} // namespace

// The default range is the last 30 days: 30 * 24 * 3600 = 2592000 seconds.
TupKimlikKartiKiraPageState::TupKimlikKartiKiraPageState(QObject *parent)
    : QObject(parent)
    , tarih1(QDateTime::currentDateTime().addSecs(-2592000))
    , tarih2(QDateTime::currentDateTime())
{
}

// Positions go stale as soon as rows are removed or replaced. If two rows share a serial number,
// the later one wins and edits by serial reach only that one.
void TupKimlikKartiKiraPageState::dizinKur()
{
    m_dizin.clear();
    m_dizin.reserve(satirlar.size());
    for (int i = 0; i < satirlar.size(); ++i)
        m_dizin.insert(satirlar.at(i).value(L("SERI_NO")).toString(), i);
}

int TupKimlikKartiKiraPageState::satirNo(const QString &seriNo) const
{
    return m_dizin.value(seriNo, -1);
}

QCoro::Task<void> TupKimlikKartiKiraPageState::tupKiraGetir()
{
    QPointer<TupKimlikKartiKiraPageState> ben(this);
    onayModu = false;
    // the client lives in this frame: the screen may close before the answer
    TupKimlikKartiBack back;
    auto l = co_await back.tupKiralariGetir(tarih1, tarih2);
    if (!ben)
        co_return;
    // A failed load sets the flag and keeps the earlier rows, so the page can show the error with
    // a retry above them.
    yuklemeHatasi = !l;
    if (!l) {
        Q_EMIT degisti();
        co_return;
    }
    satirlariAl(std::move(*l));
    // Campaign prices are in place before degisti goes out, so the grid does not first show the
    // rows at their unreduced prices.
    co_await kampanyaUygula();
    if (ben)
        Q_EMIT ben->degisti();
}

void TupKimlikKartiKiraPageState::satirlariAl(QList<QVariantMap> l)
{
    // Each loaded row starts with 0 payable days. onayla drops such rows, so only those the user
    // fills are posted.
    for (QVariantMap &s : l)
        s.insert(gunAlani, 0);
    satirlar = std::move(l);
    dizinKur();
}

bool TupKimlikKartiKiraPageState::kiraKampanyasi(const QVariantMap &k)
{
    // The isValid checks matter because a missing APPLYTYPE would also read as 0 and pass the
    // first comparison.
    return k.value(L("APPLYTYPE")).toLongLong() == 0 && k.value(L("LINETYPE")).toLongLong() == 1
        && k.value(L("APPLYTYPE")).isValid() && k.value(L("LINETYPE")).isValid();
}

// Gives no value when the campaign's condition fails or the row has no positive price, and the
// caller then leaves the price alone.
std::optional<double> TupKimlikKartiKiraPageState::kampanyaFiyati(
    const QVariantMap &satir, const QVariantMap &kampanya, const BllKampanya &bll)
{
    static const M_CLCARD bosCari;
    const QVariant gun = satir.value(L("KIRA_GUN_SAYISI"));
    // The condition sees the rental days as AMOUNT, with a missing or null count as 0. The formula
    // further down gets AMOUNT 1 instead, so it works on the price of one unit.
    const QVariantMap x { { L("AMOUNT"), gun.isValid() && !gun.isNull() ? gun.toDouble() : 0.0 } };
    if (!bll.replaceConditions(kampanya.value(L("CONDITION")).toString(), bosCari, BllKampanya::SatirToplamlari(), x))
        return std::nullopt;
    const double fiyat = satir.value(fiyatAlani).toDouble();
    if (!(fiyat > 0))
        return std::nullopt;
    // The result is used as a percentage. With a price of 200, a result of 10 gives 200 - 20 =
    // 180, while 120 gives 200 * 120 / 100 = 240.
    const double r = bll.satirIndirimiHesapla(
        kampanya.value(L("FORMULA")).toString(), { { L("PRICE"), fiyat }, { L("AMOUNT"), 1 } });
    // above 100 the formula's value is the price; otherwise it is taken off the price
    return r > 100 ? fiyat * r / 100 : fiyat - fiyat * r / 100;
}

void TupKimlikKartiKiraPageState::kampanyaFiyatla(
    QList<QVariantMap> &satirlar, const QList<QVariantMap> &kampanyalar, const BllKampanya &bll)
{
    // Campaigns build on each other in list order, because each reads the price the one before has
    // written. Two results of 10 turn 200 into 180 and then 162.
    for (const QVariantMap &k : kampanyalar) {
        if (!kiraKampanyasi(k))
            continue;
        for (QVariantMap &s : satirlar)
            if (const auto yeni = kampanyaFiyati(s, k, bll))
                s.insert(fiyatAlani, Ortak::inputFormatMoney(*yeni));
    }
}

QCoro::Task<void> TupKimlikKartiKiraPageState::kampanyaUygula()
{
    QPointer<TupKimlikKartiKiraPageState> ben(this);
    BllKampanya bll;
    const QVariantList l = co_await bll.kampanyaListesiGetir();
    if (!ben)
        co_return;
    QList<QVariantMap> kampanyalar;
    for (const QVariant &v : l)
        if (v.typeId() == QMetaType::QVariantMap)
            kampanyalar << v.toMap();
    kampanyaFiyatla(satirlar, kampanyalar, bll);
}

// Writes the payable days of the rows the predicate picks: 0 when emptying, otherwise the row's
// own total, where a missing total counts as 0. It signals once, after all rows are done.
void TupKimlikKartiKiraPageState::gunleriYaz(const std::function<bool(const QVariantMap &)> &hangi, bool bosalt)
{
    for (QVariantMap &s : satirlar)
        if (hangi(s))
            s.insert(gunAlani, bosalt ? QVariant(0) : QVariant(s.value(toplamGunAlani).toDouble()));
    Q_EMIT degisti();
}

QCoro::Task<void> TupKimlikKartiKiraPageState::tumunuDoldurBosal(bool bosalt)
{
    QPointer<TupKimlikKartiKiraPageState> ben(this);
    const QString soru = dil("Tüm Ödenecek Günler ") + (bosalt ? dil("Boşaltılacak") : dil("Doldurulacak"))
        + dil(" Onaylıyor musunuz ?");
    KwDialogs d;
    bool evet = false;
    if (bosalt)
        evet = co_await d.silmeSor(nullptr, dil("Uyarı"), soru);
    else
        evet = co_await d.showAlert(nullptr, dil("Uyarı"), soru, true);
    // The screen may have closed while the question was open, so the object is tested before its
    // rows are touched.
    if (!ben || !evet)
        co_return;
    gunleriYaz([](const QVariantMap &) { return true; }, bosalt);
}

void TupKimlikKartiKiraPageState::alanDoldurBosal(const QString &cariUnvan, bool bosalt)
{
    // Rows are matched by title text, so all rows with the same title change together. The
    // predicate can hold cariUnvan by reference because gunleriYaz finishes with it before
    // returning.
    gunleriYaz([&](const QVariantMap &s) { return s.value(L("CARI_UNVAN")).toString() == cariUnvan; }, bosalt);
}

QCoro::Task<void> TupKimlikKartiKiraPageState::tumuneFiyatUygula(bool bosalt)
{
    QPointer<TupKimlikKartiKiraPageState> ben(this);
    const double fiyat = Ortak::inputFormatMoney(fiyatMetni);
    // An empty, zero or negative price ends here, before any question. Written as a negation, the
    // test also stops a value that is not a number.
    if (!(fiyat > 0))
        co_return;
    const QString soru = dil("Tüm Fiyatlara ₺(") + (bosalt ? dil("Eski Fiyat") : fiyatMetni)
        + dil(") Uygulanacaktır. Onaylıyor musunuz ?");
    KwDialogs d;
    bool evet = false;
    if (bosalt)
        evet = co_await d.silmeSor(nullptr, dil("Uyarı"), soru);
    else
        evet = co_await d.showAlert(nullptr, dil("Uyarı"), soru, true);
    if (!ben || !evet)
        co_return;
    for (QVariantMap &s : satirlar) {
        if (bosalt) {
            // a row that had no common price before keeps its own
            if (s.contains(eskiFiyatAlani))
                s.insert(fiyatAlani, s.value(eskiFiyatAlani).toDouble());
        } else {
            // The old price must be saved before it is overwritten. A row at 100 with a common
            // price of 150 keeps 100 here, and restoring writes 100 back.
            s.insert(eskiFiyatAlani, s.value(fiyatAlani).toDouble());
            s.insert(fiyatAlani, fiyat);
        }
    }
    Q_EMIT degisti();
}

QCoro::Task<void> TupKimlikKartiKiraPageState::onayla()
{
    QPointer<TupKimlikKartiKiraPageState> ben(this);
    // Stops a second press while a posting is still waiting for its answer.
    if (gonderiliyor)
        co_return;
    // A row needs both days and a price above 0 to stay: 5 days at 0 is dropped, as is 0 days at
    // 20. Dropped rows come back only with a new load.
    QList<QVariantMap> kalan;
    for (const QVariantMap &s : std::as_const(satirlar))
        if (s.value(gunAlani).toDouble() > 0.0 && s.value(fiyatAlani).toDouble() > 0.0)
            kalan << s;
    satirlar = kalan;
    dizinKur();
    if (!onayModu) {
        onayModu = true;
        Q_EMIT degisti();
        co_return;
    }
    BekleyenGonderim bekleyen(bekleyenKiraAnahtari);
    KavHttp::Form form;
    // A posting still waiting for its answer is sent again exactly as stored, and the rows now on
    // the screen are not used for it.
    if (bekleyen.bekliyor()) {
        form = bekleyen.form();
    } else {
        QVariantList l;
        for (const QVariantMap &s : std::as_const(kalan))
            l << s;
        form.insert(L("tup_kira_liste"), QString::fromUtf8(KavJson::yaz(l)));
        // Stored before the request goes out, so that the form is there to repeat if the answer is
        // lost.
        bekleyen.baslat(form);
    }
    // Set before the signal, because yenile reads it to disable the approve button.
    gonderiliyor = true;
    Q_EMIT degisti();
    HttpPostSecenekleri sec;
    sec.showLoading = true;
    // the process-wide client: the posting outlives a screen closed meanwhile
    const IslemSonucu c = co_await kavHttpOrtak().httpPost(L("/OrviaBelge/TopluTupKiraUygula"), form, sec);
    // settled by the service's yes or no, also for a screen closed meanwhile
    const bool kayip = !c.basarili() && !c.reddedildi() && !c.alinmadi();
    if (!kayip)
        bekleyen.bitir();
    if (!ben)
        co_return;
    gonderiliyor = false;
    Q_EMIT degisti();
    if (c.basarili()) {
        KwDialogs::snackBar(dil("Bilgi"), dil("İşlem Başarılı"), 1000);
        // The reload also ends the confirm mode. After a failure the mode stays on, so the next
        // press goes straight to posting.
        co_await tupKiraGetir();
        co_return;
    }
    // named, not a temporary of the co_await expression: GCC 12 mishandles those
    const QString mesaj = kayip
        ? dil("Son gönderimin sonucu bilinmiyor. Kiralar saklandı; Tamamla ile aynı kiralar tekrar gönderilir.")
        : dil("Bir hata oluştu");
    KwDialogs d;
    co_await d.showAlert(nullptr, dil("Uyarı"), mesaj, false);
}

// Turns typed text into a number: blank text becomes 0, and an invalid QVariant tells the caller
// to leave the row unchanged.
QVariant TupKimlikKartiKiraPageState::sayi(const QString &metin)
{
    if (metin.trimmed().isEmpty())
        return 0.0;
    // a text that is no number changes nothing, rather than a silent 0
    if (!Ortak::sayiGirdisi(metin))
        return {};
    return Ortak::inputFormatMoney(metin);
}

// Returns the stored value, or an invalid one if nothing was written. It does not emit degisti,
// because the refresh would close the editor while the user is still typing.
QVariant TupKimlikKartiKiraPageState::gunYaz(const QString &seriNo, const QString &metin)
{
    const int i = satirNo(seriNo);
    const QVariant v = sayi(metin);
    if (i < 0 || !v.isValid() || onayModu)
        return {};
    satirlar[i].insert(gunAlani, v);
    return v;
}

QVariant TupKimlikKartiKiraPageState::fiyatYaz(const QString &seriNo, const QString &metin)
{
    const int i = satirNo(seriNo);
    const QVariant v = sayi(metin);
    if (i < 0 || !v.isValid() || onayModu)
        return {};
    // The new price is in the row at once, so onayla sees it even if the grid has not been
    // refreshed yet.
    satirlar[i].insert(fiyatAlani, v);
    return v;
}

void TupKimlikKartiKiraPageState::gunIndir(const QString &seriNo)
{
    const int i = satirNo(seriNo);
    if (i < 0 || onayModu)
        return;
    // Replaces what was typed: with a total of 12 and 3 in the field, the field becomes 12. The
    // signal is needed here because no editor closes afterwards to refresh the grid.
    satirlar[i].insert(gunAlani, satirlar.at(i).value(toplamGunAlani).toDouble());
    Q_EMIT degisti();
}
