/*
 * Keeps one recipe in memory while it is edited, prices its lines and hands the result back or
 * sends it to the service. initState fills the header and the lines from the arguments and starts
 * the cost pass; the edits, dialogs and save then work on the same header and line list. The lines
 * and their keys are two parallel lists that must change together, because a coroutine finds its
 * line again by key after a wait. After every co_await a QPointer is tested before members are
 * touched, since the editor may have been closed meanwhile. Listeners learn of changes through
 * degisti.
 */
#include "UretimReceteYonetimPageState.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KwDialogs.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QDateTime>
#include <QLocale>
#include <QTimer>
#include <cmath>

using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

namespace {

// Binary fractions would show as 0.30000000000000004: costs are kept to eight decimals.
double sekizHane(long double x)
{
    // The test is made on the double because that is what is returned: NaN or infinity becomes 0
    // and cannot spoil a sum or reach the title.
    if (!std::isfinite(double(x)))
        return 0;
    // 0.1 + 0.2 is scaled to about 30000000.000000004, rounded to 30000000 and divided back to
    // 0.3.
    return double(std::roundl(x * 1e8L) / 1e8L);
}

// These are the four keys maliyetFiyatGetir may choose from. A price key added there belongs here
// too, or the cost pass would leave that price unreplaced for items with a recipe of their own.
const QStringList &fiyatAnahtarlari()
{
    static const QStringList l { L("SON_SATIN_ALMA_FIYATI"), L("TANIMLI_SATINALMA"), L("ORTALAMA_MALIYET"),
        L("KARMA_MALIYET") };
    return l;
}

// The variant dialog may answer with a map holding the list or with the bare list. Any other
// answer gives an empty list, which detayEkle takes as no variant chosen.
QVariantList varyantListesi(const QVariant &sonuc)
{
    if (sonuc.typeId() == QMetaType::QVariantMap)
        return sonuc.toMap().value(L("VARYANT_LISTESI")).toList();
    return sonuc.typeId() == QMetaType::QVariantList ? sonuc.toList() : QVariantList();
}

// Brings a picker's answer to one shape: a list gives one row per element, a filled map gives one
// row. An empty map or another type gives no rows, so detayEkle then adds nothing.
QList<QVariantMap> urunSatirlari(const QVariant &sonuc)
{
    QList<QVariantMap> l;
    if (sonuc.typeId() == QMetaType::QVariantList) {
        for (const QVariant &v : sonuc.toList())
            l << v.toMap();
    } else if (sonuc.typeId() == QMetaType::QVariantMap && !sonuc.toMap().isEmpty()) {
        l << sonuc.toMap();
    }
    return l;
}

} // namespace

// recete and urun stay unset unless the value really is a map; initState chooses its branch by
// whether they are set, so a null must not turn into an empty recipe.
UretimReceteYonetimArgumanlari UretimReceteYonetimArgumanlari::haritadan(const QVariantMap &a)
{
    UretimReceteYonetimArgumanlari r;
    if (a.value(L("recete")).typeId() == QMetaType::QVariantMap)
        r.recete = a.value(L("recete")).toMap();
    if (a.value(L("urun")).typeId() == QMetaType::QVariantMap)
        r.urun = a.value(L("urun")).toMap();
    r.receteDetaylari = a.value(L("receteDetaylari")).toList();
    r.kaydetmedenDondur = a.value(L("kaydetmedenDondur")).toBool();
    r.miktar = sayi(a.value(L("miktar")), 1);
    return r;
}

// An unset optional is written as an invalid QVariant, which haritadan reads back as unset, so the
// two functions can be chained without inventing a recipe or product.
QVariantMap UretimReceteYonetimArgumanlari::harita() const
{
    return { { L("recete"), recete ? QVariant(*recete) : QVariant() },
        { L("urun"), urun ? QVariant(*urun) : QVariant() }, { L("receteDetaylari"), receteDetaylari },
        { L("kaydetmedenDondur"), kaydetmedenDondur }, { L("miktar"), miktar } };
}

// The header starts from yeniBaslik, so its keys exist even when neither a recipe nor a product is
// given. The lines stay empty until initState runs.
UretimReceteYonetimPageState::UretimReceteYonetimPageState(UretimReceteYonetimArgumanlari a, QObject *parent)
    : QObject(parent)
    , argumanlar(std::move(a))
    , m_master(yeniBaslik())
{
}

QVariantMap UretimReceteYonetimPageState::yeniBaslik()
{
    QVariantMap m { { L("LOGICALREF"), qint64(-1) }, { L("MAINPRODREF"), qint64(-1) }, { L("CODE"), QString() },
        { L("NAME"), QString() }, { L("SPECODE"), QString() }, { L("CYPHCODE"), QString() } };
    // Numbering starts at 1, giving VARIABLEDEFS1 to VARIABLEDEFS10; as empty strings they are
    // part of the saved header even if nobody fills them.
    for (int i = 1; i <= 10; ++i)
        m.insert(L("VARIABLEDEFS") + QString::number(i), QString());
    return m;
}

// The fixed parts take six characters, so a product name of up to 43 fits whole. With 44 the text
// would be 50 long: it is cut to 48, which leaves 43 of the name, and the closing bracket makes
// 49.
QString UretimReceteYonetimPageState::receteAdi(const QString &urunAdi)
{
    const QString ad = L("REC-[") + urunAdi + L("]");
    return ad.size() > 49 ? ad.left(48) + L("]") : ad;
}

// Keeps the second half of the product code, the larger one for an odd length: "AB123" starts at
// index 2, and with the suffix 4821 gives "REC-[123]-4821". With a four-digit suffix, product
// codes of up to 28 characters stay within the 25 that kontrol accepts.
QString UretimReceteYonetimPageState::receteKodu(const QString &urunKodu, const QString &ek)
{
    return L("REC-[") + urunKodu.mid(urunKodu.size() / 2) + L("]-") + ek;
}

// Cutting the text rather than taking a remainder keeps leading zeros: 1700000000042 gives "0042",
// not "42".
QString UretimReceteYonetimPageState::kodEki(qint64 msecs)
{
    return QString::number(msecs).right(4);
}

// Renames the fields of a product row to those of a recipe line. LINETYPE is 4 for the main
// product and 0 for an input, and the cost pass depends on it: type 4 gets no recipe lookup and
// type 0 is what enters the total.
QVariantMap UretimReceteYonetimPageState::yeniSatir(const QVariantMap &urun, const QVariantMap &varyant, bool anaUrun)
{
    // AMOUNT wins when it is filled; otherwise the quantity entered while picking the product is
    // used.
    const QVariant miktar = bos(urun.value(L("AMOUNT"))) ? urun.value(L("EKLENEN_MIKTAR")) : urun.value(L("AMOUNT"));
    const QVariant varyantAdi = varyant.value(L("NAME"));
    return { { L("ITEMREF"), urun.value(L("LOGICALREF")) }, { L("AMOUNT"), sayi(miktar) },
        { L("BOMLINEEXP"), bos(varyantAdi) ? QString() : varyantAdi.toString() },
        { L("LINETYPE"), qint64(anaUrun ? 4 : 0) }, { L("SCRAPFACT"), qint64(0) },
        { L("UINFO1"), urun.value(L("ITEMUNIT_CONVFACT1")) }, { L("UINFO2"), urun.value(L("ITEMUNIT_CONVFACT2")) },
        { L("UOMREF"), urun.value(L("UNITLINEREF")) }, { L("USREF"), urun.value(L("UNITSETREF")) },
        { L("UNITLINE_NAME"), urun.value(L("UNITLINE_NAME")) }, { L("ITEM_NAME"), urun.value(L("NAME")) },
        { L("ITEM_CODE"), urun.value(L("CODE")) }, { L("VARIANTREF"), tamsayi(varyant.value(L("LOGICALREF")), 0) } };
}

// Turns the setting into the name of the price field to read. A missing setting counts as 0 and so
// lands in the default branch, where the line is priced at 0.
double UretimReceteYonetimPageState::maliyetFiyatGetir(const QVariantMap &satir)
{
    const QVariantMap ayar = Static::ayarlarJsonSistem().value(L("URETIM_AYAR")).toMap();
    const char *anahtar = nullptr;
    switch (tamsayi(ayar.value(L("FIYAT_HESAPLAMA_TURU")), 0)) {
    case 1:
        anahtar = "SON_SATIN_ALMA_FIYATI";
        break;
    case 2:
        anahtar = "TANIMLI_SATINALMA";
        break;
    case 3:
        anahtar = "ORTALAMA_MALIYET";
        break;
    case 5:
        anahtar = "KARMA_MALIYET";
        break;
    default:
        return 0;
    }
    return sayi(satir.value(L(anahtar)));
}

// Scrap is a percentage on top: AMOUNT 2 at price 10 with SCRAPFACT 5 gives 2 × 10 × 105 / 100 =
// 21. The product is computed in long double and rounded once at the end.
double UretimReceteYonetimPageState::satirMaliyeti(const QVariantMap &satir)
{
    const long double miktar = sayi(satir.value(L("AMOUNT")));
    const long double fire = sayi(satir.value(L("SCRAPFACT")));
    return sekizHane(miktar * (long double)maliyetFiyatGetir(satir) * (fire + 100) / 100);
}

// A line without LINETYPE counts as 0 and so as an input. Lines costing 21 and 0.5 beside a main
// line give 21.5. The cost pass applies the same rule in its own loop, so a change here is needed
// there as well.
double UretimReceteYonetimPageState::receteMaliyetiTopla(const QList<QVariantMap> &satirlar)
{
    long double toplam = 0;
    for (const QVariantMap &s : satirlar) {
        if (tamsayi(s.value(L("LINETYPE")), 0) == 0)
            toplam += satirMaliyeti(s);
    }
    return sekizHane(toplam);
}

QString UretimReceteYonetimPageState::maliyetMetni(double maliyet)
{
    // The 'f' format keeps small costs out of exponent notation: 0.00000001 is written in full,
    // while 12 comes out as "12" and needs the ".0" below.
    QString t = QString::number(maliyet, 'f', QLocale::FloatingPointShortest);
    if (!t.contains(QLatin1Char('.')))
        t += L(".0");
    return t;
}

// A missing level on the way yields an empty map and finally 0, so the right is refused unless the
// stored value is exactly 1.
bool UretimReceteYonetimPageState::maliyetGorebilsin()
{
    const QVariant v = Yetki()
                           .kayitliBelge()
                           .value(L("YETKI_ROOT"))
                           .toMap()
                           .value(L("URETIM_YETKI"))
                           .toMap()
                           .value(L("MALIYET_GOREBILSIN"));
    return tamsayi(v, 0) == 1;
}

// Until the first cost pass has finished the cost is still its initial 0, so a user with the right
// sees "0.0" at first.
QString UretimReceteYonetimPageState::baslik() const
{
    const QString t = dil("recete_yonetim");
    return maliyetGorebilsin() ? t + L("   ") + maliyetMetni(m_maliyet) : t;
}

QString UretimReceteYonetimPageState::satirBasligi(const QVariantMap &satir)
{
    return satir.value(L("ITEM_CODE")).toString() + L(" - ") + satir.value(L("ITEM_NAME")).toString();
}

QString UretimReceteYonetimPageState::satirMiktarMetni(const QVariantMap &satir)
{
    QString t = Ortak::formatMoney(satir.value(L("AMOUNT"))) + L(" ") + satir.value(L("UNITLINE_NAME")).toString();
    if (maliyetGorebilsin())
        t += L(" x ") + Ortak::formatMoney(maliyetFiyatGetir(satir));
    return t;
}

QString UretimReceteYonetimPageState::satirMaliyetMetni(const QVariantMap &satir)
{
    return maliyetGorebilsin() ? dil("T.M: ") + Ortak::formatMoney(satirMaliyeti(satir)) : QString();
}

bool UretimReceteYonetimPageState::varyantli(const QVariantMap &satir)
{
    return tamsayi(satir.value(L("VARIANTREF")), 0) > 0;
}

// Builds a snapshot of the header and lines, so later edits do not reach a map already handed out.
// The line keys are left out because they have meaning only inside this object.
QVariantMap UretimReceteYonetimPageState::calismaHaritasi() const
{
    QVariantList l;
    for (const QVariantMap &s : m_detaylar)
        l << s;
    return { { L("master_json"), m_master }, { L("detaylar_json"), l } };
}

// Lines are appended here alone, so that each gets its key. The counter only grows, so the key of
// a deleted line is not given to a new one. No signal is sent: callers add a batch first and
// announce it once.
void UretimReceteYonetimPageState::satirEkle(const QVariantMap &satir)
{
    m_detaylar << satir;
    m_kimlikler << ++m_sonKimlik;
}

// Unlike masterAyarla, this changes one key without emitting degisti, so listeners are not told of
// it.
void UretimReceteYonetimPageState::alanYaz(const QString &anahtar, const QVariant &deger)
{
    m_master.insert(anahtar, deger);
}

void UretimReceteYonetimPageState::masterAyarla(const QVariantMap &master)
{
    m_master = master;
    Q_EMIT degisti();
}

// The line keeps its key when its content is replaced, so a coroutine waiting for it still finds
// it. A position outside the list is ignored without a signal.
void UretimReceteYonetimPageState::satirAyarla(int sira, const QVariantMap &satir)
{
    if (sira < 0 || sira >= m_detaylar.size())
        return;
    m_detaylar[sira] = satir;
    Q_EMIT degisti();
}

void UretimReceteYonetimPageState::satirSil(int sira)
{
    if (sira < 0 || sira >= m_detaylar.size())
        return;
    // Both lists must lose the same position. A cost pass waiting on this line then no longer
    // finds the key and skips it.
    m_detaylar.removeAt(sira);
    m_kimlikler.removeAt(sira);
    Q_EMIT degisti();
}

void UretimReceteYonetimPageState::initState()
{
    for (const QVariant &v : argumanlar.receteDetaylari)
        satirEkle(v.toMap());
    // A given recipe takes precedence over a product, and its lines replace those just added from
    // receteDetaylari. The keys are cleared with the lines to keep the two lists equally long.
    if (argumanlar.recete) {
        m_master = argumanlar.recete->value(L("BOMASTER")).toMap();
        m_detaylar.clear();
        m_kimlikler.clear();
        for (const QVariant &v : argumanlar.recete->value(L("LINES")).toList())
            satirEkle(v.toMap());
    } else if (argumanlar.urun) {
        const QVariantMap &u = *argumanlar.urun;
        m_master.insert(L("MAINPRODREF"), u.value(L("LOGICALREF")));
        m_master.insert(L("NAME"), receteAdi(u.value(L("NAME")).toString()));
        m_master.insert(
            L("CODE"), receteKodu(u.value(L("CODE")).toString(), kodEki(QDateTime::currentMSecsSinceEpoch())));
        // the timer belongs to the state: an editor closed first adds nothing
        QTimer::singleShot(500, this, [this] { detayEkle(argumanlar.urun); });
    }
    // Scaling comes after the lines are in place and before pricing, so the costs use the scaled
    // amounts: 1.5 with miktar 4 becomes 6. The main line added by the timer arrives later and
    // keeps its own amount.
    for (QVariantMap &s : m_detaylar)
        s.insert(L("AMOUNT"), sekizHane((long double)sayi(s.value(L("AMOUNT")), 1) * argumanlar.miktar));
    // The task is not awaited: it runs up to its first wait, then initState returns and the cost
    // arrives later with degisti.
    receteDetayMaliyetleriHesapla();
}

// Prices the lines one after another, asking the service for a recipe of each item that is not the
// main product, then publishes the total. Lines added while it runs are not in this pass.
QCoro::Task<void> UretimReceteYonetimPageState::receteDetayMaliyetleriHesapla()
{
    QPointer<UretimReceteYonetimPageState> ben(this);
    long double toplam = 0;
    // The keys are copied because the member list may change during a wait, which would break a
    // loop running over it.
    const QList<quint64> kimlikler = m_kimlikler;
    for (const quint64 kimlik : kimlikler) {
        qsizetype i = m_kimlikler.indexOf(kimlik);
        if (i < 0)
            continue;
        if (tamsayi(m_detaylar.at(i).value(L("LINETYPE")), 0) != 4) {
            const qint64 ref = tamsayi(m_detaylar.at(i).value(L("ITEMREF")), -1);
            const auto receteler = co_await m_back.getReceteler(ref);
            if (!ben)
                co_return;
            i = m_kimlikler.indexOf(kimlik);
            if (i < 0)
                continue;
            // an item made by a recipe of its own costs that recipe's cost of one unit: the
            // line's amount multiplies it, so the recipe's total would count its batch again
            if (receteler && !receteler->isEmpty()) {
                // The first recipe returned decides. Its unit cost goes under all four price keys,
                // so it applies whichever of them the setting selects.
                const QVariant bm = receteler->first().value(L("BIRIM_MAALIYET"));
                for (const QString &k : fiyatAnahtarlari())
                    m_detaylar[i].insert(k, bm);
            }
        }
        if (tamsayi(m_detaylar.at(i).value(L("LINETYPE")), 0) == 0)
            toplam += satirMaliyeti(m_detaylar.at(i));
    }
    // The total is stored once, after the loop, so a partial sum is not shown while the lookups
    // are running.
    m_maliyet = sekizHane(toplam);
    m_maliyetHesaplandi = true;
    Q_EMIT degisti();
}

// Works in two ways: with a product it adds that as the main line, without one it opens the stock
// picker and adds the picked rows as inputs. The product is taken by value so that the coroutine
// owns it across its waits.
QCoro::Task<void> UretimReceteYonetimPageState::detayEkle(std::optional<QVariantMap> urun)
{
    QPointer<UretimReceteYonetimPageState> ben(this);
    QList<QVariantMap> urunler;
    if (urun) {
        urunler << *urun;
    } else {
        const QVariantMap a { { L("cokluUrunSecimi"), true }, { L("onlineArama"), true }, { L("sayfaModu"), qint64(1) },
            { L("belgeTipi"), qint64(2) }, { L("bulunanUrunler"), QVariant() }, { L("haricUrunRefleri"), QVariant() },
            { L("tumunuSecGoster"), false } };
        const QVariant secilen = co_await SayfaKayitlari::modalAc(baglam, L("StokListePage"), a);
        if (!ben)
            co_return;
        urunler = urunSatirlari(secilen);
    }
    for (const QVariantMap &u : urunler) {
        QVariantList varyantlar;
        if (tamsayi(u.value(L("CANCONFIGURE")), 0) == 1) {
            const QVariantMap a { { L("stokKarti"), u }, { L("tekliSecim"), urun.has_value() } };
            const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("UrunEklemeOnayPage"), a);
            if (!ben)
                co_return;
            varyantlar = varyantListesi(sonuc);
        } else {
            // A product without variants gets one placeholder with reference 0, so the loop below
            // adds exactly one line for it and varyantli answers no.
            varyantlar << QVariantMap { { L("LOGICALREF"), qint64(0) }, { L("NAME"), QString() } };
        }
        if (varyantlar.isEmpty()) {
            KwDialogs d;
            co_await d.showAlert(baglam, dil("uyari"), dil("Varyant seçimi yapmalısınız"), false);
            if (!ben)
                co_return;
            // Only this product is skipped; the remaining picked ones are still handled.
            continue;
        }
        for (const QVariant &v : varyantlar)
            satirEkle(yeniSatir(u, v.toMap(), urun.has_value()));
        // Announced per product, so lines already added can be shown while the variant dialog of
        // the next product is open.
        Q_EMIT degisti();
    }
}

// Lengths equal to the limit pass: a code of 25 is accepted and one of 26 refused. Names built by
// receteAdi have at most 49 characters and fit.
bool UretimReceteYonetimPageState::kontrol() const
{
    if (m_master.value(L("CODE")).toString().size() > 25) {
        KwDialogs::snackBar(dil("Uyarı"), dil("Reçete kodu max 25 karakter olmalıdır."), 1000);
        return false;
    }
    if (m_master.value(L("NAME")).toString().size() > 51) {
        KwDialogs::snackBar(dil("Uyarı"), dil("Reçete adı max 51 karakter olmalıdır."), 1000);
        return false;
    }
    return true;
}

// An empty optional means that the page stays open: a save is already running, a length check
// failed, the service refused or the editor is gone. With kaydetmedenDondur the edited record is
// returned before these checks.
QCoro::Task<std::optional<QVariant>> UretimReceteYonetimPageState::kaydet()
{
    if (argumanlar.kaydetmedenDondur)
        co_return QVariant(calismaHaritasi());
    // a second press while the save is on its way sends nothing more
    if (m_kaydediliyor || !kontrol())
        co_return std::nullopt;
    // Set after the checks, so a refused form does not block the next press, and cleared once the
    // answer is in, so a failed save can be repeated.
    m_kaydediliyor = true;
    QPointer<UretimReceteYonetimPageState> ben(this);
    const QVariantMap h = calismaHaritasi();
    UretimBack::Alanlar alanlar { { L("master_json"), QString::fromUtf8(KavJson::yaz(h.value(L("master_json")))) },
        { L("detaylar_json"), QString::fromUtf8(KavJson::yaz(h.value(L("detaylar_json")))) } };
    const IslemSonucu s = co_await m_back.receteEkleGuncelle(std::move(alanlar));
    if (!ben)
        co_return std::nullopt;
    m_kaydediliyor = false;
    if (s.Sonuc == 1) {
        KwDialogs::snackBar(dil("bilgi"), dil("islem_basariyla_tamamlandi"), 1000);
        co_return s.SonucJSON;
    }
    KwDialogs::snackBar(dil("bilgi"), dil("islem_hata"), 1000);
    co_return std::nullopt;
}

// The key is noted before the dialog opens because positions may shift meanwhile. If row 2 is
// being edited and row 0 is deleted, the result goes to row 1; if the row itself is gone, the
// result is dropped.
QCoro::Task<void> UretimReceteYonetimPageState::satirDuzenle(int sira)
{
    if (sira < 0 || sira >= m_detaylar.size())
        co_return;
    QPointer<UretimReceteYonetimPageState> ben(this);
    const quint64 kimlik = m_kimlikler.at(sira);
    const QVariantMap a { { L("detay"), m_detaylar.at(sira) } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("UretimReceteKalemDetayPage"), a);
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap)
        co_return;
    const qsizetype i = m_kimlikler.indexOf(kimlik);
    if (i >= 0)
        satirAyarla(int(i), sonuc.toMap());
}

QCoro::Task<void> UretimReceteYonetimPageState::kullaniciDegiskenleriModal()
{
    QPointer<UretimReceteYonetimPageState> ben(this);
    const QVariantMap a { { L("masterJson"), m_master } };
    const QVariant sonuc = co_await SayfaKayitlari::modalAc(baglam, L("ReceteKullaniciDegiskenleriPage"), a);
    if (!ben || sonuc.typeId() != QMetaType::QVariantMap)
        co_return;
    // The returned map replaces the header as a whole and is not merged, so it has to carry the
    // untouched keys too.
    masterAyarla(sonuc.toMap());
}
