#pragma once

#include "KwDialogCevaplayici.h"

#include <QHash>
#include <QList>

// Scripts the next answers of KwDialogs for tests that are not about the dialog itself:
// "the next showAlert is yes", "the next kayitYolu is /tmp/x.xlsx". It installs itself for
// its own lifetime; kinds with no answer queued open the real dialog.
class KwBetik : public KwDialogCevaplayici
{
public:
    KwBetik();
    ~KwBetik() override;

    KwBetik &siradaki(const QString &tur, const QVariant &cevap);
    KwBetik &onay(bool evet) { return siradaki(QStringLiteral("showAlert"), evet); }
    KwBetik &radyo(int deger) { return siradaki(QStringLiteral("showRadioAlert"), deger); }
    KwBetik &tarih(const QVariant &tarih) { return siradaki(QStringLiteral("dateTimePicker"), tarih); }
    // The time the next time picker gives; an invalid QTime cancels it.
    KwBetik &saat(const QVariant &saat) { return siradaki(QStringLiteral("saatSec"), saat); }
    KwBetik &dosya(const QString &yol) { return siradaki(QStringLiteral("kayitYolu"), yol); }
    // The file the next pick-file dialog chooses; "" cancels it.
    KwBetik &acilacakDosya(const QString &yol) { return siradaki(QStringLiteral("dosyaSec"), yol); }
    // The text typed into the next metinSor field; "" leaves it empty.
    KwBetik &metin(const QString &yazilan) { return siradaki(QStringLiteral("metinSor"), yazilan); }
    KwBetik &sayfa(const QVariant &sonuc) { return siradaki(QStringLiteral("showPageInModal"), sonuc); }

    std::optional<QVariant> cevap(const QString &tur, const QString &baslik) override;

    // The titles of the dialogs answered so far, with their kind: "showAlert: Uyarı".
    QStringList sorulanlar;
    int bekleyen() const;

private:
    QHash<QString, QList<QVariant>> m_sira;
    KwDialogCevaplayici *m_onceki;
};
