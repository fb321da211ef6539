#pragma once

#include "KavHttp.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>
#include <qcoro/qcorotask.h>

class KwSearchBar;
class QListView;
class QStandardItemModel;

// Picker of the ERP's group companies, listed by the service; the tapped row is the result.
class MusteriListeGrupSirketleriPage : public QWidget
{
    Q_OBJECT
public:
    explicit MusteriListeGrupSirketleriPage(QWidget *parent = nullptr);

    // Asks the service with the search text; an answer without a list leaves it empty.
    QCoro::Task<void> grupSirketleriMetod();
    void satirTiklandi(int satir);

    const QList<QVariantMap> &satirlar() const { return m_satirlar; }
    QListView *liste() const { return m_liste; }

private:
    void ciz();

    std::shared_ptr<KavHttp> m_http = std::make_shared<KavHttp>();
    KwSearchBar *m_arama;
    QListView *m_liste;
    QStandardItemModel *m_model;
    QList<QVariantMap> m_satirlar;
    int m_istek = 0;
};
