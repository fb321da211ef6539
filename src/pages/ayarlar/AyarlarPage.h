#pragma once

#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class AyarlarPageState;
class KavTabBar;
class QToolButton;

// The settings home: general, printer, system (administrators) and service tabs, and the
// one save of the device and company settings.
class AyarlarPage : public QWidget
{
    Q_OBJECT
public:
    explicit AyarlarPage(QWidget *parent = nullptr);
    ~AyarlarPage() override;

    AyarlarPageState &state() { return *m_state; }
    QCoro::Task<void> ayarlariKaydet();
    QCoro::Task<void> sistemAyarlariSync();
    // Back: asks before edits that were not saved are dropped.
    QCoro::Task<void> geri();

private:
    // Rebuilds the tab views from the settings in memory, keeping the open tab.
    void yenidenCiz();
    QWidget *sekmeIcerigi(const QString &anahtar);

    // Shared with a running save, which may outlive the page.
    std::shared_ptr<AyarlarPageState> m_state;
    KavTabBar *m_sekmeler = nullptr;
    QToolButton *m_kaydet = nullptr;
};
