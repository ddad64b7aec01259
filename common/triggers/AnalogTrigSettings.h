// The settings the analog edge (TrigType 41) and activity (TrigType 43) triggers keep in the
// protocol area of their ClauseTrigRecord, at byte 112. Little-endian, packed; the rest of the
// area up to byte 239 is zero. Such a trigger has no firmware block of its own: the channels it
// watches are listed as 0x2000 + the analog channel index.
#pragma once

#include "common/triggers/ClauseTrigRecord.h"

#include <cmath>
#include <cstring>

namespace jx::triggers {

constexpr uint32_t kAnalogEdgeRising = 0;
constexpr uint32_t kAnalogEdgeFalling = 1;
constexpr uint32_t kAnalogActivity = 3;     // the edge field of an activity trigger
constexpr int32_t kAnalogChannelCode = 0x2000;
constexpr int kAnalogTrigChannels = 16;

#pragma pack(push, 1)
struct AnalogTrigSettings
{
    uint32_t valid;       // 112: bit 0 set once a dialog confirmed the settings
    uint32_t channel;     // 116: edge: the analog channel index (0-based); activity: 0
    uint32_t edge;        // 120: kAnalogEdgeRising, kAnalogEdgeFalling or kAnalogActivity
    int32_t levelMv;      // 124: edge: the trigger level; activity: the voltage change
    uint32_t channelMask; // 128: activity: bit i = analog channel i; edge: 0
};
#pragma pack(pop)

inline AnalogTrigSettings ReadAnalogTrigSettings(const ClauseTrigRecord &trig)
{
    AnalogTrigSettings s;
    std::memcpy(&s, RecordBytes(trig) + kTypeSettingOffset, sizeof s);
    return s;
}

// Clears bytes 112-239 and writes the settings there.
inline void WriteAnalogTrigSettings(ClauseTrigRecord &trig, const AnalogTrigSettings &s)
{
    std::memset(RecordBytes(trig) + kTypeSettingOffset, 0, kTypeSettingSize);
    std::memcpy(RecordBytes(trig) + kTypeSettingOffset, &s, sizeof s);
}

// A level in volts as whole millivolts, rounded to the nearest (2.01 V is 2010 mV; its double
// product with 1000 lies just below) and held to the 32-bit range.
inline int32_t VoltsToMillivolts(double volts)
{
    const double mv = std::round(volts * 1000.0);
    if (!std::isfinite(mv))
        return 0;
    return mv >= 2147483647.0 ? 2147483647 : mv <= -2147483648.0 ? int32_t(-2147483647 - 1) : int32_t(mv);
}

} // namespace jx::triggers

static_assert(sizeof(jx::triggers::AnalogTrigSettings) == 20);
static_assert(jx::triggers::kTypeSettingOffset + offsetof(jx::triggers::AnalogTrigSettings, edge) == 120);
static_assert(jx::triggers::kTypeSettingOffset + offsetof(jx::triggers::AnalogTrigSettings, levelMv) == 124);
static_assert(jx::triggers::kTypeSettingOffset + offsetof(jx::triggers::AnalogTrigSettings, channelMask) == 128);
