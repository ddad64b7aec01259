// The BSD plug-in as a host runs it, on traffic generated in time units: frames at the 1200 bit/s
// unit and at a measured unit, the full record sequence with its markers, sync pulses, refused
// and invalid pulses as a table, ranges in either order, a long run of bits after a sync, the
// refusals, and the pulse widths against sigrok-cli's timing decoder on the same capture.
#include "plugins/dec_bsd/tests/BsdBus.h"

#include "testing/RequireOrSkip.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/sigrok/SigrokCli.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace bsdtest;

namespace {

constexpr uint64_t kRate = 1000000;

class BsdDecodeTest : public PluginHostFixture
{
protected:
    BsdDecodeTest() : PluginHostFixture("dec_bsd", kRate) {}
    void BitRate1200(bool on) { host.Cfg().dwSettings[0] = (host.Cfg().dwSettings[0] & ~0xF00u) | (on ? 0x100u : 0); }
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

std::vector<uint32_t> fieldCodes(const std::vector<Record> &records)
{
    std::vector<uint32_t> codes;
    for (const Record &r : records)
        if (r.first != kMarker)
            codes.push_back(r.first);
    return codes;
}

} // namespace

TEST_F(BsdDecodeTest, FramesAtTheFixedAndTheMeasuredUnit)
{
    struct Row {
        bool fixed;
        int64_t unit;
    };
    // 1200 bit/s at 1 MHz: 833 tenths, a unit of 83 samples. Automatic: the sync pulse's low.
    for (const Row &row : {Row{true, 83}, Row{false, 50}, Row{false, 7}}) {
        BitRate1200(row.fixed);
        BsdBus bus(row.unit);
        bus.Send(Frame{false, 5, false, 3, 0x0A, 0, 1, 0});
        bus.Send(Frame{true, 2, true, 6, 0xC3, 1, 0, 1});
        bus.Idle(30).Send(Frame{false, 7, true, 0, 0xFF, 0, 1, 1}).Idle(30).Close();
        const std::vector<Record> records = Decode(bus.ToCapture());
        EXPECT_EQ(records, bus.Expected()) << row.unit << "\n" << hexCodes(records) << "\n" << hexCodes(bus.Expected());
    }
}

TEST_F(BsdDecodeTest, OneFrameGivesEveryFieldAndItsEnd)
{
    BsdBus bus(83);
    BitRate1200(true);
    const int64_t start = bus.Now();
    bus.Send(Frame{true, 5, false, 3, 0x0A, 1, 0, 0}).Idle(40).Close();
    const std::vector<Record> records = Decode(bus.ToCapture());
    const std::vector<uint32_t> codes = {kMarker,    0x7E000000, 0x7D000001, 0x7C000005, 0x7B000000, 0x7A000003,
                                         0x78000000, 0x7900000A, 0x77000000, 0x76000001, kMarker};
    ASSERT_EQ(records.size(), codes.size()) << hexCodes(records);
    for (size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(records[i].first, codes[i]) << i;
    // One sync record over the three pulses; each field starts where the one before ends.
    EXPECT_EQ(records[1].second, start);
    EXPECT_EQ(records[2].second, start + 3 * 10 * 83);
    EXPECT_EQ(records[3].second, start + 4 * 10 * 83);
    EXPECT_EQ(records[4].second, start + 7 * 10 * 83);
    // The acknowledge, followed by the idle line, ends at its rising edge.
    EXPECT_EQ(records[10].second, records[9].second + 5 * 83);
}

TEST_F(BsdDecodeTest, PulseCasesAsATable)
{
    struct Row {
        const char *name;
        void (*write)(BsdBus &);
        std::vector<uint32_t> codes; // field records, markers left out
    };
    const Row rows[] = {
        {"a lone sync refuses the bits after it", [](BsdBus &b) { b.Syncs(1).Bit(1).Bit(0).Bit(1).Bit(1).Close(); },
         {0x7E000000}},
        {"two syncs are not enough", [](BsdBus &b) { b.Syncs(2).Bit(1).Bit(0).Bit(1).Bit(1).Bit(1).Close(); },
         {0x7E000000}},
        {"4 units low is a 0, 5 a 1",
         [](BsdBus &b) { b.Syncs(3).Pulse(4, 6).Pulse(5, 5).Pulse(4, 6).Pulse(5, 5).Pulse(4, 6).Close(); },
         {0x7E000000, 0x7D000000, 0x7C000005, 0x7B000000}},
        {"8 units low is still a bit",
         [](BsdBus &b) { b.Syncs(3).Pulse(8, 2).Pulse(4, 6).Close(); }, {0x7E000000, 0x7D000001}},
        {"9 units low is invalid and ends the frame",
         [](BsdBus &b) { b.Syncs(3).Bit(1).Pulse(9, 3).Bit(0).Bit(1).Bit(1).Bit(0).Close(); },
         {0x7E000000, 0x7D000001}},
        {"a pulse too short in all ends the frame",
         [](BsdBus &b) { b.Syncs(3).Bit(0).Pulse(2, 2).Bit(0).Bit(1).Bit(1).Bit(0).Close(); },
         {0x7E000000, 0x7D000000}},
        {"the next sync starts the next frame after the idle line",
         [](BsdBus &b) { b.Send(Frame{}).Idle(60).Syncs(3).Bit(1).Bit(1).Close(); },
         {0x7E000000, 0x7D000000, 0x7C000000, 0x7B000000, 0x7A000000, 0x78000000, 0x79000000, 0x77000000,
          0x76000000, 0x7E000000, 0x7D000001}},
    };
    BitRate1200(true);
    for (const Row &row : rows) {
        BsdBus bus(83);
        row.write(bus);
        const std::vector<Record> records = Decode(bus.ToCapture());
        EXPECT_EQ(fieldCodes(records), row.codes) << row.name << ": " << hexCodes(records);
        for (size_t i = 1; i < records.size(); ++i)
            EXPECT_GE(records[i].second, records[i - 1].second) << row.name;
    }
}

TEST_F(BsdDecodeTest, ALongRunOfBitsAfterASyncStaysInsideTheFrame)
{
    BitRate1200(true);
    BsdBus bus(83);
    bus.Syncs(3);
    for (int i = 0; i < 200; ++i)
        bus.Bit(i % 3 == 0);
    bus.Syncs(1).Close();
    const std::vector<Record> records = Decode(bus.ToCapture());
    // One frame's fields, then nothing until the next sync.
    const std::vector<uint32_t> codes = fieldCodes(records);
    ASSERT_EQ(codes.size(), 10u) << hexCodes(records);
    EXPECT_EQ(codes.front(), 0x7E000000u);
    EXPECT_EQ(codes[8] >> 24, 0x76u);
    EXPECT_EQ(codes.back(), 0x7E000000u);
}

TEST_F(BsdDecodeTest, RangesInEitherOrderAndRefusals)
{
    BitRate1200(true);
    BsdBus bus(83);
    bus.Idle(50).Send(Frame{false, 1, true, 2, 0x33, 0}).Send(Frame{true, 4, false, 5, 0x44, 1}).Idle(40).Close();
    const Capture capture = bus.ToCapture();
    host.Cfg().i64Marks[2] = 10000;     // A
    host.Cfg().i64Marks[4] = capture.End(); // C
    host.Cfg().dwSettings[0] = 0x100 | 2 | 4 << 4;
    const std::vector<Record> forward = Decode(capture);
    host.Cfg().dwSettings[0] = 0x100 | 4 | 2 << 4;
    EXPECT_EQ(Decode(capture), forward);
    ASSERT_FALSE(forward.empty());
    EXPECT_EQ(forward.front(), Record(kMarker, 0));
    for (const Record &r : forward)
        if (r.first != kMarker)
            EXPECT_GE(r.second, 10000);
    // Choices 7-15 read as the buffer's ends.
    host.Cfg().dwSettings[0] = 0x100 | 9 | 12 << 4;
    const std::vector<Record> whole = Decode(capture);
    host.Cfg().dwSettings[0] = 0x100;
    EXPECT_EQ(Decode(capture), whole);
    EXPECT_EQ(whole, bus.Expected());

    // A channel the host does not have, and a sample rate of 0 (its unit becomes 1: no crash).
    host.Cfg().iChannelMap[0] = 16;
    EXPECT_EQ(Run(capture, kRate), 0);
    host.Cfg().iChannelMap[0] = 0;
    EXPECT_GE(Run(capture, 0), 1);
}

TEST_F(BsdDecodeTest, OnlyTheBusLinesChangesAreEdges)
{
    BitRate1200(true);
    BsdBus bus(83);
    bus.Send(Frame{true, 3, false, 1, 0x5A, 0}).Idle(40).Close();
    // A clock on channel 3 beside the line.
    std::vector<LevelChange> changes;
    const Capture line = bus.ToCapture();
    for (int64_t i = 0; i < line.End(); ++i)
        changes.push_back({i, 0, line.Level(i, 0)});
    for (int64_t i = 0; i < line.End(); i += 17)
        changes.push_back({i, 3, (i / 17) % 2 == 1});
    const Capture both = Capture::FromLevels(changes, line.End());
    EXPECT_EQ(Decode(both), bus.Expected());
}

TEST_F(BsdDecodeTest, PulseWidthsAgreeWithSigrokTiming)
{
    JX_REQUIRE_OR_SKIP(SigrokCliAvailable(), "sigrok-cli is not installed");
    BitRate1200(true);
    BsdBus bus(83);
    bus.Send(Frame{false, 6, true, 4, 0x81, 1}).Idle(40).Close();
    ASSERT_EQ(Decode(bus.ToCapture()), bus.Expected());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("bsd.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bus.ToRaw());
    file.close();
    const SigrokResult r = RunSigrokDecoder(SigrokRawInput(path, kRate, 1), "timing:data=0", "timing=time");
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    std::map<int64_t, int64_t> spans;
    for (const SigrokAnnotation &a : r.annotations)
        spans[a.start] = a.end - a.start;
    // Every low phase as sigrok measured it is the whole units the decoder counted.
    for (size_t i = 0; i + 1 < bus.Falls().size(); ++i) {
        ASSERT_TRUE(spans.count(bus.Falls()[i])) << i;
        EXPECT_EQ(spans[bus.Falls()[i]], bus.Lows()[i]) << i;
        EXPECT_EQ(spans[bus.Falls()[i]] % 83, 0) << i;
    }
    for (const Record &rec : bus.Expected())
        if (rec.first != kMarker && rec.second != 0)
            EXPECT_TRUE(spans.count(rec.second)) << std::hex << rec.first;
}
