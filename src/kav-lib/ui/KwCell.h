#pragma once

#include "KavEnumlar.h"
#include "Static.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

struct KwCell;

// One group of the grid's rows.
struct GroupItemModel
{
    QString key; // the group's value as text ("null" when missing)
    std::shared_ptr<KwCell> column; // the column grouped by
    int count = 0;
    QList<int> rows; // positions in the grid's row list, in shown order
    QList<GroupItemModel> children; // groups of the next grouping column
};

// A button at the right end of a group row, run with that group.
struct GroupAction
{
    QString text;
    std::function<void(const GroupItemModel &)> onPressed;
    // A glyph of the icon font: the button shows it, with the text as its tip.
    QString glif = {};
    // The glyph's colour for a group; the theme's when it gives none.
    std::function<std::optional<QColor>(const GroupItemModel &)> renk = {};
};

// Builds the title of a column's group rows.
struct CustomGroupWidget
{
    std::function<QString(const GroupItemModel &)> builder;
    // The title's colour; the default text colour when it gives none.
    std::function<std::optional<QColor>(const GroupItemModel &)> color;
    QList<GroupAction> actions;
};

// One column of the data grid. The grid changes visible, format, minWidth and
// computedWidth on the objects it was given, so screens share them by pointer.
struct KwCell
{
    // A title that is a language key shows in the chosen language; the saved column choices
    // keep the title as given, so they hold across languages.
    KwCell(QString header, QString dataField, EnmCellType cellType = EnmCellType::string)
        : header(Static::getLangData(header))
        , headerKey(std::move(header))
        , dataField(std::move(dataField))
        , cellType(cellType)
    {
    }

    QString header;
    QString headerKey;
    QString dataField;
    std::function<QWidget *(const QVariantMap &row)> cellBuilder;
    // A tap on this column's cell runs this in place of the grid's row tap (a button cell).
    std::function<void(const QVariantMap &row)> onCellTap;
    QString format;
    // The text shown for the row's value (an invalid one when missing) in place of the
    // type's own; sorting still goes by the value.
    std::function<QString(const QVariant &deger)> gosterim;
    EnmCellType cellType = EnmCellType::string;
    bool visible = true;
    std::optional<double> width;
    bool groupBy = false;
    bool autoWidth = false;
    double minWidth = 100;
    std::optional<CustomGroupWidget> customGroupWidget;
    double computedWidth = 100;
};

using KwCellPtr = std::shared_ptr<KwCell>;
using KwCells = QList<KwCellPtr>;
