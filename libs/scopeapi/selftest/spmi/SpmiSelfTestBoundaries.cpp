#include "libs/scopeapi/selftest/spmi/SpmiSelfTestBoundaries.h"

#include "libs/scopeapi/ev/VirtualEV.h"

bool ReadSpmiDecodedBoundaries(VirtualEV *test, QList<int64_t> *out)
{
    if (out)
        out->clear();
    (void)test;
    return false;
}
