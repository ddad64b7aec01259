// Generated Mini/Micro LED buses decoded by the plug-in as a host loads it: commands counted as a
// table (User Defined and MBI, edges at the LE edges), data words at every GCLK multiplier with
// and without DDR against the generator, the delay records, the skip after commands, the command
// names and labels as a table, the report of sixteen words a line.
#include "plugins/dec_miniled/tests/MiniLedLine.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <QStringList>

#include <map>
#include <string>

namespace {

// At 100 MS/s one sample lasts 10 ns, so the 30 ns delay used further down comes to exactly 3
// samples.
constexpr uint64_t kMiniRate = 100000000;
// The record that stands before and after a command or a run of words; its label is "Idle".
constexpr uint32_t kSep = 0x40000000;

// Packs the first settings word. The word size is stored as its excess over 8, so 8 gives 0 and 12
// gives 4 at bit 20; a size below 8 would wrap and set the upper bits. Command mode with 8-bit
// words gives 0x10040000.
uint32_t word0(int gclk, bool ddr, bool falling, bool command, bool msb, int size)
{
    return 0x10000000 | uint32_t(gclk) << 8 | uint32_t(ddr) << 16 | uint32_t(falling) << 17 |
           uint32_t(command) << 18 | uint32_t(msb) << 19 | uint32_t(size - 8) << 20;
}

} // namespace

class MiniLedHostTest : public PluginHostFixture
{
protected:
    MiniLedHostTest() : PluginHostFixture("dec_miniled", kMiniRate) {}

    // Codes with the position each record ends at.
    std::vector<Record> All(const Capture &capture)
    {
        const int n = Run(capture, kMiniRate);
        std::vector<Record> records;
        // Record i runs from pPositions[i] to pPositions[i + 1], so the position array is read up
        // to index n, one past the last code.
        for (int i = 0; i < n; ++i)
            records.emplace_back(host.Cfg().pCodes[i], host.Cfg().pPositions[i + 1]);
        return records;
    }
    // Keeps the records whose top four bits are 0xD and strips them to the 16-bit word. The bus is
    // decoded again on each call, so settings changed between two calls take effect.
    std::vector<uint32_t> DataWords(const Capture &capture)
    {
        std::vector<uint32_t> words;
        for (const Record &r : All(capture))
            if ((r.first >> 28) == 0xD)
                words.push_back(r.first & 0xFFFF);
        return words;
    }
};

TEST_F(MiniLedHostTest, CommandsAsATable)
{
    // `clocks` holds the DCLK periods sent in each LE pulse, `counts` the number each command
    // record must carry in its low bits.
    struct Case {
        const char *name;
        uint32_t family;
        std::vector<int> clocks;
        std::vector<uint32_t> counts;
    };
    // Under family 2 the expected counts are doubled: a pulse of 5 periods has 5 rising and 5
    // falling edges inside it, hence 10.
    const Case cases[] = {
        {"user defined", 0, {5, 1, 3, 14}, {5, 1, 3, 14}},
        {"MBI counts both edges", 2, {5, 2}, {10, 4}},
        {"ICND", 1, {5, 9}, {5, 9}},
    };
    for (const Case &c : cases) {
        host.Cfg().dwSettings[0] = word0(0, false, false, true, false, 8);
        // The low bits of the second word select the command family: 0 user defined, 1 ICND, 2
        // MBI.
        host.Cfg().dwSettings[1] = 0x25000000 | c.family;
        MiniLedLine l;
        l.Idle(100);
        for (int clocks : c.clocks)
            l.Command(clocks).Idle(100);
        std::vector<uint32_t> codes, expected;
        for (const Record &r : All(l.ToCapture()))
            codes.push_back(r.first);
        // A separator precedes each command and one more closes the list, so the two MBI pulses
        // must give five records: separator, 0xB000000A, separator, 0xB0000004, separator.
        for (uint32_t n : c.counts) {
            expected.push_back(kSep);
            expected.push_back(0xB0000000 | n);
        }
        expected.push_back(kSep);
        EXPECT_EQ(codes, expected) << c.name;
    }
}

TEST_F(MiniLedHostTest, DclkEdgesAtTheLeEdgesAreNotCounted)
{
    host.Cfg().dwSettings[0] = word0(0, false, false, true, false, 8);
    // DCLK rises with LE, three more rises inside, and one with LE's fall.
    std::vector<LevelChange> changes{{100, 0, true}, {100, 1, true}, {120, 0, false}, {140, 0, true}, {160, 0, false},
                                     {180, 0, true}, {200, 0, false}, {220, 0, true}, {240, 0, false},
                                     {260, 0, true}, {260, 1, false}, {280, 0, false}};
    // DCLK rises at 100, 140, 180, 220 and 260. The first and last coincide with the LE edges and
    // drop out, which leaves three.
    const std::vector<Record> got = All(Capture::FromLevels(changes, 400));
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].first, 0xB0000003u);
    EXPECT_EQ(got[0].second, 140); // the command spans its first counted edge to the LE fall
    EXPECT_EQ(got[1].second, 260);
}

TEST_F(MiniLedHostTest, DataWordsAtEveryMultiplierAgreeWithTheGenerator)
{
    const std::vector<uint32_t> words{0x5A, 0xFF, 0x00, 0x81, 0x3C, 0xA5, 0x01, 0x80};
    // `perPeriod` must agree with the settings beside it: two to the power of `gclk`, doubled with
    // DDR. For example gclk 2 with DDR is 4 x 2 = 8 bits a DCLK period.
    struct Case {
        const char *name;
        int gclk;
        bool ddr;
        int perPeriod;
        int size;
    };
    const Case cases[] = {{"x1", 0, false, 1, 8},     {"x2", 1, false, 2, 8},   {"x1 DDR", 0, true, 2, 8},
                          {"x4", 2, false, 4, 8},     {"x8", 3, false, 8, 8},   {"x4 DDR", 2, true, 8, 8},
                          {"x8 DDR", 3, true, 16, 8}, {"x1 12-bit", 0, false, 1, 12}, {"x2 16-bit", 1, false, 2, 16}};
    for (const Case &c : cases) {
        host.Cfg().dwSettings[0] = word0(c.gclk, c.ddr, false, false, true, c.size);
        // Clears both the delay and the skip option, which is on in the default word, so that the
        // words depend on the multiplier alone.
        host.Cfg().dwSettings[2] = 0;
        std::vector<uint32_t> sent;
        // Wider words repeat the byte in their upper bits, so that a lost upper bit shows. For
        // 0x5A a 12-bit word is 0x5A0 | 0x5A = 0x5FA and a 16-bit word is 0x5A5A.
        for (uint32_t w : words)
            sent.push_back(c.size > 8 ? (w << (c.size - 8)) | w : w);
        // The generator divides half a period into `perPeriod` sub-slots. With 128 samples and 16
        // bits that is 64 / 16 = 4 samples, so each data level is set 2 samples before the instant
        // it is sampled.
        MiniLedLine l(c.perPeriod >= 8 ? 128 : 64);
        l.Idle(100).Words(sent, c.size, c.perPeriod);
        EXPECT_EQ(DataWords(l.ToCapture()), sent) << c.name;
    }
}

TEST_F(MiniLedHostTest, DelayRecordsAndClamping)
{
    MiniLedLine l(64);
    l.Idle(100).Words({0x5A, 0xC3}, 8, 1).Idle(200);
    // A negative delay of 3 samples (30 ns at 100 MS/s): one record holding 3 before the first
    // separator; the words are unchanged.
    host.Cfg().dwSettings[0] = word0(0, false, false, false, true, 8);
    // The amount of the delay starts at bit 4, bit 19 makes it negative, and the low bits give the
    // unit: 0 for ns here, 1 for us in the second half of the test.
    host.Cfg().dwSettings[2] = 30u << 4 | 0x80000;
    std::vector<Record> got = All(l.ToCapture());
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got[0].first, kSep);
    // The low bits hold the 3 samples; the 0x10000 bit goes with the negative sign and is absent
    // from the positive delay checked below.
    EXPECT_EQ(got[1].first, 0xC0010003u);
    EXPECT_EQ(got[2].first, kSep);
    EXPECT_EQ(DataWords(l.ToCapture()), (std::vector<uint32_t>{0x5A, 0xC3}));
    // 999 us is clamped to one sub-slot: the record holds the clamped delay.
    host.Cfg().dwSettings[2] = 999u << 4 | 1;
    got = All(l.ToCapture());
    ASSERT_GE(got.size(), 2u);
    // 999 us would be 99900 samples. At one bit a period the sub-slot is half of the 64-sample
    // DCLK period, so the record must hold 32.
    EXPECT_EQ(got[1].first, 0xC0000000u | 32u);
}

TEST_F(MiniLedHostTest, SkipAfterACommandResumesAtTheThirdRisingEdge)
{
    host.Cfg().dwSettings[0] = word0(0, false, false, false, true, 8);
    // An LE pulse between two words; the two bits after it are passed over.
    MiniLedLine l(64);
    l.Idle(100).Words({0xF0}, 8, 1);
    // The pulse lasts from 5 to 10 samples after the first word, while the next DCLK rise comes 32
    // samples after it. No clock edge falls under LE, so the outcome depends on the skip setting
    // alone.
    l.Latch(l.Now() + 5, 5);
    l.Words({0x3}, 2, 1).Words({0x55}, 8, 1);
    for (const uint32_t count : {2u, 0u}) {
        // Bit 28 turns the skip on and the count of rising edges to pass over starts at bit 20.
        host.Cfg().dwSettings[2] = 0x10000000 | count << 20;
        const std::vector<uint32_t> words = DataWords(l.ToCapture());
        // With a count of 2 the bits 11 are dropped and 0x55 is read whole. With 0 they lead the
        // next word: 11 followed by 010101 is 0xD5, and the two bits left over make no full word
        // and give no record.
        if (count == 2)
            EXPECT_EQ(words, (std::vector<uint32_t>{0xF0, 0x55}));
        else // the first rising edge after LE already samples: the two bits lead the next word
            EXPECT_EQ(words, (std::vector<uint32_t>{0xF0, 0xD5}));
    }
    // Without the option LE does not stop the sampling.
    host.Cfg().dwSettings[2] = 0;
    EXPECT_EQ(DataWords(l.ToCapture()), (std::vector<uint32_t>{0xF0, 0xD5}));
}

TEST_F(MiniLedHostTest, LabelsAndNamesAsATable)
{
    struct Case {
        uint32_t word0, word1, code;
        const char *text;
    };
    const uint32_t data = word0(0, false, false, false, false, 8), cmd = word0(0, false, false, true, false, 8);
    // Labels follow the settings as well as the code. With the MSB option off the eight bits are
    // shown reversed, so 0x01 reads "80"; a 12-bit word takes three hex digits; a user defined
    // command shows its count in decimal and then in hex.
    const Case cases[] = {
        {cmd, 0x25000002, 0xB0000004, "Write Global Configuration 1*(04)"},
        {cmd, 0x25000002, 0xB0000008, "Reserved(08)"},
        {cmd, 0x25000002, 0xB0000002, "VSYNC (02)"},
        {cmd, 0x25000002, 0xB000003F, "Hardware Reset(3F)"},
        {cmd, 0x25000001, 0xB0000005, "WR_CFG(05)"},
        {cmd, 0x25000001, 0xB0000010, "Reserved(10)"},
        {cmd, 0x25000000, 0xB0000005, "5(05)"},
        {data, 0x25000000, 0xD0000001, "80"},
        {word0(0, false, false, false, true, 8), 0x25000000, 0xD0000001, "01"},
        {word0(0, false, false, false, true, 12), 0x25000000, 0xD0000ABC, "ABC"},
        {data, 0x25000000, 0x40000000, "Idle"},
    };
    for (const Case &c : cases) {
        // No bus is decoded in this test: the label must follow the settings words as they stand
        // when it is asked for.
        host.Cfg().dwSettings[0] = c.word0;
        host.Cfg().dwSettings[1] = c.word1;
        EXPECT_EQ(host.Label(c.code).text.toStdString(), c.text) << std::hex << c.code;
    }
    // The index is the DCLK count of the command. Counts from 16 on have no name in this family
    // and read "Reserved", as the 0x10 row above checks.
    const char *icnd[16] = {"UNKNOWN", "DATA_LATCH", "UNKNOWN", "VSYNC",   "UNKNOWN", "WR_CFG", "UNKNOWN", "RD_CFG",
                            "UNKNOWN", "SOFT_RST",  "UNKNOWN", "EN_OP",   "DIS_OP",  "UNKNOWN", "PRE_ACT", "UNKNOWN"};
    host.Cfg().dwSettings[0] = cmd;
    host.Cfg().dwSettings[1] = 0x25000001;
    for (uint32_t n = 0; n < 16; ++n) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "(%02X)", n);
        EXPECT_EQ(host.Label(0xB0000000 | n).text.toStdString(), std::string(icnd[n]) + hex) << n;
    }
}

TEST_F(MiniLedHostTest, MbiNamesAsATable)
{
    struct Row {
        uint32_t code;
        const char *name;
    };
    // Count 8 is left out on purpose of the expected names, since it must read "Reserved". The
    // names of 2 and 3 differ only by a trailing space, which the comparison keeps.
    const Row rows[] = {{0, "UNKNOWN"},
                        {1, "Individual Latch"},
                        {2, "VSYNC "},
                        {3, "VSYNC"},
                        {4, "Write Global Configuration 1*"},
                        {5, "Write Global Configuration 2*"},
                        {6, "Write Global Configuration 3*"},
                        {7, "Write Global Configuration 4*"},
                        {9, "Write Global Configuration 6*"},
                        {10, "Write Global Configuration 7*"},
                        {11, "EN_OP"},
                        {12, "DIS_OP"},
                        {13, "Confirm Command"},
                        {14, "Write Configuration R1*"},
                        {15, "Write Configuration R2*"},
                        {16, "Write Configuration R3*"},
                        {17, "Write Configuration R4*"},
                        {18, "Write Configuration G1*"},
                        {19, "Write Configuration G2*"},
                        {20, "Write Configuration G3*"},
                        {21, "Write Configuration G4*"},
                        {22, "Write Configuration B1*"},
                        {23, "Write Configuration B2*"},
                        {24, "Write Configuration B3*"},
                        {25, "Write Configuration B4*"},
                        {26, "Software Reset"},
                        {37, "Compulsory Open Error Detection"},
                        {63, "Hardware Reset"}};
    host.Cfg().dwSettings[0] = word0(0, false, false, true, false, 8);
    host.Cfg().dwSettings[1] = 0x25000002;
    std::map<uint32_t, std::string> named;
    for (const Row &r : rows)
        named[r.code] = r.name;
    // Goes through every 8-bit count, so the gaps are checked too: 8, 27 to 36, 38 to 62, and 64
    // to 255 must all read "Reserved".
    for (uint32_t n = 0; n < 256; ++n) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "(%02X)", n);
        const std::string name = named.count(n) ? named[n] : "Reserved";
        EXPECT_EQ(host.Label(0xB0000000 | n).text.toStdString(), name + hex) << n;
    }
}

TEST_F(MiniLedHostTest, ReportLinesOfSixteenWords)
{
    host.Cfg().dwSettings[0] = word0(0, false, false, false, true, 8);
    std::vector<uint32_t> words;
    // Multiples of 11 are all different and stay within eight bits (19 x 11 = 209), so a word in
    // the wrong cell is noticed.
    for (uint32_t k = 0; k < 20; ++k)
        words.push_back(k * 11);
    MiniLedLine l(64);
    l.Idle(100).Words(words, 8, 1).Idle(200);
    // The report is made from the decoded records, so the bus has to be decoded before it is read.
    ASSERT_GT(Run(l.ToCapture(), kMiniRate), 0);
    const ReportTable report = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(report.ok);
    ASSERT_EQ(report.rows.size(), 2u);
    EXPECT_EQ(report.rows[0].cells[0], "D[0:15]");
    EXPECT_EQ(report.rows[0].cells[1], "00");
    // Cell 0 is the offset label, so word k of a line is in cell k + 1: word 15 is 165, or A5. On
    // the second line word 19 is 209, or D1, in cell 4, and the cells after it stay empty.
    EXPECT_EQ(report.rows[0].cells[16], "A5");
    EXPECT_EQ(report.rows[1].cells[0], "D[16:31]");
    EXPECT_EQ(report.rows[1].cells[4], "D1");
    EXPECT_EQ(report.rows[1].cells[5], "");
    // The offset label, sixteen words and the information column.
    EXPECT_EQ(report.columns.size(), 18);
}

TEST_F(MiniLedHostTest, IdentityAndDefaults)
{
    _JXPLUGIN info;
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 1);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 3u);
    EXPECT_EQ(info.iSecondary, 3);
    EXPECT_STREQ(info.szName, "Min-LED");
    EXPECT_EQ(host.DisplayName(), "Mini/Micro LED");
    EXPECT_EQ(host.ChannelName(0), "0 DCLK");
    EXPECT_EQ(host.ChannelName(1), "1 LE");
    EXPECT_EQ(host.ChannelName(2), "2 Data");
    // The default words stand for x1, single data rate, data mode, least significant bit first and
    // 8-bit words, the user defined family, and the skip option on with a count of 0.
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x10000000u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x25000000u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0x10000000u);
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 3u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 200000000u);
    // Builds the expected heading with one column for each of the sixteen words of a report line.
    QString columns = "Clock,Offset";
    for (int k = 0; k < 16; ++k)
        columns += QString(",D%1").arg(k);
    EXPECT_EQ(host.ReportColumns(), columns + ",Information");
}
