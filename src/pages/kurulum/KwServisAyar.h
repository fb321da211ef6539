#pragma once

#include "KwServisAyarBack.h"

#include <QWidget>

class QLineEdit;
class QVBoxLayout;

// The service settings form: user, password and service address, saved against the
// service; also the way in to the set-up by phone number.
class KwServisAyar : public QWidget
{
    Q_OBJECT
public:
    explicit KwServisAyar(QWidget *parent = nullptr);
    KwServisAyarBack &back() { return m_back; }

    QCoro::Task<void> servisAyarlariKaydet();
    QCoro::Task<void> mobilGiris();
    void yenidenCiz();

private:
    KwServisAyarBack m_back;
    KwDialogs m_dialogs;
    QLineEdit *m_kullanici;
    QLineEdit *m_sifre;
    QLineEdit *m_adres;
    QVBoxLayout *m_adresListesi;
};
