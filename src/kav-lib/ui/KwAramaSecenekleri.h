#pragma once

#include <QVariantMap>
#include <functional>

class QToolButton;

namespace KwAramaSecenekleri {

// The item-search options as a menu button in front of a search field; none when the
// company fixes the options. Each toggle writes into the map and then calls degisti.
QToolButton *dugme(QVariantMap *parametreler, std::function<void()> degisti, int trCode = -1);

} // namespace KwAramaSecenekleri
