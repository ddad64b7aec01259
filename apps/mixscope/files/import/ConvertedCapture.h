#pragma once
// What an import hands to the project writer: one logic-analyser capture with its labels.
// The writer that turns it into a project file is plugged in from outside the import family
// (ImportEngine::setDefaultProjectWriter), so that the readers build and run without it.

#include <QString>

#include <cstdint>
#include <functional>

class CaptureLists;
struct CHINFO;

struct ConvertedCapture
{
    const CHINFO *labels = nullptr; // the capture's labels, labelCount of them
    int32_t labelCount = 0;
    const CaptureLists *lists = nullptr; // start times in ps, each entry's word holds until the
                                         // next entry; the last entry is the end mark
    double sampleRate = 0;     // Hz
    int64_t trigger = 0;       // trigger row (digital) or output sample (analog)
    int64_t rowCount = 0;      // rows read or output samples
    int32_t channelCount = 0;  // channel bits the conversion produced
};

// Writes the project file at path (atomically: an older file stays whole on failure); true
// when the file has been written.
using ConvertedProjectWriter = std::function<bool(const ConvertedCapture &capture, const QString &path)>;
