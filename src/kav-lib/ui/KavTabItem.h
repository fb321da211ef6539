#pragma once

#include <QString>

class QWidget;

// One tab of KavTabBar: its label and its content.
struct KavTabItem
{
    QString label;
    QWidget *content = nullptr;
};
