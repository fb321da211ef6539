/*
 * Cuts the text of a print design at "*-*" into sections and reads the attribute map and the paper
 * measures that go with it. coz checks step by step and throws at the first thing it cannot use,
 * so a caller gets a whole design or none.
 */
#include "BaskiTasarimi.h"

#include <QJsonDocument>
#include <QJsonObject>

std::optional<int> BaskiTasarimi::kagitGenisligi(const QVariant &paperWith)
{
    if (!paperWith.isValid() || paperWith.isNull())
        return 50;
    if (paperWith.typeId() == QMetaType::QString) {
        const QString s = paperWith.toString();
        if (s.isEmpty())
            return 50;
        // The whole text must be a number: "80" gives 80, "80mm" gives nothing.
        bool ok = false;
        const int n = s.toInt(&ok);
        return ok ? std::optional<int>(n) : std::nullopt;
    }
    bool ok = false;
    const double d = paperWith.toDouble(&ok);
    // Comparing with the truncated value finds a fraction: 80.0 passes as 80, 80.5 gives nothing.
    if (!ok || d != static_cast<int>(d))
        return std::nullopt;
    return static_cast<int>(d);
}

QVariantMap BaskiTasarimi::jsonNesne(QString metin)
{
    // A value broken over two lines is joined without a gap; a lone "\n" is left in.
    metin.remove(QStringLiteral("\r\n"));
    QJsonParseError hata;
    const QJsonDocument d = QJsonDocument::fromJson(metin.toUtf8(), &hata);
    if (hata.error != QJsonParseError::NoError || !d.isObject())
        throw TasarimHatasi("the attribute map is no JSON object");
    return d.object().toVariantMap();
}

BaskiTasarimi BaskiTasarimi::coz(const QVariantMap &tasarim, int bolumSayisi, int nitelikBolumu)
{
    BaskiTasarimi t;
    const QVariant metin = tasarim.value(QStringLiteral("CUSTOM_DESIGN"));
    if (metin.typeId() != QMetaType::QString)
        throw TasarimHatasi("the design has no text");
    t.bolumler = metin.toString().split(ayrac);
    if (t.bolumler.size() < bolumSayisi)
        throw TasarimHatasi("the design has too few sections");
    // A negative index means a design without an attribute map. Otherwise it must lie below
    // bolumSayisi, the number of sections that is sure to exist here.
    if (nitelikBolumu >= 0)
        t.nitelikler = jsonNesne(t.bolumler.at(nitelikBolumu));
    const std::optional<int> g = kagitGenisligi(tasarim.value(QStringLiteral("PAPER_WITH")));
    if (!g)
        throw TasarimHatasi("PAPER_WITH is no whole number");
    t.genislik = *g;
    t.statik = tasarim.value(QStringLiteral("STATIC_CONTENT")).toBool();
    t.yukseklik = tasarim.value(QStringLiteral("CONTENT_HEIGHT")).toInt();
    return t;
}
