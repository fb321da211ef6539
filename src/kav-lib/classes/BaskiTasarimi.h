#pragma once

#include <QStringList>
#include <QVariantMap>
#include <stdexcept>

// A design that cannot be read: the printout ends without output.
class TasarimHatasi : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One print design cut into its sections, with its attribute map and paper width.
struct BaskiTasarimi
{
    QStringList bolumler;
    QVariantMap nitelikler;
    int genislik = 50;
    bool statik = false;
    int yukseklik = 0;

    static inline const QString ayrac = QStringLiteral("*-*");

    // Throws TasarimHatasi when there are fewer than bolumSayisi sections, the section at
    // nitelikBolumu is no JSON object or PAPER_WITH is no whole number.
    static BaskiTasarimi coz(const QVariantMap &tasarim, int bolumSayisi, int nitelikBolumu);
    // PAPER_WITH as a width: empty is 50; nothing when it is not a whole number.
    static std::optional<int> kagitGenisligi(const QVariant &paperWith);
    // A JSON object text with its "\r\n" removed; throws TasarimHatasi otherwise.
    static QVariantMap jsonNesne(QString metin);
};
