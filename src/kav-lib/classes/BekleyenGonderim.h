#pragma once

#include "IslemSonucu.h"
#include "KavHttp.h"

#include <QString>
#include <QVariantMap>

// A document posted straight to the service, kept in the key-value store from just before
// its post until the service answers yes or no. While it is kept nobody knows whether the
// service holds it: it goes again exactly as it went, so that a service holding documents by
// their keys holds it once, and what it was built from must not change meanwhile.
class BekleyenGonderim
{
public:
    explicit BekleyenGonderim(QString anahtar);

    // A send went out and no answer of the service has settled it.
    bool bekliyor() const;
    // The form as it was posted; empty when nothing waits.
    KavHttp::Form form() const;
    // What the caller kept beside the form; empty when nothing waits.
    QVariantMap ek() const;

    // Before the post: from here on the send counts as unanswered, also if the program stops.
    void baslat(const KavHttp::Form &form, const QVariantMap &ek = {});
    // The service answered: 1 or a refusal. Called once the caller has done its part of a yes.
    void bitir();

private:
    QVariantMap kayit() const;

    QString m_anahtar;
};
