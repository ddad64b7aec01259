#include "apps/mixscope/stacking/dso/StackDso.h"

#include "apps/mixscope/stacking/dso/DsoModelInfo.h"

#include <QCoreApplication>

#include <cmath>
#include <cstring>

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

} // namespace

StackDso::~StackDso() = default;

int StackDso::setDataValid(int valid)
{
    dataValidFlag = uint8_t(valid);
    return dataValidFlag;
}

int StackDso::dataValid() { return dataValidFlag; }

bool StackDso::clearDataValid()
{
    dataValidFlag = 0;
    return true;
}

bool StackDso::spareCommand() { return true; }

bool StackDso::spareQuery() { return false; }

void StackDso::selectMemoryDepth(int) {}

int StackDso::probeFactor(int, bool tenTimes) { return tenTimes ? 10 : 1; }

void StackDso::setProbeFactor(int, int) {}

int StackDso::measurement(int, int) { return 0; }

int StackDso::channelPosition(int, int fallback) { return fallback; }

void StackDso::channelExtremes(int channel, int *maximum, int *minimum)
{
    if (!ChannelInRange(channel))
        return;
    if (maximum)
        *maximum = channelMaximum[channel];
    if (minimum)
        *minimum = channelMinimum[channel];
}

double StackDso::probeAttenuation(int) { return 1.0; }

bool StackDso::setProbeAttenuation(int, double) { return true; }

bool StackDso::queryChannelLabel(int) { return true; }

bool StackDso::controlsSettings() { return controlsSettingsFlag != 0; }

void StackDso::setControlsSettings(bool on) { controlsSettingsFlag = on ? 1 : 0; }

bool StackDso::ModelRowName(const DsoModelInfo *row, QString *name)
{
    if (!row || !name)
        return false;
    *name = QString::fromLatin1(row->name);
    return true;
}

bool StackDso::CopyModelRow(const DsoModelInfo *row, void *record)
{
    if (!row || !record)
        return false;
    std::memcpy(record, row, sizeof *row);
    return true;
}

int64_t StackDso::WholeSampleIndex(double index)
{
    if (!std::isfinite(index))
        return 0;
    return int64_t(std::clamp(index, -9.0e18, 9.0e18));
}

StackDso *CurrentStackDso() { return Current().get(); }

void SetCurrentStackDso(std::unique_ptr<StackDso> driver)
{
    Current() = std::move(driver);
    ++g_serial;
}

void DeleteCurrentStackDso() { SetCurrentStackDso(nullptr); }

uint64_t CurrentStackDsoSerial() { return g_serial; }
