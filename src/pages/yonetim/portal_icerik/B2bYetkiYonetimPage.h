#pragma once

#include "KavHttp.h"
#include "KwDialogs.h"
#include "M_CLCARD.h"
#include "PortalIcerik.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The B2B rights of one customer, without widgets: which items and portal pages the
// customer's users may see. One record per customer on the service.
class B2bYetkiYonetimPageState : public QObject
{
    Q_OBJECT
public:
    explicit B2bYetkiYonetimPageState(const M_CLCARD &cari, QObject *parent = nullptr);

    static QVariantMap varsayilanYetki();
    static const QStringList &varsayilanSira();
    // Entries of the portal's menu file with anasayfadaGoster missing, null or 1.
    static QVariantList sunulanSayfalar(const QVariantList &menu);

    QCoro::Task<void> sayfalariGetir();
    QCoro::Task<void> alanlariDoldur();
    // True when the service stored the record (the page then closes).
    QCoro::Task<bool> kaydet();

    void sadeceYetkiliDegisti(bool acik);
    void kodlarDegisti(const QString &metin);
    void sayfaDegisti(const QVariant &id, bool acik);
    bool sayfaAcik(const QVariant &id) const;

    // The rights record as it goes to the service.
    QByteArray kayitJson() const;

    qint64 cariRef() const { return m_cariRef; }
    QString cariAdi() const { return m_cariAdi; }
    const QVariantMap &yetki() const { return m_yetki; }
    QVariantList sayfalar;
    PortalIcerik::Okuma okuma = PortalIcerik::Okuma::Bekliyor;
    // The service's text of a failed read; "" when it sent none.
    QString okumaNedeni;

Q_SIGNALS:
    void degisti();

private:
    qint64 m_cariRef;
    QString m_cariAdi;
    QVariantMap m_yetki;
    QStringList m_sira;
    KavHttp m_http;
    KwDialogs m_dialogs;
};

class B2bYetkiYonetimPage : public QWidget
{
    Q_OBJECT
public:
    explicit B2bYetkiYonetimPage(const M_CLCARD &cari, QWidget *parent = nullptr);

    B2bYetkiYonetimPageState *durum() const { return m_durum; }
    QCoro::Task<void> kaydet();

private:
    void ciz();

    B2bYetkiYonetimPageState *m_durum;
    QVBoxLayout *m_form;
    // the rights once read
    std::optional<QVariantMap> m_okunan;
};
