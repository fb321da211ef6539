#pragma once

#include "KavDiyalog.h"

// The repositories' dialogs drawn by the kit over the root page.
class KwKavDiyalog : public KavDiyalog
{
public:
    QCoro::Task<bool> showAlert(QString baslik, QString metin, bool soru) override;
    QCoro::Task<int> showRadioAlert(
        QString baslik, QVariantList satirlar, QString key, QString field, QVariant secili) override;
    QCoro::Task<QString> islemSec(QString baslik, QString aciklama, QString butonMetni, QString baslikCevabi,
        QVariantList secenekler) override;
    void snackBar(const QString &baslik, const QString &metin, int sureMs) override;
};
