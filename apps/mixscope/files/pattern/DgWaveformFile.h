#pragma once
// The pattern generator's binary waveform file (".DGW"): a header, the rate block, one record
// per exported signal, the repeat, loop and jump commands, then 16-byte data lines. The signal
// list comes from the window's labels (BuildDgSignalList takes the label table, not the view).

#include "apps/mixscope/files/pattern/PatternExport.h"
#include "common/labels/CHINFO.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <vector>

class CaptureLists;

struct DgSignal
{
    int32_t channel = 0;   // bit number, counted from the export's bit offset
    QByteArray name;       // at most 31 characters
    int32_t position = 1;  // 1 alone, 2 first of a group, 9999 last, 12 other
};

// One signal per channel of every channel, bus and decoder label, in label order, with unique
// names. decoderChannels, when given, holds per label the decoder's channel names.
std::vector<DgSignal> BuildDgSignalList(const std::vector<CHINFO> &labels,
                                        const std::vector<QStringList> *decoderChannels = nullptr);

// Writes the capture range of settings with the signals into fileName (beside it first, renamed
// into place when whole). Refused like WriteDgVectorFile: false, nothing written, result zeroed.
bool WriteDgWaveformFile(const QString &fileName, const CaptureLists &lists, const PatternExportSettings &settings,
                         std::atomic<double> *progress, const std::atomic<bool> *cancel, PatternExportResult *result,
                         const std::vector<DgSignal> &signalList);
