#pragma once

#include "KavHttp.h"

#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// One agenda entry, travelling as a user log record of kind 8: its load, choices, save and
// delete.
class AjandaYonetimPageState : public QObject
{
    Q_OBJECT
public:
    AjandaYonetimPageState(qint64 dataId, const QDateTime &tarih,
        const QDateTime &simdi = QDateTime::currentDateTime(), QObject *parent = nullptr);

    // Loads an existing entry and its customer.
    QCoro::Task<void> init();
    // True when the service stored the entry.
    QCoro::Task<bool> kaydet();
    QCoro::Task<void> sil();
    QCoro::Task<void> cariSec();
    QCoro::Task<void> saatSec(QWidget *context);

    // A date chosen in the date field (a QDate); the hour and minute stay.
    void tarihSecildi(const QVariant &deger);
    void saatSecildi(const QTime &saat);
    void cariTemizle();
    void baslikDegisti(const QString &metin);
    void aciklamaDegisti(const QString &metin);

    qint64 dataId() const { return m_dataId; }
    bool mevcut() const { return m_dataId > 0; }
    const QVariantMap &kayit() const { return m_kayit; }
    const QVariantMap &icerik() const { return m_icerik; }
    const QDateTime &tarih() const { return m_tarih; }
    // The chosen customer card; none when no customer is chosen.
    const std::optional<QVariantMap> &secilenCari() const { return m_cari; }
    // "09:05".
    QString saatMetni() const;
    // Title, description, date and customer differ from what was loaded or last saved.
    bool kaydedilmemisVar() const;
    bool hazir() const { return !m_kaydediliyor; }

Q_SIGNALS:
    void degisti();

private:
    qint64 m_dataId;
    QVariantMap m_kayit;
    QVariantMap m_icerik;
    QDateTime m_tarih;
    std::optional<QVariantMap> m_cari;
    bool m_kaydediliyor = false;
    QVariantList duzenlenen() const;
    QVariantList m_okunan;
};

class AjandaYonetimPage : public QWidget
{
    Q_OBJECT
public:
    AjandaYonetimPage(qint64 dataId, const QDateTime &tarih, QWidget *parent = nullptr);

    AjandaYonetimPageState *durum() const { return m_durum; }
    QCoro::Task<void> kaydet();
    QCoro::Task<void> sil();

private:
    void ciz();

    AjandaYonetimPageState *m_durum;
    QVBoxLayout *m_form;
};
