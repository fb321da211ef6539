/*
 * Creates the map view and builds the script text for calls into a map page. An installed factory
 * decides which view is made; without one, a label says that the map is not available, and
 * loading, channels and calls do nothing. The script text is built by a static method, so it needs
 * no view.
 */
#include "HaritaGorunumu.h"

#include "Static.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Without a web engine nothing loads: the view says so and runs no script.
class YerelHaritaGorunumu : public HaritaGorunumu
{
public:
    explicit YerelHaritaGorunumu(QWidget *parent)
        : HaritaGorunumu(parent)
    {
        auto *l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        auto *metin = new QLabel(Static::getLangData(QStringLiteral("harita_bu_platformda_yok")));
        metin->setObjectName(QStringLiteral("haritaYokMetni"));
        metin->setAlignment(Qt::AlignCenter);
        metin->setWordWrap(true);
        l->addWidget(metin);
    }
    void htmlYukle(const QString &) override { }
    void kanalKaydet(const QString &) override { }
    void fonksiyonCagir(const QString &, const QString &) override { }
};

HaritaGorunumu::Uretici &uretici()
{
    static HaritaGorunumu::Uretici u;
    return u;
}

} // namespace

QString HaritaGorunumu::cagriMetni(const QString &fonksiyon, const QString &arguman)
{
    static const QRegularExpression ad(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*$"));
    if (!ad.match(fonksiyon).hasMatch())
        return QString();
    // A JSON string is a valid script string literal; the line separators are escaped too.
    QString dizi = QString::fromUtf8(QJsonDocument(QJsonArray { arguman }).toJson(QJsonDocument::Compact));
    // The array is there only to have the text quoted as JSON; cutting its first and last
    // character removes the brackets. The text abc becomes ["abc"] and then "abc".
    QString tirnakli = dizi.mid(1, dizi.size() - 2);
    tirnakli.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    tirnakli.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    // A closing script tag would end an HTML script block even inside a string; the added
    // backslash leaves the string's value unchanged.
    tirnakli.replace(QStringLiteral("</"), QStringLiteral("<\\/"));
    return fonksiyon + QLatin1Char('(') + tirnakli + QStringLiteral(");");
}

HaritaGorunumu *HaritaGorunumu::olustur(QWidget *parent)
{
    if (uretici())
        return uretici()(parent);
    return new YerelHaritaGorunumu(parent);
}

void HaritaGorunumu::ureticiAyarla(Uretici u)
{
    uretici() = std::move(u);
}
