#pragma once
// The RC-5 plug-in loaded as a host loads it, over generated frames.

#include "plugins/dec_rc5/tests/Rc5Signal.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <vector>

class Rc5HostTest : public PluginHostFixture
{
public:
    struct Decoded {
        uint32_t s2, toggle, address, command;
        int64_t start; // where the S1 cell begins
    };

protected:
    Rc5HostTest() : PluginHostFixture("dec_rc5", 1000000) {}

    std::vector<Record> Records(const Capture &capture, uint64_t rate = 1000000) { return DecodeWithEnds(capture, rate); }

    // The frames: an S1 record and the records after it up to the command.
    static std::vector<Decoded> Frames(const std::vector<Record> &records, const _PLUGINCFG &cfg)
    {
        std::vector<Decoded> frames;
        for (size_t i = 0; i + 4 < records.size(); ++i) {
            if ((records[i].first & 0xFF000000) != 0x40000000 || (records[i + 4].first & 0xFF000000) != 0x04000000)
                continue;
            frames.push_back({records[i + 1].first & 1, records[i + 2].first & 1, records[i + 3].first & 0x1F,
                              records[i + 4].first & 0x3F, i == 0 ? cfg.pPositions[0] : records[i - 1].second});
        }
        return frames;
    }
};
