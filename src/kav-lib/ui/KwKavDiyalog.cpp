#include "KwKavDiyalog.h"

#include "KwDialogs.h"

QCoro::Task<bool> KwKavDiyalog::showAlert(QString baslik, QString metin, bool soru)
{
    KwDialogs d;
    co_return co_await d.showAlert(nullptr, baslik, metin, soru);
}

QCoro::Task<int> KwKavDiyalog::showRadioAlert(
    QString baslik, QVariantList satirlar, QString key, QString field, QVariant secili)
{
    KwDialogs d;
    co_return co_await d.showRadioAlert(nullptr, baslik, satirlar, secili, field, key);
}

void KwKavDiyalog::snackBar(const QString &baslik, const QString &metin, int sureMs)
{
    KwDialogs::snackBar(baslik, metin, sureMs);
}
