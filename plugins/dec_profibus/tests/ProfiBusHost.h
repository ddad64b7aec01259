#pragma once
// The PROFIBUS plug-in as a host loads it, with the settings its tests name.

#include "plugins/dec_profibus/tests/ProfiBusLines.h"

#include "testing/decodehost/PluginHostFixture.h"

namespace ProfiBusTest {

class ProfiBusHostTest : public PluginHostFixture
{
protected:
    ProfiBusHostTest() : PluginHostFixture("dec_profibus", kRate) {}

    // A fixed bit rate and polarity (1 "Start bit High": the line idles high), or the automatic
    // search.
    void Configure(uint32_t baud, int polarity = 1, bool automatic = false)
    {
        host.Cfg().dwSettings[0] = 0x54321000;
        host.Cfg().dwSettings[1] = 0x0CBA9876 | uint32_t(polarity & 3) << 30;
        host.Cfg().dwSettings[2] = baud;
        host.Cfg().wDecoderFlags = automatic ? 1 : 0;
    }
    // The records without the gap records, as (code, the position where the record ends).
    std::vector<Record> Frames(const Capture &capture, uint64_t rate = kRate)
    {
        std::vector<Record> out;
        for (const Record &r : DecodeWithEnds(capture, rate))
            if (r.first != 0)
                out.push_back(r);
        return out;
    }
};

constexpr uint32_t kSd1 = 0x80000000, kSd2 = 0x40000000, kSd3 = 0x20000000, kSd4 = 0x10000000, kSc = 0x8000000;

} // namespace ProfiBusTest
