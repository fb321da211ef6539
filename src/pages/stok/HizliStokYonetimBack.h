#pragma once

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The quick product entry without its widgets: the form's values, the unit list, the
// completeness check and the save.
class HizliStokYonetimBack
{
public:
    explicit HizliStokYonetimBack(QString barkod = {});

    QString urunAdi;
    QString barkod;
    // The numbers from the form's number fields; none until one is given.
    std::optional<double> alisFiyati;
    std::optional<double> satisFiyati;
    std::optional<double> kdv; // a rate in percent, 0 to 100
    QString rafBilgisi; // shown and kept; the service takes no such field
    qint64 secilenBirim = -1;
    bool kdvDahil = true;
    bool plu = false;

    // The unit-set lines above 22 and "Seçiniz" (-1) first.
    void birimleriOku();
    const QList<QVariantMap> &birimler() const { return m_birimler; }

    // One line per missing value, in the form's order; empty when the form is complete.
    QStringList eksikler() const;
    QCoro::Task<bool> boslukKontrol(QWidget *baglam);
    // The request's stok_json, its keys in the service's order; prices and rate as numbers.
    QByteArray stokJson() const;
    // True when the product was created (the page then closes).
    QCoro::Task<bool> kaydet(QWidget *baglam);

private:
    QList<QVariantMap> m_birimler;
};
