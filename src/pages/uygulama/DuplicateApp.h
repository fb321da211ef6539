#pragma once

#include <QMainWindow>
#include <functional>

// The root shown instead of the normal one when another copy of the program runs: an
// empty page and one message whose button ends the process.
class DuplicateApp : public QMainWindow
{
    Q_OBJECT
public:
    explicit DuplicateApp(QWidget *parent = nullptr);

    // Ends the process; tests put a recorder here.
    static std::function<void(int)> &cikis();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    bool m_soruldu = false;
};
