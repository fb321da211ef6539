/*
 * Keeps the registry of test classes in a function-local static, so it exists before the first
 * registration, whichever source file registers first.
 */
#include "KavTestRegistry.h"

std::vector<KavTest::Kayit> &KavTest::kayitlar()
{
    static std::vector<Kayit> liste;
    return liste;
}
