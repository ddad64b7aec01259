/*
 * Copies the decoded field positions out of a test object, first emptying the caller's list so
 * that a failed cast leaves no old entries in it.
 */
#include "libs/scopeapi/selftest/spmi/SpmiSelfTestBoundaries.h"

#include "libs/scopeapi/ev/serial/spmi/SpmiEv.h"

bool ReadSpmiDecodedBoundaries(VirtualEV *test, QList<int64_t> *out)
{
    if (out)
        out->clear();
    const auto *spmi = dynamic_cast<const SPMI_EV *>(test);
    if (!spmi)
        return false;
    if (out)
        *out = spmi->recordPos();
    return true;
}
