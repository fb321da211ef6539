#pragma once

#include "CrmBack.h"

#include <QColor>
#include <QObject>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The rows behind a visit list view: the read, the delete and the texts of an entry.
class ZiyaretListesiDurumu : public QObject
{
    Q_OBJECT
public:
    enum class Asama { Yukleniyor, Hata, Hazir };

    explicit ZiyaretListesiDurumu(CrmBack::ListeIstegi istek, QObject *parent = nullptr);

    QCoro::Task<void> yukle();
    // Asks, deletes the visit of the row at `sira`; on success tells and reports the change.
    QCoro::Task<void> sil(int sira, QWidget *context);
    // After a delete or a closed detail page: the opener's callback, else a new read.
    void degisti();

    const CrmBack::ListeIstegi &istek() const { return m_istek; }
    Asama asama() const { return m_asama; }
    const QList<QVariantMap> &satirlar() const { return m_satirlar; }

    static QColor durumRengi(const QVariant &durum);
    static QString cariSatiri(const QVariantMap &satir);
    static QString altBaslik(const QVariantMap &satir);

Q_SIGNALS:
    void yenilendi();

private:
    CrmBack::ListeIstegi m_istek;
    CrmBack m_crm;
    Asama m_asama = Asama::Yukleniyor;
    QList<QVariantMap> m_satirlar;
    int m_okuma = 0;
};

// One entry per visit with its state colour; a tap opens the visit, a slide deletes it.
class ZiyaretListesi : public QWidget
{
    Q_OBJECT
public:
    explicit ZiyaretListesi(CrmBack::ListeIstegi istek, QWidget *parent = nullptr);

    ZiyaretListesiDurumu *durum() const { return m_durum; }
    QCoro::Task<void> ziyaretAc(QVariantMap satir);

private:
    void ciz();

    ZiyaretListesiDurumu *m_durum;
    QVBoxLayout *m_liste = nullptr;
};
