// The ASCII column of the plug-ins that decode I2C transfers, as one table: each loaded as a host
// loads it, decoding one transfer whose data bytes hold a quote, a backslash and a control byte,
// its report read back by the independent reader. The column shows the bytes themselves (the
// writer's own escapes undone by the reader), a control byte as a dot.
#include "plugins/dec_i2c/tests/I2cBusGenerator.h"
#include "testing/decodehost/DecodeHost.h"
#include "testing/report/ReportReader.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

struct AsciiRow {
    const char *plugin;
    uint16_t decoderFlags; // 0: the plug-in's default
    const char *column;    // the ASCII column's title
    QStringList cells;     // the column's cells on the report's lines, in order
};

void PrintTo(const AsciiRow &row, std::ostream *out)
{
    *out << row.plugin;
}

class I2cAsciiCellTable : public ::testing::TestWithParam<AsciiRow>
{
};

} // namespace

TEST_P(I2cAsciiCellTable, ShowsTheBytesThemselves)
{
    const AsciiRow &row = GetParam();
    DecodeHost host;
    ASSERT_TRUE(host.Load(DecodeHost::PluginPath(row.plugin))) << host.Error().toStdString();
    ASSERT_TRUE(host.DefaultSettings());
    if (row.decoderFlags)
        host.Cfg().wDecoderFlags = row.decoderFlags;

    // START, address 51h write, a command (or word address) byte, five data bytes, STOP.
    I2cBusGenerator g;
    g.Start();
    g.Address7(0x51, false);
    g.Byte(0x10);
    for (uint8_t b : std::vector<uint8_t>{'A', '"', '\\', 0x01, 'B'})
        g.Byte(b);
    g.Stop();
    g.Idle(300);
    const Capture capture = g.Build();
    host.SetCapture(&capture, 1000000);
    ASSERT_GT(host.Analysis(), 0);

    const ReportTable t = ReadReport(host.Report(), ReportCells::Trimmed);
    ASSERT_TRUE(t.ok);
    const int column = int(t.columns.indexOf(row.column));
    ASSERT_GE(column, 0) << t.columns.join(',').toStdString();
    QStringList cells;
    for (const ReportRow &r : t.rows)
        cells << r.cells.value(column);
    EXPECT_EQ(cells, row.cells) << cells.join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, I2cAsciiCellTable,
    ::testing::Values(
        // A block write: the first byte after the command is its byte count.
        AsciiRow{"dec_smbus", 0, "ASCII(D0-D7)", {"\"\\.B"}},
        // The command's line, then the data's.
        AsciiRow{"dec_pmbus", 0, "ASCII", {"", "A\"\\.B"}},
        // The control-code form with one word-address byte: a write at word address 10h.
        AsciiRow{"dec_i2ceeprom", 0x1502, "ASCII", {"A\"\\.B"}}),
    [](const ::testing::TestParamInfo<AsciiRow> &info) { return std::string(info.param.plugin); });
