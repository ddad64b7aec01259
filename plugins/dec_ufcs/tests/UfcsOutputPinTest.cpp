// Today's output, pinned: generated Tx and Rx lines (control, data and vendor messages, stray
// bytes before a SYNC, frames of both lines overlapping, runs of bytes longer than a frame) at
// two bit rates, plain and with the waveform showing Rx, over the whole capture and between the
// cursors, each decoded by the plug-in as the host loads it. The records and the report's bytes
// are hashed and compared with the digests of the decoder as it was; a change of either is a
// change of behaviour. A row without digests prints them.
#include "plugins/dec_ufcs/UfcsSettings.h"
#include "plugins/dec_ufcs/tests/UfcsLines.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace UfcsPin {

struct PinParams {
    double baud;
    bool rxShown;   // the waveform names input 0 Rx
    bool midRange;  // cursor A to cursor B
    bool longRuns;  // bytes back to back past a frame's 512 entries
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"115200 both lines", {115200, false, false, false, kRadixHex}, 1, 0xe5c7e3ac0e3682bbull, 0xc5d58586e5b25bc2ull},
    {"1 Mbit long runs", {1000000, false, false, true, kRadixHex}, 2, 0x6c2e9d1d56593b09ull, 0xfa726bff9bc86ceaull},
    {"115200 Rx shown decimal", {115200, true, false, false, kRadixDec}, 3, 0x017f6e19a37236e9ull,
     0xab8e8cb47765f9aaull},
    {"115200 mid range", {115200, false, true, false, kRadixHex}, 4, 0xd8dfb24b4cf77ea6ull, 0xb84848a85a4f8826ull},
};

std::vector<uint32_t> message(PinRandom &random)
{
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the lines must be the same whichever compiler builds the test.
    const uint32_t kind = random.Below(5);
    std::vector<uint32_t> payload;
    const uint32_t length = random.Below(24);
    for (uint32_t k = 0; k < length; ++k)
        payload.push_back(random.Below(256));
    const uint32_t command = random.Below(32);
    switch (kind) {
    case 0: return UfcsTest::Control(command);
    case 1:
    case 2: return UfcsTest::DataMessage(command, payload);
    case 3: {
        const uint32_t id = random.Below(65536);
        return UfcsTest::Vendor(id, payload);
    }
    default: {
        // Stray bytes, then a frame whose header names another message type.
        std::vector<uint32_t> bytes;
        const uint32_t stray = 1 + random.Below(3);
        for (uint32_t k = 0; k < stray; ++k)
            bytes.push_back(random.Below(0xAA));
        const int type = int(random.Below(8));
        const std::vector<uint32_t> frame = UfcsTest::Frame(UfcsTest::Header(2, 5, 1, type), payload);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
        return bytes;
    }
    }
}

UfcsTest::Lines lines(const PinRow &row)
{
    UfcsTest::Lines l(row.params.baud);
    PinRandom random{row.seed};
    for (int f = 0; f < 24; ++f) {
        UartLineGenerator &line = random.Below(3) == 0 ? l.rx : l.tx;
        const uint32_t far = random.Below(4);
        const double gap = far == 0 ? UfcsTest::BitsOf(0.0006 + double(random.Below(900)) * 1e-6, row.params.baud)
                                    : double(1 + random.Below(40));
        UfcsTest::AddFrame(line, message(random), gap);
    }
    if (row.params.longRuns) {
        for (int k = 0; k < 600; ++k) {
            const uint32_t value = random.Below(256);
            l.tx.Add({value, k ? 1.0 : 20.0});
        }
        UfcsTest::AddFrame(l.rx, UfcsTest::Control(3), 12);
    }
    return l;
}

class UfcsOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    UfcsOutputPinTest() : PluginHostFixture("dec_ufcs", UfcsTest::kRate) {}
};

TEST_P(UfcsOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    m_capture = lines(row).Build();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    if (row.params.rxShown) {
        cfg.dwSettings[0] |= Ufcs::kRxShown;
        std::swap(cfg.iChannelMap[0], cfg.iChannelMap[1]);
    }
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] |= 2u | 3u << 4;
    }
    host.SetCapture(&m_capture, UfcsTest::kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, UfcsOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace UfcsPin
