// Today's output, pinned: generated ULPI buses (transmits with waits and SYNC cycles, register
// writes and reads, RX CMDs, received packets, idle stretches and stopped clocks) in ULPI mode
// and in USB mode, over the whole capture and between the cursors, each decoded by the plug-in as
// the host loads it. The records and the report's bytes are hashed and compared with the digests
// of the decoder as it was; a change of either is a change of behaviour. A row without digests
// prints them.
#include "plugins/dec_ulpi/tests/UlpiBus.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace UlpiPin {

using namespace UlpiBus;

constexpr uint64_t kRate = 240000000;

struct PinParams {
    uint32_t mode;  // 0 ULPI, 1 USB
    bool midRange;  // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"ULPI mode", {0, false, kRadixHex}, 1, 0x979bd2aa794dc179ull, 0x67316f4b413852a5ull},
    {"ULPI mode mid range decimal", {0, true, kRadixDec}, 2, 0xb7630bdfc481be98ull, 0xb7091ae62e54d205ull},
    {"USB mode", {1, false, kRadixHex}, 3, 0xe444d13131280282ull, 0xe4318bad9c749c41ull},
    {"USB mode mid range", {1, true, kRadixHex}, 4, 0xac3cc84fdac200dbull, 0x2ce14a9f0e6020dbull},
};

// A PID byte with its check nibble, one of the sixteen codes.
uint8_t pid(PinRandom &random)
{
    const uint32_t code = random.Below(16);
    return uint8_t(code | (~code & 15) << 4);
}

Writer bus(PinRandom &random)
{
    Writer w;
    w.Idle(10);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the bus must be the same whichever compiler builds the test.
    for (int k = 0; k < 120; ++k) {
        std::vector<uint8_t> bytes;
        const uint32_t length = random.Below(14);
        for (uint32_t i = 0; i < length; ++i)
            bytes.push_back(uint8_t(random.Below(256)));
        switch (random.Below(7)) {
        case 0: {
            const uint8_t p = pid(random);
            const int waits = int(random.Below(3));
            const int sync = bytes.size() <= 2 ? 3 : int(random.Below(2));
            w.Transmit(uint8_t(0x40 | (p & 15)), bytes, waits, sync);
            break;
        }
        case 1: {
            const uint32_t address = random.Below(0x40);
            const uint32_t value = random.Below(256);
            w.RegisterWrite(uint8_t(0x80 | address), uint8_t(value));
            break;
        }
        case 2: {
            const uint32_t address = random.Below(0x40);
            const uint32_t value = random.Below(256);
            w.RegisterRead(uint8_t(0xC0 | address), uint8_t(value));
            break;
        }
        case 3: {
            const uint32_t value = random.Below(256);
            w.RxCmd(uint8_t(value));
            break;
        }
        case 4:
        case 5: {
            bytes.insert(bytes.begin(), pid(random));
            const uint32_t rxCmd = random.Below(256);
            w.Receive(bytes, uint8_t(rxCmd));
            break;
        }
        default: {
            const int64_t samples = 4 + int64_t(random.Below(200));
            w.StopClock(samples);
            break;
        }
        }
        const uint32_t idle = random.Below(4) == 0 ? random.Below(400) : random.Below(3);
        w.Idle(int(idle));
    }
    return w;
}

class UlpiOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    UlpiOutputPinTest() : PluginHostFixture("dec_ulpi", kRate) {}
};

TEST_P(UlpiOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = bus(random).ToCapture();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xF00u) | row.params.mode << 8;
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 2u << 4 | 3u;
    }
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, UlpiOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace UlpiPin
