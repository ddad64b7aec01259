#include "testing/acqlinkx/AcqlinkxControl.h"

#include <dlfcn.h>

std::string AcqlinkxStandInPath()
{
    return ACQLINKX_STANDIN_PATH;
}

AcqlinkxStandIn::AcqlinkxStandIn()
{
    handle_ = dlopen(AcqlinkxStandInPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        return;
    setResult = reinterpret_cast<AcqlinkxSetResult>(dlsym(handle_, "acqlinkx_setResult"));
    setBytes = reinterpret_cast<AcqlinkxSetBytes>(dlsym(handle_, "acqlinkx_setBytes"));
    callCount = reinterpret_cast<AcqlinkxCallCount>(dlsym(handle_, "acqlinkx_callCount"));
    call = reinterpret_cast<AcqlinkxCall>(dlsym(handle_, "acqlinkx_call"));
    reset = reinterpret_cast<AcqlinkxReset>(dlsym(handle_, "acqlinkx_reset"));
    queueBytes = reinterpret_cast<AcqlinkxQueueBytes>(dlsym(handle_, "acqlinkx_queueBytes"));
    queuedCount = reinterpret_cast<AcqlinkxQueuedCount>(dlsym(handle_, "acqlinkx_queuedCount"));
    setQuiet = reinterpret_cast<AcqlinkxSetQuiet>(dlsym(handle_, "acqlinkx_setQuiet"));
    // loaded() looks at reset alone, so one missing function clears it and marks the whole binding
    // as unusable.
    if (!setResult || !setBytes || !callCount || !call || !queueBytes || !queuedCount || !setQuiet)
        reset = nullptr;
    // The library may already be in the process with answers and calls from an earlier test.
    if (reset)
        reset();
}

AcqlinkxStandIn::~AcqlinkxStandIn()
{
    if (handle_)
        dlclose(handle_);
}

std::string AcqlinkxStandIn::folder() const
{
    const std::string path = AcqlinkxStandInPath();
    return path.substr(0, path.rfind('/'));
}

std::vector<std::string> AcqlinkxStandIn::calls() const
{
    std::vector<std::string> out;
    if (!loaded())
        return out;
    char text[512];
    // Stops at the -1 past the last call. Texts longer than 511 characters arrive cut.
    for (int32_t i = 0; call(i, text, sizeof text) >= 0; ++i)
        out.emplace_back(text);
    return out;
}

std::vector<std::string> AcqlinkxStandIn::callsOf(const std::string &name) const
{
    std::vector<std::string> out;
    // The bracket is part of the comparison, so "paConnectDev" does not also pick up
    // paConnectDevLA calls.
    for (const std::string &c : calls())
        if (c.compare(0, name.size() + 1, name + "(") == 0)
            out.push_back(c);
    return out;
}
