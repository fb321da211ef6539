#pragma once

#include "IslemOnayPageState.h"

#include "KwKaydetEylemi.h"

#include <QWidget>

class QHBoxLayout;
class QLineEdit;

// The confirmation dialog of a retail sale: "evet" hands back the numbers, codes and cash
// box, "hayir" or a dismissal nothing.
class IslemOnayPage : public QWidget
{
    Q_OBJECT
public:
    IslemOnayPage(qint64 eFatura, QString tutarMetni, qint64 odemeTuru, bool iade = false, QWidget *parent = nullptr);
    // {eFatura, tutarMetni, odemeTuru, iade}
    static QWidget *argumanlardan(const QVariantMap &a);

    IslemOnayPageState &state() { return m_state; }
    QCoro::Task<void> onayla();
    void ciz();

private:
    QLineEdit *alan(const QString &ad, int enCok, QString IslemOnayPageState::*hedef);

    IslemOnayPageState m_state;
    QLineEdit *m_fisNo = nullptr;
    QLineEdit *m_tahsilatFisNo = nullptr;
    QLineEdit *m_belgeNo = nullptr;
    QLineEdit *m_ozelKod = nullptr;
    QLineEdit *m_yetkiKod = nullptr;
    QHBoxLayout *m_kasaSatiri = nullptr;
    // yes, while the numbers it asks for travel
    KwKaydetEylemi m_onay { this };
};
