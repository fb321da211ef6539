#pragma once

#include "FaturaFisKalemDetayPageState.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class KwSayiAlani;
class QPushButton;

// The editor of one document line: quantity, price, discounts, reservation, codes, text and
// VAT under the user's rights. The check button hands back the edited line as a map.
class FaturaFisKalemDetayPage : public QWidget
{
    Q_OBJECT
public:
    explicit FaturaFisKalemDetayPage(std::unique_ptr<FaturaFisKalemDetayPageState> state, QWidget *parent = nullptr);
    static QWidget *argumanlardan(const QVariantMap &a);

    FaturaFisKalemDetayPageState &state() { return m_state; }
    void onayla();
    void ciz();

private:
    std::unique_ptr<FaturaFisKalemDetayPageState> m_sahip;
    FaturaFisKalemDetayPageState &m_state;
    KwSayiAlani *m_miktar = nullptr;
    KwSayiAlani *m_fiyat = nullptr;
    QList<KwSayiAlani *> m_iskontolar;
    KwSayiAlani *m_kdv = nullptr;
    QCheckBox *m_kdvDahil = nullptr;
};
