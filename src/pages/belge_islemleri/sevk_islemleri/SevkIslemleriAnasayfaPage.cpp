/*
 * Shows the dispatch operations as a grid of tiles, three to a row. kutular() gathers the tile
 * records from the user's pages and fills in absent icons through ikonuKaydet(), which also writes
 * them back to the shared page records. The constructor reads that list once, so later changes to
 * the pages show only in a new page object. A click pushes the route made of "/" and the record's
 * PAGE_COMPONENT.
 */
#include "SevkIslemleriAnasayfaPage.h"

#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwTiklanabilir.h"
#include "Static.h"
#include "Yetki.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

// Looks up the user's record for SevkIslemleriPage, then takes the pages whose parent is its
// PAGE_ID. If there is no such record, the result is just the fixed tile, so the list is never
// empty.
QList<QVariantMap> SevkIslemleriAnasayfaPage::kutular()
{
    QList<QVariantMap> l;
    const Yetki y;
    const QVariant kendi = y.menuGetirPageComponent(L("SevkIslemleriPage"));
    if (kendi.typeId() == QMetaType::QVariantMap) {
        for (const QVariant &v : y.menuGetirParentID(kendi.toMap().value(L("PAGE_ID")))) {
            QVariantMap m = v.toMap();
            // The page with this number never becomes a tile.
            if (m.value(L("PAGE_ID")).toLongLong() == 4223)
                continue;
            // Done before the record is appended, since l takes a copy and would miss a later
            // change.
            if (m.value(L("PAGE_ION_ICON")).isNull())
                ikonuKaydet(m);
            l << m;
        }
    }
    // Carries only PAGE_FA_ICON, which ikonGlifi() falls back to.
    l << QVariantMap { { L("PAGE_COMPONENT"), L("KarsilanacakTalepFisleriPage") },
        { L("PAGE_NAME"), L("Ambar transferi karşıla") }, { L("PAGE_FA_ICON"), L("fa fa-train") } };
    return l;
}

// Changes the caller's record first, then each stored record with the same PAGE_ID and CULTURE
// that has no icon yet. An icon already stored is left alone.
void SevkIslemleriAnasayfaPage::ikonuKaydet(QVariantMap &kayit)
{
    const QVariant fa = kayit.value(L("PAGE_FA_ICON"));
    kayit.insert(L("PAGE_ION_ICON"), fa);
    // the user's own page record keeps it, so every later look-up finds the icon there
    for (QVariant &v : Yetki::sayfalar()) {
        // toMap() returns a copy, so the changed map has to be assigned back to v below.
        QVariantMap s = v.toMap();
        if (s.value(L("PAGE_ID")) == kayit.value(L("PAGE_ID")) && s.value(L("CULTURE")) == kayit.value(L("CULTURE"))
            && s.value(L("PAGE_ION_ICON")).isNull()) {
            s.insert(L("PAGE_ION_ICON"), fa);
            v = s;
        }
    }
}

// Goes from icon name to the entry in myIcons() to a glyph code. A code of 0 means there is no
// glyph, and the general page icon is used, so a tile doesn't stay without one.
char16_t SevkIslemleriAnasayfaPage::ikonGlifi(const QVariantMap &k)
{
    const QVariant ad = k.value(L("PAGE_ION_ICON")).isNull() ? k.value(L("PAGE_FA_ICON")) : k.value(L("PAGE_ION_ICON"));
    const char16_t kod = KwIkon::glifKodu(Static::myIcons().value(ad.toString()));
    return kod ? kod : char16_t(KwIkon::sayfa);
}

SevkIslemleriAnasayfaPage::SevkIslemleriAnasayfaPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("sevkIslemleriAnasayfaPage"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(L("kontrollu_sevkiyat")));
    auto *icerik = new QWidget;
    auto *dis = new QVBoxLayout(icerik);
    auto *izgara = new QGridLayout;
    izgara->setObjectName(L("kutular"));
    izgara->setSpacing(0);
    const QList<QVariantMap> l = kutular();
    for (int i = 0; i < l.size(); ++i) {
        const QVariantMap k = l.at(i);
        const QString bilesen = k.value(L("PAGE_COMPONENT")).toString();
        QPointer<SevkIslemleriAnasayfaPage> ben(this);
        auto *kart = new KwTiklanabilir;
        kart->setObjectName(L("kutu_") + bilesen);
        kart->setProperty("sayfa", bilesen);
        kart->setFixedHeight(130);
        auto *kl = new QVBoxLayout(kart);
        kl->setContentsMargins(4, 25, 4, 4);
        auto *ikon = new QLabel;
        const QColor renk = bilesen == QLatin1String("giris") ? QColor(Qt::red) : Static::renkGetir();
        ikon->setPixmap(KwIkon::pixmap(ikonGlifi(k), renk, 40));
        ikon->setAlignment(Qt::AlignCenter);
        kl->addWidget(ikon);
        auto *ad = KwListeParcalari::etiket(Static::getLangData(k.value(L("PAGE_NAME")).toString()));
        // Keeps QLabel from reading a name with markup characters as rich text.
        ad->setTextFormat(Qt::PlainText);
        ad->setAlignment(Qt::AlignCenter);
        QFont f = ad->font();
        f.setPointSize(12);
        f.setWeight(QFont::DemiBold);
        ad->setFont(f);
        // no soft wrap: a name breaks only where it says so, shows two lines at most and is
        // cut at the card's edge rather than widening it
        ad->setWordWrap(false);
        ad->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Must follow setFont(), as the height comes from the final font: a line spacing of 20
        // gives 20 * 2 + 4 = 44 pixels.
        ad->setMaximumHeight(ad->fontMetrics().lineSpacing() * 2 + 4);
        kl->addWidget(ad);
        kl->addStretch(1);
        connect(kart, &KwTiklanabilir::tiklandi, this, [ben, bilesen] {
            if (!ben)
                return;
            // Without a navigator around the page the click does nothing.
            if (KwNavigator *nav = KwNavigator::of(ben))
                nav->pushNamed(L("/") + bilesen);
        });
        // Fills row by row: tile 4 goes to row 1, column 1.
        izgara->addWidget(kart, i / 3, i % 3);
    }
    // Equal stretch keeps each column at a third of the width, even when the last row or the whole
    // grid has fewer than three tiles.
    for (int c = 0; c < 3; ++c)
        izgara->setColumnStretch(c, 1);
    dis->addLayout(izgara);
    dis->addStretch(1);
    cerceve->govdeEkle(KwListeCercevesi::kaydirmali(icerik));
}
