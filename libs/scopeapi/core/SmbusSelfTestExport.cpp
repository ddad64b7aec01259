// The export of the SMBus analog self test: the back end runs on the caller's thread with test
// objects of its own, so no core is needed or touched.
#include "libs/scopeapi/scopeapi.h"
#include "libs/scopeapi/selftest/smbus/SmbusSelfTest.h"

#include <exception>

bool DsoAPI_RunSMBusAnalogSelfTest(const char *folder, char *out, int32_t size)
{
    // No exception crosses the library boundary: running out of memory is a failed self test.
    try {
        return RunSmbusSelfTest(folder, out, int(size));
    } catch (const std::exception &) {
        return false;
    }
}
