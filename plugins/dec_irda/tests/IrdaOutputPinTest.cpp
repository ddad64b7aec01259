// Today's output, pinned: generated IrDA pulse trains (SIR characters with pulses of the usual,
// the shortest and half the width, gaps, and HDLC and 4PPM frames with right and wrong frame
// checks and lengths from empty to long) under a table of modes, data rates, sample rates, ranges
// and radixes, each decoded by the plug-in as the host loads it. The records and the report's
// bytes are hashed and compared with the digests of the decoder as it was; a change of either is
// a change of behaviour. A row without digests prints them.
#include "common/crc/Crc32.h"
#include "plugins/dec_irda/tests/IrdaHostFixture.h"
#include "testing/decodehost/OutputPins.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace IrdaPin {

struct PinParams {
    Irda::Mode mode;
    uint32_t bitRate;
    uint64_t sampleRate;
    uint32_t radix;
    bool midRange; // from cursor A to cursor B
};
using PinRow = PinRowOf<PinParams>;

const PinRow kRows[] = {
    {"SIR 115200", {Irda::kModeSir, 115200, 10000000, kRadixHex, false}, 1, 0x33a27cdaf7f76fb5ull, 0x2bece70d18c9fe0full},
    {"SIR 9600 decimal", {Irda::kModeSir, 9600, 2000000, kRadixDec, false}, 2, 0xff23f57ec25ec966ull, 0x83df947d0de10b2cull},
    {"SIR mid range", {Irda::kModeSir, 57600, 16000000, kRadixHex, true}, 3, 0xe43262f8bfdd970full, 0xb813be8cc40f07f9ull},
    {"HDLC 1152000", {Irda::kModeHdlc, 1152000, 50000000, kRadixHex, false}, 4, 0xbac5885cfee444a8ull, 0x0f3c8f0452a85e89ull},
    {"HDLC 576000 binary", {Irda::kModeHdlc, 576000, 20000000, kRadixBin, false}, 5, 0xe81a118a71b1a907ull, 0x07294b3a82464019ull},
    {"FIR", {Irda::kModeFir, 4000000, 80000000, kRadixHex, false}, 6, 0xf25b1e12aab6f412ull, 0xb919bcc845e59eaeull},
};

// The HDLC layer's FCS-16 (X.25: reflected 0x1021, from all ones, complemented).
uint16_t fcs16(const std::vector<uint8_t> &bytes)
{
    uint16_t crc = 0xFFFF;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = uint16_t(crc & 1 ? (crc >> 1) ^ 0x8408 : crc >> 1);
    }
    return uint16_t(~crc);
}

Capture pulses(const PinRow &row, int64_t *cursorA, int64_t *cursorB)
{
    IrdaGenerator g(row.params.sampleRate, row.params.bitRate);
    PinRandom random{row.seed};
    for (int k = 0; k < 40; ++k) {
        if (k == 5)
            *cursorA = g.Sample(g.Time()) + 7;
        if (k == 35)
            *cursorB = g.Sample(g.Time()) + 11;
        if (row.params.mode == Irda::kModeSir) {
            for (uint32_t i = 1 + random.Below(8); i > 0; --i) {
                const uint32_t width = random.Below(10);
                const double fraction = width == 0 ? 3.0 / 32 : width == 1 ? 1.6e-6 * row.params.bitRate : 3.0 / 16;
                // drawn last argument first: the order the pinned rows were recorded with
                const uint32_t stop = random.Below(3) ? 1 : 1 + random.Below(20);
                g.SirChar(uint8_t(random.Next()), fraction, stop);
            }
            continue;
        }
        std::vector<uint8_t> frame(random.Below(4) == 0 ? random.Below(3) : 2 + random.Below(40));
        for (uint8_t &b : frame)
            b = random.Below(4) == 0 ? 0x7E : uint8_t(random.Next());
        const bool wrong = random.Below(6) == 0;
        if (row.params.mode == Irda::kModeHdlc)
            g.HdlcFrame(frame, uint16_t(fcs16(frame) ^ (wrong ? 0x0100 : 0)), 16 + random.Below(40));
        else
            g.FirFrame(frame, Crc32::Ieee(frame.data(), frame.size()) ^ (wrong ? 1u : 0u), 16 + random.Below(40));
    }
    return g.Build();
}

class IrdaOutputPinTest : public IrdaHostTest, public ::testing::WithParamInterface<PinRow>
{
};

TEST_P(IrdaOutputPinTest, RecordsAndReportAreToday)
{
    const PinRow &row = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    SetMode(row.params.mode, row.params.bitRate);
    cfg.dwRadix = row.params.radix;
    int64_t cursorA = 0, cursorB = 0;
    m_capture = pulses(row, &cursorA, &cursorB);
    if (row.params.midRange) {
        cfg.i64Marks[2] = cursorA;
        cfg.i64Marks[3] = cursorB;
        Irda::Word(&cfg, 0) = (Irda::Word(&cfg, 0) & ~0xFFu) | 2u | 3u << 4;
    }
    host.SetCapture(&m_capture, row.params.sampleRate);
    ExpectAnalysisPinned(row, host);
}

INSTANTIATE_TEST_SUITE_P(Rows, IrdaOutputPinTest, ::testing::ValuesIn(kRows), PinRowName<PinRow>);

} // namespace IrdaPin
