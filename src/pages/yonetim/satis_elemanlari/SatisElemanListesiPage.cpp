/*
 * Lets the user pick a salesman from cards laid out three to a row. The rows are read once,
 * synchronously, while the page is being built, so there is no loading state and no later refresh.
 * A tap closes the page and hands the tapped row to whoever opened it.
 */
#include "SatisElemanListesiPage.h"

#include "BllSlsman.h"
#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "KwListeParcalari.h"
#include "KwNavigator.h"
#include "KwTiklanabilir.h"
#include "YonetimYardim.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace YonetimYardim;

void SatisElemanListesiPageState::yukle()
{
    satirlar = BllSlsman().okunurSatisElemanlari(true);
}

SatisElemanListesiPage::SatisElemanListesiPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(L("satisElemanListesiPage"));
    // Has to come before the layout code, which decides between the empty notice and the grid by
    // looking at the rows.
    m_durum.yukle();
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(this, dil("satis_elemanlari")));
    if (m_durum.satirlar.isEmpty()) {
        // an empty table says so: a blank modal reads as one still loading
        KwListeCercevesi::durumEkle(kolon, KwListeCercevesi::Durum::Bos);
        kolon->addStretch(1);
        return;
    }
    auto *izgara = new QWidget;
    auto *grid = new QGridLayout(izgara);
    for (int i = 0; i < m_durum.satirlar.size(); ++i) {
        const QVariantMap satir = m_durum.satirlar.at(i);
        auto *kart = new KwTiklanabilir;
        kart->setObjectName(L("satisElemaniKarti"));
        kart->setFixedHeight(80);
        kart->setFrameShape(QFrame::StyledPanel);
        auto *ic = new QVBoxLayout(kart);
        auto *ad = KwListeParcalari::etiket(metin(satir.value(L("DEFINITION_"))));
        ad->setObjectName(L("DEFINITION_"));
        ad->setAlignment(Qt::AlignCenter);
        ad->setWordWrap(true);
        ad->setStyleSheet(QStringLiteral("font-weight:600;"));
        // Limits a wrapped name to two lines of text, to fit the fixed card height.
        ad->setMaximumHeight(ad->fontMetrics().lineSpacing() * 2);
        ic->addWidget(ad);
        // The handler keeps its own copy of the row, which becomes the result of the page.
        connect(kart, &KwTiklanabilir::tiklandi, this, [this, satir] { kwSayfaKapat(this, satir); });
        // Card 4 lands in row 1, column 1.
        grid->addWidget(kart, i / 3, i % 3);
    }
    // Rounds the number of rows up: 7 cards give 9 / 3 = 3, the row just below rows 0 to 2. That
    // empty row takes the spare height and keeps the cards at the top.
    grid->setRowStretch(int(m_durum.satirlar.size() + 2) / 3, 1);
    kolon->addWidget(KwListeCercevesi::kaydirmali(izgara), 1);
}
