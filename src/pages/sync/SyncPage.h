#pragma once

#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class KavHttp;
class KwDialogs;
class OtomatikGecisBekletici;
class Sync;
class SyncPageBack;

// The manual synchronisation page: one tile per module and a reset of all local data.
// While it is open the automatic pass waits.
class SyncPage : public QWidget
{
    Q_OBJECT
public:
    explicit SyncPage(QWidget *parent = nullptr);
    ~SyncPage() override;

    // A tile's action: customers and items first ask for changed or all rows.
    QCoro::Task<void> itemClick(QVariantMap entry);
    QCoro::Task<void> sifirla();

    SyncPageBack &back() { return *m_back; }

private:
    std::unique_ptr<OtomatikGecisBekletici> m_bekletici;
    std::unique_ptr<SyncPageBack> m_back;
    std::unique_ptr<KavHttp> m_http;
    std::unique_ptr<KwDialogs> m_dialogs;
    std::unique_ptr<Sync> m_sync;
};
