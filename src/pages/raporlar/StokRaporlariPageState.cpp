/*
 * Holds the filter of the stock movement report, runs the query and turns the answer into rows,
 * cell texts and totals. The constructor builds the filter from the opening arguments; pickers and
 * fields then change single keys of it, and raporGetir sends it as it stands. The answer is worked
 * through on another thread by static functions that touch no member, and the result is stored in
 * one go afterwards. Every run takes a number first, and a run that is no longer the newest drops
 * its result. The caller must keep the object alive while one of its coroutines is waiting.
 */
#include "StokRaporlariPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "RaporCercevesi.h"
#include "RaporOrtak.h"
#include "SayfaKayitlari.h"
#include "Static.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <QWidget>

namespace {

bool var(const QVariantMap &a, const char *k)
{
    const QVariant v = a.value(L(k));
    return v.isValid() && !v.isNull();
}

// A plain date becomes the start of its day. Any other type, a date written as text included,
// counts as not given.
std::optional<QDateTime> tarihArgumani(const QVariantMap &a, const char *k)
{
    const QVariant v = a.value(L(k));
    if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid())
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
        return v.toDate().startOfDay();
    return std::nullopt;
}

// The built cells: display key and source key.
const std::pair<const char *, const char *> yapilanlar[] = { { "BIRIM_FIYAT_BILGI", "PRICE" },
    { "SATIR_TOPLAM_BILGI", "LINENET" }, { "KAR_TUTAR_BILGI", "KAR_TUTARI" } };

} // namespace

StokRaporlariPageState::Argumanlar StokRaporlariPageState::Argumanlar::haritadan(const QVariantMap &a)
{
    Argumanlar r;
    // aranan wins whenever it is present and not null, even if its text is empty; only otherwise
    // is aramaMetni read.
    r.aranan = a.value(var(a, "aranan") ? L("aranan") : L("aramaMetni")).toString();
    r.tarih1 = tarihArgumani(a, "tarih1");
    r.tarih2 = tarihArgumani(a, "tarih2");
    // Presence alone switches on the salesman's view, so even a given -1 does.
    if (var(a, "satisElemani"))
        r.satisElemani = KavDeger::tamsayi(a.value(L("satisElemani")), -1);
    for (const QVariant &v : a.value(L("satisElemanlari")).toList())
        if (!KavDeger::bos(v))
            r.satisElemanlari << v.toLongLong();
    if (var(a, "stokId"))
        r.stokId = KavDeger::tamsayi(a.value(L("stokId")), -1);
    return r;
}

StokRaporlariPageState::StokRaporlariPageState(Argumanlar a, QDateTime simdi)
    : secilenUrun(urunYok())
    , satisElemaniGorunumu(a.satisElemani.has_value())
{
    // All nine keys are set from the start, with -1 standing for no salesman or no product. Both
    // dates begin at simdi.
    filtre = { { L("ARANAN"), QString() }, { L("TARIH1"), simdi }, { L("TARIH2"), simdi },
        { L("SATIS_PERSONELI"), qint64(-1) }, { L("SATIS_PERSONELI_LIST"), QVariantList() },
        { L("SPECODE1"), QString() }, { L("SPECODE2"), QString() }, { L("HAREKET_KODU"), QString() },
        { L("STOK_ID"), qint64(-1) } };
    // A search text widens the period. With aranan "ABC" and no dates it runs from 1 January 2023
    // to simdi; a given tarih1 replaces that start, so the dates must be applied after this block.
    if (!a.aranan.isEmpty()) {
        filtre.insert(L("TARIH1"), QDateTime(QDate(2023, 1, 1), QTime(0, 0)));
        filtre.insert(L("ARANAN"), a.aranan);
    }
    if (a.tarih1)
        filtre.insert(L("TARIH1"), *a.tarih1);
    if (a.tarih2)
        filtre.insert(L("TARIH2"), *a.tarih2);
    filtre.insert(L("STOK_ID"), a.stokId.value_or(-1));
    // The list of salesmen is taken only together with a single salesman; given alone it leaves
    // the filter's list empty.
    if (a.satisElemani) {
        filtre.insert(L("SATIS_PERSONELI"), *a.satisElemani);
        QVariantList l;
        for (qint64 id : std::as_const(a.satisElemanlari))
            l << id;
        filtre.insert(L("SATIS_PERSONELI_LIST"), l);
    }
}

QVariantMap StokRaporlariPageState::urunYok()
{
    // The name is stored untranslated, as a key; the page translates it when it sees the -1.
    return { { L("LOGICALREF"), -1 }, { L("NAME"), L("Seçmek için tıklayınız.") } };
}

QCoro::Task<bool> StokRaporlariPageState::raporGetir()
{
    // Numbers this run. After each wait the number is checked again, as a newer query may have
    // started meanwhile, and its rows must not be replaced by older ones.
    const quint64 bu = m_sira.basla();
    // Lives in the coroutine's frame, so the pointer passed below stays valid across the wait. It
    // is used only when an answer arrived but held no row list.
    QString servisMetni;
    auto cevap = co_await raporCalistir(back.stokRaporlariGetir(filtre, &servisMetni), &hataNedeni);
    if (!m_sira.guncel(bu))
        co_return false;
    hata = !cevap;
    if (hata)
        co_return false;
    // A busy year is a hundred thousand lines: their texts are built off the UI thread, and
    // the payload goes with them, so its maps are not freed here.
    QFuture<std::optional<Islenmis>> is = QtConcurrent::run(&StokRaporlariPageState::yukuIsle, std::move(*cevap));
    cevap.reset();
    std::optional<Islenmis> sonuc = co_await is;
    if (!m_sira.guncel(bu))
        co_return false;
    // The second way to fail: the service answered, but without a list of rows. The earlier rows
    // and totals stay.
    hata = !sonuc;
    if (hata) {
        hataNedeni = servisMetni;
        co_return false;
    }
    // Rows and totals are stored with no wait between them, so a reader never finds the rows of
    // one run beside the sums of another.
    satirlar = std::move(sonuc->satirlar);
    toplamTutar = sonuc->toplamTutar;
    toplamMiktar = sonuc->toplamMiktar;
    birimMiktarlari = std::move(sonuc->birimMiktarlari);
    co_return true;
}

void StokRaporlariPageState::toplamBilgisiGetir()
{
    // The same three sums as in cevapIsle, here over the rows already held; a change to one
    // belongs in the other too.
    toplamTutar = RaporSayfasiBack::toplamHesapla(satirlar, L("TOTAL"));
    toplamMiktar = RaporSayfasiBack::toplamHesapla(satirlar, L("AMOUNT"));
    birimMiktarlari = birimlereGore(satirlar);
}

QList<QPair<QString, double>> StokRaporlariPageState::birimlereGore(const QList<QVariantMap> &satirlar)
{
    QList<QPair<QString, double>> l;
    for (const QVariantMap &s : satirlar) {
        // Names are trimmed but compared with case. Rows of 2 "KOLI", 5 "ADET" and 3 " KOLI " give
        // KOLI 5, ADET 5; rows without a unit share one entry with an empty name.
        const QString birim = s.value(L("BIRIM_ADI")).toString().trimmed();
        const double miktar = RaporOrtak::tutar(s.value(L("AMOUNT")));
        // A linear search is enough for a handful of units, and the list keeps the order of first
        // appearance, which a sorted map would lose.
        auto it = std::find_if(l.begin(), l.end(), [&](const auto &b) { return b.first == birim; });
        if (it == l.end())
            l.append({ birim, miktar });
        else
            it->second += miktar;
    }
    return l;
}

QString StokRaporlariPageState::miktarMetni(const QList<QPair<QString, double>> &birimler)
{
    // No rows give a formatted zero, and a single unit is shown without its name. With KOLI 5 and
    // ADET 5 each number is formatted and followed by its unit, and the parts are joined by a
    // comma.
    if (birimler.size() <= 1)
        return Ortak::formatMoney(birimler.isEmpty() ? 0.0 : birimler.first().second);
    QStringList parcalar;
    for (const auto &[birim, miktar] : birimler)
        parcalar << (birim.isEmpty() ? Ortak::formatMoney(miktar) : Ortak::formatMoney(miktar) + L(" ") + birim);
    return parcalar.join(L(", "));
}

QCoro::Task<bool> StokRaporlariPageState::stokKartiSec(QWidget *baglam)
{
    QPointer<QWidget> b(baglam);
    const QVariantMap a { { L("sayfaModu"), 1 }, { L("cokluUrunSecimi"), false }, { L("belgeTipi"), -1 },
        { L("tumunuSecGoster"), false } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("StokListePage"), a);
    // The widget that opened the picker may be gone by now; then neither the choice nor the query
    // goes ahead.
    if (!b)
        co_return false;
    // Closing the picker without a product brings no filled map and therefore clears the earlier
    // choice. The query runs in both cases.
    if (sonuc.typeId() == QMetaType::QVariantMap && !sonuc.toMap().isEmpty()) {
        secilenUrun = sonuc.toMap();
        // The product's code also replaces the search text, so the filter names the product by
        // code and by STOK_ID.
        filtre.insert(L("ARANAN"), KavDeger::bos(secilenUrun.value(L("CODE"))) ? QString()
                                                                                 : secilenUrun.value(L("CODE")).toString());
        filtre.insert(L("STOK_ID"), KavDeger::tamsayi(secilenUrun.value(L("LOGICALREF")), -1));
    } else {
        // The filter no longer names a product, so neither does the tile.
        secilenUrun = urunYok();
        filtre.insert(L("ARANAN"), QString());
        filtre.insert(L("STOK_ID"), qint64(-1));
    }
    co_return co_await raporGetir();
}

void StokRaporlariPageState::personelleriGetir()
{
    // The leading entry with reference -1 stands for all users and is translated here, as it is
    // data and not a header.
    QVariantList l { QVariantMap { { L("CLIENT_SLSMAN_REF"), -1 }, { L("CLIENT_NAME"), Static::getLangData(L("Tümü")) } } };
    // "Tümü" once: the list of users after it is the readable one without its own
    for (const QVariantMap &u : back.kullanici().okunurKullanicilar(true))
        l << M_USER::fromJson(u).toJson();
    personeller = l;
}

QCoro::Task<bool> StokRaporlariPageState::ara(QString metin)
{
    filtre.insert(L("ARANAN"), metin);
    co_return co_await raporGetir();
}

void StokRaporlariPageState::tarihDegisti(const QString &anahtar, const QVariant &deger)
{
    // A plain date is stored as the start of its day, so the filter holds a QDateTime whichever
    // type the field sends.
    if (deger.typeId() == QMetaType::QDate && deger.toDate().isValid())
        filtre.insert(anahtar, deger.toDate().startOfDay());
    else if (deger.typeId() == QMetaType::QDateTime && deger.toDateTime().isValid())
        filtre.insert(anahtar, deger.toDateTime());
}

QCoro::Task<bool> StokRaporlariPageState::ozelKodSec(QWidget *baglam)
{
    QPointer<QWidget> b(baglam);
    const QVariantMap a { { L("tur"), 5 }, { L("varyant"), 2 }, { L("bayrak1"), -1 }, { L("bayrak2"), -1 },
        { L("bayrak3"), -1 }, { L("bayrak4"), -1 }, { L("bayrak5"), -1 }, { L("kodTipi"), -1 } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("BelgeKodTanimlariPage"), a);
    if (!b)
        co_return false;
    QString kod;
    // The picker may answer with a record, whose SPECODE is taken, or with the bare code.
    if (sonuc.typeId() == QMetaType::QVariantMap)
        kod = sonuc.toMap().value(L("SPECODE")).toString();
    else if (!KavDeger::bos(sonuc))
        kod = sonuc.toString();
    // No code leaves the filter as it was, and false tells the page not to touch its field. Unlike
    // stokKartiSec, this runs no query.
    if (kod.isEmpty())
        co_return false;
    filtre.insert(L("SPECODE1"), kod);
    co_return true;
}

KwCells StokRaporlariPageState::sutunlar(bool karSutunlari)
{
    const EnmCellType m = EnmCellType::money;
    const EnmCellType s = EnmCellType::string;
    // The unit price and line amount columns show the texts written by hucreleriDoldur, so their
    // keys must match the display keys in yapilanlar.
    KwCells l = RaporSayfasiBack::sutunTablosu({ { "tarih", "DATE_", EnmCellType::dateTime }, { "islem", "TR_NAME" },
        { "cari", "CLCARD_DEFINITION" }, { "kaynak_depo", "KAYNAK_DEPO" }, { "kodu", "ITEM_CODE" },
        { "stok", "ITEM_NAME", s, 0, true }, { "Grup Kodu", "ITEM_GRPCODE" }, { "miktar", "AMOUNT", m },
        { "birim_fiyat", "BIRIM_FIYAT_BILGI" }, { "birim", "BIRIM_ADI" }, { "Döviz", "DOVIZ_ADI" },
        { "Kur", "TRRATE", m }, { "tutar", "SATIR_TOPLAM_BILGI" }, { "satis_personeli", "SLSMAN_NAME" } });
    if (karSutunlari) {
        l << std::make_shared<KwCell>(L("kar"), L("KAR_ORANI"), m);
        auto t = std::make_shared<KwCell>(L("kar"), L("KAR_TUTAR_BILGI"));
        // The header is the key's text and a mark; the saved column choices keep the key.
        t->header = Static::getLangData(L("kar")) + L(" (T)");
        t->headerKey = L("kar (T)");
        l << t;
    }
    return l;
}

double StokRaporlariPageState::kurluDeger(const QVariantMap &satir, const QString &kaynak)
{
    const double deger = RaporOrtak::tutar(satir.value(kaynak));
    const double kur = RaporOrtak::tutar(satir.value(L("TRRATE")));
    // A LINENET of 350 with a TRRATE of 35 gives 10. A rate of 1 or less, zero included, leaves
    // the value unchanged, so there is no division by zero.
    return kur > 1 ? deger / kur : deger;
}

StokRaporlariPageState::Islenmis StokRaporlariPageState::cevapIsle(QList<QVariantMap> satirlar)
{
    hucreleriDoldur(satirlar);
    Islenmis i;
    // The totals add the raw TOTAL and AMOUNT values; the division by rate affects only the built
    // texts.
    i.toplamTutar = RaporSayfasiBack::toplamHesapla(satirlar, L("TOTAL"));
    i.toplamMiktar = RaporSayfasiBack::toplamHesapla(satirlar, L("AMOUNT"));
    i.birimMiktarlari = birimlereGore(satirlar);
    // Moved last, because the sums above still read the rows.
    i.satirlar = std::move(satirlar);
    return i;
}

std::optional<StokRaporlariPageState::Islenmis> StokRaporlariPageState::yukuIsle(QVariant yuk)
{
    auto rows = RaporSayfasiBack::listeSatirlari(yuk);
    // The rows alone hold their maps now: the texts go in without copying each map.
    yuk = QVariant();
    // None here makes raporGetir treat the run as refused.
    if (!rows)
        return std::nullopt;
    return cevapIsle(std::move(*rows));
}

void StokRaporlariPageState::hucreleriDoldur(QList<QVariantMap> &satirlar)
{
    for (QVariantMap &s : satirlar)
        for (const auto &[gosterim, kaynak] : yapilanlar)
            s.insert(L(gosterim), Ortak::formatMoney(kurluDeger(s, L(kaynak))));
}
