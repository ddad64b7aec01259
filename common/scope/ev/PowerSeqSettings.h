// The power-sequence settings list as the oscilloscope program's settings-file import builds it,
// written into an oscilloscope settings record (sample rate, record length, channel labels and
// scales, the edge trigger and its position). The program's import and the automation library's
// power-sequence test apply a list with this one code.
#pragma once

#include "common/scope/ev/PowerSeqList.h"

#include <QList>
#include <QString>

class CtrlPanelParam;

// One section of the list: firstCode the section's kind, secondCode its values per row, the
// values row after row.
using PowerSeqSetting = PowerSeqItem;

// Section kinds, by the keyword the settings file gives each.
enum PowerSeqSectionKind : int32_t {
    kPsSampleRate = 0,       // "[SampleRate]"
    kPsChannelNumber = 1,    // "[ChannelNumber]"
    kPsRecordLength = 2,     // "[RecordLength]", in MiB of samples
    kPsThreshold = 3,        // "[Threshold]"
    kPsChannel = 4,          // "[Channel]": channel id, label
    kPsTrigger = 5,          // "[Trigger]": label, slope (6 rising, 7 falling), -, level (uV)
    kPsTimingCheck = 6,      // "[TimingCheck]", 11 columns
    kPsTransitionalMode = 7, // "[TransitionalMode]"
    kPsHwStrap = 8,          // "[HWStrap]"
    kPsUseSchmitt = 10,      // "[UseSchmittCircuit]"
    kPsTriggerPosition = 11, // "[TriggerPosition]", a fraction of the record
    kPsRangeStart = 12,      // "[RangeStart]"
    kPsRangeEnd = 13,        // "[RangeEnd]"
    kPsHysteresis = 14,      // "[HYSTERESIS]"
    kPsAnalogSampleRate = 15, // "[AnalogSampleRate]"
    kPsDigitalSampleRate = 16, // "[DigitalSampleRate]"
    kPsAnalogChannel = 17,   // "[AnalogChannel]": id, label, scale (mV), position, probe, bandwidth limit, coupling
};

// The first channel id of the record's channels: channel i is 8192 + i.
constexpr int32_t kPsChannelIdBase = 8192;

struct PowerSeqSettingStatus
{
    QString message; // the failure's own words; empty: the code's text says it
    qint32 code = 0; // the kind of the section that failed, 0 when none
};

// Applies the list to a copy of `param` and assigns it back only when every section was taken:
// true with code 0; false with the failing section's kind as the code and `param` unchanged.
bool ApplyPowerSeqSettings(PowerSeqSettingStatus &status, const QList<PowerSeqSetting> &settings,
                           CtrlPanelParam &param);

// value / divisors[k] with "%0.3lf", a blank and units[k]: k the last unit whose divisor does not
// exceed the value's magnitude, scanning from the first (the first unit below the first divisor).
QString FormatUnitScaled(double value, const char *const *units, const double *divisors, int count);
