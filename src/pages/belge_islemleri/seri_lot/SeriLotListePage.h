#pragma once

#include "SeriLotListePageState.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class QListWidget;
class KwSearchBar;

// The lots and serial numbers of an item with a quantity field each (mode 2: view only);
// the confirm button hands back the rows with a quantity to use.
class SeriLotListePage : public QWidget
{
    Q_OBJECT
public:
    SeriLotListePage(int mod, std::optional<QVariantMap> urun, QList<qint64> varyantIdler,
        QList<M_SERILOT_BELGE> verilen, QWidget *parent = nullptr);
    // The registry's arguments: mod, urun (absent in mode 3), varyantIDList, satirlar.
    static SeriLotListePage *argumanlardan(const QVariantMap &a);

    SeriLotListePageState &state() { return m_state; }
    QListWidget *liste() const { return m_liste; }
    void onayla();

Q_SIGNALS:
    void yuklendi();

private:
    QCoro::Task<void> yukle();
    QCoro::Task<void> ara(QString metin);
    void ciz();

    SeriLotListePageState m_state;
    KwSearchBar *m_arama;
    QListWidget *m_liste;
};
