// The CEC plug-in's decode as a host runs it: messages written from the bus definition decode to
// the records a model of the record layout gives, at 1 and 10 MS/s; the timing limits as a table;
// broken bits and blocks; the store rule; a refused data check and a stop.
#include "plugins/dec_cec/tests/CecBus.h"
#include "plugins/dec_cec/tests/CecModel.h"
#include "testing/decodehost/PluginHostFixture.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

using namespace CecBus;

namespace {

std::string dump(const std::vector<Record> &records)
{
    std::ostringstream s;
    for (const Record &r : records)
        s << std::hex << std::setw(8) << r.first << std::dec << " @" << r.second << "\n";
    return s.str();
}

PulseTrain lead(uint64_t rate)
{
    PulseTrain t(rate, true);
    t.Space(3000000);
    return t;
}

} // namespace

class CecDecodeTest : public PluginHostFixture, public ::testing::WithParamInterface<uint64_t>
{
protected:
    CecDecodeTest() : PluginHostFixture("dec_cec") {}

    void Advanced(bool on)
    {
        host.Cfg().dwSettings[2] = on ? (host.Cfg().dwSettings[2] | 0x100000u) : (host.Cfg().dwSettings[2] & ~0x100000u);
    }
    // Every stored record, the end record included (Analysis reports one fewer).
    std::vector<Record> All(const PulseTrain &t, int *reported = nullptr)
    {
        const int n = Run(t.ToCapture(0, 20000), t.Rate());
        if (reported)
            *reported = n;
        std::vector<Record> out;
        const _PLUGINCFG &cfg = host.Cfg();
        for (int i = 0; cfg.pCodes && i <= n && n > 0; ++i)
            out.emplace_back(cfg.pCodes[i], cfg.pPositions[i]);
        return out;
    }
    int64_t RangeEnd() const { return m_capture.End() - 1; }
};

// Messages of every size and kind in one capture: a poll (header alone, NACKed as an empty
// address is), Image View On, a broadcast, a directly addressed message NACKed at its header with
// the initiator stopping, and a 16-block message; in both report formats.
TEST_P(CecDecodeTest, MessagesGiveTheModelsRecords)
{
    const uint64_t rate = GetParam();
    for (bool advanced : {false, true}) {
        PulseTrain t = lead(rate);
        Writer w(t);
        w.Message({0x44}, {false});
        w.Message({0x40, 0x04}, {true, true});
        w.Message({0x4F, 0x82, 0x10, 0x00}, {false, false, false, false});
        w.Start().Block(0x40, false, false).Idle(kFreeTime); // NACKed: the initiator stops
        std::vector<uint8_t> sixteen = {0x40, 0x47};
        for (int i = 0; i < 14; ++i)
            sixteen.push_back(uint8_t('A' + i));
        w.Message(sixteen, std::vector<bool>(16, true));
        Advanced(advanced);
        int reported = 0;
        const std::vector<Record> got = All(t, &reported);
        const std::vector<Record> expected = CecModel::Expected(w.Fields(), t, advanced, RangeEnd());
        EXPECT_EQ(got, expected) << "advanced " << advanced << "\n" << dump(got) << "----\n" << dump(expected);
        EXPECT_EQ(reported, int(expected.size()) - 1);
        EXPECT_EQ(expected.size(), 1 + 5 * 2 + 3 * (1 + 2 + 4 + 1 + 16) + 1u); // idle, start and idle, blocks, end
    }
}

// The start bit's limits: low 3.5-3.9 ms, period 4.3-4.7 ms, both ends inclusive.
TEST_P(CecDecodeTest, StartBitLimits)
{
    const uint64_t rate = GetParam();
    const struct {
        uint64_t lowNs, periodNs;
        bool accepted;
    } cases[] = {
        {3700000, 4500000, true},  {3450000, 4500000, false}, {3500000, 4500000, true},
        {3900000, 4500000, true},  {3950000, 4500000, false}, {3700000, 4300000, true},
        {3700000, 4250000, false}, {3700000, 4700000, true},  {3700000, 4750000, false},
    };
    for (const auto &c : cases) {
        PulseTrain t = lead(rate);
        Writer w(t);
        w.Start(c.lowNs, c.periodNs).Block(0x40, false, true).Block(0x04, true, true).Idle(kFreeTime);
        const std::vector<Record> got = All(t);
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got[1].first == 0x80000000u, c.accepted) << c.lowNs << " " << c.periodNs << "\n" << dump(got);
        if (c.accepted) {
            EXPECT_EQ(got, CecModel::Expected(w.Fields(), t, false, RangeEnd())) << c.lowNs << " " << c.periodNs;
        }
    }
}

// A capture without a start bit: idle at 0, the run's unfinished mark at the last change, the end
// record; Analysis reports 2.
TEST_P(CecDecodeTest, NoStartBit)
{
    PulseTrain t = lead(GetParam());
    Writer w(t);
    w.Bit(true).Bit(false).Bit(true).Idle(kFreeTime);
    int reported = 0;
    const std::vector<Record> got = All(t, &reported);
    EXPECT_EQ(reported, 2);
    const int64_t lastRise = t.SampleAt(3000000 + 2 * kBit + kOneLow);
    EXPECT_EQ(got, (std::vector<Record>{{0x08000000u, 0}, {0x04000000u, lastRise}, {0xFFFFFFFFu, RangeEnd()}}))
        << dump(got);

    // No change at all.
    PulseTrain quiet = lead(GetParam());
    quiet.Space(10000000);
    EXPECT_EQ(All(quiet, &reported).size(), 3u);
    EXPECT_EQ(reported, 2);
}

// A broken bit inside the header (its period 3.5 ms, out of the 2.05-2.75 ms window): the block is
// broken after its bits (code 2 at the byte's start); the next message decodes again. The run's
// end after a broken message carries the unfinished mark before the end record.
TEST_P(CecDecodeTest, BrokenBitEndsTheBlockAndHuntingResumes)
{
    const uint64_t rate = GetParam();
    PulseTrain t = lead(rate);
    Writer w(t);
    w.Start();
    const uint64_t byteStart = w.Now();
    w.Bit(false).Bit(true).Pulse(kZeroLow, 3500000).Bit(false).Bit(false).Idle(kFreeTime);
    const uint64_t second = w.Now();
    w.Message({0x40, 0x04}, {true, true});
    const std::vector<Record> got = All(t);
    ASSERT_GE(got.size(), 5u) << dump(got);
    EXPECT_EQ(got[1], Record(0x80000000u, t.SampleAt(3000000)));
    EXPECT_EQ(got[2], Record(0x04000002u, t.SampleAt(byteStart))) << dump(got);
    EXPECT_EQ(got[3], Record(0x80000000u, t.SampleAt(second))) << dump(got);
    EXPECT_EQ(got.back(), Record(0xFFFFFFFFu, RangeEnd()));

    // A message cut in its second block: the block is broken, the run ends unfinished (one
    // record of the kind alone: the two marks collapse into one).
    PulseTrain cut = lead(rate);
    Writer c(cut);
    c.Start().Block(0x40, false, true);
    const uint64_t cutByte = c.Now();
    c.Bit(true).Bit(false).Bit(true).Idle(kFreeTime);
    const std::vector<Record> cutRecords = All(cut);
    ASSERT_GE(cutRecords.size(), 3u) << dump(cutRecords);
    const Record &broken = cutRecords[cutRecords.size() - 3];
    EXPECT_EQ(broken.first & 0xFF000000u, 0x04000000u) << dump(cutRecords);
    EXPECT_EQ(broken.second, cut.SampleAt(cutByte));
    EXPECT_EQ(cutRecords[cutRecords.size() - 2].first, 0x04000000u) << dump(cutRecords);
    EXPECT_EQ(cutRecords.back(), Record(0xFFFFFFFFu, RangeEnd()));
}

// In the "Advanced" format a broadcast (destination 15) inverts the ACK: a 1 on the line is
// acknowledged; in "Default" every 1 is not.
TEST_P(CecDecodeTest, BroadcastAcknowledgeByFormat)
{
    PulseTrain t = lead(GetParam());
    Writer w(t);
    w.Message({0x4F, 0x36}, {false, true});
    for (bool advanced : {false, true}) {
        Advanced(advanced);
        std::vector<uint32_t> acks;
        for (const Record &r : All(t))
            if ((r.first >> 24) == 0x10)
                acks.push_back(r.first & 3);
        EXPECT_EQ(acks, advanced ? (std::vector<uint32_t>{0, 1}) : (std::vector<uint32_t>{1, 0})) << advanced;
    }
}

// A capture that ends within a bit's time after the last ACK: the idle record stays inside the
// range, at its end, before the end record.
TEST_P(CecDecodeTest, MessageAtTheCaptureEnd)
{
    PulseTrain t = lead(GetParam());
    Writer w(t);
    w.Message({0x40, 0x04}, {true, true}, 0); // the capture ends as the ACK bit's cell does
    const int n = Run(t.ToCapture(0, 5), t.Rate());
    ASSERT_GT(n, 3);
    const _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.pCodes[n - 1], 0x08000000u);
    EXPECT_EQ(cfg.pPositions[n - 1], RangeEnd());
    EXPECT_EQ(cfg.pCodes[n], 0xFFFFFFFFu);
    EXPECT_EQ(cfg.pPositions[n], RangeEnd());
    EXPECT_EQ(cfg.pCodes[n - 2], 0x10000000u);
}

INSTANTIATE_TEST_SUITE_P(Rates, CecDecodeTest, ::testing::Values(uint64_t(1000000), uint64_t(10000000)));

class CecHostTest : public PluginHostFixture
{
protected:
    CecHostTest() : PluginHostFixture("dec_cec", 1000000) {}
};

// A refused data check after a good decode: empty stores published, 0 reported.
TEST_F(CecHostTest, RefusedDecodePublishesNothingOfTheLastOne)
{
    PulseTrain t = lead(1000000);
    Writer w(t);
    w.Message({0x40, 0x04}, {true, true});
    ASSERT_GT(Run(t.ToCapture(0, 1000), 1000000), 5);
    host.Cfg().pfnDataCheck = [](void *, void *, intptr_t) -> uint32_t { return 1; };
    EXPECT_EQ(Run(t.ToCapture(0, 1000), 1000000), 0);
    EXPECT_TRUE(host.Codes().empty());
}

// The host's stop word ends the decode: a long run of messages stopped part of the way.
TEST_F(CecHostTest, StopWordEndsTheDecode)
{
    PulseTrain t = lead(1000000);
    Writer w(t);
    for (int i = 0; i < 200; ++i)
        w.Message({0x40, 0x04}, {true, true});
    host.StopAfterSamples(2000);
    EXPECT_EQ(Run(t.ToCapture(0, 1000), 1000000), 0);
    EXPECT_NE(PluginLoadStopWord(host.StopWord()), 0u);
    EXPECT_LT(host.Cfg().iProgress, 950);
}
