#include "apps/mixscope/stacking/dso/StackDso.h"

#include <QCoreApplication>

namespace {

void releaseCurrent();

// The owner of the program's one driver; every window's controller only looks it up. A driver's
// library bindings and shared state are statics of their own, often made after this one and so
// destroyed before it at exit: the driver goes when the application ends, while they still stand.
std::unique_ptr<StackDso> &Current()
{
    static std::unique_ptr<StackDso> driver;
    static const bool releasedAtTheEnd = (qAddPostRoutine(releaseCurrent), true);
    (void)releasedAtTheEnd;
    return driver;
}

void releaseCurrent() { Current().reset(); }

uint64_t g_serial = 1;

bool StackDsoChannelOk(int channel) { return channel >= 0 && channel < StackDso::kMaxChannels; }

} // namespace

StackDso::~StackDso() = default;

bool StackDso::spareQuery() { return false; }

void StackDso::selectMemoryDepth(int) {}

int StackDso::probeFactor(int, bool tenTimes) { return tenTimes ? 10 : 1; }

void StackDso::setProbeFactor(int, int) {}

int StackDso::measurement(int, int) { return 0; }

int StackDso::channelPosition(int, int fallback) { return fallback; }

void StackDso::channelExtremes(int channel, int *maximum, int *minimum)
{
    if (!StackDsoChannelOk(channel))
        return;
    if (maximum)
        *maximum = channelMaximum[channel];
    if (minimum)
        *minimum = channelMinimum[channel];
}

double StackDso::probeAttenuation(int) { return 1.0; }

bool StackDso::setProbeAttenuation(int, double) { return true; }

bool StackDso::queryChannelLabel(int) { return true; }

StackDso *CurrentStackDso() { return Current().get(); }

void SetCurrentStackDso(std::unique_ptr<StackDso> driver)
{
    Current() = std::move(driver);
    ++g_serial;
}

void DeleteCurrentStackDso() { SetCurrentStackDso(nullptr); }

uint64_t CurrentStackDsoSerial() { return g_serial; }
