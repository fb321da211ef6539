/*
 * Describes the columns of both bank reports and holds their filter, rows and chosen bank. The
 * column definitions are plain maps that sutunlar turns into grid cells for the requested kind. A
 * query combines the search text, kind, bank and dates, and changes the rows only on success. The
 * bank comes from the local list through a dialog, and the next query picks it up.
 */
#include "BankaRaporlariState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "RaporCercevesi.h"
#include "Static.h"

namespace {

// The order of the arguments is type, field, heading, matching the definitions below.
QVariantMap sutun(const char *tur, const char *anahtar, const char *baslik)
{
    return { { L("type"), L(tur) }, { L("key"), L(anahtar) }, { L("header"), L(baslik) } };
}

} // namespace

// Opened on 14 March 2025 at 10:30, the range is 1 January 2025 00:00 to that very moment, not to
// the end of the day.
BankaRaporlariState::BankaRaporlariState(int tur, const QDateTime &acilis)
    : tur(tur)
    , tarih1(QDate(acilis.date().year(), 1, 1), QTime(0, 0))
    , tarih2(acilis)
{
}

const QMap<int, QVariantList> &BankaRaporlariState::sutunTanimlari()
{
    // Built on the first call and shared from then on, so callers get a reference to the same map.
    static const QMap<int, QVariantList> t {
        { 1,
            { sutun("string", "BANKA", "Banka"), sutun("string", "DEFINITION_", "Banka Şube"),
                sutun("string", "CURCODE", "Kur Kodu"), sutun("money", "BAKIYE", "Bakiye") } },
        { 2,
            { sutun("dateTime", "DATE_", "Tarih"), sutun("string", "CODE", "Kodu"),
                sutun("string", "DEFINITION_", "Banka"), sutun("string", "TRANNO", "İşlem No"),
                sutun("string", "ISLEM_TURU", "Tür"), sutun("string", "LINEEXP", "Açıklama"),
                sutun("money", "BORC_TL", "Borç(TL)"), sutun("money", "ALACAK_TL", "Alacak(TL)"),
                sutun("money", "BORC_USD", "Borc(USD)"), sutun("money", "ALACAK_USD", "Alacak(USD)"),
                sutun("money", "BORC_EUR", "Borc(EUR)"), sutun("money", "ALACAK_EUR", "Alacak(EUR)"),
                sutun("string", "DURUM", "Durum") } },
    };
    return t;
}

KwCells BankaRaporlariState::sutunlar(int tur)
{
    KwCells l;
    // The map has entries for 1 and 2 only, so every other kind is read as 2: tur 0 or 5 gives the
    // movement columns.
    for (const QVariant &v : sutunTanimlari().value(tur == 1 ? 1 : 2)) {
        const QVariantMap m = v.toMap();
        const QString tip = m.value(L("type")).toString();
        // A type name other than money or dateTime falls back to string.
        const EnmCellType t = tip == L("money") ? EnmCellType::money
            : tip == L("dateTime")              ? EnmCellType::dateTime
                                                : EnmCellType::string;
        auto c = std::make_shared<KwCell>(m.value(L("header")).toString(), m.value(L("key")).toString(), t);
        c->minWidth = 100;
        // Only date columns take the common date pattern; the others keep the cell's own format.
        if (t == EnmCellType::dateTime)
            c->format = Ortak::tarihDeseni();
        l << c;
    }
    return l;
}

std::optional<QDateTime> BankaRaporlariState::tarihOku(const QVariant &v)
{
    // A plain date gains midnight as its time, so 2025-03-14 becomes 2025-03-14 00:00.
    if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
        return QDateTime(v.toDate(), QTime(0, 0));
    // A value that already has a time keeps it unchanged.
    if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
        return v.toDateTime();
    return std::nullopt;
}

QCoro::Task<bool> BankaRaporlariState::getBankaRaporu()
{
    // A null result means no rows to apply; the reason is written to hataNedeni for the page to
    // show.
    const auto rows = co_await raporCalistir(back.bankaRaporuGetir(aranan, tur, seciliBanka, tarih1, tarih2), &hataNedeni);
    if (!rows)
        co_return false;
    satirlar = *rows;
    co_return true;
}

QCoro::Task<void> BankaRaporlariState::bankaSecModal(QWidget *context)
{
    const QList<QVariantMap> bankalar = Ortak::makeModifiableResults(banka.getAll());
    QVariantList secenekler;
    for (const QVariantMap &b : bankalar)
        secenekler << b;
    // The dialog shows DEFINITION_ and answers with the LOGICALREF of the choice, as a number.
    const int secilen
        = co_await dialogs.showRadioAlert(context, Static::getLangData(L("Banka")), secenekler, 0, L("DEFINITION_"), L("LOGICALREF"));
    // The old bank is dropped before the search, so an answer that matches no bank leaves none
    // selected.
    seciliBanka.reset();
    for (const QVariantMap &b : bankalar) {
        // A bank without a readable LOGICALREF counts as -2, which keeps it apart from an answer
        // of -1 or 0.
        if (KavDeger::tamsayi(b.value(L("LOGICALREF")), -2) == secilen) {
            seciliBanka = b;
            break;
        }
    }
}
