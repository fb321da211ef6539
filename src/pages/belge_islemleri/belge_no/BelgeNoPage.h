#pragma once

#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class BelgeNoPageState;
class KwDialogs;
class QTabBar;
class QVBoxLayout;

// The local document number series: one tab per document kind, a sheet to add or edit a
// series, delete by sliding a row.
class BelgeNoPage : public QWidget
{
    Q_OBJECT
public:
    explicit BelgeNoPage(QWidget *parent = nullptr);
    ~BelgeNoPage() override;

    BelgeNoPageState &state() { return *m_state; }
    // Reads the selected tab's series again.
    void yenile();
    QCoro::Task<void> duzenle(QVariantMap seri);
    QCoro::Task<void> sil(QVariantMap seri);
    // The edit sheet's content for the state's record.
    QWidget *sayfaIcerigi(const std::function<void()> &yenile);

private:
    void geri();

    std::unique_ptr<BelgeNoPageState> m_state;
    std::unique_ptr<KwDialogs> m_dialogs;
    QTabBar *m_sekmeler = nullptr;
    QVBoxLayout *m_liste = nullptr;
};
