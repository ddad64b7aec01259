#pragma once
// Pieces every mixed-signal and spooled conversion shares: the temporary file a spool owns, the
// segments of a wrapped ring, the later-than-last append, the closing sample of the logic lists
// and the finishing of the analog records.

#include "core/data/AnalogChannelData.h"

#include <QFile>

#include <cstdint>
#include <utility>
#include <vector>

class CaptureLists;

// A temporary file named by TempFileName. Its owner's end closes it, empties it and removes it,
// on every path (an early end of the conversion included).
class SpoolFile
{
public:
    SpoolFile();
    ~SpoolFile();
    SpoolFile(const SpoolFile &) = delete;
    SpoolFile &operator=(const SpoolFile &) = delete;

    QFile &file() { return m_File; }
    bool openWrite() { m_File.close(); return m_File.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    bool openRead() { m_File.close(); return m_File.open(QIODevice::ReadOnly); }
    QString fileName() const { return m_File.fileName(); }

private:
    QFile m_File;
};

// The oldest-first pieces [begin, end) of a ring read from `start` up to the fill level `end`,
// never past the `held` bytes the buffer really holds nor past the ring's size.
std::vector<std::pair<uint64_t, uint64_t>> RingSegments(uint64_t start, uint64_t end, uint64_t ringSize, uint64_t held);

// Appends one entry under the later-than-last rule (the lists' last time stamp is kept).
bool AppendAfterLast(CaptureLists &lists, uint64_t ts, const uint8_t *sample);

// The closing entry of a mixed-signal capture: with logic and analog slots the last logic sample
// at the analog end; with analog slots only a zero sample at 0 (when the lists are empty) and at
// the analog end; with logic slots only the last logic sample at the logic end.
void AppendEndSample(CaptureLists &lists, bool logic, bool analog, const uint8_t *last, uint64_t analogEndPs,
                     uint64_t logicEndPs);

// 10^12 / rate picoseconds, truncated; 0 for a rate of 0 or below.
int64_t PeriodPs(int64_t rate);
// samples x 10^12 / rate picoseconds, exactly, truncated (0 for a rate of 0 or below).
uint64_t SamplesToPs(uint64_t samples, int64_t rate);
// ps x rate / 10^12 samples, truncated.
int64_t PsToSamples(uint64_t ps, int64_t rate);

// Count, trigger sample and sample period of every record (clipped: bit 0 of the flags).
void FinishRecord(AnalogChannelData &record, int64_t count, bool triggerFound, uint64_t triggerPs, int64_t rate,
                  bool clipped);

// The smallest sample width (bits) that holds 16 bits per instrument and divides 32,768.
int CombinedSampleBits(int instruments);
