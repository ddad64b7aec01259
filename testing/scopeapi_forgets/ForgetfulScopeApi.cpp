// The automation library as a build without the tests of some standards: EV_SetSettings refuses
// a standard named in JX_SCOPEAPI_FORGETS with the library's error for an unknown standard, which
// GetErrorCode then reports; every other call reaches the library itself (the next definition
// of the name after this preloaded one).
#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

struct EV_SETTINGS;

namespace {

constexpr int32_t kUnknownStandard = 9;   // the library's error code for a standard it has no test for
std::atomic<bool> g_refused{false};       // the last EV_SetSettings was refused here

bool Forgotten(const char *standard)
{
    const char *list = std::getenv("JX_SCOPEAPI_FORGETS");
    if (!list || !standard)
        return false;
    const std::string names = std::string(",") + list + ",";
    return names.find(std::string(",") + standard + ",") != std::string::npos;
}

template <typename F> F Next(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" __attribute__((visibility("default"))) bool EV_SetSettings(const char *standardName,
                                                                      const EV_SETTINGS *settings)
{
    if (Forgotten(standardName)) {
        g_refused = true;
        return false;
    }
    g_refused = false;
    static const auto next = Next<bool (*)(const char *, const EV_SETTINGS *)>("EV_SetSettings");
    return next ? next(standardName, settings) : false;
}

extern "C" __attribute__((visibility("default"))) int32_t GetErrorCode(void)
{
    if (g_refused)
        return kUnknownStandard;
    static const auto next = Next<int32_t (*)()>("GetErrorCode");
    return next ? next() : 1;
}
