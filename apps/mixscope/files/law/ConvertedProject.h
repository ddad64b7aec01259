#pragma once
// A converted capture written as a project file of one logic-analyser window: the project head,
// the window's section (the view's part with labels, decoder settings, cursors and the
// transitions; the capture part with default settings at the capture's sample rate; the cursor
// measurement rows) and nothing else. Older waveform files and imported captures end here.

#include "apps/mixscope/records/view/ViewSection.h"
#include "common/labels/CHINFO.h"
#include "common/labels/CursorInfo.h"

#include <QString>

#include <cstdint>
#include <vector>

class CaptureLists;

namespace jx::law {

struct ConvertedProject
{
    const std::vector<CHINFO> *labels = nullptr;                    // at most 250
    const std::vector<jx::section::DecoderEntry> *decoders = nullptr; // one per label, or null
    const CaptureLists *capture = nullptr;                          // the transitions
    uint64_t sampleRate = 0;                                        // Hz
    CURSOR_INFO cursors;                                            // positions in ps
    uint64_t startTime = 0;                                         // display start, ps
    uint64_t timeScale = 50;                                        // ps per division
    int32_t scaleIndex = 5;                                         // its index in the 1-2-5 series
    int64_t triggerTime = 0;                                        // ps
    int32_t definitionRecords = 0; // the source's (zeroed) definition records: checked, not written
};

constexpr int32_t kMaxDefinitionRecords = 4096;

// Writes the project into a sibling of target and renames it into place only when every byte
// was written, so a failure leaves an older target whole. False, with why, on a refused project
// (no capture, too many labels, decoder list of another length) or a failed write.
bool WriteConvertedProject(const QString &target, const ConvertedProject &project, QString *why = nullptr);

} // namespace jx::law
