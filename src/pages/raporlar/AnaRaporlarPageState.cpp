/*
 * Holds the report menu as data: the tab names and a list of entries, each a map with its tab,
 * icon, text, target page and arguments. The list is built once in the constructor with tabs
 * numbered from 1, and baslat then shifts those numbers to match the tab positions. Only after
 * that does sekmeGirdileri return the right entries for a tab index.
 */
#include "AnaRaporlarPageState.h"

#include "KavMetin.h"
#include "Static.h"

namespace {

// A tile whose text is a language key.
QVariantMap anahtarli(int sekme, const char *ikon, const char *anahtar, const char *sayfa, QVariantMap arg = {})
{
    // The text is looked up here, while the entry is being built, so a later change of language
    // does not alter an existing menu.
    return { { L("PARENT_INDEX"), sekme }, { L("ICON"), L(ikon) }, { L("NAME"), Static::getLangData(L(anahtar)) },
        { L("PAGE"), L(sayfa) }, { L("ARGUMANLAR"), arg } };
}

// A tile with a fixed text; it too is read from the language files, whose Turkish is the text.
QVariantMap sabit(int sekme, const char *ikon, const char *metin, const char *sayfa, QVariantMap arg = {})
{
    return anahtarli(sekme, ikon, metin, sayfa, std::move(arg));
}

// The numbers follow the order of sekmeAnahtarlari, counted from 1. A new tab has to be added at
// the same place in both.
enum Sekme { Cari = 1, Malzeme, Denetim, Yonetim };

} // namespace

AnaRaporlarPageState::AnaRaporlarPageState()
    : sekmeler(sekmeAnahtarlari())
    , girdiler(girdileriYap())
{
}

// The position in this list is the tab index; the page uses the strings as language keys for the
// tab titles.
QStringList AnaRaporlarPageState::sekmeAnahtarlari()
{
    return { L("Cari"), L("Malzeme"), L("Denetim"), L("Yönetim") };
}

// The order of the list is the order of the tiles within a tab. Entries of different tabs may be
// mixed, as sekmeGirdileri picks them out by number. To add a report, place a line where its tile
// should appear in its tab.
QList<QVariantMap> AnaRaporlarPageState::girdileriYap()
{
    const QVariantMap smsYok { { L("sms"), false } };
    // The argument maps are passed to the target page under these key names, so a key must be
    // spelled as that page expects it.
    const auto tur = [](int t) { return QVariantMap { { L("tur"), t } }; };
    const auto turSmssiz = [](int t) { return QVariantMap { { L("tur"), t }, { L("sms"), false } }; };
    // The id is stored as qint64, the type the salesman id has in the report pages, not as a plain
    // int.
    const QVariantMap tumSaticilar { { L("satisElemani"), qint64(-1) } };
    const auto tahsilat = [](int t) {
        return QVariantMap { { L("satisElemani"), qint64(-1) }, { L("tur"), t }, { L("sms"), false } };
    };
    // Several entries open the same page and differ only in tur, whose meaning belongs to that
    // page. For KarlilikAnaliziRaporlariPage 1 is items, 2 customers, 3 invoices and 4 salesmen.
    // For CariAlimSatimRaporPage 1 is sales and 0 purchases, the reverse of TUR_ID in the turnover
    // report, so a number must not be carried over from one page to another.
    return {
        anahtarli(Cari, "person_outline", "cari_hareket", "CariRaporlariPage",
            { { L("satisElemani"), qint64(-1) }, { L("sms"), false } }),
        anahtarli(Cari, "person_remove", "alacakli_cariler", "CariBorcAlacakRaporlariPage", turSmssiz(1)),
        anahtarli(Cari, "person_add", "borclu_cariler", "CariBorcAlacakRaporlariPage", turSmssiz(0)),
        anahtarli(Cari, "personal_injury", "borc_alacak", "CariBorcAlacakRaporlariPage", turSmssiz(2)),
        sabit(Denetim, "person_pin", "Plasiyer Zaman R.", "RaporPlasiyerZamanRaporuV2Page", tumSaticilar),
        sabit(Denetim, "person_pin", "Plasiyer Hakediş R.", "RaporPlasiyerHakedisPage"),
        anahtarli(Malzeme, "qr_code_scanner", "stok_hareket", "StokRaporlariPage", { { L("aranan"), QString() } }),
        sabit(Malzeme, "production_quantity_limits", "Envanter Raporu", "RaporMalzemeEnvanterPage"),
        anahtarli(Yonetim, "money", "kasa", "KasaRaporlariPage"),
        anahtarli(Cari, "view_agenda", "vade_raporlari", "VadeRaporlariPage", smsYok),
        anahtarli(Yonetim, "bar_chart", "alim_satim", "AlimSatimRaporlariPage", tumSaticilar),
        anahtarli(Cari, "receipt_long", "ayrintili_tahsilat", "AyrintiliTahsilatPage", tahsilat(0)),
        anahtarli(Cari, "receipt", "ayrintili_odeme", "AyrintiliTahsilatPage", tahsilat(1)),
        anahtarli(Yonetim, "recent_actors", "cek_senet", "CekSenetRaporlariPage"),
        sabit(Yonetim, "recent_actors", "Çek-Senet (Parçalı)", "CekSenetRaporlariParcaliPage",
            { { L("cariRef"), qint64(-1) } }),
        anahtarli(Malzeme, "no_stroller", "satilmayan_urunler", "MalzemeRaporlariPage", tur(0)),
        anahtarli(Malzeme, "production_quantity_limits", "cok_satilan_urunler", "MalzemeRaporlariPage", tur(1)),
        sabit(Malzeme, "production_quantity_limits", "Malzeme Ekstresi", "RaporMalzemeEkstresiPage"),
        sabit(Malzeme, "production_quantity_limits", "Malzeme Durumları", "RaporMalzemeDurumPage"),
        sabit(Malzeme, "schedule", "Bekleyen Siparişler", "RaporPlasiyerBazliBekleyenSiparislerPage"),
        sabit(Malzeme, "show_chart", "Seri Lot Hareketleri Dökümü", "SeriLotHareketRaporPage", { { L("id"), qint64(-1) } }),
        sabit(Denetim, "calendar_today", "Plasiyer Aylık Tahsilat R.", "RaporPlasiyerTahsilatAyBazliPage"),
        sabit(Denetim, "calendar_today", "Plasiyer Karlılık", "KarlilikAnaliziRaporlariPage", tur(4)),
        sabit(Denetim, "location_searching", "Konum Raporları", "KonumRaporlariPage", { { L("kullanici"), qint64(-1) } }),
        sabit(Denetim, "business", "Banka Durum", "BankaRaporlari", tur(1)),
        sabit(Denetim, "comment_bank", "Banka Hareket", "BankaRaporlari", tur(2)),
        sabit(Yonetim, "production_quantity_limits", "Aylara Göre Giderler", "RaporHizmetGelirGiderV2Page", tur(0)),
        sabit(Yonetim, "production_quantity_limits", "Aylara Göre Gelirler", "RaporHizmetGelirGiderV2Page", tur(1)),
        sabit(Yonetim, "production_quantity_limits", "Çalışan Masrafları", "RaporHizmetGelirGiderV2Page", tur(3)),
        sabit(Cari, "production_quantity_limits", "Aylık Satışlar", "RaporHizmetGelirGiderV2Page", tur(4)),
        sabit(Cari, "production_quantity_limits", "Aylık Alımlar", "RaporHizmetGelirGiderV2Page", tur(5)),
        sabit(Yonetim, "production_quantity_limits", "Gider Toplamları", "HizmetGelirGiderPage"),
        sabit(Cari, "person_pin", "Satış Ciroları", "CariAlimSatimRaporPage", tur(1)),
        sabit(Cari, "person_pin", "Alım Ciroları ", "CariAlimSatimRaporPage", tur(0)),
        sabit(Malzeme, "money", "Malzeme Karlılık", "KarlilikAnaliziRaporlariPage", tur(1)),
        sabit(Cari, "money", "Müşteri Karlılık", "KarlilikAnaliziRaporlariPage", tur(2)),
        sabit(Cari, "person_pin", "Aylık Cari Satışı", "AylikCariSatisRaporPage"),
        sabit(Yonetim, "money", "Fatura Karlılık", "KarlilikAnaliziRaporlariPage", tur(3)),
        sabit(Yonetim, "account_balance", "Genel Durum", "GenelDurumRaporu"),
        sabit(Yonetim, "edit_note", "Satış Analizi", "RaporSatisAnalizPage"),
        sabit(Denetim, "data_array", "V806 Log kayıtları", "RaporV806LogPage"),
        sabit(Denetim, "data_array", "Sistem Log kayıtları", "RaporSistemLogPage"),
        sabit(Denetim, "data_array", "Değiştirilen Fiş Kayıtları", "RaporDegistirilenFislerPage"),
    };
}

// Shifts the tab numbers down by one: Cari goes from 1 to 0 and Yonetim from 4 to 3.
void AnaRaporlarPageState::baslat()
{
    // The shift changes the entries in place, so a second pass would move Cari to -1 and each
    // other tab's entries one tab too far left. The flag makes repeated calls harmless.
    if (m_baslatildi)
        return;
    m_baslatildi = true;
    for (QVariantMap &g : girdiler)
        g.insert(L("PARENT_INDEX"), g.value(L("PARENT_INDEX")).toInt() - 1);
}

// Returns copies of the entries of one tab, 0 being the first, in list order. An index without
// entries gives an empty list. Before baslat, index 0 would find nothing and index 1 would give
// the Cari entries.
QList<QVariantMap> AnaRaporlarPageState::sekmeGirdileri(int sekme) const
{
    QList<QVariantMap> l;
    for (const QVariantMap &g : girdiler)
        if (g.value(L("PARENT_INDEX")).toInt() == sekme)
            l << g;
    return l;
}

// Gives the point size for the tile texts, or no value when the application's own size should
// stay. The limit is inclusive: a width of 770 gives 13, while 771 gives none.
std::optional<int> AnaRaporlarPageState::yaziBoyutu(int pencereGenisligi)
{
    if (pencereGenisligi <= 770)
        return 13;
    return std::nullopt;
}
