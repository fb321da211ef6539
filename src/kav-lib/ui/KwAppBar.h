#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The title bar of a page: the back arrow, the title and the page's actions. The arrow takes
// the same road as Escape, Alt+Left and the mouse's back button (kwGeri): the rule the page
// handed to the navigator with kwGeriKuraliKur when it has one, else the page leaves. The
// arrow hides on the bottom route of a navigator, which has no way back.
class KwAppBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int yukseklik = 56;

    enum class Gorunum {
        Tema, // a band in the theme colour with a white title and white icons
        Sade, // the window's colours, the title centred, the arrow in the theme colour
    };

    // `sayfa` is the page the bar heads; it takes the keys when it comes on top.
    KwAppBar(QWidget *sayfa, const QString &baslik, Gorunum gorunum = Gorunum::Tema);

    void setBaslik(const QString &baslik);
    // Replaces the title text with a widget of the page (a picture and a name).
    void setBaslikWidget(QWidget *w);
    // An action at the bar's end, in the order added.
    void aksiyonEkle(QWidget *w);
    // An icon button at the end of the bar, in the look's icon colour.
    QToolButton *ikonAksiyonu(char16_t glif, const QString &ad);
    // A text button at the end of the bar.
    QToolButton *metinAksiyonu(const QString &metin, const QString &ad);
    // A thin upright line between actions.
    void ayracEkle();

    void geriGit();
    // A picker that may close only through a choice shows no arrow.
    void geriOkunuKaldir();

    Gorunum gorunum() const { return m_gorunum; }
    QLabel *baslikEtiketi() const { return m_baslik; }
    QToolButton *geriButonu() const { return m_geri; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QColor ikonRengi() const;

    QWidget *m_sayfa;
    Gorunum m_gorunum;
    QHBoxLayout *m_satir;
    QToolButton *m_geri;
    QLabel *m_baslik;
    bool m_geriYok = false;
};
