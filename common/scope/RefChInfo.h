// One reference channel: a waveform loaded from a file and shown beside the live channels with
// its own colour, vertical scale and horizontal shift. The host's reference store creates and
// owns the loaded waveform; copies of the record share it.
#pragma once

#include "common/scope/CtrlPanelParam.h"

#include <QColor>
#include <QSharedPointer>
#include <QString>

#include <cstdint>

struct WAVE_DATA;

struct REF_CH_INFO
{
    static constexpr uint32_t kLoaded = 0x1;   // the file was read
    static constexpr uint32_t kShown = 0x2;    // display on
    static constexpr uint32_t kEvFile = 0x4;   // an EV project: cannot serve as a reference
    static constexpr uint32_t kClear = 0x8;    // asks the store to drop the reference
    static constexpr uint32_t kFlagMask = 0xF; // only these bits are copied

    REF_CH_INFO() = default;
    REF_CH_INFO(const REF_CH_INFO &other) { *this = other; }
    REF_CH_INFO &operator=(const REF_CH_INFO &other);

    // Drawn only when loaded and shown and with a waveform behind it.
    bool IsDrawn() const { return (flags & (kLoaded | kShown)) == (kLoaded | kShown) && data != nullptr; }

    QString fileName;               // the file it came from; the store finds references by it
    uint64_t channelMask = 0;       // bit i: channel i of the loaded waveform holds samples
    int32_t sourceChannel = 0;      // channel of the loaded waveform shown
    uint32_t flags = 0;             // k* bits above
    QString label;                  // drawn beside the reference marker
    QColor color;                   // trace and marker colour
    int64_t voltPerDiv = 0;         // µV per division
    double position = 0.0;          // divisions
    uint32_t paneMask = 0;          // bit p: drawn in pane p
    int64_t timePerDiv = 0;         // ps per division of the stored acquisition; not read by the renderer
    int64_t timeOffset = 0;         // ps added to the live horizontal position
    const WAVE_DATA *data = nullptr;// the store's loaded waveform, shared
    // Holds `data` alive for as long as any copy of the record exists, so that a copy the
    // renderer draws from never outlives its waveform when the store releases it.
    QSharedPointer<const WAVE_DATA> keep;
    CtrlPanelParam settings;        // the settings stored with the waveform
};
