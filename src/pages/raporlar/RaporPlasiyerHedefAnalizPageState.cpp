/*
 * Loads a salesman's targets, keeps track of the chosen one and the open drill-down levels, and
 * works out realised amounts against them. plasiyerHedefleriMetod() must fill hedefler first;
 * getirParentID() then picks a target, starts verileriGetir() and updates the levels. That load
 * fetches the sales rows and material quantities for the target's dates and stores both together
 * before it calls yenilendi. The calculating methods only read what is stored, so they can be
 * called at any time and give 0 while nothing is loaded.
 */
#include "RaporPlasiyerHedefAnalizPageState.h"

#include "KavDeger.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "KwTema.h"
#include "Ortak.h"
#include "Static.h"

#include <algorithm>

namespace {

QVariantMap hedefBasligi(const QVariantMap &giris)
{
    return giris.value(L("Hedef")).toMap();
}

// An element that is no map turns into an empty map, so indexes still match the source list.
QList<QVariantMap> haritalar(const QVariant &v)
{
    QList<QVariantMap> l;
    for (const QVariant &x : v.toList())
        l << x.toMap();
    return l;
}

QString metin(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

qint64 RaporPlasiyerHedefAnalizPageState::hedefId(const QVariantMap &giris)
{
    return KavDeger::tamsayi(hedefBasligi(giris).value(L("HEDEF_ID")), -1);
}

// No value marks a top-level target. An empty optional never equals a plain number, so tests such
// as ustId(g) == h leave top-level targets out.
std::optional<qint64> RaporPlasiyerHedefAnalizPageState::ustId(const QVariantMap &giris)
{
    const QVariant v = hedefBasligi(giris).value(L("PARENT_ID"));
    if (KavDeger::bos(v))
        return std::nullopt;
    return KavDeger::tamsayi(v, -1);
}

// Takes a real date-time as it is and reads anything else as text. Unreadable input gives an
// invalid QDateTime, so callers must test isValid().
QDateTime RaporPlasiyerHedefAnalizPageState::tarihOku(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const auto t = KavTarih::oku(metin(v));
    return t ? t->zaman : QDateTime();
}

namespace {

// Integer division truncates toward zero, as whole days should.
qint64 gunFarkiMs(qint64 a, qint64 b)
{
    return (a - b) / (qint64(24) * 60 * 60 * 1000);
}

} // namespace

// Positive when a is the later one. 36 hours give 1, and 12 hours either way give 0.
qint64 RaporPlasiyerHedefAnalizPageState::gunFarki(const QDateTime &a, const QDateTime &b)
{
    return gunFarkiMs(a.toMSecsSinceEpoch(), b.toMSecsSinceEpoch());
}

qint64 RaporPlasiyerHedefAnalizPageState::plasiyerID()
{
    return KavDeger::tamsayi(KavLocalStorage().storagePersonelGetirMapped().value(L("SLSMAN_REF")), 0);
}

// Fails without touching the lists if the request fails or the answer is no list, so the previous
// targets stay.
QCoro::Task<bool> RaporPlasiyerHedefAnalizPageState::plasiyerHedefleriMetod()
{
    const KavHttp::Form form { { L("plasiyerID"), QString::number(plasiyerID()) } };
    const IslemSonucu c = co_await m_http.httpPost(L("/PlasiyerHedef/PlasiyerHedef"), form);
    if (!c.basarili() || c.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return false;
    hedefler = haritalar(c.SonucJSON);
    ustHedefler.clear();
    for (const QVariantMap &h : std::as_const(hedefler))
        if (!ustId(h))
            ustHedefler << h;
    // A single top-level target is chosen without a tap. With several, nothing is selected here
    // and no amounts are requested.
    if (ustHedefler.size() == 1)
        getirParentID(hedefId(ustHedefler.first()));
    co_return true;
}

bool RaporPlasiyerHedefAnalizPageState::seviyeVar(qint64 id) const
{
    return std::any_of(seviyeler.cbegin(), seviyeler.cend(), [id](const auto &s) { return s.first == id; });
}

void RaporPlasiyerHedefAnalizPageState::seviyeKaldir(qint64 id)
{
    seviyeler.removeIf([id](const auto &s) { return s.first == id; });
}

// Everything but the server requests is done when this returns, so a caller may draw the new rows
// at once. The returned task covers only the loading of amounts.
QCoro::Task<bool> RaporPlasiyerHedefAnalizPageState::getirParentID(qint64 h)
{
    secilenHedef.reset();
    for (const QVariantMap &g : std::as_const(hedefler)) {
        if (hedefId(g) == h) {
            secilenHedef = g;
            break;
        }
    }
    // Can start before the rows change, because it reads the selection set above and not
    // seviyeler.
    QCoro::Task<bool> yukleme = verileriGetir();
    QList<QVariantMap> altlar;
    for (const QVariantMap &g : std::as_const(hedefler))
        if (ustId(g) == h)
            altlar << g;
    // A press on a target whose sub-level has an open child closes that sub-level.
    QList<qint64> kapananlar;
    for (const QVariantMap &a : std::as_const(altlar)) {
        const qint64 id = hedefId(a);
        if (seviyeVar(id)) {
            kapananlar << id;
            for (qint64 k : std::as_const(kapananlar))
                seviyeKaldir(k);
        }
    }
    // Among targets with the same parent only one may have an open level, so those of the siblings
    // go. For a top-level target both sides are empty optionals, which compare equal, so the other
    // top-level targets count as siblings.
    const std::optional<qint64> kardesUst = secilenHedef ? ustId(*secilenHedef) : std::nullopt;
    for (const QVariantMap &g : std::as_const(hedefler))
        if (ustId(g) == kardesUst)
            seviyeKaldir(hedefId(g));
    seviyeKaldir(h);
    // Take a target 1 with children 2 and 3, where 2 has a child 4. Pressing 1 adds (1: 2, 3) and
    // pressing 2 adds (2: 4). Pressing 1 again finds 2 open, drops its level and stores 1 with an
    // empty list; another press fills it again.
    seviyeler.append({ h, kapananlar.isEmpty() ? altlar : QList<QVariantMap>() });
    return yukleme;
}

// With the levels cleared first, no child can count as open, so a tab always shows its sub-targets
// and never folds them.
QCoro::Task<bool> RaporPlasiyerHedefAnalizPageState::sekmeSecildi(qint64 h)
{
    seviyeler.clear();
    return getirParentID(h);
}

// Each wait lets other code run, so a newer load may start meanwhile. The result is therefore
// gathered in local lists, and a run that is no longer current returns false without storing
// anything.
QCoro::Task<bool> RaporPlasiyerHedefAnalizPageState::verileriGetir()
{
    const quint64 bu = m_sira.basla();
    if (!secilenHedef)
        co_return false;
    // A load nobody awaits keeps its state alive (when a page shares it).
    [[maybe_unused]] const auto tutucu = weak_from_this().lock();
    // Copied before the first wait, because secilenHedef may point to another target afterwards.
    const QVariantMap baslik = hedefBasligi(*secilenHedef);
    const QList<QVariantMap> satirlar = detaylar();
    const QDateTime bas = tarihOku(baslik.value(L("BASLANGIC_TARIHI")));
    const QDateTime bit = tarihOku(baslik.value(L("BITIS_TARIHI")));
    // An unreadable date is sent as an empty text; the request still goes out.
    const QString t1 = bas.isValid() ? KavTarih::servisMetni(bas) : QString();
    const QString t2 = bit.isValid() ? KavTarih::servisMetni(bit) : QString();

    QList<GunSonuSatiri> gunSonu;
    const KavHttp::Form gunSonuFormu { { L("satisElemanID"), QString::number(plasiyerID()) }, { L("tarih"), t1 },
        { L("tarih2"), t2 } };
    const IslemSonucu c = co_await m_http.httpPost(L("/Raporlar/GunSonu"), gunSonuFormu);
    if (!m_sira.guncel(bu))
        co_return false;
    // A failed answer realises nothing rather than keeping another target's rows.
    if (c.basarili() && c.SonucJSON.typeId() == QMetaType::QVariantList)
        gunSonu = satirlariOku(c.SonucJSON.toList());

    QList<QList<double>> miktarlar;
    for (const QVariantMap &d : satirlar) {
        QList<double> l;
        for (const QVariantMap &m : haritalar(d.value(L("MalzemeListesi")))) {
            const KavHttp::Form malzemeFormu { { L("malzemeBilgisi"), metin(m.value(L("MALZEME_BILGISI"))) },
                { L("tarih1"), t1 }, { L("tarih2"), t2 }, { L("miktarBirimDetayID"), metin(m.value(L("BIRIM_ID"))) },
                { L("modul"), metin(d.value(L("MODUL"))) } };
            const IslemSonucu mc = co_await m_http.httpPost(L("/PlasiyerHedef/MalzemeBazliRapor"), malzemeFormu);
            if (!m_sira.guncel(bu))
                co_return false;
            // A failed request adds 0 instead of being skipped, so that the quantity at
            // [line][material] still belongs to the material at that place.
            const QVariant yuk = mc.basarili() && mc.SonucJSON.typeId() == QMetaType::QVariantMap
                ? mc.SonucJSON.toMap().value(L("ToplamMiktar"))
                : QVariant();
            l << KavDeger::sayi(yuk, 0);
        }
        miktarlar << l;
    }
    // Both lists are replaced with no wait in between, so a redraw never sees rows of one load
    // beside quantities of another.
    gunSonuSatirlari = std::move(gunSonu);
    malzemeGerceklesen = std::move(miktarlar);
    if (yenilendi)
        yenilendi();
    co_return true;
}

QList<RaporPlasiyerHedefAnalizPageState::GunSonuSatiri> RaporPlasiyerHedefAnalizPageState::satirlariOku(
    const QVariantList &satirlar)
{
    QList<GunSonuSatiri> l;
    l.reserve(satirlar.size());
    for (const QVariant &v : satirlar) {
        const QVariantMap m = v.toMap();
        GunSonuSatiri s;
        s.modulNr = int(KavDeger::tamsayi(m.value(L("MODULENR")), 0));
        s.trCode = int(KavDeger::tamsayi(m.value(L("TRCODE")), 0));
        s.modul = modulBul(s.modulNr, s.trCode);
        // Rows that fit none of the four modules are dropped here, so the sums need not deal with
        // them.
        if (s.modul == 0)
            continue;
        const QDateTime t = tarihOku(m.value(L("DATE_")));
        // A row without a readable date keeps zaman unset: it counts in sums without a period and
        // is left out of those with one.
        if (t.isValid())
            s.zaman = t.toMSecsSinceEpoch();
        s.tutar = Ortak::inputFormatMoney(m.value(L("AMOUNT")));
        l << s;
    }
    return l;
}

// The first open level belongs to the chosen tab, so that tab stays highlighted while a target
// further down is selected.
bool RaporPlasiyerHedefAnalizPageState::sekmeVurgulu(qint64 id) const
{
    if (secilenHedef && hedefId(*secilenHedef) == id)
        return true;
    return !seviyeler.isEmpty() && seviyeler.first().first == id;
}

bool RaporPlasiyerHedefAnalizPageState::seviyedeAcik(qint64 id) const
{
    return seviyeVar(id);
}

QList<QVariantMap> RaporPlasiyerHedefAnalizPageState::detaylar() const
{
    return secilenHedef ? haritalar(secilenHedef->value(L("Detaylar"))) : QList<QVariantMap>();
}

// Modules 2 and 4 share the number 4 and differ only in their codes, so a row needs both values to
// be placed. An unknown module gets an empty code list, which makes its sum 0.
RaporPlasiyerHedefAnalizPageState::ModulKurali RaporPlasiyerHedefAnalizPageState::modulKurali(const QVariant &modul)
{
    switch (KavDeger::tamsayi(modul, 0)) {
    case 1:
        return { 1, { -1 } };
    case 2:
        return { 4, { 37, 38 } };
    case 3:
        return { 3, { 7, 8 } };
    case 4:
        return { 4, { 1 } };
    default:
        return { 0, {} };
    }
}

QString RaporPlasiyerHedefAnalizPageState::modulAdi(const QVariantMap &detay)
{
    static const char *const adlar[] = { "Sipariş", "Fatura", "İrsaliye", "Tahsilat" };
    const qint64 modul = KavDeger::tamsayi(detay.value(L("MODUL")), 0);
    // The range test also protects the array access: module 1 reads index 0, module 4 index 3.
    if (modul >= 1 && modul <= 4)
        return Static::getLangData(QString::fromUtf8(adlar[modul - 1]));
    const QVariant ad = detay.value(L("MODUL_ADI"));
    return KavDeger::bos(ad) ? QString() : ad.toString();
}

// Reverses modulKurali(): 4 with 38 gives 2, 4 with 1 gives 4, and 4 with 5 gives 0 for no match.
int RaporPlasiyerHedefAnalizPageState::modulBul(int modulNr, int trCode)
{
    for (int m = 1; m <= 4; ++m) {
        const ModulKurali k = modulKurali(m);
        if (k.modulNr == modulNr && k.trCodes.contains(trCode))
            return m;
    }
    return 0;
}

// The period applies only if both dates are given; with one or none, all stored rows of the module
// are added up.
double RaporPlasiyerHedefAnalizPageState::modulToplami(
    const ModulKurali &k, const std::optional<QDateTime> &a, const std::optional<QDateTime> &b) const
{
    if (k.trCodes.isEmpty())
        return 0;
    const bool donemli = a && b;
    const qint64 bas = donemli ? a->toMSecsSinceEpoch() : 0;
    const qint64 bit = donemli ? b->toMSecsSinceEpoch() : 0;
    double t = 0;
    // One code is enough to find the module, since all codes of a rule lead back to it: for 4 with
    // 37 and 38, the 37 gives 2. The empty list was ruled out above, as first() needs an element.
    const int modul = modulBul(k.modulNr, k.trCodes.first());
    for (const GunSonuSatiri &s : gunSonuSatirlari) {
        if (s.modul != modul)
            continue;
        // Compares whole days, so the last day counts in full: with an end of 31 January 00:00, a
        // row at 15:00 that day differs by 0 and is kept.
        if (donemli && (!s.zaman || gunFarkiMs(*s.zaman, bas) < 0 || gunFarkiMs(*s.zaman, bit) > 0))
            continue;
        t += s.tutar;
    }
    return t;
}

double RaporPlasiyerHedefAnalizPageState::modulBazliToplamGetir(
    const QVariant &modul, const std::optional<QDateTime> &a, const std::optional<QDateTime> &b) const
{
    return modulToplami(modulKurali(modul), a, b);
}

// Gives no dates, as the stored rows were already requested for the chosen target's own period.
double RaporPlasiyerHedefAnalizPageState::gerceklesen(const QVariantMap &detay) const
{
    return modulBazliToplamGetir(detay.value(L("MODUL")));
}

// 25 of 200 gives 12.5, 300 of 200 is held to 100, and a negative amount against a positive target
// gives 0. A target of 0 is handled apart to avoid dividing by it.
double RaporPlasiyerHedefAnalizPageState::yuzde(double gerceklesen, double hedef)
{
    if (hedef == 0)
        return gerceklesen > 0 ? 100 : 0;
    return std::clamp(gerceklesen / hedef * 100, 0.0, 100.0);
}

double RaporPlasiyerHedefAnalizPageState::hedeflenenYuzdeAyarla(const QVariantMap &detay) const
{
    if (!secilenHedef)
        return 0;
    return yuzde(gerceklesen(detay), KavDeger::sayi(detay.value(L("HEDEFLENEN_TUTAR")), 0));
}

// The page draws right after a selection, when the quantities may still be missing or belong to
// another target, so an index out of range gives 0.
double RaporPlasiyerHedefAnalizPageState::malzemeGerceklesenMiktar(int detay, int malzeme) const
{
    if (detay < 0 || detay >= malzemeGerceklesen.size())
        return 0;
    const QList<double> &l = malzemeGerceklesen.at(detay);
    return malzeme >= 0 && malzeme < l.size() ? l.at(malzeme) : 0;
}

double RaporPlasiyerHedefAnalizPageState::malzemeYuzde(int detay, int malzeme) const
{
    if (!secilenHedef)
        return 0;
    const QList<QVariantMap> d = detaylar();
    if (detay < 0 || detay >= d.size())
        return 0;
    const QList<QVariantMap> m = haritalar(d.at(detay).value(L("MalzemeListesi")));
    if (malzeme < 0 || malzeme >= m.size())
        return 0;
    return yuzde(malzemeGerceklesenMiktar(detay, malzeme), KavDeger::sayi(m.at(malzeme).value(L("HEDEFLENEN_MIKTAR")), 0));
}

// Collects the detail lines of the direct sub-targets that have the same module as the given line,
// each summed over its own dates. Without both dates a sub-target's realised amount is 0.
QList<RaporPlasiyerHedefAnalizPageState::GrafikNoktasi> RaporPlasiyerHedefAnalizPageState::grafikNoktalari(
    const QVariantMap &detay) const
{
    QList<GrafikNoktasi> l;
    const qint64 sahibi = KavDeger::tamsayi(detay.value(L("HEDEF_ID")), -1);
    const ModulKurali kural = modulKurali(detay.value(L("MODUL")));
    const qint64 modul = KavDeger::tamsayi(detay.value(L("MODUL")), 0);
    for (const QVariantMap &g : hedefler) {
        if (ustId(g) != sahibi)
            continue;
        for (const QVariantMap &alt : haritalar(g.value(L("Detaylar")))) {
            if (KavDeger::tamsayi(alt.value(L("MODUL")), 0) != modul)
                continue;
            const QDateTime a = tarihOku(alt.value(L("BASLANGIC_TARIHI")));
            const QDateTime b = tarihOku(alt.value(L("BITIS_TARIHI")));
            l << GrafikNoktasi { metin(alt.value(L("ADI"))), KavDeger::sayi(alt.value(L("HEDEFLENEN_TUTAR")), 0),
                a.isValid() && b.isValid() ? modulToplami(kural, a, b) : 0 };
        }
    }
    // With no matching sub-target the line itself becomes the single point, so the chart is never
    // empty.
    if (l.isEmpty())
        l << GrafikNoktasi { metin(detay.value(L("ADI"))), KavDeger::sayi(detay.value(L("HEDEFLENEN_TUTAR")), 0),
            gerceklesen(detay) };
    return l;
}

// The two values add up to 100: 62.5 realised leaves 37.5. As the share is capped at 100, the
// remainder cannot fall below 0.
QList<RaporPlasiyerHedefAnalizPageState::PastaDilimi> RaporPlasiyerHedefAnalizPageState::pastaDilimleri(
    const QVariantMap &detay) const
{
    const double p = hedeflenenYuzdeAyarla(detay);
    const auto dilim = [](const char *etiket, double deger, const QColor &renk) {
        return PastaDilimi { Static::getLangData(L(etiket)), deger, L("% ") + Ortak::formatMoney(deger), renk };
    };
    return { dilim("Gerç.", p, KwTema::yesil()), dilim("Kalan", 100 - p, KwTema::kirmizi()) };
}
