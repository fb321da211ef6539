/*
 * Builds the page once and has no logic of its own: a plain bar above a tab widget whose single
 * tab holds the service settings form, the same object that form() hands out.
 */
#include "IlkKurlumPage.h"

#include "KwAppBar.h"
#include "KwFormSutunu.h"
#include "KwServisAyar.h"
#include "Static.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

IlkKurlumPage::IlkKurlumPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("IlkKurlumPage"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(new KwAppBar(this, Static::getLangData(QStringLiteral("kurulum_ekrani")), KwAppBar::Gorunum::Sade));
    auto *sekmeler = new QTabWidget;
    m_form = new KwServisAyar;
    sekmeler->addTab(m_form, Static::getLangData(QStringLiteral("yeni_kurulum")));
    l->addWidget(new KwFormSutunu(sekmeler), 1);
}
