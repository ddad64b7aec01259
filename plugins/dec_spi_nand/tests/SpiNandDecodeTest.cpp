// The decoder's cases as one table: generated SPI NAND commands of the database's parts decoded
// by the plug-in as a host loads it, written as their record pairs.
#include "plugins/dec_spi_nand/tests/SpiNandBusGenerator.h"

#include "testing/decodehost/PluginHostFixture.h"

#include <cstdio>
#include <functional>
#include <string>

using G = SpiNandBusGenerator;

namespace {

constexpr uint64_t kRate = 100000000; // 10 ns a sample: tCLQV 15 ns = 2, tCSH 50 ns = 5 samples

// A pair as the table writes it: O opcode, A address, Y dummy, D data, X extra byte, S data of an
// unbounded count, U unknown pair (host/device), I idle; a leading ' for reading mode 1.
std::string pairs(const std::vector<uint32_t> &codes, size_t n)
{
    // Stepping by two with i + 1 < n leaves out the lone closing entry: n = 11 gives five pairs.
    std::string out;
    for (size_t i = 0; i + 1 < n; i += 2) {
        // The low byte of a code is the record's kind and bit 16 its reading mode.
        const uint32_t k = codes[i], v = codes[i + 1];
        char t[32];
        // The index is capped at 9, so a larger kind prints as S instead of reading past the
        // string. Values are printed in hex without leading zeros, so opcode 0Fh reads "Of".
        const char letter = "OAYDIU??XS"[std::min<uint32_t>(k & 0xFF, 9)];
        if ((k & 0xFF) == 4)
            std::snprintf(t, sizeof t, "%sI", k >> 16 & 1 ? "'" : "");
        else if ((k & 0xFF) == 5)
            std::snprintf(t, sizeof t, "%sU%x/%x", k >> 16 & 1 ? "'" : "", v >> 8, v & 0xFF);
        else
            std::snprintf(t, sizeof t, "%s%c%x", k >> 16 & 1 ? "'" : "", letter, v);
        out += (out.empty() ? "" : ",") + std::string(t);
    }
    return out;
}

// One row of the table. word0 goes into dwSettings[0], tcsh into bits 16 to 23 of dwSettings[1]
// and options into wDecoderFlags; bus then draws the signal on a new generator.
struct NandCase {
    const char *what;
    uint32_t word0;              // vendor, part, options
    uint32_t tcsh;               // ns
    uint16_t options;            // 404
    std::function<void(G &)> bus;
    // Null makes the test count data and extra bytes instead of comparing the text.
    const char *records;
};

const NandCase kCases[] = {
    {"CS# never falls", 0, 50, 1, [](G &g) { g.Idle(500); }, "I"},
    {"W25N01GV Read ID: one dummy byte and three data bytes", 0x01, 50, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0x9F, 0x00});
         g.DeviceByte(0xEF);
         g.DeviceByte(0xAA);
         g.DeviceByte(0x21);
         g.Deselect();
     },
     "I,O9f,Y0,Def,Daa,D21,I"},
    {"Get Feature polled in one CS# period: two data bytes, then extra bytes", 0x00, 50, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0x0F, 0xC0});
         for (int i = 0; i < 4; ++i)
             g.DeviceByte(0x01);
         g.Deselect();
     },
     "I,Of,Ac0,D1,D1,X1,X1,I"},
    {"Get Feature polled in several CS# periods", 0x00, 50, 1,
     [](G &g) {
         // Deselect() holds CS# high for 40 samples, 400 ns against a tCSH of 50 ns, so each round
         // is a command of its own.
         for (int i = 0; i < 3; ++i) {
             g.Select();
             g.HostBytes({0x0F, 0xC0});
             g.DeviceByte(0x01);
             g.Deselect();
         }
     },
     "I,Of,Ac0,D1,I,Of,Ac0,D1,I,Of,Ac0,D1,I"},
    {"continuous read: three dummy bytes, data until CS# rises", 0x01, 50, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0x03, 0, 0, 0});
         g.DeviceByte(0x11);
         g.DeviceByte(0x22);
         g.DeviceByte(0x33);
         g.Deselect();
     },
     "I,O3,Y0,Y0,Y0,S11,S22,S33,I"},
    {"Set Feature B0h 08h: the next Read takes the buffer-read layout; 00h switches back", 0x01, 50, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0x1F, 0xB0, 0x08});
         g.Deselect();
         g.Select();
         // In the buffer-read layout the first two bytes are the address, 0010h, and the third is
         // the dummy byte. The mark for mode 1 starts with the idle record after the first Set
         // Feature and stays until the idle record after the second, so the command that switches
         // back still carries it.
         g.HostBytes({0x03, 0x00, 0x10, 0x00});
         g.DeviceByte(0x5A);
         g.Deselect();
         g.Select();
         g.HostBytes({0x1F, 0xB0, 0x00});
         g.Deselect();
         g.Select();
         g.HostBytes({0x03, 0, 0, 0});
         g.DeviceByte(0x5B);
         g.Deselect();
     },
     "I,O1f,Ab0,D8,'I,'O3,'A10,'Y0,'D5a,'I,'O1f,'Ab0,'D0,I,O3,Y0,Y0,Y0,S5b,I"},
    {"a CS# pulse shorter than tCSH is no deselect", 0x01, 50, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0x9F, 0x00});
         g.DeviceByte(0xEF);
         // Three samples are 30 ns, below the 50 ns limit. The pulse does not move time, so it
         // falls in the low half of the next byte's first cell and no clock edge lies inside it.
         g.CsPulse(3);
         g.DeviceByte(0xAA);
         g.Deselect();
     },
     "I,O9f,Y0,Def,Daa,I"},
    {"a CS# pulse as long as tCSH ends the command", 0x01, 50, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0x9F, 0x00});
         g.DeviceByte(0xEF);
         // Six samples are 60 ns, one sample more than the five that make 50 ns. CS# then stays
         // low without clocks, which adds no record.
         g.CsPulse(6);
         g.Idle(20);
         g.Deselect();
     },
     "I,O9f,Y0,Def,I"},
    {"with tCSH 0 every CS# high ends the command", 0x01, 0, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0x9F, 0x00});
         g.DeviceByte(0xEF);
         // A single sample is enough here, while the three-sample pulse above is ignored with tCSH
         // at 50 ns.
         g.CsPulse(1);
         g.Idle(20);
         g.Deselect();
     },
     "I,O9f,Y0,Def,I"},
    {"refer to HOLD#: clocks while HOLD# is low are not counted", 0x10000, 50, 1,
     [](G &g) {
         g.Select();
         g.HeldCells(3, 0x5);
         g.HostBytes({0x9F, 0x00});
         g.DeviceByte(0x2C);
         g.Deselect();
     },
     "I,O9f,Y0,D2c,I"},
    {"HOLD# not referred to: the held clocks are bits (B3h is no C1 command; its pair is cut)", 0x00000, 50, 1,
     [](G &g) {
         g.Select();
         // The held bits 1, 0, 1 come before 9Fh (10011111), so the first eight clocks read
         // 10110011, which is B3h. The three bits left over never fill a byte and give no record.
         g.HeldCells(3, 0x5);
         g.HostBytes({0x9F});
         g.Deselect();
     },
     "I,Ob3,I"},
    {"an unknown opcode: host/device pairs until CS# rises", 0x00, 50, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0xA1});
         g.Duplex(0x12, 0x34);
         g.Duplex(0x56, 0x78);
         g.Deselect();
     },
     "I,Oa1,U12/34,U56/78,I"},
    {"latch on the rising edge", 0x01, 50, 3,
     [](G &g) {
         g.Select();
         g.HostBytes({0x9F, 0x00});
         // Device data changes one sample after a falling edge and then holds, so the rising edge
         // reads the same bytes as the delayed falling edge does.
         g.DeviceByte(0xEF);
         g.DeviceByte(0xAA);
         g.Deselect();
     },
     "I,O9f,Y0,Def,Daa,I"},
    {"read from cache x4 on four lines", 0x00, 50, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0x6B, 0x00, 0x04, 0x00});
         g.DeviceByte(0x5A, 4);
         g.DeviceByte(0xC3, 4);
         g.Deselect();
     },
     "I,O6b,A4,Y0,D5a,Dc3,I"},
    {"refer to HOLD#: four-line phases count every clock (SO3 low is data)", 0x10000, 50, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0x6B, 0x00, 0x04, 0x00});
         // Channel 5 carries bit 3 of each group: it is low for the 5h of this byte and for both
         // halves of 21h. A decoder that took this for HOLD# would lose those clocks.
         g.DeviceByte(0x5A, 4);
         g.DeviceByte(0x21, 4);
         g.Deselect();
     },
     "I,O6b,A4,Y0,D5a,D21,I"},
    {"read from cache x2 on two lines", 0x00, 50, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0x3B, 0x00, 0x04, 0x00});
         g.DeviceByte(0x96, 2);
         g.Deselect();
     },
     "I,O3b,A4,Y0,D96,I"},
    {"refer to HOLD#: two-line phases pause too (held clocks between the x2 data bytes)", 0x10000, 50, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0x3B, 0x00, 0x04, 0x00});
         g.DeviceByte(0x96, 2);
         // Counted as data, these three clocks would add six bits and shift 3Ch out of place.
         g.HeldCells(3, 0x5);
         g.DeviceByte(0x3C, 2);
         g.Deselect();
     },
     "I,O3b,A4,Y0,D96,D3c,I"},
    {"HOLD# not referred to: four held clocks in a two-line phase are one more byte", 0x00000, 50, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0x3B, 0x00, 0x04, 0x00});
         g.DeviceByte(0x96, 2);
         // SO1 keeps the 1 left by the last two bits of 96h (10) while SI is held at 0, so each of
         // the four clocks reads 10 and together they make AAh.
         g.HeldCells(4, 0x0);
         g.DeviceByte(0x3C, 2);
         g.Deselect();
     },
     "I,O3b,A4,Y0,D96,Daa,D3c,I"},
    {"DTR fast read: address, dummy and data on both edges (W25N01JW, buffer read)", 0x21 | 1u << 15, 50, 1,
     [](G &g) {
         g.Select();
         // The opcode is clocked on one edge per bit; both edges count only from the address on.
         // The bytes 01h and 23h then form the address 123h.
         g.HostBytes({0x0D});
         g.HostByteDtr(0x01, 1);
         g.HostByteDtr(0x23, 1);
         g.HostByteDtr(0x00, 1);
         g.HostByteDtr(0x00, 1);
         g.DeviceByteDtr(0xA5, 1);
         g.DeviceByteDtr(0x3C, 1);
         g.Deselect();
     },
     "'I,'Od,'A123,'Y0,'Y0,'Da5,'D3c,'I"},
    {"program load past the page size goes on with extra bytes", 0x00, 50, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0x02, 0x00, 0x00});
         // 2115 bytes are the 2113 that count as data plus two extra ones. The value wraps at 256,
         // which does no harm because only the kinds are counted.
         for (int i = 0; i < 2115; ++i)
             g.HostByte(uint8_t(i));
         g.Deselect();
     },
     nullptr},
    {"program execute and block erase", 0x00, 50, 1,
     [](G &g) {
         g.Select();
         // Both commands take a three-byte address, most significant byte first: 00 00 05 prints
         // as A5 and 00 01 00 as A100.
         g.HostBytes({0x10, 0x00, 0x00, 0x05});
         g.Deselect();
         g.Select();
         g.HostBytes({0xD8, 0x00, 0x01, 0x00});
         g.Deselect();
     },
     "I,O10,A5,I,Od8,A100,I"},
    {"a vendor outside the database decodes nothing", 0x0B, 50, 1,
     [](G &g) {
         g.Select();
         g.HostBytes({0x9F, 0x00});
         g.Deselect();
     },
     "I"},
};

class SpiNandDecodeTable : public PluginHostFixture, public ::testing::WithParamInterface<NandCase>
{
protected:
    SpiNandDecodeTable() : PluginHostFixture("dec_spi_nand", kRate) {}
};

} // namespace

TEST_P(SpiNandDecodeTable, Records)
{
    const NandCase &c = GetParam();
    _PLUGINCFG &cfg = host.Cfg();
    cfg.dwSettings[0] = c.word0;
    // Only bits 16 to 23 are replaced, so the default tCLQV in the top byte and the range in the
    // low byte stay. A tcsh above 255 would spill into tCLQV.
    cfg.dwSettings[1] = (cfg.dwSettings[1] & 0xFF00FFFFu) | c.tcsh << 16;
    cfg.wDecoderFlags = c.options;
    G g;
    c.bus(g);
    const int n = Run(g.Build(), kRate);
    ASSERT_GT(n, 0) << c.what;
    // Records come in pairs and one closing entry follows them, so the count must be odd.
    EXPECT_EQ(n % 2, 1) << c.what;
    if (c.records) {
        EXPECT_EQ(pairs(host.Codes(), size_t(n)), c.records) << c.what;
    } else {
        // 2112 + 1 data bytes of kind 3, then extra bytes of kind 8.
        int data = 0, extra = 0;
        for (int i = 0; i + 1 < n; i += 2) {
            // Each comparison adds 0 or 1. The masked low byte is the kind without the
            // reading-mode bit.
            data += (host.Codes()[size_t(i)] & 0xFF) == 3;
            extra += (host.Codes()[size_t(i)] & 0xFF) == 8;
        }
        EXPECT_EQ(data, 2113) << c.what;
        EXPECT_EQ(extra, 2) << c.what;
    }
    // The lone closing entry at the range end.
    EXPECT_EQ(cfg.pCodes[n - 1], 4u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpiNandDecodeTable, ::testing::ValuesIn(kCases));

class SpiNandHostTest : public PluginHostFixture
{
protected:
    SpiNandHostTest() : PluginHostFixture("dec_spi_nand", kRate) {}
};

TEST_F(SpiNandHostTest, CsNeverFallingGivesThreeEntries)
{
    G g;
    g.Idle(1000);
    // One idle pair and the closing entry.
    EXPECT_EQ(Run(g.Build(), kRate), 3);
}

// The opcode stands at its first rising edge, device data at its falling edge plus tCLQV, or at
// the rising edge itself when the device data is latched there.
TEST_F(SpiNandHostTest, PositionsOfHostAndDeviceBytes)
{
    host.Cfg().dwSettings[0] = 0x01;
    G g;
    g.Select();
    g.HostBytes({0x9F, 0x00});
    g.DeviceByte(0xEF);
    g.Deselect();
    const std::vector<int64_t> rises = g.Rises(), falls = g.Falls();
    const Capture capture = g.Build();
    // Five pairs (idle, opcode, dummy, data, idle) and the closing entry.
    ASSERT_EQ(Run(capture, kRate), 11);
    EXPECT_EQ(host.Positions()[0], 0);
    // Pair k has its position at index 2k. The opcode takes rises 0 to 7, so the dummy byte starts
    // at rise 8 and the data byte at rise 16.
    EXPECT_EQ(host.Positions()[2], rises[0]);
    EXPECT_EQ(host.Positions()[4], rises[8]);
    EXPECT_EQ(host.Positions()[6], falls[15] + 2); // the fall that ends the dummy byte
    // The same capture is decoded again with the rising-edge latch, so only the position of the
    // device data should move: from the fall plus two samples (15 ns rounded up to 20 ns) to the
    // rise itself.
    host.Cfg().wDecoderFlags = 3;
    ASSERT_EQ(Run(capture, kRate), 11);
    EXPECT_EQ(host.Positions()[6], rises[16]);
}

TEST_F(SpiNandHostTest, SwappedRangeDecodesTheSameSpan)
{
    host.Cfg().dwSettings[0] = 0x01;
    G g;
    g.Idle(200);
    g.Select();
    g.HostBytes({0x9F, 0x00});
    g.DeviceByte(0xEF);
    g.Deselect();
    m_capture = g.Build();
    host.SetCapture(&m_capture, kRate);
    // The lead and the idle time put the CS# fall at sample 240, so a range from sample 100 still
    // holds the whole command.
    host.Cfg().i64Marks[2] = 100;
    host.Cfg().i64Marks[3] = g.Now();
    // The low nibble picks the mark where the range starts and the high nibble the one where it
    // ends: 32h runs from mark 2 to mark 3, and 23h below names them the other way round.
    host.Cfg().dwSettings[1] = (host.Cfg().dwSettings[1] & ~0xFFu) | 0x32;
    const int forward = host.Analysis();
    const std::vector<uint32_t> codes = host.Codes();
    host.Cfg().dwSettings[1] = (host.Cfg().dwSettings[1] & ~0xFFu) | 0x23;
    EXPECT_EQ(host.Analysis(), forward);
    EXPECT_EQ(host.Codes(), codes);
    EXPECT_EQ(pairs(codes, size_t(forward)), "I,O9f,Y0,Def,I");
}

TEST_F(SpiNandHostTest, InformationDefaultsAndNames)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 6u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "SPI NAND");
    // u64Identity carries the address of a table of 32-bit column widths. Fourteen are read, as
    // many as the report has columns, so the plug-in's table must not be shorter.
    const int32_t *w = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    const std::vector<int32_t> widths(w, w + 14);
    EXPECT_EQ(widths, (std::vector<int32_t>{220, 80, 80, 50, 50, 50, 50, 50, 50, 50, 50, 120, 250, 0}));
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 6u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 0u);
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    // tCLQV of 15 ns is in the top byte and tCSH of 50 ns in the next; the low half, with the
    // range, is zero.
    EXPECT_EQ(cfg.dwSettings[1], 15u << 24 | 50u << 16);
    // One nibble per colour, the first one lowest: colours 0 to 3 take their own index and colour
    // 4 takes 5.
    EXPECT_EQ(cfg.dwSettings[2], 0x53210u);
    const char *names[6] = {"CS#", "SCK", "SI/SO0", "SO/SO1", "WP/SO2", "Hold#/SO3"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(host.ChannelName(i), names[i]);
    EXPECT_EQ(host.ReportColumns(), "clock,Op Code,Address,Dummy,D0,D1,D2,D3,D4,D5,D6,D7,ASCII,Memo");
}

TEST_F(SpiNandHostTest, LabelsOfRecordPairs)
{
    host.Cfg().dwSettings[0] = 0x01; // W25N01GV
    G g;
    g.Select();
    g.HostBytes({0x0F, 0xB0});
    // The status read back has bit 3 (08h) set. That switches the reading mode just as writing it
    // does, so the records after this command carry the mark.
    g.DeviceByte(0x18);
    g.Deselect();
    g.Select();
    g.HostBytes({0xAB});
    g.Duplex(0x01, 0x02);
    g.Deselect();
    const int n = Run(g.Build(), kRate);
    ASSERT_EQ(pairs(host.Codes(), size_t(n)), "I,Of,Ab0,D18,'I,'Oab,'U1/2,'I");
    const std::vector<DecodeLabel> labels = host.GroupedLabels();
    std::vector<std::string> texts;
    for (const DecodeLabel &l : labels)
        texts.push_back(l.text.toStdString());
    // The eight pairs give one label each, so a label has the index of its pair; this check also
    // keeps the indexing below inside the vector.
    ASSERT_GE(texts.size(), 8u);
    EXPECT_EQ(texts[0], "Idle");
    EXPECT_EQ(texts[1], "(0F)RDSR");
    EXPECT_EQ(texts[2], "(B0)SR-2");
    EXPECT_EQ(texts[3], "18");
    EXPECT_EQ(texts[5], "(AB)Unknown");
    EXPECT_EQ(texts[6], "01/02");
}
