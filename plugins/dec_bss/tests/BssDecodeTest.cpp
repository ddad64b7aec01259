// The BSS plug-in as a host runs it, on traffic generated from the bus's timing: every register
// read and written at two sample rates, the frame machine's edge cases as a table, the refusals,
// DecodeProc on an outside host's streams, and the low phases against sigrok-cli's timing
// decoder on the same capture.
#include "plugins/dec_bss/tests/BssBus.h"

#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/decodehost/StreamHost.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace bsstest;

namespace {

constexpr uint64_t kRate = 1000000;

class BssDecodeTest : public PluginHostFixture
{
protected:
    BssDecodeTest() : PluginHostFixture("dec_bss", kRate) {}
    // The records Analysis counts; the closing "Idle" after them at the range's end.
    std::vector<Record> Records(const BssBus &bus, uint64_t rate = kRate)
    {
        const std::vector<Record> records = Decode(bus.ToCapture(), rate);
        const int n = int(records.size());
        EXPECT_EQ(host.Cfg().pCodes[n], 0xF0000000u) << "the closing record";
        EXPECT_EQ(host.Cfg().pPositions[n], host.Cfg().i64Marks[0] - 1) << "at the buffer's tail";
        return records;
    }
};

std::string hexCodes(const std::vector<Record> &records)
{
    std::string s;
    char item[40];
    for (const Record &r : records) {
        std::snprintf(item, sizeof item, "%08X@%lld ", r.first, (long long)r.second);
        s += item;
    }
    return s;
}

} // namespace

TEST_F(BssDecodeTest, EveryRegisterReadAndWrittenGivesTheFramesSent)
{
    for (const uint64_t rate : {uint64_t(1000000), uint64_t(250000)}) {
        BssBus bus(rate);
        for (int reg = 0; reg < 8; ++reg) {
            Frame read{true, 5, false, reg, uint8_t(0x11 * reg + 3), 0};
            Frame write{false, 2, true, reg, uint8_t(0xF0 ^ reg), reg & 1}; // registers 4..7: "Invalid Write"
            bus.Send(read).Send(write);
        }
        // A frame after an idle line: its acknowledge cell is long and reads as 0.
        bus.Idle(5000).Send(Frame{false, 7, false, 1, 0xA5, 1}).Idle(5000);
        // Wrong parities are kept as sent and marked.
        Frame bad{false, 1, false, 6, 0x3C, 0};
        bad.badRegisterParity = bad.badDataParity = true;
        bus.Send(bad);
        const std::vector<Record> records = Records(bus, rate);
        EXPECT_EQ(records, bus.Expected()) << rate << "\n" << hexCodes(records) << "\n" << hexCodes(bus.Expected());
    }
}

TEST_F(BssDecodeTest, EdgeCasesOfTheFrameMachine)
{
    // Each row: the traffic and the codes after the range's first Idle (closing Idle left out).
    struct Row {
        const char *name;
        void (*write)(BssBus &);
        std::vector<uint32_t> codes;
    };
    const Row rows[] = {
        {"two syncs and a bit give no frame",
         [](BssBus &b) {
             b.Syncs(2).Bit(1).Bit(0).Bit(1).Bit(1).Idle(3000);
         },
         {}},
        {"the sync count starts again after a refused bit",
         [](BssBus &b) { b.Syncs(2).Bit(1).Syncs(1).Bit(0).Idle(3000); },
         {}},
        {"a 1100 us cell in the walk is a 0 whatever its low time",
         [](BssBus &b) {
             b.Syncs(3).Cell(1000000, 1100000).Bit(0).Bit(0).Bit(1).Idle(3000);
         },
         {0xE0000000, 0xD0000001}},
        {"the same cell as the last one is judged by its low time",
         [](BssBus &b) { b.Syncs(3).Bit(1).Cell(1000000, 1100000); },
         {0xE0000001, 0x60000000, 0xF0000000}},
        {"a 450 us low is a 1",
         [](BssBus &b) { b.Syncs(3).Cell(450000, 830000).Bit(0).Bit(0).Bit(0).Idle(3000); },
         {0xE0000001, 0xD0000000}},
        {"a low outside both bit windows in the address is unknown",
         [](BssBus &b) { b.Syncs(3).Bit(0).Bit(1).Syncs(1).Bit(0).Idle(3000); },
         {0xE0000000, 0x60000000, 0xF0000000}},
    };
    for (const Row &row : rows) {
        BssBus bus(kRate);
        row.write(bus);
        const std::vector<Record> records = Records(bus);
        ASSERT_FALSE(records.empty()) << row.name;
        EXPECT_EQ(records.front(), Record(0xF0000000u, 0)) << row.name;
        std::vector<uint32_t> codes;
        for (size_t i = 1; i < records.size(); ++i)
            codes.push_back(records[i].first);
        EXPECT_EQ(codes, row.codes) << row.name << ": " << hexCodes(records);
    }
}

TEST_F(BssDecodeTest, InvalidWriteAndBrokenBytes)
{
    BssBus bus(kRate);
    bus.Send(Frame{false, 3, true, 5, 0x42, 0});
    for (int bits : {3, 0, 7})
        bus.BrokenByte(Frame{true, 4, false, 2, 0xB6, 0}, bits);
    bus.Idle(4000);
    const std::vector<Record> records = Records(bus);
    EXPECT_EQ(records, bus.Expected()) << hexCodes(records);
    // A byte broken off after 3 bits keeps them in bits 7-5 (0xB6: 101).
    auto at = std::find_if(records.begin(), records.end(), [](const Record &r) { return r.first >> 24 == 0x8F; });
    ASSERT_NE(at, records.end());
    EXPECT_EQ(at->first, 0x8F0000A0u);
    EXPECT_EQ((at + 1)->first, 0xF0000000u) << "an Idle follows the broken byte";
    EXPECT_NE(std::find(records.begin(), records.end(), Record(0xBF000005u, bus.CellStart(3 + 5))), records.end())
        << "a write to register 5 is an Invalid Write";
}

TEST_F(BssDecodeTest, RangesAndRefusals)
{
    BssBus bus(kRate);
    bus.Send(Frame{false, 1, false, 0, 0x55, 0}).Idle(3000);
    const Capture capture = bus.ToCapture();

    // An empty range still has its two Idle records; cursors in either order give the same.
    host.Cfg().i64Marks[2] = 500; // cursor A
    host.Cfg().i64Marks[3] = 500; // cursor B
    host.Cfg().dwSettings[1] = 2 | 3 << 4;
    EXPECT_EQ(Run(capture, kRate), 1);
    EXPECT_EQ(host.Cfg().pCodes[0], 0xF0000000u);
    EXPECT_EQ(host.Cfg().pCodes[1], 0xF0000000u);
    EXPECT_EQ(host.Cfg().pPositions[1], 500);

    host.Cfg().i64Marks[2] = 1500;
    host.Cfg().i64Marks[3] = capture.End() - 10;
    const std::vector<Record> forward = Decode(capture, kRate);
    host.Cfg().dwSettings[1] = 3 | 2 << 4;
    EXPECT_EQ(Decode(capture, kRate), forward) << "a To before the From decodes the same stretch";
    ASSERT_GT(forward.size(), 3u);
    EXPECT_EQ(forward.front(), Record(0xF0000000u, 1500));

    // Choices past the six positions read as the buffer's head and tail.
    host.Cfg().dwSettings[1] = 0xF | 0xC << 4;
    const std::vector<Record> whole = Decode(capture, kRate);
    host.Cfg().dwSettings[1] = 0;
    EXPECT_EQ(Decode(capture, kRate), whole);

    // A sample rate of 0 cannot time a cell, and a channel the host lacks cannot be read.
    EXPECT_EQ(Run(capture, 0), 0);
    host.Cfg().iChannelMap[0] = 16;
    EXPECT_EQ(Run(capture, kRate), 0);
    host.Cfg().iChannelMap[0] = 200;
    EXPECT_EQ(Run(capture, kRate), 0);
}

TEST_F(BssDecodeTest, DecodeProcFillsTheHostsStreams)
{
    BssBus bus(kRate);
    bus.Send(Frame{true, 6, false, 3, 0x81, 0}).Send(Frame{false, 6, true, 4, 0x02, 1});
    const Capture capture = bus.ToCapture();
    const std::vector<Record> records = Decode(capture, kRate);

    static const Capture *served = nullptr;
    served = &capture;
    host.Cfg().pfnSample = [](int64_t index, uint8_t *word) { return served->Sample(index, word); };
    host.Cfg().pfnDataCheck = nullptr;
    StreamHost streams;
    ASSERT_EQ(host.Bind().InitProc(nullptr, streams.Streams()), 1);
    ASSERT_EQ(host.Bind().DecodeProc(&host.Cfg(), streams.Streams()), 1);
    const std::vector<uint32_t> codes = streams.Codes();
    const std::vector<int64_t> positions = streams.Positions();
    ASSERT_EQ(codes.size(), records.size() + 1) << "the streams hold the closing Idle too";
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(Record(codes[i], positions[i]), records[i]) << i;
    EXPECT_EQ(codes.back(), 0xF0000000u);
}

TEST_F(BssDecodeTest, LowPhasesAgreeWithSigrokTiming)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    BssBus bus(kRate);
    bus.Send(Frame{true, 5, false, 3, 0x0A, 0}).Send(Frame{false, 2, true, 0, 0xC5, 1}).Idle(3000);
    const std::vector<Record> records = Records(bus);
    ASSERT_EQ(records, bus.Expected());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("bss.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bus.ToRaw());
    file.close();
    const SigrokResult r = RunSigrokDecoder(SigrokRawInput(path, kRate, 1), "timing:data=0", "timing=time");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // sigrok's edge-to-edge spans: the one that starts at a cell's falling edge is its low phase.
    std::map<int64_t, int64_t> spans;
    for (const SigrokAnnotation &a : r.annotations)
        spans[a.start] = a.end - a.start;
    const std::vector<int64_t> lows = bus.LowWidths();
    for (size_t i = 0; i < bus.Cells(); ++i) {
        ASSERT_TRUE(spans.count(bus.CellStart(i))) << "cell " << i;
        EXPECT_EQ(spans[bus.CellStart(i)], lows[i]) << "cell " << i;
    }
    // Every field record starts at a falling edge sigrok saw.
    for (const Record &rec : records)
        if (rec.first >> 24 != 0xF0)
            EXPECT_TRUE(spans.count(rec.second)) << std::hex << rec.first;
}
