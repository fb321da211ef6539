#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The choices of the collection sending-mode and search-parameter editors, written into
// the company settings at once.
namespace TahsilatOdemeGonderimSekli {

struct Anahtar
{
    QString anahtar;
    QString etiket; // language key
};
const QList<Anahtar> &anahtarlar();
// {ADI "Öneri", ID 0} and {ADI "Gerçek", ID 1}.
QVariantList secenekler();
// The stored choice as an option ID; none (nothing selected) when the key is missing or
// holds no option.
QVariant secili(const QString &anahtar);
void sec(const QString &anahtar, int id);

} // namespace TahsilatOdemeGonderimSekli

namespace AramaParametreleri {

struct Anahtar
{
    QString anahtar;
    QString etiket; // language key
};
const QList<Anahtar> &anahtarlar();
// {ID 1, ADI "Evet"} and {ID 0, ADI "Hayır"}.
QVariantList secenekler();
// Only the boolean true is yes: a missing key, a text or a number is no.
bool evet(const QString &anahtar);
void sec(const QString &anahtar, bool evet);

} // namespace AramaParametreleri
