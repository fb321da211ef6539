#pragma once

#include <QWidget>

// The filter header bar: a raised strip in the theme colour with "Filtre" and the actions.
class KwDrawerAppBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int yukseklik = 56;
    explicit KwDrawerAppBar(const QList<QWidget *> &actions, QWidget *parent = nullptr);
};
