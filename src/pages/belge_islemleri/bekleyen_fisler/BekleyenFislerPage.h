#pragma once

#include "BllViewSiparisDetay.h"

#include <QWidget>

class MusteriListeBack;
class QVBoxLayout;

// The lines left without a saved document, grouped by customer; a group's check button
// opens the customer's action menu to resume it.
class BekleyenFislerPage : public QWidget
{
    Q_OBJECT
public:
    explicit BekleyenFislerPage(QWidget *parent = nullptr);

    void belgeBilgiDoldur();
    // Opens the customer's action menu; false when the customer has no local card.
    bool tamamla(qint64 cariRef);

    const QList<BekleyenFis> &gruplar() const { return m_gruplar; }
    // The texts a line shows: {baslik, altBaslik, tutar}.
    static QStringList satirMetinleri(const QVariantMap &satir);

private:
    void ciz();

    BllViewSiparisDetay m_detaylar;
    MusteriListeBack *m_back;
    QList<BekleyenFis> m_gruplar;
    QVBoxLayout *m_liste;
};
