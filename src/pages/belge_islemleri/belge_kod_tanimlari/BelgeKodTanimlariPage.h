#pragma once

#include "BelgeKodTanimlariBack.h"

#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class KwSearchBar;
class QListView;
class QStandardItemModel;

// The special-code picker: the codes of one kind from the local constants, narrowed by a
// search on Enter; the tapped code's text is the result.
class BelgeKodTanimlariPage : public QWidget
{
    Q_OBJECT
public:
    explicit BelgeKodTanimlariPage(BelgeKodSecimi secim, QWidget *parent = nullptr);
    // The registry's arguments: tur, varyant, bayrak1 … bayrak5 and kodTipi, -1 when missing.
    static BelgeKodSecimi secimArgumanlardan(const QVariantMap &argumanlar);

    QCoro::Task<void> sabitleriGetir();
    void satirTiklandi(int satir);

    const QVariantList &kodlar() const { return m_kodlar; }
    QListView *liste() const { return m_liste; }

private:
    BelgeKodTanimlariBack m_back;
    KwSearchBar *m_arama;
    QListView *m_liste;
    QStandardItemModel *m_model;
    QVariantList m_kodlar;
    int m_istek = 0;
};
