/*
 * Shows a list of row maps as a scrollable grid of cards and closes the page with the whole row
 * whose card is tapped. The base class does all the work; the two derived pages only supply a
 * title, the text key, the card height and the number of text lines, and unpack their argument
 * map.
 */
#include "KartIzgarasiPage.h"

#include "KavDeger.h"
#include "KavMetin.h"
#include "KwAppBar.h"
#include "KwNavigator.h"
#include "Static.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

KartIzgarasiPage::KartIzgarasiPage(const QString &baslik, QVariantList satirlar, const QString &metinAlani,
    int yukseklik, int satirSayisi, QWidget *parent)
    : QWidget(parent)
    , m_satirlar(std::move(satirlar))
{
    setObjectName(L("kartIzgarasiPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    kolon->addWidget(new KwAppBar(this, baslik));
    auto *kaydirma = new QScrollArea;
    kaydirma->setWidgetResizable(true);
    auto *icerik = new QWidget;
    auto *izgara = new QGridLayout(icerik);
    for (int i = 0; i < m_satirlar.size(); ++i) {
        // A row without this key still gets a card, with empty text, so card numbers keep matching
        // row numbers.
        const QVariant v = m_satirlar.at(i).toMap().value(metinAlani);
        auto *b = new QToolButton;
        b->setObjectName(L("kart_%1").arg(i));
        b->setFixedHeight(yukseklik);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *etiket = new QLabel(KavDeger::bos(v) ? QString() : v.toString(), b);
        etiket->setWordWrap(true);
        etiket->setAlignment(Qt::AlignCenter);
        // The label covers the button, so it must let mouse events through or taps on the text
        // would not reach it.
        etiket->setAttribute(Qt::WA_TransparentForMouseEvents);
        etiket->setMaximumHeight(etiket->fontMetrics().lineSpacing() * satirSayisi);
        auto *ic = new QVBoxLayout(b);
        ic->addWidget(etiket);
        // Capturing the index is enough because m_satirlar does not change after construction.
        connect(b, &QToolButton::clicked, this, [this, i] { kwSayfaKapat(this, m_satirlar.at(i)); });
        // Card 4 lands in row 1, column 1.
        izgara->addWidget(b, i / 3, i % 3);
    }
    // Gives spare height to a row below the last card: 7 cards fill rows 0 to 2 and row 3
    // stretches.
    izgara->setRowStretch(int(m_satirlar.size() / 3) + 1, 1);
    kaydirma->setWidget(icerik);
    kolon->addWidget(kaydirma, 1);
}

BankaHesapListesiPage::BankaHesapListesiPage(QVariantList hesaplar, QWidget *parent)
    : KartIzgarasiPage(
        Static::getLangData(L("banka_hesap_listesi")), std::move(hesaplar), L("DEFINITION_"), 80, 2, parent)
{
    // Runs after the base constructor, so it replaces the general object name set there.
    setObjectName(L("bankaHesapListesiPage"));
}

QWidget *BankaHesapListesiPage::argumanlardan(const QVariantMap &a)
{
    return new BankaHesapListesiPage(a.value(L("hesaplar")).toList());
}

OdemePlanListesiPage::OdemePlanListesiPage(QVariantList planlar, QWidget *parent)
    : KartIzgarasiPage(Static::getLangData(L("odeme_plani")), std::move(planlar), L("DEFINITION_"), 96, 3, parent)
{
    setObjectName(L("odemePlanListesiPage"));
}

QWidget *OdemePlanListesiPage::argumanlardan(const QVariantMap &a)
{
    return new OdemePlanListesiPage(a.value(L("planlar")).toList());
}
