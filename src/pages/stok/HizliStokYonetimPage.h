#pragma once

#include "HizliStokYonetimBack.h"
#include "KwKaydetEylemi.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class KwSayiAlani;
class QComboBox;

// Quick product entry from the counter: a new product on the ERP in one step. Shown in a
// modal; hands nothing back.
class HizliStokYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit HizliStokYonetimPage(QString barkod = {}, QWidget *parent = nullptr);

    HizliStokYonetimBack &back() { return m_back; }
    // The save, on the page's busy action: a second call while one runs does nothing.
    QCoro::Task<void> kaydet();

private:
    void birimleriDoldur();
    QCoro::Task<void> kaydetIsi();

    HizliStokYonetimBack m_back;
    QComboBox *m_birim;
    KwKaydetEylemi *m_kaydetEylemi = new KwKaydetEylemi(this);
    // the number fields and the values they give
    QList<QPair<KwSayiAlani *, std::optional<double> *>> m_sayilar;
};
