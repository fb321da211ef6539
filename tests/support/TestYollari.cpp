/*
 * Prefixes compiled-in folders; no separator is added, so goreli brings its own slash.
 */
#include "TestYollari.h"

namespace TestYollari {

QString kaynak(const QString &goreli) { return QStringLiteral(V806_SOURCE_DIR) + goreli; }

QString fikstur(const QString &goreli) { return QStringLiteral(V806_TEST_FIXTURES) + goreli; }

}
