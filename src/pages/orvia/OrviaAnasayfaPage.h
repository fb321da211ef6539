#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

// The tiles of the cylinder module home, without their drawing.
class OrviaAnasayfaPageState
{
public:
    // The page records under the module's page that have an icon, then the rights tiles.
    static QList<QVariantMap> kutular();
    // Every cylinder screen opened afterwards searches with this map.
    static void aramaParametreleriniYukle();
    // The entry's PAGE_ION_ICON, or its PAGE_FA_ICON when that is null.
    static QString ikonAdi(const QVariantMap &kutu);
};

class OrviaAnasayfaPage : public QWidget
{
    Q_OBJECT
public:
    explicit OrviaAnasayfaPage(QWidget *parent = nullptr);

    const QList<QVariantMap> &kutular() const { return m_kutular; }
    void kutuAc(const QVariantMap &kutu);

private:
    QList<QVariantMap> m_kutular;
};
