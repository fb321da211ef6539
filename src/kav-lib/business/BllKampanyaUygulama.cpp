// The campaign run of BllKampanya: the dry run through the ERP and the local evaluation.
#include "BllKampanya.h"

#include "BekleyenSatirlar.h"
#include "BllDovizCins.h"
#include "KavHata.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavSql.h"
#include "KavTarih.h"
#include "M_ORDER_FICHE.h"
#include "Static.h"

#include <QDebug>
#include <cmath>

namespace {

// Not used by the helpers below, which spell the table name out in their SQL.
const QString satirTablosu = QStringLiteral("M_ORDER_LINE");
// Whatever KavJson::sayiMi does not take for a number counts as 0, so the arithmetic below needs
// no check of its own for missing values.
double sayi(const QVariant &v)
{
    return KavJson::sayiMi(v) ? v.toDouble() : 0.0;
}
// Cuts towards zero, so 2.9 gives 2. The fallback lets a caller keep a missing value apart from a
// real 0, as the APPLYTYPE tests do with -1.
qint64 tamsayi(const QVariant &v, qint64 yoksa = 0)
{
    return KavJson::sayiMi(v) ? qint64(v.toDouble()) : yoksa;
}
// An empty string is not missing here: in Qt 6 isNull looks at the variant itself, not at the
// string inside it. So ya keeps an empty text, and formMetni sends it as empty and not as "null".
bool bos(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}
QString metin(const QVariant &v)
{
    return bos(v) ? QString() : v.toString();
}
QVariant ya(const QVariant &v, const QVariant &yoksa)
{
    return bos(v) ? yoksa : v;
}

// Values travel as text; a missing one as "null".
QString formMetni(const QVariant &v)
{
    return bos(v) ? QStringLiteral("null") : v.toString();
}

// Only the lines of the run's own document: its id, its customer and its parked sale.
BekleyenSatirlar::Kosul belgeKosulu(qint64 id, const QVariant &cariRef, const QVariant &araSatisId)
{
    return BekleyenSatirlar::belgeKosulu(id, cariRef.toLongLong(), bos(araSatisId) ? -1 : araSatisId.toLongLong());
}

// The columns of a line that the run reads: a run reads the document's lines once per
// campaign line, and a whole line has some hundred and fifty.
const QString satirKolonlari = QStringLiteral(
    "PK_ID, STOCKREF, STOCK_CODE, STOCK_GROUP_CODE, STOCK_SPECODE, STOCK_SPECODE2, STOCK_SPECODE3, "
    "STOCK_SPECODE4, STOCK_SPECODE5, AMOUNT, PRICE, VAT, DISCOUNT1, DISCOUNT2, DISCOUNT3, DISCOUNT4, "
    "DISCOUNT5, DISCOUNT6, ADDTAXCONVFACT, ADDTAXRATE, EFFECTKDV, SITEID, CMPGLINEREF");

// Takes one step into a nested answer and throws, naming the key, when the value is not a map or
// the key is missing or null. Calls can therefore be nested without a check between them.
QVariant yol(const QVariant &v, const char *anahtar)
{
    if (v.typeId() != QMetaType::QVariantMap)
        throw KavHata(QStringLiteral("Deneme kaydının cevabında ") + L(anahtar) + QStringLiteral(" yok"));
    const QVariant a = v.toMap().value(L(anahtar));
    if (bos(a))
        throw KavHata(QStringLiteral("Deneme kaydının cevabında ") + L(anahtar) + QStringLiteral(" yok"));
    return a;
}

QVariantMap bosVaryant()
{
    return { { L("LOGICALREF"), qint64(0) }, { L("NAME"), QString() } };
}

} // namespace

// Identifies the document by its first line, so the caller must have ruled out an empty list. A
// missing fiche or parked sale becomes -1.
BllKampanya::Belge BllKampanya::belgesi(
    const M_CLCARD &cari, const LINE_DETAILS &d, qint64 trCode, bool modulBazli) const
{
    Belge b;
    const M_ORDER_LINE &ilk = d.DETAYLAR.first();
    b.id = ilk.tamsayi(L("ORDFICHEREF")).value_or(-1);
    b.araSatisId = ya(ilk.deger(L("ARA_SATIS_ID")), qint64(-1));
    // Retail and module runs take the customer of the document's lines, not another's.
    b.cariRef = (trCode == 7 || modulBazli) ? ilk.deger(L("CLIENTREF")) : cari.deger(L("LOGICALREF"));
    return b;
}

// Three outcomes: no run gives an empty list, the dry run gives the items the ERP sent back, and
// the local run changes M_ORDER_LINE and also returns an empty list. An empty result therefore
// does not tell the caller that nothing was applied.
QCoro::Task<QVariantList> BllKampanya::kampanyaUygula(
    M_CLCARD cari, LINE_DETAILS detaylar, qint64 trCode, qint64 mType, bool modulBazli)
{
    // The counters and used-up codes belong to one run. They are cleared before the early exits,
    // so leftovers of the last run are gone even when this one does nothing.
    m_sayaclar.clear();
    m_haricKodlar.clear();
    const Calisma calisma = calismaSekli();
    if (calisma == Calisma::Yok || detaylar.DETAYLAR.isEmpty())
        co_return QVariantList();
    if (calisma == Calisma::Deneme)
        co_return co_await denemeKaydi(cari, detaylar, trCode);

    KavHttp::Form form;
    form.insert(L("cari_kodu"), formMetni(cari.deger(L("CODE"))));
    form.insert(L("cari_specode"), formMetni(cari.deger(L("SPECODE"))));
    for (int i = 2; i <= 5; ++i)
        form.insert(QStringLiteral("cari_specode%1").arg(i), formMetni(cari.deger(QStringLiteral("SPECODE%1").arg(i))));
    // The codes are grouped by field, not by line: for two lines the list holds both STOCK_CODE
    // values, then both STOCK_GROUP_CODE values and so on, 14 entries in all, with "null" where a
    // line has none.
    QStringList kodlar;
    for (const char *alan : { "STOCK_CODE", "STOCK_GROUP_CODE", "STOCK_SPECODE", "STOCK_SPECODE2", "STOCK_SPECODE3",
             "STOCK_SPECODE4", "STOCK_SPECODE5" })
        for (const M_ORDER_LINE &s : std::as_const(detaylar.DETAYLAR))
            kodlar << formMetni(s.deger(L(alan)));
    form.insert(L("malzeme_kodu_array"), kodlar.join(QLatin1Char(',')));
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Kampanya/UygulanacakKampanyaDetaylari"), form);
    if (cevap.kod() == 99)
        throw KampanyaServisHatasi(QStringLiteral("Kampanyalar alınamadı: "), cevap);
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        throw KavHata(QStringLiteral("Kampanya cevabı bir liste değil"));
    QList<QVariantMap> kampanyalar;
    for (const QVariant &k : cevap.SonucJSON.toList()) {
        // The whole answer is checked before the first campaign is applied, so one malformed row
        // stops the run with the document's lines untouched.
        if (k.typeId() != QMetaType::QVariantMap)
            throw KavHata(QStringLiteral("Kampanya satırı bir kayıt değil"));
        // A module run keeps only the campaigns whose CLSPECODE5 equals the customer's SPECODE5.
        // metin turns a null into an empty text, so a campaign without the code matches an empty
        // one.
        if (modulBazli && metin(k.toMap().value(L("CLSPECODE5"))) != cari.metin(L("SPECODE5")))
            continue;
        kampanyalar << k.toMap();
    }

    co_await kampanyalariUygula(kampanyalar, cari, detaylar, trCode, mType, modulBazli);
    co_return QVariantList();
}

// The arguments are taken by value because the run can be suspended: these copies live in the
// coroutine's frame, and the two helpers it awaits hold references to them.
QCoro::Task<void> BllKampanya::kampanyalariUygula(
    QList<QVariantMap> kampanyalar, M_CLCARD cari, LINE_DETAILS detaylar, qint64 trCode, qint64 mType, bool modulBazli)
{
    m_sayaclar.clear();
    m_haricKodlar.clear();
    if (detaylar.DETAYLAR.isEmpty())
        co_return;
    const Belge belge = belgesi(cari, detaylar, trCode, modulBazli);
    // Line campaigns go first and general ones in a second pass, whatever their order in the
    // answer, so the general pass reads the lines as the first one left them. A row without a
    // numeric APPLYTYPE gets -1 and is applied in neither pass.
    for (const QVariantMap &k : std::as_const(kampanyalar))
        if (tamsayi(k.value(L("APPLYTYPE")), -1) == 0)
            co_await satirKampanyasi(k, cari, detaylar, belge, trCode, mType);
    for (const QVariantMap &k : std::as_const(kampanyalar))
        if (tamsayi(k.value(L("APPLYTYPE")), -1) == 1)
            co_await genelKampanya(k, cari, detaylar, belge, trCode, mType);
}

// Keeps one counter per campaign code. The first application stores 0, not 1, and with a
// CLAPPLYCOUNT below 2 it already puts the code on the excluded list. That list is read when a
// campaign line picks its matches, so the loop that is running still finishes its own lines.
void BllKampanya::uygulamaSay(const QString &kod, const QVariantMap &kampanya)
{
    const qint64 n = tamsayi(kampanya.value(L("CLAPPLYCOUNT")));
    for (QVariantMap &s : m_sayaclar) {
        if (s.value(L("STOK_KODU")).toString() != kod)
            continue;
        const qint64 yeni = s.value(L("UYG_SAYISI")).toLongLong() + 1;
        s.insert(L("UYG_SAYISI"), yeni);
        if (yeni > n)
            m_haricKodlar << kod;
        return;
    }
    m_sayaclar << QVariantMap { { L("UYG_SAYISI"), qint64(0) }, { L("STOK_KODU"), kod } };
    if (n < 2)
        m_haricKodlar << kod;
}

// Picks the document's lines that match the campaign's code, drops those whose code is used up,
// then acts by LINETYPE: 1 changes the rate or price of each matching line, 3 adds a free item
// once for all of them.
QCoro::Task<void> BllKampanya::satirKampanyasi(const QVariantMap &k, const M_CLCARD &cari, const LINE_DETAILS &detaylar,
    const Belge &belge, qint64 trCode, qint64 mType)
{
    // A star in the campaign's code becomes the LIKE wildcard: "ABC*" turns into "ABC%" and
    // matches every code that begins with ABC.
    const QString kod = metin(k.value(L("CONDITEMCODE"))).replace(QLatin1Char('*'), QLatin1Char('%'));
    const BekleyenSatirlar::Kosul bk = belgeKosulu(belge.id, belge.cariRef, belge.araSatisId);
    // The code is bound three times, once for each LIKE, after the values of the document
    // condition. A query without a result is treated as no matching lines.
    QList<QVariantMap> eslesen = m_siparisDetay
                                     .execRawQuery(QStringLiteral("select ") + satirKolonlari
                                             + QStringLiteral(" from M_ORDER_LINE where ") + bk.sql
                                             + QStringLiteral(" and (STOCK_CODE LIKE ? or STOCK_GROUP_CODE LIKE ? or "
                                                              "STOCK_SPECODE4 LIKE ?)"),
                                         bk.degerler + QVariantList { kod, kod, kod })
                                     .value_or(QList<QVariantMap>());
    for (const QString &haric : std::as_const(m_haricKodlar)) {
        // Without its percent signs such a code would be an empty text, which every stock code
        // contains, and the filter would drop all lines.
        if (haric.isEmpty() || haric == QLatin1String("%"))
            continue;
        // The used-up code is searched for anywhere in STOCK_CODE: after "ABC%" a later campaign
        // line skips both "ABC1" and "XABC". The group code and STOCK_SPECODE4 play no part here.
        const QString parca = QString(haric).remove(QLatin1Char('%'));
        eslesen.removeIf([&parca](const QVariantMap &s) { return metin(s.value(L("STOCK_CODE"))).contains(parca); });
    }
    if (eslesen.isEmpty())
        co_return;

    const qint64 tur = tamsayi(k.value(L("LINETYPE")));
    if (tur == 1) {
        const QVariant kampanyaRef = k.value(L("LOGICALREF"));
        // One unit of work per campaign line (nothing is awaited inside it); what was
        // written before a failure stays, as line by line.
        VeritabaniIslemi islem(veritabani());
        // Prepared updates for this campaign line, keyed by their SQL text, so lines that change
        // the same columns share one statement.
        QHash<QString, QSqlQuery> hazir;
        try {
            // The totals are taken once, before the first update, so each line's condition is
            // judged on the same figures whatever its place in the loop.
            const SatirToplamlari toplam = toplamlar(eslesen);
            for (const QVariantMap &m : std::as_const(eslesen)) {
                if (!replaceConditions(metin(k.value(L("CONDITION"))), cari, toplam, m))
                    continue;
                // the lines were read for this campaign line and nothing since has changed them
                if (tamsayi(m.value(L("SITEID"))) == 1)
                    continue;
                // The result decides the kind of change: above 100 it is a share of the price,
                // otherwise a discount rate.
                const double r = satirIndirimiHesapla(metin(k.value(L("FORMULA"))), m);
                QVariantMap degisen;
                // A price of 50 with a result of 120 becomes 60. SITEID 1 then marks the line as
                // done, so later line campaigns and the general discount pass it over. Exactly 100
                // is still a discount.
                if (r > 100) {
                    degisen.insert(L("PRICE"), sayi(m.value(L("PRICE"))) * r / 100);
                    degisen.insert(L("SITEID"), qint64(1));
                } else {
                    const QVariant ref = m.value(L("CMPGLINEREF"));
                    // True when the line carries another campaign's reference while DISCOUNT1 is
                    // still 0, so that campaign's rate sits in another column. If campaign 10 left
                    // 5 in DISCOUNT4, campaign 11 writes to DISCOUNT1 and the 5 stays.
                    const bool baskasinin = sayi(m.value(L("DISCOUNT1"))) == 0 && tamsayi(ref) != 0
                        && tamsayi(ref) != tamsayi(kampanyaRef);
                    // The rate's column follows from what matched: STOCK_SPECODE4 gives DISCOUNT4,
                    // the group code DISCOUNT2, the rest DISCOUNT1. This is an exact comparison,
                    // so a code such as "ABC%" that matched through LIKE normally ends in
                    // DISCOUNT1.
                    if (metin(m.value(L("STOCK_SPECODE4"))) == kod && !baskasinin) {
                        degisen.insert(L("DISCOUNT4"), r);
                    } else if (metin(m.value(L("STOCK_GROUP_CODE"))) == kod && !baskasinin) {
                        degisen.insert(L("DISCOUNT2"), r);
                    } else {
                        degisen.insert(L("DISCOUNT1"), r);
                        degisen.insert(L("CAMPAIGNREFS1"), k.value(L("CAMPCARDREF")));
                    }
                    // Written with each discount, whichever column it went to; the next campaign
                    // line reads it back to see whose rate the line holds. A raised line does not
                    // get it.
                    degisen.insert(L("CMPGLINEREF"), kampanyaRef);
                }
                satirGuncelle(m.value(L("PK_ID")), degisen, hazir);
                // Counts changed lines, not campaign lines: three updated lines are three
                // applications of the code.
                uygulamaSay(kod, k);
            }
        } catch (...) {
            islem.commit();
            throw;
        }
        islem.commit();
    } else if (tur == 3) {
        if (tamsayi(k.value(L("UYG_SAYISI"))) != 0)
            co_return;
        // Because uygulamaSay starts at 0, a code applied once still passes here, and it is
        // stopped from the second application on.
        for (const QVariantMap &s : std::as_const(m_sayaclar))
            if (s.value(L("STOK_KODU")).toString() == kod && s.value(L("UYG_SAYISI")).toLongLong() != 0)
                co_return;
        // This form of the check has no single line to judge: the condition is tested on all the
        // matching lines together.
        if (!replaceConditions(metin(k.value(L("CONDITION"))), cari, eslesen))
            co_return;
        co_await satirGenelOrtakPromosyon(k, 2, cari, detaylar, trCode, mType, eslesen);
        // Counted even when the call above returned without adding an item, as it does for a
        // quantity of 0.
        uygulamaSay(kod, k);
    }
}

// The condition is judged on the lines the caller passed in, while the lines to discount are read
// afresh from the table and so include what the line campaigns have just written.
QCoro::Task<void> BllKampanya::genelKampanya(const QVariantMap &k, const M_CLCARD &cari, const LINE_DETAILS &detaylar,
    const Belge &belge, qint64 trCode, qint64 mType)
{
    if (!genelKampanyaReplaceConditions(metin(k.value(L("CONDITION"))), detaylar))
        co_return;
    const qint64 tur = tamsayi(k.value(L("LINETYPE")));
    if (tur == 1) {
        // Free and raised lines keep what the run gave them; no rate goes past a whole line.
        const BekleyenSatirlar::Kosul bk = belgeKosulu(belge.id, belge.cariRef, belge.araSatisId);
        // ifnull is needed because in SQL a null compared with <> is never true: without it the
        // lines that have no SITEID would be left out of the discount.
        const auto satirlar = m_siparisDetay
                                  .execRawQuery(QStringLiteral("select ") + satirKolonlari
                                          + QStringLiteral(" from M_ORDER_LINE where ") + bk.sql
                                          + QStringLiteral(" and ifnull(SITEID, 0) <> 1"),
                                      bk.degerler)
                                  .value_or(QList<QVariantMap>());
        // All rates are worked out before the first write, so a formula that throws leaves the
        // lines as they were. A result of 120 is cut to 100 here, where satirKampanyasi would
        // raise the price instead.
        QList<QPair<QVariant, double>> oranlar;
        for (const QVariantMap &s : satirlar)
            oranlar.append(
                { s.value(L("PK_ID")), std::min(100.0, satirIndirimiHesapla(metin(k.value(L("FORMULA"))), s)) });
        VeritabaniIslemi islem(veritabani());
        QHash<QString, QSqlQuery> hazir;
        // The rate replaces what DISCOUNT1 held, also a rate from a line campaign; the other
        // discount columns stay. The commit is reached only when each update has succeeded.
        for (const auto &[pk, oran] : std::as_const(oranlar))
            satirGuncelle(pk, { { L("DISCOUNT1"), oran } }, hazir);
        islem.commit();
    } else if (tur == 3) {
        co_await satirGenelOrtakPromosyon(k, 1, cari, detaylar, trCode, mType);
    }
}

// Adds the campaign's free or reduced item to the document. tur is 2 for a line campaign, which
// passes its matching lines, and 1 for a general one, which passes none. Each early return leaves
// the document without a new line.
QCoro::Task<void> BllKampanya::satirGenelOrtakPromosyon(QVariantMap k, int tur, M_CLCARD cari, LINE_DETAILS detaylar,
    qint64 trCode, qint64 mType, std::optional<QList<QVariantMap>> satirSiparisDetaylari)
{
    const QString formul = metin(k.value(L("FORMULA")));
    if (formul.trimmed().isEmpty() || detaylar.DETAYLAR.isEmpty())
        co_return;
    double miktar = 0;
    double yuzde = 100;
    bool sayiMi = false;
    const double duz = formul.trimmed().toDouble(&sayiMi);
    if (sayiMi && std::isfinite(duz)) {
        miktar = duz;
    } else {
        QList<QVariantMap> satirlar;
        // Lines with SITEID 1 are left out, so free and raised goods do not earn further free
        // goods. For a general campaign the list stays empty.
        if (tur == 2)
            for (const QVariantMap &s : satirSiparisDetaylari.value_or(QList<QVariantMap>()))
                if (tamsayi(s.value(L("SITEID"))) != 1)
                    satirlar << s;
        // A formula yields two values: the quantity, 0 when missing, and the percentage, 100 when
        // missing.
        const QVariantMap f = replaceFormulas(formul, satirlar);
        miktar = sayi(ya(f.value(L("FORMULA")), 0.0));
        yuzde = sayi(ya(f.value(L("YUZDELIK")), 100.0));
    }

    // This must run before the quantity is tested, since promosyonUrunu also deletes the free line
    // of an earlier run. If the quantity has dropped to 0 since then, the old line still goes and
    // no new one comes. The negated test stops a NaN as well.
    const std::optional<QVariantMap> bulunan = promosyonUrunu(k, tur, cari, detaylar);
    if (!bulunan || !(miktar > 0))
        co_return;
    QVariantMap urun = *bulunan;
    const M_ORDER_LINE &ilk = detaylar.DETAYLAR.first();
    const qint64 belgeId = ilk.tamsayi(L("ORDFICHEREF")).value_or(-1);
    const qint64 araSatis = ilk.tamsayi(L("ARA_SATIS_ID")).value_or(-1);

    M_ITEM_PRICE_LIST fiyat;
    // The price is looked up only when the customer pays a part of it; at 100 percent the empty
    // price record is passed on.
    if (yuzde < 100)
        fiyat = co_await m_stokFiyat.stokFiyatGetir(
            cari, tamsayi(urun.value(L("LOGICALREF"))), 2, tamsayi(urun.value(L("UNITLINEREF"))), std::nullopt);
    // A cylinder given free is an ordinary item on the document.
    if (metin(urun.value(L("SPECODE"))) == QLatin1String("TUP"))
        urun.insert(L("SPECODE"), QString());
    SiparisDetayEkleSecenekleri s;
    s.mtype = mType;
    s.kampanyaBilgisi = k;
    // Ties the free item to the first matching line through that line's STOCKREF; a general
    // campaign has no such line and gives 0.
    s.parentLineRef = tur == 2 && satirSiparisDetaylari && !satirSiparisDetaylari->isEmpty()
        ? tamsayi(satirSiparisDetaylari->first().value(L("STOCKREF")))
        : 0;
    co_await m_siparisDetay.siparisDetayEkle(urun, cari, belgeId, miktar, fiyat, yuzde, 0, 0, QString(), 1, trCode, 1,
        araSatis, 2, 0, bosVaryant(), 1, 0, 0, 0, s);
}

// Returns the item to add, or nothing when the card is unknown or a free line already stands in
// the way. It is more than a lookup: it deletes rows, so call it only when the campaign is about
// to be applied.
std::optional<QVariantMap> BllKampanya::promosyonUrunu(
    const QVariantMap &k, int tur, const M_CLCARD &cari, const LINE_DETAILS &detaylar)
{
    const auto urunler
        = m_stokKarti.getAll({ { L("LOGICALREF"), k.value(L("ITEMREF")) }, { L("UNITSETREF"), k.value(L("USREF")) },
                                 { L("UNITLINEREF"), k.value(L("UOMREF")) } },
            1);
    // This return comes before the delete, so for an unknown card the lines on the document stay
    // as they are.
    if (urunler.isEmpty())
        return std::nullopt;
    const M_ORDER_LINE &ilk = detaylar.DETAYLAR.first();
    const BekleyenSatirlar::Kosul bk = belgeKosulu(ilk.tamsayi(L("ORDFICHEREF")).value_or(-1),
        cari.deger(L("LOGICALREF")), ilk.deger(L("ARA_SATIS_ID")));
    const QVariantList anahtar = bk.degerler + QVariantList { k.value(L("ITEMREF")), k.value(L("UOMREF")) };
    // The last placeholder is left open on purpose: the delete binds the campaign's code to it and
    // the check below another value. ifnull makes a line without a code equal to an empty text.
    const QString kosul
        = bk.sql + QStringLiteral(" and STOCKREF = ? and UOMREF = ? and SITEID = 1 and ifnull(SPEC_FIELD1, '') = ?");
    const QString kampanyaKodu = metin(k.value(L("CONDITEMCODE")));
    // The free line an earlier run made for this campaign line goes first; a free line of
    // the item that someone else made keeps the campaign from adding another.
    m_siparisDetay.execRawQuery(
        QStringLiteral("delete from M_ORDER_LINE where ") + kosul, QVariantList(anahtar) << kampanyaKodu);
    // For a line campaign the check looks for free lines of the item that carry no campaign code.
    const QString baskaKod = tur == 1 ? kampanyaKodu : QString();
    if (!m_siparisDetay
             .execRawQuery(QStringLiteral("select 1 from M_ORDER_LINE where ") + kosul + QStringLiteral(" limit 1"),
                 QVariantList(anahtar) << baskaKod)
             .value_or(QList<QVariantMap>())
             .isEmpty())
        return std::nullopt;
    return urunler.first();
}

// Builds an update from the map's keys and runs it for one row. The map must hold at least one
// column, or the SQL would have an empty set list; both callers see to that.
void BllKampanya::satirGuncelle(const QVariant &pkId, const QVariantMap &degisen, QHash<QString, QSqlQuery> &hazir)
{
    // Only the columns the run changes; their names are our own.
    QStringList atamalar;
    for (auto it = degisen.cbegin(); it != degisen.cend(); ++it)
        atamalar << it.key() + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("update M_ORDER_LINE set ") + atamalar.join(QStringLiteral(", "))
        + QStringLiteral(" where PK_ID = ?");
    // A QVariantMap is sorted by key, so the same columns give the same text whatever the order
    // they were inserted in, and the statement is prepared only once.
    auto q = hazir.find(sql);
    if (q == hazir.end())
        q = hazir.insert(sql, KavSql::hazirla(veritabani(), sql));
    int i = 0;
    // Walks the map in the same order as the loop that wrote the placeholders, so each value meets
    // its own column. The row's key comes last, for the where clause.
    for (auto it = degisen.cbegin(); it != degisen.cend(); ++it)
        KavSql::bagla(*q, i++, it.value());
    KavSql::bagla(*q, i, pkId);
    KavSql::calistir(*q);
}

// Asks the same service as kampanyaUygula, but with blank customer and item codes and only
// cari_specode5 filled. A failure is logged and gives an empty list here, where the campaign run
// throws.
QCoro::Task<QVariantList> BllKampanya::kampanyaListesiGetir()
{
    KavHttp::Form form;
    for (const char *alan :
        { "cari_kodu", "cari_specode", "cari_specode2", "cari_specode3", "cari_specode4", "malzeme_kodu_array" })
        form.insert(L(alan), QString());
    form.insert(L("cari_specode5"), QStringLiteral("KIRA"));
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Kampanya/UygulanacakKampanyaDetaylari"), form);
    if (cevap.kod() == 99 || cevap.SonucJSON.typeId() != QMetaType::QVariantList) {
        qWarning().noquote() << "Kiralama kampanyaları alınamadı:" << cevap.mesaj();
        co_return QVariantList();
    }
    co_return cevap.SonucJSON.toList();
}

// Builds a complete order from the customer and the totals, posts it with kayitKontrol set, and
// digs the priced items out of the answer. It writes nothing to the local lines; using the items
// is left to the caller.
QCoro::Task<QVariantList> BllKampanya::denemeKaydi(const M_CLCARD &cari, const LINE_DETAILS &d, qint64 trCode)
{
    const QString simdi = KavTarih::simdi().yaz();
    // Starting from an empty record puts the record's own fields into the JSON, also those that
    // are not set below.
    QVariantMap f = M_ORDER_FICHE().toJson();
    const auto c = [&cari](const char *alan) { return cari.deger(L(alan)); };
    f.insert(L("PK_ID"), qint64(-1));
    f.insert(L("LOGICALREF"), qint64(-1));
    f.insert(L("M_TYPE"), qint64(1));
    f.insert(L("TRCODE"), trCode);
    for (const char *alan : { "FICHENO", "DOCODE", "CYPHCODE", "SPECODE", "GENEXP1", "GENEXP2", "GENEXP3", "GENEXP4" })
        f.insert(L(alan), QString());
    for (const char *alan : { "DATE_", "POFFERENDDT", "APPROVEDATE" })
        f.insert(L(alan), simdi);
    f.insert(L("CLIENTREF"), c("LOGICALREF"));
    f.insert(L("CLIENT_CODE"), ya(c("CODE"), QString()));
    f.insert(L("ADDDISCOUNTS"), 0.0);
    f.insert(L("TOTALDISCOUNTS"), d.TOPLAM_ISKONTO);
    f.insert(L("TOTALDISCOUNTED"), d.ARA_TOPLAM);
    f.insert(L("TOTALVAT"), d.TOPLAM_KDV);
    f.insert(L("GROSSTOTAL"), d.TOPLAM);
    f.insert(L("TOTALADDTAX"), d.TOPLAM_EK_VERGI);
    f.insert(L("NETTOTAL"), d.GENEL_TOPLAM);
    // A lineExcTyp of 2 is the case that carries a rate and a foreign total. In any other case
    // both are sent as 0, while a missing rate in case 2 counts as 1.
    const DovizIslem islem = BllDovizCins::dovizHesapla(0, d.GENEL_TOPLAM, true);
    const bool dovizli = islem.lineExcTyp == 2;
    f.insert(L("TRCURR"), ya(islem.doviz.value(L("DovizTipi")), qint64(0)));
    f.insert(L("LINEEXCTYP"), qint64(islem.lineExcTyp));
    f.insert(L("GENEXCTYP"), qint64(islem.lineExcTyp));
    f.insert(L("TRRATE"), dovizli ? sayi(ya(islem.doviz.value(L("EfektifSatis")), 1.0)) : 0.0);
    f.insert(L("TRNET"), dovizli ? islem.tutar : 0.0);
    const DovizIslem rapor = BllDovizCins::dovizHesapla(firmaRaporlamaDovizi(), d.GENEL_TOPLAM, true);
    f.insert(L("REPORTRATE"), sayi(ya(rapor.doviz.value(L("EfektifSatis")), 1.0)));
    // JSON has no way to write infinity or NaN, so such a total is sent as 0.
    f.insert(L("REPORTNET"), std::isfinite(rapor.tutar) ? rapor.tutar : 0.0);
    f.insert(L("PAYMENTTYPE"), ya(c("PAYMENTTYPE"), qint64(0)));
    f.insert(L("PAYDEFREF"), ya(c("PAYMENTREF"), qint64(0)));
    f.insert(L("SHPAGNCOD"), c("DELIVERYFIRM"));
    f.insert(L("SHPTYPCOD"), c("DELIVERYMETHOD"));
    for (const char *alan : { "TRADINGGRP", "EINVOICEID", "PROFILEID", "EINVOICETYP", "SENDMOD", "INSTEADOFDESP" })
        f.insert(L(alan), c(alan));
    f.insert(L("SALESMANREF"), ya(KavLocalStorage().storagePersonelGetirMapped().value(L("SLSMAN_REF")), qint64(-1)));
    for (const char *alan :
        { "SOURCEINDEX", "STATUS", "BRANCH", "DEPARTMENT", "FACTORYNR", "SOURCECOSTGRP", "IS_SYNC" })
        f.insert(L(alan), qint64(0));

    QVariantList satirlar;
    for (const M_ORDER_LINE &s : d.DETAYLAR) {
        const QVariant site = s.deger(L("SITEID"));
        // Only lines with an integer SITEID of 0 are sent. Free and raised lines carry 1 and stay
        // out, and so does a line whose SITEID is missing.
        if (!KavJson::tamsayiMi(site) || site.toLongLong() != 0)
            continue;
        QVariantMap m = s.toJson();
        // The six discounts go out as 0, so rates already on the document do not enter the trial
        // order. Only the copy for the request is changed.
        for (int i = 1; i <= 6; ++i)
            m.insert(QStringLiteral("DISCOUNT%1").arg(i), 0.0);
        // The line travels with its local PK_ID as its LOGICALREF.
        m.insert(L("LOGICALREF"), s.deger(L("PK_ID")));
        satirlar << m;
    }
    const QVariantList govde { QVariantMap { { L("ORDER_FICHE"), f }, { L("ORDER_DETAILS"), satirlar } } };
    KavHttp::Form form;
    form.insert(L("eklenecek_siparisler"), QString::fromUtf8(KavJson::yaz(govde)));
    form.insert(L("kayitKontrol"), QStringLiteral("true"));
    const IslemSonucu cevap = co_await m_http.httpPost(QStringLiteral("/Belge/SiparisKaydet"), form);
    if (cevap.kod() == 99)
        throw KampanyaServisHatasi(QStringLiteral("Deneme kaydı yapılamadı: "), cevap);

    const QVariant rest = yol(yol(cevap.SonucEx, "SiparisIslemleri"), "RestSonuc");
    if (rest.typeId() != QMetaType::QVariantList || rest.toList().isEmpty())
        throw KavHata(QStringLiteral("Deneme kaydının cevabında RestSonuc yok"));
    const QVariant ilk = rest.toList().first();
    if (ilk.typeId() != QMetaType::QVariantMap)
        throw KavHata(QStringLiteral("Deneme kaydının cevabı okunamadı"));
    // SonucMesaji is itself JSON text, a list of Name and Value pairs, and has to be parsed again.
    // When it is missing, the list is empty and the method returns no items.
    const QVariant mesaj = ilk.toMap().value(L("SonucMesaji"));
    const QVariant ciftler = bos(mesaj) ? QVariant(QVariantList()) : KavJson::parse(metin(mesaj).toUtf8());
    if (ciftler.typeId() != QMetaType::QVariantList)
        throw KavHata(QStringLiteral("Deneme kaydının sonucu bir liste değil"));
    for (const QVariant &c : ciftler.toList()) {
        const QVariantMap cift = c.toMap();
        if (metin(cift.value(L("Name"))) != QLatin1String("Result"))
            continue;
        // Value may come as an object or as JSON text holding one; only the text needs another
        // parse. The first pair named Result decides, and later ones are not looked at.
        QVariant deger = cift.value(L("Value"));
        if (deger.typeId() == QMetaType::QString)
            deger = KavJson::parse(deger.toString().toUtf8());
        const QVariant kalemler = yol(yol(deger, "TRANSACTIONS"), "items");
        if (kalemler.typeId() != QMetaType::QVariantList)
            throw KavHata(QStringLiteral("Deneme kaydının kalemleri bir liste değil"));
        co_return kalemler.toList();
    }
    co_return QVariantList();
}
