#pragma once

#include <QWidget>

class KwServisAyar;

// The first set-up page: the service settings form under the set-up title.
class IlkKurlumPage : public QWidget
{
    Q_OBJECT
public:
    explicit IlkKurlumPage(QWidget *parent = nullptr);
    KwServisAyar *form() const { return m_form; }

private:
    KwServisAyar *m_form;
};
