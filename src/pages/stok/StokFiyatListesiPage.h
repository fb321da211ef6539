#pragma once

#include "StokFiyatListesiBack.h"

#include <QWidget>
#include <memory>

class QTabWidget;

// The last prices of an item, one tab per list the user may see. The rules are in
// StokFiyatListesiBack.
class StokFiyatListesiPage : public QWidget
{
    Q_OBJECT
public:
    StokFiyatListesiPage(QString urunAdi, qint64 stokId, qint64 cariId, QWidget *parent = nullptr);
    ~StokFiyatListesiPage() override;

    StokFiyatListesiBack &back() { return *m_back; }

private:
    void ciz();
    QWidget *liste(const QList<QVariantMap> &satirlar);

    std::unique_ptr<StokFiyatListesiBack> m_back;
    QTabWidget *m_sekmeler = nullptr;
};
