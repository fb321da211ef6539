/*
 * Keeps the filter for pending order lines, turns it into the request and prepares the answer for
 * display. When rows arrive, satirlarAlindi() drops the discount lines and hucreleriDoldur()
 * writes finished texts into the others; many columns name those texts instead of the raw fields.
 * In both drop-downs and in the request, -1 stands for no choice. The salesman and warehouse lists
 * have to be loaded through their own methods, and plasiyerAdi() finds no name before that.
 */
#include "RaporPlasiyerBazliBekleyenSiparislerPageState.h"

#include "BllDepo.h"
#include "BllSlsman.h"
#include "KavDeger.h"
#include "KavJson.h"
#include "KavMetin.h"
#include "KavTarih.h"
#include "Ortak.h"
#include "Static.h"

namespace {

RaporTanimi tanimi()
{
    RaporTanimi t;
    t.baslik = L("Bekleyen siparişler");
    t.yol = L("/Belge/PlasiyerBazliBekleyenSiparisler");
    t.yukleme = true;
    // The answer's code is not looked at; a payload that is no list keeps the rows.
    t.kural = RaporTanimi::Kural::Liste;
    t.arama = RaporTanimi::Arama::Yok;
    t.sutunlar = &RaporPlasiyerBazliBekleyenSiparislerPageState::sutunlar;
    return t;
}

double sayi(const QVariantMap &s, const char *k, double yoksa = 0)
{
    return KavDeger::sayi(s.value(L(k)), yoksa);
}

QString birim(const QVariantMap &s)
{
    const QVariant v = s.value(L("BIRIM_ADI"));
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// The period starts 31536000 seconds before simdi, which is 365 days of 86400 seconds.
// plasiyerSabit records only whether a reference was given at opening, so a later choice does not
// change it.
RaporPlasiyerBazliBekleyenSiparislerPageState::RaporPlasiyerBazliBekleyenSiparislerPageState(
    std::optional<qint64> ref, std::optional<QList<qint64>> liste, QDateTime simdi)
    : RaporSayfasiBack(tanimi())
    , plasiyerSabit(ref.has_value())
    , salesmanRef(ref)
    , satisElemanIdList(liste.value_or(QList<qint64>()))
    , depoFiltre { { L("NR"), qint64(-1) }, { L("NAME"), L("Seçiniz") } }
    , tarih1(simdi.addSecs(-31536000))
    , tarih2(simdi)
{
}

void RaporPlasiyerBazliBekleyenSiparislerPageState::plasiyerListeGetir()
{
    plasiyerler = BllSlsman().okunurSatisElemanlari(true);
    // The entry's -1 is the value plasiyerSecildi() reads as no salesman.
    plasiyerler.prepend({ { L("LOGICALREF"), qint64(-1) }, { L("DEFINITION_"), Static::getLangData(L("Seçiniz")) } });
}

void RaporPlasiyerBazliBekleyenSiparislerPageState::depoListesiGetir()
{
    depolar = Ortak::makeModifiableResults(BllDepo().getAll());
    depolar.prepend({ { L("NR"), qint64(-1) }, { L("NAME"), Static::getLangData(L("Seçiniz")) } });
}

void RaporPlasiyerBazliBekleyenSiparislerPageState::plasiyerSecildi(const QString &deger)
{
    bool ok = false;
    const qint64 r = deger.toLongLong(&ok);
    // "12" selects salesman 12; "-1", an empty text or "abc" clears the choice.
    if (ok && r != -1)
        salesmanRef = r;
    else
        salesmanRef.reset();
}

void RaporPlasiyerBazliBekleyenSiparislerPageState::depoSecildi(const QString &deger)
{
    bool ok = false;
    const qint64 nr = deger.toLongLong(&ok);
    // Only NR follows the choice. NAME keeps its first text, which form() does not read.
    depoFiltre.insert(L("NR"), ok ? nr : qint64(-1));
}

void RaporPlasiyerBazliBekleyenSiparislerPageState::tarihDegisti(QDateTime &hedef, const QVariant &deger)
{
    // A plain date keeps the time of day: 14:30 stays 14:30 on the new day, while a QDateTime
    // replaces both. The type is tested first because toDate() would also convert text.
    if (deger.typeId() == QMetaType::QDate && deger.toDate().isValid())
        hedef = QDateTime(deger.toDate(), hedef.time());
    else if (deger.typeId() == QMetaType::QDateTime && deger.toDateTime().isValid())
        hedef = deger.toDateTime();
}

KavHttp::Form RaporPlasiyerBazliBekleyenSiparislerPageState::form() const
{
    QStringList l;
    // The references travel as one text: 3 and 7 become "[3, 7]", and an empty list becomes "[]".
    for (qint64 r : satisElemanIdList)
        l << QString::number(r);
    return { { L("salesmanRef"), QString::number(plasiyer()) },
        { L("satisElemanIdList"), L("[") + l.join(L(", ")) + L("]") },
        { L("depoNR"), QString::number(KavDeger::tamsayi(depoFiltre.value(L("NR")), -1)) },
        { L("tarih1"), KavTarih::servisMetni(tarih1) }, { L("tarih2"), KavTarih::servisMetni(tarih2) } };
}

void RaporPlasiyerBazliBekleyenSiparislerPageState::satirlarAlindi()
{
    // Discount lines never show.
    satirlar.removeIf([](const QVariantMap &s) { return KavDeger::tamsayi(s.value(L("LINETYPE")), 0) == 2; });
    // Runs after the removal, so no texts are built for dropped lines, and edits the rows in
    // place.
    for (QVariantMap &s : satirlar)
        hucreleriDoldur(s);
}

double RaporPlasiyerBazliBekleyenSiparislerPageState::kurlu(const QVariantMap &satir, double deger)
{
    const double kur = sayi(satir, "TRRATE");
    // With a TRRATE of 30, 300 becomes 10. A rate that is missing, 1 or lower leaves the value as
    // it is, which also rules out dividing by zero.
    return kur > 1 ? deger / kur : deger;
}

QString RaporPlasiyerBazliBekleyenSiparislerPageState::sevkDurumu(const QVariant &status)
{
    // The page's dot colours follow these codes, so a new case belongs in daire() as well.
    switch (KavDeger::tamsayi(status, 0)) {
    case 1:
        return L("Öneri");
    case 4:
        return L("Sevkedilebilir");
    default:
        return L("Sevkedilemez");
    }
}

QString RaporPlasiyerBazliBekleyenSiparislerPageState::indirimBilgi(const QVariant &json)
{
    // Rates of 10 and 5 read "%10 + %5". An empty field is not parsed and gives an empty text; an
    // entry without a rate still adds its "%".
    const QVariantList l = KavDeger::bos(json) ? QVariantList() : KavJson::metindenListe(json);
    QStringList parcalar;
    for (const QVariant &v : l) {
        const QVariant oran = v.toMap().value(L("INDIRIM_ORANI"));
        parcalar << L("%") + (oran.isNull() ? QString() : oran.toString());
    }
    return parcalar.join(L(" + "));
}

QString RaporPlasiyerBazliBekleyenSiparislerPageState::agirlik(const QVariantMap &satir)
{
    // A UINFO8 of 2.5 and an AMOUNT of 4 give 10. A missing AMOUNT counts as 1, so the weight of
    // one unit shows; a missing UINFO8 gives 0.
    return Ortak::formatMoney(sayi(satir, "UINFO8") * sayi(satir, "AMOUNT", 1));
}

// The texts go under keys of their own and the raw fields stay, so the page's cell builders can
// still read them and a second run gives the same result.
void RaporPlasiyerBazliBekleyenSiparislerPageState::hucreleriDoldur(QVariantMap &s)
{
    const double miktar = sayi(s, "AMOUNT");
    const double net = sayi(s, "LINENET");
    s.insert(L("SEVKEDILEBILIRLIK"), sevkDurumu(s.value(L("STATUS"))));
    s.insert(L("FIS_TURU"), Static::getLangData(KavDeger::tamsayi(s.value(L("TRCODE")), 0) == 2 ? L("Satınalma") : L("Satış")));
    s.insert(L("MIKTAR_BILGI"), QString(Ortak::formatMoney(miktar) + L(" ") + birim(s)));
    // What is still to be shipped: 10 ordered and 4 shipped leave 6. A missing SHIPPEDAMOUNT
    // counts as 0.
    s.insert(L("BEK_MIKTAR"), QString(Ortak::formatMoney(miktar - sayi(s, "SHIPPEDAMOUNT")) + L(" ") + birim(s)));
    // VATINC only chooses the wording; the price itself is not recalculated.
    const QString kdv
        = Static::getLangData(KavDeger::tamsayi(s.value(L("VATINC")), 0) == 1 ? L("kdv dahil") : L("kdv hariç"));
    s.insert(L("BIRIM_FIYAT_BILGI"), QString(Ortak::formatMoney(kurlu(s, sayi(s, "PRICE"))) + L(" (") + kdv + L(") ")));
    s.insert(L("INDIRIM_BILGI"), indirimBilgi(s.value(L("INDIRIM_SATIRLARI_JSON"))));
    // A line without a quantity has no unit price to show.
    s.insert(L("NET_FIYAT_BILGI"), Ortak::formatMoney(miktar != 0 ? kurlu(s, net / miktar) : 0.0));
    // LINENET covers the whole line: with a net of 90, a quantity of 3 and no rate, the unit text
    // above shows 30 and this one 90.
    s.insert(L("SATIR_TOPLAM_BILGI"), Ortak::formatMoney(kurlu(s, net)));
}

QString RaporPlasiyerBazliBekleyenSiparislerPageState::plasiyerAdi(const QVariant &ref) const
{
    if (KavDeger::bos(ref))
        return {};
    // The two fallbacks differ on purpose: an unreadable reference (-2) matches neither an
    // unreadable entry (-3) nor the -1 entry at the top.
    const qint64 r = KavDeger::tamsayi(ref, -2);
    for (const QVariantMap &p : plasiyerler)
        if (KavDeger::tamsayi(p.value(L("LOGICALREF")), -3) == r)
            return p.value(L("DEFINITION_")).toString();
    return {};
}

// The order matters, because durumYap() on the page sets cell builders by position. "T. Ağırlık"
// names no field; its text comes from agirlik() through such a builder.
KwCells RaporPlasiyerBazliBekleyenSiparislerPageState::sutunlar()
{
    return RaporSayfasiBack::sutunTablosu({ { "", "SEVKEDILEBILIRLIK", EnmCellType::string, 50 },
        { "Fiş Türü", "FIS_TURU" }, { "Fiş bilgisi", "SIPARIS_FIS_NO" }, { "Ürün", "IS_DEFINITION" },
        { "Müşteri", "CARI_UNVAN" }, { "Miktar", "MIKTAR_BILGI" }, { "Bek. Miktar", "BEK_MIKTAR" },
        { "Birim fiyat", "BIRIM_FIYAT_BILGI" }, { "İndirim", "INDIRIM_BILGI" }, { "Net fiyat", "NET_FIYAT_BILGI" },
        { "Tutar", "SATIR_TOPLAM_BILGI" }, { "Döviz", "DOVIZ_ADI" }, { "T. Ağırlık", "" },
        { "Plasiyer", "SALESMANREF" } });
}
