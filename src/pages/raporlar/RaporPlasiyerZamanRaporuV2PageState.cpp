/*
 * Keeps the filter of the salesman time report as a map whose entries are the request's form
 * fields. The constructor fills it with the given or default dates, tarihDegisti replaces a date,
 * and raporListeMetod writes the chosen salesmen into it before the base runs the request. Dates
 * are held as text, which tarih() reads back for the date fields.
 */
#include "RaporPlasiyerZamanRaporuV2PageState.h"

#include "DenetimRaporOrtak.h"
#include "KavDeger.h"
#include "KavMetin.h"
#include "Ortak.h"

namespace {

// Used both to write and to read the dates, so tarih() gets back what was stored; 5 March 2025 is
// held as "2025/03/05".
const QString gunBicimi = QStringLiteral("yyyy/MM/dd");
// The default range reaches 90 days either side of the opening.
constexpr qint64 doksanGun = 7776000;

RaporTanimi tanimi()
{
    RaporTanimi t;
    t.baslik = L("Raporlar");
    t.yol = L("/Raporlar/PlasiyerZamanRaporu");
    t.yukleme = true;
    // The result code is not looked at: a list in the payload is the rows.
    t.kural = RaporTanimi::Kural::Liste;
    t.arama = RaporTanimi::Arama::Yok;
    t.sutunlar = &RaporPlasiyerZamanRaporuV2PageState::sutunlar;
    return t;
}

} // namespace

RaporPlasiyerZamanRaporuV2PageState::Argumanlar RaporPlasiyerZamanRaporuV2PageState::Argumanlar::haritadan(
    const QVariantMap &a)
{
    Argumanlar r;
    r.satisElemani = KavDeger::tamsayi(a.value(L("satisElemani")), -1);
    r.satisElemanlari = DenetimRaporOrtak::sayiListesi(a.value(L("satisElemanlari")));
    r.tarih1 = DenetimRaporOrtak::tarihArgumani(a, L("tarih1"));
    r.tarih2 = DenetimRaporOrtak::tarihArgumani(a, L("tarih2"));
    return r;
}

RaporPlasiyerZamanRaporuV2PageState::RaporPlasiyerZamanRaporuV2PageState()
    : RaporPlasiyerZamanRaporuV2PageState(Argumanlar {})
{
}

RaporPlasiyerZamanRaporuV2PageState::RaporPlasiyerZamanRaporuV2PageState(Argumanlar a, const QDateTime &simdi)
    : RaporSayfasiBack(tanimi())
    , secilenSatisElemani(a.satisElemani)
    , secilenSatisElemanlari(a.satisElemanlari)
{
    // The constant is in seconds, 90 × 86,400. Opened at noon on 15 June 2025, the range runs from
    // 2025/03/17 to 2025/09/13.
    const QDateTime t1 = a.tarih1.value_or(simdi.addSecs(-doksanGun));
    const QDateTime t2 = a.tarih2.value_or(simdi.addSecs(doksanGun));
    filtre = { { L("tarih1"), t1.toString(gunBicimi) }, { L("tarih2"), t2.toString(gunBicimi) },
        { L("satisElemaniId"), QString::number(secilenSatisElemani) },
        { L("satisElemanIdList"), DenetimRaporOrtak::sikiListe(secilenSatisElemanlari) } };
}

void RaporPlasiyerZamanRaporuV2PageState::plasiyerListeGetir()
{
    satisElemanlari = DenetimRaporOrtak::satisElemanlari();
}

QCoro::Task<bool> RaporPlasiyerZamanRaporuV2PageState::raporListeMetod()
{
    // The choice lives in two members outside the filter; without these inserts the form would
    // still carry the values from construction.
    filtre.insert(L("satisElemaniId"), QString::number(secilenSatisElemani));
    filtre.insert(L("satisElemanIdList"), DenetimRaporOrtak::sikiListe(secilenSatisElemanlari));
    co_return co_await raporGetir();
}

void RaporPlasiyerZamanRaporuV2PageState::satisElemanlariSecildi(const QVariantList &l)
{
    // The list and the single reference change together because the form sends both.
    secilenSatisElemanlari = l;
    secilenSatisElemani = DenetimRaporOrtak::ilkVeyaYok(l);
}

void RaporPlasiyerZamanRaporuV2PageState::tarihDegisti(const QString &anahtar, const QVariant &deger)
{
    QDate d;
    if (deger.typeId() == QMetaType::QDate)
        d = deger.toDate();
    else if (deger.typeId() == QMetaType::QDateTime)
        d = deger.toDateTime().date();
    // A value of another type leaves d invalid, so the filter keeps its earlier date; a date-time
    // loses its time of day.
    if (d.isValid())
        filtre.insert(anahtar, d.toString(gunBicimi));
}

// Gives an invalid date when the key is missing or its text does not fit the format.
QDate RaporPlasiyerZamanRaporuV2PageState::tarih(const QString &anahtar) const
{
    return QDate::fromString(filtre.value(anahtar).toString(), gunBicimi);
}

KavHttp::Form RaporPlasiyerZamanRaporuV2PageState::form() const
{
    KavHttp::Form f;
    // Each filter entry is sent under its own key, so a key added to filtre also reaches the
    // service.
    for (auto it = filtre.cbegin(); it != filtre.cend(); ++it)
        f.insert(it.key(), it.value().toString());
    return f;
}

KwCells RaporPlasiyerZamanRaporuV2PageState::sutunlar()
{
    const EnmCellType s = EnmCellType::string;
    KwCells l = sutunTablosu({ { "Tarih", "TARIHZ", EnmCellType::dateTime }, { "İşlem", "ISLEM", s },
        { "Satış Elemanı", "SATICI_ADI", s }, { "Fiş No", "FISNO", s }, { "Belge No", "BELGENO", s },
        { "Müşteri", "MUSTERI", s }, { "Tutar", "TUTAR", EnmCellType::money }, { "Açıklama", "ACIKLAMA", s },
        { "Geçen Dakika", "GECEN_DAKIKA", s } });
    // Replaces the pattern sutunTablosu gave the date column. It addresses the first cell, so
    // TARIHZ must stay at the head of the table.
    l.first()->format = Ortak::tarihDeseni(true);
    return l;
}
