#include "DuplicateApp.h"

#include "KwDialogs.h"
#include "Static.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>

namespace {
QCoro::Task<void> uyar(QWidget *pencere)
{
    KwDialogs d;
    co_await d.showAlert(pencere, Static::getLangData(QStringLiteral("Uyarı")),
        Static::getLangData(QStringLiteral("Uygulama zaten çalışıyor.")), false);
    DuplicateApp::cikis()(0);
}
} // namespace

DuplicateApp::DuplicateApp(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("DuplicateApp"));
    setWindowTitle(QStringLiteral("V806"));
    setCentralWidget(new QWidget);
    resize(600, 400);
}

std::function<void(int)> &DuplicateApp::cikis()
{
    static std::function<void(int)> f = [](int kod) { QCoreApplication::exit(kod); };
    return f;
}

void DuplicateApp::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (m_soruldu)
        return;
    m_soruldu = true;
    // Once the page is on screen.
    QTimer::singleShot(0, this, [this] { uyar(this); });
}

void DuplicateApp::closeEvent(QCloseEvent *e)
{
    QMainWindow::closeEvent(e);
    cikis()(0);
}
