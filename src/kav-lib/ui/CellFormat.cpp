/*
 * Builds the money and date patterns once, at the first call, and hands out the same constant list
 * from then on; the pattern text serves as the name too.
 */
#include "CellFormat.h"

const QList<CellFormat> &cellFormats()
{
    // Every caller shares this list by reference.
    static const QList<CellFormat> liste = [] {
        QList<CellFormat> l;
        auto ekle = [&l](const char *f, EnmCellType t) {
            l.append({ QString::fromLatin1(f), QString::fromLatin1(f), t });
        };
        ekle(",##0.##", EnmCellType::money);
        ekle(",##0.#", EnmCellType::money);
        ekle(",##0.###", EnmCellType::money);
        ekle("dd/MM/yyyy", EnmCellType::dateTime);
        ekle("dd/MM/yyyy HH:mm", EnmCellType::dateTime);
        ekle("dd/MM/yy HH:mm", EnmCellType::dateTime);
        ekle("dd/MM", EnmCellType::dateTime);
        return l;
    }();
    return liste;
}
