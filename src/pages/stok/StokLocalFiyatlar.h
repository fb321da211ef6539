#pragma once

#include "StokLocalFiyatlarBack.h"

#include <QWidget>
#include <memory>

class QVBoxLayout;

// The local price-list picker: a tapped row closes the page with its converted price.
class StokLocalFiyatlar : public QWidget
{
    Q_OBJECT
public:
    StokLocalFiyatlar(qint64 stokId, qint64 birimId, std::optional<QVariantMap> cari, QWidget *parent = nullptr);
    ~StokLocalFiyatlar() override;

    StokLocalFiyatlarBack &back() { return *m_back; }

private:
    void ciz();

    std::unique_ptr<StokLocalFiyatlarBack> m_back;
    QVBoxLayout *m_satirlar = nullptr;
};
