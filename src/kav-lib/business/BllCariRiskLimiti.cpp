/*
 * Judges a document's amount against the room left in the customer's risk record and answers with
 * {SONUC, LIMIT}. cariRiskKontrol fetches the record from the service, takes the balance from the
 * local card and hands both to riskHesapla, which does the arithmetic without any call of its own.
 * Exceptions carry failures from either place to one catch, after which the user is alerted and
 * the document is let through. A missing figure is treated as such a failure, while a missing
 * switch only leaves its check off.
 */
#include "BllCariRiskLimiti.h"

#include "BllCariKart.h"
#include "KavDiyalog.h"
#include "KavHata.h"
#include "KavJson.h"
#include "Static.h"

#include <QDebug>
#include <QStringList>

namespace {

QVariantMap sonuc(qint64 kod, double limit)
{
    return { { QStringLiteral("SONUC"), kod }, { QStringLiteral("LIMIT"), limit } };
}

// A missing or non-numeric figure throws instead of counting as 0, because a limit or total
// silently read as 0 would shift the room and change the verdict.
double rakam(const QVariantMap &r, const char *ad)
{
    const QVariant v = r.value(QLatin1String(ad));
    if (!KavJson::sayiMi(v))
        throw KavHata(QStringLiteral("Risk bilgisi eksik: ") + QLatin1String(ad));
    return v.toDouble();
}

// Switches and action codes: anything but the integer 1 leaves a kind unjudged.
qint64 tamsayi(const QVariantMap &r, const char *ad)
{
    const QVariant v = r.value(QLatin1String(ad));
    return KavJson::sayiMi(v) ? qint64(v.toDouble()) : 0;
}

// Only a stored boolean true turns a setting on; a number 1, a text "true" or an absent key leaves
// it off.
bool acik(const char *ad)
{
    const QVariant v = Static::ayarlarJsonSistem().value(QLatin1String(ad));
    return v.typeId() == QMetaType::Bool && v.toBool();
}

// Unlike rakam, this takes an absent or non-numeric value as 0; it serves the local card's DEBIT
// and CREDIT.
double sayi(const QVariant &v)
{
    return KavJson::sayiMi(v) ? v.toDouble() : 0.0;
}

} // namespace

QVariantMap BllCariRiskLimiti::riskHesapla(
    const QVariantMap &r, double bakiye, qint64 mType, double tutar, qint64 islem)
{
    // L, B and riskToplami combine the same eight groups with the same signs: the CSTCS figures
    // are subtracted, the others added. They are read before the kind is looked at, so a missing
    // one throws even for a kind that is not judged.
    const double L = rakam(r, "ACCRISKLIMIT") - rakam(r, "CSTCSRISKLIMIT") + rakam(r, "MYCSRISKLIMIT")
        + rakam(r, "DESPRISKLIMIT") + rakam(r, "ORDRISKLIMIT") + rakam(r, "ORDRISKLIMITSUGG")
        - rakam(r, "CSTCSCIRORISKLIMIT") + rakam(r, "DESPRISKLIMITSUG");
    const double B = rakam(r, "ACCRSKBLNCED") - rakam(r, "CSTCSRSKBLNCED") + rakam(r, "MYCSRSKBLNCED")
        + rakam(r, "DESPRSKBLNCED") + rakam(r, "ORDRSKBLNCED") + rakam(r, "ORDRSKBLNCEDSUG")
        - rakam(r, "CSTCSCIRORSKBLNCED") + rakam(r, "DESPRSKBLNCEDSUG");
    const double riskToplami = rakam(r, "ACCRISKTOTAL") - rakam(r, "CSTCSOWNRISKTOTAL") + rakam(r, "MYCSRISKTOTAL")
        + rakam(r, "DESPRISKTOTAL") + rakam(r, "ORDRISKTOTAL") + rakam(r, "ORDRISKTOTALSUGG")
        - rakam(r, "CSTCSCIRORISKTOTAL") + rakam(r, "DESPRISKTOTALSUG");
    // The balance can replace the summed risk only in the general room; a kind's own room below
    // still uses the totals of the record.
    const double R = acik("RISK_KONTROL_BAKIYE_UZERINDEN") ? bakiye : riskToplami;
    const double genelAlan = L + B - R;

    const char *anahtar = nullptr;
    const char *eylem = nullptr;
    double kendiAlani = 0;
    // Each branch picks the kind's switch, its over-limit action and its own room, which is limit
    // plus B-figure minus total. For mType 2 with limit 1000, ACCRSKBLNCED 200 and total 900 the
    // room is 300.
    if (mType == 1 && islem == 1) {
        anahtar = "RISKTYPES6";
        eylem = "ORDRISKOVERSUGG";
        kendiAlani = rakam(r, "ORDRISKLIMITSUGG") + rakam(r, "ORDRSKBLNCEDSUG") - rakam(r, "ORDRISKTOTALSUGG");
    } else if (mType == 1 && islem == 4) {
        anahtar = "RISKTYPES5";
        eylem = "ORDRISKOVER";
        kendiAlani = rakam(r, "ORDRISKLIMIT") + rakam(r, "ORDRSKBLNCED") - rakam(r, "ORDRISKTOTAL");
    } else if (mType == 2) {
        anahtar = "RISKTYPES1";
        eylem = "ACCRISKOVER";
        kendiAlani = rakam(r, "ACCRISKLIMIT") + rakam(r, "ACCRSKBLNCED") - rakam(r, "ACCRISKTOTAL");
        // For this kind the two switches narrow the room further: with a room of 300 and
        // CSTCSOWNRISKTOTAL 50, CSDOWNSRISK 1 leaves 250.
        if (tamsayi(r, "CSDOWNSRISK") == 1)
            kendiAlani -= rakam(r, "CSTCSOWNRISKTOTAL");
        if (tamsayi(r, "CSCIRODOWNSRISK") == 1)
            kendiAlani -= rakam(r, "CSTCSCIRORISKTOTAL");
    } else if (mType == 3) {
        anahtar = "RISKTYPES4";
        eylem = "DESPRISKOVER";
        kendiAlani = rakam(r, "DESPRISKLIMIT") + rakam(r, "DESPRSKBLNCED") - rakam(r, "DESPRISKTOTAL");
    }
    // No key means that no branch matched, for example mType 1 with islem 2. Such a document
    // passes, as does one whose switch is not 1.
    if (!anahtar || tamsayi(r, anahtar) != 1)
        return sonuc(0, 0.0);
    // RISKCTRLTYPE 0 judges by the general room, and so does an absent one, since tamsayi then
    // gives 0.
    const double alan = tamsayi(r, "RISKCTRLTYPE") == 0 ? genelAlan : kendiAlani;
    // An amount equal to the room still fits: with room 300, 300 passes and 301 goes on to the
    // action code.
    if (!(alan < tutar))
        return sonuc(0, 0.0);
    // The action is needed only once the amount is over. Its absence throws, as a default of 0
    // would read as "fits".
    const QVariant kod = r.value(QLatin1String(eylem));
    if (!KavJson::sayiMi(kod))
        throw KavHata(QStringLiteral("Risk bilgisi eksik: ") + QLatin1String(eylem));
    return sonuc(qint64(kod.toDouble()), alan);
}

QCoro::Task<QVariantMap> BllCariRiskLimiti::cariRiskKontrol(
    qint64 cariRef, qint64 mType, double tutar, qint64 islem, bool kontrol, qint64 ek)
{
    if (!kontrol || ek > 0 || !acik("RISK_KONTROL_DURUMU"))
        co_return sonuc(0, 0.0);

    // C++ does not allow co_await inside a catch handler, so the text is kept here and the alert
    // is shown after the block.
    QString hata;
    try {
        KavHttp::Form form;
        form.insert(QStringLiteral("cariID"), QString::number(cariRef));
        HttpPostSecenekleri secenekler;
        secenekler.showLoading = true;
        secenekler.text = Static::getLangData(QStringLiteral("Risk kontrolü yapılıyor, lütfen bekleyiniz."));
        const IslemSonucu cevap
            = co_await m_http.httpPost(QStringLiteral("/Musteri/CariRiskLimitiGetir"), form, secenekler);
        if (cevap.kod() == 99)
            throw KavHata(QStringLiteral("Risk bilgisi alınamadı: ") + cevap.mesaj());
        const QVariant liste = cevap.SonucJSON;
        if (liste.typeId() != QMetaType::QVariantList || liste.toList().isEmpty())
            throw KavHata(QStringLiteral("Risk bilgisi bir liste değil"));
        const QVariant ilk = liste.toList().first();
        // An empty first row means there is nothing to judge and passes without the alert, unlike
        // a first row of another type, which throws.
        if (!ilk.isValid() || ilk.isNull() || (ilk.typeId() == QMetaType::QVariantMap && ilk.toMap().isEmpty()))
            co_return sonuc(0, 0.0);
        if (ilk.typeId() != QMetaType::QVariantMap)
            throw KavHata(QStringLiteral("Risk bilgisi bir kayıt değil"));
        const auto kartlar = BllCariKart().getAll({ { QStringLiteral("LOGICALREF"), cariRef } }, 1);
        if (kartlar.isEmpty())
            throw KavHata(QStringLiteral("Cari yerelde yok"));
        // DEBIT 500 and CREDIT 200 give a balance of 300.
        const double bakiye = sayi(kartlar.first().value(QStringLiteral("DEBIT")))
            - sayi(kartlar.first().value(QStringLiteral("CREDIT")));
        co_return riskHesapla(ilk.toMap(), bakiye, mType, tutar, islem);
    } catch (const std::exception &e) {
        hata = QString::fromUtf8(e.what());
    }
    qWarning().noquote() << "Risk kontrolü:" << hata;
    co_await KavDiyalog::aktif().showAlert(Static::getLangData(QStringLiteral("Uyarı")),
        Static::getLangData(QStringLiteral(
            "Risk kontrolü için sunucu ile bağlantı sağlanamadı. Fakat işlem başarılı bir şekilde tamamlandı.")),
        false);
    co_return sonuc(0, 0.0);
}
