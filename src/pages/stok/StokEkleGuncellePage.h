#pragma once

#include "StokEkleGuncelleBack.h"

#include <QWidget>
#include <memory>
#include <optional>

class KwAppBar;
class KwKaydetEylemi;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

// The stock card editor: general fields, units and barcodes, prices and the HTML text on
// four tabs; the check button sends the card. The rules are in StokEkleGuncelleBack.
class StokEkleGuncellePage : public QWidget
{
    Q_OBJECT
public:
    explicit StokEkleGuncellePage(std::optional<QVariantMap> urun = std::nullopt, QWidget *parent = nullptr);
    ~StokEkleGuncellePage() override;

    StokEkleGuncelleBack &back() { return *m_back; }

private:
    void yenidenCiz();
    QWidget *genelSekme();
    QWidget *birimSekme();
    QWidget *fiyatSekme();
    QWidget *htmlSekme();
    QCoro::Task<void> kategoriSec();
    QCoro::Task<void> ozelKodSec();

    std::unique_ptr<StokEkleGuncelleBack> m_back;
    KwAppBar *m_baslik = nullptr;
    QToolButton *m_kaydet = nullptr;
    KwKaydetEylemi *m_kaydetEylemi = nullptr;
    QTabWidget *m_sekmeler = nullptr;
};
