// Today's output, pinned: generated HD44780-style transfers (instructions, data writes and reads,
// strobes a data line disturbs, lone nibbles, pauses) in the 8-line and the 4-line interface, in
// the split and the merged report, in several radixes, over the whole capture and between the
// cursors, each decoded by the plug-in as the host loads it. The records and the report's bytes
// are hashed and compared with the digests of the decoder as it was; a change of either is a
// change of behaviour. A row without digests prints them.
#include "plugins/dec_lcd1602/Lcd1602Settings.h"
#include "plugins/dec_lcd1602/tests/Lcd1602Bus.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace Lcd1602Pin {

constexpr uint64_t kRate = 1000000;

struct PinParams {
    bool four;
    bool merged;
    bool midRange; // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"8 lines", {false, false, false, kRadixHex}, 1, 0x43ea55a267420277ull, 0xe074c1ac5e2b6b2dull},
    {"8 lines merged", {false, true, false, kRadixHex}, 2, 0x7c43147ae69b6290ull, 0x1ce83a62b5339f4aull},
    {"8 lines merged decimal mid range", {false, true, true, kRadixDec}, 3, 0x3f7c6a6e946dc432ull, 0x3df7c4b1220591c7ull},
    {"8 lines ascii", {false, false, false, kRadixAscii}, 4, 0xee77d940d8e56ea7ull, 0x1124219157b37411ull},
    {"4 lines", {true, false, false, kRadixHex}, 5, 0xe0a4b83d19c85c63ull, 0x942e3d55586b85ceull},
    {"4 lines merged binary", {true, true, false, kRadixBin}, 6, 0x703169ca422cce9cull, 0xeccdf43a56848fd7ull},
    {"4 lines mid range", {true, false, true, kRadixHex}, 7, 0xb8ce42ca7d9215a1ull, 0x7f09f688753e72b2ull},
};

Lcd1602Bus bus(PinRandom &random, bool four)
{
    Lcd1602Bus b(four);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the bus must be the same whichever compiler builds the test.
    for (int k = 0; k < 700; ++k) {
        const uint32_t kind = random.Below(16);
        const uint32_t byte = kind == 0 ? 0 : random.Below(256);
        const bool rs = kind >= 6;
        const bool rw = kind % 5 == 1;
        if (kind == 15 && four) {
            b.Nibble(rs, rw, uint8_t(byte & 0xF));
        } else {
            const bool disturb = kind == 14;
            b.Transfer(rs, rw, uint8_t(byte), disturb);
        }
        const uint32_t gap = random.Below(8) == 0 ? random.Below(500) : random.Below(3);
        b.Pause(int64_t(gap));
    }
    return b;
}

class Lcd1602OutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    Lcd1602OutputPinTest() : PluginHostFixture("dec_lcd1602", kRate) {}
};

TEST_P(Lcd1602OutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = bus(random, row.params.four).ToCapture();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    uint16_t &word = cfg.wDecoderFlags;
    word = uint16_t((word & ~(Lcd1602::kFourBit | Lcd1602::kMerged)) | (row.params.four ? Lcd1602::kFourBit : 0) |
                    (row.params.merged ? Lcd1602::kMerged : 0));
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 3u << 4 | 2u;
    }
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, Lcd1602OutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace Lcd1602Pin
