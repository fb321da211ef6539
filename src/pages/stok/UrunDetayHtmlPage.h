#pragma once

#include <QVariantMap>
#include <QWidget>

// The description tab of the product detail: the description is edited on the web or
// mobile client only.
class UrunDetayHtmlPage : public QWidget
{
    Q_OBJECT
public:
    explicit UrunDetayHtmlPage(QVariantMap urun = {}, QWidget *parent = nullptr);

private:
    QVariantMap m_urun;
};
