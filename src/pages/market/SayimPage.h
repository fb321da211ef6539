#pragma once

#include <QWidget>

class GecmisSayimListesiWidget;
class KwSearchBar;
class QLabel;
class KwSayiAlani;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class SayimPageState;

// The store's counting screen: find a product by typing, scanning or a scale barcode, and
// send its counted quantity. logicalRef > 0 looks that product up at once; depoNr >= 0
// preselects that warehouse.
class SayimPage : public QWidget
{
    Q_OBJECT
public:
    explicit SayimPage(qint64 logicalRef = -1, qint64 depoNr = -1, QWidget *parent = nullptr);

    SayimPageState *state() const { return m_state; }

private:
    void ciz();
    QWidget *urunGovdesi();

    SayimPageState *m_state;
    QPushButton *m_depoAdi;
    KwSearchBar *m_arama;
    QToolButton *m_seriButonu;
    QStackedWidget *m_yigin;
    QPushButton *m_urunSec;
    QWidget *m_urunAlani;
    QLabel *m_resim = nullptr;
    QWidget *m_resimKutusu = nullptr;
    QLabel *m_ad;
    QLabel *m_ad2;
    QLabel *m_ad3;
    QLabel *m_kod;
    KwSayiAlani *m_miktar;
    QToolButton *m_isaret;
    QToolButton *m_klavye;
    QLabel *m_depoMiktari;
    QLineEdit *m_aciklama;
    GecmisSayimListesiWidget *m_gecmis;
    qint64 m_resimRef = -2;
};
