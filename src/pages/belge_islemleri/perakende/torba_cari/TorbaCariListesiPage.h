#pragma once

#include "KavHttp.h"
#include "KwDialogs.h"

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QListWidget;

// The service's earlier buyers, searched by a text; a tap hands back the row as sent.
class TorbaCariListesiPage : public QWidget
{
    Q_OBJECT
public:
    explicit TorbaCariListesiPage(QWidget *parent = nullptr);

    QList<QVariantMap> satirlar;
    QCoro::Task<void> torbaCariListesiGetir(QString aranan);
    // The row's three lines as the list shows them.
    static QStringList satirMetinleri(const QVariantMap &satir);

Q_SIGNALS:
    void yuklendi();

private:
    void ciz();

    QListWidget *m_liste;
    KavHttp m_http;
    KwDialogs m_dialogs;
};
