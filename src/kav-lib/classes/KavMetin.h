#pragma once

#include <QString>

// The sources write their texts as UTF-8 literals. One definition for all of them: a helper
// of the same name in each file kept those files out of a shared compile unit.
inline QString L(const char *s)
{
    return QString::fromUtf8(s);
}
