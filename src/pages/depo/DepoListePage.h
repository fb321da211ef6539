#pragma once

#include <QList>
#include <QVariantMap>
#include <QWidget>

class QVBoxLayout;

// The warehouse picker: the user's authorised warehouses; a tap closes it with that row.
class DepoListePage : public QWidget
{
    Q_OBJECT
public:
    explicit DepoListePage(QWidget *parent = nullptr);

    const QList<QVariantMap> &depolar() const { return m_depolar; }
    void yetkiliDepoListesiMetod();
    void depoSec(const QVariantMap &depo);

private:
    QList<QVariantMap> m_depolar;
    QVBoxLayout *m_liste;
};
