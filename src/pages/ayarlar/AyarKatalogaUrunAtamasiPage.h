#pragma once

#include "AyarKatalogaUrunAtamasiPageState.h"

#include <QWidget>
#include <memory>

class QVBoxLayout;

// The portal's showcases: featured, on campaign and discounted products, each a strip of
// product tiles with an add button and a delete badge per tile.
class AyarKatalogaUrunAtamasiPage : public QWidget
{
    Q_OBJECT
public:
    explicit AyarKatalogaUrunAtamasiPage(QWidget *parent = nullptr);
    ~AyarKatalogaUrunAtamasiPage() override;

    AyarKatalogaUrunAtamasiPageState &state() { return *m_state; }
    void ciz();

private:
    QWidget *katalogGetirWidget(const QVariantList &urunler, const QString &baslik, const QString &kod);

    std::shared_ptr<AyarKatalogaUrunAtamasiPageState> m_state;
    QVBoxLayout *m_bolumler = nullptr;
};
