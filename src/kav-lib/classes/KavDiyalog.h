#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <qcoro/qcorotask.h>

// The dialogs that the repositories raise (alerts, yes/no questions, radio lists, snack
// bars) without seeing a widget. The program installs the drawn one at start-up; until then
// an alert only logs, a question answers no and a radio list is dismissed.
class KavDiyalog
{
public:
    virtual ~KavDiyalog() = default;

    // With soru: true for "evet". Without it completes when "tamam" is pressed.
    virtual QCoro::Task<bool> showAlert(QString baslik, QString metin, bool soru);
    // The chosen row's `key` value, -1 when dismissed.
    virtual QCoro::Task<int> showRadioAlert(
        QString baslik, QVariantList satirlar, QString key, QString field, QVariant secili);
    // A list of actions under a header: one option per entry (maps with `label`, `buttonID`,
    // `icon` a glyph name and `color`); the header and its button (butonMetni) answer
    // baslikCevabi. The chosen value; a null text when dismissed.
    virtual QCoro::Task<QString> islemSec(
        QString baslik, QString aciklama, QString butonMetni, QString baslikCevabi, QVariantList secenekler);
    // Not waited for.
    virtual void snackBar(const QString &baslik, const QString &metin, int sureMs);

    static KavDiyalog &aktif();
    static void ayarla(std::unique_ptr<KavDiyalog> yeni);
    static bool kurulu();

    // An alert that nobody waits for.
    static void uyar(const QString &baslik, const QString &metin);
};
