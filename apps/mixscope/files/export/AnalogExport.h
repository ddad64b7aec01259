#pragma once
// Text export of the mixed-signal instrument's own analog ("DSO") channels: all selected
// channels in one file, or one file per channel.

#include "apps/mixscope/files/export/ExportSource.h"

#include <atomic>
#include <QString>

#include <cstdint>
#include <vector>

namespace jx::files {

#pragma pack(push, 1)
// The analog export options, stored as they are under the settings key "SaveAnalog_Setting".
struct SaveAnalogSetting {
    uint8_t baDsoChMask[20];   // channel k selected: bit k mod 8 of byte k / 8
    uint8_t baExtDsoChMask[4]; // stacked-oscilloscope channels; not exported
    uint8_t cStartCursor;      // 'A'..'Z' a cursor, else the first sample (255 "Buffer Start")
    uint8_t cEndCursor;        // 'A'..'Z' a cursor, else the last sample (255 "Buffer End")
    char szFileName[260];      // output path, 8-bit, NUL-terminated
    uint8_t fSingleFile;       // 1 all channels in one file, 0 one file per channel
    uint8_t fIncludeTime;      // 1 write the time column
    uint8_t fSettingValid;     // 1 once the dialog stored the record
    uint8_t reserved[16];
};
#pragma pack(pop)
static_assert(sizeof(SaveAnalogSetting) == 305, "SaveAnalogSetting is stored byte for byte");

// The record the dialog starts from when none was stored.
SaveAnalogSetting DefaultSaveAnalogSetting();

// One analog channel as the export reads it.
struct AnalogExportChannel {
    uint64_t count = 0;              // samples
    const uint16_t *codes = nullptr; // sample codes
    int64_t interval = 0;            // sample interval, ps
    int32_t trigIndex = 0;           // trigger sample index
    int32_t delay = 0;               // per-channel delay, ps
    double zeroCode = 0, scale = 1, offset1 = 0, offset2 = 0;
    int32_t factor = 1;
};

struct AnalogExportSource {
    bool hasDsoArray = false;                 // the window holds analog channel records
    std::vector<AnalogExportChannel> dso;     // the instrument's own channels, by index
    int64_t analogOffset = 0;                 // the view's analog time offset, ps
    uint64_t firstLogicTimeStamp = 0;         // time stamp of the first logic element; 0 none
    uint64_t cursorTime[26] = {};             // cursors A..Z, ps
};

// First and last sample index for a time range (all-ones: the record's ends). False without
// analog channels.
bool GetAnalogIndexRange(const AnalogExportSource &src, uint64_t startTS, uint64_t endTS, int64_t *first, int64_t *last);

// The value of sample code with the channel's conversion terms, as written ("%.6f").
double AnalogValue(const AnalogExportChannel &ch, uint16_t code);

// pFileLoadProgress may be null. False without analog channels, when a file cannot be opened
// or a write fails; true otherwise, also after a stop and (writing nothing) when stacked
// oscilloscope channels are selected.
bool SaveAnalog(const AnalogExportSource &src, const SaveAnalogSetting &cSetting, std::atomic<int> *pFileLoadProgress,
                const bool *pfForceStop);

} // namespace jx::files
