// The report walk of the shared frame decoder over records put into its stores, into an output
// that keeps the lines: the CCC data detail lines, defining bytes and error texts as tables of
// cases, including words no decode of clean traffic writes (two error flags on one record).
#include "plugins/framework/engines/i3c/I3cAnalysis.h"
#include "plugins/framework/engines/i3c/I3cCccTable.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace i3c;

// One line of the walk as it stood at the flush. The tests below read column 2 for the CCC name, 3
// for the data bytes, 4 for the error texts and 5 for the Information text.
struct Line {
    int64_t clock;
    std::array<std::string, 6> cells;
};

// The output handed to WalkReport. Clock and Column only fill the pending line; Flush moves it
// into lines. The tests count lines, so the dirty flag decides what they see.
class KeptLines : public ReportOut
{
public:
    void Clock(int64_t p) override
    {
        m_clock = p;
        m_dirty = true;
    }
    // A second text for the same column before the flush replaces the first. c must lie in 0 to 5,
    // because the array index is not checked, and t must not be null, because it is assigned to a
    // std::string.
    void Column(int c, const char *t) override
    {
        m_cells[size_t(c)] = t;
        m_dirty = true;
    }
    void Flush() override
    {
        // A flush with nothing written since the last one adds no line. A Column call with an
        // empty text does count as writing, so a line of empty cells can appear.
        if (!m_dirty)
            return;
        lines.push_back({m_clock, m_cells});
        // Only the cells are cleared. m_clock stays, so a line flushed without a Clock call of its
        // own carries the clock of the line before it.
        m_cells = {};
        m_dirty = false;
    }
    std::vector<Line> lines;

private:
    int64_t m_clock = 0;
    bool m_dirty = false;
    std::array<std::string, 6> m_cells;
};

// Records written as a decode would write them, one position per record.
class Records
{
public:
    // Both stores are emptied and positions begin at 0 again, so a test can make a second Records
    // on the same analysis and walk only the new records. The analysis is held by reference and
    // must outlive this object.
    explicit Records(cJxI3CAnalysis &a) : m_a(a)
    {
        m_a.Codes().Reset();
        m_a.Positions().Reset();
    }
    // Even an event without a value gets its error word, with no flag set, so the shortest record
    // written here is two words long.
    Records &Event(uint32_t type) { return put({kType | type, kError}); }
    // Four words in a fixed order: type, error flags, index, value. Each payload is OR-ed into its
    // tag, so it must stay clear of the tag bits or the word turns into another kind.
    Records &Value(uint32_t type, uint32_t v, uint32_t error = 0, uint32_t index = 0)
    {
        return put({kType | type, kError | error, kIndex | index, kValue | v});
    }
    // A CCC: START, 7E/W, the code and its T-bit, a defining byte when given, the data bytes
    // each with its T-bit, STOP.
    Records &Ccc(int code, int definingByte, const std::vector<int> &bytes)
    {
        Event(kStart);
        // 0xFC is address 7E shifted left by one with the write bit 0; the direction also follows
        // as a record of its own.
        Value(kBroadcast, 0xFC);
        Value(kRnw, 0);
        Value(kAck, 0);
        Value(kCcc, uint32_t(code));
        // The T-bit is written as 1 whatever the parity of the code would be. No decode runs here,
        // so only the error word could make the walk report a parity error.
        Value(kTbit, 1);
        // 0 is a real defining byte (the GETSTATUS cases use it), so a negative number stands for
        // none.
        if (definingByte >= 0) {
            Value(kDefiningByte, uint32_t(definingByte));
            Value(kTbit, 1);
        }
        for (size_t k = 0; k < bytes.size(); ++k) {
            // The index counts data bytes only. It starts at 0 after a defining byte too, so the
            // first data byte has index 0 in both forms of CCC.
            Value(kData, uint32_t(bytes[k]), 0, uint32_t(k));
            Value(kTbit, 1);
        }
        Event(kStop);
        return Event(kIdle);
    }

private:
    // Appends one code and one position per word, so the two stores stay equally long and entry n
    // of one belongs to entry n of the other. All words of a record share its position; the next
    // record lies 10 further on.
    Records &put(std::initializer_list<uint32_t> codes)
    {
        for (uint32_t c : codes) {
            m_a.Codes().Append(c);
            m_a.Positions().Append(m_position);
        }
        m_position += 10;
        return *this;
    }
    cJxI3CAnalysis &m_a;
    int64_t m_position = 0;
};

// Takes the Information column of every line, empty ones included, so comparing the result with a
// list also checks the number of lines.
std::vector<std::string> information(const std::vector<Line> &lines)
{
    std::vector<std::string> out;
    for (const Line &l : lines)
        out.push_back(l.cells[5]);
    return out;
}

// Holds the settings block and the analysis for the walk tests. m_settings is declared first, so
// it is built before the analysis and destroyed after it.
class I3cWalk : public ::testing::Test
{
protected:
    I3cWalk()
    {
        // The whole block is zeroed first, so every setting not named below is 0 and no case
        // depends on leftover memory.
        std::memset(&m_settings, 0, sizeof m_settings);
        m_settings.wDecoderFlags = 0x1001;
        m_settings.dwSettings[0] = 0xE0000000u; // ternary symbols and CCC details
        // Tests below edit m_settings after this call, without a second UseSettings, and expect
        // the next Walk to follow the edit.
        m_analysis.UseSettings(m_settings);
    }
    // Walks whatever the stores hold at the moment into a fresh output. Nothing is kept from an
    // earlier call, so a test may refill the stores and walk again.
    std::vector<Line> Walk()
    {
        KeptLines out;
        m_analysis.WalkReport(out);
        return out.lines;
    }
    PluginSettingsV2 m_settings;
    cJxI3CAnalysis m_analysis;
};

// One CCC and the complete Information column expected for it. definingByte is -1 where the CCC
// has none, and bytes may be empty when the code or the defining byte alone gives the line.
struct CccCase {
    const char *name;
    int code;
    int definingByte;
    std::vector<int> bytes;
    std::vector<std::string> info; // the Information column of every line, in order
};

class I3cCccDetail : public I3cWalk, public ::testing::WithParamInterface<CccCase>
{
};

// The comparison covers the whole list, so a missing, extra or reordered line fails as well as a
// wrong text.
TEST_P(I3cCccDetail, Lines)
{
    const CccCase &c = GetParam();
    Records(m_analysis).Ccc(c.code, c.definingByte, c.bytes);
    EXPECT_EQ(information(Walk()), c.info);
}

// Bit lines follow the byte: ENEC 0B is 0000 1011, so bits 3, 1 and 0 read 1. In DEFTGTS the bytes
// after the count come in fours: 14 >> 1 = 0A is the dynamic address, C1 the DCR, 06 the BCR, 00
// the static address; then 16, 63, 27, A0 for the next device. The count says 3 while two devices
// follow, and the lines go by the bytes present.
INSTANTIATE_TEST_SUITE_P(
    Table, I3cCccDetail,
    ::testing::Values(
        CccCase{"Enec0B", 0x00, -1, {0x0B},
                {"[7:4]   Reserved", "[3]     ENHJ = 1", "[2]     Reserved", "[1]     ENCR = 1", "[0]     ENINT = 1"}},
        CccCase{"DisecWithoutBlank", 0x81, -1, {0x08},
                {"[7:4]   Reserved", "[3]     DISHJ =1", "[2]     Reserved", "[1]     DISCR =0", "[0]     DISINT =0"}},
        CccCase{"DeftgtsOwners", 0x08, -1, {3, 0x14, 0xC1, 0x06, 0x00, 0x16, 0x63, 0x27, 0xA0},
                {"Count = 3", "[7:1]   Active Controller Dynamic Addr.(0A)", "Active Controller DCR(C1)", "Bridge",
                 "Active Controller BCR(06)", "[7:6]   I3C Target", "[5]     Does not support optional advanced capabilities",
                 "[4]     Not a Virtual Target", "[3]     Device will always response to I3C Bus commands",
                 "[2]     One or more data bytes follow the accepted IBI", "[1]     IBI request capable",
                 "[0]     No max data speed limitation", "[7:1]   Active Controller Static Addr.(00)",
                 "[7:1]   Target Dynamic Addr.(0B)", "Target DCR(63)", "Temperature", "Target BCR(27)",
                 "[7:6]   I3C Target", "[5]     Supports optional advanced capabilities", "[4]     Not a Virtual Target",
                 "[3]     Device will always response to I3C Bus commands",
                 "[2]     One or more data bytes follow the accepted IBI", "[1]     IBI request capable",
                 "[0]     Max data speed limitation", "[7:1]   Target Static Addr.(50)"}},
        CccCase{"GetstatusExplainsTwoBytesOnly", 0x90, 0x00, {0x00, 0x41, 0x77},
                {"TGTSTAT(00)", "MSB(00)", "[7:0]   Vendor Reserved", "LSB(41)", "[7:6]   Activity Mode(1)",
                 "[5]     No protocol error detected", "[4]     Reserved", "[3:0]   1 pending interrupt", ""}},
        CccCase{"GetstatusNoPendingInterrupts", 0x90, 0x00, {0x00, 0x20},
                {"TGTSTAT(00)", "MSB(00)", "[7:0]   Vendor Reserved", "LSB(20)", "[7:6]   Activity Mode(0)",
                 "[5]     The target detected a protocol error since last Status read", "[4]     Reserved",
                 "[3:0]   No pending interrupts"}},
        CccCase{"GetmxdsMaxWr0B", 0x94, 0x00, {0x0B},
                {"WRRDTURN(00)", "MaxWr(0B)", "[7:4]   Reserved", "[3]     Support Defining Byte",
                 "[2:0]   Maximum Sustained Data Rate for non-CCC Messages: 4 MHz"}},
        CccCase{"GetmxdsMaxWr04", 0x94, 0x00, {0x04},
                {"WRRDTURN(00)", "MaxWr(04)", "[7:4]   Reserved", "[3]     Does not support Defining Byte",
                 "[2:0]   Maximum Sustained Data Rate for non-CCC Messages: 2 MHz"}},
        CccCase{"GetcapsCrcapsThirdBytePastTheLimit", 0x95, 0x91, {0x00, 0x00, 0x55},
                {"CRCAPS(91)", "CRCAPS1(00)", "[7:3]   Reserved", "[2]     The device shall not use the MLANE CCC to change ML configuration",
                 "[1]     The device does not support Group Address handoff or management capabilities",
                 "[0]     The device does not support Hot-Join", "CRCAPS2(00)", "[7:4]   Reserved",
                 "[3]     The device does not need additional time to process BROADCAST CCC data sent from Active Controller",
                 "[2]     The device shall remain active and continue to monitor the I3C Bus",
                 "[1]     The device shall not automatically pass the Controller Role back to the former Active Controller",
                 "[0]     The device shall not accept any IBI request", ""}},
        CccCase{"GetcapsDbgcapsEveryByte", 0x95, 0xD7, {0x01, 0x02}, {"DBGCAPS(D7)", "DBGCAPS1(01)", "DBGCAPS2(02)"}},
        CccCase{"EndxferFcUnknownValueGivesAnEmptyLine", 0x12, 0xFC, {0x7E},
                {"Monitor Early Termination Capability(FC)", ""}},
        CccCase{"SetbusconBasic", 0x0C, -1, {0x31}, {"I3C Basic v1.1.1"}},
        CccCase{"SetbusconPlain", 0x0C, -1, {0x01}, {"I3C v1.1.0"}},
        CccCase{"Mlane9C", 0x2D, 0x9C, {2, 0x20, 0x23, 0x01}, {"Get Group ML Report(9C)", "2 Group ML configurations",
                                                                 "Group Address(10)", "HDR-BT-ML-ML Mode",
                                                                 "DUAL Lane configuration with Coding 0"}},
        CccCase{"MlaneFF", 0x2D, 0xFF, {0x23, 0x03}, {"Get ML Capabilities(FF)", "HDR-BT-ML Mode", "QUAD Lane configuration with Coding 0"}},
        CccCase{"SetbrgtgtId", 0x93, -1, {1, 0x14, 0x05, 0xAB}, {"Count = 1", "[7:1]   Dynamic Addr.(0A)", "ID MSB(05)", "ID LSB(AB)"}},
        CccCase{"GetdcrWithoutName", 0x8F, -1, {0x10}, {""}},
        CccCase{"Getpid", 0x8D, -1, {0x01, 0x23}, {"Provisioned ID Byte 5(01)", "Provisioned ID Byte 4(23)"}},
        CccCase{"RstactDefiningByte", 0x2A, 0x02, {}, {"Reset the Whole Target(02)"}},
        CccCase{"D2dxferReceiver", 0x97, 0x14, {}, {"[7:1]   Receiver Address(0A)"}},
        CccCase{"Entas2Note", 0x04, -1, {}, {"Minimum Bus Activity Interval: 2 ms"}},
        CccCase{"Getxtime", 0x99, -1, {0x01, 0x00, 0x00, 0x05},
                {"Support Modes Byte(01)", "[7:5]   Reserved", "[4]     Does not support Async Mode 3",
                 "[3]     Does not support Async Mode 2", "[2]     Does not support Async Mode 1",
                 "[1]     Does not support Async Mode 0", "[0]     Support Sync Mode", "State Byte(00)", "[7]     No overflow",
                 "[6:5]   Reserved", "[4]     Async Mode 3 Disabled", "[3]     Async Mode 2 Disabled",
                 "[2]     Async Mode 1 Disabled", "[1]     Async Mode 0 Disabled", "[0]     Sync Mode Disabled",
                 "Frequency Byte(00)", "Frequency: 32 kHz", "Inaccuracy Byte(05)", "Maximum Frequency Variation: 0.5%"}}),
    [](const ::testing::TestParamInfo<CccCase> &info) { return std::string(info.param.name); });

TEST_F(I3cWalk, TwoErrorFlagsAreJoinedWithoutABlank)
{
    Records r(m_analysis);
    // A word with two flags at once. The texts are expected from TE0 up to TE5, joined by a
    // semicolon with no blank, and the four records together give one line.
    r.Event(kStart).Value(kI3cAddress, 0xFD, kTe0 | kTe5).Event(kStop).Event(kIdle);
    const std::vector<Line> lines = Walk();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].cells[4], "Invalid Address(TE0);Invalid Formatted CCC(TE5)");
    // The new Records clears the stores, so this walk starts at its own START. The flags sit on a
    // T-bit record here, not on an address.
    Records(m_analysis).Event(kStart).Value(kTbit, 0, kTe2 | kTe5).Event(kStop);
    EXPECT_EQ(Walk()[0].cells[4], "Parity Error(TE2);Invalid Formatted CCC(TE5)");
}

TEST_F(I3cWalk, CccDetailsOffGiveTheDataByteOnly)
{
    // Differs from the fixture's value in bit 29 alone, which carries the CCC details. The layout
    // stays as it was, so the missing bit lines come from this one bit.
    m_settings.dwSettings[0] = 0xC0000000u;
    Records(m_analysis).Ccc(0x00, -1, {0x0B});
    const std::vector<Line> lines = Walk();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].cells[3], "0B");
    EXPECT_EQ(lines[0].cells[5], "");
}

TEST_F(I3cWalk, LayoutZeroAlwaysShowsDetails)
{
    // The 0x1000 of the fixture's flags is gone, which selects layout 0. The details bit is
    // cleared as well, yet the same ENEC 0B still gives its five lines: in this layout the bit has
    // no say.
    m_settings.wDecoderFlags = 0x0001;
    m_settings.dwSettings[0] = 0;
    Records(m_analysis).Ccc(0x00, -1, {0x0B});
    EXPECT_EQ(Walk().size(), 5u);
}

TEST_F(I3cWalk, NineBytesOfAPrivateWriteGiveTwoLines)
{
    Records r(m_analysis);
    // A private write, so no CCC text comes into play and the bytes are collected in the data
    // column.
    r.Event(kStart).Value(kI3cAddress, 0x64).Value(kRnw, 0).Value(kAck, 0);
    for (uint32_t k = 0; k < 9; ++k)
        r.Value(kData, k, 0, k).Value(kTbit, 1);
    r.Event(kStop).Event(kIdle);
    const std::vector<Line> lines = Walk();
    ASSERT_EQ(lines.size(), 2u);
    // A line takes eight data bytes, each followed by a blank; the ninth opens a new line that
    // holds only itself.
    EXPECT_EQ(lines[0].cells[3], "00 01 02 03 04 05 06 07 ");
    EXPECT_EQ(lines[1].cells[3], "08 ");
}

TEST_F(I3cWalk, HdrCccWordLines)
{
    Records r(m_analysis);
    // Each word gives two lines, one for its high byte and one for its low byte. 1F00 has code 1F,
    // whose low byte is reserved; 9000 has code 90, GETSTATUS, whose low byte is a defining byte.
    r.Value(kDdrCccWord, 0x1F00);
    r.Value(kDdrCccWord, 0x9000);
    const std::vector<Line> lines = Walk();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].cells[2], "Reserved (End of HDR CCC) (1F)");
    EXPECT_EQ(lines[0].cells[5], "[15:8]  CCC(1F)");
    EXPECT_EQ(lines[1].cells[5], "[7:0]   Reserved(00)");
    EXPECT_EQ(lines[2].cells[2], "Direct GETSTATUS (90)");
    EXPECT_EQ(lines[3].cells[5], "[7:0]   Defining Byte(00)");
}

TEST(I3cRoutines, CrcParityReservedAndTernary)
{
    EXPECT_EQ(DdrCrc5(0x1F, 0x0000), DdrCrc5(0x1F, 0x0000));
    // Bit by bit against the definition: feedback into bits 0 and 2.
    uint32_t reg = 0x1F;
    // A reference CRC worked out one bit at a time, highest data bit first. The mask 1E and the
    // feedback 5 keep reg within five bits, so reg >> 4 is its top bit alone. First steps for
    // A5C3: bit 15 is 1 and the top bit 1, so there is no feedback and reg goes 1F to 1E; bit 14
    // is 0, so feedback gives 1C ^ 05 = 19.
    for (int b = 15; b >= 0; --b) {
        const uint32_t fb = ((0xA5C3u >> b) & 1) ^ (reg >> 4);
        reg = ((reg << 1) & 0x1E) ^ (fb ? 5u : 0u);
    }
    EXPECT_EQ(DdrCrc5(0x1F, 0xA5C3), reg);
    // The bytes are an address shifted left with the direction in bit 0. 3E, 5E, 6E, 76, 7A, 7C
    // and 7F each differ from 7E in one bit and are reserved in both directions; 7E itself is
    // reserved only as a read, FD, so FC must pass.
    for (uint32_t b : {0x7Cu, 0x7Du, 0xBCu, 0xBDu, 0xDCu, 0xDDu, 0xECu, 0xEDu, 0xF4u, 0xF5u, 0xF8u, 0xF9u, 0xFDu, 0xFEu, 0xFFu})
        EXPECT_TRUE(IsReservedAddressByte(b)) << b;
    EXPECT_FALSE(IsReservedAddressByte(0xFC));
    EXPECT_FALSE(IsReservedAddressByte(0x64));
    // The values are 18 bits wide, six groups of three bits that each become a pair of ternary
    // symbols; 3FFFF is the largest.
    for (uint32_t v : {0u, 1u, 0x3FFFFu, 0x12345u, 0x2AAAAu})
        EXPECT_EQ(TernaryDecode(TernaryEncode(v)), v);
    // A symbol takes two bits, so 1010 is the pair 2-2. Its value would be 2 * 3 + 2 = 8, which
    // three bits cannot hold, and the whole word decodes to 0.
    EXPECT_EQ(TernaryDecode(0xA), 0u) << "a pair 2-2";
    EXPECT_EQ(TernaryToSymbolDigits(0), "000000000000");
    // The top three bits are 7 = 2 * 3 + 1, so the first pair is 2 then 1; the other five groups
    // are 0.
    EXPECT_EQ(TernaryToSymbolDigits(7u << 15), "210000000000");
    // The second argument is the direction, 1 for a read. 92 may go both ways, 8D must be read and
    // 87 must be written. 07 is a broadcast code, for which a read is no direction error.
    EXPECT_FALSE(IsCccDirectionError(0x92, 0));
    EXPECT_FALSE(IsCccDirectionError(0x92, 1));
    EXPECT_TRUE(IsCccDirectionError(0x8D, 0));
    EXPECT_TRUE(IsCccDirectionError(0x87, 1));
    EXPECT_FALSE(IsCccDirectionError(0x07, 1));
}

// The texts run from the role in bits 7:6 down to bit 0, seven in all. Selector 0 gives the older
// wording and 16, 17 and 32 the newer one; 1, 15, 33 and -1 expect an empty list.
TEST(I3cRoutines, BcrBitTextsInTheWordingsOfBothVersions)
{
    using Texts = std::vector<std::string>;
    const Texts clear10 = {"I3C Slave", "SDR Only", "Not a Bridge Device", "Device will always response to I3C Bus commands",
                           "No data byte follows the accepted IBI", "Not IBI request capable", "No max data speed limitation"};
    const Texts set10 = {"I3C Master", "HDR Capable", "Is a Bridge Device",
                         "Device will not always response to I3C Bus commands",
                         "One or more data bytes follow the accepted IBI", "IBI request capable", "Max data speed limitation"};
    // The last four texts are the same in both wordings, so they are taken from the older lists.
    const Texts clear11 = {"I3C Target", "Does not support optional advanced capabilities", "Not a Virtual Target",
                           clear10[3], clear10[4], clear10[5], clear10[6]};
    const Texts set11 = {"I3C Controller-capable", "Supports optional advanced capabilities", "Is a Virtual Target",
                         set10[3], set10[4], set10[5], set10[6]};
    // Roles 2 and 3 are reserved in both wordings.
    Texts reserved10 = clear10, reserved11 = clear11;
    // 80 and C0 leave bits 5:0 clear, so only the role text differs from the clear lists.
    reserved10[0] = reserved11[0] = "Reserved";
    struct Row {
        int bcr, selector;
        Texts texts;
    } rows[] = {
        {0x00, 0, clear10},  {0x7F, 0, set10},      {0x80, 0, reserved10}, {0x00, 16, clear11}, {0x7F, 16, set11},
        {0x7F, 17, set11},   {0x7F, 32, set11},     {0xC0, 16, reserved11}, {0x40, 1, {}},      {0x40, 15, {}},
        {0x40, 33, {}},      {0x40, -1, {}},
    };
    for (const Row &r : rows) {
        // 7F is role 1 with all six lower bits set, which is why it yields the whole set list.
        const std::vector<const char *> got = BcrBitText(uint8_t(r.bcr), r.selector);
        EXPECT_EQ(Texts(got.begin(), got.end()), r.texts) << "BCR " << r.bcr << ", selector " << r.selector;
    }
}

TEST(I3cRoutines, Ddr5DeviceNames)
{
    cJxI3CAnalysis a;
    char name[16] = {};
    struct Row {
        int address;
        const char *name;
    };
    // An address reported as RFU still counts as found, unlike the three below, for which the call
    // must return false. The buffer is reused from row to row, so each name has to end with its
    // own terminator.
    for (const Row &r : {Row{0x50, "SPD Hub"}, Row{0x48, "PMIC0"}, Row{0x40, "PMIC1"}, Row{0x60, "PMIC2"}, Row{0x10, "TS0"},
                         Row{0x30, "TS1"}, Row{0x58, "RCD"}, Row{0x08, "RFU"}}) {
        ASSERT_TRUE(a.GetDdr5DeviceName(r.address, name)) << r.address;
        EXPECT_STREQ(name, r.name);
    }
    for (int address : {0x00, 0x28, 0x78})
        EXPECT_FALSE(a.GetDdr5DeviceName(address, name)) << address;
}

} // namespace
