// Today's output, pinned: generated UNI/O traffic (standby pulses, start headers, frames of the
// commands with word addresses and data, acknowledges the slave leaves out, a master that stops
// with NoMAK, short glitches and stray pulses) under a table of bit periods, 12-bit addressing,
// report layouts, edge tolerances, a range inside the capture and radixes, each decoded by the
// plug-in as the host loads it. The records and the report's bytes are hashed and compared with
// the digests of the decoder as it was; a change of either is a change of behaviour. A row
// without digests prints them.
#include "plugins/dec_unio/tests/UnioHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace UnioPin {

using namespace SingleWireBus;

struct PinParams {
    uint64_t bitNs;
    bool twelveBit;   // a family byte before the device address
    bool wide;        // sixteen data columns
    uint32_t tolerances; // word 2 bits 20-27 (0: the defaults)
    bool midRange;
    uint32_t radix;
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"20 us", {20000, false, false, 0, false, kRadixHex}, 1, 0x659ecc9ca4445dadull, 0x1c0fd12bc69791e2ull},
    {"10 us wide decimal", {10000, false, true, 0, false, kRadixDec}, 2, 0xdb7460262142b057ull, 0x483978315bb8a02cull},
    {"12-bit addressing", {20000, true, false, 0, false, kRadixHex}, 3, 0xa45a232573faecdfull, 0x4cdbc4d0a3b3b52cull},
    {"50 us tolerances binary", {50000, false, false, 12u << 20 | 2u << 24, false, kRadixBin}, 4, 0xb0907e47fc775e72ull, 0x2c168a6075f0922full},
    {"mid range", {20000, false, false, 0, true, kRadixHex}, 5, 0x200c7086d296a1ddull, 0x81e3ff9760f6f4f6ull},
};

// Commands with the data bytes they take: none, one, or a word address and data.
struct Command {
    uint8_t code;
    int data; // -1: an address and 1 to 16 data bytes
};
const Command kCommands[] = {{0x03, -1}, {0x6C, -1}, {0x96, 0}, {0x91, 0}, {0x05, 1},
                             {0x6E, 1},  {0x6D, 0},  {0x67, 0}, {0x06, -1}};

PulseTrain traffic(const PinRow &row, int64_t *cursorA, int64_t *cursorB)
{
    PulseTrain t(UnioTest::kRate, true);
    PinRandom random{row.seed};
    for (int k = 0; k < 30; ++k) {
        if (k == 5)
            *cursorA = t.SampleAt(t.Duration()) + 333;
        if (k == 25)
            *cursorB = t.SampleAt(t.Duration()) + 777;
        if (random.Below(8) == 0) { // stray pulses before the standby pulse
            for (uint32_t i = 1 + random.Below(3); i > 0; --i)
                t.Mark(5000 + random.Below(40000)).Space(30000);
        }
        UnioWriter u(t, row.params.bitNs);
        u.Standby(600000 + random.Below(4) * 100000);
        u.Header(5000 + random.Below(3) * 5000);
        std::vector<uint8_t> bytes;
        if (row.params.twelveBit)
            bytes.push_back(uint8_t(0xA0 | random.Below(16)));
        bytes.push_back(random.Below(6) == 0 ? uint8_t(random.Next()) : 0xA0);
        // Near the end, where they may end the decode: a byte that is no command, and data
        // beyond what a command takes.
        const Command command = k >= 27 ? Command{0x55, 4} : kCommands[random.Below(9)];
        bytes.push_back(command.code);
        for (uint32_t i = command.data >= 0 ? uint32_t(command.data) : 3 + random.Below(16); i > 0; --i)
            bytes.push_back(uint8_t(random.Next()));
        if (k == 29) {
            // Byte by byte, the slave silent after one of them: a malformed acknowledge ends the
            // decode, so this is the last frame.
            const size_t silent = random.Below(uint32_t(bytes.size()));
            for (size_t i = 0; i < bytes.size(); ++i)
                u.Byte(bytes[i], i + 1 < bytes.size() ? UnioAck::kAck : UnioAck::kNoAck,
                       i == silent ? UnioAck::kNoAck : UnioAck::kAck);
        } else {
            u.Frame(bytes);
        }
        u.Idle(row.params.bitNs * (1 + random.Below(40)));
        u.Flush();
        if (k >= 27) // a glitch may end the decode too
            t.Glitch(t.Duration() - row.params.bitNs * 3 / 2, 1 + random.Below(6));
    }
    t.Space(2000000);
    return t;
}

class UnioOutputPinTest : public UnioHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(UnioOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    if (row.params.twelveBit)
        cfg.wDecoderFlags = uint16_t(cfg.wDecoderFlags | 1u);
    if (row.params.wide)
        cfg.dwSettings[0] |= 0x100;
    if (row.params.tolerances)
        cfg.dwSettings[2] = (cfg.dwSettings[2] & ~0xFF00000u) | row.params.tolerances;
    cfg.dwRadix = row.params.radix;
    int64_t cursorA = 0, cursorB = 0;
    m_capture = traffic(row, &cursorA, &cursorB).ToCapture(0, 2000);
    if (row.params.midRange) {
        cfg.i64Marks[2] = cursorA;
        cfg.i64Marks[3] = cursorB;
        cfg.dwSettings[0] = (cfg.dwSettings[0] & ~0xFFu) | 2u | 3u << 4;
    }
    host.SetCapture(&m_capture, UnioTest::kRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, UnioOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace UnioPin
