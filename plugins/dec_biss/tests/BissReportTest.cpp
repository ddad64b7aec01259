// The BiSS plug-in's exports, labels and both reports as a host sees them: GetPluginInfo and the
// names, the column lists and widths by mode, a cut column list, labels by record kind (the
// position values whole from their three records, nE colours by protocol, CRC verdicts, the
// end record without a label), and the reports read by testing/report's Python reader: the
// information and clock lines, a line per data word, the busy and incomplete lines, register
// bytes in rows of the data columns with their CRCs, and "No control data".
#include "plugins/dec_biss/tests/BissHostFixture.h"

#include "plugins/framework/dialog/ColorPicker.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

using namespace BissGen;
using namespace Biss;

namespace {

// Trimmed copies of the cells, so a test can compare them by column without regard to padding.
QStringList cellsOf(const ReportRow &row)
{
    QStringList out;
    for (const QString &c : row.cells)
        out << c.trimmed();
    return out;
}

} // namespace

// Adds access to the column widths and a search by record kind to the host fixture.
class BissReportTest : public BissHostTest
{
protected:
    // The plug-in hands out its width table as an address inside u64Identity. The table ends with
    // a zero, and the cast works because host and plug-in share one address space.
    const int32_t *Widths() { return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity)); }
    std::vector<int32_t> WidthList()
    {
        std::vector<int32_t> w;
        // A null table gives an empty list, which then fails the comparison instead of crashing
        // the test.
        for (const int32_t *p = Widths(); p && *p; ++p)
            w.push_back(*p);
        return w;
    }
    // The index of the first decoded record of this kind.
    size_t First(uint32_t kind)
    {
        for (size_t i = 0; i < host.Codes().size(); ++i)
            if (Kind(host.Codes()[i]) == kind)
                return i;
        // Fails the test but lets it run on with index 0, so checks after this message may fail as
        // a consequence.
        ADD_FAILURE() << "no record of kind " << std::hex << kind;
        return 0;
    }
};

TEST_F(BissReportTest, ExportsNamesColumnsAndWidths)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0xDCu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "BiSS-C");
    EXPECT_EQ(host.DisplayName(), "BiSS");
    // Eight widths for nine column names: the Clock column has no entry in the table.
    EXPECT_EQ(WidthList(), (std::vector<int32_t>{40, 130, 130, 60, 75, 60, 40, 500}));
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 1600u);
    EXPECT_EQ(quick.u64SampleRate, 200000000u);
    host.Cfg().iChannelMap[5] = 42;
    EXPECT_EQ(host.ChannelName(0), "MA");
    EXPECT_EQ(host.ChannelName(1), "SLO");
    // Channel 5 is beyond the two inputs, so its name is the mapped channel number itself.
    EXPECT_EQ(host.ChannelName(5), "42");

    struct Row {
        int mode;
        int protocol;
        bool combine;
        int columns;
        const char *names;
        std::vector<int32_t> widths;
    };
    // CTS, ID, ADR, header CRC and R/W, then sixteen data columns of 75 and the information
    // column: 22 widths against 23 names, again without Clock.
    std::vector<int32_t> master16 = {40, 70, 75, 90, 130};
    master16.insert(master16.end(), 16, 75);
    master16.push_back(500);
    const Row rows[] = {
        {kSingleCycle, kBissC, false, 8, "Clock,CDS,Multi-Turn,Single-Turn,nError,nWarning,CRC,CDM,Information",
         {40, 130, 130, 60, 75, 60, 40, 500}},
        {kSingleCycle, kBissC, true, 8, "Clock,CDS,Data,nError,nWarning,CRC,CDM,Information",
         {40, 130, 60, 75, 60, 40, 500}},
        {kSingleCycle, kBissB, false, 8, "Clock,Multi-Turn,Single-Turn,nError,nWarning,CRC,CDM,Information",
         {130, 130, 60, 75, 60, 40, 500}},
        {kSingleCycle, kBissB, true, 8, "Clock,Data,nError,nWarning,CRC,CDM,Information", {130, 60, 75, 60, 40, 500}},
        {kMasterView, kBissC, false, 16,
         "Clock,CTS,ID(IDS),ADR(CMD),Hdr CRC(h),R/W,D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15,Information",
         master16},
        {kSlaveView, kBissC, false, 8, "Clock,IDL(h),R/W,D0,D1,D2,D3,D4,D5,D6,D7,Information",
         {60, 130, 75, 75, 75, 75, 75, 75, 75, 75, 500}},
    };
    // One short frame is enough, since the decode is needed just to bring the width table up to
    // date.
    Line line;
    line.Idle(100);
    line.Add(frame12(1));
    line.Close();
    for (const Row &r : rows) {
        SCOPED_TRACE(r.names);
        // Back to the defaults for every row, so no setting carries over from the row before.
        ASSERT_TRUE(host.DefaultSettings());
        Set([&](cJxBiSSSettings &s) {
            s.SetMode(r.mode);
            s.SetProtocol(r.protocol);
            s.SetCombine(r.combine);
            s.SetRegisterColumns(r.columns);
        });
        // The names are asked for before the decode and follow the block at once; the widths are
        // compared after Run.
        EXPECT_EQ(host.ReportColumns(), r.names);
        Run(line);
        EXPECT_EQ(WidthList(), r.widths) << "the table follows the decode's settings";
    }
    // A buffer of 10 bytes takes the first nine characters.
    ASSERT_TRUE(host.DefaultSettings());
    char small[10];
    // Filled with x so that a missing terminator would show in the string comparison. Nine
    // characters and the terminator use up the ten bytes, and the call still returns 1.
    std::memset(small, 'x', sizeof small);
    ASSERT_EQ(host.Bind().GetReportColumnStr(&host.Cfg(), small, 10), 1);
    EXPECT_STREQ(small, "Clock,CDS");
}

TEST_F(BissReportTest, LabelsByRecordKind)
{
    // Without Auto the default length of 12 applies, which splits 0xABC into multi-turn A (4 bits)
    // and single-turn BC (8 bits).
    Set([](cJxBiSSSettings &s) { s.SetAuto(false); });
    host.Cfg().dwRadix = 0;
    Line line;
    line.Idle(100);
    line.Add(frame12(0xABC, 1));
    line.Close();
    Run(line);
    // A multi-turn record given alone shows its name; given with its two records, its value.
    const size_t mt = First(0xBF);
    EXPECT_EQ(host.Label(host.Codes()[mt]).text, "Multi-Turn");
    EXPECT_EQ(host.GroupLabel(mt, mt + 3).text, "Multi-Turn: A");
    const size_t st = First(0xBD);
    EXPECT_EQ(host.GroupLabel(st, st + 3).text, "Single-Turn: BC");
    // The last of the three records carries the value without the name.
    EXPECT_EQ(host.Label(host.Codes()[st + 2]).text, "BC");
    EXPECT_FALSE(host.Label(host.Codes()[st + 1]).has) << "the middle record has no label";
    // The first record has no value to shorten to, so the short form is the name as well.
    EXPECT_EQ(host.Label(host.Codes()[mt], true).text, "Multi-Turn");

    struct Row {
        uint32_t code;
        bool valueOnly;
        const char *text;
        int palette; // -1: not checked
        bool has = true;
    };
    // The view works on a pointer to the settings, so they are static to outlive the lambda that
    // fills them.
    const cJxBiSSSettings defaults = [] {
        static PluginSettingsV2 s{};
        cJxBiSSSettings(&s).SetDefaults();
        return cJxBiSSSettings(&s);
    }();
    // Some codes pack more than a value. IDL is shown whole when its low bit is set (1A5) and
    // shifted right by one otherwise: 1A4 becomes 0D2. Timeout and Busy keep their clock count
    // from bit 8 up and omit a count of 1. A register byte has its index there, so 0x1F3 shows as
    // F3. An nE of 0 is an error here, hence palette entry 14.
    const Row rows[] = {
        {kAck, false, "ACK", defaults.ColourSlot(kSlotAck)},
        {kAck, true, "A", -1},
        {kStart, false, "Start", defaults.ColourSlot(kSlotStart)},
        {kCds | 1, false, "CDS:1", defaults.ColourSlot(kSlotCds)},
        {kCds | 1, true, "1", -1},
        {kError | 0, false, "nErr:0", 14},
        {kError | 1, false, "nErr:1", defaults.ColourSlot(kSlotFlag)},
        {kWarning | 0, false, "nWarn:0", defaults.ColourSlot(kSlotFlag)},
        {kCrc | 0x2A, false, "CRC:2A", 11},
        {kCrc | kCrcMismatch | 0x2A, false, "CRC:2A", 14},
        {kStop, false, "Stop", defaults.ColourSlot(kSlotStop)},
        {kStop | 1, false, "Stop P=1", defaults.ColourSlot(kSlotFlag)},
        {kStop | 1, true, "P1", -1},
        {kCdm | 1, false, "CDM:1", defaults.ColourSlot(kSlotCds)},
        {kCts, false, "CTS:0", defaults.ColourSlot(kSlotCds)},
        {kIdl | 0x1A5, false, "IDL:1A5", defaults.ColourSlot(kSlotFlag)},
        {kIdl | 0x1A4, false, "IDL:0D2", -1},
        {kId | 5, false, "ID:5", defaults.ColourSlot(kSlotFlag)},
        {kIds | 0x81, false, "IDS:81", defaults.ColourSlot(kSlotRead)},
        {kAddress | 0x2A, false, "ADR:2A", defaults.ColourSlot(kSlotAck)},
        {kCommand | 2, false, "CMD:2", defaults.ColourSlot(kSlotData)},
        {kReadWrite | 2, false, "Read", defaults.ColourSlot(kSlotRead)},
        {kReadWrite | 1, false, "Write", defaults.ColourSlot(kSlotWrite)},
        {kReadWrite | kReadWriteEqual | 3, false, "Non-impl", defaults.ColourSlot(kSlotFlag)},
        {kRegisterByte | 0x1F3, false, "D:F3", defaults.ColourSlot(kSlotData)},
        {kReading, false, "Reading", defaults.ColourSlot(kSlotRead)},
        {kTimeout | 1u << 8, false, "Timeout", 14},
        {kTimeout | 45u << 8, false, "Timeout 45 clk", 14},
        {kTimeout | 45u << 8, true, "T", -1},
        {kBusy | 3u << 8, false, "Busy 3 clk", defaults.ColourSlot(kSlotFlag)},
        {kBusy | 3u << 8, true, "3", -1},
        {kBusy | 1u << 8, false, "Busy", -1},
        {kIncomplete, false, "Error", 14},
        {kEnd, false, "IDLE", -1, false},
        {kWordBoundary, false, "", -1, false},
        {kInformation, false, "", -1, false},
        {kClock | 10, false, "", -1, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + (r.valueOnly ? " short" : ""));
        const DecodeLabel l = host.Label(r.code, r.valueOnly);
        EXPECT_EQ(l.text.toStdString(), r.text);
        EXPECT_EQ(l.has, r.has);
        // Rows with -1 check the text alone, either because the colour is covered by a
        // neighbouring row or because there is no label to colour.
        if (r.palette >= 0) {
            EXPECT_EQ(l.fillColor, CColorPicker::GetColor(r.palette));
            EXPECT_EQ(l.textColor, CColorPicker::GetTextColor(r.palette));
            EXPECT_EQ(l.style, 24u);
        }
    }
    // With BiSS-B an nE bit of 1 reports the error.
    Set([](cJxBiSSSettings &s) { s.SetProtocol(kBissB); });
    EXPECT_EQ(host.Label(kError | 1).fillColor, CColorPicker::GetColor(14));
    EXPECT_EQ(host.Label(kError | 0).fillColor, CColorPicker::GetColor(defaults.ColourSlot(kSlotFlag)));
}

TEST_F(BissReportTest, SingleCycleReportLines)
{
    host.Cfg().dwRadix = 0;
    Line line;
    line.Idle(100);
    // Just 0x456 is followed by CDM = 1, so a CDM written on the wrong line would show in the rows
    // before or after it.
    for (uint64_t v : {0x123ull, 0x456ull, 0x789ull, 0xABCull}) {
        Frame f = frame12(v, 0);
        f.cdm = v == 0x456;
        line.Add(f);
    }
    Frame busy = frame12(0);
    busy.ack = 3;
    // Four rises cover the first high level and the three acknowledge clocks, so the burst ends
    // before a start bit: busy.
    busy.cutAfter = 4;
    line.Add(busy);
    Frame single = frame12(0);
    // Two rises leave a single acknowledge clock, which is reported as an incomplete frame and not
    // as busy.
    single.cutAfter = 2;
    line.Add(single);
    Frame bad = frame12(0xDEF);
    // The generator's CRC already includes nE = 0, so the flipped bit alone makes the check fail
    // and the two errors stay independent.
    bad.words[0].crcFlip = 1;
    bad.words[0].nE = 0;
    line.Add(bad);
    line.Close();
    Run(line);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.join(','), "CDS,Multi-Turn(h),Single-Turn(h),nError,nWarning,CRC(h),CDM,Information");
    // Two heading lines, four good words, two cut frames and the word with errors make nine.
    ASSERT_GE(t.rows.size(), 9u);
    // The first two lines: the information text, then the MA clock the detection measured.
    EXPECT_EQ(t.rows[0].cells.join('|'), "|||||||BiSS-C; Data Len 12 bits (Auto) = MT 4 + ST 8");
    // Ten samples per clock period at 10 MS/s give 1 MHz.
    EXPECT_EQ(t.rows[1].cells.join('|'), "|||||||MA 1.00 MHz");
    EXPECT_EQ(t.rows[0].Code(7), PairCode(kSlotStart));
    // A line per word: CDS, the two parts, the flags, the CRC and the CDM after it.
    const QStringList first = cellsOf(t.rows[2]);
    // 0x123 splits into 1 and 23. The CRC cell is compared with itself, so its value is not tested
    // here; the colour below tests the verdict.
    EXPECT_EQ(first.mid(0, 7).join('|'), "0|1|23|1|1|" + first[5] + "|0");
    EXPECT_EQ(t.rows[2].Code(5), PairCode(11)) << "a good CRC is green";
    EXPECT_EQ(cellsOf(t.rows[3]).mid(0, 7).join('|'), "0|4|56|1|1|" + cellsOf(t.rows[3])[5] + "|1");
    EXPECT_EQ(cellsOf(t.rows[4])[6], "0");
    // The cut frames and the frame with errors.
    const auto info = [&](const QString &text) {
        for (size_t i = 0; i < t.rows.size(); ++i)
            if (t.rows[i].cells.back() == text)
                return int(i);
        return -1;
    };
    const int busyLine = info("Busy (ACK 3 clk)"), single1 = info("Incomplete frame");
    ASSERT_GE(busyLine, 0);
    EXPECT_EQ(t.rows[size_t(busyLine)].Code(7), PairCode(kSlotFlag));
    ASSERT_GE(single1, 0) << "one acknowledge clock: incomplete";
    // A cell's colour is a pair of characters: pair 10 gives 22 and 23, which PairCode writes as M
    // and N.
    EXPECT_EQ(t.rows[size_t(single1)].Code(7), PairCode(10));
    // The frame with errors was added last, so its line ends the report.
    const ReportRow &errors = t.rows.back();
    EXPECT_EQ(errors.cells[1], "D") << "multi-turn of 0xDEF";
    EXPECT_EQ(errors.cells[3], "0");
    EXPECT_EQ(errors.Code(3), PairCode(10)) << "nE = 0 reports an error";
    EXPECT_EQ(errors.Code(5), PairCode(10)) << "a failed CRC is red";
}

TEST_F(BissReportTest, ThreeDataWordsGiveThreeLinesAFrame)
{
    Set([](cJxBiSSSettings &s) {
        s.SetAuto(false);
        // The setting counts from zero: 2 stands for three data words in a frame.
        s.SetDataChannels(2);
        // Combining turns the two position columns into one Data column, which makes it cell 1
        // after CDS.
        s.SetCombine(true);
    });
    host.Cfg().dwRadix = 1; // decimal: no "(h)"
    Line line;
    line.Idle(100);
    Frame f = frame12(100);
    f.words.push_back(Word{200, 12});
    f.words.push_back(Word{300, 12});
    line.Add(f);
    line.Add(f);
    line.Close();
    Run(line);
    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.join(','), "CDS,Data,nError,nWarning,CRC,CDM,Information");
    QStringList data;
    // The information lines leave the data cell empty and are skipped; two frames of three words
    // leave six values.
    for (const ReportRow &r : t.rows)
        if (!r.cells[1].isEmpty())
            data << r.cells[1];
    EXPECT_EQ(data.join(' '), "100 200 300 100 200 300");
}

TEST_F(BissReportTest, RegisterReportRowsAndCrcs)
{
    host.Cfg().dwRadix = 0;
    // A master-view write of nine bytes: two rows of the eight data columns.
    Set([](cJxBiSSSettings &s) {
        s.SetAuto(false);
        s.SetMode(kMasterView);
    });
    // The bytes count up from A0, so a cell shows at once which byte landed in it; the ninth, A8,
    // no longer fits the eight columns.
    std::vector<uint8_t> nine;
    for (int k = 0; k < 9; ++k)
        nine.push_back(uint8_t(0xA0 + k));
    Frame pattern = frame12(0x3C3);
    Line line;
    line.Idle(100);
    // The access takes 154 steps: 18 for the header and R/W, 16 for the first byte with its wait,
    // and 15 for each of the other eight. That makes 155 sensor frames.
    for (const Frame &f : CarryControl(RegisterAccess(3, 0x40, {0, 1}, nine, 0x1A5), pattern))
        line.Add(f, 10);
    line.Close();
    Run(line);
    ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.join(','), "CTS,ID(IDS),ADR(CMD),Hdr CRC(h),R/W,D0,D1,D2,D3,D4,D5,D6,D7,Information");
    // These pointers refer to rows of t and must not be used once t is assigned again below.
    std::vector<const ReportRow *> rows;
    for (const ReportRow &r : t.rows)
        if (r.cells[4] == "Write")
            rows.push_back(&r);
    ASSERT_EQ(rows.size(), 2u);
    // The four-bit CRC is printed with two digits, so the expected text is padded with a zero.
    const QString crc0 = QString("%1").arg(ControlCrc(0xA0, 8), 2, 16, QChar('0')).toUpper();
    EXPECT_EQ(rows[0]->cells[0], "1");
    EXPECT_EQ(rows[0]->cells[1], "3");
    EXPECT_EQ(rows[0]->cells[2], "40");
    EXPECT_EQ(rows[0]->Code(2), PairCode(kSlotAck));
    EXPECT_EQ(rows[0]->Code(4), PairCode(kSlotWrite));
    EXPECT_EQ(rows[0]->cells[5], "A0 (" + crc0 + ")");
    EXPECT_EQ(rows[0]->Code(5), PairCode(kSlotDataCrc));
    // The data columns start at cell 5, which puts D7 and its byte A7 in cell 12.
    EXPECT_EQ(rows[0]->cells[12], QString("A7 (%1)").arg(ControlCrc(0xA7, 8), 2, 16, QChar('0')).toUpper());
    EXPECT_EQ(rows[1]->cells.mid(0, 5), rows[0]->cells.mid(0, 5)) << "the header repeated";
    EXPECT_EQ(rows[1]->cells[5], QString("A8 (%1)").arg(ControlCrc(0xA8, 8), 2, 16, QChar('0')).toUpper());
    EXPECT_GT(rows[1]->clock, rows[0]->clock);
    size_t ninth = 0;
    // A byte record holds the byte's index from bit 8 up and its value below, so index 8 with A8
    // identifies the ninth byte.
    for (size_t i = 0; i < host.Codes().size(); ++i)
        if (host.Codes()[i] == (kRegisterByte | 8u << 8 | 0xA8))
            ninth = i;
    EXPECT_EQ(rows[1]->clock, host.Positions()[ninth]) << "the second row starts at the ninth byte";

    // A slave-view read whose data CRC fails: the byte and its CRC in brackets, in red.
    Set([](cJxBiSSSettings &s) { s.SetMode(kSlaveView); });
    std::vector<ControlStep> steps = RegisterAccess(5, 0x2A, {1, 0}, {0x5A}, 0x1A5);
    // Counted from the front: 16 header steps, 2 for R/W, one wait and one start bit put the byte
    // at steps 20 to 27 and its CRC at 28. In a read the slave sends these bits, so the change is
    // made in cds.
    steps[28].cds ^= 1; // the first bit of the byte's CRC
    Line bad;
    bad.Idle(100);
    for (const Frame &f : CarryControl(steps, pattern))
        bad.Add(f, 10);
    bad.Close();
    Run(bad);
    t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.join(','), "IDL(h),R/W,D0,D1,D2,D3,D4,D5,D6,D7,Information");
    const ReportRow *read = nullptr;
    // t has been read again, so this pointer belongs to the new table; if several rows match, the
    // last one is kept.
    for (const ReportRow &r : t.rows)
        if (r.cells[1] == "Read")
            read = &r;
    ASSERT_NE(read, nullptr);
    // The low bit of 1A5 is set, so the nine IDL bits appear unshifted.
    EXPECT_EQ(read->cells[0], "1A5");
    EXPECT_EQ(read->Code(0), PairCode(kSlotFlag));
    EXPECT_EQ(read->Code(1), PairCode(kSlotRead));
    // The report shows the CRC as received: flipping its first bit changes the four-bit value by
    // 8.
    EXPECT_EQ(read->cells[2], QString("5A (%1)").arg(ControlCrc(0x5A, 8) ^ 8, 2, 16, QChar('0')).toUpper());
    EXPECT_EQ(read->Code(2), PairCode(10));

    // Sensor frames without a control frame: the information line and "No control data".
    Line quiet;
    quiet.Idle(100);
    // CDS and CDM stay 0 throughout, so no start of a control frame appears on either side.
    for (int k = 0; k < 3; ++k)
        quiet.Add(frame12(0x100));
    quiet.Close();
    Run(quiet);
    t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    ASSERT_GE(t.rows.size(), 2u);
    EXPECT_EQ(t.rows.front().cells.back(), "BiSS-C; Register Access - Slave (CDS)");
    EXPECT_EQ(t.rows.back().cells.back(), "No control data");
    // In the slave view the information column follows IDL, R/W and eight data columns, hence cell
    // 10.
    EXPECT_EQ(t.rows.back().Code(10), PairCode(kSlotFlag));
}
