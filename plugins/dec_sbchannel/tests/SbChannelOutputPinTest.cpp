// Today's output, pinned: generated sideband traffic on SBTX and SBRX (AT commands and
// responses, RT transactions addressed and broadcast, register reads and writes with their
// lengths, payload bytes 0xFE doubled, spoiled CRCs, lane state events, lone bytes, transactions
// cut short by a long gap) under a table of rules (USB4 1.0 and 2.0, Thunderbolt 3), the SB RX
// line shown, detail rows and a range inside the capture, each decoded by the plug-in as the host
// loads it. The records and the report's bytes are hashed and compared with the digests of the
// decoder as it was; a change of either is a change of behaviour. A row without digests prints
// them.
#include "plugins/dec_sbchannel/SbChannelSettings.h"
#include "plugins/dec_sbchannel/tests/SbLines.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace SbPin {

using namespace SbTest;

struct PinParams {
    uint16_t setFlags, clearFlags; // of the decoder flags, on top of the defaults
    bool midRange;                 // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"USB4 2.0", {0, 0, false, kRadixHex}, 1, 0xe5fcc27fb9c6e5b1ull, 0xd0093feab5213aa0ull},
    {"USB4 1.0 detail", {SbChannel::kDetail, SbChannel::kUsb4v2, false, kRadixHex}, 2, 0xc9a9d3f7f80890ecull, 0xc02af65a9138ddbaull},
    {"Thunderbolt 3 decimal", {SbChannel::kTbt3, 0, false, kRadixDec}, 3, 0x964be0b23b1124ceull, 0x98d15d6c2b6e345dull},
    {"SB RX shown detail", {SbChannel::kShowRx | SbChannel::kDetail, 0, false, kRadixHex}, 4, 0xe6b66cd12a552257ull, 0x7c27cba353c0c7ffull},
    {"SB TX only", {0, SbChannel::kRxLine, false, kRadixHex}, 5, 0x531af3f948515fe3ull, 0x8e80ab08cd1f7293ull},
    {"mid range", {SbChannel::kDetail, 0, true, kRadixHex}, 6, 0xd84b9bee5bc27130ull, 0x93f7597444727985ull},
};

// Every value is drawn in a statement of its own: the order of a call's arguments is the
// compiler's, and the traffic must be the same whichever compiler builds the test.
std::vector<uint32_t> transaction(PinRandom &random)
{
    const uint32_t kind = random.Below(10);
    if (kind == 0) {
        // A lane state event: DLE, an LSE symbol and its complement.
        const uint32_t lse = 0x80 | random.Below(0x80);
        return {0xFE, lse, ~lse & 0xFF};
    }
    if (kind == 1) {
        std::vector<uint32_t> lone;
        const uint32_t count = 1 + random.Below(3);
        for (uint32_t i = 0; i < count; ++i)
            lone.push_back(random.Below(256));
        return lone;
    }
    static const uint8_t kStx[6] = {0x01, 0x00, 0x41, 0x40, 0x61, 0x05};
    const uint8_t stx = kStx[random.Below(6)];
    std::vector<uint8_t> payload;
    const uint32_t reg = random.Below(256);
    payload.push_back(uint8_t(reg));
    const uint32_t length = random.Below(8);
    const uint32_t write = random.Below(2);
    payload.push_back(uint8_t(length | write << 7));
    const uint32_t count = random.Below(4) == 0 ? random.Below(12) : length;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t b = random.Below(8) == 0 ? 0xFE : random.Below(256);
        payload.push_back(uint8_t(b));
    }
    const bool right = random.Below(10) != 0;
    std::vector<uint32_t> bytes = Transaction(stx, payload, right);
    if (random.Below(15) == 0)
        bytes.resize(bytes.size() / 2);
    return bytes;
}

Capture traffic(PinRandom &random)
{
    Lines lines;
    for (int k = 0; k < 200; ++k) {
        UartLineGenerator &line = random.Below(3) == 0 ? lines.rx : lines.tx;
        const std::vector<uint32_t> bytes = transaction(random);
        const uint32_t gap = random.Below(4) == 0 ? 30 + random.Below(300) : 2 + random.Below(6);
        AddRun(line, bytes, double(gap));
    }
    return lines.Build();
}

class SbChannelOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    SbChannelOutputPinTest() : PluginHostFixture("dec_sbchannel", kRate) {}
};

TEST_P(SbChannelOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = traffic(random);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    cfg.wDecoderFlags = uint16_t((cfg.wDecoderFlags | row.params.setFlags) & ~row.params.clearFlags);
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 2u << 4 | 3u;
    }
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, SbChannelOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace SbPin
