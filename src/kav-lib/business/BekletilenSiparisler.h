#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

// Edited ERP orders whose old order the ERP would not close. The new local order (by its
// GUID) stays out of the push and keeps its state through the state check until the
// refusal of the old order, kept here with its reason, is taken.
class BekletilenSiparisler
{
public:
    static void ekle(const QString &guid, const QVariantMap &eskiSiparis, const QString &aciklama);
    static void cikar(const QString &guid);
    // Rows {GUID, SIPARIS, ACIKLAMA}, oldest first.
    static QList<QVariantMap> hepsi();
    static QSet<QString> anahtarlar();
    // While this process asks the refusal itself (the reason question, the call), a push
    // leaves the order to that question and does not ask the refusal again.
    static void soruluyor(const QString &guid, bool evet);
    static bool soruluyorMu(const QString &guid);
};
