// Today's output, pinned: generated SENT traffic (fast-channel frames of random status and data
// nibbles with their CRC-4 and now and then a damaged one, a sensor clock off by up to 3 %, stray
// short pulses that break synchronisation, pause pulses, short and enhanced serial messages
// from a start inside a message) under a table of ticks, nibble counts, line senses, versions,
// CRC variants, serial modes and a range inside the capture, each decoded by the plug-in as the
// host loads it. The records and the report's bytes are hashed and compared with the digests of
// the decoder as it was; a change of either is a change of behaviour. A row without digests
// prints them.
#include "plugins/dec_sent/tests/SentHostFixture.h"
#include "common/crc/CrcSensor.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace SentPin {

struct PinParams {
    SentLine line;
    SentSetup setup;
    bool midRange; // from cursor A to cursor B
};
using PinRow = PinRowOf<PinParams>;

SentSetup with(uint32_t tick, uint32_t nibbles, uint32_t polarity, uint32_t version, uint32_t pause, uint32_t crc,
               uint32_t mode)
{
    SentSetup s;
    s.tick = tick;
    s.nibbles = nibbles;
    s.polarity = polarity;
    s.version = version;
    s.pause = pause;
    s.crc = crc;
    s.mode = mode;
    return s;
}

const PinRow kRows[] = {
    {"3 us recommended", {{10000000, 3.0, true}, with(0, 6, 1, 1, 0, 1, 0), false}, 1, 0xd313a4615df7d0e2ull, 0x1999df4b99f60e5cull},
    {"3 us idle low legacy", {{10000000, 3.0, false}, with(0, 6, 0, 1, 0, 0, 0), false}, 2, 0x72b3adbaa2efb54dull, 0x363c70bca40cb165ull},
    {"7 us pause 4 nibbles", {{10000000, 7.0, true}, with(5, 4, 1, 1, 1, 1, 0), false}, 3, 0xf4bad3c17728fe70ull, 0x6d1f5ed6cdb73849ull},
    {"4.5 us 8 nibbles", {{20000000, 4.5, true}, with(2, 8, 1, 1, 0, 1, 0), false}, 4, 0x9624a0d50052cb37ull, 0x9194d4e8f91553c1ull},
    {"version 2008", {{10000000, 3.0, true}, with(0, 6, 1, 0, 0, 1, 0), false}, 5, 0x5d28e83d354162b9ull, 0x324a154757febbe5ull},
    {"short serial", {{10000000, 3.0, true}, with(0, 3, 1, 1, 0, 1, 1), false}, 6, 0x8f291510df79c78aull, 0x502c652e0cb23a27ull},
    {"enhanced serial pause", {{10000000, 3.0, true}, with(0, 6, 1, 1, 1, 1, 2), false}, 7, 0xb0f962415f1d8648ull, 0xdaad44a7a58c0f92ull},
    {"enhanced serial legacy", {{10000000, 3.0, true}, with(0, 2, 1, 1, 0, 0, 2), false}, 8, 0xa4b6b0b1fdf15f8bull, 0xdad21dcd203f3fd0ull},
    {"mid range", {{10000000, 3.0, true}, with(0, 6, 1, 1, 1, 1, 0), true}, 9, 0xb2afdc1f268d3159ull, 0xe13325a99912ca8dull},
};

// Bit 3 and bit 2 of the status nibbles of one serial message (16 frames short, 18 enhanced).
void serialMessage(PinRandom &random, uint32_t mode, bool recommended, std::vector<int> &bit3, std::vector<int> &bit2)
{
    if (mode == 1) {
        const uint32_t id = random.Below(16);
        const uint32_t data = random.Below(256);
        const uint32_t groups[3] = {id, data >> 4, data & 0xF};
        const uint32_t crc = CrcSensor::SentCrc4(groups, 3, recommended);
        const uint32_t word = id << 12 | data << 4 | crc;
        bit3.assign(16, 0);
        bit3[0] = 1;
        bit2.clear();
        for (int i = 15; i >= 0; --i)
            bit2.push_back(int((word >> i) & 1));
        return;
    }
    const uint32_t config = random.Below(2);
    const uint32_t id = config ? random.Below(16) : random.Below(256);
    const uint32_t data = config ? random.Below(65536) : random.Below(4096);
    bit3.assign(18, 0);
    bit2.assign(18, 0);
    for (int f = 0; f < 6; ++f)
        bit3[size_t(f)] = 1;
    bit3[7] = int(config);
    const uint32_t idHigh = config ? id : id >> 4, low = config ? data >> 12 : id & 0xF;
    for (int k = 0; k < 4; ++k) {
        bit3[size_t(8 + k)] = int((idHigh >> (3 - k)) & 1);
        bit3[size_t(13 + k)] = int((low >> (3 - k)) & 1);
    }
    for (int k = 0; k < 12; ++k)
        bit2[size_t(6 + k)] = int((data >> (11 - k)) & 1);
    uint32_t input = 0;
    for (int f = 6; f < 18; ++f)
        input = input << 2 | uint32_t(bit2[size_t(f)] << 1 | bit3[size_t(f)]);
    const uint32_t groups[4] = {input >> 18 & 0x3F, input >> 12 & 0x3F, input >> 6 & 0x3F, input & 0x3F};
    const uint32_t crc = CrcSensor::SentCrc6(groups, 4, recommended);
    for (int k = 0; k < 6; ++k)
        bit2[size_t(k)] = int((crc >> (5 - k)) & 1);
}

Capture sentLine(const PinRow &row, int64_t *cursorA, int64_t *cursorB)
{
    const SentSetup &s = row.params.setup;
    const bool recommended = s.crc == 1;
    PinRandom random{row.seed};
    SentSignal g(row.params.line);
    g.Idle(30);
    std::vector<int> bit3, bit2;
    size_t inMessage = 0;
    if (s.mode) {
        serialMessage(random, s.mode, recommended, bit3, bit2);
        inMessage = random.Below(uint32_t(bit3.size())); // a start inside a message
    }
    // a serial message takes 16 or 18 frames: enough of them for a dozen
    const int frames = s.mode ? 220 : 60;
    for (int f = 0; f < frames; ++f) {
        if (f == 8)
            *cursorA = g.NextFall() + 7;
        if (f == 50)
            *cursorB = g.NextFall() + 3;
        uint32_t status = random.Below(16);
        if (s.mode) {
            if (inMessage == bit3.size()) {
                serialMessage(random, s.mode, recommended, bit3, bit2);
                inMessage = 0;
            }
            status = (status & 3u) | uint32_t(bit3[inMessage] << 3 | bit2[inMessage] << 2);
            ++inMessage;
        }
        std::vector<uint32_t> data;
        for (uint32_t i = 0; i < s.nibbles; ++i)
            data.push_back(random.Below(16));
        int crc = int(CrcSensor::SentCrc4(data.data(), int(data.size()), recommended));
        if (random.Below(12) == 0) {
            const int damage = 1 + int(random.Below(15));
            crc ^= damage;
        }
        if (s.version == 0)
            crc = -1;
        double pause = 0;
        if (s.pause) {
            const uint32_t extra = random.Below(280);
            pause = 12.0 + double(extra);
        }
        // the sensor's clock off by up to 3 %: the sync pulse stretches with the nibbles
        const uint32_t drift = random.Below(7);
        const double scale = 0.97 + double(drift) / 100.0;
        g.Frame(status, data, crc, pause, 56 * scale, scale);
        if (random.Below(20) == 0) {
            const uint32_t stray = random.Below(40);
            g.Pulse(12.0 + double(stray));
        }
    }
    g.Pulse(56).Idle(30);
    return g.ToCapture();
}

class SentOutputPinTest : public SentHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(SentOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    int64_t cursorA = 0, cursorB = 0;
    m_capture = sentLine(row, &cursorA, &cursorB);
    SentSetup setup = row.params.setup;
    if (row.params.midRange) {
        cfg.i64Marks[2] = cursorA;
        cfg.i64Marks[3] = cursorB;
        setup.from = 2;
        setup.to = 3;
    }
    Set(setup);
    host.SetCapture(&m_capture, row.params.line.rate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, SentOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace SentPin
