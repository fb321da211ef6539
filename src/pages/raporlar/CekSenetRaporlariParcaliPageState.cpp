/*
 * Fetches and prepares the rows of the part-payment report and the payments of one cheque or bill.
 * A run sends its request, leaves the old rows in place on refusal, and otherwise passes the
 * answer through hazirla, which adds the derived values, before storing it. The column lists name
 * those added keys, so hazirla and sutunlar have to change together. Paid sums and amounts are
 * compared in whole millionths.
 */
#include "CekSenetRaporlariParcaliPageState.h"

#include "CekSenetRaporlariPageState.h"
#include "KavDeger.h"
#include "KavMetin.h"
#include "KwTema.h"
#include "RaporCercevesi.h"
#include "RaporSayfasiBack.h"
#include "Static.h"

#include <QLabel>
#include <cmath>

namespace {

// An amount in millionths.
qint64 milyonda(const QVariant &v)
{
    // Rounds rather than truncates, since a product such as 400.05 x 1e6 may land just beside
    // 400050000.
    return std::llround(KavDeger::sayi(v, 0) * 1e6);
}

} // namespace

CekSenetRaporlariParcaliPageState::CekSenetRaporlariParcaliPageState(qint64 cariId, const QDateTime &acilis)
    : cariId(cariId)
    , filtre(CekSenetRaporlariPageState::ilkFiltre(acilis))
{
}

double CekSenetRaporlariParcaliPageState::kalan(const QVariantMap &satir)
{
    // 1000100000 less 400050000 gives 600050000, divided back to 600.05. An overpaid row comes out
    // below 0.
    return double(milyonda(satir.value(L("TUTAR"))) - milyonda(satir.value(L("TOPLAM_ODENEN")))) / 1e6;
}

QColor CekSenetRaporlariParcaliPageState::kalanRengi(const QVariantMap &satir)
{
    const qint64 odenen = milyonda(satir.value(L("TOPLAM_ODENEN")));
    // Tested before full payment, so a row with amount 0 and nothing paid is red, not green. With
    // TUTAR 1000, 400 paid gives orange and 1000 paid gives green.
    if (odenen <= 0)
        return KwTema::kirmizi();
    if (odenen >= milyonda(satir.value(L("TUTAR"))))
        return KwTema::yesil();
    return KwTema::turuncu();
}

bool CekSenetRaporlariParcaliPageState::parcali(const QVariantMap &satir)
{
    // The flag alone decides; a row with nothing left to pay still counts as part-paid if it holds
    // 1.
    return KavDeger::tamsayi(satir.value(L("PARTIAL_")), 0) == 1;
}

QList<QVariantMap> CekSenetRaporlariParcaliPageState::hazirla(QList<QVariantMap> satirlar)
{
    for (QVariantMap &s : satirlar) {
        s.insert(L("KALAN"), kalan(s));
        s.insert(L("ODEME_SEKLI"), Static::getLangData(parcali(s) ? L("Parçalı") : L("Normal")));
    }
    return satirlar;
}

KwCells CekSenetRaporlariParcaliPageState::sutunlar()
{
    auto kalanSutunu = std::make_shared<KwCell>(L("Kalan"), L("KALAN"), EnmCellType::money);
    // The builder works the text out from TUTAR and TOPLAM_ODENEN itself and does not read the
    // stored KALAN. The label has no parent, so whoever calls the builder has to take it over.
    kalanSutunu->cellBuilder = [](const QVariantMap &s) -> QWidget * {
        auto *l = new QLabel(Ortak::formatMoney(QVariant(kalan(s))));
        l->setObjectName(L("kalanHucresi"));
        l->setStyleSheet(L("color: %1; font-weight: bold;").arg(kalanRengi(s).name()));
        return l;
    };
    auto sekil = std::make_shared<KwCell>(L("Ödeme şekli"), L("ODEME_SEKLI"));
    sekil->cellBuilder = [](const QVariantMap &s) -> QWidget * {
        // Worked from the flag again; the text must match what hazirla stores, or sorting and
        // display part ways.
        const bool p = parcali(s);
        auto *l = new QLabel(Static::getLangData(p ? L("Parçalı") : L("Normal")));
        l->setObjectName(L("odemeSekliHucresi"));
        l->setStyleSheet(L("color: %1; font-weight: bold;").arg((p ? KwTema::kirmizi() : KwTema::mavi()).name()));
        return l;
    };
    return { std::make_shared<KwCell>(L("Tür"), L("TUR_ADI")), std::make_shared<KwCell>(L("Müşteri"), L("MUSTERI")),
        std::make_shared<KwCell>(L("Numara"), L("NUMARA")),
        RaporSayfasiBack::tarihSutunu(L("İşlem Tarihi"), L("ISLEM_TARIHI")),
        RaporSayfasiBack::tarihSutunu(L("Vade Tarihi"), L("VADE_TARIHI")),
        std::make_shared<KwCell>(L("Durum"), L("SON_DURUMU")),
        std::make_shared<KwCell>(L("Tutar"), L("TUTAR"), EnmCellType::money),
        std::make_shared<KwCell>(L("Ödenen"), L("TOPLAM_ODENEN"), EnmCellType::money), kalanSutunu, sekil };
}

QCoro::Task<bool> CekSenetRaporlariParcaliPageState::getCekSenetRaporlariParcali(QString aranan)
{
    const QDateTime t1 = filtre.value(L("tarih1")).toDateTime();
    const QDateTime t2 = filtre.value(L("tarih2")).toDateTime();
    const qint64 tur = KavDeger::tamsayi(filtre.value(L("turID")), -1);
    const qint64 durum = KavDeger::tamsayi(filtre.value(L("durumID")), -1);
    const auto rows
        = co_await raporCalistir(back.cekSenetHareketleriGetirParcali(aranan, t1, t2, tur, durum, cariId), &hataNedeni);
    if (!rows)
        co_return false;
    satirlar = hazirla(*rows);
    co_return true;
}

CekSenetParcaliOdemeHareketleriPageState::CekSenetParcaliOdemeHareketleriPageState(QVariantMap satir)
    : satir(std::move(satir))
{
}

QList<QVariantMap> CekSenetParcaliOdemeHareketleriPageState::hazirla(QList<QVariantMap> hareketler)
{
    for (QVariantMap &h : hareketler) {
        // A missing PAYTYPE counts as 0 and so reads KASA; 2 reads BANKA.
        const QVariant ad = h.value(KavDeger::tamsayi(h.value(L("PAYTYPE")), 0) <= 1 ? L("KASA") : L("BANKA"));
        h.insert(L("KASA_BANKA"), KavDeger::bos(ad) ? QString() : ad.toString());
    }
    return hareketler;
}

KwCells CekSenetParcaliOdemeHareketleriPageState::sutunlar()
{
    return { RaporSayfasiBack::tarihSutunu(L("İşlem Tarihi"), L("DATE_")),
        std::make_shared<KwCell>(L("Numara"), L("PORTFOYNO")), std::make_shared<KwCell>(L("Tür"), L("ISLEM_TURU")),
        std::make_shared<KwCell>(L("Kasa/Banka"), L("KASA_BANKA")),
        std::make_shared<KwCell>(L("Tutar"), L("AMOUNT"), EnmCellType::money) };
}

QCoro::Task<bool> CekSenetParcaliOdemeHareketleriPageState::parcaliCekSenetHareketleriMetod()
{
    const KavHttp::Form form { { L("csID"), RaporlarBack::metin(satir.value(L("LOGICALREF"))) } };
    const IslemSonucu s = co_await http.httpPost(L("/Raporlar/CeksenetParcaliOdemeHareketleri"), form);
    // Cleared before the check, so a good run leaves no reason from an earlier failure.
    hataNedeni.clear();
    // An empty list passes and empties the movements; a missing payload or one of another type
    // counts as refused.
    if (s.SonucJSON.typeId() != QMetaType::QVariantList) {
        hataNedeni = RaporlarBack::hataNedeni(s);
        co_return false;
    }
    QList<QVariantMap> l;
    for (const QVariant &v : s.SonucJSON.toList())
        l << v.toMap();
    hareketler = hazirla(l);
    co_return true;
}
