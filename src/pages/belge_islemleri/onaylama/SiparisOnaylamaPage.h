#pragma once

#include "SiparisOnaylamaPageState.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;
class KwSearchBar;

// The ERP's orders waiting for a decision, decided from their rows or from their detail.
class SiparisOnaylamaPage : public QWidget
{
    Q_OBJECT
public:
    explicit SiparisOnaylamaPage(QWidget *parent = nullptr);

    SiparisOnaylamaPageState &state() { return *m_state; }
    KwSearchBar *arama() const { return m_arama; }

private:
    // The right check, then the first load; the screen closes without the right.
    QCoro::Task<void> baslat();
    void ciz();
    QWidget *siparisSatiri(const QVariantMap &satir);

    SiparisOnaylamaPageState *m_state;
    KwSearchBar *m_arama;
    QVBoxLayout *m_liste;
};
