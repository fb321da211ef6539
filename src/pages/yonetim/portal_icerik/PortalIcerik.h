#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

class QVBoxLayout;
class QWidget;

// What the portal content screens (rights, announcements, categories) share.
namespace PortalIcerik {

// Where a read of a stored record stands. A save waits for Tamam: the defaults in front of
// a failed read would go out as a new record or over the stored one.
enum class Okuma { Bekliyor, Tamam, Hata };

// The JSON text of an object with the keys of `sira` first, in that order, then the others.
QByteArray siraliYaz(const QVariantMap &m, const QStringList &sira);
// The keys of a JSON object text in the order the text writes them; empty when it is none.
QStringList anahtarSirasi(const QByteArray &metin);

// The web service's address without a trailing slash; "" when none is stored.
QString servisAdresi();
// A plain GET of a file the service publishes: no token, no client id. None when it fails.
QCoro::Task<std::optional<QByteArray>> dosyaGetir(QString adres);

// The local date-time text the service reads: 2024-03-05 14:07:09.125.
QString tarihMetni(const QDateTime &zaman);

// The bar a screen shows while its record could not be read, with the service's text when it
// sent one (`neden`) and "Tekrar Dene": the one message of that failure.
QWidget *okumaHatasiCubugu(std::function<void()> tekrar, const QString &neden = {});

} // namespace PortalIcerik
