#pragma once

#include "CrmBack.h"

#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;
class KwAppBar;

// The record of a visit being added or edited, its check and its save.
class ZiyaretYonetimPageState : public QObject
{
    Q_OBJECT
public:
    ZiyaretYonetimPageState(std::optional<QVariantMap> ziyaret, std::optional<QVariantMap> cari,
        const QDateTime &simdi = QDateTime::currentDateTime(), QObject *parent = nullptr);

    // The message of the first rule the record breaks; none when it passes.
    std::optional<QString> kontrolMesaji() const;
    // On a failure the alert is shown and the page is ready again.
    QCoro::Task<bool> kontrol(QWidget *context);
    // Saves; true when the service stored the visit.
    QCoro::Task<bool> ziyaretKayit(QWidget *context);
    QCoro::Task<void> cariSec();

    void alanDegisti(const QString &alan, const QString &metin);
    void turSecildi(const QVariant &tur);
    // A date sets TARIH at 00:00; a text that is not a date changes nothing.
    void tarihSecildi(const QVariant &deger);

    const QVariantMap &kayit() const { return m_kayit; }
    const QVariantMap &secilenCari() const { return m_cari; }
    bool hazir() const { return m_hazir; }

Q_SIGNALS:
    void degisti();

private:
    QVariantMap m_kayit;
    QVariantMap m_cari;
    bool m_hazir = true;
    CrmBack m_crm;
};

// The visit editor. It edits its own copy of the visit and hands the stored record back
// when it closes after a save; nothing when it closes otherwise.
class ZiyaretYonetimPage : public QWidget
{
    Q_OBJECT
public:
    ZiyaretYonetimPage(std::optional<QVariantMap> ziyaret, std::optional<QVariantMap> cari, QWidget *parent = nullptr);

    ZiyaretYonetimPageState *durum() const { return m_durum; }
    QCoro::Task<void> kaydet();

private:
    void ciz();

    ZiyaretYonetimPageState *m_durum;
    KwAppBar *m_bar;
    QVBoxLayout *m_form;
};
