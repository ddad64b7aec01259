#pragma once
// The SoundWire decoder's per-port sample files: one text file per data-port entry and stretch
// of the capture (its layout values, then one "position,value" line per sample), written at bank
// switches and at the end of a decode, and read back to merge a port's stretches into WAV files,
// to draw the drawn port and to play it. A file kept in the data folder may have been edited
// since, so the reader takes it as outside input: every value is checked against its bounds and
// a file that breaks one is refused whole.

#include "plugins/dec_soundwire/SwDataPorts.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace SoundWire {

struct PortFileHeader {
    uint32_t sampleRate = 0, bitCount = 0, channelCount = 0;
    uint32_t bank = 0, device = 0, port = 0;
    std::vector<int> channels;
    uint32_t sampleInterval = 0, offset1 = 0, offset2 = 0, hStart = 0, hStop = 0;
    uint32_t blockPacking = 0, flowMode = 0, audioFormat = 0;

    // Whether two stretches may go into one WAV file.
    bool SameLayout(const PortFileHeader &o) const
    {
        return sampleRate == o.sampleRate && bitCount == o.bitCount && bank == o.bank && device == o.device &&
               port == o.port && channels == o.channels && sampleInterval == o.sampleInterval &&
               offset1 == o.offset1 && offset2 == o.offset2 && hStart == o.hStart && hStop == o.hStop &&
               blockPacking == o.blockPacking && flowMode == o.flowMode && audioFormat == o.audioFormat;
    }
};

struct PortFile {
    PortFileHeader header;
    std::vector<int64_t> positions;
    std::vector<uint32_t> values;
    // The lines the waveform parameter file takes from this file: the section start, the rate,
    // width, channel count, channel list, sample interval and format with their values, and the
    // data marker with the first data line.
    std::vector<std::string> paramLines;
};

// Bounds of a file's values.
constexpr uint32_t kMaxPortFileRate = 100000000;  // Hz
constexpr uint32_t kMaxPortFileInterval = 65536;  // bit slots
constexpr size_t kMaxPortFileBytes = size_t(512) << 20;

// The file's text for one entry: the smaller count of values and positions gives the data lines.
std::string FormatPortFile(const DataPortState &e);
// Parses one file's text; false (and `out` left partly filled) when a header value is missing or
// out of bounds, a line is malformed, or a sample does not fit in 32 bits.
bool ParsePortFile(const char *text, size_t size, PortFile *out);
// Reads and parses a file by name; false when it cannot be opened, is too large or is refused.
bool ReadPortFile(const std::string &path, PortFile *out);

// The merge of a decode's sample files: sorted into groups by the port their names carry (write
// order kept inside a group), then read in runs of files whose layouts agree. Each run's header
// and concatenated samples go to `run`; an unreadable or refused file ends the run before it (a
// refused file merges nothing). Returns the number of runs.
size_t MergePortFileRuns(const std::vector<std::string> &paths,
                         const std::function<void(const PortFileHeader &, const std::vector<int64_t> &,
                                                  const std::vector<uint32_t> &)> &run);

// bank x 256 + device x 16 + port from a sample file's name (each "_"-separated part of the name
// reduced to its digits), -1 when the name does not carry them within bounds.
int PortFileGroup(const std::string &path);

} // namespace SoundWire
