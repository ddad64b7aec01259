// The sideband report read back by testing/report's reader: rows of lane state events and
// transactions of both lines in time order, the CRC column, ASCII dots and the detail rows.
#include "plugins/dec_sbchannel/SbChannelSettings.h"
#include "plugins/dec_sbchannel/tests/SbLines.h"

#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

using namespace SbTest;

namespace {

// Receives the lines of ReportProc. It is a global because the host callback is a plain function
// pointer without a context argument, so a test must clear it before use.
QByteArray g_lines;
bool collect(const char *line, uint32_t length)
{
    g_lines.append(line, int(length));
    return true;
}

class SbChannelReportTest : public PluginHostFixture
{
protected:
    SbChannelReportTest() : PluginHostFixture("dec_sbchannel", kRate) {}

    // Decodes the capture through the fixture's host and parses the report it leaves. Decoder
    // flags are not touched here, so a test can run one capture twice and change a single option
    // in between.
    ReportTable Report(const Capture &capture)
    {
        host.Cfg().dwRadix = kRadixHex;
        Run(capture, kRate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    // Changes one bit and keeps the rest; the cast is needed because the bitwise operators promote
    // to int.
    void SetFlag(uint16_t bit, bool on)
    {
        uint16_t &w = host.Cfg().wDecoderFlags;
        w = uint16_t(on ? w | bit : w & ~bit);
    }
};

// Cell positions in report order; the nine names match the nine columns checked below.
enum { kChannel, kType, kReg, kLen, kWnR, kPayload, kAscii, kCrc, kInformation };

TEST_F(SbChannelReportTest, LaneStateEventIsOneRowWithItsLane)
{
    Lines lines;
    lines.tx.AddBytes({0xFE, 0xA0, 0x5F}, 2); // bit 5 set: lane 1
    const ReportTable t = Report(lines.Build());
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(t.columns.size(), 9);
    ASSERT_EQ(t.rows.size(), 1u);
    const QStringList &c = t.rows[0].cells;
    EXPECT_EQ(c[kChannel], "SBTX");
    // A0h & 7 is 0, which selects entry 4 itself.
    EXPECT_EQ(c[kType], "LT Fall"); // USB4 2.0: entry 4 + (v & 7)
    EXPECT_EQ(c[kCrc], "5F");
    EXPECT_EQ(c[kInformation], "Lane 1");
}

TEST_F(SbChannelReportTest, TransactionRowHasRegisterLengthPayloadAsciiAndCrc)
{
    SetFlag(SbChannel::kUsb4v2, false); // USB4 1.0
    Lines lines;
    // 83h is the write bit 80h with length 3, for the data 41 01 7F after it.
    lines.tx.AddBytes(Transaction(0x01, {0x0C, 0x83, 0x41, 0x01, 0x7F}), 2);
    const ReportTable t = Report(lines.Build());
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 1u);
    const QStringList &c = t.rows[0].cells;
    EXPECT_EQ(c[kType], "AT Command");
    EXPECT_EQ(c[kReg], "Link Configuration(0Ch)");
    EXPECT_EQ(c[kLen], "3");
    EXPECT_EQ(c[kWnR], "Write");
    EXPECT_EQ(c[kPayload], "41 01 7F");
    EXPECT_EQ(c[kAscii], "..A..") << "register, length and data bytes, dots outside 20h-7Eh";
    // The checksum starts at the STX, not at the register, and its low byte travels first, which
    // the text below follows.
    const uint16_t crc = Modbus({0x01, 0x0C, 0x83, 0x41, 0x01, 0x7F});
    char text[16];
    std::snprintf(text, sizeof text, "%02X %02X", crc & 0xFF, crc >> 8);
    EXPECT_EQ(c[kCrc], text);
    EXPECT_EQ(c[kInformation], "Baudrate : 1Mbps");
}

TEST_F(SbChannelReportTest, BothLinesMergeInTimeOrderAndLoneBytesWriteNothing)
{
    Lines lines;
    lines.tx.AddBytes({0x55}, 2); // a lone byte: no row
    lines.tx.AddBytes({0xFE}, 40);
    lines.tx.AddBytes({0x81, 0x7E}, 2);
    lines.rx.AddBytes({0xFE}, 60); // starts while SB TX sends its CLSE: the rows overlap
    lines.rx.AddBytes({0x82, 0x7D}, 2);
    lines.tx.AddBytes({0xFE}, 60);
    lines.tx.AddBytes({0x83, 0x7C}, 2);
    const ReportTable t = Report(lines.Build());
    ASSERT_TRUE(t.ok);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].cells[kChannel], "SBTX");
    EXPECT_EQ(t.rows[1].cells[kChannel], "SBRX");
    EXPECT_EQ(t.rows[2].cells[kChannel], "SBTX");
    // The clocks must rise strictly although the two lines overlap, so a report that printed one
    // line's rows after the other's would fail.
    EXPECT_LT(t.rows[0].clock, t.rows[1].clock);
    EXPECT_LT(t.rows[1].clock, t.rows[2].clock);
    EXPECT_EQ(t.rows[1].cells[kInformation], "Lane 0");
}

TEST_F(SbChannelReportTest, DetailRowsOnlyWithTheDetailOption)
{
    Lines lines;
    // USB4 2.0 Link Configuration: byte 2 sets both asymmetric flags.
    lines.tx.AddBytes(Transaction(0x01, {0x0C, 0x83, 0x03, 0x00, 0x18}), 2);
    const Capture capture = lines.Build();
    // The first run, without the option, proves that this capture gives a single row, so the extra
    // rows below come from kDetail.
    ASSERT_EQ(Report(capture).rows.size(), 1u);
    SetFlag(SbChannel::kDetail, true);
    const ReportTable t = Report(capture);
    ASSERT_TRUE(t.ok);
    QStringList payload;
    for (size_t i = 1; i < t.rows.size(); ++i) {
        payload << t.rows[i].cells[kPayload];
        // A detail row carries the clock of the transaction it explains.
        EXPECT_EQ(t.rows[i].clock, t.rows[0].clock);
    }
    ASSERT_FALSE(payload.isEmpty());
    // STX 01h has bit 1 clear, hence 0; the data bytes 03h and 18h give the Byte0 and the [3] and
    // [4] values in the same way.
    EXPECT_EQ(payload.front(), "STX   [1]ReturnBounce: 0");
    EXPECT_TRUE(payload.contains("Byte0 [0]Enabling Decision (Lane 0): 1"));
    EXPECT_TRUE(payload.contains("[2]Asymmetric Decision (Tx): 0"));
    EXPECT_TRUE(payload.contains("[3]Asymmetric Support 3 Tx: 1"));
    EXPECT_TRUE(payload.contains("[4]Asymmetric Support 3 Rx: 1"));
}

TEST_F(SbChannelReportTest, StreamHostGetsThePublishedRecordsAndTheirRows)
{
    Lines lines;
    lines.tx.AddBytes({0xFE, 0x81, 0x7E}, 2);
    lines.rx.AddBytes(Transaction(0x01, {0x0C, 0x82, 0x41, 0x42}), 3);
    const Capture capture = lines.Build();
    const ReportTable viaAnalysis = Report(capture);
    const std::vector<uint32_t> codes = host.Codes();
    ASSERT_FALSE(codes.empty());
    // The lambda below must convert to a plain function pointer and so cannot capture; it reaches
    // the local capture through this static pointer, which is valid until the test returns.
    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    // The plug-in's procedures run in order: InitProc with the streams, DecodeProc to fill them,
    // then ReportProc to print from them. The codes in the streams must equal those of the
    // fixture's own run.
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    EXPECT_EQ(streams.Codes(), codes);
    g_lines.clear();
    host.Cfg().pfnReportLine = &collect;
    EXPECT_EQ(host.Bind().ReportProc(&host.Cfg(), streams.Streams()), 1);
    // Removed so that nothing later in the fixture appends to g_lines.
    host.Cfg().pfnReportLine = nullptr;
    const ReportTable viaStreams = ReadReport(g_lines, ReportCells::Trimmed);
    ASSERT_EQ(viaAnalysis.rows.size(), 2u);
    // The streams hold the published line (SB TX) only, so the outside host's report is its rows.
    std::vector<ReportRow> published;
    for (const ReportRow &r : viaAnalysis.rows)
        if (r.cells[kChannel] == "SBTX")
            published.push_back(r);
    ASSERT_EQ(published.size(), 1u);
    ASSERT_EQ(viaStreams.rows.size(), published.size());
    for (size_t i = 0; i < viaStreams.rows.size(); ++i)
        EXPECT_EQ(viaStreams.rows[i].cells, published[i].cells) << i;
}

TEST_F(SbChannelReportTest, Gen4TxffeRowsFollowTheAsymmetricFlagsOfTheirLine)
{
    SetFlag(SbChannel::kDetail, true);
    struct Case {
        uint8_t linkByte2;          // Link Configuration byte 2 sent before (bit 3 Tx, bit 4 Rx)
        const char *byte1, *byte2;  // the forms of Gen 4 TxFFE bytes 1 and 2 after it
    };
    // Bit 3 (08h) turns byte 2 from Setting into Request, and bit 4 (10h) turns byte 1 from
    // Request into Setting; byte 3 stays Setting in the three cases.
    const Case cases[] = {
        {0x00, "Byte1 [5:0]Gen 4 TxFFE Request: ", "Byte2 [5:0]Gen 4 TxFFE Setting: "},
        {0x08, "Byte1 [5:0]Gen 4 TxFFE Request: ", "Byte2 [5:0]Gen 4 TxFFE Request: "},
        {0x10, "Byte1 [5:0]Gen 4 TxFFE Setting: ", "Byte2 [5:0]Gen 4 TxFFE Setting: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.linkByte2));
        Lines lines;
        lines.tx.AddBytes(Transaction(0x01, {0x0C, 0x83, 0x00, 0x00, c.linkByte2}), 2);
        // A write of four bytes (84h) to register 0Eh on the same line, 40 bit times after the
        // Link Configuration whose flags it must follow.
        AddRun(lines.tx, Transaction(0x01, {0x0E, 0x84, 0x05, 0x06, 0x07, 0x08}), 40);
        const ReportTable t = Report(lines.Build());
        ASSERT_TRUE(t.ok);
        QStringList payload;
        for (const ReportRow &r : t.rows)
            payload << r.cells[kPayload];
        // Compares beginnings, since the value after the colon is not under test here.
        auto has = [&](const char *prefix) {
            for (const QString &p : payload)
                if (p.startsWith(prefix))
                    return true;
            return false;
        };
        EXPECT_TRUE(has(c.byte1)) << payload.join(" | ").toStdString();
        EXPECT_TRUE(has(c.byte2)) << payload.join(" | ").toStdString();
        EXPECT_TRUE(has("Byte3 [5:0]Gen 4 TxFFE Setting: "));
    }
}

TEST_F(SbChannelReportTest, Thunderbolt3AndUsb4v1RegisterRows)
{
    SetFlag(SbChannel::kDetail, true);
    struct Case {
        uint16_t rules;
        uint8_t reg;
        std::vector<uint8_t> data;
        const char *row;
    };
    // Where a row shows a bit, it can be traced to the data: 85h has bit 7 set, 30h and 25h have
    // bit 5 set, and E4h has 11b in its top two bits. Rules 0 means neither kTbt3 nor kUsb4v2,
    // which is USB4 1.0.
    const Case cases[] = {
        {SbChannel::kTbt3, 0x00, {1, 2, 3}, "      [23:0]ee_clc_vendor_id"},
        {SbChannel::kTbt3, 0x0A, {0x85}, "      [7]hvreq: 1"},
        {SbChannel::kTbt3, 0x0C, {0x01, 0x30}, "      [5]link_20g_supported: 1"},
        {SbChannel::kTbt3, 0x11, {0, 0, 0, 0, 0, 0, 0, 0x25}, "      [5]data_register_select: MSG_OUT_RDATA"},
        {0, 0x0D, {0x9A}, "      [7]New Request (Lane 0): 1"},
        {0, 0x0F, {1, 2, 3, 4}, "Byte3 [7:0]Major Version MSB: 04"},
        {SbChannel::kUsb4v2, 0x05, {0xE4}, "      [7:6]Enable Scrambler Re-Sync (ESRS) Gen 4: 11b"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        // Assigns the whole flag word rather than one bit, so the rules of the previous case do
        // not linger.
        host.Cfg().wDecoderFlags = uint16_t(SbChannel::kSet | SbChannel::kRxLine | SbChannel::kDetail | c.rules);
        // The length byte is derived from the data: three bytes give 83h, eight give 88h.
        std::vector<uint8_t> payload{c.reg, uint8_t(0x80 | c.data.size())};
        payload.insert(payload.end(), c.data.begin(), c.data.end());
        Lines lines;
        lines.tx.AddBytes(Transaction(0x01, payload), 2);
        const ReportTable t = Report(lines.Build());
        ASSERT_TRUE(t.ok);
        QStringList rows;
        for (const ReportRow &r : t.rows)
            rows << r.cells[kPayload];
        // The reader trims cells, so the leading spaces of the expected row are trimmed as well.
        EXPECT_TRUE(rows.contains(QString(c.row).trimmed())) << rows.join(" | ").toStdString();
    }
}

} // namespace
