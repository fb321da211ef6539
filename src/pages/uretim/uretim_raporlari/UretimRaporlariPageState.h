#pragma once

#include "KwListeParcalari.h"
#include "UretimBack.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

// One day's production report grouped by product name. No widget code.
class UretimRaporlariPageState : public QObject
{
    Q_OBJECT
public:
    explicit UretimRaporlariPageState(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    // aranan, tarih
    QVariantMap filtre;
    // NAME, CODE (of the first row), DETAILS (the rows of the name in answer order; their
    // AMOUNT and DATE_ are shown)
    QList<QVariantMap> gruplar;

    void initState();
    QCoro::Task<void> uretimRaporlariGetir();
    QCoro::Task<void> ara(QString metin);
    QCoro::Task<void> tarihSec();

    // Groups keep the place of their first row; one hashed pass.
    static QList<QVariantMap> grupla(const QList<QVariantMap> &satirlar);
    // "(05.03.2025 14:07)   Üretim Miktarı : 12,50"
    static QString detayMetni(const QVariantMap &detay);

Q_SIGNALS:
    void degisti();

private:
    UretimBack m_back;
    KwListeParcalari::YuklemeSirasi m_yuklemeler;
};
