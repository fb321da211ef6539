#pragma once

#include "BllKullanici.h"
#include "KavHttp.h"
#include "KavLocalStorage.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <qcoro/qcorotask.h>
#include <stdexcept>

class QWidget;

// The order list did not come; `neden` is the service's text when it sent one.
class SiparisListesiGelmedi : public std::runtime_error
{
public:
    explicit SiparisListesiGelmedi(QString n)
        : std::runtime_error("Onay bekleyen siparişler okunamadı")
        , neden(std::move(n))
    {
    }
    QString neden;
};

// Decisions on the ERP's orders: the list waiting for one, approve / refuse / hand on to
// the user's superior, the state colour of a row and the list's filter dialog. Holds no
// state between calls; the ERP is changed only through the service.
class SiparisOnaylamaBack : public QObject
{
    Q_OBJECT
public:
    // Order decision codes; also the STATUS an approval or a refusal writes.
    enum Karar { Onayla = 4, Reddet = 2, YetkiliyeGonder = 5 };

    // The filter of the order approval list, sent as the request's form fields.
    using Filtre = KavHttp::Form;

    explicit SiparisOnaylamaBack(QObject *parent = nullptr);

    // tarih1 a week back, tarih2 now, proposals of every salesman, take = LIST_AMOUNT.
    static Filtre varsayilanFiltre();

    // The orders of the filter; throws SiparisListesiGelmedi when the answer holds no list
    // or came without an accepted code.
    QCoro::Task<QList<QVariantMap>> sistemSiparisListesi(Filtre filtre);

    // Carries out one decision on one ERP order row. With guncelleme (the order is being
    // replaced by an edited copy) a refusal asks for its reason until one is given.
    // True when the service took it: the save's Sonuc 1, or the hand-on's SonucJSON 1.
    // Callers reload their rows afterwards; the row's new STATUS is not handed back.
    QCoro::Task<bool> belgeKaydetPratik(int karar, QVariantMap satir, QWidget *context, bool guncelleme = false);
    // Saves the row with the STATUS it carries; true when the ERP answered 1.
    QCoro::Task<bool> belgeKaydet(QVariantMap satir, QWidget *context, bool guncelleme);
    // The row and the reason of the last decision sent, as posted.
    const QVariantMap &sonKarar() const { return m_sonKarar; }
    const QString &sonAciklama() const { return m_sonAciklama; }

    // The state colour of a row: its TBX_CLIENT_ID_YETKILI and STATUS.
    static QColor renkGetir(const QVariant &yetkili, int status);
    static QColor kirmizi() { return QColor(0xF4, 0x43, 0x36); }
    static QColor yesil() { return QColor(0x4C, 0xAF, 0x50); }
    static QColor siyah() { return QColor(Qt::black); }
    static QColor turuncu() { return QColor(0xFF, 0x98, 0x00); }

    // Opens the filter dialog for the icon "iconFiltre" and completes when it closes; the
    // map is edited in place and keeps every change however the dialog was closed. The map
    // must outlive the call.
    QCoro::Task<void> filtre(QString iconId, Filtre &filtre, QWidget *context);
    // The salesman choices of the filter: "Tümü" (-1) and every local user.
    const QList<QVariantMap> &kullanicilar() const { return m_kullanicilar; }

    // The standard text form of a local date-time.

private:
    QCoro::Task<bool> yetkiliyeGonder(QVariantMap satir, QWidget *context);

    KavLocalStorage m_store;
    BllKullanici m_kullanici;
    QList<QVariantMap> m_kullanicilar;
    QVariantMap m_sonKarar;
    QString m_sonAciklama;
};
