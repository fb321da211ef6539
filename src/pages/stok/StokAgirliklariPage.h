#pragma once

#include "BllViewStokKarti.h"

#include <QList>
#include <QVariantList>
#include <QWidget>

class QListWidget;

// The weights of a document's lines, per unit and per product. Shown in a modal; hands
// nothing back.
class StokAgirliklariPage : public QWidget
{
    Q_OBJECT
public:
    explicit StokAgirliklariPage(QList<StokAgirlik> agirliklar, QWidget *parent = nullptr);

    // Loads both lists once.
    void init();
    const QVariantList &stokAgirliklari() const { return m_satirlar; }
    const QVariantList &stokAgirliklariBirimGrup() const { return m_gruplar; }

    // The shortest text that reads back as the same number; whole numbers as "12.0".
    static QString agirlikMetni(double agirlik);
    // From the registry's map: {"agirliklar": [{stokId, stokBirimId, miktar}]}.
    static QList<StokAgirlik> haritadan(const QVariantMap &a);

private:
    void ciz();

    QList<StokAgirlik> m_girdiler;
    QVariantList m_satirlar;
    QVariantList m_gruplar;
    QListWidget *m_birimListesi;
    QListWidget *m_urunListesi;
};
