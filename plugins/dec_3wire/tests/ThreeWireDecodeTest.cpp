// The decoding pass over generated traffic of driver chips and EEPROMs.
#include "plugins/dec_3wire/tests/ThreeWireHostFixture.h"

using G = ThreeWireBusGenerator;

namespace {

// Whole record codes without a value in the low bits.
constexpr uint32_t kIdle = 0x00100000, kUnknown = 0x00020000;

} // namespace

TEST_F(ThreeWireHostTest, LedCommandWithoutTheRdLine)
{
    // CS active low and rising edge, with the RD bit left clear.
    host.Cfg().dwSettings[2] = 4 | 8;
    G g;
    g.Select();
    // Select ends at sample 30, so the first rising edge is at 35. The third is at 55 and the last
    // of the 12 at 145; the operation, command and closing idle records start at these three
    // edges.
    const int64_t first = g.Now() + 5;
    g.Bits(0x4, 3);
    const int64_t third = g.Now() - 5;
    g.Bits(0x002, 9);
    const int64_t last = g.Now() - 5;
    g.Release();
    const std::vector<Record> records = Decode(g.Build());
    EXPECT_EQ(CodesOf(records), (std::vector<uint32_t>{kIdle, 0x01010004, 0x04000002, kIdle}));
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].second, 0);
    EXPECT_EQ(records[1].second, first);
    EXPECT_EQ(records[2].second, third);
    EXPECT_EQ(records[3].second, last);
}

// With the RD line in use a COMMAND operation is still a command.
TEST_F(ThreeWireHostTest, CommandWithTheRdLineInUse)
{
    G g;
    g.Select();
    g.Bits(0x4, 3);
    g.Bits(0x002, 9);
    // A second command in the same frame needs no new operation bits: each further nine clocks
    // give one more command record.
    g.Bits(0x006, 9);
    g.Release();
    EXPECT_EQ(CodesOf(Decode(g.Build())), (std::vector<uint32_t>{kIdle, 0x01010004, 0x04000002, 0x04000006, kIdle}));
    EXPECT_EQ(host.Label(0x04000002).text, "CMD.: 002(SYS EN)");
    EXPECT_EQ(host.Label(0x01010004).text, "OPER.(COMMAND): 4");
}

TEST_F(ThreeWireHostTest, LcdWriteWithNibbles)
{
    // LCD mode with chip 1. The RD line is unused here, so operation 101 is a plain write,
    // 0x01400005.
    host.Cfg().dwSettings[0] = 0x200 | 1u << 14;
    host.Cfg().dwSettings[2] = 4 | 8;
    G g;
    g.Select();
    g.Bits(0x5, 3);
    g.Bits(0x13, 7);
    g.Nibble(0x1);
    g.Nibble(0x2);
    g.Release();
    EXPECT_EQ(CodesOf(Decode(g.Build())),
              (std::vector<uint32_t>{kIdle, 0x01400005, 0x02000013, 0x08000001, 0x08000002, kIdle}));
}

TEST_F(ThreeWireHostTest, ReadAndReadModifyWriteWithTheRdLine)
{
    G g;
    g.Select();
    g.Bits(0x6, 3);
    g.Bits(0x21, 7);
    // The chip drives DATA, least significant bit first, clocked by RD.
    g.ReadBits(0x8, 4); // bits 1,0,0,0: the nibble 0x1
    g.Release();
    g.Select();
    // The same 101 as in the LCD write, but with RD in use it is recorded as a read-modify-write,
    // 0x01800005. Its write nibble carries the extra 0x00040000 bit that keeps it apart from the
    // read one.
    g.Bits(0x5, 3);
    g.Bits(0x22, 7);
    g.ReadBits(0x4, 4); // read half: 0,1,0,0 -> 0x2
    g.Nibble(0x3);      // write half
    g.Release();
    EXPECT_EQ(CodesOf(Decode(g.Build())),
              (std::vector<uint32_t>{kIdle, 0x01200006, 0x02000021, 0x08000001, kIdle, 0x01800005, 0x02000022,
                                     0x08000002, 0x08040003, kIdle}));
}

TEST_F(ThreeWireHostTest, EepromReadAndExtendedInstruction)
{
    EepromMode(0, 0);
    G g(false);
    g.Select();
    // The bits 110 become two records, the start bit and the opcode 10, hence 0x00080001 and
    // 0x01200002.
    g.Bits(0x6, 3);
    g.Bits(0x05, 7);
    g.DoBits(0x5A, 8);
    g.Release();
    g.Select();
    g.Bits(0x4, 3);
    // Opcode 00 takes its meaning from the top two address bits, so the frame gives one extended
    // record and neither an operation nor an address record.
    g.Bits(0x60, 7); // 11xxxxx: EWEN
    g.Release();
    EXPECT_EQ(CodesOf(Decode(g.Build())), (std::vector<uint32_t>{kIdle, 0x00080001, 0x01200002, 0x02000005, 0x0800005A,
                                                                 kIdle, 0x00080001, 0x00800001, kIdle}));
}

TEST_F(ThreeWireHostTest, EepromWriteOnASixteenBitPart)
{
    // This setting takes 8 address bits and 16 data bits, so the frame is 3 + 8 + 16 = 27 clocks
    // and the word arrives as one data record.
    EepromMode(1, 1);
    G g(false);
    g.Select();
    g.Bits(0x5, 3);
    g.Bits(0xA5, 8);
    g.Bits(0xBEEF, 16);
    g.Release();
    EXPECT_EQ(CodesOf(Decode(g.Build())),
              (std::vector<uint32_t>{kIdle, 0x00080001, 0x01400001, 0x020000A5, 0x0800BEEF, kIdle}));
}

TEST_F(ThreeWireHostTest, FramesCutShortAreUnknown)
{
    EepromMode(0, 0);
    G g(false);
    g.Select();
    const int64_t firstEdge = g.Now() + 5;
    g.Bits(0x2, 2); // 1 0, then released
    g.Release();
    const std::vector<Record> records = Decode(g.Build());
    // Nothing recognised in the whole pass: no records at all.
    EXPECT_TRUE(records.empty());
    // The generator keeps the cut frame, so this capture holds both. Now that the pass recognises
    // something, the short frame does appear, as an unknown record at its first clock edge.
    g.Select();
    g.Bits(0x6, 3);
    g.Bits(0x05, 7);
    g.Release();
    const std::vector<uint32_t> codes = CodesOf(Decode(g.Build()));
    // A read that ends after its address is complete: no unknown record.
    EXPECT_EQ(codes, (std::vector<uint32_t>{kIdle, kUnknown, kIdle, 0x00080001, 0x01200002, 0x02000005, kIdle}));
    EXPECT_EQ(host.Positions()[1], firstEdge);
}

TEST_F(ThreeWireHostTest, ProgressAndStop)
{
    host.Cfg().dwSettings[2] = 4 | 8;
    G g;
    for (int i = 0; i < 40; ++i) {
        g.Select();
        g.Bits(0x4, 3);
        g.Bits(0x002, 9);
        g.Release();
    }
    const size_t all = Decode(g.Build()).size();
    // One idle record at the start, then an operation, a command and an idle record for each of
    // the 40 frames: 121.
    EXPECT_EQ(all, 1u + 40 * 3);
    EXPECT_EQ(PluginLoadProgress(&host.Cfg()), 1000);
    // The stop has to be set before the second pass runs; that pass must then leave fewer records
    // than the full one.
    host.StopAfterSamples(100);
    host.SetCapture(&m_capture, 1000000);
    host.Analysis();
    EXPECT_LT(host.RawCount(), int(all));
}
