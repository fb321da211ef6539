/*
 * Works out how much of each recipe line a typed quantity needs and compares it with the stock in
 * the warehouses. The constructor copies the lines, picks the main product and sets up the fixed
 * columns; ihtiyacHesapla writes need, stock and difference into those copies and adds columns for
 * newly met warehouses. Column keys and titles are parallel lists, so they must grow together and
 * in the same order.
 */
#include "UretimIhtiyacPageState.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "Ortak.h"
#include "Static.h"

using KavDeger::bos;
using KavDeger::sayi;
using KavDeger::tamsayi;

namespace {

bool anaUrunMu(const QVariantMap &satir)
{
    // A line without LINETYPE reads as 0 and so counts as a material.
    return tamsayi(satir.value(L("LINETYPE")), 0) == 4;
}

} // namespace

UretimIhtiyacPageState::UretimIhtiyacPageState(const QVariantMap &recete, QObject *parent)
    : QObject(parent)
{
    // These defaults serve a recipe without a BOMASTER map; baslik() then shows only the
    // separator.
    m_master = { { L("LOGICALREF"), qint64(-1) }, { L("CODE"), QString() }, { L("NAME"), QString() } };
    if (recete.value(L("BOMASTER")).typeId() == QMetaType::QVariantMap)
        m_master = recete.value(L("BOMASTER")).toMap();
    for (const QVariant &v : recete.value(L("LINES")).toList()) {
        const QVariantMap s = v.toMap();
        m_satirlar << s;
        // The first main product line wins. A later one does not replace it, yet tabloSatirlari
        // leaves it out of the table too.
        if (!m_anaUrun && anaUrunMu(s))
            m_anaUrun = s;
    }
    const std::pair<const char *, const char *> sutunlar[]
        = { { "!ITEM_CODE!", "Malzeme Kodu" }, { "!ITEM_NAME!", "Malzeme Adı" }, { "!ITEM_NAME3!", "Malzeme Adı 2" },
              { "!UNITLINE_NAME!", "Birim" }, { "TAMOUNT", "İhtiyaç Miktarı" },
              { "KARSILANAN_MIKTAR", "Karşılanan Miktarı" }, { "KALAN_FARK", "Kalan Fark" } };
    for (const auto &[anahtar, baslik] : sutunlar) {
        m_anahtarlar << L(anahtar);
        m_basliklar << Static::getLangData(L(baslik));
    }
}

QList<QVariantMap> UretimIhtiyacPageState::tabloSatirlari() const
{
    QList<QVariantMap> l;
    for (const QVariantMap &s : m_satirlar) {
        if (!anaUrunMu(s))
            l << s;
    }
    return l;
}

QString UretimIhtiyacPageState::baslik() const
{
    return m_master.value(L("CODE")).toString() + L("  |  ") + m_master.value(L("NAME")).toString();
}

double UretimIhtiyacPageState::stokMiktari(const QVariantMap &stokSatiri)
{
    double bolen = sayi(stokSatiri.value(L("CONVFACT1")), 1);
    if (bolen == 0)
        bolen = 1;
    // An AMOUNT of 10 with CONVFACT1 2 and CONVFACT2 24 gives 10 × (24 / 2) = 120.
    return sayi(stokSatiri.value(L("AMOUNT"))) * (sayi(stokSatiri.value(L("CONVFACT2"))) / bolen);
}

QCoro::Task<void> UretimIhtiyacPageState::ihtiyacHesapla(QString miktarMetni)
{
    // one computation at a time: a second press would mix two quantities in the lines
    if (m_calisiyor)
        co_return;
    m_calisiyor = true;
    QPointer<UretimIhtiyacPageState> ben(this);
    const double miktar = Ortak::inputFormatMoney(miktarMetni);
    m_dialogs.showLoading(baglam);
    for (int i = 0; i < m_satirlar.size(); ++i) {
        // The need is the line's AMOUNT times the typed quantity: 0.5 for a quantity of 20 gives
        // 10.
        const double gereken = sayi(m_satirlar.at(i).value(L("AMOUNT"))) * miktar;
        m_satirlar[i].insert(L("TAMOUNT"), gereken);
        const QVariant cevap
            = co_await m_stok.stokDepoDurumlariGetir(tamsayi(m_satirlar.at(i).value(L("ITEMREF")), -1));
        if (!ben)
            co_return;
        double toplam = 0;
        // a failed request counts as no stock rows (its message text is no list of rows)
        const QVariantList stoklar = cevap.typeId() == QMetaType::QVariantList ? cevap.toList() : QVariantList();
        for (const QVariant &v : stoklar) {
            if (v.typeId() != QMetaType::QVariantMap)
                continue;
            const QVariantMap r = v.toMap();
            const double stok = stokMiktari(r);
            const QString depo = r.value(L("WAREHOUSE_NAME")).toString();
            m_satirlar[i].insert(depo, stok);
            // The warehouse name serves as both key and title. A name already met, in an earlier
            // line or an earlier computation, gets no second column.
            if (!m_anahtarlar.contains(depo)) {
                m_anahtarlar << depo;
                m_basliklar << depo;
            }
            toplam += stok;
        }
        m_satirlar[i].insert(L("KARSILANAN_MIKTAR"), toplam);
        // A negative difference is a shortage: a need of 10 with 7 in stock gives -3, with 12 in
        // stock it gives 2.
        m_satirlar[i].insert(L("KALAN_FARK"), toplam - gereken);
    }
    m_dialogs.closeLoading(baglam);
    m_calisiyor = false;
    Q_EMIT degisti();
}
