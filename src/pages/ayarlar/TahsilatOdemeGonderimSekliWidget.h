#pragma once

#include <QWidget>

// The collection and payment sending mode of each kind: a proposal or a real record.
class TahsilatOdemeGonderimSekliWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TahsilatOdemeGonderimSekliWidget(QWidget *parent = nullptr);
};
