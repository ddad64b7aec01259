// The ULPI plug-in as a host loads it: what its exports describe, the bus decoder's rules as one
// table of generated captures in ULPI and USB mode (USB packets from usb_packets.py, whose CRCs
// come from crcmod), labels, both report layouts as testing/report's Python reader reads them,
// and the bus bytes of its records against sigrok's parallel decoder on the same capture.
#include "plugins/dec_ulpi/tests/UlpiBus.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/python/RunPython.h"
#include "testing/report/ReportReader.h"
#include "testing/sigrok/SigrokCli.h"
#include "testing/RequireOrSkip.h"
#include "testing/TimeFactor.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace UlpiBus;

namespace {

constexpr uint64_t kRate = 240000000; // 60 MHz clock, two samples a phase

// One published record. The top four bits of code give its kind, which is what the tests sort by;
// position is a sample number on the same scale as the edges a Writer reports, so the two can be
// compared directly.
struct Rec {
    uint32_t code;
    int64_t position;
};

// Keeps the records whose top four bits equal kind, in their original order, so an index into the
// result counts occurrences in time.
std::vector<Rec> ofKind(const std::vector<Rec> &records, uint32_t kind)
{
    std::vector<Rec> out;
    for (const Rec &r : records)
        if (r.code >> 28 == kind)
            out.push_back(r);
    return out;
}

// The packets of usb_packets.py by name.
std::map<std::string, std::vector<uint8_t>> usbPackets()
{
    const jxtest::PythonRun run = jxtest::RunPythonScript("plugins/dec_ulpi/tests/usb_packets.py");
    // EXPECT and not ASSERT, because gtest's ASSERT macros need a function returning void. After a
    // failed run the map may lack names, and at() on a missing name throws.
    EXPECT_TRUE(run.ok()) << run;
    std::map<std::string, std::vector<uint8_t>> packets;
    for (const QByteArray &line : run.out.split('\n')) {
        // A line is a name followed by hex bytes, so fewer than two words, as in the empty piece
        // after the last newline, is no packet. If a name came twice, the later line would win.
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() < 2)
            continue;
        std::vector<uint8_t> bytes;
        for (int i = 1; i < words.size(); ++i)
            bytes.push_back(uint8_t(words[i].toUInt(nullptr, 16)));
        packets[words[0].toStdString()] = bytes;
    }
    return packets;
}

// A transmitted packet: the TX CMD carries the PID (40h | PID code), then the rest. The decoder
// follows the buffer four clocks behind the accepted TX CMD, so a short packet (a token, a
// handshake) has the PHY hold NXT low for its SYNC time before the link's STP can follow.
Writer &transmitPacket(Writer &w, const std::vector<uint8_t> &packet)
{
    const int sync = packet.size() <= 3 ? 3 : 0;
    // Only the low nibble of the PID byte fits in the TX CMD: 69h becomes 49h and the check nibble
    // is dropped. The packet must not be empty, since its first byte is read and skipped
    // unconditionally.
    return w.Transmit(uint8_t(0x40 | (packet[0] & 15)), std::vector<uint8_t>(packet.begin() + 1, packet.end()), 0, sync);
}

} // namespace

// Drives the loaded plug-in for the tests below. Mode selects the bus or USB view, Records decodes
// a written bus and returns what was published, and Label and Widths read back the text and the
// column widths the plug-in offers.
class UlpiPluginTest : public PluginHostFixture
{
protected:
    UlpiPluginTest() : PluginHostFixture("dec_ulpi", kRate) {}

    // Replaces bits 8 to 11 of word 0 and leaves the rest alone: with the default 30000000h,
    // Mode(1) gives 30000100h. It has to come before the run that should use it.
    void Mode(uint32_t mode) { host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~0xF00u) | mode << 8; }
    std::vector<Rec> Records(const Writer &w, uint64_t rate = kRate)
    {
        return Published(Run(w.ToCapture(), rate));
    }
    // The published views with the closing record, which the count leaves out.
    std::vector<Rec> Published(int n)
    {
        // A run returning n leaves n + 1 readable entries, so the loop includes index n. With n =
        // 0 there is no closing record either and nothing is read.
        std::vector<Rec> out;
        EXPECT_EQ(size_t(n), host.Codes().size());
        for (int i = 0; i <= n && n > 0; ++i)
            out.push_back({host.Cfg().pCodes[i], host.Cfg().pPositions[i]});
        // Neighbouring records may share a position but may not go backwards.
        for (size_t i = 1; i < out.size(); ++i)
            EXPECT_GE(out[i].position, out[i - 1].position) << "positions go back at record " << i;
        return out;
    }
    QString Label(uint32_t code)
    {
        // The return value is ignored on purpose of getting the text alone; LabelsThroughDataConv
        // checks that value separately.
        char text[128] = {};
        host.Bind().DataConv(&host.Cfg(), code, text, sizeof text);
        return QString::fromLatin1(text);
    }
    // The identity field carries the address of the plug-in's width table, readable here because
    // the plug-in lives in the same process. The table's contents change when a run rewrites it
    // for the other mode, so a test that compares before and after copies it into a vector first.
    const int32_t *Widths() { return reinterpret_cast<const int32_t *>(uintptr_t(host.Info().u64Identity)); }
};

TEST_F(UlpiPluginTest, ExportsDescribeThePlugin)
{
    const _JXPLUGIN info = host.Info();
    // Nineteen widths and a closing zero: Transmit, Command, sixteen data columns and Information.
    // The Clock column named in ReportColumns has no entry of its own.
    std::vector<int32_t> ulpiWidths = {70, 150};
    ulpiWidths.insert(ulpiWidths.end(), 16, 50);
    ulpiWidths.push_back(200);
    ulpiWidths.push_back(0);
    EXPECT_EQ(std::vector<int32_t>(Widths(), Widths() + 20), ulpiWidths);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 12u);
    EXPECT_EQ(info.iSecondary, 12);
    EXPECT_STREQ(info.szName, "ULPI");
    EXPECT_EQ(host.DisplayName(), "ULPI");
    EXPECT_EQ(host.Bind().GetPluginInfo(nullptr), 0);
    EXPECT_EQ(host.Bind().GetQuickSetInfo, nullptr);
    EXPECT_EQ(host.Bind().InitProc, nullptr);
    // A channel name joins the mapped line and the input's own name. Input 5 is D1, because the
    // data lines start at input 4, and index 12 lies past the twelve inputs and gives an empty
    // name.
    host.Cfg().iChannelMap[5] = 9;
    EXPECT_EQ(host.ChannelName(5), "9 D1");
    EXPECT_EQ(host.ChannelName(0), "0 CLK");
    EXPECT_EQ(host.ChannelName(12), "");
    EXPECT_EQ(host.ReportColumns(),
              "Clock,Transmit,Command,D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15,Information");
    Mode(1);
    EXPECT_EQ(host.ReportColumns(), "Clock,PID,D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15,CRC,Information");
    // A mode that is neither 0 nor 1 leaves just the Clock column.
    Mode(2);
    EXPECT_EQ(host.ReportColumns(), "Clock");

    for (int w = 0; w < 3; ++w)
        host.Cfg().dwSettings[w] = 0xFFFFFFFFu;
    host.Cfg().wDecoderFlags = 0x40;
    host.Cfg().iDlgResult = 7;
    ASSERT_TRUE(host.DefaultSettings());
    EXPECT_EQ(host.Cfg().dwSettings[0], 0x30000000u);
    EXPECT_EQ(host.Cfg().dwSettings[1], 0x82154000u);
    EXPECT_EQ(host.Cfg().dwSettings[2], 0u);
    EXPECT_EQ(host.Cfg().dwInputCount, 12u);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(host.Cfg().iChannelMap[i], i);
    EXPECT_EQ(host.Cfg().wDecoderFlags, 0x40);
    EXPECT_EQ(host.Cfg().iDlgResult, 7);
}

// The bus decoder's rules, one generated capture each.
TEST_F(UlpiPluginTest, UlpiModeRules)
{
    {
        SCOPED_TRACE("TX CMD 41h after two waits, three bytes, STP");
        Writer w;
        w.Idle(4).Transmit(0x41, {0x11, 0x22, 0x33}, 2).Idle(4);
        // The four idle edges are 0 to 3, the command waits on 4 and 5 and is accepted on 6, so
        // the bytes fall on edges 7 to 9 and STP on 10.
        const std::vector<Rec> r = Records(w);
        const std::vector<Rec> commands = ofKind(r, 0xF), data = ofKind(r, 0xE);
        ASSERT_EQ(commands.size(), 1u);
        // Reading F3100041h from the top: F is a command, 3 its type, bit 20 marks the transmit
        // direction and the low byte is the bus value. Data codes also hold the byte's index from
        // bit 8 up, so the second byte, 22h, gives E3100122h.
        EXPECT_EQ(commands[0].code, 0xF3100041u);
        EXPECT_EQ(commands[0].position, w.Edges()[5]); // the edge before the accepting edge (6)
        ASSERT_EQ(data.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(data[size_t(k)].code, 0xE3100000u | uint32_t(k) << 8 | uint32_t(0x11 * (k + 1))) << k;
            EXPECT_EQ(data[size_t(k)].position, w.Edges()[size_t(7 + k)]) << k;
        }
        // Looked up by its edge and not by its kind, since A0000000h also marks other places, such
        // as the edge after a clock stop.
        const auto stp = std::find_if(r.begin(), r.end(), [&](const Rec &x) { return x.position == w.Edges()[10]; });
        ASSERT_NE(stp, r.end());
        EXPECT_EQ(stp->code, 0xA0000000u);
        EXPECT_EQ(Label(commands[0].code), "PID: 01(41h)");
    }
    {
        SCOPED_TRACE("DIR rising with NXT low");
        Writer w;
        w.Idle(4).RxCmd(0x2E).Idle(4);
        const std::vector<Rec> r = Records(w);
        const std::vector<Rec> turns = ofKind(r, 0xD), commands = ofKind(r, 0xF);
        ASSERT_EQ(turns.size(), 2u);
        EXPECT_EQ(turns[0].position, w.Edges()[4]);
        ASSERT_EQ(commands.size(), 1u);
        // The mask keeps the direction bit and the bus byte: bit 20 has to be clear for a command
        // from the PHY, and the remaining bits are left unchecked.
        EXPECT_EQ(commands[0].code & 0x001000FF, 0x2Eu) << std::hex << commands[0].code;
        EXPECT_EQ(commands[0].position, w.Edges()[5]);
        EXPECT_EQ(Label(turns[0].code), "TURN");
        EXPECT_EQ(Label(commands[0].code), "2Eh");
    }
    {
        SCOPED_TRACE("92 idle edges");
        Writer w;
        w.Idle(2).Transmit(0x40, {0x01}).Idle(92).Transmit(0x40, {0x02}).Idle(3);
        const std::vector<Rec> marks = ofKind(Records(w), 0xC);
        // The first command is accepted on edge 2, its byte follows on 3 and STP on 4, so the mark
        // belongs to edge 5, the first idle one. The idle stretches of 2 and 3 edges at the ends
        // give no mark.
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0].position, w.Edges()[5]);
    }
    {
        SCOPED_TRACE("command types");
        Writer w;
        w.Idle(3);
        w.RegisterWrite(0xAF, 0x01).RegisterWrite(0x85, 0x02).RegisterRead(0xEF, 0x03).RegisterRead(0xC7, 0x04);
        w.Transmit(0x50, {}).Idle(3);
        std::vector<uint32_t> types;
        for (const Rec &c : ofKind(Records(w), 0xF))
            if (c.code >> 20 & 1)
                types.push_back(c.code >> 24 & 7);
        EXPECT_EQ(types, (std::vector<uint32_t>{4, 5, 6, 7, 0}));
        EXPECT_EQ(Label(0xF5100085u), "REGW: 05(85h)");
        EXPECT_EQ(Label(0xF2100040u), "NOPID: (40h)");
        EXPECT_EQ(Label(0xF4100000u | 0xAF), "EXTW: (AFh)");
    }
    {
        SCOPED_TRACE("two clock stops");
        Writer w(2, 300000);
        w.Idle(5).StopClock(240000).Idle(5);
        const std::vector<Rec> r = Records(w);
        std::vector<uint32_t> gaps;
        // The gap at the start of the capture has its own code, 80000000h, while a later one gets
        // 70000000h. Either must be followed by an A0000000h record, so the bound is asserted
        // before reading the next entry.
        for (size_t i = 0; i < r.size(); ++i)
            if (r[i].code == 0x80000000u || r[i].code == 0x70000000u) {
                gaps.push_back(r[i].code);
                ASSERT_LT(i + 1, r.size());
                EXPECT_EQ(r[i + 1].code, 0xA0000000u);
            }
        EXPECT_EQ(gaps, (std::vector<uint32_t>{0x80000000u, 0x70000000u}));
        EXPECT_EQ(Label(0x80000000u), "STARTUP");
    }
    {
        SCOPED_TRACE("100 MHz: a 20,000-sample gap");
        // The limit is inclusive: 19,999 samples give no gap record and 20,000 samples, 200 µs at
        // this rate, give one. The stop itself is written two samples shorter than the interval
        // being tested.
        for (int64_t interval : {19999, 20000}) {
            Writer w(2, 10);
            w.Idle(5).StopClock(interval - 2).Idle(5);
            const std::vector<Rec> r = Records(w, 100000000);
            EXPECT_EQ(ofKind(r, 0x8).size(), interval >= 20000 ? 1u : 0u) << interval;
        }
    }
}

// Records of a capture without changes, a stop at the first change, nothing to decode.
TEST_F(UlpiPluginTest, QuietStoppedAndEmptyCaptures)
{
    const Capture quiet = Capture::FromLevels({}, 5000);
    // The run returns 2 and the closing record makes three, the last of them at the capture's end.
    const std::vector<Rec> three = Published(Run(quiet, kRate));
    ASSERT_EQ(three.size(), 3u);
    for (const Rec &r : three)
        EXPECT_EQ(r.code, 0xA0000000u);
    EXPECT_EQ(three.back().position, 5000);

    host.Cfg().dwSettings[0] |= 0x100; // USB widths, if the table were rewritten
    Writer w;
    w.Idle(20);
    // Copied before the stopped run, because Widths points into the live table. USB mode is
    // already chosen, so an unchanged copy shows that a stopped run leaves the ULPI widths in
    // place.
    const std::vector<int32_t> before(Widths(), Widths() + 21);
    host.StopAfterSamples(2);
    EXPECT_EQ(Run(w.ToCapture(), kRate), 0);
    EXPECT_EQ(std::vector<int32_t>(Widths(), Widths() + 21), before);
    host.StopAfterSamples(0);

    host.Cfg().dwSettings[0] &= ~0x100u;
    // A data check answering 1 ends the run with no records, yet the report must still hold its
    // header with all nineteen columns and no rows.
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(Run(w.ToCapture(), kRate), 0);
    const ReportTable header = ReadReport(host.Report());
    EXPECT_TRUE(header.ok);
    EXPECT_EQ(header.columns.size(), 19);
    EXPECT_TRUE(header.rows.empty());
    // Cleared so that the zero result below comes from the channel map and not from this callback.
    host.Cfg().pfnDataCheck = nullptr;

    // A channel outside the capture: nothing decoded.
    host.Cfg().iChannelMap[7] = 16;
    EXPECT_EQ(Run(w.ToCapture(), kRate), 0);
}

// USB mode: the carried packets' fields, with positions in order.
TEST_F(UlpiPluginTest, UsbModePackets)
{
    const auto packets = usbPackets();
    ASSERT_EQ(packets.count("sof"), 1u);
    Mode(1);
    Writer w;
    w.Idle(20).Receive(packets.at("sof")).Idle(30);
    w.Receive(packets.at("in")).Idle(30);
    w.Receive(packets.at("data0")).Idle(30);
    transmitPacket(w, packets.at("ack")).Idle(30);
    transmitPacket(w, packets.at("setup")).Idle(30);
    transmitPacket(w, packets.at("data1")).Idle(30);
    w.Receive(packets.at("sof7ff")).Idle(30);
    const std::vector<Rec> r = Records(w);
    // Collects one field's values in the order sent. Bits 20 to 23 of an E3h record select the
    // field and the low sixteen bits hold its value: E3A007FFh is field A, value 7FFh.
    auto values = [&](uint32_t field) {
        std::vector<uint32_t> v;
        for (const Rec &x : r)
            if (x.code >> 24 == 0xE3 && (x.code >> 20 & 0xF) == field)
                v.push_back(x.code & 0xFFFF);
        return v;
    };
    // The dump is attached as a trace, so a failing check below prints the whole record list. The
    // longest entry needs 31 characters with its terminator, which fits the 40.
    std::string dump;
    for (const Rec &x : r) {
        char t[40];
        std::snprintf(t, sizeof t, "%08X@%lld ", x.code, (long long)x.position);
        dump += t;
    }
    SCOPED_TRACE(dump);
    EXPECT_EQ(values(0xA), (std::vector<uint32_t>{0x2C3, 0x7FF}));
    // Address and endpoint come from the two tokens in sending order, 5 and 1 from the IN packet,
    // then 0 and 0 from the SETUP packet.
    EXPECT_EQ(values(0xE), (std::vector<uint32_t>{5, 0}));
    EXPECT_EQ(values(0xC), (std::vector<uint32_t>{1, 0}));
    // The CRC5 records as the packets carry them.
    EXPECT_EQ(values(0x8), (std::vector<uint32_t>{uint32_t(packets.at("sof")[2] >> 3), uint32_t(packets.at("in")[2] >> 3),
                                                  uint32_t(packets.at("setup")[2] >> 3), uint32_t(packets.at("sof7ff")[2] >> 3)}));
    const std::vector<uint8_t> &d0 = packets.at("data0");
    const std::vector<uint32_t> crc16 = values(0x6);
    // Indexing an empty vector would be undefined, hence the ASSERT. The packet sends its CRC16
    // low byte first: DDh then 94h make 94DDh.
    ASSERT_FALSE(crc16.empty());
    EXPECT_EQ(crc16[0], uint32_t(d0[d0.size() - 2] | d0[d0.size() - 1] << 8));
    EXPECT_GE(ofKind(r, 0xF).size(), 5u);
    EXPECT_GE(ofKind(r, 0x9).size(), 5u);
    EXPECT_EQ(Label(0xE3A007FFu), "FN: 7FF");
    // The low nibble of 69h, 9, names the PID, and the label prints the high nibble, 6. The
    // report's DATA0: C comes from C3h in the same way.
    EXPECT_EQ(Label(0xE3200069u), "PID_IN: 6");
    EXPECT_EQ(Label(0xE3E00005u), "ADDR: 05");
    EXPECT_EQ(Label(0x90000000u), "EOP");
    EXPECT_EQ(Label(0xF0000000u), "SYNC");
}

// Records that show nothing, and the labels' colours from the items.
TEST_F(UlpiPluginTest, LabelsThroughDataConv)
{
    Writer w;
    w.Idle(3);
    Run(w.ToCapture(), kRate);
    for (uint32_t code : {0x70000000u, 0xA0000000u, 0xC0000000u}) {
        char text[32] = {};
        EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), code, text, sizeof text), 0) << std::hex << code;
        EXPECT_STREQ(text, "Idle");
        EXPECT_EQ(host.Cfg().dwLabelStyle, 0u);
    }
    char text[32] = {};
    // A turn is the contrast to the three codes above: DataConv returns 1 and sets a label style.
    EXPECT_EQ(host.Bind().DataConv(&host.Cfg(), 0xD0000000u, text, sizeof text), 1);
    EXPECT_EQ(host.Cfg().dwLabelStyle, 24u);
    // The two data codes carry the same byte, 12h, and differ in bit 20 alone, so it is the
    // direction that has to change the colour.
    const DecodeLabel turn = host.Label(0xD0000000u), txData = host.Label(0xE0100012u), rxData = host.Label(0xE0000012u);
    EXPECT_NE(txData.fillColor, rxData.fillColor); // items 2 and 4
    EXPECT_EQ(txData.text, "12");
    EXPECT_NE(turn.fillColor, txData.fillColor);
}

// Both report layouts through the independent reader.
TEST_F(UlpiPluginTest, ReportLayouts)
{
    {
        Writer w;
        std::vector<uint8_t> twenty;
        // The bytes run from A0h to B3h. A row holds sixteen, so the first ends with AFh and the
        // remaining four open a second row, whose fifth data cell stays empty.
        for (int i = 0; i < 20; ++i)
            twenty.push_back(uint8_t(0xA0 + i));
        w.Idle(4).Transmit(0x41, twenty).RxCmd(0x2E).Idle(3);
        Run(w.ToCapture(), kRate);
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(t.ok);
        // One column fewer than ReportColumns lists, because the reader keeps the clock apart, in
        // each row's clock.
        ASSERT_EQ(t.columns.size(), 19);
        ASSERT_GE(t.rows.size(), 3u);
        const ReportRow &first = t.rows[0];
        EXPECT_EQ(first.cells[0], "Tx");
        EXPECT_EQ(first.cells[1], "PID: 01(41h)");
        EXPECT_EQ(first.cells[2], "A0");
        EXPECT_EQ(first.cells[17], "AF");
        EXPECT_EQ(first.cells[18], "AF");
        const ReportRow &second = t.rows[1];
        EXPECT_EQ(second.cells.mid(2, 4), (QStringList{"B0", "B1", "B2", "B3"}));
        EXPECT_EQ(second.cells[6], "");
        const ReportRow &third = t.rows[2];
        EXPECT_EQ(third.cells[0], "Rx");
        EXPECT_EQ(third.cells[1], "2Eh");
        // With no waits the command is accepted on edge 4, and the row takes its record's
        // position, one edge earlier.
        EXPECT_EQ(first.clock, w.Edges()[3]);
    }
    {
        const auto packets = usbPackets();
        Mode(1);
        Writer w;
        w.Idle(20).Receive(packets.at("in")).Idle(30).Receive(packets.at("data0")).Idle(30);
        Run(w.ToCapture(), kRate);
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.columns.first(), "PID");
        ASSERT_GE(t.rows.size(), 2u);
        EXPECT_EQ(t.rows[0].cells[0], "IN: 6");
        EXPECT_EQ(t.rows[0].cells[1], "ADDR: 05");
        EXPECT_EQ(t.rows[0].cells[2], "ENDP: 1");
        // The CRC5 fills the top five bits of the token's last byte, so a shift by three yields
        // it, printed as two upper-case hex digits.
        EXPECT_EQ(t.rows[0].cells[17], "CRC5: " + QString("%1").arg(packets.at("in")[2] >> 3, 2, 16, QChar('0')).toUpper());
        EXPECT_EQ(t.rows[1].cells[0], "DATA0: C");
        EXPECT_EQ(t.rows[1].cells.mid(1, 8), (QStringList{"80", "06", "00", "01", "00", "00", "40", "00"}));
        EXPECT_EQ(t.rows[1].cells[17], "CRC16: 94DD");
        // The run in USB mode has rewritten the table: PID, then seventeen equal columns for the
        // data and the CRC, Information and the closing zero.
        const std::vector<int32_t> usbWidths = {100, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 200, 0};
        EXPECT_EQ(std::vector<int32_t>(Widths(), Widths() + 20), usbWidths);
    }
}

// sigrok's parallel decoder (clock on channel 0, D0-D7 on 4-11, rising edge) reads the bytes our
// records carry at the same clock edges.
TEST_F(UlpiPluginTest, BusBytesAgreeWithSigrokParallel)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    Writer w;
    // Transmits, both register directions, an RX CMD and a received packet are mixed here so that
    // bytes driven by either side of the bus are compared.
    w.Idle(4).Transmit(0x41, {0x11, 0x22, 0x33}, 2).RegisterWrite(0x85, 0x5A).RegisterRead(0xC7, 0x3C);
    w.RxCmd(0x2E).Receive({0x69, 0x85, 0x60}, 0x1E).Transmit(0x4B, {0x01, 0x02, 0x03, 0x04}, 1).Idle(100);
    QTemporaryDir dir;
    QFile raw(dir.filePath("ulpi.bin"));
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write(w.ToRaw(100));
    raw.close();
    // Debian's parallel decoder aborts in Python's finalisation after writing everything
    // ("bool_dealloc"), so its output is read whatever its exit code.
    QProcess p;
    p.start(QStandardPaths::findExecutable("sigrok-cli"),
            SigrokRawInput(raw.fileName(), kRate, 16) +
                QStringList{"-P", "parallel:clk=0:d0=4:d1=5:d2=6:d3=7:d4=8:d5=9:d6=10:d7=11:clock_edge=rising", "-A",
                            "parallel=items", "--protocol-decoder-samplenum"});
    ASSERT_TRUE(p.waitForFinished(jx::test::HangBound()));
    const QByteArray err = p.readAllStandardError();
    ASSERT_TRUE(p.exitCode() == 0 || err.contains("bool_dealloc")) << err.toStdString();
    // Keyed by the sample where an item starts, so that a record's position finds its counterpart
    // directly.
    std::map<int64_t, uint32_t> theirs;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        SigrokAnnotation a;
        bool ok = false;
        if (ParseSigrokAnnotation(QString::fromUtf8(line).trimmed(), &a)) {
            // Text that does not parse as hex is left out, not stored as zero.
            const uint32_t v = a.text.toUInt(&ok, 16);
            if (ok)
                theirs[a.start] = v;
        }
    }
    // Shows that the output was really parsed before anything is compared with it.
    ASSERT_GT(theirs.size(), 30u);
    const std::vector<Rec> r = Records(w);
    int compared = 0;
    for (const Rec &x : r) {
        // Turn, data and command records carry the bus byte in their low eight bits. The other
        // kinds mark idle stretches, gaps or ends and have no byte to compare.
        const uint32_t kind = x.code >> 28;
        if (kind != 0xD && kind != 0xE && kind != 0xF)
            continue;
        ASSERT_EQ(theirs.count(x.position), 1u) << "no sigrok item at " << x.position;
        EXPECT_EQ(theirs.at(x.position), x.code & 0xFF) << std::hex << x.code << " at " << std::dec << x.position;
        ++compared;
    }
    // Without a minimum, a decode that published no such records would pass the loop unnoticed.
    EXPECT_GT(compared, 12);
}
