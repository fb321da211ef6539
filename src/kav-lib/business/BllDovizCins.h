#pragma once

#include "BaseRepository.h"
#include "KavHttp.h"

#include <optional>
#include <qcoro/qcorotask.h>

// The result of one currency conversion.
struct DovizIslem
{
    double tutar = 0;
    int lineExcTyp = 0; // 0 local, 1 reporting, 2 transaction currency
    QVariantMap doviz;
};

// Currency types and their rates over M_CURRENCY_TYPE, and the process-wide currency list.
class BllDovizCins : public BaseRepository
{
public:
    BllDovizCins() : BaseRepository(QStringLiteral("M_CURRENCY_TYPE")) { }

    QCoro::Task<void> syncDovizCinsi(bool showLoading = false);
    void dovizListesiDoldurStatic() const;

    static QVariantMap dovizBilgiGetirDovizCins(qint64 dovizTipi);
    static DovizIslem dovizHesapla(qint64 dovizTipi, double tutar, bool bol, std::optional<double> dovizKuru = std::nullopt);
    static QString dovizFiyatHesaplaStr(const QVariantMap &currency, double price);

private:
    KavHttp m_http;
};
