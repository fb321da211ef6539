#pragma once

#include "StokDetayBack.h"

#include <QWidget>
#include <memory>

class KwKaydetEylemi;
class QGridLayout;
class QVBoxLayout;

// The product detail: codes, stock, units with barcodes and the visible prices; the
// pictures on the service; the description notice. The rules are in StokDetayBack.
class StokDetayPage : public QWidget
{
    Q_OBJECT
public:
    explicit StokDetayPage(QVariantMap urun, QWidget *parent = nullptr);
    ~StokDetayPage() override;

    StokDetayBack &back() { return *m_back; }

private:
    void bilgileriCiz();
    void resimleriCiz();
    QWidget *resimSekmesi();
    QCoro::Task<void> duzenle();
    void depoDurumlariGetir();

    std::unique_ptr<StokDetayBack> m_back;
    QVBoxLayout *m_bilgi = nullptr;
    QGridLayout *m_resimIzgara = nullptr;
    // Adding, deleting and marking a picture: one at a time, a second press does nothing.
    KwKaydetEylemi *m_resimEylemi;
};
