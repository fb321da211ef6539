#pragma once

#include "KavHttp.h"
#include "KwDialogs.h"
#include "PortalIcerik.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class KwAppBar;
class QVBoxLayout;

// One announcement being written, without widgets. The record goes back whole.
class DuyuruEklePageState : public QObject
{
    Q_OBJECT
public:
    DuyuruEklePageState(
        qint64 duyuruId, const QDateTime &simdi = QDateTime::currentDateTime(), QObject *parent = nullptr);

    static QVariantMap yeniKayit(const QDateTime &simdi);
    // The record's keys in the order the service documents them.
    static const QStringList &anahtarlar();
    // The user ids held in GRUPKODU; none for a text that is no JSON list.
    static QVariantList grupKullanicilari(const QVariant &grupKodu);

    QCoro::Task<void> duyuruBilgisiGetir();
    void kullanicilariGetir();
    // True when the service stored it (the editor then closes).
    QCoro::Task<bool> icerikEkleGuncelleMetod();

    void metinDegisti(const QString &anahtar, const QString &deger) { m_kayit.insert(anahtar, deger); }
    // A date, or the text of a date field that holds none: that keeps the stored one.
    void tarihDegisti(const QString &anahtar, const QVariant &deger);
    void aktifDegisti(bool acik);
    // The closed user choice: GRUPKODU becomes the JSON list of the chosen ids.
    void kullanicilarSecildi(const QVariantList &idler);

    QString baslik() const;
    QByteArray kayitJson() const;
    const QVariantMap &kayit() const { return m_kayit; }
    qint64 duyuruId() const { return m_id; }

    QVariantList kullanicilar;
    // The list the user choice edits in place.
    QVariantList seciliKullanicilar;
    PortalIcerik::Okuma okuma;
    // The service's text of a failed read; "" when it sent none.
    QString okumaNedeni;

Q_SIGNALS:
    void degisti();

private:
    qint64 m_id;
    QVariantMap m_kayit;
    KavHttp m_http;
};

class DuyuruEklePage : public QWidget
{
    Q_OBJECT
public:
    explicit DuyuruEklePage(qint64 duyuruId, QWidget *parent = nullptr);

    DuyuruEklePageState *durum() const { return m_durum; }
    QCoro::Task<void> kaydet();

private:
    void ciz();

    DuyuruEklePageState *m_durum;
    // the record as it was read: leaving with anything else asks first
    std::optional<QVariantMap> m_okunan;
    KwAppBar *m_bar;
    QVBoxLayout *m_form;
};
