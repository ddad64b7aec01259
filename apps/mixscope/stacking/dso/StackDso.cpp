#include "apps/mixscope/stacking/dso/StackDso.h"

namespace {

// The owner of the program's one driver; every window's controller only looks it up.
std::unique_ptr<StackDso> &Current()
{
    static std::unique_ptr<StackDso> driver;
    return driver;
}

uint64_t g_serial = 1;

} // namespace

StackDso::~StackDso() = default;

int StackDso::probeFactor(int, bool tenTimes) { return tenTimes ? 10 : 1; }

StackDso *CurrentStackDso() { return Current().get(); }

void SetCurrentStackDso(std::unique_ptr<StackDso> driver)
{
    Current() = std::move(driver);
    ++g_serial;
}

void DeleteCurrentStackDso() { SetCurrentStackDso(nullptr); }

uint64_t CurrentStackDsoSerial() { return g_serial; }
