#pragma once

#include "KwDialogs.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class QLineEdit;

// The buyer of a sale to a collective customer card: name, surname, identity numbers and
// address, typed or called back from the service's earlier buyers. No widget code.
class TorbaCariYonetimPageState
{
public:
    TorbaCariYonetimPageState();

    QPointer<QWidget> baglam;
    // The buyer record: starts with the form's keys, replaced whole by a called-back row.
    QVariantMap torbaCari;

    // {key, label, most characters (0: no limit)} of the form's fields, in order.
    struct Alan
    {
        const char *anahtar;
        const char *etiket;
        int enCok;
    };
    static QList<Alan> alanlar();

    // The missing items, one line each; nothing when complete.
    QString eksikler() const;
    // true when complete; otherwise the alert lists what is missing.
    QCoro::Task<bool> boslukKontrol();
    // A row of the earlier buyers; false when the list was closed.
    QCoro::Task<bool> torbaCariSec();

private:
    KwDialogs m_dialogs;
};

// The buyer form; confirmed it hands back the buyer map.
class TorbaCariYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit TorbaCariYonetimPage(QWidget *parent = nullptr);

    TorbaCariYonetimPageState &state() { return m_state; }
    QList<QLineEdit *> widgetList();
    QCoro::Task<void> onayla();
    QCoro::Task<void> torbaCariSec();

private:
    void getBody(const QList<QLineEdit *> &alanlar);
    void doldur();

    TorbaCariYonetimPageState m_state;
    QList<QLineEdit *> m_alanlar;
    bool m_onaylaniyor = false;
};
