/*
 * Fetches the due-date figures and shapes them for the report page. vadeRaporuGetir posts the form
 * from istek, checks that the answer is a list and has toplamlarla build the rows, which end in a
 * totals row marked by CARDREF -1. The page then uses the static helpers on single rows: gecenGun
 * for the day count, toplamSatiri to tell totals from customers and smsIstegi to fill a notice.
 */
#include "VadeRaporlariPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "RaporlarBack.h"
#include "Static.h"

#include <algorithm>

const QStringList &VadeRaporlariPageState::tutarAnahtarlari()
{
    static const QStringList l { L("Borc_Bakiyesi"), L("Borc_Gunu_Gecen"), L("Borc_Gunu_Gelmeyen"),
        L("Alacak_Bakiyesi"), L("Alacak_Gunu_Gecen"), L("Alacak_Gunu_gelmeyen") };
    return l;
}

KavHttp::Form VadeRaporlariPageState::istek(const QString &aranan)
{
    // The service reads these fixed values as "no filter".
    return { { L("aranan"), aranan }, { L("specode"), QString() }, { L("specode2"), QString() },
        { L("tarih1"), L("2021-12-08") }, { L("tarih2"), L("2021-12-08") }, { L("module_nr"), L(" -1") },
        { L("iptal"), L("-1") }, { L("aktiflik"), L("-1") }, { L("ulke"), QString() }, { L("sehir"), QString() },
        { L("cari_id"), L("-1") }, { L("satis_personel_id"), L("-1") } };
}

QList<QVariantMap> VadeRaporlariPageState::toplamlarla(const QList<QVariantMap> &cevap)
{
    // The sums start at 0.0, so an empty answer still yields one row, the totals row with zero
    // amounts.
    QVariantMap toplam { { L("CARDREF"), qint64(-1) }, { L("NAME"), Static::getLangData(L("Toplamlar")) } };
    for (const QString &k : tutarAnahtarlari())
        toplam.insert(k, 0.0);
    QList<QVariantMap> l;
    for (const QVariantMap &s : cevap) {
        for (const QString &k : tutarAnahtarlari())
            toplam.insert(k, toplam.value(k).toDouble() + RaporOrtak::tutar(s.value(k)));
        if (KavDeger::tamsayi(s.value(L("CARDREF")), 0) != -1)
            l << s;
    }
    l << toplam;
    return l;
}

// Uses members after the wait, so the caller must keep this object alive until the task ends.
QCoro::Task<bool> VadeRaporlariPageState::vadeRaporuGetir(QString aranan)
{
    HttpPostSecenekleri s;
    s.showLoading = true;
    const IslemSonucu c = co_await m_http.httpPost(L("/Raporlar/VadeRaporu"), istek(aranan), s);
    hataNedeni.clear();
    if (c.SonucJSON.typeId() != QMetaType::QVariantList) {
        hataNedeni = RaporlarBack::hataNedeni(c);
        co_return false;
    }
    QList<QVariantMap> cevap;
    for (const QVariant &v : c.SonucJSON.toList())
        cevap << v.toMap();
    satirlar = toplamlarla(cevap);
    co_return true;
}

// Negative means past due. "05.03.2024" is turned round to 2024-03-05; seen on 8 March at 10:00,
// that midnight lies 3 days 10 hours back, which gives -3. "10.03.2024" lies 1 day 14 hours ahead
// and gives 1.
qint64 VadeRaporlariPageState::gecenGun(const QString &ortalamaVade, const QDateTime &simdi)
{
    QStringList parcalar = ortalamaVade.split(QLatin1Char('.'));
    std::reverse(parcalar.begin(), parcalar.end());
    const QDate gun = QDate::fromString(parcalar.join(QLatin1Char('-')), L("yyyy-MM-dd"));
    const QDateTime hedef = gun.isValid() ? gun.startOfDay() : simdi;
    return simdi.msecsTo(hedef) / (24LL * 60 * 60 * 1000);
}

// A missing CARDREF reads as 0 and counts as a totals row too, so such a row is left out of the
// footer count and gets no notice.
bool VadeRaporlariPageState::toplamSatiri(const QVariantMap &s)
{
    return KavDeger::tamsayi(s.value(L("CARDREF")), 0) < 1;
}

RaporOrtak::SmsIstegi VadeRaporlariPageState::smsIstegi(const QVariantMap &s)
{
    const auto para = [&s](const char *k) { return Ortak::formatMoney(QVariant(RaporOrtak::tutar(s.value(L(k))))); };
    RaporOrtak::SmsIstegi i;
    i.sablonAnahtari = L("VADE_BILDIRIM_SABLONU");
    i.cariId = KavDeger::tamsayi(s.value(L("CARDREF")), -1);
    i.cariAdi = KavDeger::bos(s.value(L("NAME"))) ? QString() : s.value(L("NAME")).toString();
    // The notice carries the debit side alone; credit amounts are not handed over.
    i.degerler = { { L("#Tutar#"), para("Borc_Bakiyesi") }, { L("#GunuGelmeyenTutar#"), para("Borc_Gunu_Gelmeyen") },
        { L("#GunuGecenTutar#"), para("Borc_Gunu_Gecen") } };
    return i;
}
