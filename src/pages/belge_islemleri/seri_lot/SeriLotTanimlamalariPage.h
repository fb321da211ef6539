#pragma once

#include "SeriLotTanimlamalariPageState.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class QCheckBox;
class QListWidget;
class KwSearchBar;

// The serial/lot definitions of an item: browse (1), pick one (2) or choose several with
// quantities (3); the add button creates new codes in bulk.
class SeriLotTanimlamalariPage : public QWidget
{
    Q_OBJECT
public:
    SeriLotTanimlamalariPage(int mod, QVariantMap urun, QString aranan, bool girenleriOku, QWidget *parent = nullptr);
    // The registry's arguments: mod, urun, aranan, girenSeriLotlar.
    static SeriLotTanimlamalariPage *argumanlardan(const QVariantMap &a);

    SeriLotTanimlamalariPageState &state() { return m_state; }
    QListWidget *liste() const { return m_liste; }
    void satirTiklandi(int satir);
    void onayla();

Q_SIGNALS:
    void yuklendi();

private:
    QCoro::Task<void> ac();
    QCoro::Task<void> yeniden();
    QCoro::Task<void> topluEkle();
    void ciz();

    SeriLotTanimlamalariPageState m_state;
    KwSearchBar *m_arama;
    QCheckBox *m_tumu;
    QListWidget *m_liste;
};
