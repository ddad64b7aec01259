// The analysis items the settings record carries for the analysis library: math channels, FFT
// channels and automatic measurements, with the byte form each takes inside a settings file
// (a big-endian data stream of its own per item). The analysis library's names for the same
// records are aliases below.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// One math channel.
struct MathItem
{
    QString strName;
    int32_t iSource1 = -1;         // first source channel, 0-based
    int32_t iSource2 = -1;         // second source (two-source operations)
    int32_t iOperation = 0;        // 0 Add ... 4 XY ... 10 Integral
    bool bOn = false;
    int32_t iDisplay = 1;          // kept for the math dialog and the renderer
    int64_t i64VoltDiv = 1000000;  // µV per division
    double dbPosition = 0.0;       // divisions
    int64_t i64Display1 = -1;      // kept for the dialog and the renderer
    int64_t i64Display2 = -1;
};
using MATH_CH_SETTING = MathItem;

// One FFT channel.
struct CtrlPanelSubItem
{
    QString strName;
    int32_t iSource = -1;          // source channel, 0-based
    int32_t iWindow = 0;           // 0 Rectangular ... 8 Gaussian
    int32_t iVertUnit = 0;         // 0 linear RMS, 1 dBV RMS, 2 dBm RMS, 3 phase (degrees)
    bool bOn = false;
    int64_t i64Display1 = -1;      // kept for the dialog and the renderer
    int64_t i64Display2 = -1;
    // Per vertical unit: the reference (top) level and the scale per division, in millionths
    // of the unit (degrees for the phase).
    int64_t i64RefLevel[4] = {1500000, 1000000, 1000000, 180};
    int64_t i64Scale[4] = {250000, 20000000, 20000000, 45};
    int64_t i64StartFreq = 0;          // shown span, mHz
    int64_t i64EndFreq = 500000000;
    int64_t i64Display3 = -1;
    int64_t i64CenterFreq = -1;
    int64_t i64SpanPerDiv = 50000000;  // kept at (end - start) / 10
    bool bPeakOn = false;
    int32_t iPeakCount = 5;
    int32_t iPeakUnit = 2;
};
using FFT_CH_SETTING = CtrlPanelSubItem;

// One automatic measurement. Levels [0] high, [1] low, [2] middle; a level mode of 0 takes the
// level as a fraction of (top - base), any other value as volts at the probe tip.
struct MeasItem
{
    QString name;
    bool flag0 = false;
    int64_t rangeStart = -1;      // first sample of the measured range
    int64_t rangeEnd = -1;        // end of the range (exclusive)
    bool usePosition = false;
    int64_t position = 0;         // reference sample
    int32_t source1 = -1;
    int32_t type = -1;            // measurement type id
    bool twoSources = false;
    int32_t source2 = -1;
    double levels1[3] = {0.9, 0.1, 0.5};
    double levels2[3] = {0.9, 0.1, 0.5};
    int32_t levelModes1[3] = {0, 0, 0};
    int32_t levelModes2[3] = {0, 0, 0};
    int32_t edge1 = 2;            // 2 rising, 1 falling, 0 both
    int32_t edge2 = 2;
    int32_t edgePassCount = -1;
    int32_t direction = 0;
    int32_t allEdges = 0;
    int32_t slewVoltUnit = 0;
    int32_t slewTimeUnit = 2;
};
using _OneMeasureSettings = MeasItem;

// The measurement configuration: a change state per item (0 unchanged, 1 added, 3 changed,
// 2 to be removed), the items, and three options saved with the settings.
struct MEAS_SETTINGS
{
    QList<int32_t> listMeasState;
    QList<MeasItem> listMeasItem;
    uint8_t bMeasStatistics = 0;
    int64_t i64MeasParam1 = 1;
    int64_t i64MeasParam2 = 0;

    // Resets the configuration, then takes the source's when one is given.
    MEAS_SETTINGS &operator=(const MEAS_SETTINGS *source);
    MEAS_SETTINGS() = default;
    MEAS_SETTINGS(const MEAS_SETTINGS &) = default;
    MEAS_SETTINGS &operator=(const MEAS_SETTINGS &) = default;
};

// The format version Save writes for measurement items; versions 0 to 2 lack the trailing fields.
constexpr uint32_t kMeasItemVersion = 3;

// Item byte forms. A reader fills the item it is given field by field and stops at the first
// field the bytes do not hold, so that a cut item keeps the rest of what it held; it answers
// whether every field was there.
QByteArray SaveMathItem(const MathItem &item);
bool LoadMathItem(const QByteArray &bytes, MathItem &item);
QByteArray SaveFftItem(const CtrlPanelSubItem &item);
bool LoadFftItem(const QByteArray &bytes, CtrlPanelSubItem &item);
// The measurement stream carries the high and low levels (and their modes) of each source, not
// the middle ones: a loaded item keeps the middle level and mode it held.
QByteArray SaveMeasItem(const MeasItem &item);
bool LoadMeasItem(const QByteArray &bytes, uint32_t version, MeasItem &item);

static_assert(sizeof(void *) == 8 && sizeof(QString) == 8, "the item layouts are the 64-bit ones");
static_assert(sizeof(MathItem) == 64);
static_assert(sizeof(CtrlPanelSubItem) == 160);
