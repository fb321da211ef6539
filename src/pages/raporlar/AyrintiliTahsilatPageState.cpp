/*
 * Holds the filter and rows of the open-item report and turns a row into an SMS request. A query
 * sends the search text, the chosen salesmen, the side and both dates, and replaces the rows only
 * when an answer with rows comes back. The first such answer also supplies the salesmen to choose
 * from, which later, possibly narrower, answers leave alone.
 */
#include "AyrintiliTahsilatPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "RaporCercevesi.h"

namespace {

QString metin(const QVariant &v)
{
    return KavDeger::bos(v) ? QString() : v.toString();
}

} // namespace

AyrintiliTahsilatPageState::AyrintiliTahsilatPageState(
    qint64 satisElemaniId, QList<qint64> satisElemaniListesi, int tur, bool smsModu)
    : tur(tur)
    , smsModu(smsModu)
    , satisElemaniId(satisElemaniId)
    , secilenler(std::move(satisElemaniListesi))
{
    // The range runs from 1 January of this year to 1 January of the next: opened in 2025, it is
    // 2025-01-01 to 2026-01-01, both at midnight.
    const int yil = QDate::currentDate().year();
    tarih1 = QDateTime(QDate(yil, 1, 1), QTime(0, 0));
    tarih2 = QDateTime(QDate(yil + 1, 1, 1), QTime(0, 0));
}

QString AyrintiliTahsilatPageState::baslikAnahtari() const
{
    return tur != 0 ? L("ayrintili_odeme") : L("ayrintili_tahsilat");
}

QCoro::Task<bool> AyrintiliTahsilatPageState::ayrintiliTahsilatGetir()
{
    const auto cevap = co_await raporCalistir(
        back.getAyrintiliTahsilatOdeme(aranan, satisElemaniId, secilenler, tur, tarih1, tarih2), &hataNedeni);
    if (!cevap)
        co_return false;
    if (ilkSorgu) {
        satisElemanlari.clear();
        // Grouping by SALESMANREF gives one entry for each salesman, however many rows he has.
        for (const QVariantMap &g : RaporOrtak::grupla(*cevap, L("SALESMANREF")))
            satisElemanlari << QVariantMap { { L("SLSMAN_REF"), g.value(L("SALESMANREF")) },
                { L("CLIENT_NAME"), g.value(L("SALESMAN_NAME")) } };
    }
    // The search text serves one successful query; after a failure it is still there for the
    // retry.
    aranan.clear();
    satirlar = *cevap;
    ilkSorgu = false;
    co_return true;
}

void AyrintiliTahsilatPageState::satisElemanlariSecildi(const QVariantList &secilen)
{
    secilenler.clear();
    for (const QVariant &v : secilen) {
        bool sayi = false;
        // An entry that does not read as a whole number becomes -1, so "12", "x" gives the list
        // 12, -1 and the salesman 12.
        const qint64 n = v.toString().toLongLong(&sayi);
        secilenler << (sayi ? n : -1);
    }
    satisElemaniId = secilenler.isEmpty() ? -1 : secilenler.first();
}

RaporOrtak::SmsIstegi AyrintiliTahsilatPageState::smsIstegi(const QVariantMap &s)
{
    RaporOrtak::SmsIstegi i;
    i.sablonAnahtari = L("KAPANMAYAN_FATURA_BILDIRIM_SABLONU");
    // A row without a readable customer id gives -1.
    i.cariId = KavDeger::tamsayi(s.value(L("CARI_ID")), -1);
    i.cariAdi = metin(s.value(L("CARI_UNVAN")));
    // The amount in the message is the remainder still open (KALAN), not the full amount of the
    // item.
    i.degerler = { { L("#Tutar#"), Ortak::formatMoney(QVariant(RaporOrtak::tutar(s.value(L("KALAN"))))) },
        { L("#FisNo#"), metin(s.value(L("FISNO"))) } };
    return i;
}
