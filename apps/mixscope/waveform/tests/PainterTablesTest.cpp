// The painters' texts as tables: time texts, Channel and Trigger column texts.
#include "apps/mixscope/waveform/paint/TimeText.h"
#include "apps/mixscope/waveform/paint/WaveformPainters.h"
#include "common/triggers/LaTrigRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace jx::waveform;

TEST(PainterTables, TimeTexts)
{
    const struct {
        uint64_t ps;
        bool noSecond, truncate, noUnit;
        const char *text;
    } cases[] = {{1500, false, false, false, "1.5 ns"},   {1234, false, false, false, "1.23 ns"},
                 {1999999, false, false, false, "2 us"},  {5000000000000ull, false, false, false, "5 s"},
                 {0, false, false, false, "0 ps"},        {0, true, false, false, "0 p"},
                 {0, false, false, true, "0"},            {1999, false, true, false, "1.99 ns"},
                 {1050, false, false, false, "1.05 ns"},  {2000000000000000ull, false, false, false, "2000 s"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormatTimePs(c.ps, c.noSecond, c.truncate, c.noUnit), QString::fromLatin1(c.text)) << c.ps;
    EXPECT_EQ(TimeDivPs(0), 1u);
    // The values fit steps of 1, 2, 5 per decade: index 25 is 3 * 8 + 1, so 2 * 10^8 ps, and index
    // 50 is 3 * 16 + 2, so 5 * 10^16 ps.
    EXPECT_EQ(TimeDivPs(25), 200000000u);
    EXPECT_EQ(TimeDivPs(50), 50000000000000000ull);
}

TEST(PainterTables, ChannelColumnTexts)
{
    WaveformScene scene;
    // The text runs from the last listed channel to the first, so 3, 4, 5 and 5, 4, 3 read
    // differently. A gap in the numbers turns the range into a comma list.
    const struct {
        int kind;
        std::vector<int32_t> channels;
        const char *text;
    } cases[] = {{kLabelGroup, {3, 4, 5}, "5:3"}, {kLabelGroup, {5, 4, 3}, "3:5"}, {kLabelGroup, {0, 2, 5}, "5,2,0"},
                 {kLabelSignal, {7}, "7"},        {kLabelGroup, {0, 1, 2, 3, 4, 5, 6, 7}, "7:0"}};
    for (const auto &c : cases) {
        CHINFO label;
        label.iType = c.kind;
        label.SetChannels(c.channels.data(), int32_t(c.channels.size()));
        EXPECT_EQ(ChannelRowText(scene, label, label.piChannel, label.iChCount), QString::fromLatin1(c.text));
    }
    // A mapped channel shows its port name; a range always uses numbers.
    scene.mappedNames = QStringList{"PA0", "PA1"};
    // Names count from this channel, so channel 4 takes entry 0, PA0.
    scene.mappedFirst = 4;
    CHINFO mapped;
    mapped.uiFlags = kChFlagMapped;
    const int32_t four = 4;
    mapped.SetChannels(&four, 1);
    EXPECT_EQ(ChannelRowText(scene, mapped, mapped.piChannel, 1), QStringLiteral("PA0"));
}

TEST(PainterTables, TriggerColumnTexts)
{
    jx::triggers::LaTrigRecord record;
    std::memset(&record, 0, sizeof record);
    // Channel 0 high, channel 1 don't care, channel 2 low, channel 3 rising.
    record.levelCare[0].low = 0b101;
    // Only channels with a care bit have a level: of 0 and 2, the value bit makes channel 0 high
    // and leaves 2 low.
    record.levelValue[0].low = 0b001;
    record.levelRise[0].low = 0b1000;
    int codes[128];
    TriggerConditionCodes(record, false, codes);
    // The codes are 0 for low, 1 for high, 2 for don't care and 3 for a rising edge.
    EXPECT_EQ(codes[0], 1);
    EXPECT_EQ(codes[1], 2);
    EXPECT_EQ(codes[2], 0);
    EXPECT_EQ(codes[3], 3);
    CHINFO bus;
    const int32_t three[3] = {0, 1, 2}, one = 1, edge[2] = {0, 3}, levels[2] = {0, 2};
    bool icons = false;
    bus.SetChannels(three, 3);
    // One don't care rules out a hex digit, so the row is written in binary with a closing b.
    EXPECT_EQ(TriggerRowText(codes, bus, bus.piChannel, 3, &icons), QStringLiteral("1X0b"));
    bus.SetChannels(&one, 1);
    EXPECT_EQ(TriggerRowText(codes, bus, bus.piChannel, 1, &icons), QStringLiteral("X"));
    bus.SetChannels(edge, 2);
    // An edge among several channels cannot be put as a number, so the text is empty and the flag
    // asks for icons.
    EXPECT_TRUE(TriggerRowText(codes, bus, bus.piChannel, 2, &icons).isEmpty());
    EXPECT_TRUE(icons);
    bus.SetChannels(levels, 2);
    EXPECT_EQ(TriggerRowText(codes, bus, bus.piChannel, 2, &icons), QStringLiteral("1")); // hex of 0b01
    // Under pod B mapping record channel i is label channel i + 4.
    TriggerConditionCodes(record, true, codes);
    // Label channel 0 has no record channel under this mapping and reads don't care, while channel
    // 4 takes the high level of record channel 0.
    EXPECT_EQ(codes[0], 2);
    EXPECT_EQ(codes[4], 1);
}

} // namespace
