#pragma once

#include <QWidget>

// The page of a route whose screen is not built yet: its title and one sentence.
class HazirDegilPage : public QWidget
{
    Q_OBJECT
public:
    explicit HazirDegilPage(const QString &pageComponent, QWidget *parent = nullptr);
};
