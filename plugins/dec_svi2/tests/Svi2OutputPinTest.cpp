// Today's output, pinned: generated SVI2 traffic (random SVD commands and telemetry frames, alone
// and overlapping) with SVD or SVT shown, and SVI1.x frames, in hex, decimal and binary, over the
// whole capture and between the cursors, each decoded by the plug-in as the host loads it. The
// records and the report's bytes are hashed and compared with the digests of the decoder as it
// was; a change of either is a change of behaviour. A row without digests prints them.
#include "plugins/dec_svi2/tests/Svi2Bus.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace Svi2Pin {

using namespace Svi2Bus;

constexpr uint64_t kRate = 100000000;
constexpr uint16_t kShowSvt = 0x4000, kWritten = 0x8000, kLayout = 0x1000;

struct PinParams {
    bool showSvt;
    bool svi1;
    bool midRange; // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"SVD hex", {false, false, false, kRadixHex}, 1, 0xa7472b118166a256ull, 0x618f6b3d1dcf2ce0ull},
    {"SVT decimal mid range", {true, false, true, kRadixDec}, 2, 0xc7549530a2fa8b81ull, 0x6457ac5d36df9c3aull},
    {"SVT binary", {true, false, false, kRadixBin}, 3, 0x79357e0d479425f9ull, 0xf0179e093e579776ull},
    {"SVD hex mid range", {false, false, true, kRadixHex}, 4, 0x7040ef425fa76d40ull, 0x663a8480b76d9173ull},
    {"SVI1 hex", {false, true, false, kRadixHex}, 5, 0xddce479a68efbe93ull, 0x88c7542c2d0f272full},
};

Capture traffic(PinRandom &random, bool svi1)
{
    Writer w(kRate, 2);
    w.Idle(3);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the traffic must be the same whichever compiler builds the test.
    for (int i = 0; i < 80; ++i) {
        if (svi1) {
            const uint32_t vdd1 = random.Below(2);
            const uint32_t vdd0 = random.Below(2);
            const uint32_t vddnb = random.Below(2);
            const uint32_t psi = random.Below(2);
            const uint32_t vid = random.Below(128);
            w.Svd(Svi1Frame(vdd1, vdd0, vddnb, psi, vid));
            const int idle = 1 + int(random.Below(30));
            w.Idle(idle);
            continue;
        }
        const uint32_t vdd1 = random.Below(2);
        const uint32_t vdd2 = random.Below(2);
        const uint32_t psi0 = random.Below(2);
        const uint32_t vid = random.Below(256);
        const uint32_t psi1 = random.Below(2);
        const uint32_t tfn = random.Below(2);
        const uint32_t llTrim = random.Below(8);
        const uint32_t offsetTrim = random.Below(4);
        const Bits svd = SvdCommand(vdd1, vdd2, psi0, vid, psi1, tfn, llTrim, offsetTrim);
        const uint32_t svt1 = random.Below(2);
        const uint32_t svt0 = random.Below(2);
        std::vector<uint32_t> fields;
        const bool withFields = !(svt1 == 1 && svt0 == 0) || random.Below(2);
        if (withFields) {
            const uint32_t a = random.Below(512);
            const uint32_t b = random.Below(512);
            fields = {a, b};
        }
        const Bits svt = SvtFrame(svt1, svt0, fields);
        switch (random.Below(3)) {
        case 0: w.Svd(svd); break;
        case 1: w.Svt(svt); break;
        default: {
            const int delay = int(random.Below(12));
            w.Frames(&svd, &svt, delay);
            break;
        }
        }
        const int idle = 1 + int(random.Below(30));
        w.Idle(idle);
    }
    return w.Finish();
}

class Svi2OutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    Svi2OutputPinTest() : PluginHostFixture("dec_svi2", kRate) {}
};

TEST_P(Svi2OutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = traffic(random, row.params.svi1);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.wDecoderFlags = uint16_t(kWritten | kLayout | (row.params.showSvt ? kShowSvt : 0));
    cfg.dwRadix = row.params.radix;
    if (row.params.svi1)
        cfg.dwSettings[0] |= 0x100;
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 3u << 4 | 2u;
    }
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, Svi2OutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace Svi2Pin
