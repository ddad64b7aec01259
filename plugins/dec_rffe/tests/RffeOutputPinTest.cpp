// Today's output, pinned: generated RFFE traffic (extended and plain register writes and reads,
// register 0 writes, bad parities, slave reads driven early, short and long idles) with the
// decoder's options (sRead, raw frames) in several radixes, over the whole capture and between
// the cursors, each decoded by the plug-in as the host loads it. The records and the report's
// bytes are hashed and compared with the digests of the decoder as it was; a change of either is
// a change of behaviour. A row without digests prints them.
#include "plugins/dec_rffe/tests/RffeHostFixture.h"

#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace RffePin {

using namespace rffetest;

struct PinParams {
    uint16_t options;
    bool midRange; // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"plain", {0, false, kRadixHex}, 1, 0xc3f9ac7808adc005ull, 0x668b39fa52410425ull},
    {"plain decimal mid range", {0, true, kRadixDec}, 2, 0x5de2ed4da576b55bull, 0x6cf0f26a790e7c0full},
    {"sRead", {kSRead, false, kRadixHex}, 3, 0xcd6c893f7a1ff594ull, 0x493382874fa8dc6bull},
    {"raw", {kRaw, false, kRadixHex}, 4, 0x1ed31d58bf177afcull, 0xdc96288b13631f9cull},
    {"raw sRead binary mid range", {kRaw | kSRead, true, kRadixBin}, 5, 0x3b10176252a24967ull, 0x35d7a496f9007eabull},
};

// Slave bits ('a'/'b') of a field's bits.
std::string slave(const std::string &bits)
{
    std::string out;
    for (char c : bits)
        out += c == '1' ? 'b' : 'a';
    return out;
}

Capture traffic(PinRandom &random)
{
    RffeBus bus(0, 1, 5);
    bus.Idle(50);
    // Every value is drawn in a statement of its own: the order of a call's arguments is the
    // compiler's, and the traffic must be the same whichever compiler builds the test.
    for (int k = 0; k < 300; ++k) {
        const uint32_t kind = random.Below(6);
        const uint32_t sa = random.Below(16);
        const uint32_t value = random.Below(256);
        const uint32_t address = random.Below(32);
        const bool bad = random.Below(10) == 0;
        std::string bits;
        switch (kind) {
        case 0: { // extended register write
            const uint32_t count = random.Below(4);
            bits = RffeBus::CommandFrame(sa, count, bad) + RffeBus::Field(address);
            for (uint32_t i = 0; i <= count; ++i) {
                const uint32_t byte = random.Below(256);
                bits += RffeBus::Field(byte);
            }
            break;
        }
        case 1: // register write
            bits = RffeBus::CommandFrame(sa, 0x40 | address, bad) + RffeBus::Field(value);
            break;
        case 2: // register 0 write
            bits = RffeBus::CommandFrame(sa, 0x80 | (value & 0x7F), bad);
            break;
        case 3: { // extended register read
            bits = RffeBus::CommandFrame(sa, 0x21, bad) + RffeBus::Field(address) + "a";
            bits += slave(RffeBus::Field(value)) + slave(RffeBus::Field(value ^ 0x5A));
            break;
        }
        case 4: // register read
            bits = RffeBus::CommandFrame(sa, 0x60 | address, bad) + "a" + slave(RffeBus::Field(value, bad));
            break;
        default: // a frame cut short
            bits = RffeBus::CommandFrame(sa, 0x40 | address).substr(0, 3 + random.Below(8));
            break;
        }
        const uint32_t idleDraw = random.Below(5);
        const int64_t idle = idleDraw == 0 ? 2000 : int64_t(20 + idleDraw * 10);
        const bool early = random.Below(3) == 0;
        bus.Frame(bits + "0", idle, 0, early);
    }
    return bus.Build(1000);
}

class RffeOutputPinTest : public RffeHostFixture, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(RffeOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = traffic(random);
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    Options(row.params.options);
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 3u << 4 | 2u;
    }
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, RffeOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace RffePin
