/*
 * Draws the store home as a grid of tappable tiles, one for each entry that
 * MarketAnasayfaPageState reports as visible. The tiles are read once in the constructor, so a
 * later change to the list does not reach the screen; a tap hands the tile's entry back to
 * getCard.
 */
#include "MarketAnasayfaPage.h"

#include "KwIkon.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwTiklanabilir.h"
#include "MarketAnasayfaPageState.h"
#include "Static.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

MarketAnasayfaPage::MarketAnasayfaPage(QWidget *parent)
    : QWidget(parent)
    , m_state(new MarketAnasayfaPageState(this))
{
    setObjectName(QStringLiteral("marketAnasayfaPage"));
    m_state->baglam = this;
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("MarketPage")));
    auto *izgara = new QWidget;
    auto *g = new QGridLayout(izgara);
    const QList<QVariantMap> kutular = m_state->gorunenler();
    for (int i = 0; i < kutular.size(); ++i) {
        const QVariantMap k = kutular.at(i);
        auto *t = new KwTiklanabilir;
        // The component is part of the name, as in "kutu:/SayimPage", which gives each tile a name
        // independent of the language.
        t->setObjectName(QStringLiteral("kutu:") + k.value(QStringLiteral("PAGE_COMPONENT")).toString());
        t->setFrameShape(QFrame::StyledPanel);
        t->setMinimumHeight(110);
        auto *l = new QVBoxLayout(t);
        auto *ikon = new QLabel;
        ikon->setPixmap(
            KwIkon::pixmap(char16_t(k.value(QStringLiteral("PAGE_ION_ICON")).toInt()), Static::renkGetir(), 40));
        ikon->setAlignment(Qt::AlignCenter);
        l->addWidget(ikon);
        auto *ad = KwListeParcalari::etiket(k.value(QStringLiteral("PAGE_NAME")).toString());
        ad->setTextFormat(Qt::PlainText);
        ad->setAlignment(Qt::AlignCenter);
        ad->setWordWrap(true);
        QFont f = ad->font();
        f.setBold(true);
        ad->setFont(f);
        l->addWidget(ad);
        // The entry is captured by value, as the local list is gone when a tap comes.
        connect(t, &KwTiklanabilir::tiklandi, this, [this, k] { m_state->getCard(k); });
        // Three per row: i = 4 lands in row 1, column 1.
        g->addWidget(t, i / 3, i % 3);
    }
    // The first row below the tiles takes the spare height and pushes them up. With 5 tiles, (5 +
    // 2) / 3 = 2, and rows 0 and 1 are the used ones.
    g->setRowStretch(int(kutular.size() + 2) / 3, 1);
    cerceve->govdeEkle(izgara);
}
