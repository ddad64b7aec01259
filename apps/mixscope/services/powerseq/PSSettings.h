#pragma once

#include <QList>
#include <QVariant>

// One entry of a power-sequence test's settings: what the entry describes, and its values.
// An entry that describes an array holds the items one after another, valuesPerItem values
// each. A value is an integer, a double, a text, a byte array or the invalid variant.
struct PS_SETTINGS
{
    int entryId = 0;
    int valuesPerItem = 0;
    QList<QVariant> values;
};

// Entry ids.
enum PSEntryId : int {
    PS_ENTRY_RECORD_LENGTH = 2,       // record length (integer)
    PS_ENTRY_DIGITAL_THRESHOLD = 3,   // digital thresholds x 1000, one per item
    PS_ENTRY_DIGITAL_CHANNEL = 4,     // digital channels: source, label
    PS_ENTRY_TRIGGER = 5,             // trigger: source label, type, 0, level x 1000
    PS_ENTRY_TIMING_CHECK = 6,        // timing checks, 11 values each
    PS_ENTRY_TRANSITIONAL_MODE = 7,   // 0 or 1
    PS_ENTRY_SCHMITT_CIRCUIT = 10,    // 0 or 1
    PS_ENTRY_TRIGGER_POSITION = 11,   // trigger position as a fraction (percent / 100)
    PS_ENTRY_RANGE_START = 12,        // cursor letter of the range start
    PS_ENTRY_RANGE_END = 13,          // cursor letter of the range end
    PS_ENTRY_HYSTERESIS = 14,         // 0 or 1
    PS_ENTRY_ANALOG_SAMPLE_RATE = 15, // samples per second
    PS_ENTRY_DIGITAL_SAMPLE_RATE = 16,
    PS_ENTRY_ANALOG_CHANNEL = 17,     // analog channels, 7 values each
};

// Analog channels are numbered from here on.
constexpr int PS_ANALOG_CHANNEL_BASE = 8192;

// Reference voltage of a timing check: 12 bytes, little-endian u32 kind, then the value as
// a little-endian IEEE double.
constexpr int PS_REF_VOLTAGE_SIZE = 12;
enum PSRefVoltageKind : quint32 {
    PS_REF_VOLTAGE_RATIO = 1, // the value is a fraction of the signal's swing (80% -> 0.8)
    PS_REF_VOLTAGE_VALUE = 2, // the value as given in the document
};
