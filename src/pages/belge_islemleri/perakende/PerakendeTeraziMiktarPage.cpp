/*
 * Builds a one-field page for a weight and closes it with the field's value when the check button
 * is clicked. The limits live in the field's settings, so onayla hands on the value without
 * testing it again.
 */
#include "PerakendeTeraziMiktarPage.h"

#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwSayiAlani.h"
#include "Static.h"

#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The field starts at 1, so confirming at once answers 1.
KwSayiAlani::Ayarlar miktarAyari()
{
    KwSayiAlani::Ayarlar a;
    a.deger = 1;
    // a weight: never 0, and no more than a counter scale could weigh
    a.sifirOlmaz = true;
    a.enCok = 1e6;
    return a;
}
} // namespace

PerakendeTeraziMiktarPage::PerakendeTeraziMiktarPage(QWidget *parent)
    : QWidget(parent)
    , m_alan(new KwSayiAlani(miktarAyari()))
{
    setObjectName(QStringLiteral("PerakendeTeraziMiktarPage"));
    auto *kolon = new QVBoxLayout(this);
    kolon->setContentsMargins(0, 0, 0, 0);
    auto *bar = new KwAppBar(this, Static::getLangData(QStringLiteral("Terazili Ürün Miktarı")));
    connect(bar->ikonAksiyonu(KwIkon::onay, QStringLiteral("onayButonu")), &QToolButton::clicked, this,
        &PerakendeTeraziMiktarPage::onayla);
    kolon->addWidget(bar);
    auto *ic = new QVBoxLayout;
    ic->setContentsMargins(16, 16, 16, 16);
    ic->addWidget(new QLabel(Static::getLangData(QStringLiteral("Lütfen Miktar Giriniz."))));
    m_alan->setObjectName(QStringLiteral("miktarAlani"));
    ic->addWidget(m_alan);
    ic->addStretch(1);
    kolon->addLayout(ic);
    // With the focus set here, the weight can be typed without clicking the field first.
    m_alan->setFocus();
}

void PerakendeTeraziMiktarPage::onayla()
{
    // Closes the page with the number as its answer, which is what the opener receives.
    kwSayfaKapat(this, m_alan->deger());
}
