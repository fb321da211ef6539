/*
 * Describes the deleted-lines log to the report base and builds the texts of one entry. A run's
 * fields come from form(); the page calls the three static text functions for each row it draws.
 */
#include "RaporV806LogPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "Ortak.h"

namespace {

// A value that bos reports as empty gives an empty text.
QString yazi(const QVariant &v)
{
    return KavDeger::bos(v) ? QString() : v.toString();
}

// Kind 0 is the log of deleted document lines (2 is the completed route visits).
const QString silinenSatirlar = QStringLiteral("0");

RaporTanimi tanimi()
{
    RaporTanimi t;
    t.baslik = L("V806 Log Kayıtları");
    t.yol = L("/belge/LogKayitGetir");
    t.kural = RaporTanimi::Kural::Liste;
    t.arama = RaporTanimi::Arama::Enter;
    // No columns, because the page draws its entries itself.
    t.sutunlar = [] { return KwCells(); };
    return t;
}

} // namespace

RaporV806LogPageState::RaporV806LogPageState()
    : RaporSayfasiBack(tanimi())
{
}

KavHttp::Form RaporV806LogPageState::form() const
{
    // The range runs from the start of 2000 to saat(), which is read anew for each request.
    const KavTarih enEski = KavTarih::from(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    return { { L("tarih1"), enEski.servisMetni() }, { L("tarih2"), saat().servisMetni() }, { L("personelID"), L("0") },
        { L("aranan"), aranan }, { L("tur"), silinenSatirlar } };
}

QString RaporV806LogPageState::miktarSatiri(const QVariantMap &satir)
{
    return Ortak::formatMoney(satir.value(L("MIKTAR"))) + QLatin1Char(' ') + yazi(satir.value(L("BIRIM_ADI")))
        + L(" X ") + Ortak::formatMoney(satir.value(L("FIYAT")));
}

QString RaporV806LogPageState::kisiSatiri(const QVariantMap &satir)
{
    return yazi(satir.value(L("PERSONEL"))) + L(" - ") + yazi(satir.value(L("CARI_UNVAN")));
}

QString RaporV806LogPageState::zamanMetni(const QVariantMap &satir)
{
    const auto t = KavTarih::oku(yazi(satir.value(L("TARIH"))));
    // The time is read only after both checks, so an unreadable TARIH never reaches the
    // formatting.
    if (!t || !t->gecerli())
        return QString();
    return Ortak::tarihGoster(t->zaman.toLocalTime(), true);
}
