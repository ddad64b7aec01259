#pragma once
// The RC-6 plug-in loaded as a host loads it, over generated frames.

#include "plugins/dec_rc6/tests/Rc6Signal.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <vector>

class Rc6HostTest : public PluginHostFixture
{
public:
    struct Decoded {
        uint32_t mode, toggle, control, information;
        int64_t start; // where the leader begins
    };

protected:
    Rc6HostTest() : PluginHostFixture("dec_rc6", 1000000) {}

    std::vector<Record> Records(const Capture &capture, uint64_t rate = 1000000) { return DecodeWithEnds(capture, rate); }
    // Whole frames: a leader and the six records after it.
    static std::vector<Decoded> Frames(const std::vector<Record> &records, const _PLUGINCFG &cfg)
    {
        std::vector<Decoded> frames;
        for (size_t i = 0; i + 5 < records.size(); ++i) {
            if (records[i].first != 0x10000000 || (records[i + 5].first & 0xFFF00000) != 0x00800000)
                continue;
            frames.push_back({records[i + 2].first & 7, records[i + 3].first & 1, records[i + 4].first & 0xFFFF,
                              records[i + 5].first & 0xFFFF, i == 0 ? cfg.pPositions[0] : records[i - 1].second});
        }
        return frames;
    }
};
