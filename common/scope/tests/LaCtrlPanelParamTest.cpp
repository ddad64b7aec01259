// The analyser's 32-channel side of the settings record: channels from 32 up are refused by
// every setter, channels below act as on the full record.
#include "common/scope/LaCtrlPanelParam.h"

#include <gtest/gtest.h>

namespace {

LaCtrlPanelParam seriesRecord()
{
    LaCtrlPanelParam p;
    for (int64_t s : {10000000, 5000000, 2000000, 1000000, 500000, 200000, 100000}) {
        p.listVoltDiv << s;
        const int64_t o = s >= 2000000 ? 150000000 : s >= 200000 ? 15000000 : 1500000;
        p.listOffsetMax << o;
        p.listOffsetMin << -o;
        p.listOffsetStep << s / 10;
    }
    for (int ch = 0; ch < LaCtrlPanelParam::kLaChannels + 1; ++ch) {
        p.i64VoltDiv[ch] = 1000000;
        p.dbProbeFactor[ch] = 1.0;
        p.iProbeType[ch] = 0;
        p.dbPosition[ch] = 0.0;
    }
    return p;
}

} // namespace

TEST(LaCtrlPanelParam, StartsWithThirtyTwoChannels)
{
    EXPECT_EQ(LaCtrlPanelParam().iChannelCount, 32);
}

TEST(LaCtrlPanelParam, RefusesChannelsFromThirtyTwoUp)
{
    for (int ch : {32, 33, 255, -2}) {
        LaCtrlPanelParam p = seriesRecord();
        const LaCtrlPanelParam before = p;
        p.iCurChannel = ch;
        EXPECT_EQ(p.SetChannelOn(ch, false), 0u) << ch;
        EXPECT_EQ(p.SetVoltDiv(0, ch), 0u) << ch;
        EXPECT_EQ(p.StepVoltDiv(1, ch), 0u) << ch;
        EXPECT_EQ(p.StepOffset(1, ch), 0u) << ch;
        EXPECT_EQ(p.SetOffset(1.0), 0u) << ch;
        EXPECT_EQ(p.SetProbe(0, 10.0), 0u) << ch;
        if (ch >= 0) {
            EXPECT_EQ(p.i64ChannelWord[ch], before.i64ChannelWord[ch]);
            EXPECT_EQ(p.i64VoltDiv[ch], before.i64VoltDiv[ch]);
            EXPECT_EQ(p.dbPosition[ch], before.dbPosition[ch]);
            EXPECT_EQ(p.dbProbeFactor[ch], before.dbProbeFactor[ch]);
        }
    }
}

TEST(LaCtrlPanelParam, ChannelThirtyOneTakesEverySetter)
{
    LaCtrlPanelParam p = seriesRecord();
    p.iCurChannel = 31;
    EXPECT_EQ(p.SetChannelOn(31, false) & 0x100u, 0x100u);
    EXPECT_TRUE(p.i64ChannelWord[31] & 0x100);
    EXPECT_EQ(p.StepVoltDiv(1, -1) & 0x10u, 0x10u); // 1 V to 500 mV
    EXPECT_EQ(p.i64VoltDiv[31], 500000);
    EXPECT_EQ(p.SetProbe(1, 10.0), 0x110u);
    EXPECT_EQ(p.i64VoltDiv[31], 5000000);
    EXPECT_EQ(p.StepOffset(1, 31), 0x20u);
    EXPECT_DOUBLE_EQ(p.dbPosition[31], 0.1);
    EXPECT_EQ(p.SetOffset(-1.5), 0x20u);
    EXPECT_DOUBLE_EQ(p.dbPosition[31], -1.5);
}

TEST(LaCtrlPanelParam, ListEndsChangeNothing)
{
    LaCtrlPanelParam p = seriesRecord();
    p.iCurChannel = 3;
    p.i64VoltDiv[3] = 100000; // the smallest step of the list
    EXPECT_EQ(p.StepVoltDiv(1, -1), 0u);
    p.i64VoltDiv[3] = 10000000; // the largest
    EXPECT_EQ(p.StepVoltDiv(-1, -1), 0u);
    EXPECT_EQ(p.i64VoltDiv[3], 10000000);
}
