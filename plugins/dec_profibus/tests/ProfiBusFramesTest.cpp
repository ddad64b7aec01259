// The PROFIBUS frame assembler and the line decoder's timing in the test process: the telegram
// rules as a table (the records each byte sequence leaves in the stores, in order), the bit
// period, and the format search on a line of two changes.
#include "plugins/dec_profibus/ProfiBusFrames.h"
#include "plugins/dec_profibus/cJxProfiBusAnalysis.h"
#include "plugins/dec_profibus/tests/ProfiBusLines.h"

#include "testing/decodehost/FreshBlock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ProfiBus;
using namespace ProfiBusTest;

namespace {

struct Written {
    std::vector<uint32_t> codes;
    std::vector<int64_t> positions;
};

// Each byte at position 10 x (its index + 1); errors[i]: 1 parity, 2 stop.
Written assemble(const Bytes &bytes, const std::vector<int> &errors = {})
{
    paBuildReport stores;
    FrameAssembler a(stores);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int e = i < errors.size() ? errors[i] : 0;
        a.FrameByte(int64_t(10 * (i + 1)), uint8_t(bytes[i]), (e & 1) != 0, (e & 2) != 0);
    }
    Written w;
    for (int64_t i = 0; i < stores.Codes().Count(); ++i)
        w.codes.push_back(stores.Codes().Get(i));
    for (int64_t i = 0; i < stores.Positions().Count(); ++i)
        w.positions.push_back(stores.Positions().Get(i));
    return w;
}

constexpr uint32_t S1 = 0x80000000, S2 = 0x40000000, S3 = 0x20000000, S4 = 0x10000000, SC = 0x8000000;

} // namespace

TEST(ProfiBusFrames, TelegramRules)
{
    Bytes du8 = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        const char *what;
        Bytes bytes;
        std::vector<uint32_t> codes;
    } const cases[] = {
        {"SD1", {0x10, 0x02, 0x01, 0x49, 0x4C, 0x16},
         {S1 | 0x110, S1 | 0x402, S1 | 0x801, S1 | 0x1049, S1 | 0x1004C, S1 | 0x20016}},
        {"SD4 followed at once by 10h", Join({Sd4(0x02, 0x01), Sd1(0x02, 0x01, 0x49)}),
         {S4 | 0x1DC, S4 | 0x402, S4 | 0x801, S1 | 0x110, S1 | 0x402, S1 | 0x801, S1 | 0x1049, S1 | 0x1004C, S1 | 0x20016}},
        {"SD2: DU length 2", {0x68, 0x05, 0x05, 0x68, 0x03, 0x02, 0x08, 0xD1, 0xD2, 0xB0, 0x16},
         {S2 | 0x168, S2 | 0x205, S2 | 0x205, S2 | 0x168, S2 | 0x403, S2 | 0x802, S2 | 0x1008, S2 | 0x80D1, S2 | 0x80D2,
          S2 | 0x100B0, S2 | 0x20016}},
        {"SD2: the repeated delimiter 69h", {0x68, 0x04, 0x04, 0x69, 0x03, 0x02, 0x08, 0xD1, 0xDE, 0x16},
         {S2 | 0x168, S2 | 0x204, S2 | 0x204, 0x80000, S2 | 0x403, S2 | 0x802, S2 | 0x1008, S2 | 0x80D1, S2 | 0x100DE,
          S2 | 0x20016}},
        {"SD2: LE 2 leaves no DU", {0x68, 0x02, 0x02, 0x68, 0x03, 0x02, 0x08, 0x0D, 0x16},
         {S2 | 0x168, S2 | 0x202, S2 | 0x202, S2 | 0x168, S2 | 0x403, S2 | 0x802, S2 | 0x1008, S2 | 0x1000D, S2 | 0x20016}},
        {"SD2: LEr counts", {0x68, 0x04, 0x05, 0x68, 0x03, 0x02, 0x08, 0xD1, 0xD2, 0xB0, 0x16},
         {S2 | 0x168, S2 | 0x204, S2 | 0x205, S2 | 0x168, S2 | 0x403, S2 | 0x802, S2 | 0x1008, S2 | 0x80D1, S2 | 0x80D2,
          S2 | 0x100B0, S2 | 0x20016}},
        {"SD3 with a bad ED", Sd3(0x03, 0x02, 0x5D, du8, 0, 0x17),
         {S3 | 0x1A2, S3 | 0x403, S3 | 0x802, S3 | 0x105D, S3 | 0x8001, S3 | 0x8002, S3 | 0x8003, S3 | 0x8004,
          S3 | 0x8005, S3 | 0x8006, S3 | 0x8007, S3 | 0x8008, S3 | 0x10086, 0x880000}},
        {"SC", {0xE5, 0xE5}, {SC | 0x1E5, SC | 0x1E5}},
        {"bytes between frames", {0x00, 0x55, 0xFF, 0x16, 0xE5, 0x33}, {SC | 0x1E5}},
        {"an unfinished frame", {0x10, 0x02, 0x01, 0x49}, {}},
    };
    for (const Case &c : cases) {
        const Written w = assemble(c.bytes);
        EXPECT_EQ(w.codes, c.codes) << c.what;
        EXPECT_EQ(w.positions.size(), w.codes.size()) << c.what;
    }
    // Positions in the format's order: each record where its character ended.
    const Written sd1 = assemble({0x55, 0x10, 0x02, 0x01, 0x49, 0x4C, 0x16});
    EXPECT_EQ(sd1.positions, (std::vector<int64_t>{20, 30, 40, 50, 60, 70}));
    // Parity and stop errors mark their records; an Unknown carries them without the character.
    const Written errors = assemble({0x10, 0x02, 0x01, 0x49, 0x4C, 0x17}, {1, 0, 2, 0, 3, 1});
    EXPECT_EQ(errors.codes, (std::vector<uint32_t>{S1 | 0x200110, S1 | 0x402, S1 | 0x100801, S1 | 0x1049,
                                                   S1 | 0x31004C, 0xA80000}));
}

TEST(ProfiBusLine, BitPeriod)
{
    EXPECT_DOUBLE_EQ(BitPeriod(100000000, 1500000), 66.56);
    EXPECT_DOUBLE_EQ(BitPeriod(1000000, 9600), 104.0);
    EXPECT_DOUBLE_EQ(BitPeriod(44100, 9600), 4.5864);
    // A rate whose product with 104 needs more than 64 bits.
    EXPECT_DOUBLE_EQ(BitPeriod(UINT64_MAX, 9600), double((unsigned __int128)UINT64_MAX * 104u) / 1e6);
}

namespace {

const Capture *g_capture = nullptr;
int64_t serve(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }

} // namespace

TEST(ProfiBusLine, FormatSearch)
{
    auto cfg = FreshBlock();
    cfg->u64SampleRate = kRate;
    cfg->pfnSample = &serve;
    // Two changes: the estimated rate, nothing else known.
    const Capture two = Capture::FromLevels({{1000, 0, true}, {1667, 0, false}}, 5000);
    g_capture = &two;
    cfg->i64Marks[0] = two.End();
    cJxProfiBusAnalysis decoder;
    cJxProfiBusAnalysis::CharacterFormat f = decoder.DetectFormat(cfg.get());
    EXPECT_EQ(f.errorRate, 4294967295.0);
    EXPECT_EQ(f.dataBits, 0);
    EXPECT_EQ(f.parity, 0);
    EXPECT_EQ(f.polarity, 0);

    // 8E1 at 500 kbit/s: the first format without an error is 8 bits with even parity (read
    // without parity, a parity bit 0 is a stop bit at the wrong level), at the line's polarity.
    for (int polarity : {1, 0}) {
        Line line(500000, polarity);
        line.Send(Sd1(0x02, 0x01, 0x49)).Send(Sd2(0x01, 0x02, 0x08, {0x11, 0x22, 0x44})).Send(Sc());
        const Capture c = line.Build();
        g_capture = &c;
        cfg->i64Marks[0] = c.End();
        f = decoder.DetectFormat(cfg.get());
        EXPECT_EQ(f.polarity, polarity);
        EXPECT_NEAR(f.baud, 500000, 5000);
        EXPECT_LT(f.errorRate, 4294967295.0);
    }
}
