/*
 * Gives the IO-Link tests one way to pick an analysis mode, decode traffic and read the result as
 * records or as report cells. A test sets the mode first, then decodes, then calls Rows(), which
 * also stores the column names that Cell() searches.
 */
#pragma once
// Loads dec_iolink from build/plugin/x64 into the test decode host with the plug-in's defaults
// (Overview, timeout 30 and response 10 bit times, channel 0), over generated M-sequences at
// 10 MS/s.

#include "plugins/dec_iolink/IOLinkSettings.h"
#include "plugins/dec_iolink/VoIOLink.h"
#include "plugins/dec_iolink/tests/IOLinkTraffic.h"
#include "testing/decodehost/PluginHostFixture.h"
#include "testing/report/ReportReader.h"

#include <vector>

class IOLinkHostTest : public PluginHostFixture
{
protected:
    static constexpr uint64_t kRate = 10000000;

    IOLinkHostTest() : PluginHostFixture("dec_iolink", kRate) {}

    void SetMode(IOLink::Mode mode)
    {
        // The low four bits hold one flag per mode, so the old flag is cleared before the new one
        // is set: a mode of 2 gives 0x4 and leaves the upper 28 bits alone.
        uint32_t &w0 = host.Cfg().dwSettings[0];
        w0 = (w0 & ~0xFu) | 1u << mode;
    }

    std::vector<Record> Decode(const IOLinkTest::IOLinkTraffic &t, double tailBits = 40)
    {
        return PluginHostFixture::Decode(t.Build(tailBits), kRate);
    }

    static bool IsData(uint32_t code) { return (code & VoIOLink::kKindMask) == VoIOLink::kDataRecord; }
    static std::vector<Record> DataRecords(const std::vector<Record> &records)
    {
        std::vector<Record> out;
        for (const Record &r : records)
            if (IsData(r.first))
                out.push_back(r);
        return out;
    }
    // The report's rows, cells trimmed.
    std::vector<ReportRow> Rows()
    {
        const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
        EXPECT_TRUE(t.ok);
        m_columns = t.columns;
        return t.rows;
    }
    QString Cell(const ReportRow &row, const char *column) const
    {
        const int c = m_columns.indexOf(QString::fromLatin1(column));
        // A missing column or a short row gives a text that names the column, so the comparison
        // fails with its cause in the message.
        return c >= 0 && c < row.cells.size() ? row.cells[c] : QStringLiteral("<no column %1>").arg(column);
    }

    QStringList m_columns;
};
