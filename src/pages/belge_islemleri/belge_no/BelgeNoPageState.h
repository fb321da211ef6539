#pragma once

#include "BllBelgeNumarasi.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>
#include <qcoro/qcorotask.h>

class KwDialogs;

// What the number-series page shows and does, without its widgets: the series of each
// tab, the record open in the edit sheet with its checks, and saving and deleting.
class BelgeNoPageState
{
public:
    BelgeNoPageState();
    ~BelgeNoPageState();

    // Tabs: orders, invoices, dispatch notes, collections and payments.
    static QList<qint64> sekmeTurleri() { return { 1, 2, 3, 4 }; }
    static QStringList sekmeBasliklari();

    int seciliSekme = 0;
    QString onIzleme = QStringLiteral("0000000001");
    QVariantMap kayit; // the record open in the edit sheet

    // The kinds-list entries of one document kind.
    static QVariantList turler(qint64 docType);
    // The tab's series that belong to a kinds-list entry, newest first, each with AD (the
    // entry's name) and ONIZLEME.
    QList<QVariantMap> seriler(qint64 docType) const;

    static QVariantMap yeniKayit();
    void duzenlemeyeBasla(const QVariantMap &seri);
    void turSec(qint64 trCode);
    void seriDegisti(const QString &metin);
    void siraDegisti(qint64 sira);
    // Out of range: the alert, then the limit is set.
    QCoro::Task<void> haneDegisti(qint64 hane);
    void onIzlemeYenile();
    bool cekSenet() const;

    // After the sheet's check button: false when refused or failed.
    QCoro::Task<bool> kaydet();
    QCoro::Task<bool> sil(QVariantMap seri);

    BllBelgeNumarasi &numara() { return m_numara; }

private:
    BllBelgeNumarasi m_numara;
    std::unique_ptr<KwDialogs> m_dialogs;
};
