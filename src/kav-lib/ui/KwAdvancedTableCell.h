#pragma once

#include "KwCell.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The text of one grid cell. Money and date formatting follow the Turkish separators;
// the helpers below stand in for the shared money and date formatting of the client.
class KwAdvancedTableCell
{
public:
    // The default pattern of a type: its first entry in cellFormats, or "".
    static QString getCellFormat(EnmCellType type);
    // The column's own pattern, else the type's default.
    static QString desen(const KwCell &column);
    // What the cell shows on screen.
    static QString build(const KwCell &column, const QVariantMap &row);

    // Decimal places of report amounts (company setting RAPOR_ONDALIK_HANE_SAYISI, 2 when unset).
    static int raporOndalikHane();
    // Amount with "." between thousands and "," before exactly `hane` decimals.
    static QString paraMetni(double tutar, int hane);
    // Amount by a pattern such as ",##0.##": as many decimals as the pattern allows,
    // at least as many as its zeros.
    static QString desenliPara(double tutar, const QString &desen);
    // ISO date-time text shown by a date pattern; text that is no date stays as it is.
    static QString tarihMetni(const QVariant &deger, const QString &desen);
    // A value read as a number; text that is not a number reads as 0.
    static double sayi(const QVariant &deger, bool *ok = nullptr);
};
