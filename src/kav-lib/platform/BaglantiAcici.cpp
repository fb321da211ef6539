/*
 * Opens links through a replaceable opener and builds map and telephone addresses. Callers build
 * an address first, check that it is not empty, then pass it to aktif().ac(). The static builders
 * do not touch the shared opener.
 */
#include "BaglantiAcici.h"

#include <QDesktopServices>
#include <QStringList>

namespace {

class MasaustuBaglantiAcici : public BaglantiAcici
{
public:
    bool ac(const QUrl &adres) override { return QDesktopServices::openUrl(adres); }
};

std::unique_ptr<BaglantiAcici> &gecerli()
{
    static std::unique_ptr<BaglantiAcici> p;
    return p;
}

const QString yerTutucu = QStringLiteral("{konum}");

} // namespace

BaglantiAcici &BaglantiAcici::aktif()
{
    auto &p = gecerli();
    // The desktop opener is created only when none was set, or again after ayarla was given null.
    if (!p)
        p = platformVarsayilani();
    return *p;
}

// Replacing the opener destroys the old one, so a reference obtained earlier from aktif() must not
// be used afterwards.
void BaglantiAcici::ayarla(std::unique_ptr<BaglantiAcici> yeni)
{
    gecerli() = std::move(yeni);
}

std::unique_ptr<BaglantiAcici> BaglantiAcici::platformVarsayilani()
{
    return std::make_unique<MasaustuBaglantiAcici>();
}

QUrl BaglantiAcici::haritaAdresi(const QString &sablonMetni, const QString &konum)
{
    QUrl sablon(sablonMetni);
    if (!sablon.isValid() || sablon.scheme().isEmpty() || sablon.host().isEmpty())
        return {};
    // Every character of the text but the unreserved ones is percent-encoded, so "&", "#",
    // "=" or "+" in an address stay part of the one value.
    const QStringList parcalar = sablon.query(QUrl::FullyEncoded).split(QLatin1Char('&'));
    QStringList yeni;
    bool yerlesti = false;
    for (const QString &parca : parcalar) {
        const qsizetype esit = parca.indexOf(QLatin1Char('='));
        // The placeholder must be the whole value after a named key, and is compared decoded, so
        // "%7Bkonum%7D" matches too. With "q={konum}&z=5" and the text "A&B" the query becomes
        // "q=A%26B&z=5".
        if (esit > 0 && QUrl::fromPercentEncoding(parca.mid(esit + 1).toLatin1()) == yerTutucu) {
            yeni << parca.left(esit + 1) + QString::fromLatin1(QUrl::toPercentEncoding(konum));
            yerlesti = true;
        } else {
            yeni << parca;
        }
    }
    if (!yerlesti)
        return {};
    sablon.setQuery(yeni.join(QLatin1Char('&')), QUrl::StrictMode);
    return sablon;
}

QUrl BaglantiAcici::haritaAdresi(const QString &sablon, double enlem, double boylam)
{
    // QString::number writes a decimal point in any locale, so the comma only separates the two
    // values, as in "41.0082,28.9784".
    return haritaAdresi(sablon, QString::number(enlem, 'g', 12) + QLatin1Char(',') + QString::number(boylam, 'g', 12));
}

QUrl BaglantiAcici::telefonAdresi(const QString &numara)
{
    QString temiz;
    for (const QChar c : numara) {
        // isDigit() also accepts digits of other scripts; the limit of 128 leaves 0 to 9. "+90
        // (212) 5" becomes "+902125", and a later "+" is dropped.
        if (c.isDigit() && c.unicode() < 128)
            temiz += c;
        else if (c == QLatin1Char('+') && temiz.isEmpty())
            temiz += c;
    }
    if (temiz.isEmpty() || temiz == QStringLiteral("+"))
        return {};
    QUrl u;
    u.setScheme(QStringLiteral("tel"));
    u.setPath(temiz);
    return u;
}
