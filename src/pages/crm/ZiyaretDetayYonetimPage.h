#pragma once

#include "CrmBack.h"

#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The record of an activity being added to a visit or edited, its check and its save.
class ZiyaretDetayYonetimPageState : public QObject
{
    Q_OBJECT
public:
    ZiyaretDetayYonetimPageState(qint64 ziyaretID, std::optional<QVariantMap> detay,
        const QDateTime &simdi = QDateTime::currentDateTime(), QObject *parent = nullptr);

    QCoro::Task<void> ziyaretDetaySablonlariGetir();
    std::optional<QString> kontrolMesaji() const;
    QCoro::Task<bool> kontrol(QWidget *context);
    // Saves; true when the service stored the activity.
    QCoro::Task<bool> ziyaretDetayKayit(QWidget *context);

    void alanDegisti(const QString &alan, const QString &metin);
    // SABLON_ID or DURUM_ID.
    void secimDegisti(const QString &alan, const QVariant &deger);
    void tarihSecildi(const QVariant &deger);

    const QVariantMap &kayit() const { return m_kayit; }
    const QList<QVariantMap> &sablonlar() const { return m_sablonlar; }
    bool hazir() const { return m_hazir; }

Q_SIGNALS:
    void degisti();

private:
    QVariantMap m_kayit;
    QList<QVariantMap> m_sablonlar;
    bool m_hazir = true;
    CrmBack m_crm;
};

// The activity editor; closes itself after a save.
class ZiyaretDetayYonetimPage : public QWidget
{
    Q_OBJECT
public:
    ZiyaretDetayYonetimPage(qint64 ziyaretID, std::optional<QVariantMap> detay, QWidget *parent = nullptr);

    ZiyaretDetayYonetimPageState *durum() const { return m_durum; }
    QCoro::Task<void> kaydet();

private:
    void ciz();

    ZiyaretDetayYonetimPageState *m_durum;
    QVBoxLayout *m_form;
};
