/*
 * Keeps one unanswered send as a JSON object in the key-value store, the posted form and the
 * caller's extras side by side. Each question reads the store again and nothing is cached in the
 * object, so another object with the same key sees the same state. baslat writes the record and
 * bitir ends the wait by emptying it.
 */
#include "BekleyenGonderim.h"

#include "KavJson.h"
#include "KavLocalStorage.h"

namespace {

const QString formAlani = QStringLiteral("form");
const QString ekAlani = QStringLiteral("ek");

} // namespace

BekleyenGonderim::BekleyenGonderim(QString anahtar)
    : m_anahtar(std::move(anahtar))
{
}

QVariantMap BekleyenGonderim::kayit() const
{
    const QString metin = KavLocalStorage().getLocalStorage(m_anahtar);
    if (metin.isEmpty())
        return {};
    const QVariant v = KavJson::parse(metin.toUtf8());
    // a record without its form cannot be sent again as it went: nothing to wait for
    if (v.typeId() != QMetaType::QVariantMap || v.toMap().value(formAlani).typeId() != QMetaType::QVariantMap)
        return {};
    return v.toMap();
}

bool BekleyenGonderim::bekliyor() const
{
    // A record that kayit accepts has at least its form key, so a send with an empty form still
    // counts as waiting.
    return !kayit().isEmpty();
}

KavHttp::Form BekleyenGonderim::form() const
{
    KavHttp::Form f;
    const QVariantMap m = kayit().value(formAlani).toMap();
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        f.insert(it.key(), it.value().toString());
    return f;
}

QVariantMap BekleyenGonderim::ek() const
{
    return kayit().value(ekAlani).toMap();
}

void BekleyenGonderim::baslat(const KavHttp::Form &form, const QVariantMap &ek)
{
    QVariantMap f;
    for (auto it = form.cbegin(); it != form.cend(); ++it)
        f.insert(it.key(), it.value());
    // Form and extras go out in one write, so neither is stored without the other.
    KavLocalStorage().setLocalStorageString(
        m_anahtar, QString::fromUtf8(KavJson::yaz(QVariantMap { { formAlani, f }, { ekAlani, ek } })));
}

void BekleyenGonderim::bitir()
{
    // kayit reads an empty text as no record.
    KavLocalStorage().setLocalStorageString(m_anahtar, QString());
}
