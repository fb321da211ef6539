#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

// The dispatch home: a tile for each dispatch operation the user's pages offer, and the
// demand fulfilment tile, which is always there (the service decides transfers).
class SevkIslemleriAnasayfaPage : public QWidget
{
    Q_OBJECT
public:
    explicit SevkIslemleriAnasayfaPage(QWidget *parent = nullptr);

    // The tile records in their order. A page record without PAGE_ION_ICON gets its
    // PAGE_FA_ICON there, in the user's page records as well.
    static QList<QVariantMap> kutular();
    static void ikonuKaydet(QVariantMap &kayit);
    // The icon font's glyph for a record: its PAGE_ION_ICON, else its PAGE_FA_ICON.
    static char16_t ikonGlifi(const QVariantMap &kayit);
};
