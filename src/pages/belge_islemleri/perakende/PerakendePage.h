#pragma once

#include <QPointer>
#include <QWidget>

class PerakendePageState;
class KwAppBar;
class KwSearchBar;
class QComboBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QFrame;

// The cashier's sale screen: search field, lines with totals and the payment row on the
// left, the category browser and product tiles on the right, parked sales in a side panel.
// The rules live in PerakendePageState; the page moves data between it and the widgets.
class PerakendePage : public QWidget
{
    Q_OBJECT
public:
    explicit PerakendePage(QWidget *parent = nullptr);
    ~PerakendePage() override;

    PerakendePageState *durum() const { return m_durum; }
    // Opens the panel of parked sales, reading the list again.
    void cekmeceAc();

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    void ciz();
    void basligiCiz();
    void satirlariCiz();
    void kutulariCiz();
    void cekmeceCiz();
    void odemeCiz();
    QWidget *urunKutusu(int sira);
    QToolButton *odemeButonu(const char *anahtar, const char *glif, const char *kisayol);
    void klavyeyiBirak();

    PerakendePageState *m_durum;
    KwAppBar *m_bar;
    QLabel *m_baslik;
    QLabel *m_altBaslik;
    QLabel *m_kurlar;
    KwSearchBar *m_arama;
    QLabel *m_agirlik;
    // Over the whole screen while the register's answer is awaited.
    QLabel *m_bekleme = nullptr;
    QPushButton *m_slv;
    QComboBox *m_yazdirma;
    QListWidget *m_satirlar;
    QFrame *m_cariPanel;
    QLabel *m_cariAdi;
    QLabel *m_toplam;
    QPushButton *m_faturaTuru;
    QPushButton *m_iadeSec;
    QPushButton *m_iade;
    QList<QToolButton *> m_odemeButonlari;
    QToolButton *m_tahsilat;
    QScrollArea *m_urunAlani;
    QWidget *m_kutular;
    QGridLayout *m_kutuIzgara;
    QFrame *m_cekmece;
    QVBoxLayout *m_cekmeceListe;
    QLabel *m_cekmeceBaslik;
    bool m_klavyeDinleniyor = false;
    // What the tiles show: a redraw of the screen leaves them alone when it is unchanged.
    QList<QVariantMap> m_cizilenUrunler;
    int m_cizilenSutun = -1;
};
