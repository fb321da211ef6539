#pragma once

#include <QList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QListWidget;

// How much of one product lies in each warehouse the user may see: the service's figures,
// or the rows the opener hands in. Shown in a modal; hands nothing back.
class StokDepoDurumPage : public QWidget
{
    Q_OBJECT
public:
    StokDepoDurumPage(std::optional<QVariantMap> urun, std::optional<QVariantList> depolar, QWidget *parent = nullptr);

    // Loads once; the authorised warehouses are read before the service is asked.
    QCoro::Task<void> stokDepoDurumGetir();
    const QVariantList &satirlar() const { return m_satirlar; }

    // The rows the user may see: an administrator (AUTH_ID 1), or a user for whom no
    // authorised warehouse is known, sees every row.
    static QVariantList suz(const QVariantList &satirlar, qint64 authId, const QList<qint64> &yetkiliNumaralar);

Q_SIGNALS:
    void yuklendi();

private:
    void ciz();

    std::optional<QVariantMap> m_urun;
    std::optional<QVariantList> m_verilen;
    QVariantList m_satirlar;
    QListWidget *m_liste;
};
