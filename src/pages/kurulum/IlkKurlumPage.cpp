#include "IlkKurlumPage.h"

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
    auto *baslik = new QLabel(Static::getLangData(QStringLiteral("kurulum_ekrani")));
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setAlignment(Qt::AlignCenter);
    l->addWidget(baslik);
    auto *sekmeler = new QTabWidget;
    m_form = new KwServisAyar;
    sekmeler->addTab(m_form, Static::getLangData(QStringLiteral("yeni_kurulum")));
    l->addWidget(sekmeler, 1);
}
