// The infrared plug-ins' identities as one table, each loaded as a host loads it: information
// record, channel name, report columns with and without their extended mode, and the defaults.
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <cctype>
#include <iterator>
#include <random>

namespace {

// Loads one infrared plug-in per row and tests it twice. The first test compares the information
// record, names, columns and default settings with the row's values. The second takes only the
// plug-in's name from the row and decodes generated lines under random settings, checking that the
// reported positions stay within the capture. Both work on the host's own settings block, changed
// in place after DefaultSettings has filled it.
struct IrRow {
    const char *plugin;
    uint32_t caps;
    int32_t secondary;
    const char *name;
    const char *channel3;   // ChannelName with channel 3 in the map
    const char *columns;    // GetReportColumnStr with the defaults
    uint16_t extendedFlag;  // the flag of the extended mode, 0 for none
    const char *extendedColumns;
    uint16_t defaultFlags;
    uint32_t defaultWord0;
};

class InfraredPluginTable : public ::testing::TestWithParam<IrRow>
{
};

} // namespace

TEST_P(InfraredPluginTable, IdentityNamesAndDefaults)
{
    const IrRow &row = GetParam();
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath(row.plugin))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, row.caps);
    EXPECT_EQ(info.dwInputs, 1u);
    EXPECT_EQ(info.iSecondary, row.secondary);
    EXPECT_STREQ(info.szName, row.name);
    _PLUGINCFG &cfg = host.Cfg();
    EXPECT_EQ(cfg.wDecoderFlags, row.defaultFlags);
    EXPECT_EQ(cfg.dwSettings[0], row.defaultWord0);
    // The name starts with the mapped channel, not the input's index: input 0 on channel 3 reads
    // "3 ...".
    cfg.iChannelMap[0] = 3;
    EXPECT_EQ(host.ChannelName(0), row.channel3);
    EXPECT_EQ(host.ReportColumns(), row.columns);
    if (row.extendedFlag) {
        // Added to the defaults, not put in their place: NEC goes from 0x05 to 0x07, and its two
        // inverted columns disappear.
        cfg.wDecoderFlags |= row.extendedFlag;
        EXPECT_EQ(host.ReportColumns(), row.extendedColumns);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, InfraredPluginTable,
    ::testing::Values(
        // JVC's defaults leave the block as it is: no stored flags, no colour word.
        IrRow{"dec_jvc_ir", 0x400000DC, 1, "JVC IR", "3 DATA", "Clock,Address,Command,Repeat,Information", 0, "", 0,
              0},
        IrRow{"dec_nec_ir", 0x4000009C, -1, "NEC IR", "3 NEC IR",
              "Clock,Status,Address,/Address,Command,/Command,Stop,ASCII", 0x02,
              "Clock,Status,Address,Command,Stop,ASCII", 0x05, 0x08654321},
        IrRow{"dec_rc5", 0x4000009C, -1, "RC-5", "3 RC-5", "Clock,Status,S1,S2,Toggle,Address,Command", 0x02,
              "Clock,Status,S1,S2,Toggle,Address,Command,Command Ext", 0x0D, 0x654321},
        IrRow{"dec_rc6", 0x4000009C, -1, "RC-6", "3 RC-6", "Clock,Status,Mode,Toggle,Control,Information,ASCII", 0,
              "", 0x07, 0x654321}),
    [](const ::testing::TestParamInfo<IrRow> &info) {
        // GoogleTest accepts only letters, digits and underscores in these names.
        std::string name = info.param.plugin;
        for (char &c : name)
            if (!isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

namespace {

// Bursts and spaces of lengths across the protocols' timing, and carrier stretches: a line any
// of the four decoders finds something in.
Capture mixedInfraredLine(uint32_t seed)
{
    // The same seed gives the same line, so a round's number is enough to rebuild its capture.
    std::mt19937 random(seed);
    std::vector<LevelChange> changes;
    int64_t at = 1000;
    bool level = false;
    const int64_t lengths[] = {444, 560, 889, 1125, 1690, 2250, 2666, 4200, 4500, 8400, 9000, 13, 27, 40000};
    while (at < 1500000) {
        at += lengths[random() % std::size(lengths)] + int64_t(random() % 40) - 20;
        level = !level;
        changes.push_back({at, 0, level});
    }
    // The line holds its last level for another 5000 samples before the capture ends.
    return Capture::FromLevels(changes, at + 5000);
}

} // namespace

TEST_P(InfraredPluginTable, HostileSettingsKeepRecordsInTheCapture)
{
    const IrRow &row = GetParam();
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath(row.plugin))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    // One generator serves the whole run, so the settings of a round depend on the draws before
    // it; to repeat round 30, start from round 0.
    std::mt19937 random(12345);
    const uint64_t rates[] = {0, 1, 1000, 36000, 1000000, 10000000, 5000000000ull, UINT64_MAX};
    for (int round = 0; round < 60; ++round) {
        const Capture capture = mixedInfraredLine(uint32_t(round));
        // Rounds 0 to 7 take the listed rates unchanged, 0 and the largest value included. Later
        // ones are folded into 1 to 20000001: 0 becomes 1, and 10000000 becomes 10000001.
        host.SetCapture(&capture, round < 8 ? rates[round] : rates[random() % std::size(rates)] % 20000001 + 1);
        _PLUGINCFG &cfg = host.Cfg();
        cfg.wDecoderFlags = uint16_t(random());
        cfg.dwRadix = random() % 6;
        cfg.dwFlags = random() & ~uint32_t(kCfgRecordList);
        // Rounds 9, 19 and so on get a random channel number, which may be negative or far too
        // large; the others read channel 0, where the line is.
        cfg.iChannelMap[0] = round % 10 == 9 ? int32_t(random()) : 0;
        // Odd rounds use the full 32 bits, even rounds only 0 to 4095, so that small values come
        // up as well.
        for (uint32_t &w : cfg.dwSettings)
            w = random() & (round % 2 ? 0xFFFFFFFFu : 0x00000FFFu);
        // The + 1 lets a mark fall on the capture's end itself.
        for (int k = 1; k <= 6; ++k)
            cfg.i64Marks[k] = int64_t(random() % uint32_t(capture.End() + 1));
        const int n = host.Analysis();
        EXPECT_GE(host.RawCount(), -1) << round;
        // A count of zero or less skips the loop: a decoder may find nothing under such settings.
        for (int i = 0; i < n; ++i) {
            ASSERT_GE(host.Positions()[size_t(i)], 0) << round << " " << i;
            ASSERT_LE(host.Positions()[size_t(i)], capture.End()) << round << " " << i;
            host.Label(host.Codes()[size_t(i)]);
        }
        // The results are not compared; the calls only have to survive these settings.
        host.ChannelName(0);
        host.ReportColumns();
    }
}
