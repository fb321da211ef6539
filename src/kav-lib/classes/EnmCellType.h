#pragma once

// How a grid column shows and exports its values.
enum class EnmCellType {
    string,
    money,
    dateTime,
    numeric,
};
