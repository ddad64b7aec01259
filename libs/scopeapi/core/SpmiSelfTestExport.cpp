// The MIPI SPMI analog self test as a plain export: it needs no core and no instrument and
// hands its arguments to the self test unchanged.
#include "libs/scopeapi/scopeapi.h"

#include "libs/scopeapi/selftest/spmi/SpmiSelfTest.h"

bool DsoAPI_RunSPMIAnalogSelfTest(const char *folder, char *out, int size)
{
    return RunSpmiSelfTest(folder, out, size);
}
