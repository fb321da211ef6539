#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The title bar at the top of a page: the back arrow, the title and the page's actions.
// The arrow takes the same road as Escape and Alt+Left (kwGeri), so a page's own back rule
// applies to it too.
class KwSayfaBasligi : public QWidget
{
    Q_OBJECT
public:
    explicit KwSayfaBasligi(const QString &baslik, QWidget *parent = nullptr);

    void setBaslik(const QString &baslik);
    // An action at the bar's end, in the order added.
    void eylemEkle(QWidget *eylem);
    // The arrow shows unless the page is the bottom route of its navigator, which has no
    // way back.

    QToolButton *geriButonu() const { return m_geri; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    QToolButton *m_geri;
    QLabel *m_baslik;
    QHBoxLayout *m_satir;
};
