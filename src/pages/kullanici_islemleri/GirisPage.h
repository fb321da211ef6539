#pragma once

#include "GirisBack.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

// The login page: user name and password against the local users, the screen language,
// the remembered account and a help tab.
class GirisPage : public QWidget
{
    Q_OBJECT
public:
    explicit GirisPage(QWidget *parent = nullptr);

    GirisBack &back() { return m_back; }
    QCoro::Task<void> girisIslemi();
    void beniHatirlaIslemleri();

    // The remembered account is filled in this long after opening.
    static inline int hatirlamaGecikmesiMs = 500;

private:
    void kur();
    void alanlariGoster();
    void dilDegistir(const QString &culture);

    GirisBack m_back;
    bool m_beniHatirla = true;
    QLineEdit *m_kullanici = nullptr;
    QLineEdit *m_sifre = nullptr;
};
