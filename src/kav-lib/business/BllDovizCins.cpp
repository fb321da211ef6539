/*
 * Downloads the currency rows, builds the process-wide currency list from them and converts
 * amounts with the rates in that list. The list starts with a local entry of type 0 and ends with
 * a reporting entry of type -1, with the stored rows between. The static functions read this
 * shared list and not the table, so dovizListesiDoldurStatic has to run before them and again
 * after the rows change; syncDovizCinsi does the latter itself. While the list is empty,
 * conversions return the amount unchanged.
 */
#include "BllDovizCins.h"

#include "KavHata.h"
#include "M_CURRENCY_TYPE.h"
#include "Ortak.h"
#include "Static.h"
#include "TamIndirme.h"

#include <QDebug>
#include <cmath>
#include <exception>

namespace {

const QString tip = QStringLiteral("DovizTipi");

// A row without the key reads as 0, which is also the type of the local entry.
qint64 tipi(const QVariantMap &m) { return m.value(tip).toLongLong(); }

// The result points into satirlar: it holds only while that list lives unchanged, and is null when
// no row has the type. The first match wins.
const QVariantMap *ilkTip(const QList<QVariantMap> &satirlar, qint64 t)
{
    for (const QVariantMap &s : satirlar)
        if (tipi(s) == t)
            return &s;
    return nullptr;
}

} // namespace

QCoro::Task<void> BllDovizCins::syncDovizCinsi(bool showLoading)
{
    try {
        TamIndirme::Cagri cagri;
        cagri.path = QStringLiteral("/tanimlamalar/DovizCinsleri");
        cagri.showLoading = showLoading;
        TamIndirme::Okuyucu okuyucu = [tablo = tabloAdi()](const QVariant &sonucJson) {
            if (sonucJson.typeId() != QMetaType::QVariantList)
                throw KayitOkumaHatasi(QStringLiteral("Döviz cinsleri bir liste değil"));
            QList<QVariantMap> satirlar;
            for (const QVariant &v : sonucJson.toList()) {
                if (v.typeId() != QMetaType::QVariantMap)
                    throw KayitOkumaHatasi(QStringLiteral("Döviz cinsi bir satır değil"));
                QVariantMap s = v.toMap();
                // A missing flag counts as set, a null one as not set: without Aktif the row gets
                // 1, with Aktif null it gets 0.
                for (const char *b : { "Aktif", "VarsayilanDovizTipi" })
                    s.insert(QLatin1String(b), s.value(QLatin1String(b), true).toBool() ? 1 : 0);
                // A missing or null rate becomes 1.0, so that a conversion leaves the amount as it
                // is. A rate sent as 0 stays 0 here and is handled in dovizHesapla.
                for (const char *k : { "DovizAlisForex", "DovizSatisForex", "EfektifAlis", "EfektifSatis", "RATES1",
                         "RATES2", "RATES3", "RATES4" })
                    if (!s.contains(QLatin1String(k)) || s.value(QLatin1String(k)).isNull())
                        s.insert(QLatin1String(k), 1.0);
                satirlar.append(s);
            }
            TamIndirme::okunabilir(satirlar, M_CURRENCY_TYPE::tanim());
            return QList<TamIndirme::Doldurma> { { tablo, std::move(satirlar) } };
        };
        ArtimliIndirme::Modul modul { QStringLiteral("dovizCins"), Static::getLangData(QStringLiteral("doviz_cinsleri")) };
        if (co_await TamIndirme::arkadaDoldur(m_http, std::move(cagri), std::move(okuyucu), std::move(modul)))
            dovizListesiDoldurStatic();
    } catch (const std::exception &e) {
        qWarning() << "Döviz cinsleri alınamadı:" << e.what();
    }
}

void BllDovizCins::dovizListesiDoldurStatic() const
{
    QList<QVariantMap> satirlar = getAll({}, std::nullopt, false);
    for (QVariantMap &s : satirlar) {
        // Runs before the lookups below, so a local or reporting entry taken from this row carries
        // the changed symbol too. The row stays in the list, only marked inactive.
        if (tipi(s) == 160) {
            s.insert(QStringLiteral("DovizSimge"), QStringLiteral("₺"));
            s.insert(QStringLiteral("Aktif"), 0);
            break;
        }
    }
    // These texts stand when no row has the firm's local type. A match replaces just the
    // abbreviation, code and symbol; type 0 and rate 1.0 remain.
    QVariantMap yerel { { QStringLiteral("DovizAdi"), QStringLiteral("Yerel Para Birimi") }, { tip, qint64(0) },
        { QStringLiteral("EfektifSatis"), 1.0 }, { QStringLiteral("Aktif"), 1 },
        { QStringLiteral("DovizKisaltma"), QStringLiteral("TL") }, { QStringLiteral("DovizKodu"), QStringLiteral("TRY") },
        { QStringLiteral("DovizSimge"), QStringLiteral("₺") } };
    if (const QVariantMap *y = ilkTip(satirlar, firmaYerelDovizTuru())) {
        for (const char *k : { "DovizKisaltma", "DovizKodu", "DovizSimge" })
            yerel.insert(QLatin1String(k), y->value(QLatin1String(k)));
    }
    QVariantMap rapor { { QStringLiteral("DovizAdi"), QStringLiteral("Raporlama Dövizi") }, { tip, qint64(-1) },
        { QStringLiteral("EfektifSatis"), 1.0 }, { QStringLiteral("Aktif"), 1 },
        { QStringLiteral("DovizKisaltma"), QStringLiteral("RDP(TL)") }, { QStringLiteral("DovizKodu"), QStringLiteral("RDP(TL)") },
        { QStringLiteral("DovizSimge"), QStringLiteral("TL") } };
    if (const QVariantMap *r = ilkTip(satirlar, firmaRaporlamaDovizi())) {
        const QVariant kisa = r->value(QStringLiteral("DovizKisaltma"));
        const QVariant kod = r->value(QStringLiteral("DovizKodu"));
        // Checked before the shared objects are written, so a throw leaves the previous list in
        // place. An abbreviation USD becomes RDP(USD).
        if (kisa.isNull() || kod.isNull())
            throw KayitOkumaHatasi(QStringLiteral("Raporlama dövizinin kısaltması ya da kodu yok"));
        rapor.insert(QStringLiteral("DovizKisaltma"), QString(QStringLiteral("RDP(") + kisa.toString() + QLatin1Char(')')));
        rapor.insert(QStringLiteral("DovizKodu"), QString(QStringLiteral("RDP(") + kod.toString() + QLatin1Char(')')));
        rapor.insert(QStringLiteral("DovizSimge"), r->value(QStringLiteral("DovizSimge")));
    }
    // Lookups take the first match, so the local entry in front wins over a stored row that also
    // reads as type 0.
    QVariantList liste;
    liste << yerel;
    for (const QVariantMap &s : satirlar)
        liste << s;
    liste << rapor;
    Static::yerelParaBirimiDovizObje() = yerel;
    Static::dovizListesi() = liste;
}

// An unknown type answers the local currency; -1 finds the reporting entry at the list's end, with
// its rate of 1.0.
QVariantMap BllDovizCins::dovizBilgiGetirDovizCins(qint64 dovizTipi)
{
    for (const QVariant &v : Static::dovizListesi())
        if (tipi(v.toMap()) == dovizTipi)
            return v.toMap();
    return Static::yerelParaBirimiDovizObje();
}

// With bol the amount is divided by the rate, otherwise multiplied: 100 at rate 40 gives 2.5 or
// 4000.
DovizIslem BllDovizCins::dovizHesapla(qint64 dovizTipi, double tutar, bool bol, std::optional<double> dovizKuru)
{
    DovizIslem sonuc;
    sonuc.tutar = tutar;
    qint64 aranan = dovizTipi;
    // The list's own -1 entry has rate 1.0 and would convert nothing, so the firm's real reporting
    // type is looked up instead, and its row is what the result carries.
    if (dovizTipi == -1) {
        sonuc.lineExcTyp = 1;
        aranan = firmaRaporlamaDovizi();
    }
    std::optional<QVariantMap> eslesen;
    for (const QVariant &v : Static::dovizListesi()) {
        if (tipi(v.toMap()) == aranan) {
            eslesen = v.toMap();
            break;
        }
    }
    if (!eslesen) {
        sonuc.doviz = Static::yerelParaBirimiDovizObje();
        return sonuc;
    }
    // A given positive rate goes into the copy alone: the result's doviz shows it, the shared list
    // keeps its own.
    if (dovizKuru && *dovizKuru > 0)
        eslesen->insert(QStringLiteral("EfektifSatis"), *dovizKuru);
    if (aranan != 0) {
        const QVariant k = eslesen->value(QStringLiteral("EfektifSatis"));
        const double kur = k.isNull() ? 1.0 : k.toDouble();
        // A rate of 0 (or one that is no number) is no rate: the amount stays as it is.
        if (kur != 0 && std::isfinite(kur))
            sonuc.tutar = bol ? tutar / kur : tutar * kur;
        if (dovizTipi != -1)
            sonuc.lineExcTyp = 2;
    }
    sonuc.doviz = *eslesen;
    return sonuc;
}

// Only the type is read from currency for the conversion; the rate comes from the shared list. The
// negated comparison also turns a NaN amount into an empty text, like zero and negative ones.
QString BllDovizCins::dovizFiyatHesaplaStr(const QVariantMap &currency, double price)
{
    const double tutar = dovizHesapla(tipi(currency), price, true).tutar;
    if (!(tutar > 0))
        return QString();
    QString simge = currency.value(QStringLiteral("DovizSimge")).toString();
    if (simge.isEmpty())
        simge = currency.value(QStringLiteral("DovizKodu")).toString();
    if (simge.isEmpty())
        simge = QStringLiteral("₺");
    return QStringLiteral(" / ") + simge + Ortak::formatMoney(tutar);
}
