#pragma once
// The record loop of a capture-log replay: each record of the log read from the device's
// position, its settings bytes loaded over a copy of the window's settings (which keeps its own
// mode flags, validation type and trigger), its waveform bytes read into a waveform set, and
// both handed to the caller. Bounded: at most kCaptureLogReplayCap records, and a record that
// does not move the position ends the loop.

#include "common/scope/CtrlPanelParam.h"
#include "common/scope/wave/WaveRecords.h"

#include <functional>

class QIODevice;
class QProgressDialog;

constexpr int kCaptureLogReplayCap = 10000;

struct CaptureLogReplayCounts
{
    int read = 0;         // records read
    int skipped = 0;      // records whose settings bytes did not load
    int taken = 0;        // records handed to the caller
    bool cancelled = false;
    bool stalled = false; // a record did not advance the position
    bool capped = false;  // the record cap was reached
};

struct CaptureLogReplaySteps
{
    // Progress of record n in percent (0-85) with the label's record number; false cancels.
    std::function<bool(int record, int percent)> progress;
    // One record's settings and waveform set; false cancels after it.
    std::function<bool(const CtrlPanelParam &settings, WAVE_DATA &waves)> take;
};

// Walks the records from the device's position to `size`. `base` is the copy the settings
// bytes are loaded over.
CaptureLogReplayCounts WalkCaptureLogRecords(QIODevice *device, qint64 size, const CtrlPanelParam &base,
                                             QProgressDialog *dialog, const CaptureLogReplaySteps &steps);

// The bus type of the log's standard type (-1 keeps `current`); the worker's StandardName gives
// the name the library takes for it.
uint32_t CaptureLogBusType(int32_t standardType, uint32_t current);
