#pragma once

#include "KavMetin.h"
#include "KwCell.h"
#include "Ortak.h"
#include "Static.h"

#include <QString>
#include <QVariant>

// Small helpers the distribution screens share.
namespace DagitimYardim {

using ::L;

inline QString dil(const char *anahtar)
{
    return Static::getLangData(QString::fromUtf8(anahtar));
}

// A null value reads as "", never as "null".
inline QString metinHali(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

// A grid's date column in the program's one date form.
inline KwCellPtr tarihSutunu(const QString &baslik, const QString &alan)
{
    auto c = std::make_shared<KwCell>(baslik, alan, EnmCellType::dateTime);
    c->format = Ortak::tarihDeseni();
    return c;
}

} // namespace DagitimYardim
