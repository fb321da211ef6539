#include "DuplicateApp.h"

#include "KavJson.h"
#include "KavLocalStorage.h"
#include "KwDialogs.h"
#include "Static.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QTimer>

namespace {
// The culture an earlier run stored, read from the store file alone: the file is neither
// made nor changed here; empty when there is none.
QString kayitliCulture()
{
    QFile f(KavLocalStorage::dosyaYolu());
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return {};
    const QVariant v = KavJson::parse(f.readAll());
    if (v.typeId() != QMetaType::QVariantMap)
        return {};
    return v.toMap().value(QStringLiteral("culture")).toString();
}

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
    // The warning speaks the language the user chose; the store is only read.
    const QString culture = kayitliCulture();
    if (!culture.isEmpty() && culture != Static::yukluCulture())
        Static::dilDosyasiYukle(culture);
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
