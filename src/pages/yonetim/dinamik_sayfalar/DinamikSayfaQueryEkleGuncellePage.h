#pragma once

#include "DinamikSayfaBack.h"

#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// A new stored query of one dynamic page, without widgets.
class DinamikSayfaQueryEkleGuncellePageState : public QObject
{
    Q_OBJECT
public:
    explicit DinamikSayfaQueryEkleGuncellePageState(qint64 sayfaId, QObject *parent = nullptr);

    void alanDegisti(const QString &anahtar, const QString &deger) { m_sorgu.insert(anahtar, deger); }
    void turSec(const QVariant &tur);
    // True when the service stored it.
    QCoro::Task<bool> queryEkle();

    const QVariantMap &sorgu() const { return m_sorgu; }

private:
    QVariantMap m_sorgu;
    DinamikSayfaBack m_back;
};

class DinamikSayfaQueryEkleGuncellePage : public QWidget
{
    Q_OBJECT
public:
    explicit DinamikSayfaQueryEkleGuncellePage(qint64 sayfaId, QWidget *parent = nullptr);

    DinamikSayfaQueryEkleGuncellePageState *durum() const { return m_durum; }
    QCoro::Task<void> kaydet();

private:
    void turKutusu();

    DinamikSayfaQueryEkleGuncellePageState *m_durum;
    QVBoxLayout *m_turYeri;
    // the record as the screen opened with it
    QVariantMap m_okunan;
};
