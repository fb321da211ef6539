/*
 * Holds the data of the turnover report and the rules for reading it. One query returns sales and
 * purchases together, and the static helpers split the rows by TUR_ID for the tables and the sums.
 */
#include "AlimSatimRaporlariPageState.h"

#include "KavDeger.h"
#include "KavLocalStorage.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "RaporCercevesi.h"

namespace {

// True when TUR_ID is a number equal to tur. An empty value matches neither kind, so it is not
// mistaken for 0, the sales.
bool turu(const QVariantMap &s, int tur)
{
    const QVariant t = s.value(L("TUR_ID"));
    bool sayi = false;
    const double n = t.toDouble(&sayi);
    return !KavDeger::bos(t) && sayi && n == tur;
}

QString yazi(const QVariant &v)
{
    return KavDeger::bos(v) ? QString() : RaporlarBack::metin(v);
}

} // namespace

AlimSatimRaporlariPageState::AlimSatimRaporlariPageState(
    qint64 satisElemaniId, std::optional<QList<qint64>> satisElemaniListesi)
    : satisElemaniId(satisElemaniId)
    , secilenler(satisElemaniListesi.value_or(QList<qint64>()))
{
}

bool AlimSatimRaporlariPageState::yonetici()
{
    return KavDeger::tamsayi(KavLocalStorage().storagePersonelGetirMapped().value(L("AUTH_ID"))) == 1;
}

QList<QVariantMap> AlimSatimRaporlariPageState::tabloSatirlari(const QList<QVariantMap> &satirlar, int tur)
{
    QList<QVariantMap> l;
    for (const QVariantMap &s : satirlar) {
        if (!turu(s, tur))
            continue;
        QVariantMap r = s;
        // An empty month or year leaves its side blank: without AY, the year 2024 gives "/2024".
        r.insert(L("DONEM"), QString(yazi(s.value(L("AY"))) + L("/") + yazi(s.value(L("YIL")))));
        l << r;
    }
    return l;
}

double AlimSatimRaporlariPageState::toplam(const QList<QVariantMap> &satirlar, int tur, const QString &alan)
{
    double t = 0;
    for (const QVariantMap &s : satirlar) {
        if (!turu(s, tur))
            continue;
        const QVariant v = s.value(alan);
        // A missing or null amount is handed over as empty text.
        t += Ortak::inputFormatMoney(!v.isValid() || v.isNull() ? QString() : v.toString());
    }
    return t;
}

QCoro::Task<bool> AlimSatimRaporlariPageState::alimSatimRaporlariGetir()
{
    // A failure returns before satirlar is assigned, so the previous rows survive.
    const auto cevap = co_await raporCalistir(back.getAlimSatimRaporlari(satisElemaniId, secilenler), &hataNedeni);
    if (!cevap)
        co_return false;
    satirlar = *cevap;
    co_return true;
}

void AlimSatimRaporlariPageState::satisElemanlariGetir()
{
    satisElemanlari = back.kullanici().okunurKullanicilar(true);
}

// Replaces the filter. Entries that are not whole numbers are dropped: "12", "x", "7" leaves 12
// and 7.
void AlimSatimRaporlariPageState::satisElemanlariSecildi(const QVariantList &secilen)
{
    secilenler.clear();
    for (const QVariant &v : secilen) {
        bool sayi = false;
        const qint64 n = v.toString().toLongLong(&sayi);
        if (sayi)
            secilenler << n;
    }
}
