// The line-coding plug-ins' identities (line decoding and encoding, 8b/10b, IST Manchester) as one table, each loaded as a host loads it with its
// defaults: information record with its column widths, display name, every input's channel name
// (and one past the last) and the report columns.
#include "plugins/framework/export/tests/ExportChecks.h"
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

namespace {

struct CodingRow {
    const char *plugin;
    uint32_t flags;
    uint32_t inputs;
    int32_t secondary;
    const char *name;
    const char *displayName;      // empty: no GetDisplayName
    std::vector<int32_t> widths;  // after "Clock", with the closing 0
    QStringList channels;         // ChannelName of inputs 0.. with the default channel map, then one past
    const char *columns;          // GetReportColumnStr with the defaults
};

class CodingPluginTable : public ::testing::TestWithParam<CodingRow>
{
};

} // namespace

TEST_P(CodingPluginTable, IdentityChannelNamesAndColumns)
{
    const CodingRow &row = GetParam();
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath(row.plugin))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    const _JXPLUGIN info = host.Info();
    exporttest::ExpectIdentity(info, {row.name, row.flags, row.inputs, row.secondary});
    if (row.widths.empty()) {
        EXPECT_EQ(info.u64Identity == 0 || reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity))[0] == 0,
                  true);
    } else {
        ASSERT_NE(info.u64Identity, 0u);
        const auto *w = reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity));
        EXPECT_EQ(std::vector<int32_t>(w, w + row.widths.size()), row.widths);
    }
    if (*row.displayName)
        EXPECT_EQ(host.DisplayName(), row.displayName);
    else
        EXPECT_EQ(host.Bind().GetDisplayName, nullptr);
    QStringList names;
    for (int i = 0; i < row.channels.size(); ++i)
        names << host.ChannelName(i);
    EXPECT_EQ(names, row.channels);
    EXPECT_EQ(host.ReportColumns(), row.columns);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, CodingPluginTable,
    ::testing::Values(CodingRow{"dec_8b10b", 0x4000009C, 1, -1, "8b10b", "8b10b decoding", {70, 100, 70, 100, 0},
                                {"0 DATA", ""}, "Clock,Character,Symbol,Data(hex),Error"},
                      CodingRow{"dec_ist", 0x400000DC, 1, -1, "IST", "IST Manchester", {},
                                {"0 OUTPUT", "0 OUTPUT"}, "Clock,R/W,Address,Data,CRC,Status"},
                      CodingRow{"dec_linedecode", 0x400000DC, 1, -1, "Line Decoding", "", {100, 0}, {"0 Data", ""},
                                "Clock,Data"},
                      CodingRow{"dec_lineencode", 0x400000DC, 1, 64, "Line Encoding", "", {}, {"0 Data", ""},
                                "Clock"}),
    [](const ::testing::TestParamInfo<CodingRow> &info) { return std::string(info.param.plugin); });
