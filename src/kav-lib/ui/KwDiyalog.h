#pragma once

#include <QDialog>
#include <QPointer>

class QVBoxLayout;
#include <QVariant>

// The kit's dialog window. It is shown with open() and awaited through finished(); whether
// Escape (the desktop's "tap outside") and the window's close button close it is a flag.
class KwDiyalog : public QDialog
{
    Q_OBJECT
public:
    explicit KwDiyalog(QWidget *baglam, bool kapatilabilir);

    bool kapatilabilir() const { return m_kapatilabilir; }
    // A page shown in the dialog has no default button: Enter in one of its text fields is
    // that field's, and never presses a save or delete button of the page.
    void varsayilanDugmesiz() { m_varsayilanDugmesiz = true; }
    // A box over the page (an alert, a list of choices) is drawn framed, as a card: with no
    // window manager to draw its edges it would read as part of the page under it.
    // Before the dialog is shown. The edge is the style's; the margins keep a page that
    // paints its own background from covering it.
    void cerceveli()
    {
        setProperty("kwCerceveli", true);
        setContentsMargins(1, 1, 3, 3);
    }
    // The parent window for a context: the context's window, or none.
    static QWidget *pencere(QWidget *baglam);
    // A window just opened takes the keys: with no window manager to activate it they stay
    // with the window under it until a click, and its first Escape would do nothing. The
    // focus goes to the widget the window chose (an alert's default button), else its first.
    // Every kit dialog does it when shown; for other windows of the kit, after they open.
    static void tuslariAl(QWidget *pencere);

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    static void geriTusuSuzgeci();
    void odagiGeriVer();

    bool m_kapatilabilir;
    // Where the keys went before this window opened, and the widget it was opened for:
    // the keys go back there when it closes.
    QPointer<QWidget> m_oncekiOdak;
    QPointer<QWidget> m_baglam;
    bool m_varsayilanDugmesiz = false;
};

// The body of a choice list: the rows in a frameless scroll area and an "OK" text button
// under them; then the dialog opens.
void kaydirmaliSecimiAc(KwDiyalog *d, QVBoxLayout *kok, QWidget *icerik);
