// The UFCS report read back by testing/report's reader: the line sequences of control, data and
// long-object messages, Error_Information's sixteen fields, and both lines' frames merged by
// their SYNC clocks as a small model of the merge orders them.
#include "plugins/dec_ufcs/UfcsSettings.h"
#include "plugins/dec_ufcs/tests/UfcsLines.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace UfcsTest;

namespace {

// Decodes generated UFCS frames through the hosted plug-in and checks the report's rows cell by
// cell. A test builds frames on the Tx and Rx lines, Report runs the capture in hex radix and
// parses the host's report into a table, and the expectations index its rows by this enum, whose
// order must match the report's columns. A frame takes several rows: the raw bytes come first, and
// the decoded header, command and payload fields fill the columns of the rows after them
// independently of one another.
enum { kState, kHeaderInfo, kCommand, kNo, kData, kCrc, kInformation };

class UfcsReportTest : public PluginHostFixture
{
protected:
    UfcsReportTest() : PluginHostFixture("dec_ufcs", kRate) {}

    // Sets only the radix itself, so other settings a test puts into the host's block beforehand
    // still apply to the run. Cells come back trimmed, which is why the expected texts carry no
    // padding.
    ReportTable Report(const Capture &capture)
    {
        host.Cfg().dwRadix = kRadixHex;
        Run(capture, kRate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    // The rows of one frame alone on Tx.
    ReportTable FrameReport(const std::vector<uint32_t> &frame)
    {
        Lines l;
        AddFrame(l.tx, frame, 20);
        return Report(l.Build());
    }
};

// Two digits at least, zero-filled and upper case, as the report prints bytes: 0xA gives "0A".
QString hex(uint32_t v) { return QString("%1").arg(v, 2, 16, QChar('0')).toUpper(); }

TEST_F(UfcsReportTest, ControlMessageIsItsLineAndTheFourHeaderFields)
{
    const std::vector<uint32_t> frame = Control(0x13);
    const ReportTable t = FrameReport(frame);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns, (QStringList{"State", "Header Info", "CMD/DataMsg/Vendor", "No", "Data", "CRC", "Information"}));
    ASSERT_EQ(t.rows.size(), 5u);
    EXPECT_EQ(t.rows[0].cells[kState], "Tx");
    // Address 1 << 13, number 1 << 9, version 1 << 3 and type 0 add up to 0x2208.
    EXPECT_EQ(t.rows[0].cells[kHeaderInfo], "22 08");
    EXPECT_EQ(t.rows[0].cells[kCommand], "13");
    EXPECT_EQ(t.rows[0].cells[kCrc], hex(frame.back()));
    EXPECT_EQ(t.rows[1].cells[kHeaderInfo], "[15-13]Addr:Charging equipment(001)");
    EXPECT_EQ(t.rows[1].cells[kCommand], "Control CMD:Accept(3)");
    EXPECT_EQ(t.rows[2].cells[kHeaderInfo], "[12-9]MsgSN:1");
    EXPECT_EQ(t.rows[3].cells[kHeaderInfo], "[8-3]Version:1");
    EXPECT_EQ(t.rows[4].cells[kHeaderInfo], "[2-0]MsgType:Control Message(000)");
    for (const ReportRow &r : t.rows)
        EXPECT_EQ(r.clock, t.rows[0].clock) << "every line carries the SYNC clock";
    // The Tx colour pair (2 by default) on the frame's first line.
    EXPECT_EQ(t.rows[0].Code(0), t.rows[0].Code(6));
}

TEST_F(UfcsReportTest, SixteenByteDataMessageGroupsAndFields)
{
    // Two groups of eight bytes, each read as one 64-bit value with its first byte on top. The top
    // nibbles of 0x12 and 0x22 give mode numbers 1 and 2, and the next three bits of 0x22 are 001,
    // the 20mA step.
    const std::vector<uint32_t> payload = {0x12, 0x2E, 0xE0, 0x0D, 0xAC, 0x0B, 0xB8, 0x64,
                                           0x22, 0x4E, 0x20, 0x0D, 0xAC, 0x07, 0xD0, 0x32};
    const std::vector<uint32_t> frame = DataMessage(0x01, payload);
    const ReportTable t = FrameReport(frame);
    ASSERT_TRUE(t.ok);
    // One raw line, seven fields for each of the two groups and a closing CRC line: 1 + 7 + 7 + 1.
    // The second group adds no line of its own because it shares row 8 with its first field.
    ASSERT_EQ(t.rows.size(), 16u);
    EXPECT_EQ(t.rows[0].cells[kCommand], "01 10");
    EXPECT_EQ(t.rows[0].cells[kNo], "Btye0-Byte7");
    EXPECT_EQ(t.rows[0].cells[kData], "12 2E E0 0D AC 0B B8 64");
    EXPECT_EQ(t.rows[1].cells[kHeaderInfo], "[15-13]Addr:Charging equipment(001)");
    EXPECT_EQ(t.rows[1].cells[kCommand], "DataMsg CMD:Output_Capabilities(01)");
    EXPECT_EQ(t.rows[1].cells[kInformation], "[63-60]OutputModeNumber:1");
    EXPECT_EQ(t.rows[2].cells[kCommand], "Len:16");
    EXPECT_EQ(t.rows[7].cells[kInformation], "[7-0]MinOutputCurrent:0.100A(64)");
    EXPECT_EQ(t.rows[7].cells[kHeaderInfo], "");
    EXPECT_EQ(t.rows[8].cells[kNo], "Btye8-Byte15");
    EXPECT_EQ(t.rows[8].cells[kInformation], "[63-60]OutputModeNumber:2") << "the group shares its line with its first field";
    EXPECT_EQ(t.rows[9].cells[kInformation], "[59-57]CurrentStep:20mA(001b)");
    EXPECT_EQ(t.rows[15].cells[kCrc], hex(frame.back()));
    EXPECT_EQ(t.rows[15].cells[kNo], "") << "a last line holding only the CRC";
}

TEST_F(UfcsReportTest, ErrorInformationReportsSixteenFields)
{
    // Read as 0x00004001, so only bits 14 and 0 are set: Watchdog and OVP(Output).
    const std::vector<uint32_t> frame = DataMessage(0x07, {0x00, 0x00, 0x40, 0x01});
    const ReportTable t = FrameReport(frame);
    ASSERT_TRUE(t.ok);
    // The raw line, one row for the reserved bits 31-15 and one for each of bits 14 to 0. A
    // single-bit field therefore sits on row 16 - bit: bit 14 on row 2, bit 0 on row 16.
    ASSERT_EQ(t.rows.size(), 17u);
    EXPECT_EQ(t.rows[0].cells[kCommand], "07 04");
    EXPECT_EQ(t.rows[0].cells[kNo], "Btye0-Byte3");
    EXPECT_EQ(t.rows[0].cells[kData], "00 00 40 01");
    EXPECT_EQ(t.rows[0].cells[kCrc], hex(frame.back()));
    EXPECT_EQ(t.rows[1].cells[kInformation], "[31-15]Reserved:00 00");
    EXPECT_EQ(t.rows[1].cells[kCommand], "DataMsg CMD:Error_Information(07)");
    EXPECT_EQ(t.rows[2].cells[kInformation], "[14]Watchdog:1");
    EXPECT_EQ(t.rows[16].cells[kInformation], "[0]OVP(Output):1");
    EXPECT_EQ(t.rows[16].cells[kHeaderInfo], "");
}

TEST_F(UfcsReportTest, VerifyRequestCarriesHeaderFieldsOnItsGroupLines)
{
    // Seventeen bytes, 1 to 17, split into groups of 8, 8 and 1; the odd last byte prints as 11 in
    // hex.
    std::vector<uint32_t> payload(17);
    for (size_t i = 0; i < payload.size(); ++i)
        payload[i] = uint32_t(i + 1);
    const std::vector<uint32_t> frame = DataMessage(0x0A, payload);
    const ReportTable t = FrameReport(frame);
    ASSERT_TRUE(t.ok);
    // Three group lines and three more. The address and command already share the second group
    // line, but the message number comes only on row 3, together with the first payload field, so
    // the header fields do not sit on consecutive rows here.
    ASSERT_EQ(t.rows.size(), 6u);
    EXPECT_EQ(t.rows[0].cells[kNo], "Btye0-Byte7");
    EXPECT_EQ(t.rows[1].cells[kNo], "Btye8-Byte15");
    EXPECT_EQ(t.rows[1].cells[kHeaderInfo], "[15-13]Addr:Charging equipment(001)");
    EXPECT_EQ(t.rows[1].cells[kCommand], "DataMsg CMD:Verify_Request(0A)");
    EXPECT_EQ(t.rows[2].cells[kNo], "Btye16-Byte16");
    EXPECT_EQ(t.rows[2].cells[kData], "11");
    EXPECT_EQ(t.rows[2].cells[kCrc], hex(frame.back()));
    EXPECT_EQ(t.rows[3].cells[kHeaderInfo], "[12-9]MsgSN:2");
    EXPECT_EQ(t.rows[3].cells[kInformation], "KeySN:Byte0");
    EXPECT_EQ(t.rows[4].cells[kInformation], "Random:Byte1-Byte16");
    EXPECT_EQ(t.rows[5].cells[kHeaderInfo], "[2-0]MsgType:Data Message(001)");
}

TEST_F(UfcsReportTest, OverlappingFramesOfBothLinesMergeBySyncClock)
{
    Lines l;
    AddFrame(l.tx, DataMessage(0x07, {0x00, 0x00, 0x40, 0x01}), 20);
    AddFrame(l.rx, Control(0x01), 30); // starts while the Tx frame runs
    AddFrame(l.tx, Control(0x05), BitsOf(0.001));
    AddFrame(l.rx, DataMessage(0x08, {0x01, 0xF4}), BitsOf(0.0012));
    AddFrame(l.rx, Control(0x03), BitsOf(0.001));
    const Capture capture = l.Build();
    // The model: each frame's rows (as it reports alone) under its SYNC clock, frames in clock
    // order, Tx first at equal clocks.
    struct Frame {
        int64_t sync;
        int lane;
        size_t rows;
    };
    // Samples per bit, about 433.3 at 115200 baud. The SYNC clock is taken 9.8 of these after the
    // start edge of the frame's first byte, which is 4246 samples once truncated.
    const double r = 0.9984 * double(kRate) / kBaud;
    auto syncOf = [&](const UartLineGenerator &g, size_t byte) { return g.StartOf(byte) + int64_t(9.8 * r); };
    // The indices count characters on each line. The first Tx frame has 10 bytes (sync, two
    // header, command, length, four payload, check), so the next starts at 10. On Rx a control
    // frame has 5 bytes and the data frame with two payload bytes 8, giving 5 and 13. The last
    // number is the frame's row count: 17 for Error_Information, 5 for the others.
    std::vector<Frame> model = {{syncOf(l.tx, 0), 0, 17}, {syncOf(l.rx, 0), 1, 5}, {syncOf(l.tx, 10), 0, 5},
                                {syncOf(l.rx, 5), 1, 5}, {syncOf(l.rx, 13), 1, 5}};
    // Stable, so frames with equal clocks keep the order of the list above, where Tx stands before
    // the Rx frame it could tie with.
    std::stable_sort(model.begin(), model.end(), [](const Frame &a, const Frame &b) { return a.sync < b.sync; });
    const ReportTable t = Report(capture);
    ASSERT_TRUE(t.ok);
    size_t row = 0;
    for (const Frame &f : model) {
        // Stops before a short report is indexed past its end.
        ASSERT_LE(row + f.rows, t.rows.size());
        EXPECT_EQ(t.rows[row].cells[kState], f.lane ? "Rx" : "Tx") << row;
        // All rows of a frame must carry its clock, within 2 samples of the model, so rows of
        // overlapping frames may not interleave.
        for (size_t i = 0; i < f.rows; ++i)
            EXPECT_NEAR(double(t.rows[row + i].clock), double(f.sync), 2.0) << row + i;
        row += f.rows;
    }
    // No rows may be left over after the last modelled frame.
    EXPECT_EQ(row, t.rows.size());
    // With "Waveform Decode" Rx the lanes change names, not order.
    host.Cfg().dwSettings[0] = Ufcs::kRxShown;
    // With Rx shown, input 0 is the Rx line, so the two channels must change places along with the
    // flag for each name to stay with its own signal. The cells, State included, then have to
    // equal those of the first run.
    std::swap(host.Cfg().iChannelMap[0], host.Cfg().iChannelMap[1]);
    const ReportTable swapped = Report(capture);
    ASSERT_EQ(swapped.rows.size(), t.rows.size());
    for (size_t i = 0; i < t.rows.size(); ++i)
        EXPECT_EQ(swapped.rows[i].cells, t.rows[i].cells) << i;
}

} // namespace
