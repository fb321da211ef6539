#pragma once

#include "KampanyaBack.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// One campaign card being written, without widgets. The whole map goes back, every key the
// service sent included.
class KampanyaEkleGuncellePageState : public QObject
{
    Q_OBJECT
public:
    KampanyaEkleGuncellePageState(std::optional<QVariantMap> kart,
        const QDateTime &simdi = QDateTime::currentDateTime(), QObject *parent = nullptr);

    static QVariantMap yeniKart(const QDateTime &simdi);
    // The twelve customer and place filters of a new card, all "*".
    static const QStringList &yildizliAnahtarlar();

    void alanDegisti(const QString &anahtar, const QString &deger) { m_kart.insert(anahtar, deger); }
    // A number field's good whole number (the field keeps the last one on junk).
    void sayiDegisti(const QString &anahtar, qint64 deger);
    // The picked day at midnight, local time.
    void tarihSecildi(const QString &anahtar, const QDate &gun);
    void cariSecildi(const QVariantMap &cari);
    // "dd.MM.yyyy" of a stored date-time; "" when it cannot be read.
    static QString gunMetni(const QVariant &tarih);

    // True when the service stored it.
    QCoro::Task<bool> kampanyaEkleGuncelle();

    const QVariantMap &kart() const { return m_kart; }

Q_SIGNALS:
    void degisti();

private:
    QVariantMap m_kart;
    KampanyaBack m_back;
};

class KampanyaEkleGuncellePage : public QWidget
{
    Q_OBJECT
public:
    explicit KampanyaEkleGuncellePage(std::optional<QVariantMap> kart, QWidget *parent = nullptr);

    KampanyaEkleGuncellePageState *durum() const { return m_durum; }
    QCoro::Task<void> cariSecModal();
    QCoro::Task<void> tarihSec(QString anahtar);
    QCoro::Task<void> kaydet();

private:
    void ciz();

    KampanyaEkleGuncellePageState *m_durum;
    // the record as it was read: leaving with anything else asks first
    std::optional<QVariantMap> m_okunan;
    QVBoxLayout *m_form;
};
