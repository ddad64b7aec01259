#pragma once
// A D-PHY low-power plug-in (CSI or DSI) loaded as a host loads it, decoding at 200 MHz: the HS
// settings of a lane count, the codes of a decode, the report read back through the Python report
// reader, the cells of a report line by column name, the column lines both plug-ins share and the
// label of a record (its two codes as the host groups them).

#include "plugins/framework/dphy/tests/DphyLanes.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace dphytest {

constexpr uint64_t kLpHostRate = 200000000;

class DphyLpHostFixture : public PluginHostFixture
{
protected:
    explicit DphyLpHostFixture(const char *plugin) : PluginHostFixture(plugin, kLpHostRate) {}

    // "HS Mode Channel" confirmed in the dialog with `lanes` lanes on channels 2.. (clock first).
    void SetHs(int lanes, uint32_t extraMode = 0)
    {
        host.Cfg().wDecoderFlags = 0x197;
        host.Cfg().dwSettings[0] = 1 | uint32_t(lanes - 1) << 4 | extraMode;
        for (int i = 0; i < 7; ++i)
            host.Cfg().iChannelMap[i] = i;
        host.Cfg().dwInputCount = uint32_t(3 + lanes);
    }
    std::vector<uint32_t> Codes(const Capture &c, uint64_t rate = kLpHostRate)
    {
        const int n = Run(c, rate);
        return std::vector<uint32_t>(host.Codes().begin(), host.Codes().begin() + n);
    }

    ReportTable Report(const Capture &c)
    {
        Run(c, kLpHostRate);
        return ReadReport(host.Report(), ReportCells::Trimmed);
    }
    DecodeLabel LabelOf(size_t r) { return host.GroupLabel(2 * r, 2 * r + 2); }
    // The opening Idle record is named but has no label drawn.
    void ExpectIdleUnlabelled()
    {
        const DecodeLabel idle = LabelOf(0);
        EXPECT_EQ(idle.text, "Idle");
        EXPECT_FALSE(idle.has);
    }
    int Column(const ReportTable &t, const char *name) { return int(t.columns.indexOf(QString::fromLatin1(name))); }
    // The cells of line `row` under the named columns.
    void ExpectCells(const ReportTable &t, size_t row, std::initializer_list<std::pair<const char *, QString>> cells)
    {
        for (const auto &cell : cells)
            EXPECT_EQ(t.rows[row].cells[Column(t, cell.first)], cell.second) << "line " << row << ", " << cell.first;
    }

    // The packet layout's column line, the start of the byte layout's through a short buffer, and
    // a capture without traffic: no lines under the packet layout's 18 columns. The packet layout
    // is set again afterwards. Call it under ASSERT_NO_FATAL_FAILURE.
    void ExpectColumnLinesAndAnEmptyCapture()
    {
        EXPECT_EQ(host.ReportColumns(), "clock,Mode,Action,VC,DT,WC,DCS,D0,D1,D2,D3,D4,D5,D6,D7,ECC,CRC,Transaction Type,STOP");
        host.Cfg().dwSettings[0] = 0;
        char text[20];
        ASSERT_EQ(host.Bind().GetReportColumnStr(&host.Cfg(), text, int32_t(sizeof text)), 1);
        EXPECT_STREQ(text, "clock,Mode,Action");
        host.Cfg().dwSettings[0] = 1;
        Lanes quiet;
        const ReportTable t = Report(quiet.Finish());
        ASSERT_TRUE(t.ok);
        EXPECT_EQ(t.columns.size(), 18);
        EXPECT_TRUE(t.rows.empty());
    }
};

// n bytes from seed, each `step` on from the one before (modulo 256).
inline std::vector<uint8_t> Ramp(int n, int seed, int step)
{
    std::vector<uint8_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(uint8_t(seed + step * i));
    return out;
}

} // namespace dphytest
