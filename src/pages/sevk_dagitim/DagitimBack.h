#pragma once

#include "KavHttp.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The distribution screens' calls to the service and the rules they share. Every call is a
// plain form post without the loading overlay; a failure never throws.
class DagitimBack
{
public:
    // The rows of a list answer; nothing when the service refused or sent no list.
    QCoro::Task<std::optional<QList<QVariantMap>>> liste(QString yol, KavHttp::Form form);
    // The same with the service's text of an answer that brought nothing, when it sent one.
    struct ListeCevabi
    {
        std::optional<QList<QVariantMap>> satirlar;
        QString hata;
    };
    QCoro::Task<ListeCevabi> listeCevabi(QString yol, KavHttp::Form form);
    // One record (SonucJSON a map) of an answer with Sonuc 1.
    QCoro::Task<std::optional<QVariantMap>> kayit(QString yol, KavHttp::Form form);
    // The service's answer of a save or delete; only Sonuc 1 took it.
    QCoro::Task<IslemSonucu> gonder(QString yol, KavHttp::Form form);

    // The key of a record as the form sends it: "-1" when the record has none.
    static QString anahtarMetni(const QVariantMap &kayit, const QString &anahtar);
    // The record as one JSON text; null values stay null.
    static QString jsonMetni(const QVariantMap &kayit);
    // The date-time text of new records and chosen dates, in local time.
    static QString tarihMetni(const QDateTime &zaman);
    // The date shown in a date field for a record's date-time text; today when it does not read.
    static QDate tarihOku(const QVariant &metin);
    // 1 is waiting, every other state (or none) has been sent.
    static QString durumMetni(const QVariant &durum);

    // "Uyarı" / "İşlem sırasında bir hata oluştu!"; completes when it is closed.
    static QCoro::Task<void> hataGoster(QWidget *context);
    // A read that brought nothing: the service's text when it sent one, in one alert (and the
    // error log); completes when it is closed.
    static QCoro::Task<void> okumaHatasiGoster(QWidget *context, IslemSonucu cevap);
    // A save or delete the service did not take: its reason when it sent one and whether
    // anything was kept, in one alert (and the error log); completes when it is closed.
    static QCoro::Task<void> hataGoster(QWidget *context, IslemSonucu cevap);
    // "Bilgi" / "İşlem başarılı!" as an alert that completes when closed, or a snack bar.
    static QCoro::Task<void> basariGoster(QWidget *context, bool uyariIle);

private:
    KavHttp m_http;
};
