// The persistence accumulator on a clock the test moves: timed maps expire by the persistence
// time, also while acquisitions keep coming; infinite mode sums each channel's maps for good.
#include "libs/scopehw/post/PersistenceAccumulator.h"

#include "common/scope/CtrlPanelParam.h"
#include "libs/scopehw/scopehw.h"

#include <gtest/gtest.h>

#include <vector>

using scopehw::PersistenceAccumulator;

namespace {

constexpr size_t kMap = PersistenceAccumulator::kMapSize;

struct Rig
{
    int64_t now = 1700000000000;
    PersistenceAccumulator acc{[this] { return now; }};
    // One map per channel of the mask, every counter of channel i holding value + i.
    bool add(int device, uint32_t mask, uint16_t value, int channels = 4)
    {
        std::vector<uint16_t> counts;
        for (int i = 0; i < channels; ++i)
            if ((mask >> i) & 1u)
                counts.insert(counts.end(), kMap, uint16_t(value + i));
        return acc.Add(device, channels, counts.data(), counts.size(), mask);
    }
    size_t timed() const
    {
        size_t n = 0;
        for (const auto &e : acc.entries())
            n += e.stamp != -1;
        return n;
    }
};

TEST(Persistence, TimedMapsLastThePersistenceTime)
{
    Rig r;
    r.acc.SetPersistence(500);
    ASSERT_TRUE(r.add(0, 0x3, 1));
    r.now += 300;
    ASSERT_TRUE(r.add(1, 0x1, 5));
    EXPECT_EQ(r.timed(), 3u);
    const auto e = r.acc.entries();
    EXPECT_EQ(e[2].key, 4);   // channel 0 of device 1
    EXPECT_EQ(e[1].counts[kMap - 1], 2u);
    // Without a further SetPersistence, every add still expires what is older than 500 ms.
    for (int i = 0; i < 20; ++i) {
        r.now += 100;
        ASSERT_TRUE(r.add(0, 0x1, 1));
    }
    EXPECT_EQ(r.timed(), 6u);   // the adds of the last 500 ms
    r.acc.Expire(250);
    EXPECT_EQ(r.timed(), 3u);
}

TEST(Persistence, InfiniteModeSumsEachChannelForGood)
{
    Rig r;
    ASSERT_TRUE(r.add(0, 0x1, 2));
    ASSERT_TRUE(r.add(0, 0x1, 3));
    r.now += 1;
    r.acc.SetPersistence(-1);
    EXPECT_TRUE(r.acc.infinite());
    EXPECT_EQ(r.timed(), 0u);   // everything timed lies before now + 1 ms
    ASSERT_TRUE(r.add(0, 0x5, 10));
    ASSERT_TRUE(r.add(0, 0x1, 10));
    r.now += 1000000;
    r.acc.Expire(0);
    const auto e = r.acc.entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].stamp, -1);
    EXPECT_EQ(e[0].key, 0);
    EXPECT_EQ(e[0].counts[7], 20u);
    EXPECT_EQ(e[1].key, 2);
    EXPECT_EQ(e[1].counts[7], 12u);
    r.acc.SetPersistence(500);
    EXPECT_FALSE(r.acc.infinite());
    EXPECT_EQ(r.acc.entries().size(), 2u);   // stamped -1: they stay
    r.acc.Clear();
    EXPECT_TRUE(r.acc.entries().empty());
}

TEST(Persistence, ShortOrMalformedMapsAddNothing)
{
    Rig r;
    std::vector<uint16_t> one(kMap, 1);
    struct Case
    {
        const char *what;
        int device, channels;
        size_t values;
        uint32_t mask;
    };
    const Case cases[] = {{"two channels, one map", 0, 4, kMap, 0x3},
                          {"no channels per device", 0, 0, kMap, 0x1},
                          {"negative device", -1, 4, kMap, 0x1}};
    for (const Case &c : cases) {
        EXPECT_FALSE(r.acc.Add(c.device, c.channels, one.data(), c.values, c.mask)) << c.what;
        EXPECT_TRUE(r.acc.entries().empty()) << c.what;
    }
    EXPECT_FALSE(r.acc.Add(0, 4, nullptr, kMap, 0x1));
}

TEST(Persistence, TheControllersMapsGoWhenTheDisplayChanges)
{
    using namespace DsoHwOrdinal;
    DsoHwCtrl ctrl{QString()};
    reinterpret_cast<DevList>(DsoHwCtrlOrdinal(kScanDemoDevices))(&ctrl);
    ASSERT_EQ(reinterpret_cast<Open>(DsoHwCtrlOrdinal(kOpenDevices))(&ctrl, {QStringLiteral("Demo 1")}), 1);
    auto apply = reinterpret_cast<Apply>(DsoHwCtrlOrdinal(kApplySettings));
    CtrlPanelParam s;
    s.SetDefault();
    ASSERT_TRUE(apply(&ctrl, s));
    std::vector<uint16_t> map(kMap, 1);
    ASSERT_TRUE(ctrl.persistence()->Add(0, 4, map.data(), map.size(), 0x1));
    s.iAvgCount += 1;   // not a display setting
    ASSERT_TRUE(apply(&ctrl, s));
    EXPECT_EQ(ctrl.persistence()->entries().size(), 1u);
    s.i64VoltDiv[0] *= 2;
    ASSERT_TRUE(apply(&ctrl, s));
    EXPECT_TRUE(ctrl.persistence()->entries().empty());
}

} // namespace
