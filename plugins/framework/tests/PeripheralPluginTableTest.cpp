// The peripheral-line plug-ins' identities (seven-segment, Wiegand, SGPIO, PS/2) as one table, each loaded as a host loads it with its
// defaults: information record, every input's channel name (and one past the last) and the
// report columns.
#include "testing/decodehost/DecodeHost.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct PeripheralRow {
    const char *plugin;
    uint32_t inputs;
    int32_t secondary;
    const char *name;
    QStringList channels; // ChannelName of inputs 0.. with the default channel map, then one past
    const char *columns;  // GetReportColumnStr with the defaults
};

class PeripheralPluginTable : public ::testing::TestWithParam<PeripheralRow>
{
};

} // namespace

TEST_P(PeripheralPluginTable, IdentityChannelNamesAndColumns)
{
    const PeripheralRow &row = GetParam();
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath(row.plugin))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    const _JXPLUGIN info = host.Info();
    EXPECT_EQ(info.dwSize, 176u);
    EXPECT_EQ(info.dwVersion, 512u);
    EXPECT_EQ(info.dwFlags, 0x4000009Cu);
    EXPECT_EQ(info.dwInputs, row.inputs);
    EXPECT_EQ(info.iSecondary, row.secondary);
    EXPECT_STREQ(info.szName, row.name);
    EXPECT_NE(info.u64Identity, 0u); // the column widths, zero before a decode with records
    EXPECT_EQ(reinterpret_cast<const int32_t *>(uintptr_t(info.u64Identity))[0], 0);
    host.Cfg().iChannelMap[7] = 7;
    QStringList names;
    for (int i = 0; i < row.channels.size(); ++i)
        names << host.ChannelName(i);
    EXPECT_EQ(names, row.channels);
    EXPECT_EQ(host.ReportColumns(), row.columns);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, PeripheralPluginTable,
    ::testing::Values(
        PeripheralRow{"dec_7segment", 8, 64, "7-Segment",
                      {"0 A", "1 B", "2 C", "3 D", "4 E", "5 F", "6 G", "7 DP", ""},
                      "Clock,A,B,C,D,E,F,G,DP,Value"},
        PeripheralRow{"dec_wiegand", 2, -1, "Wiegand", {"0 Data 0", "1 Data 1", ""},
                      "Clock,D0,D1,D2,D3,D4,D5,D6,D7,Even parity,Odd parity,Information"},
        PeripheralRow{"dec_sgpio", 4, -1, "SGPIO", {"0 Clk", "1 Load", "2 DO", "3 DI", ""},
                      "Clock,Device,LOAD,Activity(ODn.0),Locate/Vender Specific(ODn.1),Locate/Vender Specific(ODn.2),"
                      "Vender Specific(IDn.0),Vender Specific(IDn.1),Vender Specific(IDn.2)"},
        PeripheralRow{"dec_ps2", 2, -1, "PS/2", {"0 Clock", "1 Data", ""},
                      "Clock,Description,Data,Parity,ACK,ASCII,Information"}),
    [](const ::testing::TestParamInfo<PeripheralRow> &info) { return std::string(info.param.plugin); });
