// Today's output, pinned: generated SWI traffic (wakes, commands of several opcodes with and
// without data, the transmit, idle and sleep flags, answers of every length with right and wrong
// checksums, stray tokens) under a table of sample rates, data-sheet choices, radixes and a range
// inside the capture, each decoded by the plug-in as the host loads it. The records and the
// report's bytes are hashed and compared with the digests of the decoder as it was; a change of
// either is a change of behaviour. A row without digests prints them.
#include "common/crc/Crc16.h"
#include "testing/decodehost/OutputPins.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/SingleWireBus.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace McSwiPin {

using namespace SingleWireBus;

struct PinParams {
    uint64_t rate;
    uint32_t word0; // data-sheet choice (bit 0)
    uint32_t radix;
    bool midRange; // from cursor A to cursor B, both inside packets
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"10 MHz", {10000000, 0, kRadixHex, false}, 1, 0xe2e9859b6e1e0d46ull, 0x23c19123a2bf6034ull},
    {"50 MHz decimal", {50000000, 0, kRadixDec, false}, 2, 0x9e76ed799b86f9d7ull, 0x661cd49045f0c6d5ull},
    {"second data sheet", {10000000, 1, kRadixHex, false}, 3, 0x2aea8c05eea7e854ull, 0x030c2365d3d7fa5aull},
    {"mid range binary", {20000000, 0, kRadixBin, true}, 4, 0xb2b70927b8a9d831ull, 0x7ca90e976c333ab1ull},
};

struct Random {
    uint64_t state;
    uint32_t Next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return uint32_t(state >> 33);
    }
    uint32_t Below(uint32_t n) { return Next() % n; }
    uint8_t Byte() { return uint8_t(Next()); }
};

const uint8_t kOpcodes[] = {0x02, 0x12, 0x16, 0x08, 0x1B, 0x30, 0x20, 0x40, 0x55};

Capture traffic(const PinRow &row, int64_t *cursorA, int64_t *cursorB)
{
    PulseTrain t(row.params.rate, true);
    Random random{row.seed};
    t.Space(200000);
    for (int k = 0; k < 30; ++k) {
        if (k == 5)
            *cursorA = t.SampleAt(t.Duration()) + 1234;
        if (k == 25)
            *cursorB = t.SampleAt(t.Duration()) + 4321;
        if (random.Below(3) == 0)
            SwiWake(t, 80000, 1500000);
        std::vector<uint8_t> data(random.Below(3) * 16 + random.Below(5));
        for (uint8_t &b : data)
            b = random.Byte();
        // drawn last argument first: the order the pinned rows were recorded with
        const uint16_t address = uint16_t(random.Next());
        const uint8_t parameter = random.Byte();
        std::vector<uint8_t> command = SwiCommand(kOpcodes[random.Below(sizeof kOpcodes)], parameter, address, data);
        if (random.Below(6) == 0)
            command.back() ^= 0x10; // a wrong checksum
        SwiPacket(t, command, kSwiToDevice);
        SwiPacket(t, {0x88}, kSwiToDevice);
        std::vector<uint8_t> answer(1 + (random.Below(2) ? 0 : random.Below(2) ? 3 : 31));
        answer[0] = uint8_t(answer.size() + 2);
        for (size_t i = 1; i < answer.size(); ++i)
            answer[i] = random.Byte();
        uint16_t crc = Crc16::MicrochipSwi(answer.data(), answer.size());
        if (random.Below(6) == 0)
            crc ^= 0x0100;
        answer.push_back(uint8_t(crc));
        answer.push_back(uint8_t(crc >> 8));
        SwiPacket(t, answer, kSwiFromDevice);
        switch (random.Below(4)) {
        case 0: SwiPacket(t, {0xBB}, kSwiToDevice); break;
        case 1: SwiPacket(t, {0xCC}, kSwiToDevice); break;
        case 2: // stray tokens
            for (uint32_t i = 1 + random.Below(5); i > 0; --i)
                t.Mark(6000).Space(41000);
            t.Space(120000);
            break;
        default: break;
        }
        t.Space(random.Below(4) * 100000);
    }
    t.Space(200000).Mark(6000).Space(100000);
    return t.ToCapture(0, 2000);
}

class McSwiOutputPinTest : public PluginHostFixture, public ::testing::WithParamInterface<PinRow>
{
protected:
    McSwiOutputPinTest() : PluginHostFixture("dec_mc_swi", 10000000) {}
};

TEST_P(McSwiOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwSettings[0] = row.params.word0;
    cfg.dwRadix = row.params.radix;
    int64_t cursorA = 0, cursorB = 0;
    m_capture = traffic(row, &cursorA, &cursorB);
    if (row.params.midRange) {
        cfg.i64Marks[2] = cursorA;
        cfg.i64Marks[3] = cursorB;
        cfg.dwSettings[0] |= 2u << 16 | 3u << 20;
    }
    host.SetCapture(&m_capture, row.params.rate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, McSwiOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace McSwiPin
