/*
 * Shows the statement of one chosen product, whose name stands both under the title and on the
 * drawer's button. Picking a product changes the state and redraws these two; the report runs on
 * opening and when the drawer is confirmed.
 */
#include "RaporMalzemeEkstresiPage.h"

#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "RaporCercevesi.h"
#include "Static.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

RaporMalzemeEkstresiPage::RaporMalzemeEkstresiPage(QWidget *parent)
    : RaporSayfasi(std::make_shared<RaporMalzemeEkstresiPageState>(), parent)
{
    setObjectName(QStringLiteral("raporMalzemeEkstresiPage"));
    auto *baslik = new QWidget;
    auto *b = new QVBoxLayout(baslik);
    b->setContentsMargins(0, 0, 0, 0);
    b->setSpacing(0);
    b->addWidget(new QLabel(Static::getLangData(QStringLiteral("Malzeme Ekstresi"))));
    m_altBaslik = new QLabel;
    m_altBaslik->setObjectName(QStringLiteral("urunAdiSatiri"));
    QFont f = m_altBaslik->font();
    f.setPointSizeF(f.pointSizeF() * 0.8);
    m_altBaslik->setFont(f);
    b->addWidget(m_altBaslik);
    // Replaces the plain title with a two-line one, its second line smaller.
    cerceve()->cerceve()->baslikCubugu()->setBaslikWidget(baslik);

    QPointer<RaporMalzemeEkstresiPage> ben(this);
    QVBoxLayout *k = cerceve()->cekmeceEkle(
        [ben] {
            if (ben)
                ben->raporGetir();
        },
        Static::getLangData(QStringLiteral("Filtre")));
    k->addWidget(new QLabel(Static::getLangData(QStringLiteral("Malzeme"))));
    m_urun = new QPushButton;
    m_urun->setObjectName(QStringLiteral("urunSecimi"));
    m_urun->setFlat(true);
    connect(m_urun, &QPushButton::clicked, this, [ben] {
        if (ben)
            ben->urunSec();
    });
    k->addWidget(m_urun);
    // Both labels exist by now and show the state's initial product before the first run starts.
    urunuCiz();
    raporGetir();
}

void RaporMalzemeEkstresiPage::urunuCiz()
{
    const QVariantMap &u = state().secilenUrun;
    // The placeholder is ours to translate, a product's name is not.
    QString ad = u.value(QStringLiteral("NAME")).toString();
    // A reference of -1 marks the placeholder; a missing one reads as 0 and its name is left
    // untranslated.
    if (u.value(QStringLiteral("LOGICALREF")).toLongLong() == -1)
        ad = Static::getLangData(ad);
    m_altBaslik->setText(ad);
    m_urun->setText(ad);
}

QCoro::Task<void> RaporMalzemeEkstresiPage::urunSec()
{
    QPointer<RaporMalzemeEkstresiPage> ben(this);
    // This copy keeps the state alive while the picker is open, even if the page goes away.
    const auto back = m_back;
    const bool secildi = co_await static_cast<RaporMalzemeEkstresiPageState &>(*back).urunSec(this);
    // A cancelled pick leaves the labels alone, and a deleted page must not be touched.
    if (!ben || !secildi)
        co_return;
    urunuCiz();
}
