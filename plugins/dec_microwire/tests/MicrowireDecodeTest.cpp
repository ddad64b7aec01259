// The decoding pass over generated bus traffic.
#include "plugins/dec_microwire/tests/MicrowireHostFixture.h"

using G = MicrowireBusGenerator;

namespace {

constexpr uint32_t kIdle = 0xF0000000;

} // namespace

TEST_F(MicrowireHostTest, ReadOfOneByte)
{
    G g;
    g.Select();
    const int64_t start = g.Now();
    g.Instruction(2, 0x15, 7);
    const int64_t dummy = g.Now();
    g.Do(0, 1);
    g.Do(0x41, 8);
    const int64_t lastBit = G::Edge(g.Now() - G::kPeriod);
    g.Gap(30);
    g.Release();
    const std::vector<Record> records = Decode(g.Build());
    EXPECT_EQ(CodesOf(records), (std::vector<uint32_t>{kIdle, 0xD0000002, 0xDF000015, 0x6F000000, 0xDE000041,
                                                       kIdle, kIdle}));
    ASSERT_EQ(records.size(), 7u);
    EXPECT_EQ(records[1].second, G::Edge(start));
    EXPECT_EQ(records[2].second, G::Edge(start + 3 * G::kPeriod));
    EXPECT_EQ(records[3].second, G::Edge(dummy));
    EXPECT_EQ(records[4].second, G::Edge(dummy + G::kPeriod));
    // The closing idle lies one clock period after the last bit (before the release).
    EXPECT_EQ(records[5].second, lastBit + G::kPeriod);
    EXPECT_EQ(records[6].second, m_capture.End() - 1);
}

TEST_F(MicrowireHostTest, SequentialReadAndOtherInstructions)
{
    struct Case {
        const char *name;
        uint32_t part;
        void (*build)(G &);
        std::vector<uint32_t> codes; // without the framing idles
    };
    const Case cases[] = {
        {"sequential read", 0, [](G &g) { g.Read(0x15, 7, {0x41, 0x42, 0x43}, 8); },
         {0xD0000002, 0xDF000015, 0x6F000000, 0xDE000041, 0xDE000042, 0xDE000043, kIdle}},
        {"write with a don't-care bit", 2, [](G &g) { g.Write(0xA5, 8, 0x3C, 8, 1); },
         {0xC0000001, 0x6E000000, 0xCF0000A5, 0xCE00003C, kIdle}},
        {"erase/write enable", 0,
         [](G &g) {
             g.Select();
             g.Instruction(0, 0x3 << 5 | 0x15, 7);
             g.Release();
         },
         {0x70000003, 0x60000015, kIdle}},
        {"write all", 5,
         [](G &g) {
             g.Select();
             g.Instruction(0, 0x1 << 6 | 0x2A, 8);
             g.Di(0xBEEF, 16);
             g.Release();
         },
         {0xA0000001, 0x6000002A, 0xAF00BEEF, kIdle}},
        {"erase", 0,
         [](G &g) {
             g.Select();
             g.Instruction(3, 0x07, 7);
             g.Release();
         },
         {0xB0000003, 0xBF000007}},
        {"write cut after four data bits", 0,
         [](G &g) {
             g.Select();
             g.Instruction(1, 0x01, 7);
             g.Di(0xA, 4);
             g.Release();
         },
         {0xC0000001, 0xCF000001, 0x4000000A, kIdle}},
        {"cut after one opcode bit", 0,
         [](G &g) {
             g.Select();
             g.Di(1, 1);
             g.Di(1, 1);
             g.Release();
         },
         {0x50000000, kIdle}},
    };
    for (const Case &c : cases) {
        SetPart(c.part);
        G g;
        c.build(g);
        std::vector<uint32_t> codes = CodesOf(Decode(g.Build()));
        ASSERT_GE(codes.size(), 2u) << c.name;
        EXPECT_EQ(codes.front(), kIdle);
        EXPECT_EQ(codes.back(), kIdle);
        codes = std::vector<uint32_t>(codes.begin() + 1, codes.end() - 1);
        EXPECT_EQ(codes, c.codes) << c.name;
    }
}

// Only the first word of a Write All is its own kind: an opcode-00 instruction before a Write (the
// enable that every write needs, or a Write All cut short before its data) leaves the Write's data
// a written word.
TEST_F(MicrowireHostTest, WriteAfterAnOpcode00InstructionWritesAWord)
{
    struct Case {
        const char *name;
        uint32_t extended; // the two bits after opcode 00
        bool data;         // a data word follows them
        std::vector<uint32_t> codes; // of the opcode-00 transaction, without the framing idle
    };
    const Case cases[] = {
        {"erase/write enable", 3, false, {0x70000003, 0x60000000, kIdle}},
        {"write all cut before its data", 1, false, {0xA0000001, 0x60000000, kIdle}},
        {"write all with its data", 1, true, {0xA0000001, 0x60000000, 0xAF000077, kIdle}},
    };
    for (const Case &c : cases) {
        G g;
        g.Select();
        g.Instruction(0, c.extended << 5, 7);
        if (c.data)
            g.Di(0x77, 8);
        g.Release();
        g.Write(0x01, 7, 0x99, 8);
        g.Write(0x02, 7, 0x98, 8);
        std::vector<uint32_t> expected = c.codes;
        for (uint32_t code : {0xC0000001u, 0xCF000001u, 0xCE000099u, kIdle, 0xC0000001u, 0xCF000002u, 0xCE000098u, kIdle})
            expected.push_back(code);
        std::vector<uint32_t> codes = CodesOf(Decode(g.Build()));
        ASSERT_GE(codes.size(), 2u) << c.name;
        codes = std::vector<uint32_t>(codes.begin() + 1, codes.end() - 1);
        EXPECT_EQ(codes, expected) << c.name;
    }
}

TEST_F(MicrowireHostTest, ClosingIdleAtTheReleaseWhenThatComesFirst)
{
    G g;
    g.Write(0x01, 7, 0x99, 8);
    const std::vector<Record> records = Decode(g.Build());
    ASSERT_EQ(records.size(), 6u);
    // The last bit's edge is 5 samples before the clock period ends; the release 2 after that.
    EXPECT_EQ(records[4].second, records[3].second + 7 * G::kPeriod + 5 + 2);
}

TEST_F(MicrowireHostTest, FallingEdgeSamplingOfAShiftedWaveform)
{
    host.Cfg().dwSettings[0] &= ~0x6000u; // DI and DO on falling edges
    G g(true, 5);
    g.Read(0x15, 7, {0x41}, 8);
    const std::vector<uint32_t> codes = CodesOf(Decode(g.Build()));
    EXPECT_EQ(codes, (std::vector<uint32_t>{kIdle, 0xD0000002, 0xDF000015, 0x6F000000, 0xDE000041, kIdle, kIdle}));
}

TEST_F(MicrowireHostTest, ChipSelectActiveLow)
{
    host.Cfg().dwSettings[0] &= ~0x1000u;
    G g(false);
    g.Write(0x01, 7, 0x99, 8);
    EXPECT_EQ(CodesOf(Decode(g.Build())), (std::vector<uint32_t>{kIdle, 0xC0000001, 0xCF000001, 0xCE000099, kIdle, kIdle}));
}

// Version 0: bit 0x10 of the flags means CS active low; the conversion marks the block current,
// so a second pass reads the same settings.
TEST_F(MicrowireHostTest, OldLayoutIsConvertedOnce)
{
    host.Cfg().wDecoderFlags = 0x1000 | 0x10;
    host.Cfg().dwSettings[0] = 2u << 12; // part 2 in the old place
    G g(false);
    g.Write(0xA5, 8, 0x3C, 8, 1);
    const std::vector<uint32_t> expected{kIdle, 0xC0000001, 0x6E000000, 0xCF0000A5, 0xCE00003C, kIdle, kIdle};
    EXPECT_EQ(CodesOf(Decode(g.Build())), expected);
    EXPECT_EQ(host.Cfg().wDecoderFlags & 0xF, 2);
    EXPECT_EQ((host.Cfg().dwSettings[0] >> 15) & 0xFF, 2u);
    EXPECT_EQ(CodesOf(Decode(g.Build())), expected);

    host.Cfg().wDecoderFlags = 0x1000 | 1;
    host.Cfg().dwSettings[0] = 0x2000 | 0x4000 | 1u << 15 | 1u << 18; // part 3
    Decode(g.Build());
    EXPECT_EQ((host.Cfg().dwSettings[0] >> 15) & 0xFF, 3u);
}

// A read released before the EEPROM's dummy bit ends there; the next transaction is its own.
TEST_F(MicrowireHostTest, ReadReleasedBeforeItsDummyBit)
{
    G g;
    g.Select();
    g.Instruction(2, 0x15, 7);
    g.Release();
    g.Read(0x16, 7, {0x55}, 8);
    const std::vector<uint32_t> codes = CodesOf(Decode(g.Build()));
    EXPECT_EQ(codes, (std::vector<uint32_t>{kIdle, 0xD0000002, 0xDF000015, kIdle, 0xD0000002, 0xDF000016, 0x6F000000,
                                            0xDE000055, kIdle, kIdle}));
}

TEST_F(MicrowireHostTest, TransactionActiveAtTheRangeStartIsSkipped)
{
    G g;
    g.Select();
    g.Instruction(2, 0x15, 7);
    g.Release();
    g.Write(0x01, 7, 0x99, 8);
    m_capture = g.Build();
    // Start the range at cursor A, inside the first transaction.
    host.Cfg().i64Marks[2] = 40;
    host.Cfg().dwSettings[0] |= 2;
    host.SetCapture(&m_capture, 1000000);
    const int n = host.Analysis();
    ASSERT_GT(n, 0);
    std::vector<uint32_t> codes(host.Codes().begin(), host.Codes().begin() + n);
    EXPECT_EQ(codes, (std::vector<uint32_t>{kIdle, 0xC0000001, 0xCF000001, 0xCE000099, kIdle, kIdle}));
    EXPECT_EQ(host.Positions()[0], 40);
}

TEST_F(MicrowireHostTest, ProgressAndStop)
{
    G g;
    for (int i = 0; i < 50; ++i)
        g.Write(uint32_t(i), 7, uint32_t(i), 8);
    const std::vector<Record> all = Decode(g.Build());
    EXPECT_EQ(PluginLoadProgress(&host.Cfg()), 1000);
    host.StopAfterSamples(200);
    host.SetCapture(&m_capture, 1000000);
    host.Analysis();
    EXPECT_GT(host.RawCount(), 0);
    EXPECT_LT(host.RawCount(), int(all.size()));
}

TEST_F(MicrowireHostTest, NoCapture)
{
    host.SetCapture(nullptr, 1000000);
    EXPECT_EQ(host.Analysis(), 0);
}
