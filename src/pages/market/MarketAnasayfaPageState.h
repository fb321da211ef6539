#pragma once

#include "BllStokFis.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

// The tiles of the store home, built once from the rights and the signed-in user, and what
// a tap on one does. No widget code.
class MarketAnasayfaPageState : public QObject
{
    Q_OBJECT
public:
    explicit MarketAnasayfaPageState(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    // PAGE_NAME, PAGE_ION_ICON (a glyph), PAGE_COMPONENT (a route or "depoStokSifirla"), ACTIVE
    QList<QVariantMap> sayfalar;

    QList<QVariantMap> gorunenler() const;
    QCoro::Task<void> getCard(QVariantMap sayfa);

private:
    BllStokFis m_stokFis;
};
