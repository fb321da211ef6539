/*
 * Fetches a product's features, variants and variant-value links, and narrows the variants to
 * those that carry all the chosen values. m_tumVaryantlar keeps the whole answer and m_varyantlar
 * holds copies of the shown rows, so a quantity has to reach both. A tapped value changes
 * m_secimler and rebuilds the shown rows through the links; the stock switch fetches the variants
 * again and then applies the same filter. The loading coroutines check a QPointer after their
 * wait, because the page that owns this object may have closed by then.
 */
#include "UrunEklemeOnayPageState.h"

#include "KavJson.h"
#include "KwDialogs.h"
#include "Ortak.h"
#include "Static.h"

#include <QPointer>

namespace {

// A product without a usable LOGICALREF is sent as "0".
QString urunID(const QVariantMap &stok)
{
    return QString::number(stok.value(QStringLiteral("LOGICALREF")).toLongLong());
}

// Entries that are not maps are skipped, so a position in the result can differ from the position
// in the source list.
QList<QVariantMap> haritalar(const QVariant &v)
{
    QList<QVariantMap> l;
    for (const QVariant &e : v.toList()) {
        if (e.typeId() == QMetaType::QVariantMap)
            l << e.toMap();
    }
    return l;
}

// Brings ids to one type before they are compared: the number 12 and the text "12" both give 12. A
// number loses its fraction, while text that is not a whole number gives 0, as does a missing
// value, so two missing ids compare as equal.
qint64 tamsayi(const QVariant &v)
{
    if (KavJson::sayiMi(v))
        return qint64(v.toDouble());
    bool ok = false;
    const qint64 n = v.toString().toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

UrunEklemeOnayPageState::UrunEklemeOnayPageState(QVariantMap stokKarti, bool tekliSecim, QObject *parent)
    : QObject(parent)
    , m_stokKarti(std::move(stokKarti))
    , m_tekliSecim(tekliSecim)
{
}

// KOD_JSON is accepted both as a ready list and as JSON text that still has to be decoded.
QList<QVariantMap> UrunEklemeOnayPageState::degerler(const QVariantMap &ozellik)
{
    const QVariant v = ozellik.value(QStringLiteral("KOD_JSON"));
    if (v.typeId() == QMetaType::QVariantList)
        return haritalar(v);
    return haritalar(Ortak::kavJsonDecode(v));
}

// Adds up TOPLAM_MIKTAR over the variant's entries, with null counted as 0: entries worth 3, null
// and 4.5 give 7.5. No entries give 0.
double UrunEklemeOnayPageState::toplamMiktar(const QVariantMap &varyant)
{
    const QVariant v = varyant.value(QStringLiteral("VARYANT_MIKTAR_JSON"));
    const QList<QVariantMap> girdiler = haritalar(v.typeId() == QMetaType::QVariantList ? v : Ortak::kavJsonDecode(v));
    double toplam = 0;
    for (const QVariantMap &g : girdiler) {
        const QVariant m = g.value(QStringLiteral("TOPLAM_MIKTAR"));
        toplam += Ortak::inputFormatMoney(m.isNull() ? QVariant(QStringLiteral("0")) : m);
    }
    return toplam;
}

// The local copy of m_http keeps the client alive if this object is destroyed during the call, and
// no member is touched after the wait. An empty list is a valid answer; nullopt means the answer
// was not a list at all.
QCoro::Task<std::optional<QList<QVariantMap>>> UrunEklemeOnayPageState::liste(QString yol, KavHttp::Form form)
{
    const auto http = m_http;
    const IslemSonucu cevap = co_await http->httpPost(yol, form);
    if (cevap.SonucJSON.typeId() != QMetaType::QVariantList)
        co_return std::nullopt;
    co_return haritalar(cevap.SonucJSON);
}

void UrunEklemeOnayPageState::yukle()
{
    ozellikleriGetir();
    varyantlariGetir();
    baglantilariGetir();
}

QCoro::Task<void> UrunEklemeOnayPageState::ozellikleriGetir()
{
    QPointer<UrunEklemeOnayPageState> ben(this);
    KavHttp::Form form;
    form.insert(QStringLiteral("urunID"), urunID(m_stokKarti));
    const auto l = co_await liste(QStringLiteral("/Varyant/UrunKategoriOzellikleri"), form);
    // A failed call leaves the former features in place and emits nothing.
    if (!ben || !l)
        co_return;
    m_ozellikler = *l;
    Q_EMIT degisti();
}

QCoro::Task<void> UrunEklemeOnayPageState::baglantilariGetir()
{
    QPointer<UrunEklemeOnayPageState> ben(this);
    KavHttp::Form form;
    form.insert(QStringLiteral("urunID"), urunID(m_stokKarti));
    const auto l = co_await liste(QStringLiteral("/Varyant/UrunVaryantKategoriOzellikDetaylari"), form);
    if (!ben || !l)
        co_return;
    m_baglantilar = *l;
    Q_EMIT degisti();
}

QCoro::Task<void> UrunEklemeOnayPageState::varyantlariGetir()
{
    QPointer<UrunEklemeOnayPageState> ben(this);
    // Each request takes a number, and only the newest may fill the lists. If requests 2 and 3 are
    // both under way, the answer to 2 finds m_varyantIstegi at 3 and is dropped, whichever arrives
    // first.
    const int istek = ++m_varyantIstegi;
    KavHttp::Form form;
    form.insert(QStringLiteral("urunID"), urunID(m_stokKarti));
    form.insert(QStringLiteral("sadeceStoktakiler"), QString::number(sadeceStoktakiler));
    const auto l = co_await liste(QStringLiteral("/Varyant/UrunVaryantlari"), form);
    // An older answer (the switch flipped meanwhile) is not shown.
    if (!ben || istek != m_varyantIstegi)
        co_return;
    // Unlike the other two loads, a failure here empties the lists, so rows fetched under the
    // other switch position do not stay on screen. The shown list starts unfiltered;
    // sadeceStoktakileriDegistir applies the chosen values afterwards.
    m_tumVaryantlar = l.value_or(QList<QVariantMap>());
    m_varyantlar = m_tumVaryantlar;
    Q_EMIT degisti();
}

bool UrunEklemeOnayPageState::secili(const QVariantMap &deger) const
{
    const qint64 ozellik = tamsayi(deger.value(QStringLiteral("CHARCODEREF")));
    const qint64 id = tamsayi(deger.value(QStringLiteral("LOGICALREF")));
    for (const QVariantMap &s : m_secimler) {
        if (tamsayi(s.value(QStringLiteral("KO_ID"))) == ozellik && tamsayi(s.value(QStringLiteral("KOD_ID"))) == id)
            return true;
    }
    return false;
}

// Keeps at most one value per feature. With value 51 chosen for feature 5, tapping 52 removes 51
// and adds 52; tapping 52 again removes it and adds nothing, which clears the feature.
void UrunEklemeOnayPageState::degerTiklandi(const QVariantMap &deger)
{
    const qint64 ozellik = tamsayi(deger.value(QStringLiteral("CHARCODEREF")));
    const qint64 id = tamsayi(deger.value(QStringLiteral("LOGICALREF")));
    bool buydu = false;
    m_secimler.removeIf([&](const QVariantMap &s) {
        if (tamsayi(s.value(QStringLiteral("KO_ID"))) != ozellik)
            return false;
        buydu = buydu || tamsayi(s.value(QStringLiteral("KOD_ID"))) == id;
        return true;
    });
    if (!buydu)
        m_secimler << QVariantMap { { QStringLiteral("KO_ID"), deger.value(QStringLiteral("CHARCODEREF")) },
            { QStringLiteral("KOD_ID"), deger.value(QStringLiteral("LOGICALREF")) },
            { QStringLiteral("KOD_NAME"), deger.value(QStringLiteral("NAME")) } };
    // This signal repaints the chips; the filter emits again once the rows have changed.
    Q_EMIT degisti();
    secilenOzelliklereGoreVaryantListesi();
}

// A variant is shown when its links to chosen values number as many as the chosen values. With 51
// and 62 chosen, a variant linked to 51, 62 and 71 counts 2 and is shown, one linked to 51 and 63
// counts 1 and is hidden. With nothing chosen, 0 equals 0 and every variant is shown. The count
// relies on a link occurring once per variant and value.
void UrunEklemeOnayPageState::secilenOzelliklereGoreVaryantListesi()
{
    QSet<qint64> secilenler;
    for (const QVariantMap &s : std::as_const(m_secimler))
        secilenler.insert(tamsayi(s.value(QStringLiteral("KOD_ID"))));
    // The shown variants are the same records as the full list, so quantities follow them.
    QList<int> gosterilen;
    for (int i = 0; i < m_tumVaryantlar.size(); ++i) {
        const qint64 ref = tamsayi(m_tumVaryantlar.at(i).value(QStringLiteral("LOGICALREF")));
        qsizetype eslesen = 0;
        for (const QVariantMap &b : std::as_const(m_baglantilar)) {
            if (tamsayi(b.value(QStringLiteral("VARIANTREF"))) == ref
                && secilenler.contains(tamsayi(b.value(QStringLiteral("CHARVALREF")))))
                ++eslesen;
        }
        if (eslesen == secilenler.size())
            gosterilen << i;
    }
    // A sole remaining variant gets quantity 1 unless it already has one, and OTO_MIKTAR marks
    // that the quantity was filled in automatically.
    if (gosterilen.size() == 1) {
        QVariantMap &v = m_tumVaryantlar[gosterilen.first()];
        if (v.value(QStringLiteral("GIRILEN_MIKTAR")).toDouble() <= 0) {
            v.insert(QStringLiteral("GIRILEN_MIKTAR"), 1.0);
            v.insert(QStringLiteral("OTO_MIKTAR"), 1);
        }
    } else {
        // Once the result is no longer a single row, marked quantities among the shown rows go
        // back to 0; rows without the mark keep theirs.
        for (int i : std::as_const(gosterilen)) {
            QVariantMap &v = m_tumVaryantlar[i];
            if (v.value(QStringLiteral("OTO_MIKTAR")).toInt() == 1) {
                v.insert(QStringLiteral("GIRILEN_MIKTAR"), 0.0);
                v.insert(QStringLiteral("OTO_MIKTAR"), 0);
            }
        }
    }
    // The copies are taken last so that they carry the quantities just changed above.
    m_varyantlar.clear();
    for (int i : std::as_const(gosterilen))
        m_varyantlar << m_tumVaryantlar.at(i);
    Q_EMIT degisti();
}

QCoro::Task<void> UrunEklemeOnayPageState::sadeceStoktakileriDegistir()
{
    QPointer<UrunEklemeOnayPageState> ben(this);
    sadeceStoktakiler = sadeceStoktakiler == 1 ? 0 : 1;
    Q_EMIT degisti();
    // varyantlariGetir raises the counter before its first wait, so the number it will take is
    // known here. If another flip raises it further meanwhile, this call leaves the filtering to
    // the later one.
    const int istek = m_varyantIstegi + 1;
    co_await varyantlariGetir();
    if (ben && istek == m_varyantIstegi)
        secilenOzelliklereGoreVaryantListesi();
}

// sira counts in the shown list, and a position outside it is ignored. The full list is updated by
// LOGICALREF as well, since the next filter run rebuilds the shown rows from it and would
// otherwise bring back the old quantity.
void UrunEklemeOnayPageState::miktarYaz(int sira, double miktar)
{
    if (sira < 0 || sira >= m_varyantlar.size())
        return;
    const QVariant ref = m_varyantlar.at(sira).value(QStringLiteral("LOGICALREF"));
    m_varyantlar[sira].insert(QStringLiteral("GIRILEN_MIKTAR"), miktar);
    for (QVariantMap &v : m_tumVaryantlar) {
        if (v.value(QStringLiteral("LOGICALREF")) == ref)
            v.insert(QStringLiteral("GIRILEN_MIKTAR"), miktar);
    }
    Q_EMIT degisti();
}

// Only shown rows are read, so a quantity on a variant that the filter hides is not returned. No
// member is used after an alert has been awaited, which is why no QPointer is needed here.
QCoro::Task<std::optional<QVariantList>> UrunEklemeOnayPageState::onayla(QWidget *context)
{
    QVariantList secilen;
    for (const QVariantMap &v : std::as_const(m_varyantlar)) {
        if (v.value(QStringLiteral("GIRILEN_MIKTAR")).toDouble() > 0)
            secilen << v;
    }
    KwDialogs d;
    if (secilen.isEmpty()) {
        co_await d.showAlert(context, Static::getLangData(QStringLiteral("uyari")),
            Static::getLangData(QStringLiteral("islem_varyant_sec")), false);
        co_return std::nullopt;
    }
    // The limit counts variants, not pieces: one variant with quantity 5 passes, two with quantity
    // 1 each are refused.
    if (m_tekliSecim && secilen.size() > 1) {
        co_await d.showAlert(context, Static::getLangData(QStringLiteral("Uyarı")),
            Static::getLangData(QStringLiteral("Birden fazla varyant seçimi yapamazsınız")), false);
        co_return std::nullopt;
    }
    co_return secilen;
}
