#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

// The filling plant's home: five tiles, the same for every user, each opening its screen.
class DolumOperasyonuAnasayfaPage : public QWidget
{
    Q_OBJECT
public:
    explicit DolumOperasyonuAnasayfaPage(QWidget *parent = nullptr);

    // {ID, NAME, ICON, SAYFA} in the order they stand.
    static QList<QVariantMap> kutular();
    void kutuAc(const QVariantMap &kutu);
};
