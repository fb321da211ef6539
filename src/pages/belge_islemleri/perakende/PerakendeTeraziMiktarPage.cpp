#include "PerakendeTeraziMiktarPage.h"

#include "KwAppBar.h"
#include "KwDialogs.h"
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

std::optional<double> PerakendeTeraziMiktarPage::oku(const QString &metin)
{
    // an emptied field is the weight 0, which the sale takes as one piece
    if (metin.trimmed().isEmpty())
        return 0.0;
    return Ortak::sayiGirdisi(metin);
}

void PerakendeTeraziMiktarPage::onayla()
{
    const std::optional<double> m = oku(miktar);
    if (!m) {
        KwDialogs::snackBar(Static::getLangData(QStringLiteral("uyari")),
            Static::getLangData(QStringLiteral("gecerli_sayi_giriniz")), 1200);
        return;
    }
    kwSayfaKapat(this, *m);
}
