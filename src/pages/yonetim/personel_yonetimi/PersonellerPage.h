#pragma once

#include "PersonellerPageState.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The users of the system: mode 0 manages them, mode 1 picks one and closes with it.
class PersonellerPage : public QWidget
{
    Q_OBJECT
public:
    explicit PersonellerPage(int mod = 0, QWidget *parent = nullptr);

    const PersonellerPageState &durum() const { return *m_durum; }
    QCoro::Task<void> yukle();
    // Runs one action of a row.
    QCoro::Task<void> personelClick(QVariantMap personel, QString buttonID);
    QCoro::Task<void> satiraDokunuldu(QVariantMap personel);
    QCoro::Task<void> kullanicilariBulutaGonder();

private:
    QCoro::Task<void> yenile();
    void ciz();

    int m_mod;
    // Shared with a load in flight, which may finish after the page has gone.
    std::shared_ptr<PersonellerPageState> m_durum = std::make_shared<PersonellerPageState>();
    QVBoxLayout *m_liste = nullptr;
};
