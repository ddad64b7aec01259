#pragma once
// The Qi decoder object: the demodulated communication signal of a power receiver on one
// channel, differential bi-phase coded (only the spacing of edges counts: two half-bit intervals
// are a 1, one full-bit interval a 0). The half-bit period comes from the most common interval
// of the signal; packets are a preamble of ones, then 11-bit byte frames (start 0, eight data
// bits least significant first, odd parity, stop 1): header, the message length the header
// announces, and the checksum (XOR of header and message).
//
// Records: two code entries each, (type, value) of Qi::RecordType, with the record's position
// twice in the position store; a decode ends with one single Idle entry at the range's end, so
// the entry count is odd.

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include "common/plugin/HostStreams.h"

#include <cstdint>

class ChangeBatch;
class SampleCursor;

class QiDecoder : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // Nothing is published after a decode that failed or whose stores disagree; else the entry
    // count (two a record and the closing entry).
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

    // The outside host's streams: every Idle is written there (the stores cannot look back), and
    // a host that lets nothing be read gets the report's header only.
    void BindHostStreams(const HostStreams *streams)
    {
        PluginDecoder::BindHostStreams(streams);
        m_streams = streams;
    }

    // The half-bit period of the intervals between changes, from their clusters.
    static int32_t HalfBitPeriod(const int64_t *intervals, int count);

private:
    // The framer's and byte assembler's state of one decode.
    struct Frame {
        int32_t state = 0;          // 0 hunting the preamble, 1 header, 2 message, 3 checksum
        int32_t preamble = 0;       // short intervals counted
        int64_t preambleStart = -1; // start of the first of them, -1 none
        int32_t bits = 0;           // bit counter of the byte frame, 0..10
        uint32_t buffer = 0;        // data and parity bits, least significant first
        int64_t bytePosition = 0;   // the byte's first data bit
        int32_t remaining = 0;      // message bytes still to come
        uint32_t xorSum = 0;        // running checksum
    };

    void add(uint32_t type, uint32_t value, int64_t position);
    void idle(int64_t position);
    // A bit of the byte frame at position q; true when the byte's stop bit completed it.
    bool bit(uint32_t b, int64_t q);
    void byteDone(int64_t edge);
    // The report into an open writer.
    void fillReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    const HostStreams *m_streams = nullptr;
    SampleRange m_range;
    int32_t m_channel = 0;
    bool m_detail = false;
    int32_t m_half = 0;       // half-bit period in samples
    bool m_lastIdle = false;  // the last record written is Idle
    Frame m_frame;
};
