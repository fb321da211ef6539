#pragma once

#include "AesCtr.h"
#include "Ortak.h"

#include <QDateTime>
#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <qcoro/qcorotask.h>

class SesOynatici;

// The device's position as the screens use it.
struct KonumBilgisi
{
    double latitude = 0;
    double longitude = 0;
    QDateTime timestamp;
    double accuracy = 0;
    double altitude = 0;
    double altitudeAccuracy = 0;
    double heading = 0;
    double headingAccuracy = 0;
    double speed = 0;
    double speedAccuracy = 0;
    bool isMocked = false;
};

// Common functions that touch the device or an outside service: the field cipher of
// users, salesmen and customers, push notifications, short sounds and the position.
class OrtakNative : public QObject
{
    Q_OBJECT
public:
    explicit OrtakNative(QObject *parent = nullptr);
    ~OrtakNative() override;

    QString sifrele(const QString &metin) const { return alanSifrele(metin); }
    QString sifrecoz(const QString &metin) const { return alanCoz(metin); }

    // The same cipher without an instance, for stores that keep passwords encrypted.
    static QString alanSifrele(const QString &metin);
    static QString alanCoz(const QString &metin);
    // For values kept only on this device (passwords): a fresh random IV per value, stored
    // before it, so that equal key streams never repeat. alanCoz reads both forms.
    static QString yerelAlanSifrele(const QString &metin);

    // Decrypts the customers' personal fields into Static::sifresiCozulmusMusteriListesi.
    void musterilerinSifresiniCoz();

    QCoro::Task<QVariantMap> oneSignalBildirimGonder(QString baslik, QString mesaj, qint64 kullaniciId, int modul);
    // The body of that request, as JSON text in the member order the provider documents.
    static QByteArray bildirimGovdesi(const QString &baslik, const QString &mesaj, qint64 kullaniciId, int modul);

    // Plays "assets/sounds/" + name shortly after; returns at once.
    void sesCal(const QString &ad);

    KonumBilgisi onPlanKonumBilgisiGetir() const;

    // True once a screen listens to the snack bar signal.
    bool snackBarBagli() const { return isSignalConnected(QMetaMethod::fromSignal(&OrtakNative::snackBar)); }

Q_SIGNALS:
    // The screen shows it as a snack bar (title, message, duration in ms).
    void snackBar(const QString &baslik, const QString &mesaj, int sureMs);

private:
    static const AesCtr &sifreleyici();
    void sesHatasi();

    Ortak m_ortak;
    std::unique_ptr<SesOynatici> m_oynatici;
};

// The process-wide instance that the notification service sends its pushes through.
OrtakNative &ortakNative();
