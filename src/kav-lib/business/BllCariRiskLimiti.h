#pragma once

#include "KavHttp.h"

#include <QString>
#include <QVariantMap>
#include <qcoro/qcorotask.h>

// The customer's risk limits as the ERP keeps them, judged against a document's amount
// before it is saved. No table; it only computes and answers.
class BllCariRiskLimiti
{
public:
    // {SONUC, LIMIT}: SONUC 0 when the document fits, else the ERP's over-limit action
    // code for the kind, with LIMIT the room the amount exceeds. Runs only when `kontrol`
    // is true, `ek` is 0 or less and the company checks risk. Any failure after the call
    // started alerts once and answers {0, 0.0}: offline work goes on.
    QCoro::Task<QVariantMap> cariRiskKontrol(
        qint64 cariRef, qint64 mType, double tutar, qint64 islem, bool kontrol, qint64 ek);

    // The verdict on a risk record, without the call; throws KavHata when a figure is missing.
    static QVariantMap riskHesapla(const QVariantMap &risk, double bakiye, qint64 mType, double tutar, qint64 islem);

private:
    KavHttp m_http;
};
