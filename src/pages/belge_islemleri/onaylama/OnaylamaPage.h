#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

// The approvals home: one tile for each kind of decision the user may take.
class OnaylamaPage : public QWidget
{
    Q_OBJECT
public:
    explicit OnaylamaPage(QWidget *parent = nullptr);

    // {PAGE, ADI, ICON, RENK} of the tiles the stored rights allow, in their order.
    static QList<QVariantMap> kutular();
};
