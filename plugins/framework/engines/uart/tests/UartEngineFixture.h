/*
 * Runs the UART engine on a capture held by the test and returns one channel's records as code and
 * position pairs. A test calls Use before Decode, because the sample callback reads the capture
 * that Use stores; cfg can be adjusted between the two. The callback has no context argument, so
 * it reaches the capture through a static pointer, which TearDown clears.
 */
#pragma once
// A settings block over a generated capture for the UART engine, without a plug-in in between.

#include "plugins/framework/engines/uart/VoUart.h"
#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

using Record = std::pair<uint32_t, int64_t>;

class UartEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::memset(&cfg, 0, sizeof cfg);
        cfg.dwSize = kPluginCfgSize;
        cfg.pfnSample = &sampleAccess;
        cfg.pStopWord = &stop;
        cfg.iChannelMap[0] = 0;
        cfg.iChannelMap[1] = 1;
    }
    void TearDown() override { s_capture = nullptr; }

    void Use(Capture c, uint64_t rate)
    {
        capture = std::move(c);
        s_capture = &capture;
        cfg.u64SampleRate = rate;
        cfg.i64Marks[0] = capture.End();
    }

    std::vector<Record> Decode(const UartFrameParams &p, int channel = 0)
    {
        // One decoder serves repeated calls in a test, so its stores are emptied to return this
        // pass's records alone.
        decoder.ResetStores();
        SampleCursor cursor;
        decoder.SetCursor(&cursor);
        decoded = decoder.Decode(&cfg, p);
        // The cursor is a local, so the decoder must not keep its address past this call.
        decoder.SetCursor(nullptr);
        std::vector<Record> records;
        for (int64_t i = 0; i < decoder.Codes(channel).Count(); ++i)
            records.emplace_back(decoder.Codes(channel).Get(i), decoder.Positions(channel).Get(i));
        return records;
    }

    static std::vector<uint32_t> DataValues(const std::vector<Record> &records)
    {
        std::vector<uint32_t> values;
        // The value starts at bit 4: a code with 0x410 in its low bits gives 0x41, 'A'.
        for (const Record &r : records)
            if ((r.first & VoUart::kTypeMask) == VoUart::kData)
                values.push_back((r.first >> 4) & 0xFFFF);
        return values;
    }

    static UartFrameParams Params(double rate, int dataBits = 8, int parity = 0, double stop = 1, int idle = 1)
    {
        UartFrameParams p;
        p.bitRate = rate;
        p.dataBits = dataBits;
        p.parity = parity;
        p.stopBits = stop;
        p.idleLevel = idle;
        return p;
    }

    _PLUGINCFG cfg;
    uint32_t stop = 0;
    Capture capture;
    VoUart decoder;
    bool decoded = false;

private:
    static int64_t sampleAccess(int64_t index, uint8_t *word) { return s_capture->Sample(index, word); }
    static inline const Capture *s_capture = nullptr;
};
