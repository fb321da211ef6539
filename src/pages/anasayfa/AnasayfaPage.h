#pragma once

#include "AnasayfaBack.h"
#include "KwDialogs.h"
#include "KwNavigator.h"

#include <QWidget>

class QFrame;
class QLabel;
class QScrollBar;
class QTabWidget;
class QTimer;

// The home page: the user's menus as tiles on tabs and in a side drawer, the badges of
// unsent documents, a footer with the time since the last push and the connection flag.
class AnasayfaPage : public QWidget
{
    Q_OBJECT
public:
    explicit AnasayfaPage(QWidget *parent = nullptr);

    AnasayfaBack &back() { return *m_back; }
    void yenidenCiz();
    // Where a tile or drawer line leads.
    void ac(const QVariantMap &giris, bool cekmecedenMi);
    QCoro::Task<bool> backControl();
    // Leaving the home page closes the program, after a question.
    QCoro::Task<void> geriIstendi();
    QCoro::Task<void> perakendeAc();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *kutucuk(const QVariantMap &giris);
    QWidget *cekmeceIcerigi();
    void cekmeceyiDoldur();
    void altBilgiYenile();
    void cikis();
    static void konumuKoru(QScrollBar *cubuk, int konum);

    AnasayfaBack *m_back;
    KwDialogs m_dialogs;
    QTabWidget *m_sekmeler;
    QFrame *m_cekmece;
    bool m_cekmeceEski = true; // drawn before the last redraw of the menus
    QLabel *m_senkronSure;
    QLabel *m_indirme;
    QLabel *m_baglanti;
};
