#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

// The entry page of the distribution area: one tile per distribution page.
class SevkveDagitimPageState
{
public:
    // PAGE_COMPONENT (route, label key) and the ICON of each tile, in order; fixed.
    static QList<QVariantMap> kutular();
    // The label of a tile: its translation, else the page name itself.
    static QString etiket(const QVariantMap &kutu);
};

class SevkveDagitimPage : public QWidget
{
    Q_OBJECT
public:
    explicit SevkveDagitimPage(QWidget *parent = nullptr);
};
