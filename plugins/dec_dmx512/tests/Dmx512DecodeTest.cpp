// Generated DMX512 lines decoded by the plug-in as a host loads it: the run rules as one table
// (breaks, marks, slots, the idle a break relabels, the nearest-bit rule of breaks, a slot's bits
// read at their centres, the resumption after a missing stop bit), runs a sample off at four
// samples a bit, the last slot at the capture's end,
// the measured rate, the inverted line, the report, labels, the stream entries
// and refusals.
#include "plugins/dec_dmx512/tests/DmxLine.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <QStringList>

#include <string>

namespace {

constexpr uint32_t kSlot = 0x40000000, kBreak = 0x80000000, kMab = 0x08000000, kMbb = 0x04000000,
                   kIdle = 0x10000000, kUnknown = 0x20000000;
constexpr uint64_t kRate = 25000000; // 100 samples a bit at 250,000 bit/s

} // namespace

class Dmx512HostTest : public PluginHostFixture
{
protected:
    Dmx512HostTest() : PluginHostFixture("dec_dmx512", kRate) {}

    std::vector<Record> All(const DmxLine &line, uint64_t rate = kRate) { return Decode(line.ToCapture(), rate); }
    // The last sample of the capture.
    int64_t RangeEnd() const { return m_capture.End() - 1; }
};

TEST_F(Dmx512HostTest, RunRulesAsATable)
{
    struct Case {
        const char *name;
        DmxLine line;
        std::vector<Record> expected; // the range end's record is added to every row
    };
    std::vector<Case> cases;
    {
        // Idle from 0, a 25-bit break, a 3-bit mark, four slots back to back, 5 idle bits, then
        // the next break relabels that idle; the slot after it ends its stop bits in the mark that
        // runs to the range end: it is whole, and the unfinished stretch follows it.
        DmxLine l(kRate);
        l.MarkBits(10).SpaceBits(25).MarkBits(3).Slot(0x00).Slot(0x11).Slot(0xFF).Slot(0x80, 5);
        l.SpaceBits(25).MarkBits(3).Slot(0x55);
        cases.push_back({"packet",
                         l,
                         {{kMbb, 0},
                          {kBreak, 1000},
                          {kMab, 3500},
                          {kSlot | 0x00, 3800},
                          {kSlot | 0x11, 4900},
                          {kSlot | 0xFF, 6000},
                          {kSlot | 0x80, 7100},
                          {kMbb, 8200},
                          {kBreak, 8700},
                          {kMab, 11200},
                          {kSlot | 0x55, 11500},
                          {kUnknown, 12600}}});
    }
    {
        // A mark after break of 1 bit period is no mark after break.
        DmxLine l(kRate);
        l.MarkBits(10).SpaceBits(25).MarkBits(1).Slot(0x12, 4).SpaceBits(1);
        cases.push_back({"short mark",
                         l,
                         {{kMbb, 0}, {kBreak, 1000}, {kUnknown, 3500}, {kSlot | 0x12, 3600}, {kIdle, 4700},
                          {kUnknown, 5100}}});
    }
    {
        // A space of 12 bit periods between slots: one unrecognised record at its start.
        DmxLine l(kRate);
        l.MarkBits(10).SpaceBits(25).MarkBits(3).Slot(0x01, 2).SpaceBits(12).MarkBits(2).Slot(0x02, 2).SpaceBits(1);
        cases.push_back({"12-bit space",
                         l,
                         {{kMbb, 0},
                          {kBreak, 1000},
                          {kMab, 3500},
                          {kSlot | 0x01, 3800},
                          {kIdle, 4900},
                          {kUnknown, 5100},
                          {kIdle, 6300},
                          {kSlot | 0x02, 6500},
                          {kIdle, 7600},
                          {kUnknown, 7800}}});
    }
    {
        // 2.49 bit periods count as 2: a start bit and D0, then D1 set: 02h.
        DmxLine l(kRate);
        l.MarkBits(10).SpaceBits(2.49).MarkBits(1).SpaceBits(6).MarkBits(4).SpaceBits(1);
        cases.push_back({"2.49 bits", l, {{kIdle, 0}, {kSlot | 0x02, 1000}, {kIdle, 2149}, {kUnknown, 2349}}});
    }
    {
        // A slot's bits are read at their centres from its start edge. After 2.5 bit periods D1's
        // centre is the change to mark, which it reads as the level after it: 02h again.
        DmxLine l(kRate);
        l.MarkBits(10).SpaceBits(2.5).MarkBits(1).SpaceBits(6).MarkBits(4).SpaceBits(1);
        cases.push_back({"2.5 bits", l, {{kIdle, 0}, {kSlot | 0x02, 1000}, {kIdle, 2150}, {kUnknown, 2350}}});
    }
    {
        // 2.51 hold D1's centre: D2 set, and the space of 6 after it falls where a stop bit was
        // due. The decode resumes at the second change after the failed start bit, which it takes
        // as a start bit of 6 periods: E0h.
        DmxLine l(kRate);
        l.MarkBits(10).SpaceBits(2.51).MarkBits(1).SpaceBits(6).MarkBits(6).SpaceBits(1);
        cases.push_back(
            {"2.51 bits", l, {{kIdle, 0}, {kUnknown, 1000}, {kSlot | 0xE0, 1351}, {kIdle, 2451}, {kUnknown, 2551}}});
    }
    {
        // The break threshold under the same rule: 21.49 periods are a long space, 21.5 a break.
        DmxLine a(kRate), b(kRate);
        a.MarkBits(10).SpaceBits(21.49).MarkBits(3).Slot(0x01, 2).SpaceBits(1);
        b.MarkBits(10).SpaceBits(21.5).MarkBits(3).Slot(0x01, 2).SpaceBits(1);
        cases.push_back({"21.49 bits",
                         a,
                         {{kIdle, 0}, {kUnknown, 1000}, {kIdle, 3149}, {kSlot | 0x01, 3449}, {kIdle, 4549},
                          {kUnknown, 4749}}});
        cases.push_back({"21.5 bits",
                         b,
                         {{kMbb, 0}, {kBreak, 1000}, {kMab, 3150}, {kSlot | 0x01, 3450}, {kIdle, 4550},
                          {kUnknown, 4750}}});
    }
    {
        // A start bit still low at its centre is one: 0.51 periods, then D0..D7 of 55h.
        DmxLine l(kRate);
        l.MarkBits(10).SpaceBits(0.51);
        for (int k = 0; k < 8; ++k)
            (k % 2 ? l.SpaceBits(1) : l.MarkBits(1));
        l.MarkBits(2).SpaceBits(1);
        cases.push_back({"over half a bit", l, {{kIdle, 0}, {kSlot | 0x55, 1000}, {kUnknown, 2051}}});
    }
    {
        // Centres, not run lengths: a start bit and eight zero bits low for 9.5 periods are
        // nine bits, the first stop bit's centre the change to mark (two samples a bit: a low of
        // 19 samples).
        DmxLine l(kRate);
        l.MarkBits(10).SpaceBits(9.5).MarkBits(1.5).Slot(0x01).SpaceBits(1);
        cases.push_back({"9.5 bits", l, {{kIdle, 0}, {kSlot | 0x00, 1000}, {kSlot | 0x01, 2100}, {kUnknown, 3200}}});
    }
    for (Case &c : cases) {
        std::vector<Record> expected = c.expected;
        const std::vector<Record> got = All(c.line);
        expected.push_back({kUnknown, RangeEnd()});
        EXPECT_EQ(got, expected) << c.name;
    }
}

// At four samples a bit (250,000 bit/s at 1 MS/s) a run one sample short of its bits is still
// its bits: each space of a packet one sample short and each mark one sample long, as the
// recorded desks send them.
TEST_F(Dmx512HostTest, FourSamplesABitReadEachRunToItsNearestBit)
{
    DmxLine exact(1000000);
    exact.MarkBits(10).SpaceBits(25).MarkBits(3).Slot(0x00).Slot(0x55).Slot(0xAA).Slot(0x0F).Slot(0xF5).MarkBits(5);
    // The same levels with every space shortened by a sample at its end.
    std::vector<LevelChange> changes;
    changes.push_back({0, 0, true});
    for (const LevelChange &c : exact.Changes())
        changes.push_back({c.level ? c.index - 1 : c.index, 0, c.level});
    const Capture capture = Capture::FromLevels(changes, exact.Now() + 40);
    const std::vector<Record> got = Decode(capture, 1000000);
    std::vector<uint32_t> values;
    for (const Record &r : got)
        if ((r.first & 0xFF000000u) == kSlot)
            values.push_back(r.first & 0xFF);
    EXPECT_EQ(values, (std::vector<uint32_t>{0x00, 0x55, 0xAA, 0x0F, 0xF5}));
    EXPECT_EQ(got.front(), (Record{kMbb, 0}));
    EXPECT_EQ(got[1], (Record{kBreak, 40}));
    EXPECT_EQ(got[2], (Record{kMab, 139}));
}

// The capture's end: a slot whose stop bits end before it is whole; one whose stop bits it cuts
// is the unrecognised record at its start.
TEST_F(Dmx512HostTest, TheLastSlotIsWholeWhenItsStopBitsEndInTheRange)
{
    DmxLine l(kRate);
    l.MarkBits(10).SpaceBits(25).MarkBits(3).Slot(0x00).Slot(0x42);
    // 0.5 bit after the stop bits, and 1.5 bits into them.
    const Capture whole = l.ToCapture(2), cut = l.ToCapture(-2);
    EXPECT_EQ(Decode(whole),
              (std::vector<Record>{{kMbb, 0}, {kBreak, 1000}, {kMab, 3500}, {kSlot | 0x00, 3800}, {kSlot | 0x42, 4900},
                                   {kUnknown, 6000}, {kUnknown, whole.End() - 1}}));
    EXPECT_EQ(Decode(cut), (std::vector<Record>{{kMbb, 0}, {kBreak, 1000}, {kMab, 3500}, {kSlot | 0x00, 3800},
                                                {kUnknown, 4900}, {kUnknown, cut.End() - 1}}));
}

TEST_F(Dmx512HostTest, InvertedLineDecodesOnTheSecondPass)
{
    // Slots of high values with 8 bit periods of mark between them: read with the line idling
    // high, no run pattern completes a slot, and the second pass reads the packet as sent.
    DmxLine plain(kRate), inverted(kRate, 4.0, true);
    for (DmxLine *l : {&plain, &inverted}) {
        l->MarkUs(100).SpaceUs(100).MarkUs(12);
        for (uint8_t v : {0xFF, 0xF8, 0xC0, 0xFE})
            l->Slot(v, 8);
        l->SpaceUs(100);
    }
    const std::vector<Record> a = All(plain), b = All(inverted);
    EXPECT_EQ(a, b);
    ASSERT_GE(a.size(), 6u);
    EXPECT_EQ(a[3], Record(kSlot | 0xFF, plain.SlotStarts()[0]));
    EXPECT_EQ(a[9], Record(kSlot | 0xFE, plain.SlotStarts()[3]));
}

TEST_F(Dmx512HostTest, MeasuredRateIsWithinOnePerCent)
{
    // Word 2 = 0: the bit period is measured (245,000 bit/s: 102.04 samples).
    host.Cfg().dwSettings[2] = 0;
    DmxLine line(kRate, 1e6 / 245000.0);
    std::vector<uint8_t> values;
    for (int k = 0; k < 40; ++k)
        values.push_back(uint8_t(k * 37 + 5));
    line.MarkUs(100).Packet(120, 12, 0, values).SpaceUs(100).MarkUs(12).Slot(0);
    host.Cfg().szReportName[0] = 'r';
    const std::vector<Record> r = All(line);
    size_t slotCount = 0;
    for (const Record &x : r)
        if (x.first & kSlot) {
            ASSERT_LT(slotCount, line.SlotValues().size());
            EXPECT_EQ(x.first & 0xFF, line.SlotValues()[slotCount]) << slotCount;
            EXPECT_EQ(x.second, line.SlotStarts()[slotCount]) << slotCount;
            ++slotCount;
        }
    // Every slot, the last one's stop bits ending before the capture's end.
    EXPECT_EQ(slotCount, line.SlotValues().size());
    EXPECT_EQ(slotCount, 42u);
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    ASSERT_FALSE(table.rows.empty());
    const QString info = table.rows[0].cells.back();
    ASSERT_TRUE(info.startsWith("Baud rate = ")) << info.toStdString();
    const double baud = info.mid(12).section(' ', 0, 0).toDouble();
    EXPECT_NEAR(baud, 245000.0, 2450.0);
}

TEST_F(Dmx512HostTest, RefusesWhatGivesNoWholeSampleABit)
{
    DmxLine line(100000, 40.0);
    line.MarkBits(10).SpaceBits(25).MarkBits(3).Slot(1).SpaceBits(1);
    // 250,000 bit/s at 100 kS/s: no sample a bit.
    EXPECT_EQ(Run(line.ToCapture(), 100000), 0);
    // A measured bit period on a line without changes.
    host.Cfg().dwSettings[2] = 0;
    DmxLine flat(kRate);
    flat.MarkBits(100);
    EXPECT_EQ(Run(flat.ToCapture(), kRate), 0);
    // A channel the capture does not have.
    host.Cfg().dwSettings[2] = 250000;
    host.Cfg().iChannelMap[0] = 200;
    EXPECT_EQ(Run(line.ToCapture(), kRate), 0);
}

TEST_F(Dmx512HostTest, ReportLinesHoldSixteenSlots)
{
    DmxLine line(kRate);
    std::vector<uint8_t> values;
    for (int k = 0; k < 19; ++k)
        values.push_back(uint8_t(k * 13));
    line.MarkUs(100).Packet(100, 12, 0x00, values).SpaceUs(100).MarkUs(12).Slot(0);
    host.Cfg().szReportName[0] = 'r';
    const std::vector<Record> r = All(line);
    ASSERT_FALSE(r.empty());
    const ReportTable table = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(table.ok);
    QStringList columns = {"State"};
    for (int k = 0; k < 16; ++k)
        columns << QString("D%1").arg(k);
    columns << "Information";
    EXPECT_EQ(table.columns, columns);
    std::vector<std::string> states;
    for (const ReportRow &row : table.rows)
        states.push_back(row.cells[0].toStdString());
    // The start code of the second packet ends its stop bits before the capture's end.
    const std::vector<std::string> expected = {"MBB", "Break", "MAB", "D[0:15]", "D[16:19]", "MBB", "Break", "MAB",
                                               "D[0:0]", "Unknown"};
    EXPECT_EQ(states, expected);
    ASSERT_EQ(table.rows.size(), expected.size());
    EXPECT_EQ(table.rows[0].cells[17], "Baud rate = 250000 bps");
    EXPECT_EQ(table.rows[1].cells[17], "");
    const ReportRow &first = table.rows[3];
    EXPECT_EQ(first.clock, line.SlotStarts()[0]);
    EXPECT_EQ(first.cells[1], "00");
    EXPECT_EQ(first.cells[16], QString("%1").arg(15 * 13 - 13, 2, 16, QChar('0')).toUpper());
    const ReportRow &second = table.rows[4];
    EXPECT_EQ(second.clock, line.SlotStarts()[16]);
    EXPECT_EQ(second.cells[1], QString("%1").arg(15 * 13, 2, 16, QChar('0')).toUpper());
    EXPECT_EQ(second.cells[5], "");
}

TEST_F(Dmx512HostTest, LabelsColumnsAndInfo)
{
    struct Label {
        uint32_t code;
        const char *text;
        bool made;
        uint32_t fill;
        uint32_t style;
    };
    const Label labels[] = {{kSlot | 0x80, "Data: 80", true, 0x808080, 24}, {kSlot | 0x00, "Data: 00", true, 0, 24},
                            {kBreak, "BREAK", true, 0, 0},                {kMbb, "MBB", true, 0, 0},
                            {kMab, "MAB", true, 0, 0},                    {kUnknown, "unknown", true, 0, 0},
                            {kIdle, "Idle", false, 0, 0},                 {0x01000000, "Unknown", true, 0, 0}};
    for (const Label &l : labels) {
        const DecodeLabel got = host.Label(l.code);
        EXPECT_EQ(got.text, l.text) << l.text;
        EXPECT_EQ(got.has, l.made) << l.text;
        EXPECT_EQ(got.style, l.style) << l.text;
        if (l.made) {
            EXPECT_EQ(got.fillColor, l.fill) << l.text;
            EXPECT_EQ(got.textColor, 0x3333E1u) << l.text;
        }
    }
    std::string columns = "Clock,State";
    for (int k = 0; k < 16; ++k)
        columns += ",D" + std::to_string(k);
    columns += ",Information";
    EXPECT_EQ(host.ReportColumns().toStdString(), columns);
    EXPECT_EQ(host.ChannelName(0), "0 Data");

    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.wDecoderFlags, 1);
    EXPECT_EQ(cfg.dwInputCount, 1u);
    EXPECT_EQ(cfg.dwSettings[0], 0u);
    EXPECT_EQ(cfg.dwSettings[1], 16u);
    EXPECT_EQ(cfg.dwSettings[2], 250000u);
    EXPECT_EQ(cfg.iDlgResult, 1);
    _JXPLUGIN info;
    ASSERT_EQ(host.Bind().GetPluginInfo(&info), 1);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, -1);
    EXPECT_STREQ(info.szName, "DMX512");
}

namespace {

const Capture *g_capture = nullptr;
int64_t serveSample(int64_t index, uint8_t *word) { return g_capture->Sample(index, word); }
QByteArray g_lines;
bool collectLine(const char *bytes, uint32_t count)
{
    if (bytes)
        g_lines.append(bytes, int(count));
    return true;
}

} // namespace

TEST_F(Dmx512HostTest, StreamEntriesCarryTheRateFromDecodeToReport)
{
    host.Cfg().dwSettings[2] = 0;
    DmxLine line(kRate);
    line.MarkUs(100).Packet(100, 12, 0x00, {1, 2, 3}).SpaceUs(100).MarkUs(12).Slot(0);
    const std::vector<Record> analysed = All(line);
    ASSERT_FALSE(analysed.empty());
    _PLUGINCFG &cfg = host.Cfg();
    cfg.pfnDataCheck = nullptr;
    g_capture = &m_capture;
    cfg.pfnSample = &serveSample;
    cfg.pfnReportLine = &collectLine;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(streams.At(2).elemSize, 4);
    EXPECT_EQ(host.Bind().DecodeProc(&cfg, streams.Streams()), 1);
    ASSERT_EQ(streams.Codes().size(), analysed.size());
    for (size_t i = 0; i < analysed.size(); ++i)
        EXPECT_EQ(Record(streams.Codes()[i], streams.Positions()[i]), analysed[i]) << i;
    ASSERT_EQ(streams.Codes(2).size(), 1u);
    EXPECT_EQ(streams.Codes(2)[0], 250000u);
    g_lines.clear();
    EXPECT_EQ(host.Bind().ReportProc(&cfg, streams.Streams()), 1);
    const ReportTable streamed = ReadReport(g_lines, ReportCells::Trimmed);
    ASSERT_TRUE(streamed.ok);
    ASSERT_FALSE(streamed.rows.empty());
    EXPECT_EQ(streamed.rows[0].cells[17], "Baud rate = 250000 bps");
}
