// The analog self tests of the SMBus and MIPI SPMI EV paths as plain exports: each back end runs
// on the caller's thread with test objects of its own, so no core is needed or touched.
#include "libs/scopeapi/scopeapi.h"
#include "libs/scopeapi/selftest/smbus/SmbusSelfTest.h"
#include "libs/scopeapi/selftest/spmi/SpmiSelfTest.h"

#include <exception>

// No exception crosses the library boundary: running out of memory is a failed self test.
bool DsoAPI_RunSMBusAnalogSelfTest(const char *folder, char *out, int32_t size)
{
    try {
        return RunSmbusSelfTest(folder, out, int(size));
    } catch (const std::exception &) {
        return false;
    }
}

bool DsoAPI_RunSPMIAnalogSelfTest(const char *folder, char *out, int32_t size)
{
    try {
        return RunSpmiSelfTest(folder, out, int(size));
    } catch (const std::exception &) {
        return false;
    }
}
