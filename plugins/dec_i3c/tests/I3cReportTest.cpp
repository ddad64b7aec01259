// Labels and the report of the MIPI I3C plug-in: labels through DataConv as the host calls it,
// the report of decoded traffic through the independent report reader, the CCC detail and DDR5
// register lines as tables of cases.
#include "plugins/dec_i3c/tests/I3cHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/report/ReportReader.h"

#include <QStringList>

namespace {

class I3cLabelTest : public I3cHostTest
{
protected:
    // The label of one record given as its entries (a record list).
    DecodeLabel Label(const std::vector<uint32_t> &entries, bool shortForm = false)
    {
        // DataConv takes the record as a counted list, the number of entries first: {T(2), E(0)}
        // becomes {2, 0x01000002, 0x02000000}. The vector owns this memory, so the address passed
        // on is good for this call only.
        std::vector<int32_t> list(1 + entries.size());
        list[0] = int32_t(entries.size());
        for (size_t k = 0; k < entries.size(); ++k)
            list[1 + k] = int32_t(entries[k]);
        _PLUGINCFG &c = host.Cfg();
        // The config belongs to the host and outlives this call. Without the restore at the end, a
        // short-form label would leave kCfgValueOnly set for the next label of the same test.
        const uint32_t flags = c.dwFlags;
        c.dwFlags |= kCfgRecordList;
        if (shortForm)
            c.dwFlags |= kCfgValueOnly;
        char text[128] = {};
        // Cleared first, so that a style of 24 afterwards shows that this call wrote a label and
        // not an earlier one.
        c.dwLabelStyle = 0;
        host.Bind().DataConv(&c, reinterpret_cast<uint64_t>(list.data()), text, int32_t(sizeof text));
        DecodeLabel l;
        l.has = c.dwLabelStyle == 24;
        l.text = QString::fromLatin1(text);
        l.fillColor = c.dwLabelFillColor;
        l.textColor = c.dwLabelTextColor;
        l.style = c.dwLabelStyle;
        c.dwFlags = flags;
        return l;
    }
};

// Entry builders: the top byte tags the kind of entry and the low 24 bits carry its number. A
// number above 0xFFFFFF would spill into the tag, so the 48-bit ID of the Pid case is split into
// 0x012345 and 0x6789AB.
uint32_t T(uint32_t t) { return 0x01000000u | t; }
uint32_t E(uint32_t e) { return 0x02000000u | e; }
uint32_t I(uint32_t i) { return 0x04000000u | i; }
uint32_t V(uint32_t v) { return 0x08000000u | v; }

// One row of the label table: entries and settings in, exact text and colour out. The colour is an
// index for CColorPicker::GetColor, not an RGB value. The name becomes the gtest parameter name,
// so it must be unique and alphanumeric.
struct LabelCase {
    const char *name;
    std::vector<uint32_t> record;
    bool shortForm;
    uint32_t radix;
    bool mipiDebug;
    const char *text;
    int colour;
};

class I3cLabels : public I3cLabelTest, public ::testing::WithParamInterface<LabelCase>
{
};

TEST_P(I3cLabels, TextAndColour)
{
    const LabelCase &c = GetParam();
    // Bit 0x10000000 selects the debug names: CCC D8 is expected as Reserved without it and as
    // Direct DBGACTION with it.
    SetLayout1(0, 0x60000000u | (c.mipiDebug ? 0x10000000u : 0u));
    host.Cfg().dwRadix = c.radix;
    const DecodeLabel l = Label(c.record, c.shortForm);
    EXPECT_EQ(l.text.toStdString(), c.text);
    EXPECT_EQ(l.fillColor, CColorPicker::GetColor(c.colour)) << "colour " << c.colour;
}

// Address records carry the whole header byte, so the text shows it shifted right by one: 0x64
// gives 32, or 50 when radix 1 asks for decimal. The ten CRC bits are shown left-aligned in 16:
// 0x31B << 6 is C6C0. The ternary word splits into 16 data bits and two parity bits, so 0x3FFFE
// reads FFFF and 2. Colour 14 marks an error, but the legacy address and the data byte keep their
// own colour even with a nonzero E entry.
INSTANTIATE_TEST_SUITE_P(
    Table, I3cLabels,
    ::testing::Values(
        LabelCase{"StartShort", {T(2), E(0)}, true, 0, false, "S", 0},
        LabelCase{"StopShort", {T(4), E(0)}, true, 0, false, "P", 0},
        LabelCase{"RepeatedStartShort", {T(3), E(0)}, true, 0, false, "Sr", 0},
        LabelCase{"StopLong", {T(4), E(0)}, false, 0, false, "STOP", 0},
        LabelCase{"AckShort", {T(9), E(0), I(0), V(0)}, true, 0, false, "A", 1},
        LabelCase{"TbitShort", {T(8), E(0), I(0), V(1)}, true, 0, false, "1", 6},
        LabelCase{"TbitWithParityError", {T(8), E(4), I(0), V(0)}, false, 0, false, "T (0)", 14},
        LabelCase{"LegacyAddressWithErrorKeepsItsColour", {T(10), E(1), I(0), V(0xA1)}, false, 0, false, "Address 50", 2},
        LabelCase{"I3cAddressWithErrorIsRed", {T(11), E(1), I(0), V(0x64)}, false, 0, false, "Address 32", 14},
        LabelCase{"AddressFollowsTheRadix", {T(11), E(0), I(0), V(0x64)}, false, 1, false, "Address 50", 2},
        LabelCase{"BroadcastAddress", {T(12), E(0), I(0), V(0xFC)}, false, 0, false, "Address 7E (Broadcast)", 2},
        LabelCase{"DataByteIsHexUnderDecimal", {T(14), E(0), I(3), V(0x2A)}, false, 1, false, "2A", 4},
        LabelCase{"DataByteNeverRed", {T(14), E(4), I(3), V(0x2A)}, false, 0, false, "2A", 4},
        LabelCase{"CccD8WithoutDebug", {T(17), E(0), I(0), V(0xD8)}, false, 0, false, "Reserved (D8)", 3},
        LabelCase{"CccD8WithDebug", {T(17), E(0), I(0), V(0xD8)}, false, 0, true, "Direct DBGACTION (D8)", 3},
        LabelCase{"CccD7WithDebug", {T(17), E(0), I(0), V(0xD7)}, false, 0, true, "Direct DBGOPCODE (D7)", 3},
        LabelCase{"Ccc1F", {T(17), E(0), I(0), V(0x1F)}, false, 0, false, "Reserved (End of HDR CCC) (1F)", 3},
        LabelCase{"BroadcastEnec", {T(17), E(0), I(0), V(0x00)}, false, 0, false, "Broadcast ENEC (00)", 3},
        LabelCase{"CccShort", {T(17), E(0), I(0), V(0x8D)}, true, 0, false, "8D", 3},
        LabelCase{"Pid", {T(18), E(0), I(0), V(0x012345), V(0x6789AB)}, false, 0, false, "PID (123456789AB)", 4},
        LabelCase{"Bcr", {T(19), E(0), I(0), V(0x27)}, false, 0, false, "BCR (27)", 4},
        LabelCase{"DynamicAddress", {T(21), E(8), I(0), V(0x14)}, false, 0, false, "Addr (0A) / Parity (0)", 14},
        LabelCase{"Preamble", {T(22), E(0), I(0), V(2)}, false, 0, false, "PRE (2)", 13},
        LabelCase{"DdrParityError", {T(23), E(0x2000), I(0), V(1)}, false, 0, false, "PAR (1)", 14},
        LabelCase{"DdrWord", {T(25), E(0), I(1), V(0xBEEF)}, false, 0, false, "BEEF", 4},
        LabelCase{"CrcWord", {T(26), E(0x1000), I(0), V(0x31B), V(3)}, false, 0, false, "CRC (C6C0)", 14},
        LabelCase{"TernaryWord", {T(33), E(0), I(0), V(0x3FFFE)}, false, 0, false, "FFFF / PAR(2)", 4},
        LabelCase{"HdrRestart", {T(5), E(0)}, false, 0, false, "HDR RESTART", 7},
        LabelCase{"TargetReset", {T(39), E(0)}, false, 0, false, "Target Reset Pattern", 8},
        LabelCase{"Idle", {T(1), E(0)}, false, 0, false, "Idle", 15}),
    [](const ::testing::TestParamInfo<LabelCase> &info) { return std::string(info.param.name); });

TEST_F(I3cLabelTest, ABareCodeIsReadAsItsTypeOnly)
{
    // Display flag bit 1 clear: the layer wraps the code as {1, code}; the formatter reads only
    // the word it was given.
    const DecodeLabel l = host.Label(T(11));
    EXPECT_EQ(l.text.toStdString(), "Address 00");
    EXPECT_EQ(host.Label(T(2)).text.toStdString(), "START");
}

TEST_F(I3cLabelTest, LaneLabels)
{
    // The decoder flags choose the set of names, so a code means nothing by itself: 0 is Idle
    // under 0x1101 and WRITE under 0x1201.
    host.Cfg().wDecoderFlags = 0x1101;
    EXPECT_EQ(Label({T(0x102)}).text.toStdString(), "Push-Pull (Read)");
    EXPECT_EQ(Label({T(0x102)}).fillColor, CColorPicker::GetColor(5));
    EXPECT_EQ(Label({T(0x001)}, true).text.toStdString(), "OD (W)");
    EXPECT_EQ(Label({T(0)}).text.toStdString(), "Idle");
    host.Cfg().wDecoderFlags = 0x1201;
    EXPECT_EQ(Label({T(1)}).text.toStdString(), "READ");
    EXPECT_EQ(Label({T(0)}).text.toStdString(), "WRITE");
}

// ---------------------------------------------------------------------------------------------

class I3cReportTest : public I3cHostTest
{
protected:
    ReportTable Report(const I3cBus &bus)
    {
        // This is an EXPECT because gtest allows ASSERT only in functions that return void. A
        // failed run still returns a table, so callers check t.ok before they index its rows.
        EXPECT_GT(Run(bus.Build(), 100000000), 0);
        return ReadReport(host.Report());
    }
    // Column c of every row.
    static QStringList Column(const ReportTable &t, int c)
    {
        // Cells count from 0 after the clock, which has its own field in the row: 0 S / Sr, 1
        // address, 2 command, 3 data, 4 error, 5 information.
        QStringList out;
        for (const ReportRow &r : t.rows)
            out << r.cells.value(c);
        return out;
    }
};

TEST_F(I3cReportTest, ColumnTitles)
{
    EXPECT_EQ(host.ReportColumns().toStdString(), "Clock,S / Sr,Address (h),Command,Data (h),Error,Information");
}

TEST_F(I3cReportTest, TwentyDataBytesGiveThreeLinesEachClockedAtItsFirstByte)
{
    SetLayout1(0);
    I3cBus bus(0, 1, 4);
    bus.Start();
    bus.Address(0x32, 0);
    std::vector<int64_t> firsts;
    for (int b = 0; b < 20; ++b) {
        // Byte() returns the rising edge of the byte's first bit. A line holds eight bytes, so the
        // edges of bytes 0, 8 and 16 are kept, and the last two must be the clocks of rows 1 and
        // 2.
        const int64_t at = bus.Byte(b);
        if (b % 8 == 0)
            firsts.push_back(at);
    }
    bus.Stop();
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells.value(0), "S");
    EXPECT_EQ(t.rows[0].cells.value(1), "Wr 32");
    EXPECT_EQ(t.rows[0].cells.value(3), "00 01 02 03 04 05 06 07 ");
    EXPECT_EQ(t.rows[1].cells.value(3), "08 09 0A 0B 0C 0D 0E 0F ");
    EXPECT_EQ(t.rows[2].cells.value(3), "10 11 12 13 ");
    EXPECT_EQ(t.rows[1].clock, firsts[1]);
    EXPECT_EQ(t.rows[2].clock, firsts[2]);
}

TEST_F(I3cReportTest, EnecWithDetailGivesFiveInformationLines)
{
    for (bool detail : {true, false}) {
        // Bit 0x20000000 turns the detail lines on; the rest of the setup is the same in both
        // runs.
        SetLayout1(0, detail ? 0x60000000u : 0x40000000u);
        I3cBus bus(0, 1, 4);
        bus.Start();
        bus.Address(0x7E, 0);
        bus.Byte(0x00);
        // 0x0B is binary 00001011: bits 3, 1 and 0 give the three fields that read 1, and bit 2
        // falls on a reserved line.
        bus.Byte(0x0B);
        bus.Stop();
        const ReportTable t = Report(bus);
        ASSERT_TRUE(t.ok);
        if (!detail) {
            ASSERT_EQ(t.rows.size(), 1u);
            EXPECT_EQ(t.rows[0].cells.value(3), "0B");
            EXPECT_EQ(t.rows[0].cells.value(5), " ") << "an empty cell is written as a blank";
            continue;
        }
        ASSERT_EQ(t.rows.size(), 5u);
        EXPECT_EQ(t.rows[0].cells.value(0), "S");
        EXPECT_EQ(t.rows[0].cells.value(1), "Wr 7E (Broadcast)");
        EXPECT_EQ(t.rows[0].cells.value(2), "Broadcast ENEC (00)");
        EXPECT_EQ(t.rows[0].cells.value(3), "0B");
        EXPECT_EQ(Column(t, 5), (QStringList{"[7:4]   Reserved", "[3]     ENHJ = 1", "[2]     Reserved",
                                             "[1]     ENCR = 1", "[0]     ENINT = 1"}));
    }
}

TEST_F(I3cReportTest, EntdaaLinesAndTheProvisionedId)
{
    SetLayout1(0);
    I3cBus bus(0, 1, 4);
    bus.Start();
    bus.Address(0x7E, 0);
    bus.Byte(0x07);
    bus.Restart();
    bus.Address(0x7E, 1);
    // The address 0x0A has two one bits, so odd parity calls for a 1; the bad parity flag sends 0
    // instead, which must raise TE3.
    bus.DaaTarget(0x0123456789ABull, 0x00, 0x63, 0x0A, true);
    bus.Stop();
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    // QStringList::contains compares whole cells, so the checks below demand exact text but leave
    // the order and number of rows open.
    const QStringList info = Column(t, 5), data = Column(t, 3), errors = Column(t, 4);
    EXPECT_TRUE(info.contains("Provisioned ID(123456789AB)"));
    EXPECT_TRUE(data.contains("01 23 45 67 89 AB"));
    EXPECT_TRUE(info.contains("BCR(00)"));
    EXPECT_TRUE(info.contains("[7:6]   I3C Target"));
    EXPECT_TRUE(info.contains("Temperature"));
    EXPECT_TRUE(info.contains("[7:1]   Dynamic Addr.(0A)"));
    EXPECT_TRUE(errors.contains("Parity Error(TE3)"));
}

TEST_F(I3cReportTest, HdrDdrCrcErrorNamesTheExpectedValue)
{
    SetLayout1(0);
    I3cBus bus(0, 1, 4);
    bus.Start();
    bus.Address(0x7E, 0);
    bus.Byte(0x20);
    const uint32_t cmd = 0x05 << 8 | 0x30 << 1;
    bus.DdrWord(1, cmd);
    bus.DdrWord(2, 0x1234);
    // The CRC starts at 0x1F and runs over the command, then the data: 0x14 after 0x0560 and 0x1E
    // after 0x1234. Sent with 0x11 flipped it is 0x0F, which still fits five bits, so the report
    // must show 0F as received and 1E as expected.
    const uint32_t expected = I3cBus::Crc5(I3cBus::Crc5(0x1F, cmd), 0x1234);
    bus.DdrCrcWord(1, expected ^ 0x11);
    bus.HdrExit();
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    const QStringList errors = Column(t, 4), info = Column(t, 5);
    EXPECT_TRUE(errors.contains(QString::asprintf("CRC Error (expected: %02X)", expected))) << errors.join("|").toStdString();
    EXPECT_TRUE(info.contains(QString::asprintf("[11:7]  CRC-5 Checksum(%02X)", expected ^ 0x11)));
    EXPECT_TRUE(info.contains("[14:8]  Command Code(05)"));
    EXPECT_TRUE(info.contains("[7:1]   Target Address(30)"));
}

TEST_F(I3cReportTest, Ddr5RegisterLines)
{
    // The third argument, 0x0002, asks for the DDR5 names and register lines; tests outside DDR5
    // leave it at its default.
    SetLayout1(0, 0x60000000u, 0x0002);
    I3cBus bus(0, 1, 4);
    // SPD hub (0x50): pointer 0B, value 02; then pointer 80 and a read of 9 bytes.
    bus.Start();
    bus.Address(0x50, 0);
    bus.Byte(0x0B);
    // This write has to come first: it selects page 2, which must outlast the STOP for the next
    // pointer to resolve. A page is 0x80 bytes, so page 2 starts at 0x100.
    bus.Byte(0x02);
    bus.Stop();
    bus.Start();
    bus.Address(0x50, 0);
    bus.Byte(0x80);
    bus.Restart();
    bus.Address(0x50, 1);
    // Pointer 0x80 is the start of the page, so the read begins at 100h. The ninth byte opens a
    // second line, labelled with its full range 108h..10Fh although it holds one byte. T-bit 1
    // announces another byte and 0 ends the read.
    for (int k = 0; k < 9; ++k)
        bus.ReadByte(k, k < 8 ? 1 : 0);
    bus.Stop();
    // PMIC0 (0x48): pointer 33, read 24.
    bus.Start();
    bus.Address(0x48, 0);
    bus.Byte(0x33);
    bus.Restart();
    bus.Address(0x48, 1);
    bus.ReadByte(0x24, 0);
    bus.Stop();
    // A thermal sensor (TS0 at 0x10) takes the SPD hub's register names.
    bus.Start();
    bus.Address(0x10, 0);
    bus.Byte(0x31);
    bus.Restart();
    bus.Address(0x10, 1);
    // Pointer 0x31 is MR49, and 0x94 is 148 steps of 1/16 degree, which makes 9.25 C.
    bus.ReadByte(0x94, 0);
    bus.Stop();
    // 0x28 names no device: plain data.
    bus.Start();
    bus.Address(0x28, 0);
    bus.Byte(0x11);
    bus.Stop();
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    const QStringList addr = Column(t, 1), info = Column(t, 5), data = Column(t, 3);
    EXPECT_TRUE(addr.contains("Wr 50 (SPD Hub)")) << addr.join("|").toStdString();
    EXPECT_TRUE(addr.contains("Rd 48 (PMIC0)"));
    EXPECT_TRUE(addr.contains("Wr 28"));
    EXPECT_TRUE(info.contains("MR11 (I2C Legacy Mode Config)")) << info.join("|").toStdString();
    EXPECT_TRUE(info.contains("MR11=02h ADDR=1Byte PAGE=2(0x100-0x17F)"));
    EXPECT_TRUE(info.contains("EEPROM[100h..107h]"));
    EXPECT_TRUE(info.contains("EEPROM[108h..10Fh]"));
    EXPECT_TRUE(info.contains("          TEMP=85C(1), LDO_1.0V_PG=Good(1)"));
    EXPECT_TRUE(data.contains("11 "));
    EXPECT_TRUE(addr.contains("Wr 10 (TS0)"));
    EXPECT_TRUE(info.contains("MR49 (Temperature (Low))"));
    EXPECT_TRUE(info.contains("MR49=94h Sensed Temp Low: 9.25 C"));
}

TEST_F(I3cReportTest, Ddr5ReadBeforeAnyPointerIsPlainData)
{
    SetLayout1(0, 0x60000000u, 0x0002);
    I3cBus bus(0, 1, 4);
    bus.Start();
    // The transfer opens with a read and no pointer was written before it, so the bytes cannot be
    // tied to a register.
    bus.Address(0x50, 1);
    bus.ReadByte(0x51, 1);
    bus.ReadByte(0x18, 0);
    bus.Stop();
    const ReportTable t = Report(bus);
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].cells.value(3), "51 18 ");
    EXPECT_EQ(t.rows[0].cells.value(5), " ") << "an empty cell is written as a blank";
}

TEST_F(I3cReportTest, TernarySymbolsInTheDataColumn)
{
    for (bool symbols : {true, false}) {
        // Mode 3 lets the decoder read symbols at once, since no START or ENTHDR command is sent
        // here. Bit 0x40000000 adds the symbols to the data cell.
        SetLayout1(3, symbols ? 0x60000000u : 0x20000000u);
        I3cBus bus(0, 1, 40);
        bus.SetScl(0);
        bus.Idle(40);
        bus.HdrRestart();
        // The 16-bit command 0x1260 with the parity bits 01 below it makes 0x4981.
        const uint32_t command = (0x12u << 8 | 0x30u << 1) << 2 | 1;
        bus.TernaryWord(command, 40);
        bus.Symbol(1, 40);
        EXPECT_GT(Run(bus.Build(), 1000000000), 0);
        const ReportTable t = ReadReport(host.Report());
        ASSERT_TRUE(t.ok);
        const QStringList data = Column(t, 3);
        // Spells out the symbols as TernaryWord() sends them: each group of three bits, top one
        // first, becomes two base-3 digits. 0x4981 splits into 0 4 4 6 0 1, so the cell reads 12
        // 60 (001111200001).
        const QString expected = QString("12 60") + (symbols ? QString(" (%1)").arg(QString::fromStdString([&] {
            std::string s;
            for (int pair = 5; pair >= 0; --pair) {
                const uint32_t v = (command >> (3 * pair)) & 7;
                s += char('0' + v / 3);
                s += char('0' + v % 3);
            }
            return s;
        }())) : QString());
        EXPECT_TRUE(data.contains(expected)) << data.join("|").toStdString() << " / " << expected.toStdString();
    }
}

} // namespace
