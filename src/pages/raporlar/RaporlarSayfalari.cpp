/*
 * Fills the page registry with factories for report pages, so a screen can be opened from a name
 * and a map of arguments without its opener knowing the class. A factory either ignores the map,
 * picks keys out of it through KavDeger, sayilar() and tarih(), or passes it whole to the
 * haritadan() of the page's state. The lambdas capture nothing and build a new widget on each
 * call, so opened pages share nothing through them. raporlarSayfalariniKaydet() has to run before
 * one of these names is looked up.
 */
#include "AlimSatimRaporlariPage.h"
#include "AnaRaporlarPage.h"
#include "BankaRaporlari.h"
#include "CekSenetRaporlariPage.h"
#include "CekSenetRaporlariParcaliPage.h"
#include "KasaRaporlariPage.h"
#include "AylikCariSatisRaporPage.h"
#include "AyrintiliTahsilatPage.h"
#include "CariAlimSatimRaporPage.h"
#include "CariBorcAlacakRaporlariPage.h"
#include "CariRaporlariPage.h"
#include "GenelDurumRaporu.h"
#include "HizmetGelirGiderPage.h"
#include "KarlilikAnaliziRaporlariPage.h"
#include "KonumRaporlariPage.h"
#include "MalzemeRaporlariPage.h"
#include "RaporMalzemeDurumPage.h"
#include "RaporMalzemeEkstresiPage.h"
#include "RaporDegistirilenFislerPage.h"
#include "RaporMalzemeEnvanterPage.h"
#include "RaporPlasiyerHakedisPage.h"
#include "RaporPlasiyerTahsilatAyBazliPage.h"
#include "RaporPlasiyerZamanRaporuV2Page.h"
#include "RaporSatisAnalizPage.h"
#include "RaporSistemLogPage.h"
#include "RaporV806LogPage.h"
#include "RestLogKayitlariPage.h"
#include "SeriLotHareketRaporPage.h"
#include "SerilotSayimRaporu.h"
#include "StokRaporlariPage.h"
#include "RaporHizmetGelirGiderV2Page.h"
#include "KavDeger.h"
#include "SayfaKayitlari.h"
#include "VadeRaporlariPage.h"

namespace {

// Reads a list of ids from a page argument. An absent key, or a value that cannot turn into a
// list, gives an empty result because toList() then returns an empty list. Order and duplicates
// are kept, but the result can be shorter than the input.
QList<qint64> sayilar(const QVariant &v)
{
    QList<qint64> l;
    // The bos() test comes first because toLongLong() turns whatever it cannot read into 0, and a
    // skipped item must not become id 0. Number text is converted: "8" gives 8.
    for (const QVariant &x : v.toList())
        if (!KavDeger::bos(x))
            l << x.toLongLong();
    return l;
}

// Gives a date argument only when the map holds a valid QDate or QDateTime under k, which must be
// a null-terminated Latin-1 key.
std::optional<QDateTime> tarih(const QVariantMap &a, const char *k)
{
    const QVariant v = a.value(QLatin1String(k));
    // The stored type is tested before converting, since toDateTime() would also parse ISO text. A
    // text such as "2024-03-05" therefore ends as nullopt.
    if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
        return v.toDateTime();
    // A plain date becomes the start of that day in local time: 5 March 2024 turns into 5 March
    // 2024 00:00.
    if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
        return v.toDate().startOfDay();
    // An absent key, another type and an invalid date all end here, so the page cannot tell them
    // apart.
    return std::nullopt;
}

} // namespace

// Declared by hand, so the name and parameter list must match the definition or the link fails.
void satisRaporSayfalariniKaydet();

// The report pages other screens open by class name.
void raporlarSayfalariniKaydet()
{
    // Registers its own set first, so one call to raporlarSayfalariniKaydet() covers both.
    satisRaporSayfalariniKaydet();
    // {satisElemani: salesman id (-1 all), satisElemanlari: ids, tarih1, tarih2, sms}
    SayfaKayitlari::kaydet(QStringLiteral("CariRaporlariPage"), [](const QVariantMap &a) -> QWidget * {
        // The dates travel as optionals, which lets the page tell "no date given" from a real one.
        return new CariRaporlariPage(KavDeger::tamsayi(a.value(QStringLiteral("satisElemani")), -1),
            sayilar(a.value(QStringLiteral("satisElemanlari"))), tarih(a, "tarih1"), tarih(a, "tarih2"),
            a.value(QStringLiteral("sms"), false).toBool());
    });
    // {tur: 0 debtors, 1 creditors, 2 both; satisElemani: a user row; sms}
    SayfaKayitlari::kaydet(QStringLiteral("CariBorcAlacakRaporlariPage"), [](const QVariantMap &a) -> QWidget * {
        // Here satisElemani must be a whole user row, unlike the plain id CariRaporlariPage takes
        // under the same key. A bare number such as 12 is no map and gives nullopt, as an absent
        // key does.
        const QVariant s = a.value(QStringLiteral("satisElemani"));
        return new CariBorcAlacakRaporlariPage(int(KavDeger::tamsayi(a.value(QStringLiteral("tur")), 2)),
            s.typeId() == QMetaType::QVariantMap ? std::optional<QVariantMap>(s.toMap()) : std::nullopt,
            a.value(QStringLiteral("sms"), false).toBool());
    });
    // {sms}
    SayfaKayitlari::kaydet(QStringLiteral("VadeRaporlariPage"), [](const QVariantMap &a) -> QWidget * {
        // The default covers an absent key only; a value that is present goes through toBool(),
        // where empty text, "0" and "false" read as false and other text as true.
        return new VadeRaporlariPage(a.value(QStringLiteral("sms"), false).toBool());
    });
    // {satisElemani: salesman id (-1 all), satisElemanlari: ids, tur: 0 collections, 1 payments, sms}
    SayfaKayitlari::kaydet(QStringLiteral("AyrintiliTahsilatPage"), [](const QVariantMap &a) -> QWidget * {
        // The meaning of tur and its fallback differ from page to page: 0 here, 2 for
        // CariBorcAlacakRaporlariPage, 1 for CariAlimSatimRaporPage. Copying a registration means
        // checking both.
        return new AyrintiliTahsilatPage(KavDeger::tamsayi(a.value(QStringLiteral("satisElemani")), -1),
            sayilar(a.value(QStringLiteral("satisElemanlari"))), int(KavDeger::tamsayi(a.value(QStringLiteral("tur")), 0)),
            a.value(QStringLiteral("sms"), false).toBool());
    });
    // {tur: 0 expenses, 1 income, 3 employee expenses, 4 monthly sales, 5 monthly purchases}
    SayfaKayitlari::kaydet(QStringLiteral("RaporHizmetGelirGiderV2Page"), [](const QVariantMap &a) -> QWidget * {
        // The number is only narrowed to int; one outside the listed values is not filtered here
        // and reaches the page.
        return new RaporHizmetGelirGiderV2Page(int(KavDeger::tamsayi(a.value(QStringLiteral("tur")), 0)));
    });
    // The lambda keeps no pointer to the page it makes, so whoever calls the factory takes charge
    // of the widget.
    SayfaKayitlari::kaydet(QStringLiteral("HizmetGelirGiderPage"),
        [](const QVariantMap &) -> QWidget * { return new HizmetGelirGiderPage; });
    // {tur: 1 items, 2 customers, 3 invoices, 4 salesmen}
    SayfaKayitlari::kaydet(QStringLiteral("KarlilikAnaliziRaporlariPage"), [](const QVariantMap &a) -> QWidget * {
        return new KarlilikAnaliziRaporlariPage(int(KavDeger::tamsayi(a.value(QStringLiteral("tur")), 1)));
    });
    SayfaKayitlari::kaydet(
        QStringLiteral("GenelDurumRaporu"), [](const QVariantMap &) -> QWidget * { return new GenelDurumRaporu; });
    SayfaKayitlari::kaydet(QStringLiteral("AylikCariSatisRaporPage"),
        [](const QVariantMap &) -> QWidget * { return new AylikCariSatisRaporPage; });
    // {satisElemani: salesman id (-1 all), satisElemanlari: ids, absent for none}
    SayfaKayitlari::kaydet(QStringLiteral("AlimSatimRaporlariPage"), [](const QVariantMap &a) -> QWidget * {
        // No list and an empty list are different arguments: an absent or null value gives
        // nullopt, while [] gives an optional holding zero ids. Calling sayilar() alone would
        // merge the two.
        const QVariant l = a.value(QStringLiteral("satisElemanlari"));
        return new AlimSatimRaporlariPage(KavDeger::tamsayi(a.value(QStringLiteral("satisElemani")), -1),
            l.isValid() && !l.isNull() ? std::optional<QList<qint64>>(sayilar(l)) : std::nullopt);
    });
    // {tur: 1 sales, 0 purchases}
    SayfaKayitlari::kaydet(QStringLiteral("CariAlimSatimRaporPage"), [](const QVariantMap &a) -> QWidget * {
        return new CariAlimSatimRaporPage(int(KavDeger::tamsayi(a.value(QStringLiteral("tur")), 1)));
    });
    SayfaKayitlari::kaydet(
        QStringLiteral("AnaRaporlarPage"), [](const QVariantMap &) -> QWidget * { return new AnaRaporlarPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("KasaRaporlariPage"), [](const QVariantMap &) -> QWidget * { return new KasaRaporlariPage; });
    // {tur: 1 bank status, 2 bank movements}
    SayfaKayitlari::kaydet(QStringLiteral("BankaRaporlari"), [](const QVariantMap &a) -> QWidget * {
        return new BankaRaporlari(int(KavDeger::tamsayi(a.value(QStringLiteral("tur")), 1)));
    });
    SayfaKayitlari::kaydet(QStringLiteral("CekSenetRaporlariPage"),
        [](const QVariantMap &) -> QWidget * { return new CekSenetRaporlariPage; });
    // {cariRef: the customer, below 1 (or absent) every customer}
    SayfaKayitlari::kaydet(QStringLiteral("CekSenetRaporlariParcaliPage"), [](const QVariantMap &a) -> QWidget * {
        return new CekSenetRaporlariParcaliPage(KavDeger::tamsayi(a.value(QStringLiteral("cariRef")), -1));
    });
    // {aranan (or aramaMetni), tarih1, tarih2, satisElemani, satisElemanlari, stokId}; a salesman
    // makes the salesman's view.
    SayfaKayitlari::kaydet(QStringLiteral("StokRaporlariPage"), [](const QVariantMap &a) -> QWidget * {
        // The state's Argumanlar reads the keys itself, so a new argument for this page is added
        // there and this registration stays as it is.
        return new StokRaporlariPage(StokRaporlariPageState::Argumanlar::haritadan(a));
    });
    SayfaKayitlari::kaydet(QStringLiteral("RaporMalzemeDurumPage"),
        [](const QVariantMap &) -> QWidget * { return new RaporMalzemeDurumPage; });
    SayfaKayitlari::kaydet(QStringLiteral("RaporMalzemeEnvanterPage"),
        [](const QVariantMap &) -> QWidget * { return new RaporMalzemeEnvanterPage; });
    SayfaKayitlari::kaydet(QStringLiteral("RaporSatisAnalizPage"),
        [](const QVariantMap &) -> QWidget * { return new RaporSatisAnalizPage; });
    SayfaKayitlari::kaydet(QStringLiteral("RaporMalzemeEkstresiPage"),
        [](const QVariantMap &) -> QWidget * { return new RaporMalzemeEkstresiPage; });
    // {tur: 0 unsold, 1 best-selling}
    SayfaKayitlari::kaydet(QStringLiteral("MalzemeRaporlariPage"), [](const QVariantMap &a) -> QWidget * {
        return new MalzemeRaporlariPage(int(KavDeger::tamsayi(a.value(QStringLiteral("tur")), 0)));
    });
    // {id}, unused by the report
    SayfaKayitlari::kaydet(QStringLiteral("SeriLotHareketRaporPage"), [](const QVariantMap &a) -> QWidget * {
        return new SeriLotHareketRaporPage(KavDeger::tamsayi(a.value(QStringLiteral("id")), -1));
    });
    SayfaKayitlari::kaydet(
        QStringLiteral("SerilotSayimRaporu"), [](const QVariantMap &) -> QWidget * { return new SerilotSayimRaporu; });
    // {satisElemani: salesman (-1 none), satisElemanlari, tarih1, tarih2}
    SayfaKayitlari::kaydet(QStringLiteral("RaporPlasiyerZamanRaporuV2Page"), [](const QVariantMap &a) -> QWidget * {
        return new RaporPlasiyerZamanRaporuV2Page(RaporPlasiyerZamanRaporuV2PageState::Argumanlar::haritadan(a));
    });
    SayfaKayitlari::kaydet(QStringLiteral("RaporPlasiyerHakedisPage"),
        [](const QVariantMap &) -> QWidget * { return new RaporPlasiyerHakedisPage; });
    // {satisElemani, satisElemanlari}; a salesman given fixes it, without the drop-down.
    SayfaKayitlari::kaydet(QStringLiteral("RaporPlasiyerTahsilatAyBazliPage"), [](const QVariantMap &a) -> QWidget * {
        return new RaporPlasiyerTahsilatAyBazliPage(RaporPlasiyerTahsilatAyBazliPageState::Argumanlar::haritadan(a));
    });
    // {kullanici: user id (-1 none), kullanicilar: user ids, tarih1, tarih2}
    SayfaKayitlari::kaydet(QStringLiteral("KonumRaporlariPage"), [](const QVariantMap &a) -> QWidget * {
        return new KonumRaporlariPage(KonumRaporlariPageState::Argumanlar::haritadan(a));
    });
    SayfaKayitlari::kaydet(QStringLiteral("RaporDegistirilenFislerPage"),
        [](const QVariantMap &) -> QWidget * { return new RaporDegistirilenFislerPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("RaporSistemLogPage"), [](const QVariantMap &) -> QWidget * { return new RaporSistemLogPage; });
    SayfaKayitlari::kaydet(
        QStringLiteral("RaporV806LogPage"), [](const QVariantMap &) -> QWidget * { return new RaporV806LogPage; });
    // The page reads its rows in its constructor, so each opening reads the stored records again.
    SayfaKayitlari::kaydet(QStringLiteral("RestLogKayitlariPage"),
        [](const QVariantMap &) -> QWidget * { return new RestLogKayitlariPage; });
}
