#include "KavHttpOrtak.h"

#include "KavHttp.h"

KavHttp &kavHttpOrtak()
{
    // Never destroyed: a call still running at exit must not outlive its client.
    static KavHttp *const ortak = new KavHttp;
    return *ortak;
}
