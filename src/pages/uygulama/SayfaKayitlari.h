#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <qcoro/qcorotask.h>

class QWidget;

// Pages that other screens open by class name. Areas open each other's pages through
// here, so a screen whose page is not built yet still opens (as HazirDegilPage) and a test
// can record what was opened with which arguments.
class SayfaKayitlari
{
public:
    SayfaKayitlari() = delete;

    using Yapici = std::function<QWidget *(const QVariantMap &argumanlar)>;
    // Stands in for the opening in tests: gets the class and arguments, gives the result.
    using Acici = std::function<QCoro::Task<QVariant>(const QString &sinif, const QVariantMap &argumanlar)>;

    static void kaydet(const QString &sinif, Yapici yapici);
    static bool kayitli(const QString &sinif);
    // The page of the class built with the arguments; HazirDegilPage under the class name
    // when no area registered it.
    static QWidget *yap(const QString &sinif, const QVariantMap &argumanlar = {});

    // Pushes the page on the navigator of baglam (the root one when baglam is null) and
    // completes with the page's result.
    static QCoro::Task<QVariant> ac(QWidget *baglam, QString sinif, QVariantMap argumanlar = {});
    // The same in a modal dialog (KwDialogs::showPageInModal), the large one with buyuk.
    static QCoro::Task<QVariant> modalAc(
        QWidget *baglam, QString sinif, QVariantMap argumanlar = {}, bool buyuk = false);

    static Acici &acici();

    // The rows a picker page handed back: one row, a list of rows, or none when it closed.
    static QList<QVariantMap> secilenler(const QVariant &sonuc);
};
