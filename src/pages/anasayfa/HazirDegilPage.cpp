#include "HazirDegilPage.h"

#include "Static.h"

#include <QLabel>
#include <QVBoxLayout>

HazirDegilPage::HazirDegilPage(const QString &pageComponent, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hazirDegil:") + pageComponent);
    auto *l = new QVBoxLayout(this);
    auto *baslik = new QLabel(Static::getLangData(pageComponent));
    baslik->setObjectName(QStringLiteral("baslik"));
    QFont f = baslik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    baslik->setFont(f);
    auto *yazi = new QLabel(metin);
    yazi->setObjectName(QStringLiteral("hazirDegilMetni"));
    l->addWidget(baslik, 0, Qt::AlignHCenter);
    l->addWidget(yazi, 1, Qt::AlignCenter);
}
