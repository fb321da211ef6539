#pragma once

#include "IslemSonucu.h"
#include "KavHttp.h"
#include "KwDialogs.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

// The salesman targets on the web service: the targets and their lines, listed, read, saved
// and deleted. A refused or malformed answer shows the failure alert and gives nothing, so a
// caller never takes a failure for an empty list or a saved record.
class HedefAnalizBack
{
public:
    HedefAnalizBack() = default;
    HedefAnalizBack(const HedefAnalizBack &) = delete;
    HedefAnalizBack &operator=(const HedefAnalizBack &) = delete;

    // Empty when the call failed.
    QCoro::Task<QList<QVariantMap>> plasiyerHedefleri(QString aranan);
    // None when the call failed or the answer holds no record.
    QCoro::Task<std::optional<QVariantMap>> plasiyerHedefGetirID(qint64 hedefId);
    // The saves tell success and then close the editor they were called from (shown as a
    // modal page); true when saved.
    QCoro::Task<bool> plasiyerHedefEkleGuncelle(QVariantMap hedef, QPointer<QWidget> editor = {});
    QCoro::Task<QList<QVariantMap>> plasiyerHedefDetaylari(qint64 hedefId);
    QCoro::Task<bool> plasiyerHedefDetayEkleGuncelle(QVariantMap detay, QPointer<QWidget> editor = {});
    // Closes nothing: the target editor stays open over its lines.
    QCoro::Task<bool> plasiyerHedefDetaySil(qint64 detayId);

    KwDialogs &dialogs() { return m_dialogs; }

private:
    QCoro::Task<std::optional<QList<QVariantMap>>> liste(QString yol, KavHttp::Form form);
    QCoro::Task<bool> kaydet(QString yol, KavHttp::Form form, QPointer<QWidget> editor);
    QCoro::Task<void> hataSoyle(QString metin);

    KwDialogs m_dialogs;
    KavHttp m_http;
};
