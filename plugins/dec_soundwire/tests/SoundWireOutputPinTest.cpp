// Today's output, pinned: generated SoundWire traffic (Pings with random device states, Reads
// and Writes of random registers, now and then a reserved opcode, a bad parity or a broken
// static sync, random payload bits) in 2-column and 16-column frames, with the packet table,
// hidden Pings, payload data taken by a port and a range inside the capture, each decoded by the
// plug-in as the host loads it. The records and the report's bytes are hashed and compared with
// the digests of the decoder as it was; a change of either is a change of behaviour. A row
// without digests prints them.
#include "plugins/dec_soundwire/tests/SoundWireBus.h"

#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace SoundWirePin {

using namespace SoundWireBus;

constexpr uint64_t kRate = 100000000;
constexpr uint32_t kHidePing = 1u << 2, kPacketTable = 1u << 6, kPayloadData = 1u << 7;

struct PinParams {
    int rows, columns;
    uint32_t controlBits; // added to the control word
    bool payload;         // a port takes two channels from the payload columns
    bool midRange;        // cursor A to cursor B
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"48x2", {48, 2, 0, false, false, kRadixHex}, 1, 0x2ebba3dc08bd3c3full, 0x17fdedaec9b37ea2ull},
    {"48x2 packet table", {48, 2, kPacketTable, false, false, kRadixHex}, 2, 0x54f6b76ff8d5af0dull, 0x4c87f7559b6bc5a2ull},
    {"48x2 payload decimal", {48, 2, 0, true, false, kRadixDec}, 3, 0xb9746bbf639d04edull, 0x36ede4de484f3803ull},
    {"256x16 hidden pings", {256, 16, kHidePing, false, false, kRadixHex}, 4, 0xe2deb839074c943bull, 0x15ada6d36c885dcdull},
    {"64x8 payload packet table", {64, 8, kPacketTable, true, false, kRadixHex}, 5, 0xc76a3a19b3eef4a9ull, 0xfa61a2a93ec423faull},
    {"48x2 mid range", {48, 2, 0, false, true, kRadixHex}, 6, 0x00e1bc063a031fc5ull, 0xdb9c4606fc92f75cull},
};

// Every value is drawn in a statement of its own: the order of a call's arguments is the
// compiler's, and the bus must be the same whichever compiler builds the test.
ControlWord word(PinRandom &random)
{
    ControlWord cw;
    const uint32_t kind = random.Below(10);
    if (kind < 4) {
        cw.opcode = 0;
        for (uint32_t &s : cw.status)
            s = random.Below(4);
        cw.breq = random.Below(2);
        cw.ssp = random.Below(2);
    } else if (kind < 9) {
        cw.opcode = kind < 6 ? 2 : 3;
        cw.devAddr = random.Below(12);
        // Away from the frame-control registers: the writer keeps one frame shape.
        const uint32_t port = 1 + random.Below(14);
        const uint32_t offset = random.Below(256);
        cw.regAddr = port << 8 | offset;
        cw.regData = random.Below(256);
    } else {
        cw.opcode = 1;
        cw.reserved20 = random.Below(1u << 20);
        cw.reserved8 = random.Below(256);
    }
    const uint32_t fault = random.Below(40);
    if (fault == 0)
        cw.par = int(random.Below(2)); // a parity the levels may not give
    else if (fault == 1)
        cw.staticSync = 0xB0;
    const uint32_t nak = random.Below(8);
    cw.nak = nak == 0 ? 1 : 0;
    const uint32_t ack = random.Below(8);
    cw.ack = ack == 0 ? 0 : 1;
    return cw;
}

Capture bus(PinRandom &random, int rows, int columns)
{
    Writer w(3, 1);
    w.SyncFrame(rows, columns);
    for (int k = 0; k < 150; ++k) {
        const ControlWord cw = word(random);
        std::vector<int> bits(size_t(rows * columns));
        for (int &b : bits)
            b = int(random.Below(2));
        w.Frame(rows, columns, cw, [&bits, columns](int r, int c) { return bits[size_t(r * columns + c)]; });
    }
    return w.Finish();
}

class SoundWireOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    SoundWireOutputPinTest() : PluginHostFixture("dec_soundwire", kRate) {}
};

TEST_P(SoundWireOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    PinRandom random{row.seed};
    m_capture = bus(random, row.params.rows, row.params.columns);
    host.DefaultSettings();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwRadix = row.params.radix;
    // A 10 ns delay: one sample, inside the three between edges.
    cfg.dwSettings[0] = 0x01000A20 | row.params.controlBits;
    cfg.dwSettings[4] = uint32_t(row.params.columns) << 27 | uint32_t(row.params.rows) << 18 | 2u << 13 | 48u << 4;
    if (row.params.payload) {
        // The manual port, device 1, port 1, bank 0, PCM, channels 0 and 1 of 8 bits in columns
        // 1 to the last, one sample group of both channels every 32 payload bits.
        cfg.dwSettings[0] |= kPayloadData;
        cfg.dwSettings[2] = (cfg.dwSettings[2] & 0xFFFF) | 1u << 16;
        cfg.dwSettings[3] = 1u << 8;
        cfg.dwSettings[5] = 32u << 12 | 1u << 8 | uint32_t(row.params.columns - 1) << 4;
        cfg.dwSettings[6] = 8u << 24 | 0x03u << 16;
    }
    if (row.params.midRange) {
        PlaceCursors(cfg, m_capture.End());
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFF0000u) | 3u << 20 | 2u << 16;
    }
    host.SetCapture(&m_capture, kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, SoundWireOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace SoundWirePin
