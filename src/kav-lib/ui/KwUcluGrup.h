#pragma once

#include <QList>
#include <QWidget>

class QBoxLayout;

// Fields that stand side by side when the available width is more than 800 and one under
// the other otherwise; the screens put their groups of three in one.
class KwUcluGrup : public QWidget
{
    Q_OBJECT
public:
    explicit KwUcluGrup(QList<QWidget *> ogeler, QWidget *parent = nullptr);

    static bool yanYana(int genislik) { return genislik > 800; }
    bool yatay() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void duzenle(int genislik);

    QBoxLayout *m_duzen;
};
