#pragma once

#include <QString>

// The source tree and the fixtures folder of this checkout. Kept out of the compile flags of
// the tests, so a clone in another folder reuses their cached objects.
namespace TestYollari {
QString kaynak(const QString &goreli = {});
QString fikstur(const QString &goreli = {});
}
