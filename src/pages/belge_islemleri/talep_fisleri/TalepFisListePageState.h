#pragma once

#include "KwDialogs.h"
#include "TalepFisleriBack.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

// The ERP's demand slips of a date range, a status change by one tap, and the editor for a
// new or a listed slip. Nothing is stored; the rows live in memory only.
class TalepFisListePageState : public QObject
{
    Q_OBJECT
public:
    explicit TalepFisListePageState(QObject *parent = nullptr);

    QPointer<QWidget> baglam;
    QDateTime tarih1;
    QDateTime tarih2;
    QList<QVariantMap> satirlar;
    // The latest load got no list; `satirlar` are the last good ones.
    bool yuklemeHatasi = false;
    TalepFisleriBack back;

    // An answer that is no list keeps the rows shown.
    QCoro::Task<void> talepFisleriMetod();
    // The service decides the new status; the row shows it.
    QCoro::Task<void> talepDurumGuncelle(int sira);
    // The editor, for a new slip (no row) or a listed one; the list is read again after it.
    QCoro::Task<void> talepFisYonetimPage(std::optional<QVariantMap> satir = std::nullopt);

Q_SIGNALS:
    void degisti();

private:
    KwDialogs m_dialogs;
};
