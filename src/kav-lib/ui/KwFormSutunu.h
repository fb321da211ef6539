#pragma once

#include <QWidget>

// Holds a form as a centred column of readable width, however wide the window is.
class KwFormSutunu : public QWidget
{
    Q_OBJECT
public:
    static constexpr int enGenis = 560;

    explicit KwFormSutunu(QWidget *form, QWidget *parent = nullptr);
};
