/*
 * Draws the menu of the distribution area as a three-column grid of tappable boxes, one for each
 * entry of kutular(). The name in PAGE_COMPONENT serves as the key of the label's text, as part of
 * the box's object name and, with a slash in front, as the route that a tap pushes. Renaming an
 * entry therefore affects all three.
 */
#include "SevkveDagitimPage.h"

#include "KavMetin.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "KwTiklanabilir.h"
#include "Static.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

QList<QVariantMap> SevkveDagitimPageState::kutular()
{
    // The order here is the order on the screen. A null icon leaves ICON out of the map, and the
    // box then gets the general page glyph.
    const std::pair<const char *, const char *> l[] = { { "DagitimEmriPage", nullptr },
        { "TeslimatListesiPage", "file_copy" }, { "MusteriDagilimiPage", "people" },
        { "UrunToplamaPage", "production_quantity_limits" }, { "AracYuklemePage", "fire_truck" },
        { "UrunTeslimatPage", "delivery_dining" }, { "AracTanimiPage", "fire_truck" }, { "DagitimRotasiPage", "map" },
        { "SoforBilgileriPage", "person" }, { "AracKonumPage", "location_on" } };
    QList<QVariantMap> k;
    for (const auto &[sayfa, ikon] : l) {
        QVariantMap m { { L("PAGE_COMPONENT"), L(sayfa) } };
        if (ikon)
            m.insert(L("ICON"), L(ikon));
        k << m;
    }
    return k;
}

QString SevkveDagitimPageState::etiket(const QVariantMap &kutu)
{
    return Static::getLangData(kutu.value(L("PAGE_COMPONENT")).toString());
}

SevkveDagitimPage::SevkveDagitimPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("sevkveDagitimPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(L("SevkVeDagitimPage")));
    auto *icerik = new QWidget;
    auto *dis = new QVBoxLayout(icerik);
    auto *izgara = new QGridLayout;
    izgara->setObjectName(L("kutular"));
    izgara->setSpacing(0);
    const QList<QVariantMap> l = SevkveDagitimPageState::kutular();
    for (int i = 0; i < l.size(); ++i) {
        const QVariantMap k = l.at(i);
        const QString bilesen = k.value(L("PAGE_COMPONENT")).toString();
        auto *kart = new KwTiklanabilir;
        kart->setObjectName(L("kutu_") + bilesen);
        // One height for all boxes keeps the rows even, whether a label takes one line or two.
        kart->setFixedHeight(130);
        auto *kl = new QVBoxLayout(kart);
        kl->setContentsMargins(4, 25, 4, 4);
        auto *ikon = new QLabel;
        const char16_t glif = k.contains(L("ICON")) ? KwIkon::glifKodu(k.value(L("ICON")).toString()) : 0;
        // A glyph code of 0 stands for no icon and falls back to KwIkon::sayfa.
        ikon->setPixmap(KwIkon::pixmap(glif ? glif : char16_t(KwIkon::sayfa), Static::renkGetir(), 40));
        ikon->setAlignment(Qt::AlignCenter);
        kl->addWidget(ikon);
        auto *ad = new QLabel(SevkveDagitimPageState::etiket(k));
        ad->setObjectName(L("kutuEtiketi"));
        ad->setTextFormat(Qt::PlainText);
        ad->setAlignment(Qt::AlignCenter);
        ad->setWordWrap(true);
        // Room for two lines and 4 pixels more: a line spacing of 17 gives 38.
        ad->setMaximumHeight(ad->fontMetrics().lineSpacing() * 2 + 4);
        QFont f = ad->font();
        f.setWeight(QFont::DemiBold);
        ad->setFont(f);
        kl->addWidget(ad);
        kl->addStretch(1);
        QPointer<SevkveDagitimPage> ben(this);
        // The name is captured by value, as the loop's variable is gone by the time of a tap. The
        // navigator is looked up on the tap too, since the page may have no parent yet while it is
        // being built.
        connect(kart, &KwTiklanabilir::tiklandi, this, [ben, bilesen] {
            if (!ben)
                return;
            // a name with no route (AracYuklemePage, AracKonumPage) opens nothing
            if (KwNavigator *nav = KwNavigator::of(ben); nav && nav->rotaVar(L("/") + bilesen))
                nav->pushNamed(L("/") + bilesen);
        });
        // Fills row by row: box 4 lands in row 1, column 1, and the tenth box, index 9, stands
        // alone in row 3, column 0.
        izgara->addWidget(kart, i / 3, i % 3);
    }
    // Equal stretch shares the width evenly, so a long label does not widen its column.
    for (int c = 0; c < 3; ++c)
        izgara->setColumnStretch(c, 1);
    dis->addLayout(izgara);
    dis->addStretch(1);
    cerceve->govdeEkle(KwListeCercevesi::kaydirmali(icerik));
}
