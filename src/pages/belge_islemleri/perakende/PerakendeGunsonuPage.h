#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <optional>

// The salesman's day-end report: the transaction kinds and their amounts, and the print of
// the report with the day's product totals to the device service's printer.
class PerakendeGunsonuPage : public QWidget
{
    Q_OBJECT
public:
    PerakendeGunsonuPage(QList<QVariantMap> rapor, QList<QVariantMap> stokHareketleri, QWidget *parent = nullptr);
    // {rapor, stokHareketleri}
    static QWidget *argumanlardan(const QVariantMap &a);

    // The print message; none without report rows.
    static std::optional<QVariantMap> yazdirmaMesaji(
        const QList<QVariantMap> &rapor, const QList<QVariantMap> &stokHareketleri);
    void yazdir();

private:
    QList<QVariantMap> m_rapor;
    QList<QVariantMap> m_stokHareketleri;
};
