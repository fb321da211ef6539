#pragma once

#include <QWidget>
#include <functional>

class QLabel;

// The title row of the stock pages: a back arrow and the title. The arrow, Escape and
// Alt+Left all run the page's back action (closing the page with nothing by default).
class StokSayfaCubugu : public QWidget
{
    Q_OBJECT
public:
    StokSayfaCubugu(QWidget *sayfa, const QString &baslik, std::function<void()> geri = {});

    void setBaslik(const QString &baslik);
    // Extra buttons at the end of the row.
    void ekle(QWidget *w);

private:
    QLabel *m_baslik;
};
