#pragma once

#include "KwCell.h"

#include <functional>

// The grid's cells are drawn, not live: each button has its own column, and a tap on that
// cell runs the button's action.
namespace SozlesmeTablosu {

// "İşlemler": "Düzenle" (edit, blue), then "Sil" (delete, red).
KwCells islemSutunlari(std::function<void(const QVariantMap &)> duzenle, std::function<void(const QVariantMap &)> sil);

} // namespace SozlesmeTablosu
