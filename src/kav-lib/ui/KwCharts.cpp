/*
 * Holds one fixed list of chart colours and gives each object its own long copy of it: 46 colours
 * times 32 is 1472 entries, so positions 0 to 1471 can be read without wrapping.
 */
#include "KwCharts.h"

const QStringList &KwCharts::temelRenkler()
{
    // Three of the colours stand here twice.
    static const QStringList r { "#FFCDD2", "#F8BBD0", "#E1BEE7", "#C5CAE9", "#BBDEFB", "#B3E5FC", "#B2EBF2", "#B2DFDB",
        "#C8E6C9", "#F0F4C3", "#FFF9C4", "#FFECB3", "#FFE0B2", "#D7CCC8", "#EF9A9A", "#F8BBD0", "#E1BEE7", "#B39DDB",
        "#9FA8DA", "#90CAF9", "#80DEEA", "#80CBC4", "#A5D6A7", "#C5E1A5", "#E6EE9C", "#FFF59D", "#FFE082", "#FFCC80",
        "#FFAB91", "#E57373", "#F06292", "#BA68C8", "#9575CD", "#B39DDB", "#7986CB", "#64B5F6", "#4FC3F7", "#4DD0E1",
        "#4DB6AC", "#81C784", "#DCE775", "#FFF176", "#FFD54F", "#FFB74D", "#FF8A65", "#A1887F" };
    return r;
}

KwCharts::KwCharts()
    : renkler(temelRenkler())
{
    // Doubled five times: 32 copies in all.
    for (int i = 0; i < 5; ++i)
        renkler += renkler;
}
