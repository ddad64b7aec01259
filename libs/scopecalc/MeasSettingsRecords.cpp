/*
 * Builds measurement lists by value: both builders take a named entry from NamedEntry, add a
 * second source for types 21 and 24, and append the item and its state as a pair, so the two lists
 * stay matched by index.
 */
#include "libs/scopecalc/MeasSettingsRecords.h"

#include "libs/scopecalc/AnalysisNames.h"

namespace {

constexpr int kDelay = 21;
constexpr int kPhase = 24;

MeasItem NamedEntry(int channel, int type)
{
    MeasItem entry;
    entry.source1 = channel;
    entry.type = type;
    entry.name = AnalysisNames::MeasurePickerNames[type];
    return entry;
}

} // namespace

MEAS_SETTINGS GetAllMeasSettings(int channelCount)
{
    MEAS_SETTINGS settings;
    for (int ch = 0; ch < channelCount; ++ch) {
        for (int type = 0; type < 29; ++type) {
            MeasItem entry = NamedEntry(ch, type);
            if (type == kDelay || type == kPhase) {
                entry.twoSources = true;
                // With four channels, channel 2 pairs with 3 and channel 3 wraps to 0; a single
                // channel pairs with itself.
                entry.source2 = ch + 1 == channelCount ? 0 : ch + 1;
            }
            settings.listMeasItem.append(entry);
            settings.listMeasState.append(1);
        }
    }
    return settings;
}

MEAS_SETTINGS GetSingleMeasSettings(int channel, int type, int channelCount, bool rising)
{
    MEAS_SETTINGS settings;
    MeasItem entry = NamedEntry(channel, type);
    if (type == kDelay || type == kPhase) {
        entry.twoSources = true;
        entry.source2 = channel + 1 < channelCount ? channel + 1 : 0;
        entry.edge1 = entry.edge2 = rising ? 2 : 1;
    }
    settings.listMeasItem.append(entry);
    settings.listMeasState.append(1);
    return settings;
}
