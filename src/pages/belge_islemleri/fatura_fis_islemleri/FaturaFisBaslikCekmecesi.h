#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class FaturaFisIslemleriPageState;
class QPushButton;
class QVBoxLayout;

// The document header beside the entry screen's lines: numbers, notes, addresses, the
// company-chosen fields, the totals and the confirm button. It keeps nothing of its own:
// every field shows and writes the screen's state, so reopening shows what was typed.
class FaturaFisBaslikCekmecesi : public QWidget
{
    Q_OBJECT
public:
    explicit FaturaFisBaslikCekmecesi(FaturaFisIslemleriPageState *durum, QWidget *parent = nullptr);
    static QWidget *argumanlardan(const QVariantMap &a);

    // The sections shown for the state, top to bottom, by the object name of each.
    static QStringList bolumler(const FaturaFisIslemleriPageState &s);
    QPushButton *onayButonu() const { return m_onay; }
    void ciz();

private:
    void onayla();
    QWidget *bolum(const QString &ad);
    // The constant pickers (payment plan, carrier, delivery method, trade group) by their
    // section names; none for another name.
    QWidget *drawerSabitItems(const QString &ad);

    QPointer<FaturaFisIslemleriPageState> m_durum;
    QWidget *m_icerik = nullptr;
    QVBoxLayout *m_kolon = nullptr;
    QPushButton *m_onay;
    bool m_cizimBekliyor = false;
};
