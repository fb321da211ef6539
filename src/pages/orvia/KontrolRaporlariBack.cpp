/*
 * Finds the cylinder cards whose newest movement is not a stage that the previous one permits. The
 * check indexes the movement types by id, then reads and sorts a card's movements, takes the last
 * two types and looks for the newer one in the list derived from the older one. Data that cannot
 * be read drops the card, while a readable breach reports it. Nothing is held between calls: the
 * index and the cache of derived lists live for one check.
 */
#include "KontrolRaporlariBack.h"

#include "KavJson.h"
#include "KavMetin.h"
#include "Static.h"

#include <algorithm>

namespace {

// The types after which an inspection (102) may always come.
bool muayeneOlabilir(qint64 tur)
{
    // 102 is in its own list, so one inspection may follow another.
    static const QList<qint64> l { 4, 6, 10, 14, 16, 99, 101, 102 };
    return l.contains(tur);
}

} // namespace

std::optional<qint64> KontrolRaporlariBack::turOku(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    if (KavJson::tamsayiMi(v))
        return v.toLongLong();
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    bool tamam = false;
    // Text is trimmed first, so " 12 " gives 12; empty text, letters or a number beyond 64 bits
    // leave tamam false and give nothing.
    const qint64 n = v.toString().trimmed().toLongLong(&tamam);
    return tamam ? std::optional(n) : std::nullopt;
}

KontrolRaporlariBack::Tablo KontrolRaporlariBack::tablo(const QList<QVariantMap> &hareketTurleri)
{
    Tablo t;
    // the first type of an id wins
    for (const QVariantMap &h : hareketTurleri) {
        const auto id = turOku(h.value(L("ID")));
        if (id && !t.contains(*id))
            t.insert(*id, h);
    }
    return t;
}

std::optional<QList<qint64>> KontrolRaporlariBack::izinliler(qint64 turId, const Tablo &t)
{
    QList<qint64> l;
    const auto it = t.constFind(turId);
    // An unknown type gives an empty list, which differs from nothing: no stage may follow it, so
    // a card whose older movement has it is reported. The return also comes before 102 can be
    // added.
    if (it == t.constEnd())
        return l;
    const QVariant ham = it->value(L("SONRAKI_ASAMA_JSON"));
    QVariantMap asamalar;
    if (!ham.isValid() || ham.isNull()) {
        // a type without next stages moves as the defaults say, as the document screens read it
        asamalar = Static::varsayilanSonrakiAsamaJson();
    } else {
        QString hata;
        const QVariant json = KavJson::parse(ham.toString().toUtf8(), &hata);
        if (!hata.isEmpty())
            return std::nullopt;
        if (!json.isValid() || json.isNull())
            asamalar = Static::varsayilanSonrakiAsamaJson();
        else if (json.typeId() == QMetaType::QVariantMap)
            asamalar = json.toMap();
        else
            return std::nullopt;
    }
    // An absent module is skipped, but a present one that is malformed voids the whole answer. For
    // type 4, {"DT":[{"id":6},{"id":7}],"MU":[{"id":10}]} gives 6 and 10, then 102 from the
    // inspection rule.
    for (const char *modul : { "DT", "MU", "DLM", "BKM" }) {
        if (!asamalar.contains(L(modul)))
            continue;
        const QVariant liste = asamalar.value(L(modul));
        if (liste.typeId() != QMetaType::QVariantList || liste.toList().isEmpty())
            return std::nullopt;
        // only the first stage of a module is the one that follows
        const QVariant ilk = liste.toList().first();
        if (ilk.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        const QVariant id = ilk.toMap().value(L("id"));
        if (!KavJson::tamsayiMi(id))
            return std::nullopt;
        l << id.toLongLong();
    }
    if (muayeneOlabilir(turId))
        l << 102;
    return l;
}

std::optional<QList<qint64>> KontrolRaporlariBack::oncekiOlmasiGerekenHareketIDList(
    qint64 turId, const QList<QVariantMap> &hareketTurleri) const
{
    return izinliler(turId, tablo(hareketTurleri));
}

QList<QVariantMap> KontrolRaporlariBack::sonDurumKontrol(
    const QList<QVariantMap> &kartlar, const QList<QVariantMap> &hareketTurleri) const
{
    const Tablo t = tablo(hareketTurleri);
    // Keyed by the older movement's type; an unreadable result is stored too, so its JSON is not
    // parsed again for the next card.
    QHash<qint64, std::optional<QList<qint64>>> onbellek;
    QList<QVariantMap> sonuc;
    for (const QVariantMap &kart : kartlar) {
        const QVariant ham = kart.value(L("SON_2_HAREKET_JSON"));
        QVariant json;
        if (ham.typeId() == QMetaType::QVariantList) {
            json = ham;
        } else if (ham.typeId() == QMetaType::QString) {
            QString hata;
            json = KavJson::parse(ham.toString().toUtf8(), &hata);
            if (!hata.isEmpty())
                continue;
        }
        if (json.typeId() != QMetaType::QVariantList)
            continue;
        struct Hareket
        {
            double id;
            QVariantMap satir;
        };
        QList<Hareket> hareketler;
        bool okunur = true;
        for (const QVariant &v : json.toList()) {
            const QVariantMap m = v.toMap();
            // One bad movement discards the card, since without its ID the order, and so the last
            // two, would be uncertain.
            if (v.typeId() != QMetaType::QVariantMap || !KavJson::sayiMi(m.value(L("ID")))) {
                okunur = false;
                break;
            }
            hareketler.append({ m.value(L("ID")).toDouble(), m });
        }
        if (!okunur || hareketler.size() < 2)
            continue;
        // IDs 30, 10, 20 become 10, 20, 30, so the type of movement 30 is checked against what the
        // type of 20 allows. Equal IDs keep the order they came in.
        std::stable_sort(
            hareketler.begin(), hareketler.end(), [](const Hareket &a, const Hareket &b) { return a.id < b.id; });
        // the last two movements: the newest and the one just before it
        const auto a = turOku(hareketler.at(hareketler.size() - 2).satir.value(L("TYD_HAREKET_TIPI")));
        const auto b = turOku(hareketler.last().satir.value(L("TYD_HAREKET_TIPI")));
        if (!a || !b)
            continue;
        auto it = onbellek.constFind(*a);
        if (it == onbellek.constEnd())
            it = onbellek.insert(*a, izinliler(*a, t));
        if (!it.value())
            continue;
        if (it.value()->contains(*b))
            continue;
        QVariantList sirali;
        for (const Hareket &h : std::as_const(hareketler))
            sirali << h.satir;
        QVariantMap r = kart;
        r.insert(L("SON_HAREKETLER"), sirali);
        sonuc << r;
    }
    return sonuc;
}
