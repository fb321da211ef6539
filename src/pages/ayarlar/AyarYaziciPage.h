#pragma once

#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class AyarYaziciPageState;
class QVBoxLayout;

// The printer tab: printer kind and prompts, PDF page set-up, the device-service address
// and the design chosen for each document kind.
class AyarYaziciPage : public QWidget
{
    Q_OBJECT
public:
    explicit AyarYaziciPage(QWidget *parent = nullptr);
    ~AyarYaziciPage() override;

    AyarYaziciPageState &state() { return *m_state; }
    void yenidenCiz();
    QCoro::Task<void> yaziciTasarimlariSync();

private:
    std::shared_ptr<AyarYaziciPageState> m_state;
    QVBoxLayout *m_kolon = nullptr;
};
