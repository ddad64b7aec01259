#pragma once
// The SSI plug-in as a host loads it, and every record of a decode with its position: the
// Analysis count leaves out the closing record, whose position is the range's end.

#include "plugins/dec_ssi/tests/SsiBus.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <ostream>
#include <vector>

inline std::ostream &operator<<(std::ostream &os, const Record &r)
{
    return os << "{0x" << std::hex << r.first << std::dec << " @" << r.second << "}";
}

class SsiHostTest : public PluginHostFixture
{
protected:
    enum : uint16_t { kReceive = 2, kNetwork = 4 };
    static constexpr uint32_t kFirst = 0x08000000, kLater = 0x20000000, kIdle = 0x10000000, kGap = 0x80000000;

    SsiHostTest() : PluginHostFixture("dec_ssi", 1000000) {}

    void SetMode(uint16_t mode) { host.Cfg().wDecoderFlags = uint16_t(1 | mode); }

    // Every record the decode published, the closing one included; empty when it kept none.
    std::vector<Record> All(const Capture &capture)
    {
        const int n = Run(capture, 1000000);
        std::vector<Record> out;
        const _PLUGINCFG &cfg = host.Cfg();
        for (int i = 0; n > 0 && i <= n; ++i)
            out.emplace_back(cfg.pCodes[i], cfg.pPositions[i]);
        return out;
    }
};
