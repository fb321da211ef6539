#pragma once

#include "BllCariKart.h"
#include "BllCariRota.h"
#include "BllCariRotaTamamlanan.h"
#include "BllClientGeoPos.h"
#include "BllLog.h"

#include <QDateTime>
#include <array>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class MusteriListeBack;
#include <QWidget>

// The route pages' logic: the ERP route of a day, the route customer list, the visit check
// before a customer's menu, the completion of a customer and the map markers of the
// system's own route table. A page makes one and drops it when it closes.
class RotaBack : public QObject
{
    Q_OBJECT
public:
    explicit RotaBack(QWidget *context, QObject *parent = nullptr);
    ~RotaBack() override;

    QPointer<QWidget> context;
    // The clock of the visit titles and the completion log.
    std::function<QDateTime()> saat = [] { return QDateTime::currentDateTime(); };

    // The customers of the ERP route of the day of `gorulen`; none when the log rows could
    // not be read (the caller keeps what it shows).
    QCoro::Task<std::optional<QList<QVariantMap>>> logoRotaListesi(QDateTime gorulen);

    // Per customer, the latest logged day on each weekday (Monday first); built once per
    // computation, so the rule reads no log text and walks no rows per customer.
    using LogDizini = QHash<qint64, std::array<QDate, 7>>;
    static LogDizini loglariDizinle(const QVariantList &loglar);
    // The route rule over already-read customers: visiting weekday, then the latest logged
    // completion on that weekday against the visiting interval.
    static QList<QVariantMap> rotaSuz(const QList<QVariantMap> &cariler, const LogDizini &loglar, const QDateTime &gorulen);
    static bool rotadaMi(const QVariantMap &cari, const LogDizini &loglar, const QDateTime &gorulen);
    // Active customers with visiting days, no page limit: the columns the route and its
    // list read, and the configured sort column.
    QList<QVariantMap> rotaCarileri() const;

    // The customer list: a tap runs the visit check, the check mark the completion; each
    // calls `yenile` when it has ended.
    QWidget *getCariContent(const QList<QVariantMap> &cariler, std::function<void()> yenile);

    QCoro::Task<void> cariCrmKontrol(QVariantMap cari);
    QCoro::Task<void> cariClick(QVariantMap cari);
    QCoro::Task<void> cariRotaTamamla(QVariantMap cari);
    QCoro::Task<void> rotaTamamla(QVariantMap cari);

    // The route-completion log row, as sent.
    static QVariantMap rotaLogu(qint64 kullaniciId, const QVariant &cariRef);
    // "Rota (13-03-24 10:00)".
    static QString rotaBasligi(const QDateTime &zaman);

    // The markers of M_CLCARD_ROUTE for the map page.
    QCoro::Task<QVariantList> rotaListesiOlustur();
    QCoro::Task<void> gecmisRotalariTemizle();

private:
    BllCariKart m_cariKart;
    BllCariRota m_cariRota;
    BllCariRotaTamamlanan m_tamamlanan;
    BllLog m_log;
    BllClientGeoPos m_geoPos;
    std::unique_ptr<MusteriListeBack> m_musteriListe;
};
