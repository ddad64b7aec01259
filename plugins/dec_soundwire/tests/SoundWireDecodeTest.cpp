// The SoundWire plug-in as a host loads it, on bus traffic written from the frame description:
// sync found and lost, the control words of Ping, Read, Write and reserved opcodes in their label
// and detail records, parity, the data delay, frame shapes from the settings and from
// frame-control writes, the decode range, the entry points and the outside host's streams.
#include "plugins/dec_soundwire/tests/SoundWireBus.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iomanip>
#include <sstream>

using namespace SoundWireBus;

namespace {

constexpr uint64_t kRate = 100000000; // 10 ns a sample: the default delay of 40 ns is 4 samples
constexpr int kHalf = 10;
constexpr int kLag = 3;

constexpr uint32_t kControl = 0x01002820; // the built-in defaults
uint32_t code(uint32_t kind, uint32_t value) { return kind << 24 | (value & 0xFFFFFF); }

std::string dump(const std::vector<Record> &r)
{
    std::ostringstream s;
    for (const Record &x : r)
        s << std::hex << std::setw(8) << std::setfill('0') << x.first << std::dec << " @" << x.second << "\n";
    return s.str();
}

uint32_t frameShape(int rows0, int cols0, int rows1, int cols1)
{
    return uint32_t(cols0) << 27 | uint32_t(rows0) << 18 | uint32_t(cols1) << 13 | uint32_t(rows1) << 4;
}

// The records one decoded frame gives, each at its label position (the detail records carry the
// same codes at the frame's row 0).
std::vector<Record> frameRecords(const Writer &w, size_t k, const ControlWord &cw)
{
    const FrameInfo &f = w.Frames()[k];
    auto at = [&](int row) { return w.BitEdge(k, row, 0); };
    std::vector<Record> r;
    r.push_back({code(0x01, cw.preq), at(0)});
    r.push_back({code(0x02, cw.opcode), at(1)});
    if (cw.opcode == 0) {
        r.push_back({code(0x03, cw.reservedBit), at(4)});
        r.push_back({code(0x04, cw.ssp), at(5)});
        r.push_back({code(0x05, cw.breq), at(6)});
        r.push_back({code(0x06, cw.brel), at(7)});
        for (int k2 = 0; k2 < 8; ++k2)
            r.push_back({code(0x0A + k2, cw.status[11 - k2]), at(8 + 2 * k2)});
    } else if (cw.opcode == 2 || cw.opcode == 3) {
        r.push_back({code(0x17, cw.devAddr), at(4)});
        r.push_back({code(0xC0, cw.regAddr), at(8)});
    } else {
        r.push_back({code(0x03, cw.reserved20), at(4)});
    }
    r.push_back({code(0x07, cw.staticSync), at(24)});
    r.push_back({code(0x08, cw.phy), at(32)});
    if (cw.opcode == 0) {
        for (int k2 = 0; k2 < 4; ++k2)
            r.push_back({code(0x12 + k2, cw.status[3 - k2]), at(33 + 2 * k2)});
    } else if (cw.opcode == 2 || cw.opcode == 3) {
        r.push_back({code(0xB0, cw.regData), at(33)});
    } else {
        r.push_back({code(0x03, cw.reserved8), at(33)});
    }
    r.push_back({code(0x09, f.dynamicValue), at(41)});
    r.push_back({code(0xD0, uint32_t(f.par) | uint32_t(f.parity) << 1), at(45)});
    r.push_back({code(0xE0, cw.nak), at(46)});
    r.push_back({code(0xF0, cw.ack), at(47)});
    const int64_t end = f.rows > 48 ? at(48) : w.BitEdge(k, f.rows - 1, f.columns - 1);
    r.push_back({code(0xA4, cw.nak * 2 + cw.ack), end});
    return r;
}

ControlWord ping()
{
    ControlWord cw;
    cw.status[0] = 1;
    cw.status[3] = 2;
    cw.status[11] = 3;
    cw.ssp = 1;
    return cw;
}

ControlWord write(uint32_t dev, uint32_t addr, uint32_t data)
{
    ControlWord cw;
    cw.opcode = 3;
    cw.devAddr = dev;
    cw.regAddr = addr;
    cw.regData = data;
    return cw;
}

ControlWord read(uint32_t dev, uint32_t addr, uint32_t data)
{
    ControlWord cw = write(dev, addr, data);
    cw.opcode = 2;
    return cw;
}

} // namespace

class SoundWireTest : public PluginHostFixture
{
protected:
    SoundWireTest() : PluginHostFixture("dec_soundwire", kRate) {}

    // All published labels, the final terminator included.
    std::vector<Record> Labels(const Capture &c, uint64_t rate = kRate)
    {
        m_count = Run(c, rate);
        std::vector<Record> r;
        const _PLUGINCFG &cfg = host.Cfg();
        if (!cfg.pCodes)
            return r;
        for (int i = 0; i <= m_count; ++i)
            r.emplace_back(cfg.pCodes[i], cfg.pPositions[i]);
        return r;
    }
    void Settings(uint32_t control, uint32_t shape = 0x10C04300)
    {
        host.Cfg().dwSettings[0] = control;
        host.Cfg().dwSettings[4] = shape;
    }
    // The labels a synchronised run of frames 1.. gives, with the sync marker and terminators.
    std::vector<Record> Expected(const Writer &w, const std::vector<ControlWord> &words)
    {
        std::vector<Record> r;
        r.push_back({code(0xA5, 0), w.Edges().front()});
        for (size_t k = 0; k < words.size(); ++k) {
            const auto f = frameRecords(w, k + 1, words[k]);
            r.insert(r.end(), f.begin(), f.end());
        }
        const int64_t e = w.Edges().back(), d = kHalf;
        if (d < w.End() - e)
            r.push_back({0, e + d});
        r.push_back({0, w.End()});
        return r;
    }

    int m_count = 0;
};

// Frames of each shape the settings may give: Ping, Read, Write and a reserved opcode, in the
// label records at their rows and in the count Analysis reports.
TEST_F(SoundWireTest, ControlWordsOfEveryShape)
{
    const int shapes[][2] = {{48, 2}, {64, 2}, {48, 4}, {50, 6}, {256, 16}, {96, 8}};
    for (const auto &s : shapes) {
        SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
        Settings(kControl, frameShape(s[0], s[1], 48, 2));
        Writer w(kHalf, kLag);
        w.SyncFrame(s[0], s[1]);
        ControlWord reserved;
        reserved.opcode = 5;
        reserved.reserved20 = 0xA5A5A;
        reserved.reserved8 = 0x3C;
        const std::vector<ControlWord> words = {ping(), read(4, 0x0044, 0x5A), write(11, 0x1234, 0xC3), reserved,
                                                ping()};
        for (const ControlWord &cw : words)
            w.Frame(s[0], s[1], cw, [](int r, int c) { return (r * 7 + c * 3) % 5 == 0; });
        const auto got = Labels(w.Finish());
        const auto want = Expected(w, words);
        EXPECT_EQ(got, want) << dump(got) << "--- want\n" << dump(want);
        EXPECT_EQ(m_count, int(want.size()) - 1);
    }
}

TEST_F(SoundWireTest, NoStaticSyncGivesOneMarkerAndTheTerminators)
{
    Writer w(kHalf, kLag);
    ControlWord cw;
    cw.staticSync = 0x00;
    for (int i = 0; i < 4; ++i)
        w.Frame(48, 2, cw);
    const auto got = Labels(w.Finish());
    // The marker at the first decoded edge; no synchronised edge: the first terminator at 0.
    const std::vector<Record> want = {{code(0xA5, 0), w.Edges().front()}, {0, 0}, {0, w.End()}};
    EXPECT_EQ(got, want) << dump(got);
    EXPECT_EQ(m_count, 2);
}

TEST_F(SoundWireTest, NoClockEdgeGivesTheTwoTerminators)
{
    const Capture c = Capture::FromLevels({{5, kData, true}}, 1000);
    const auto got = Labels(c);
    EXPECT_EQ(got, (std::vector<Record>{{0, 0}, {0, 1000}}));
    EXPECT_EQ(m_count, 1);
}

TEST_F(SoundWireTest, StaticSyncB0DropsSyncAfterItsFrame)
{
    Writer w(kHalf, kLag);
    w.SyncFrame(48, 2);
    ControlWord bad = ping();
    bad.staticSync = 0xB0;
    w.Frame(48, 2, ping());
    w.Frame(48, 2, bad);
    // Zero bits: no 0xB1 is found again.
    ControlWord quiet;
    quiet.staticSync = 0;
    quiet.ack = 0;
    w.Frame(48, 2, quiet);
    const auto got = Labels(w.Finish());
    std::vector<Record> want;
    want.push_back({code(0xA5, 0), w.Edges().front()});
    for (size_t k : {size_t(1), size_t(2)}) {
        const auto f = frameRecords(w, k, k == 1 ? ping() : bad);
        want.insert(want.end(), f.begin(), f.end());
    }
    // The marker at the first edge after the frame that lost sync.
    const int64_t firstAfter = w.BitEdge(3, 0, 0);
    want.push_back({code(0xA5, 0), firstAfter});
    const int64_t e = w.BitEdge(2, 47, 1);
    want.push_back({0, e + kHalf});
    want.push_back({0, w.End()});
    EXPECT_EQ(got, want) << dump(got);
}

// The data line is sampled the set delay after each edge: a change exactly that late counts
// for the edge, one sample later does not; a delay of 0 samples at the edge itself.
TEST_F(SoundWireTest, DataDelayDecidesWhichChangeAnEdgeSees)
{
    struct Case {
        int delayNs, lag;
        bool decodes;
    } cases[] = {{40, 4, true}, {40, 5, false}, {0, 0, true}, {0, 1, false}, {30, 2, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.delayNs) + " ns, lag " + std::to_string(c.lag));
        Settings((kControl & ~0xFF00u) | uint32_t(c.delayNs) << 8);
        Writer w(kHalf, c.lag);
        w.SyncFrame(48, 2);
        w.Frame(48, 2, read(1, 0x0040, 0x11));
        const auto got = Labels(w.Finish());
        if (c.decodes) {
            EXPECT_EQ(got, Expected(w, {read(1, 0x0040, 0x11)})) << dump(got);
        } else {
            // Every bit is then taken from the edge before: no 0xB1 appears where the decoder
            // looks, or the words differ.
            EXPECT_NE(got, Expected(w, {read(1, 0x0040, 0x11)}));
        }
    }
}

TEST_F(SoundWireTest, ParityBitAgainstTheComputedParity)
{
    for (int forced : {0, 1}) {
        Writer w(kHalf, kLag);
        w.SyncFrame(48, 2);
        ControlWord cw = read(2, 0x0100, 0x7E);
        cw.par = forced;
        w.Frame(48, 2, cw);
        const auto got = Labels(w.Finish());
        const FrameInfo &f = w.Frames()[1];
        const uint32_t want = code(0xD0, uint32_t(forced) | uint32_t(f.parity) << 1);
        bool found = false;
        for (const Record &r : got)
            if (r.first >> 24 == 0xD0) {
                EXPECT_EQ(r.first, want);
                found = true;
            }
        EXPECT_TRUE(found);
    }
}

// A Write to SCP_FrameCtrl (0x0060 bank 0, 0x0070 bank 1) with ACK changes the shape from the
// next frame on, unless the settings ignore frame-control writes.
TEST_F(SoundWireTest, FrameControlWriteChangesTheShape)
{
    // Row code 3 (64 rows), column code 1 (4 columns) into bank 1.
    const uint32_t data = 3 << 3 | 1;
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "ignored" : "followed");
        Settings(kControl | (ignore ? 0x8u : 0u));
        Writer w(kHalf, kLag);
        w.SyncFrame(48, 2);
        const ControlWord ctrl = write(15, 0x0070, data);
        w.Frame(48, 2, ctrl);
        if (!ignore) {
            w.Frame(64, 4, ping());
            w.Frame(64, 4, read(3, 0x0022, 0x44));
        } else {
            w.Frame(48, 2, ping());
            w.Frame(48, 2, read(3, 0x0022, 0x44));
        }
        const auto got = Labels(w.Finish());
        const auto want = Expected(w, {ctrl, ping(), read(3, 0x0022, 0x44)});
        // The parity windows span two shapes after the switch: compare the received PAR bits.
        auto strip = [](std::vector<Record> r) {
            for (Record &x : r)
                if (x.first >> 24 == 0xD0)
                    x.first &= ~2u;
            return r;
        };
        EXPECT_EQ(strip(got), strip(want)) << dump(got);
    }
}

// A NAKed frame-control write changes nothing.
TEST_F(SoundWireTest, FailedFrameControlWriteKeepsTheShape)
{
    Writer w(kHalf, kLag);
    w.SyncFrame(48, 2);
    ControlWord ctrl = write(0, 0x0060, 3 << 3 | 1);
    ctrl.nak = 1;
    ctrl.ack = 0;
    w.Frame(48, 2, ctrl);
    w.Frame(48, 2, ping());
    const auto got = Labels(w.Finish());
    EXPECT_EQ(got, Expected(w, {ctrl, ping()})) << dump(got);
}

TEST_F(SoundWireTest, StartBankPicksTheFirstShape)
{
    Settings(kControl | 0x10, frameShape(48, 2, 64, 4));
    Writer w(kHalf, kLag);
    w.SyncFrame(64, 4);
    w.Frame(64, 4, ping());
    const auto got = Labels(w.Finish());
    EXPECT_EQ(got, Expected(w, {ping()})) << dump(got);
}

// Shapes the bus cannot carry fall back to 48 rows and 2 columns.
TEST_F(SoundWireTest, StoredShapesOutOfBoundsBecome48By2)
{
    for (uint32_t shape : {frameShape(47, 2, 48, 2), frameShape(300 & 0x1FF, 2, 48, 2), frameShape(48, 5, 48, 2),
                           frameShape(48, 18, 48, 2), frameShape(48, 0, 48, 2)}) {
        Settings(kControl, shape);
        Writer w(kHalf, kLag);
        w.SyncFrame(48, 2);
        w.Frame(48, 2, ping());
        const auto got = Labels(w.Finish());
        EXPECT_EQ(got, Expected(w, {ping()})) << std::hex << shape << "\n" << dump(got);
    }
}

// Markers chosen in the wrong order decode the same range as in the right order.
TEST_F(SoundWireTest, ReversedMarkersDecodeTheSameRange)
{
    Writer w(kHalf, kLag);
    w.SyncFrame(48, 2);
    w.Frame(48, 2, ping());
    w.Frame(48, 2, read(5, 0x0050, 0x01));
    const Capture c = w.Finish();
    host.Cfg().i64Marks[2] = 5;
    host.Cfg().i64Marks[3] = w.End() - 5;
    Settings(kControl | 2u << 16 | 3u << 20);
    const auto right = Labels(c);
    Settings(kControl | 3u << 16 | 2u << 20);
    host.Cfg().i64Marks[2] = 5;
    host.Cfg().i64Marks[3] = w.End() - 5;
    const auto reversed = Labels(c);
    EXPECT_EQ(right, reversed);
    ASSERT_FALSE(right.empty());
    EXPECT_EQ(right.back(), Record(0, w.End() - 5));
}

// A capture without a sample rate has no bit time to set the data delay against: refused with
// empty stores, as a channel the capture does not have is.
TEST_F(SoundWireTest, ZeroSampleRateAndBadChannelsAreRefused)
{
    Writer w(kHalf, kLag);
    w.SyncFrame(48, 2);
    w.Frame(48, 2, ping());
    const Capture c = w.Finish();
    EXPECT_EQ(Run(c, 0), 0);
    host.Cfg().iChannelMap[1] = 200;
    EXPECT_EQ(Run(c, kRate), 0);
}

// The detail records: every code of a frame at its row 0, the row map closing it.
TEST_F(SoundWireTest, OutsideHostStreamsHoldLabelsAndDetails)
{
    Writer w(kHalf, kLag);
    w.SyncFrame(48, 2);
    w.Frame(48, 2, ping());
    w.Frame(64, 2, ping()); // the shape stays 48 x 2: frames are counted by the decoder's shape
    const Capture c = w.Finish();
    const auto labels = Labels(c);
    static const Capture *served = nullptr;
    served = &c;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    EXPECT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    EXPECT_EQ(streams.At(0).elemSize, 8);
    EXPECT_EQ(streams.At(1).elemSize, 4);
    EXPECT_EQ(streams.At(3).elemSize, 8);
    EXPECT_EQ(streams.At(4).elemSize, 4);
    EXPECT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    // The label streams hold what Analysis published.
    std::vector<Record> streamed;
    const auto codes1 = streams.Codes(1);
    const auto positions0 = streams.Positions(0);
    ASSERT_EQ(codes1.size(), positions0.size());
    for (size_t i = 0; i < codes1.size(); ++i)
        streamed.emplace_back(codes1[i], positions0[i]);
    EXPECT_EQ(streamed, labels);
    const auto labelCodes = codes1;
    const auto detailCodes = streams.Codes(4);
    const auto detailPositions = streams.Positions(3);
    ASSERT_GE(detailCodes.size(), 2u);
    const int64_t row0 = w.BitEdge(1, 0, 0);
    const auto first = frameRecords(w, 1, ping());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(detailCodes[i], first[i].first) << i;
        EXPECT_EQ(detailPositions[i], row0) << i;
    }
    EXPECT_EQ(detailCodes[first.size()], 0xFF000100u);
    EXPECT_EQ(detailPositions[first.size()], row0);
    EXPECT_EQ(labelCodes.front(), 0xA5000000u);
}

TEST_F(SoundWireTest, EntryPoints)
{
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x400000DCu);
    EXPECT_EQ(info.dwInputs, 2u);
    EXPECT_EQ(info.iSecondary, 2);
    EXPECT_STREQ(info.szName, "Soundwire");
    EXPECT_EQ(host.DisplayName(), "MIPI SoundWire");
    DECODE_QUICKSET quick{};
    ASSERT_TRUE(host.QuickSet(&quick, false));
    EXPECT_EQ(quick.dwChannels, 2u);
    EXPECT_EQ(quick.dwThreshold, 1000u);
    EXPECT_EQ(quick.u64SampleRate, 200000000u);
    host.Cfg().iChannelMap[0] = 3;
    host.Cfg().iChannelMap[1] = 7;
    EXPECT_EQ(host.ChannelName(0), "3 Clock");
    EXPECT_EQ(host.ChannelName(1), "7 Data");
    auto channelName = reinterpret_cast<int32_t (*)(_PLUGINCFG *, int32_t, char *, int32_t)>(host.Symbol("ChannelName"));
    ASSERT_TRUE(channelName);
    char text[32] = "kept";
    EXPECT_EQ(channelName(&host.Cfg(), 2, text, sizeof text), 1);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(host.ReportColumns(),
              "Clock,OPCode,Sync,Control Word Information,Slave State,Reg. Data,Payload Data,Information");
    const uint32_t defaults[7] = {0x01002820, 48000, 0x5CA012C0, 0x0C000000, 0x10C04300, 0, 0};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(host.Cfg().dwSettings[i], defaults[i]) << i;
}

TEST(SoundWireWidths, ZeroUntilTheFirstDecodeWithRecords)
{
    DecodeHost host;
    ASSERT_TRUE(LoadWithDefaults(host, "dec_soundwire"));
    const _JXPLUGIN before = host.Info();
    const int32_t *widths = reinterpret_cast<const int32_t *>(uintptr_t(before.u64Identity));
    ASSERT_NE(widths, nullptr);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(widths[i], 0) << i;
    Writer w(kHalf, kLag);
    w.SyncFrame(48, 2);
    w.Frame(48, 2, ControlWord());
    Capture c = w.Finish();
    host.SetCapture(&c, kRate);
    EXPECT_GT(host.Analysis(), 0);
    const int32_t want[10] = {80, 50, 280, 200, 250, 250, 250, 0, 0, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(widths[i], want[i]) << i;
}

// Labels: long and short forms and colours of the table's kinds; an unknown kind is refused.
TEST_F(SoundWireTest, LabelTexts)
{
    struct Case {
        uint32_t code;
        const char *longForm, *shortForm;
    } cases[] = {
        {0x01000001, "PREQ: 1", "1"},
        {0x02000000, "Ping (0)", "Ping "},
        {0x02000002, "RD (2)", "RD "},
        {0x02000003, "WR (3)", "WR "},
        {0x02000005, "Reserved (5)", "Reserved "},
        {0x03000007, "Reserved: 7", "7"},
        {0x04000001, "SSP: 1", "1"},
        {0x05000001, "BREQ: 1", "1"},
        {0x06000000, "BREL: 0", "0"},
        {0x070000B1, "Static: OK(B1h)", "OK"},
        {0x070000B0, "Static: Error(B0h)", "Err"},
        {0x08000001, "PHY: 1", "1"},
        {0x09000003, "Dynamic: 9(3h)", "9"},
        {0x0A000002, "Slv_Stat_11:2", "2"},
        {0x11000001, "Slv_Stat_04:1", "1"},
        {0x12000003, "Slv_Stat_03:3", "3"},
        {0x15000001, "Slv_Stat_00:1", "1"},
        {0x1700000C, "DevAddr: Ch", "Ch"},
        {0xA4000001, "", ""},
        {0xA5000000, "NONE SYNC", "NONE SYNC"},
        {0xB000005A, "RegData: 5Ah", "5Ah"},
        {0xC0001234, "RegAddr: 1234h", "1234h"},
        {0xD0000003, "PAR: 1", "1"},
        {0xE0000000, "NAK: 0", "0"},
        {0xF0000001, "ACK: 1", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const DecodeLabel l = host.Label(c.code);
        EXPECT_EQ(l.text, c.longForm);
        EXPECT_EQ(l.style, 24u);
        EXPECT_EQ(host.Label(c.code, true).text, c.shortForm);
    }
    EXPECT_FALSE(host.Label(0x16000000).has);
    EXPECT_FALSE(host.Label(0x40000000).has);
}
