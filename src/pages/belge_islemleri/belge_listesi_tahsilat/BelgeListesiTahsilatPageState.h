/*
 * Declares the state behind the collections page: a filter that the page edits directly, two row
 * lists that the loads replace, and the actions on a single row. The page listens to degisti and
 * reads the rows again each time.
 */
#pragma once

#include "BelgeListesiTahsilatBack.h"
#include "BllYazici.h"

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class Sync;
class QWidget;

// The collections list's state: the filter, the local rows and the ERP's rows.
class BelgeListesiTahsilatPageState : public QObject
{
    Q_OBJECT
public:
    explicit BelgeListesiTahsilatPageState(QObject *parent = nullptr);
    // Defined in the source file, where Sync is a complete type; the unique_ptr cannot delete a
    // type that is only forward declared here.
    ~BelgeListesiTahsilatPageState() override;

    // The search text lives as long as the process: it is still there when the list reopens.
    static QString &aranan();

    // Keys are IS_SYNC, M_TYPE, TARIH, TARIH2 and ARANAN. ARANAN is overwritten from aranan() at
    // each full load, so setting it here has no lasting effect.
    QVariantMap filtre;
    BelgeListesiTahsilatBack &back() { return m_back; }
    const QList<QVariantMap> &yerelSatirlar() const { return m_yerel; }
    const QList<QVariantMap> &erpSatirlar() const { return m_erp; }
    bool erpHata() const { return m_erpHata; }
    bool erpYukleniyor() const { return m_erpYukleniyor; }

    void tahsilatListesiGetir();
    QCoro::Task<void> onlineTahsilatListesiGetir();
    QCoro::Task<void> tahsilatGuncelle(QWidget *context, QVariantMap duzenlenen);
    QCoro::Task<void> tahsilatSil(QWidget *context, QVariantMap satir);
    QCoro::Task<void> yeniNumara(QWidget *context, QVariantMap satir);
    void yazdir(const QVariantMap &satir);
    QCoro::Task<void> gonder(QWidget *context);
    QCoro::Task<void> kontrol(QWidget *context);

    // The print call goes through this function, set to m_yazici by the constructor. It can be
    // replaced, but must not be empty when yazdir runs.
    std::function<void(qint64, YazdirSecenekleri)> yazici;

Q_SIGNALS:
    void degisti();

private:
    BelgeListesiTahsilatBack m_back;
    std::unique_ptr<Sync> m_sync;
    BllYazici m_yazici;
    QList<QVariantMap> m_yerel;
    QList<QVariantMap> m_erp;
    bool m_erpHata = false;
    bool m_erpYukleniyor = false;
    // The number of the latest ERP request; an answer to an earlier one is ignored.
    int m_erpIstek = 0;
};
