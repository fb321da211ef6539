/*
 * Fetches the lines of one ERP order and adds up their sales, cost and profit. detayListele waits
 * for the service, keeps the entries that are objects and hands them to ozet, which returns the
 * lines and sums in one map. The remaining functions are static and work on a single line or order
 * row, so the table model and the page share the same rules for status, colour and rates.
 */
#include "BelgeDetaySistemBack.h"

#include "KavHttp.h"
#include "KavJson.h"
#include "Ortak.h"

#include <QDebug>

namespace {

bool var(const QVariant &v)
{
    return v.isValid() && !v.isNull();
}

double sayi(const QVariant &v)
{
    return var(v) ? v.toDouble() : 0;
}

QString metin(const QVariant &v)
{
    return var(v) ? v.toString() : QString();
}

} // namespace

BelgeDetaySistemBack::BelgeDetaySistemBack(QObject *parent)
    : QObject(parent)
{
}

QCoro::Task<QVariantMap> BelgeDetaySistemBack::detayListele(qint64 siparisRef)
{
    const KavHttp::Form form { { QStringLiteral("orfiche_ref"), QString::number(siparisRef) } };
    // the frame owns the client: the call may outlive this object
    KavHttp http;
    const IslemSonucu s = co_await http.httpPost(QStringLiteral("/Belge/LogoSiparisDetaylari"), form);
    QVariantList satirlar;
    if (s.SonucJSON.typeId() == QMetaType::QVariantList) {
        for (const QVariant &v : s.SonucJSON.toList())
            if (v.typeId() == QMetaType::QVariantMap)
                satirlar << v;
    } else {
        // A failed call is logged and falls through to ozet with an empty list, so the caller
        // still gets a full map.
        qWarning() << "Sipariş satırları alınamadı:" << s.kod() << s.mesaj();
    }
    co_return ozet(satirlar);
}

// Lines of cost 80 and net 100, and of no cost and net 50, give sales 100, cost 80, profit 20 and
// a rate of 25.
QVariantMap BelgeDetaySistemBack::ozet(const QVariantList &satirlar)
{
    double tutar = 0;
    double maliyet = 0;
    for (const QVariant &v : satirlar) {
        const QVariantMap s = v.toMap();
        const QVariant alis = s.value(QStringLiteral("SON_ALIS"));
        // A line without SON_ALIS is left out of both sums; its sales alone would count wholly as
        // profit.
        if (!var(alis))
            continue;
        // a line without a sales amount still costs what it cost
        maliyet += Ortak::inputFormatMoney(alis);
        const QVariant net = s.value(QStringLiteral("LINENET"));
        if (var(net))
            tutar += Ortak::inputFormatMoney(net);
    }
    // Both sums are formatted before the subtraction, so the profit is the difference of the very
    // figures returned.
    tutar = Ortak::inputFormatMoney(tutar);
    maliyet = Ortak::inputFormatMoney(maliyet);
    const double kar = Ortak::inputFormatMoney(tutar - maliyet);
    // without a cost there is no rate to give
    const double ortalama = maliyet == 0 ? 0 : Ortak::inputFormatMoney((tutar - maliyet) / maliyet * 100);
    return { { QStringLiteral("Detaylar"), satirlar }, { QStringLiteral("ToplamTutar"), tutar },
        { QStringLiteral("ToplamMaliyet"), maliyet }, { QStringLiteral("ToplamKarTutari"), kar },
        { QStringLiteral("OrtalamaKar"), ortalama } };
}

// Loss is tested first and hides a price below the defined one. A missing KAR_ORANI reads as 0 and
// so counts as loss.
BelgeDetaySistemBack::Durum BelgeDetaySistemBack::durum(const QVariantMap &s)
{
    if (sayi(s.value(QStringLiteral("KAR_ORANI"))) <= 0)
        return Durum::Zarar;
    // A defined price of 100 against a PRICE of 90 leaves 10 and gives FiyatAltinda; equal prices
    // pass.
    if (sayi(s.value(QStringLiteral("TANIMLI_SATIS"))) - sayi(s.value(QStringLiteral("PRICE"))) > 0)
        return Durum::FiyatAltinda;
    return Durum::Uygun;
}

// Uses the same limit as durum, so a FiyatAltinda line is still green. The top byte is the alpha,
// which fromRgba keeps.
QColor BelgeDetaySistemBack::satirRengi(const QVariantMap &s)
{
    return sayi(s.value(QStringLiteral("KAR_ORANI"))) <= 0 ? QColor::fromRgba(0x7DF44336u)
                                                           : QColor::fromRgba(0x734CAF4Fu);
}

QString BelgeDetaySistemBack::indirimlerMetni(const QVariant &json)
{
    const QString t = metin(json);
    if (t.isEmpty())
        return QString();
    QString hata;
    const QVariant k = KavJson::parse(t.toUtf8(), &hata);
    if (!hata.isEmpty() || k.typeId() != QMetaType::QVariantList || k.toList().isEmpty())
        return QString();
    QStringList oranlar;
    for (const QVariant &g : k.toList())
        oranlar << metin(g.toMap().value(QStringLiteral("INDIRIM_ORANI")));
    // The separator carries the percent sign of the entry before it, so only the last one needs
    // its own.
    return oranlar.join(QStringLiteral("% - ")) + QLatin1Char('%');
}

double BelgeDetaySistemBack::netBirimFiyat(const QVariantMap &s)
{
    const double miktar = sayi(s.value(QStringLiteral("AMOUNT")));
    return miktar == 0 ? 0 : sayi(s.value(QStringLiteral("LINENET"))) / miktar;
}

QString BelgeDetaySistemBack::indirimOraniMetni(const QVariantMap &siparis)
{
    const double brut = sayi(siparis.value(QStringLiteral("GROSSTOTAL")));
    // no rate of nothing
    if (brut == 0)
        return QString();
    // Discounts of 50 on a gross of 500 give 10; a zero or negative rate gives no text.
    const double oran = sayi(siparis.value(QStringLiteral("TOTALDISCOUNTS"))) / brut * 100;
    return oran > 0 ? QStringLiteral("(% ") + Ortak::formatMoney(oran) + QStringLiteral(") ") : QString();
}
