#pragma once
// Loads dec_sent from build/plugin/x64 with its defaults; writes its option fields into the
// block by their documented places, and builds the records a frame is to give.

#include "plugins/dec_sent/tests/SentSignal.h"
#include "testing/decodehost/PluginHostFixture.h"

struct SentSetup {
    uint32_t tick = 0, tolerance = 3, nibbles = 6, polarity = 1, version = 1, pause = 0, crc = 1, mode = 0;
    uint32_t from = 0, to = 0;
};

class SentHostTest : public PluginHostFixture
{
protected:
    SentHostTest() : PluginHostFixture("dec_sent", 10000000) {}

    void Set(const SentSetup &s)
    {
        host.Cfg().dwSettings[0] = s.from | s.to << 4 | s.tick << 8 | s.tolerance << 16 | (s.nibbles - 1) << 20 |
                                   s.polarity << 24 | s.version << 25 | s.pause << 26 | s.crc << 27 | s.mode << 28;
    }

    // The records of a fast-channel frame whose pulses begin at falls[first...]: sync, status,
    // data, CRC (crc >= 0; mismatch when bad) and pause (pause > 0).
    static void FrameRecords(std::vector<Record> &out, const std::vector<int64_t> &falls, size_t first, uint32_t status,
                             const std::vector<uint32_t> &data, int crc, bool bad = false, uint32_t pause = 0)
    {
        size_t i = first;
        out.push_back({0x04000000u + uint32_t(falls[i + 1] - falls[i]), falls[i]});
        ++i;
        out.push_back({0x02000000u + 12 + status, falls[i++]});
        for (uint32_t d : data)
            out.push_back({0x01000000u + 12 + d, falls[i++]});
        if (crc >= 0)
            out.push_back({0x00800000u + (uint32_t(crc) << 4) + (bad ? 3u : 0u), falls[i++]});
        if (pause)
            out.push_back({0x00400000u + pause, falls[i++]});
    }
};
