/*
 * Shows the production home as a grid of tiles that open other pages. The tiles are plain maps:
 * the state's constructor adds the fixed ones, initState appends those that need a right, and the
 * page turns each map into a card. A click hands the map to kutuAc, which opens its route.
 * initState has to run once and before the grid is filled, because it appends to the list and the
 * grid is not rebuilt later.
 */
#include "UretimAnasayfaPage.h"

#include "KavDeger.h"
#include "KavDil.h"
#include "KavMetin.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwSmallCard.h"
#include "SayfaKayitlari.h"
#include "Static.h"
#include "Yetki.h"

#include <QGridLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QVariantMap kutu(const QString &ad, const char *ikon, const char *sayfa, QVariantMap argumanlar = {})
{
    return { { L("NAME"), ad }, { L("ICON"), L(ikon) }, { L("ROUTE"), L(sayfa) }, { L("ARGUMANLAR"), argumanlar } };
}

// A tile opening a page that has a page record of its own under another name: the record
// closes this road too, not only the menu's.
QVariantMap kayitli(QVariantMap kutu, const char *kayit)
{
    kutu.insert(L("KAYIT"), L(kayit));
    return kutu;
}

} // namespace

UretimAnasayfaPageState::UretimAnasayfaPageState()
{
    m_kutular << kutu(dil("receteler"), "line_style", "UretimReceteleriPage")
              << kutu(dil("satis_bazli_uretim"), "bar_chart", "UretimSatistanPage")
              << kutu(dil("uretim_raporlari"), "donut_large", "UretimRaporlariPage")
              << kutu(dil("toplu_uretim"), "list", "TopluUretimPage")
              << kutu(dil("maliyetlendirme"), "attach_money", "UretimMaliyetlendirmePage")
              << kayitli(kutu(dil("Maliyet Seçimi"), "production_quantity_limits", "MaliyetTurYonetimPage"),
                     "MaliyetTurYonetimi");
}

void UretimAnasayfaPageState::initState()
{
    // A missing branch of the rights document reads as an empty map and then as 0, so a tile
    // appears only when its right is exactly 1.
    const QVariantMap kok = Yetki().kayitliBelge().value(L("YETKI_ROOT")).toMap();
    if (KavDeger::tamsayi(kok.value(L("AMBAR_YETKI")).toMap().value(L("DEPO_TRANSFERI")), 0) == 1) {
        const QVariantMap a { { L("satirlar"), QVariantList() }, { L("kaynakDepo"), QVariant() },
            { L("hedefDepo"), QVariant() }, { L("fisNo"), QString() } };
        m_kutular << kutu(dil("malzeme_transferi"), "business", "DepoTransferiPage", a);
    }
    if (KavDeger::tamsayi(kok.value(L("URETIM_YETKI")).toMap().value(L("MALZEME_FISI_OLUSTURABILSIN")), 0) == 1)
        m_kutular << kutu(dil("fis_olustur"), "receipt", "DigerMalzemeFisleriPage");
}

UretimAnasayfaPage::UretimAnasayfaPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("uretimAnasayfaPage"));
    m_state.initState();
    auto *cerceve = new KwListeCercevesi(this, dil("UretimAnaSayfaPage"));
    auto *icerik = new QWidget;
    auto *dis = new QVBoxLayout(icerik);
    auto *izgara = new QGridLayout;
    const QList<QVariantMap> &l = m_state.kutular();
    QPointer<UretimAnasayfaPage> ben(this);
    for (int i = 0; i < l.size(); ++i) {
        const QVariantMap k = l.at(i);
        const char16_t glif = KwIkon::glifKodu(k.value(L("ICON")).toString());
        // An icon name without a glyph code gives 0, and the card then falls back to the general
        // page icon.
        auto *kart = new KwSmallCard(k.value(L("NAME")).toString(), glif ? glif : char16_t(KwIkon::sayfa),
            Static::renkGetir(), [ben, k](const QString &) {
                if (ben)
                    ben->kutuAc(k);
            });
        kart->setObjectName(L("kutu_") + k.value(L("ROUTE")).toString());
        kart->setFixedHeight(100);
        // Three columns, filled row by row: the seventh tile (i = 6) lands in row 2, column 0.
        izgara->addWidget(kart, i / 3, i % 3);
    }
    for (int c = 0; c < 3; ++c)
        izgara->setColumnStretch(c, 1);
    dis->addLayout(izgara);
    dis->addStretch(1);
    cerceve->govdeEkle(KwListeCercevesi::kaydirmali(icerik));
}

void UretimAnasayfaPage::kutuAc(const QVariantMap &kutu)
{
    // Only tiles made with kayitli carry KAYIT. For the others the text is empty and the route
    // opens without this check; a closed record makes the click do nothing.
    const QString kayit = kutu.value(L("KAYIT")).toString();
    if (!kayit.isEmpty() && !KwNavigator::acilabilir(kayit))
        return;
    SayfaKayitlari::ac(this, kutu.value(L("ROUTE")).toString(), kutu.value(L("ARGUMANLAR")).toMap());
}
