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
    struct YillikCevap
    {
        std::optional<QList<QVariantMap>> satirlar; // none when the answer holds no row list
        QString hataNedeni; // then why, for the user
    };
    // The yearly summary by month. It keeps nothing in the object after its request: the
    // page may be closed while it travels.
    QCoro::Task<YillikCevap> cariYillikRaporlar(QVariantMap cari);

    // Each row with DONEM ("2024/3") and NET (DEBIT − CREDIT, as the statement).
    static QList<QVariantMap> yillikSatirlariHazirla(QList<QVariantMap> satirlar);
    // The statement rows of collections and their kin, in statement order.
    static QList<QVariantMap> tahsilatSatirlari(const QList<QVariantMap> &extre);
    static bool tahsilatKodu(const QVariant &trCode);

private:
    KavHttp m_http;
};
