// The lighting plug-ins' identities as one table, each loaded as a host loads it with its
// defaults: information record, display name, channel names, report columns, and the column
// widths a decode with records publishes.
#include "plugins/framework/export/tests/ExportChecks.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace {

struct LightingRow {
    const char *plugin;
    uint32_t flags;
    uint32_t inputs;
    int32_t secondary;
    const char *name;
    const char *displayName;
    QStringList channels; // ChannelName of inputs 0.. with the default channel map
    const char *columns;  // GetReportColumnStr with the defaults
    uint64_t rate;        // a rate the decoder decodes at
    std::vector<int32_t> widths; // after a decode with records, up to the end mark
};

class LightingPluginTable : public ::testing::TestWithParam<LightingRow>
{
};

} // namespace

TEST_P(LightingPluginTable, IdentityNamesColumnsAndWidths)
{
    const LightingRow &row = GetParam();
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath(row.plugin))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    _JXPLUGIN info = host.Info();
    exporttest::ExpectIdentity(info, {row.name, row.flags, row.inputs, row.secondary});
    EXPECT_EQ(host.DisplayName(), row.displayName);
    QStringList names;
    for (int i = 0; i < row.channels.size(); ++i)
        names << host.ChannelName(i);
    EXPECT_EQ(names, row.channels);
    EXPECT_EQ(host.ReportColumns(), row.columns);

    // Any line with a change decodes to records (separators at least).
    const Capture capture = Capture::FromLevels({{100, 0, true}, {5000, 0, false}, {9000, 0, true}}, 20000);
    host.SetCapture(&capture, row.rate);
    ASSERT_GT(host.Analysis(), 0);
    info = host.Info();
    ASSERT_NE(info.u64Identity, 0u);
    const int32_t *widths = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
    std::vector<int32_t> got;
    for (int i = 0; widths[i] != 0 && i < 40; ++i)
        got.push_back(widths[i]);
    EXPECT_EQ(got, row.widths);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, LightingPluginTable,
    ::testing::Values(LightingRow{"dec_digitalled", 0x400000DC, 1, 1, "Digital LED", "ISELED Digital RGB LED",
                                  {"0 DATA", "0 DATA"}, "Clock,Stream,Instr,Addr,Data,CRC", 100000000,
                                  {50, 50, 80, 120, 80}},
                      // No GetDisplayName: the host shows the decoder name.
                      LightingRow{"dec_dmx512", 0x4000009C, 1, -1, "DMX512", "DMX512", {"0 Data", "0 Data"},
                                  "Clock,State,D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15,Information",
                                  1000000, {80, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 200}},
                      LightingRow{"dec_dali", 0x400000DC, 1, -1, "DALI2", "DALI", {"0 DATA", "0 DATA"},
                                  "Clock,Data(h),Type,Address,(CMD)Description,Information", 1000000,
                                  {150, 200, 100, 550, 200}},
                      LightingRow{"dec_ledctrl", 0x400000DC, 1, 1, "LED_CTRL", "LED_CTRL", {"0 DATA", "0 DATA"},
                                  "Clock,Command,R,G,B,Information", 100000000, {120, 100, 100, 100, 300}},
                      LightingRow{"dec_miniled", 0x4000009C, 3, 3, "Min-LED", "Mini/Micro LED",
                                  {"0 DCLK", "1 LE", "2 Data"},
                                  "Clock,Offset,D0,D1,D2,D3,D4,D5,D6,D7,D8,D9,D10,D11,D12,D13,D14,D15,Information",
                                  1000000, {150, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 200}}),
    [](const ::testing::TestParamInfo<LightingRow> &info) { return std::string(info.param.plugin); });
