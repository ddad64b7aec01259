// Today's output, pinned: generated FlexRay traffic (frames of random IDs, cycles and payloads of
// 0 to 40 bytes, sync and startup frames, TSS lengths of 3 to 15 bits, now and then a bad header
// CRC or a glitch on the idle line) at 10 and 5 Mbit/s on channel A or B, with the enable line
// and without, each decoded by the plug-in as the host loads it. The records and the report's
// bytes are hashed and compared with the digests of the decoder as it was; a change of either is
// a change of behaviour. A row without digests prints them.
#include "plugins/dec_flexray/tests/FlexRayBus.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace FlexRayPin {

using namespace FlexRayBus;

constexpr uint64_t kRate = 80000000;

struct PinParams {
    uint32_t field;  // Mbit/s x 100
    int64_t spb;     // samples a bit
    bool channelB;
    bool enable;     // RxD with the enable line
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"10 Mbit/s A", {1000, 8, false, false, kRadixHex}, 1, 0x9c6c1fb339b98bccull, 0xd1cef2cba35afc1eull},
    {"10 Mbit/s B decimal", {1000, 8, true, false, kRadixDec}, 2, 0x0820ea04337f88e1ull, 0xa2b4d2701bdeaa17ull},
    {"5 Mbit/s A", {500, 16, false, false, kRadixHex}, 3, 0x9793d48071255464ull, 0x7f1ce5fd207f60bfull},
    {"10 Mbit/s A with enable", {1000, 8, false, true, kRadixHex}, 4, 0x71cd03e0bcd6a5afull, 0xd69916b200f80dcaull},
};

Capture traffic(const PinRow &row)
{
    PinRandom random{row.seed};
    Writer w(row.params.spb);
    w.Idle(30);
    for (int k = 0; k < 50; ++k) {
        Frame f;
        f.id = 1 + int(random.Below(2047));
        f.cycle = int(random.Below(64));
        const uint32_t words = random.Below(21);
        for (uint32_t i = 0; i < 2 * words; ++i)
            f.payload.push_back(uint8_t(random.Below(256)));
        f.sync = random.Below(5) == 0;
        f.startup = f.sync && random.Below(2) == 0;
        f.channelB = row.params.channelB;
        f.tssBits = 3 + int(random.Below(13));
        f.badHeaderCrc = random.Below(10) == 0;
        w.Send(f);
        const uint32_t idle = 12 + random.Below(40);
        w.Idle(int(idle));
        if (random.Below(12) == 0) {
            const uint32_t glitch = 1 + random.Below(uint32_t(row.params.spb - 1));
            w.Samples(0, int64_t(glitch)).Idle(12);
        }
    }
    return w.ToCapture();
}

class FlexRayOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    FlexRayOutputPinTest() : PluginHostFixture("dec_flexray") {}
};

TEST_P(FlexRayOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    const Capture capture = traffic(row);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = uint16_t(0x1 | (row.params.enable ? 1 : 2) << 1 | (row.params.channelB ? 0x10 : 0));
    cfg.dwSettings[0] = row.params.field << 16;
    cfg.dwRadix = row.params.radix;
    const int n = Run(capture, kRate);
    EXPECT_GE(n, 2);
    ExpectPinned(row, host, n);
}

INSTANTIATE_TEST_SUITE_P(Rows, FlexRayOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace FlexRayPin
