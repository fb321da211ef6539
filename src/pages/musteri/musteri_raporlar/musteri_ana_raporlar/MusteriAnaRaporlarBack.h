#pragma once

#include "KavHttp.h"

#include <QList>
#include <QVariantMap>
#include <optional>
#include <qcoro/qcorotask.h>

// The report home's own requests and the shaping of what they bring.
class MusteriAnaRaporlarBack
{
public:
    // The yearly summary by month; none when the answer holds no row list (the reason is then
    // in hataNedeni).
    QCoro::Task<std::optional<QList<QVariantMap>>> cariYillikRaporlar(QVariantMap cari);
    const QString &hataNedeni() const { return m_hataNedeni; }

    // Each row with DONEM ("2024/3") and NET (DEBIT − CREDIT, as the statement).
    static QList<QVariantMap> yillikSatirlariHazirla(QList<QVariantMap> satirlar);
    // The statement rows of collections and their kin, in statement order.
    static QList<QVariantMap> tahsilatSatirlari(const QList<QVariantMap> &extre);
    static bool tahsilatKodu(const QVariant &trCode);

private:
    KavHttp m_http;
    QString m_hataNedeni;
};
