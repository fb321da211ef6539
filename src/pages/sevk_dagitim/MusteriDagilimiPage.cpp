/*
 * Shows two lists fed by the same service path: product lines grouped by customer, and quantities
 * to collect for one delivery order. The first loads from its constructor with -1 as the order ID.
 * The second opens an order picker first, keeps the choice in m_emir, whose ID form() sends, and
 * loads once the picker has closed; satirlaraCevir then passes the rows to topla, which adds them
 * up.
 */
#include "MusteriDagilimiPage.h"

#include "DagitimEmriPage.h"
#include "DagitimYardim.h"
#include "KavDeger.h"
#include "KwDialogs.h"
#include "Static.h"

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <qcoro/qcorotimer.h>

using namespace DagitimYardim;

namespace {

// Without enAz the cell keeps its own minWidth. The product name column passes nullopt and 400, so
// it has no set width but a minimum of 400, while the quantity column passes 120 as its width.
KwCellPtr sutun(const char *baslik, const char *alan, EnmCellType tur = EnmCellType::string,
    std::optional<double> genislik = std::nullopt, std::optional<double> enAz = std::nullopt)
{
    auto c = std::make_shared<KwCell>(L(baslik), L(alan), tur);
    c->width = genislik;
    if (tur == EnmCellType::dateTime)
        c->format = Ortak::tarihDeseni();
    if (enAz)
        c->minWidth = *enAz;
    return c;
}

} // namespace

MusteriDagilimiPage::MusteriDagilimiPage(QWidget *parent)
    : DagitimListePage(Static::getLangData(L("MusteriDagilimiPage")), sutunlar(), EnmSayfaTip::standart,
          new MusteriDagilimiPageState, false, parent)
{
    setObjectName(L("musteriDagilimiPage"));
    state()->musteriDagilimiGetir(this);
}

KwCells MusteriDagilimiPage::sutunlar()
{
    auto cari = sutun("Cari", "CARI_ADI");
    cari->groupBy = true;
    return { sutun("Ürün Adı", "URUN_ADI", EnmCellType::string, std::nullopt, 400),
        sutun("Miktar", "URUN_MIKTAR", EnmCellType::money, 120), sutun("Ürün Birim", "BIRIM_ADI", EnmCellType::string, 150),
        cari, sutun("İrsaliye Tarihi", "IRSALIYE_TARIHI", EnmCellType::dateTime),
        sutun("İrsaliye Numarası", "IRSALIYE_NO"), sutun("Satıcı", "SATIS_ELEMANI"), sutun("Ambar", "DEPO_ADI") };
}

KavHttp::Form UrunToplamaPageState::form() const
{
    return { { L("aranan"), aranan }, { L("dagitimEmriID"), DagitimBack::anahtarMetni(m_emir, L("ID")) } };
}

QCoro::Task<void> UrunToplamaPageState::dagitimEmriSec(QWidget *context)
{
    QPointer<UrunToplamaPageState> ben(this);
    // The context is guarded apart from the state, as it is used again after two waits and may be
    // gone by then.
    QPointer<QWidget> baglam(context);
    QTimer bekleme;
    bekleme.setSingleShot(true);
    bekleme.start(secimGecikmesiMs);
    // The page constructor that calls this gets control back here, so the page can appear before
    // the modal opens over it. The timer lives in the coroutine's frame and so outlasts the wait.
    co_await bekleme;
    if (!ben)
        co_return;
    KwDialogs d;
    const QVariant secilen
        = co_await d.showPageInModal(baglam, new DagitimEmriPage(EnmSayfaTip::tekliSecim), false);
    if (!ben)
        co_return;
    // Without a choice m_emir is left alone and the report still loads; on the first run that
    // means ID -1.
    if (secilen.typeId() == QMetaType::QVariantMap)
        m_emir = secilen.toMap();
    co_await raporGetir(baglam);
}

QList<QVariantMap> UrunToplamaPageState::topla(const QList<QVariantMap> &satirlar)
{
    // a separator that no text holds, so "AB"+"C" and "A"+"BC" stay apart; the item is its
    // code, as two items may share a name, or its name when the line has no code, so that
    // codeless lines of two items are never added up; the unit is part of the key, so 3 KOLİ
    // and 5 ADET are never added up under one unit
    const QChar ayrac(0x1F);
    QList<QVariantMap> sonuc;
    QHash<QString, qsizetype> yer;
    for (const QVariantMap &s : satirlar) {
        const QString kod = metinHali(s.value(L("URUN_KODU")));
        // The leading separator marks a name used as a key, so a codeless line named "A1" does not
        // join the lines whose code is "A1".
        const QString urun = kod.isEmpty() ? QString(ayrac) + metinHali(s.value(L("URUN_ADI"))) : kod;
        const QString anahtar = QStringList { urun, metinHali(s.value(L("SATIS_ELEMANI"))),
            metinHali(s.value(L("DEPO_ADI"))), metinHali(s.value(L("BIRIM_ADI"))) }
                                    .join(ayrac);
        const double miktar = KavDeger::sayi(s.value(L("URUN_MIKTAR")), 0.0);
        const auto it = yer.constFind(anahtar);
        if (it != yer.constEnd()) {
            // yer holds positions and not pointers, because appending to sonuc may move its rows.
            // The reference is fine for this step, as nothing is appended while it is in use.
            QVariantMap &t = sonuc[*it];
            t.insert(L("URUN_MIKTAR"), t.value(L("URUN_MIKTAR")).toDouble() + miktar);
            continue;
        }
        QVariantMap t;
        // These fields come from the first line of a group; where a later line differs, say in
        // BASLIK_ACIKLAMA, its text is dropped.
        for (const char *k : { "BASLIK_ACIKLAMA", "URUN_ADI", "URUN_KODU", "URUN_OZEL_KOD", "URUN_OZEL_KOD4", "BIRIM_ADI",
                 "SATIS_ELEMANI", "DEPO_ADI" })
            t.insert(L(k), s.value(L(k)));
        t.insert(L("URUN_MIKTAR"), miktar);
        // The size before the append is the index of the new row, so this must come first. Lines
        // of 3 of U1, 2 of U2 and 4 of U1, otherwise alike, get positions 0 and 1 and end as 7 of
        // U1 and 2 of U2.
        yer.insert(anahtar, sonuc.size());
        sonuc << t;
    }
    return sonuc;
}

UrunToplamaPage::UrunToplamaPage(QWidget *parent)
    : DagitimListePage(Static::getLangData(L("UrunToplamaPage")), sutunlar(), EnmSayfaTip::standart,
          new UrunToplamaPageState, false, parent)
{
    setObjectName(L("urunToplamaPage"));
    state()->dagitimEmriSec(this);
}

KwCells UrunToplamaPage::sutunlar()
{
    // Each field here is one that topla copies or sums; a new column stays empty until topla
    // carries its key as well.
    return { sutun("Ürün Kodu", "URUN_KODU"), sutun("Ürün Adı", "URUN_ADI", EnmCellType::string, std::nullopt, 400),
        sutun("Miktar", "URUN_MIKTAR", EnmCellType::money, 120), sutun("Ürün Birim", "BIRIM_ADI", EnmCellType::string, 150),
        sutun("Özel Kod", "URUN_OZEL_KOD", EnmCellType::string, 150),
        sutun("Özel Kod 4", "URUN_OZEL_KOD4", EnmCellType::string, 150), sutun("Satıcı", "SATIS_ELEMANI"),
        sutun("Ambar", "DEPO_ADI"), sutun("Dağıtım Emri", "BASLIK_ACIKLAMA", EnmCellType::string, std::nullopt, 400) };
}
