#pragma once
// Loads dec_lin from build/plugin/x64 into the test decode host with the plug-in's defaults, and
// reads its records as spans (the position store holds a leading 0, then each record's end).

#include "plugins/dec_lin/LinSettings.h"
#include "plugins/dec_lin/tests/LinSignal.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <cstdint>
#include <vector>

struct LinRecord {
    uint32_t code;
    int64_t start;
    int64_t end;
    uint32_t Kind() const { return code >> 28; }
};

// A frame as the records give it: its break span and the characters after it.
struct LinFrameRecords {
    int64_t breakStart = 0, breakEnd = 0;
    std::vector<LinRecord> characters; // sync/unknown, PID, data, checksum
};

class LinHostTest : public PluginHostFixture
{
protected:
    LinHostTest() : PluginHostFixture("dec_lin") {}

    std::vector<LinRecord> Spans(const Capture &capture, uint64_t rate)
    {
        const int n = Run(capture, rate);
        std::vector<LinRecord> records;
        const _PLUGINCFG &cfg = host.Cfg();
        for (int i = 0; i + 1 < n; ++i)
            records.push_back({cfg.pCodes[i], cfg.pPositions[i], cfg.pPositions[i + 1]});
        return records;
    }

    static std::vector<LinFrameRecords> Frames(const std::vector<LinRecord> &records)
    {
        std::vector<LinFrameRecords> frames;
        for (const LinRecord &r : records) {
            const uint32_t k = r.Kind();
            if (k == 0xF) {
                frames.push_back({r.start, r.end, {}});
            } else if (!frames.empty() && (k == 0xD || k == 0x6 || k == 0xC || k == 0xA || k == 0x9 || k == 0x8)) {
                frames.back().characters.push_back(r);
            }
        }
        return frames;
    }

    // The codes without the idle records.
    static std::vector<uint32_t> Shown(const std::vector<LinRecord> &records)
    {
        std::vector<uint32_t> codes;
        for (const LinRecord &r : records)
            if (r.Kind() != 0xB)
                codes.push_back(r.Kind() == 0xF ? 0xF0000000u : r.code);
        return codes;
    }

    void SetRateIndex(int index) { Lin::ModeWord(&host.Cfg()) = (Lin::ModeWord(&host.Cfg()) & ~0xFFu) | uint32_t(index); }
    void SetEnhanced(bool on)
    {
        host.Cfg().wDecoderFlags = uint16_t(on ? host.Cfg().wDecoderFlags | Lin::kEnhanced
                                               : host.Cfg().wDecoderFlags & ~Lin::kEnhanced);
    }
};
