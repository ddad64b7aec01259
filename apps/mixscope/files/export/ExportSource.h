#pragma once
// What the waveform exports read: the capture lists, the label rows in table order, the
// trigger reference and the caller's progress word and stop flag. The view fills it; the
// exports never reach back into the view.

#include <atomic>
#include <QByteArray>

#include <cstdint>
#include <vector>

class CaptureLists;

namespace jx::files {

// One decoded record as the exports read it: start and end time (ps; the end is the start of
// the next record, or the capture end after the last) and its text.
struct ExportDecodeRecord {
    int64_t start = 0;
    int64_t end = 0;
    QByteArray text;
};

// The decoded records under one decode label, read one after the other.
class ExportDecodeSource
{
public:
    virtual ~ExportDecodeSource() = default;
    virtual void Rewind() = 0;
    virtual bool Next(ExportDecodeRecord &record) = 0;
    virtual int64_t FirstTimeStamp() = 0;           // 0 when nothing was decoded
    virtual std::vector<int> InputChannels() const = 0; // the decoder's input channels
};

enum ExportLabelType { LabelChannel = 0, LabelBus = 1, LabelDecode = 2 };

struct ExportLabel {
    QByteArray name;           // at most 31 characters, 8-bit
    int iType = LabelChannel;  // 0 channel, 1 bus, 2 decode; analog kinds give empty columns
    std::vector<int> channels; // a channel label uses the first; entry 0 is a bus's bit 0
    int iValueType = 0;        // radix code of FormatBusValue
    ExportDecodeSource *decode = nullptr; // decode labels only; may be null
};

// Option word of the save dialog.
enum ExportFlag {
    FlagHeader = 1,     // "Include information header"
    FlagTimestamp = 2,  // "Include timestamp column"
    FlagSeconds = 4,    // "Use S as time unit"
    FlagUnitText = 8,   // "Include time unit text"
    FlagSettingsOnly = 16,
};

constexpr uint64_t kAllOnes = ~uint64_t(0); // a range end not bounded by a cursor

struct ExportSource {
    CaptureLists *lists = nullptr;
    std::vector<ExportLabel> labels;
    bool trigValid = false;
    int64_t trigTS = 0;       // trigger time stamp, ps
    uint64_t captureEnd = 0;  // time stamp of the last entry
    // The owning sub-window's keep-unfinished-file flag, read when an export was stopped.
    const bool *keepUnfinished = nullptr;
};

// The caller's progress word (units of 0.01 %, may be null) and stop flag (may be null).
struct ExportControl {
    std::atomic<int> *piProgress = nullptr;
    const bool *pfForceStop = nullptr;

    bool Stopped() const { return pfForceStop && *pfForceStop; }
    void Set(int value) const
    {
        if (piProgress)
            *piProgress = value;
    }
};

} // namespace jx::files
