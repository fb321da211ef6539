#include "PerakendeTeraziMiktarPage.h"

#include "KwAppBar.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "Ortak.h"
#include "Static.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

PerakendeTeraziMiktarPage::PerakendeTeraziMiktarPage(QWidget *parent)
    : QWidget(parent)
    , m_alan(new QLineEdit(QStringLiteral("1")))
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
    connect(m_alan, &QLineEdit::textChanged, this, [this](const QString &t) { miktar = t; });
    ic->addWidget(m_alan);
    ic->addStretch(1);
    kolon->addLayout(ic);
    m_alan->setFocus();
}

double PerakendeTeraziMiktarPage::oku(const QString &metin)
{
    return Ortak::inputFormatMoney(metin);
}

void PerakendeTeraziMiktarPage::onayla()
{
    kwSayfaKapat(this, oku(miktar));
}
