/*
 * Lets a chooser supplied by the caller pick an address and maps the returned text back to the
 * full entry that holds it.
 */
#include "BllServisBilgisi.h"

BllServisBilgisi::BllServisBilgisi() : BaseRepository(QStringLiteral("M_SERVICE_INFO")) {}

QCoro::Task<std::optional<QVariantMap>> BllServisBilgisi::showServisAdresSecimAlert(QList<QVariantMap> entries,
                                                                                   AdresSecici secici)
{
    if (!secici)
        co_return std::nullopt;
    const std::optional<QString> adres = co_await secici(entries);
    // Closed without a choice: nothing, even when an entry has no address.
    if (!adres)
        co_return std::nullopt;
    // The first entry with an equal Adres wins, so a later entry with the same address is not
    // returned.
    for (const QVariantMap &e : entries) {
        if (e.value(QStringLiteral("Adres")).toString() == *adres)
            co_return e;
    }
    co_return std::nullopt;
}
