/*
 * Fetches invoice lines and folds them into one row per service code, salesman or customer, with a
 * total and twelve month columns. init() adjusts the filter to the kind, awaits the service and
 * hands the lines to pivotla. ambarBilgisiGetir() has to follow a good run, since only it fills in
 * warehouse names and the grand total. Salesman names come from a list that satisElemanlariOku()
 * must have read before the run.
 */
#include "RaporHizmetGelirGiderV2PageState.h"

#include "BllDepo.h"
#include "BllSlsman.h"
#include "KavDeger.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "Ortak.h"
#include "RaporCercevesi.h"
#include "RaporOrtak.h"
#include "Static.h"

#include <QHash>
#include <array>

namespace {

// A value KavDeger counts as empty becomes an empty string.
QString yazi(const QVariant &v)
{
    return KavDeger::bos(v) ? QString() : v.toString();
}

struct Grup
{
    // The group's first line, from which the descriptive columns are taken.
    QVariantMap ilk;
    double toplam = 0;
    // Zero-based: January is at 0, December at 11.
    std::array<double, 12> aylik {};
};

} // namespace

RaporHizmetGelirGiderV2PageState::RaporHizmetGelirGiderV2PageState(int tur, const QDateTime &acilis)
    : tur(tur)
{
    // These are the starting values; init() overrides some by kind. The start date lies 31536000
    // seconds, or 365 days, before the opening moment, so with a 29 February in between it falls a
    // calendar day later: 10 March 2024 gives 11 March 2023.
    filtre = { { L("aranan"), QString() }, { L("trCodeArray"), QVariantList { 1, 4 } }, { L("cancelled"), 0 },
        { L("lineType"), 4 }, { L("itemSpecode"), QString() }, { L("fisSpecode"), QString() },
        { L("tarih1"), KavTarih::servisMetni(acilis.addSecs(-31536000)) },
        { L("tarih2"), KavTarih::servisMetni(acilis) }, { L("sadeceSatisElemanlilar"), 0 } };
}

QString RaporHizmetGelirGiderV2PageState::getTitle() const
{
    switch (tur) {
    case 1:
        return L("Gelir Toplamları");
    case 3:
        return L("Çalışan Masrafları");
    case 4:
        return L("Aylık Satış Ciroları");
    case 5:
        return L("Aylık Satınalmalar");
    default:
        // named as its menu entry: "Gider Toplamları" is the title of the totals without months
        return L("Aylara Göre Giderler");
    }
}

// pivotla pairs these entries with its month sums by position, so the list must keep twelve
// entries in calendar order. The second text is both the column's key and the row's.
const QList<QPair<QString, QString>> &RaporHizmetGelirGiderV2PageState::aylar()
{
    static const QList<QPair<QString, QString>> l { { L("Ocak"), L("OCAK") }, { L("Şubat"), L("SUBAT") },
        { L("Mart"), L("MART") }, { L("Nisan"), L("NISAN") }, { L("Mayıs"), L("MAYIS") },
        { L("Haziran"), L("HAZIRAN") }, { L("Temmuz"), L("TEMMUZ") }, { L("Ağustos"), L("AGUSTOS") },
        { L("Eylül"), L("EYLUL") }, { L("Ekim"), L("EKIM") }, { L("Kasım"), L("KASIM") }, { L("Aralık"), L("ARALIK") } };
    return l;
}

// The leading columns depend on the kind, and their keys must match those pivotla writes for that
// kind.
KwCells RaporHizmetGelirGiderV2PageState::sutunlar() const
{
    const auto s = [](const QString &baslik, const char *alan, double genislik, EnmCellType t = EnmCellType::string) {
        auto c = std::make_shared<KwCell>(baslik, L(alan), t);
        c->minWidth = genislik;
        return c;
    };
    KwCells l;
    if (tur == 0 || tur == 1)
        l << s(L("Hizmet / Açıklama"), "IS_DEFINITION", 300) << s(L("Depo"), "AMBAR", 100)
          << s(L("Özel K."), "SPECODE", 100);
    else if (tur == 3)
        l << s(L("Satış Elemanı"), "SATIS_ELEMANI", 300);
    else if (tur == 4 || tur == 5)
        l << s(L("Cari"), "CARI", 100);
    l << s(L("Toplam T."), "LINENET", 100, EnmCellType::money);
    for (const auto &[ad, anahtar] : aylar()) {
        auto c = std::make_shared<KwCell>(ad, anahtar, EnmCellType::money);
        c->minWidth = 100;
        l << c;
    }
    return l;
}

void RaporHizmetGelirGiderV2PageState::depolariOku()
{
    // The first entry's -1 equals depoNr's starting value, so the dropdown opens on it. Assigning
    // a new list also drops the entries of an earlier read.
    depolar = { QVariantMap { { L("NR"), -1 }, { L("NAME"), Static::getLangData(L("Tümü")) } } };
    for (const QVariantMap &d : Ortak::makeModifiableResults(BllDepo().getAll({}, std::nullopt, false)))
        depolar << QVariantMap { { L("NR"), d.value(L("NR")) }, { L("NAME"), d.value(L("NAME")) } };
}

void RaporHizmetGelirGiderV2PageState::satisElemanlariOku()
{
    satisElemanlari.clear();
    for (const QVariantMap &s : BllSlsman().okunurSatisElemanlari())
        satisElemanlari << QVariantMap { { L("LOGICALREF"), s.value(L("LOGICALREF")) },
            { L("DEFINITION_"), yazi(s.value(L("DEFINITION_"))) } };
}

// Both references are compared as text after the same conversion. The first match wins, and an
// unknown reference gives an empty name.
QString RaporHizmetGelirGiderV2PageState::satisElemaniGetir(const QVariant &ref) const
{
    const QString aranan = RaporlarBack::metin(ref);
    for (const QVariantMap &s : satisElemanlari)
        if (RaporlarBack::metin(s.value(L("LOGICALREF"))) == aranan)
            return s.value(L("DEFINITION_")).toString();
    return QString();
}

// Lines A 100 in month 1, B 40 in month 2 and A 60 in month 1 give two rows: A with LINENET and
// OCAK at 160, then B with LINENET and SUBAT at 40.
QList<QVariantMap> RaporHizmetGelirGiderV2PageState::pivotla(
    int tur, const QList<QVariantMap> &satirlar, const std::function<QString(const QVariant &)> &satisElemani)
{
    const QString anahtar = tur == 3 ? L("SALESMANREF") : (tur == 4 || tur == 5) ? L("CLIENT_DEF") : L("CODE");
    const QString linenet = L("LINENET");
    const QString ay = L("MONTH_");
    QList<Grup> gruplar;
    // Maps a key to its position in gruplar; a position stays right when the list grows and moves
    // its elements, which a pointer would not.
    QHash<QString, qsizetype> sira;
    // Only a size estimate to save rehashing: 800 lines reserve room for 116 keys.
    sira.reserve(satirlar.size() / 8 + 16);
    for (const QVariantMap &s : satirlar) {
        const QString k = RaporlarBack::metin(s.value(anahtar));
        auto it = sira.constFind(k);
        qsizetype i;
        if (it == sira.constEnd()) {
            i = gruplar.size();
            sira.insert(k, i);
            // Keeps the whole line as ilk; the sums start at zero and this line is added below
            // like the others.
            gruplar.append(Grup { s });
        } else {
            i = *it;
        }
        // Taken after the append, which could have left an earlier reference dangling.
        Grup &g = gruplar[i];
        const double tutar = RaporOrtak::tutar(s.value(linenet));
        g.toplam += tutar;
        const qint64 m = KavDeger::tamsayi(s.value(ay), 0);
        // A missing or out-of-range month still counts in the total: 100 in month 3 and 50 without
        // a month give LINENET 150 and MART 100.
        if (m >= 1 && m <= 12)
            g.aylik[m - 1] += tutar;
    }
    QList<QVariantMap> sonuc;
    sonuc.reserve(gruplar.size());
    for (const Grup &g : std::as_const(gruplar)) {
        QVariantMap r;
        if (tur == 4 || tur == 5) {
            r.insert(L("CARI"), yazi(g.ilk.value(L("CLIENT_DEF"))));
        } else if (tur == 3) {
            const QVariant ref = g.ilk.value(L("SALESMANREF"));
            // Lines without a salesman share one group, whose name is looked up under -1.
            r.insert(L("SATIS_ELEMANI"), satisElemani(KavDeger::bos(ref) ? QVariant(-1) : ref));
        } else {
            r.insert(L("IS_DEFINITION"), g.ilk.value(L("IS_DEFINITION")));
            r.insert(L("SPECODE"), g.ilk.value(L("ITEM_SPECODE")));
            // SOURCEINDEX has no column; ambarBilgisiGetir() uses it to find the name for AMBAR,
            // which stays empty until then.
            r.insert(L("SOURCEINDEX"), g.ilk.value(L("SOURCEINDEX")));
            r.insert(L("AMBAR"), QString());
        }
        r.insert(linenet, g.toplam);
        for (int m = 0; m < 12; ++m)
            r.insert(aylar().at(m).second, g.aylik[m]);
        sonuc << r;
    }
    return sonuc;
}

QCoro::Task<bool> RaporHizmetGelirGiderV2PageState::init()
{
    // Kinds not listed keep the constructor's codes.
    switch (tur) {
    case 1:
        filtre.insert(L("trCodeArray"), QVariantList { 9 });
        break;
    case 3:
        filtre.insert(L("sadeceSatisElemanlilar"), 1);
        break;
    case 4:
        filtre.insert(L("lineType"), 0);
        filtre.insert(L("trCodeArray"), QVariantList { 7, 8 });
        break;
    case 5:
        filtre.insert(L("lineType"), 0);
        filtre.insert(L("trCodeArray"), QVariantList { 1 });
        break;
    default:
        break;
    }
    filtre.insert(L("aranan"), aranan);
    filtre.insert(L("depoNr"), depoNr);
    // Cleared before the wait, so text typed while the query runs is kept for the next one.
    aranan.clear();
    const auto cevap = co_await raporCalistir(back.malzemeGelirGiderHareketleri(filtre), &hataNedeni);
    if (!cevap)
        co_return false;
    // genelToplam still belongs to the previous run at this point.
    satirlar = pivotla(tur, *cevap, [this](const QVariant &ref) { return satisElemaniGetir(ref); });
    co_return true;
}

void RaporHizmetGelirGiderV2PageState::ambarBilgisiGetir()
{
    const QList<QVariantMap> depoSatirlari = BllDepo().getAll({}, std::nullopt, false);
    QHash<QString, QString> adlar;
    for (const QVariantMap &d : depoSatirlari) {
        const QString nr = RaporlarBack::metin(d.value(L("NR")));
        // When a number occurs twice, the first warehouse's name stays.
        if (!adlar.contains(nr))
            adlar.insert(nr, yazi(d.value(L("NAME"))));
    }
    // Starts from zero so that a repeated call does not add the rows twice.
    genelToplam = 0;
    for (QVariantMap &r : satirlar) {
        // Only rows grouped by service code carry this key; salesman and customer rows just add to
        // the total. An unknown number leaves AMBAR empty.
        if (r.contains(L("SOURCEINDEX"))) {
            const auto it = adlar.constFind(RaporlarBack::metin(r.value(L("SOURCEINDEX"))));
            if (it != adlar.constEnd())
                r.insert(L("AMBAR"), *it);
        }
        genelToplam += r.value(L("LINENET")).toDouble();
    }
}
