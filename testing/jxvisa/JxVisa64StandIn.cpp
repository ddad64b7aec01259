// A stand-in for the maker's VISA-like library that never connects, for the driver's failure
// roads: JXVISA_STANDIN_NOSELECT lacks viSelectAppType (the driver must go on to the second
// library), JXVISA_STANDIN_ERR7 refuses every open with error code 7.
#include <cstdint>

#define JXVISA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
constexpr int kRefused = 7;
constexpr int kNotOpen = 2;
int g_error = 0;
} // namespace

#ifndef JXVISA_STANDIN_NOSELECT
JXVISA_EXPORT int viSelectAppType(int type) { return type == 101 ? 1 : 0; }
#endif

JXVISA_EXPORT int viOpenRM(intptr_t)
{
    g_error = kRefused;
    return 0;
}

JXVISA_EXPORT int viCloseRM() { return 1; }

JXVISA_EXPORT int viErrCode() { return g_error; }

JXVISA_EXPORT int viWrite(const char *)
{
    g_error = kNotOpen;
    return 0;
}

JXVISA_EXPORT int viRead(char *, int)
{
    g_error = kNotOpen;
    return 0;
}
