/*
 * Fills the contract table from the service and checks a document's quantities against the
 * customer's contract. The check finds the contracts whose pattern fits the customer, keeps the
 * one with the lowest priority number, and groups the document's lines by item. Outgoing minus
 * incoming plus held cylinders is then compared with the limit of each line of that contract. The
 * check reads only stored rows for this, so an empty table gives the same empty answer as a
 * customer without a contract.
 */
#include "BllSozlesmeDetay.h"

#include "KavHata.h"
#include "KavJson.h"
#include "M_SOZLESME_DETAY.h"
#include "OndalikMetin.h"
#include "Static.h"
#include "TamIndirme.h"

#include <QHash>
#include <algorithm>

QCoro::Task<void> BllSozlesmeDetay::syncSozlesmeDetay(bool showLoading)
{
    TamIndirme::Cagri cagri;
    cagri.method = "POST";
    cagri.path = QStringLiteral("/Sozlesme/SozlesmeDetayListesiSozlesmeID");
    cagri.form.insert(QStringLiteral("sozlesmeID"), QStringLiteral("-1"));
    cagri.showLoading = showLoading;
    TamIndirme::Okuyucu okuyucu = TamIndirme::tekTablo(tabloAdi(), M_SOZLESME_DETAY::tanim());
    ArtimliIndirme::Modul modul { QStringLiteral("sozlesme"), Static::getLangData(QStringLiteral("sozlesmeler")) };
    co_await TamIndirme::arkadaDoldur(m_http, std::move(cagri), std::move(okuyucu), std::move(modul));
}

namespace {

struct StokGrubu
{
    QString anahtar;
    QString kod;
    QString ozelKod;
    double miktar = 0;
    int satirSayisi = 0;
    bool miktarsiz = false; // its first line had no quantity
    // A lone incoming line without quantity leaves its group without one (then counted 1).
    std::optional<double> toplam() const
    {
        // One incoming line without AMOUNT gives nullopt, which the summing function below turns
        // into 1; two such lines give 0 + 0 = 0 and count nothing.
        if (satirSayisi == 1 && miktarsiz)
            return std::nullopt;
        return miktar;
    }
};

QString metin(const QVariant &v) { return v.isNull() ? QString() : v.toString(); }

// Outgoing lines group by item and special code, a line without quantity counting one;
// incoming ones by item alone, a line without quantity counting nothing.
QList<StokGrubu> grupla(const QList<M_ORDER_LINE> &satirlar, bool cikan)
{
    QList<StokGrubu> gruplar;
    for (const M_ORDER_LINE &s : satirlar) {
        // For outgoing lines, STOCKREF 15 with SPECODE A and B makes two groups, 15A and 15B;
        // incoming lines of that item share the group 15.
        QString anahtar = metin(s.deger(QStringLiteral("STOCKREF")));
        if (cikan)
            anahtar += metin(s.deger(QStringLiteral("SPECODE")));
        const std::optional<double> miktar = s.ondalik(QStringLiteral("AMOUNT"));
        // The linear search keeps groups in order of first appearance; the codes matched later
        // come from the line that opened the group.
        auto g = std::find_if(gruplar.begin(), gruplar.end(), [&](const StokGrubu &x) { return x.anahtar == anahtar; });
        if (g == gruplar.end()) {
            StokGrubu yeni;
            yeni.anahtar = anahtar;
            yeni.kod = metin(s.deger(QStringLiteral("STOCK_CODE")));
            yeni.ozelKod = metin(s.deger(QStringLiteral("SPECODE")));
            yeni.miktarsiz = !cikan && !miktar;
            gruplar.append(yeni);
            g = gruplar.end() - 1;
        }
        ++g->satirSayisi;
        g->miktar += miktar.value_or(cikan ? 1.0 : 0.0);
    }
    return gruplar;
}

// Without a star the pattern must equal the item code or the special code. With one, the stars are
// dropped and the rest may stand anywhere in either code: "AB*" also fits "12AB", and a lone "*"
// fits every group. Case matters.
bool eslesir(const StokGrubu &g, const QString &desen)
{
    if (desen.contains(QLatin1Char('*'))) {
        const QString parca = QString(desen).remove(QLatin1Char('*'));
        return g.kod.contains(parca) || g.ozelKod.contains(parca);
    }
    return g.kod == desen || g.ozelKod == desen;
}

double toplam(const QList<StokGrubu> &gruplar, const QString &desen)
{
    double t = 0;
    for (const StokGrubu &g : gruplar)
        if (eslesir(g, desen))
            t += g.toplam().value_or(1.0);
    return t;
}

} // namespace

QCoro::Task<QString> BllSozlesmeDetay::sozlesmeKontol(M_CLCARD cari, LINE_DETAILS detaylar)
{
    // Only a value held as a real boolean true turns the check on; a number or text such as "1"
    // leaves it off.
    const QVariant acik = Static::ayarlarJsonSistem().value(QStringLiteral("SOZLESME_KONTROL"));
    if (acik.typeId() != QMetaType::Bool || !acik.toBool())
        co_return QString();

    // The stored pattern stands on the right of LIKE: "120*" becomes "120%" and fits the customer
    // code "12005".
    const QList<QVariantMap> satirlar = getAllWithSpecificQuery(
        QStringLiteral("? LIKE replace(SOZLESME_OZEL_ALAN1, '*', '%') or ? LIKE replace(SOZLESME_OZEL_ALAN1, '*', '%')"),
        { cari.metin(QStringLiteral("CODE")), cari.metin(QStringLiteral("SPECODE")) }, false);
    if (satirlar.isEmpty())
        co_return QString();

    const double tupSayisi = double(m_tupKimlikKarti.musteridekiTupSayisi(cari.tamsayi(QStringLiteral("LOGICALREF")).value_or(-1)));

    // Contracts in the order they first appear; the lowest priority wins, ties keep that order.
    QStringList sira;
    QHash<QString, QList<QVariantMap>> sozlesmeler;
    for (const QVariantMap &s : satirlar) {
        const QString desen = metin(s.value(QStringLiteral("SOZLESME_OZEL_ALAN1")));
        if (!sozlesmeler.contains(desen))
            sira.append(desen);
        sozlesmeler[desen].append(s);
    }
    QList<QPair<qint64, QString>> oncelikler;
    for (const QString &desen : sira) {
        // The first stored row of a contract speaks for all its rows, and the cast below cuts any
        // fraction.
        const QVariant o = sozlesmeler.value(desen).first().value(QStringLiteral("SOZLESME_OZEL_ALAN2"));
        if (!KavJson::sayiMi(o))
            throw KavHata(QStringLiteral("Sözleşmenin önceliği yok: ") + desen);
        oncelikler.append({ qint64(o.toDouble()), desen });
    }
    std::stable_sort(oncelikler.begin(), oncelikler.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });

    const QList<StokGrubu> cikanlar = grupla(detaylar.CIKAN_DETAYLAR, true);
    const QList<StokGrubu> girenler = grupla(detaylar.GIREN_DETAYLAR, false);
    QStringList mesajlar;
    // The list of priorities has at least one entry here, because an empty query result has
    // already returned.
    for (const QVariantMap &satir : sozlesmeler.value(oncelikler.first().second)) {
        const QString desen = metin(satir.value(QStringLiteral("OZEL_ALAN1")));
        const QVariant enCok = satir.value(QStringLiteral("MAX_MIKTAR"));
        if (!KavJson::sayiMi(enCok))
            throw KavHata(QStringLiteral("Sözleşme satırında en çok miktar yok: ") + desen);
        // With 10 going out, 3 coming in and 4 held, the figure is 10 - 3 + 4 = 11: a limit of 10
        // gives a message, a limit of 11 does not.
        const double islem = toplam(cikanlar, desen) - toplam(girenler, desen) + tupSayisi;
        if (islem > enCok.toDouble())
            mesajlar << desen + QStringLiteral(" kodlu sözleşmenin şartlarına göre max ") + ondalikMetin(enCok.toDouble())
                    + QStringLiteral(" kadar çıkışı yapılabilir. İşlem yapılan miktar: ") + ondalikMetin(islem);
    }
    co_return mesajlar.join(QStringLiteral("\r\n"));
}
