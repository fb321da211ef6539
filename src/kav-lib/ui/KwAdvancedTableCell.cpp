/*
 * Turns one cell value of a row into the text shown for it. build looks the value up by the
 * column's dataField and picks the path by cell type: money through Ortak, dates through
 * tarihMetni with the pattern from desen, the rest as plain text. The other number helpers write a
 * dot between thousands and a comma before the decimals, whatever the system locale.
 */
#include "KwAdvancedTableCell.h"

#include "Ortak.h"

#include "CellFormat.h"
#include "KavTarih.h"
#include "Static.h"

#include <QLocale>
#include <cmath>

// The first entry of the type wins; a type without an entry gives an empty string.
QString KwAdvancedTableCell::getCellFormat(EnmCellType type)
{
    for (const CellFormat &f : cellFormats())
        if (f.type == type)
            return f.format;
    return QString();
}

// The column's own format comes first, then the program's date pattern for dates, then the type's
// default.
QString KwAdvancedTableCell::desen(const KwCell &column)
{
    if (!column.format.isEmpty())
        return column.format;
    // a date column nobody chose a pattern for reads like every other date of the program
    return column.cellType == EnmCellType::dateTime ? Ortak::tarihDeseni() : getCellFormat(column.cellType);
}

int KwAdvancedTableCell::raporOndalikHane()
{
    // A missing, non-numeric or out-of-range setting falls back to 2; 0 to 10 are accepted.
    bool ok = false;
    const int h = Static::ayarlarJsonSistem().value(QStringLiteral("RAPOR_ONDALIK_HANE_SAYISI")).toInt(&ok);
    return ok && h >= 0 && h <= 10 ? h : 2;
}

namespace {
// Rounds to hane decimals, then drops trailing zeros while more than enAz remain: 1234.5 with hane
// 4 and enAz 2 goes from 1234.5000 to 1.234,50.
QString grupla(double tutar, int hane, int enAz)
{
    const bool eksi = tutar < 0;
    QString s = QString::number(std::fabs(tutar), 'f', hane);
    QString tam = s, kesir;
    const int nokta = s.indexOf(QLatin1Char('.'));
    if (nokta >= 0) {
        tam = s.left(nokta);
        kesir = s.mid(nokta + 1);
    }
    while (kesir.size() > enAz && kesir.endsWith(QLatin1Char('0')))
        kesir.chop(1);
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234.567,
    // then 1.234.567.
    for (int i = tam.size() - 3; i > 0; i -= 3)
        tam.insert(i, QLatin1Char('.'));
    QString sonuc = tam;
    if (!kesir.isEmpty())
        sonuc += QLatin1Char(',') + kesir;
    // A result of zeros alone loses its minus, so -0.004 at two decimals reads 0,00.
    const bool sifir
        = sonuc.count(QLatin1Char('0')) + sonuc.count(QLatin1Char('.')) + sonuc.count(QLatin1Char(',')) == sonuc.size();
    return eksi && !sifir ? QLatin1Char('-') + sonuc : sonuc;
}
} // namespace

QString KwAdvancedTableCell::paraMetni(double tutar, int hane)
{
    return grupla(tutar, hane, hane);
}

QString KwAdvancedTableCell::desenliPara(double tutar, const QString &desen)
{
    // After the point, 0 is a decimal that must show and # an optional one: 0.00## gives enAz 2
    // and enCok 4. Without a point the amount is rounded to a whole number.
    const int nokta = desen.indexOf(QLatin1Char('.'));
    int enAz = 0, enCok = 0;
    if (nokta >= 0) {
        for (int i = nokta + 1; i < desen.size(); ++i) {
            if (desen.at(i) == QLatin1Char('0'))
                ++enAz, ++enCok;
            else if (desen.at(i) == QLatin1Char('#'))
                ++enCok;
        }
    }
    return grupla(tutar, enCok, enAz);
}

QString KwAdvancedTableCell::tarihMetni(const QVariant &deger, const QString &desen)
{
    QDateTime dt;
    if (deger.typeId() == QMetaType::QDateTime)
        dt = deger.toDateTime();
    else if (deger.typeId() == QMetaType::QDate)
        dt = deger.toDate().startOfDay();
    else {
        // a missing date is shown as none, not as the first day of 1970
        if (!deger.isValid() || deger.isNull())
            return QString();
        const QString metin = deger.toString();
        const auto t = KavTarih::oku(metin);
        // Text that can't be read as a date is shown unchanged.
        if (!t)
            return metin;
        dt = t->zaman;
    }
    return dt.toString(desen);
}

double KwAdvancedTableCell::sayi(const QVariant &deger, bool *ok)
{
    bool tamam = false;
    double d = 0;
    switch (deger.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        d = deger.toDouble(&tamam);
        break;
    default:
        d = deger.toString().trimmed().toDouble(&tamam);
    }
    if (ok)
        *ok = tamam;
    // Infinity and NaN also come back as 0, though ok reports only whether the conversion worked.
    return tamam && std::isfinite(d) ? d : 0;
}

QString KwAdvancedTableCell::build(const KwCell &column, const QVariantMap &row)
{
    const auto it = row.constFind(column.dataField);
    const bool var = it != row.constEnd() && it->isValid() && !it->isNull();
    // The column's own function overrides the cell type; a missing or null value reaches it as an
    // invalid QVariant.
    if (column.gosterim)
        return column.gosterim(var ? *it : QVariant());
    switch (column.cellType) {
    case EnmCellType::money: {
        // The program's one money format, with the report's decimals.
        if (!var)
            return Ortak::formatMoney(0, QString(), QString(), QString(), 2);
        bool ok = false;
        const double d = sayi(*it, &ok);
        return ok ? Ortak::formatMoney(d, QString(), QString(), QString(), 2) : it->toString();
    }
    case EnmCellType::dateTime:
        return tarihMetni(var ? *it : QVariant(), desen(column));
    case EnmCellType::string:
    case EnmCellType::numeric:
        break;
    }
    return var ? it->toString() : QString();
}
