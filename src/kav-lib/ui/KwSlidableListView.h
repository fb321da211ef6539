/*
 * Declares a row that is either closed or open at one side, with Kenar naming the side by reading
 * direction instead of left or right. The settings carry the whole row list and an index; the map
 * found there is what onTap and onAction receive.
 */
#pragma once

#include <QColor>
#include <QIcon>
#include <QVariantList>
#include <QWidget>
#include <functional>
#include <optional>

class QPropertyAnimation;

// A list row whose content slides sideways to uncover action buttons at its start or end.
class KwSlidableListView : public QWidget
{
    Q_OBJECT
public:
    struct Eylem
    {
        QColor color;
        QIcon icon;
        QString label;
        // Handed back through onAction to tell which button was pressed.
        QString buttonID;
    };
    struct Ayarlar
    {
        QVariantList rows;
        int index = 0;
        QWidget *child = nullptr;
        // Unset means no pane on this side, while an empty list still makes one that opens with no
        // buttons.
        std::optional<QList<Eylem>> startActions;
        std::optional<QList<Eylem>> endActions;
        std::function<void(QVariantMap)> onTap;
        std::function<void(QVariantMap, QString)> onAction;
    };
    enum class Kenar { kapali, bas, son };

    explicit KwSlidableListView(Ayarlar a, QWidget *parent = nullptr);

    // Pure sizes: a pane opens to half the row, shared equally by its buttons.
    static int bolmeGenisligi(int satirGenisligi) { return satirGenisligi / 2; }
    static int butonGenisligi(int satirGenisligi, int butonSayisi)
    {
        // Integer division drops the remainder: 320 with 3 buttons gives 160 / 3 = 53. No buttons
        // gives 0.
        return butonSayisi > 0 ? bolmeGenisligi(satirGenisligi) / butonSayisi : 0;
    }

    Kenar acik() const { return m_acik; }
    void ac(Kenar kenar);
    void kapat() { ac(Kenar::kapali); }
    QWidget *icerik() const { return m_icerik; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *bolmeYap(const QList<Eylem> &eylemler);
    void yerlestir();
    QVariantMap satir() const;

    Ayarlar m_a;
    QWidget *m_icerik;
    QWidget *m_bas = nullptr;
    QWidget *m_son = nullptr;
    Kenar m_acik = Kenar::kapali;
    // Horizontal offset of the content: positive is to the right, 0 when closed.
    int m_kayma = 0;
    // Where the left button went down; empty when no press is being followed.
    std::optional<QPoint> m_basla;
    bool m_surukleniyor = false;
};
