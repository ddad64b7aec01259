#pragma once
// Value change dump of a capture: one variable per channel, bus or decode label.

#include "apps/mixscope/files/export/ExportSource.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace jx::files {

// State of one VCD variable. The value is gathered channel by channel from the whole sample,
// so channels 64 and above are exported as well (up to 256 per variable).
struct VCDInfo {
    bool fUsed = false;               // the label has a variable (analog rows have none)
    bool fBus = false;                // vector variable (bus or decode label)
    std::vector<int> iaChannel;       // entry 0 the least significant
    int iChannelCount = 0;
    std::array<uint64_t, 4> ui64LastValue{}; // bit j: level of iaChannel[j], as last written
};

// Writes the value lines of one time step for the variables whose value changed (all of them
// without fDiffChk); sets fWrData when a line was written.
void WriteVCDChData(QByteArray &out, const uint8_t *sample, int w, bool fDiffChk, std::vector<VCDInfo> &infos,
                    bool &fWrData);

// "$timescale" text of a sample rate ("5 ns" at 200 MHz, "500 ps" at 2 GHz).
QByteArray VcdTimescale(uint64_t i64SampleRate);

// False for an empty capture, a zero rate, an unopenable file or a failed write.
bool SaveVCDFile(const ExportSource &src, const QString &strFileName, const ExportControl &ctl,
                 uint64_t i64StartTS, uint64_t i64EndTS, uint64_t i64SampleRate);

} // namespace jx::files
