/*
 * Pairs the log page with the ErrorLogScreenState it owns: the state keeps the files and the
 * search, the widget draws them.
 */
#pragma once

#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class ErrorLogScreenState;
class KwSearchBar;
class QTreeWidget;

// The error-log files: search by path, read, copy, share and delete them.
class ErrorLogScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ErrorLogScreen(QWidget *parent = nullptr);
    // Defined in the source file, where ErrorLogScreenState is a complete type, as std::unique_ptr
    // needs to delete it.
    ~ErrorLogScreen() override;

    ErrorLogScreenState &state() { return *m_state; }
    QCoro::Task<void> deleteLog(QString yol);
    QCoro::Task<void> deleteAllLogs();
    QCoro::Task<void> showLogContent(QString yol);
    void yenidenCiz();

private:
    std::unique_ptr<ErrorLogScreenState> m_state;
    KwSearchBar *m_arama = nullptr;
    QTreeWidget *m_liste = nullptr;
};
