#pragma once

#include "BaseRepository.h"
#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <qcoro/qcorotask.h>

// The notification templates (M_BILDIRIM) and the sending of a module's notifications by
// SMS through the gateway, by mail through the web service and by push, each recorded on
// the web service.
class BllBildirim : public BaseRepository
{
public:
    BllBildirim() : BaseRepository(QStringLiteral("M_BILDIRIM")) { }

    // Replaces the templates only on an answer of 1; never fails.
    QCoro::Task<void> syncBildirimSablonlari(bool showLoading = false);

    // Never fails; what was sent before an error stays sent. The customer of the document
    // gets the message once per template, however many users are told.
    QCoro::Task<void> bildirimGonder(int modulID, QList<qint64> kullaniciIDList, QString baslik = QString(),
                                     qint64 belgeID = -1, QString icerik = QString(),
                                     QList<qint64> salesmanIDList = {}, int turID = -1);

    // True when the gateway took the message; callers that do not care may ignore it.
    QCoro::Task<bool> smsGonder(QString mesaj, QString telefon, bool marluneBilgileriIle = false);
    QCoro::Task<void> mailGonder(QString baslik, QString icerik, QString alici);
    QCoro::Task<void> setBildirimHareket(QString baslik, QString icerik, qint64 alanID, int modulID,
                                         QVariantMap jsonData = {});
    QList<qint64> getYoneticiIDList() const;

    // The number as the gateway takes it: the national digits without "+90".
    static QString smsNumarasi(const QString &telefon);

    // Fills a template from the document: {mesaj, telefon, mail}. The receipt printing
    // installs its filler; without one the text goes unchanged with no customer contact.
    using SablonDoldurucu = std::function<QCoro::Task<QVariantMap>(QString icerik, qint64 belgeID, int modul)>;
    static SablonDoldurucu &sablonHazirla();
    // A snack bar that is not waited for (title, message, ms).
    using Bilgi = std::function<void(QString baslik, QString mesaj, int sureMs)>;
    static Bilgi &snackBar();

private:
    QList<QVariantMap> sablonlar(int modulID, qint64 kullaniciId) const;
    static QList<QVariantMap> satirlarIn(const BaseRepository &depo, const QString &kolon,
                                         const QList<qint64> &degerler);

    KavHttp m_http;
};
