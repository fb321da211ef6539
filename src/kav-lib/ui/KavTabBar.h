#pragma once

#include "KavTabItem.h"

#include <QWidget>

class QStackedWidget;
class QTabBar;

// A tab strip above the contents of its tabs. In a wide window the tabs share the strip;
// in a narrow one the strip scrolls and each tab has a fixed width.
class KavTabBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int genisEsik = 770;
    static constexpr int darSekmeGenisligi = 216;
    static constexpr int sekmeYuksekligi = 48;

    explicit KavTabBar(const QList<KavTabItem> &items, QWidget *parent = nullptr);

    static bool genisligePaylasir(int pencereGenisligi) { return pencereGenisligi >= genisEsik; }
    // The width of one tab for the window width, the strip width and the number of tabs.
    static int sekmeGenisligi(int pencereGenisligi, int seritGenisligi, int sekmeSayisi);

    QTabBar *serit() const { return m_serit; }
    QStackedWidget *icerik() const { return m_icerik; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void boyutla();

    QTabBar *m_serit;
    QStackedWidget *m_icerik;
};
