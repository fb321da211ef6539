#pragma once

#include <QHeaderView>
#include <functional>

// Header row of the grids: a tap on a title opens its menu, a tap on the small arrow at
// its end sorts, and a title can be dragged onto the grid's drop targets.
class KwBaslikCubugu : public QHeaderView
{
public:
    static constexpr int okGenisligi = 20;
    static inline const QString mimeTuru = QStringLiteral("application/x-kw-sutun");

    explicit KwBaslikCubugu(QWidget *parent = nullptr);

    std::function<void(int section)> siralamaIstendi;
    std::function<void(int section, QPoint global)> menuIstendi;
    std::function<QString(int section)> surukleVerisi; // "" when the title cannot be dragged
    std::function<int(int section)> okAcisi; // degrees the arrow is turned, -1 for none
    std::function<bool(int section)> okVurgulu;

    // The point where a section's menu opens, under the title.
    QPoint menuNoktasi(int section) const;
    // The width a section needs to draw this title whole beside its arrow.
    int baslikGenisligi(const QString &baslik) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    // the arrow takes its room from the section: a column sized to its contents keeps the title whole
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    int m_basilan = -1;
    QPoint m_basma;
    bool m_suruklendi = false;
};
