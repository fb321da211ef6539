#pragma once

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The title bar of a page: a back arrow, the title and the page's actions, in the theme
// colour. The arrow, Escape, Alt+Left and the mouse's back button all take the same way
// back, which closes the page with no result unless the page gives its own.
class KwAppBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int yukseklik = 56;

    // The bar installs the back keys on `sayfa`.
    KwAppBar(QWidget *sayfa, const QString &baslik, QWidget *parent = nullptr);

    // Replaces the title text with a widget of the page (a picture and a name).
    void setBaslikWidget(QWidget *w);
    void aksiyonEkle(QWidget *w);
    // A white icon button at the end of the bar.
    QToolButton *ikonAksiyonu(char16_t glif, const QString &ad);

    std::function<void()> geri;
    void geriGit();

    QLabel *baslikEtiketi() const { return m_baslik; }
    QToolButton *geriButonu() const { return m_geri; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *m_sayfa;
    QHBoxLayout *m_satir;
    QToolButton *m_geri;
    QLabel *m_baslik;
};
