#pragma once
// An outside host for InitProc, DecodeProc and ReportProc: keeps each stream in memory and
// records every callback in call order. It serves reads and overwrites by index (the two slots
// the plug-ins' older hosts left empty), unless told not to.

#include "common/plugin/HostStreams.h"

#include <QByteArray>

#include <cstdint>
#include <string>
#include <vector>

class StreamHost
{
public:
    explicit StreamHost(bool serveReads = true);
    const HostStreams *Streams() const { return &m_streams; }

    struct Stream {
        int32_t elemSize = 0;
        std::vector<uint8_t> bytes;
        int64_t Count() const { return elemSize ? int64_t(bytes.size()) / elemSize : 0; }
    };
    const Stream &At(int32_t stream) const { return m_data[stream & 7]; }
    std::vector<int64_t> Positions(int32_t stream = kHostStreamPositions) const;
    std::vector<uint32_t> Codes(int32_t stream = kHostStreamCodes) const;
    // Every callback as "declare 0 8", "clear 1", "append 0", ...
    const std::vector<std::string> &Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

private:
    static StreamHost *self(uint64_t user) { return reinterpret_cast<StreamHost *>(user); }
    HostStreams m_streams{};
    Stream m_data[8]; // streams 0..7 (the plug-ins declare 0, 1 and some also 3, 4)
    std::vector<std::string> m_calls;
};

class Capture;
class DecodeHost;

// What the outside host's entries of a plug-in loaded in `host` give on its block over `capture`
// (served to the plug-in directly, with no data check): InitProc, DecodeProc and ReportProc
// over one StreamHost, the streams it filled and the report lines ReportProc sent. The block's
// sample, data check and report-line callbacks are the host's again afterwards.
struct StreamDecode {
    int32_t initialised = 0, decoded = 0, reported = 0; // the entries' answers
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
    QByteArray report;
};
StreamDecode DecodeThroughStreams(DecodeHost &host, const Capture &capture);
