#pragma once

#include "KavHttp.h"
#include "KwDialogs.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

// The quotations' stages, the two service calls that change an ERP quotation (stage and
// delete) and the quotation and stage menus. It never touches the local document tables.
class TeklifFisleriBack : public QObject
{
    Q_OBJECT
public:
    explicit TeklifFisleriBack(QObject *parent = nullptr);

    // Stage entries {id, status, sayfaAdi, icon, renk}: -2 the local unsent column (never
    // sent), the others the ERP's WFSTATUS (id) and STATUS (status).
    QList<QVariantMap> asamalar;

    // True when the service took the change. The stage menu ignores the answer; a
    // conversion must not be marked done when the mark failed.
    QCoro::Task<IslemSonucu> asamaGuncelle(int status, QVariantMap teklif, int wfStatus);
    // True when deleted. A failure warns: after a revision that the old quotation is still
    // there, after a plain delete that the operation failed. The warning is not waited for.
    QCoro::Task<bool> teklifSil(qint64 teklifRef, bool revizyon = true);

    // The quotation menu; completes when it has closed, whichever way.
    QCoro::Task<void> teklifFisleriIslemlerModal(QVariantMap teklif, std::function<void(int belgeTuru)> donustur);
    // The stage menu: the three ERP stages; the choice is started, not waited for.
    QCoro::Task<void> teklifAsamaIslemleriModal(std::function<void(QVariantMap asama)> sec);

private:
    QCoro::Task<void> asamaSecildi(QVariantMap asama, QVariantMap teklif, QPointer<QWidget> menu);
    QCoro::Task<void> silSor(QVariantMap teklif, QPointer<QWidget> menu);

    KwDialogs m_dialogs;
};
