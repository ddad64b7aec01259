// Throughput of the customised report and of report saving: the merge of two decoder reports of
// a million lines each by clock (lines per second = lines read from both reports), and the CSV
// form of a decode report of a million rows (rows per second).
#include "core/data/MappedFile.h"
#include "apps/mixscope/reports/custom/CustRptMerge.h"
#include "core/decode/LaDecodeReport.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kLines = 1000000;

// A decoder report of n rows, clocks step apart from first, two quoted fields a row.
QByteArray MakeReport(int n, int64_t first, int64_t step)
{
    QByteArray text("||000000FFFFFF0000FF00FF00||Clock,Addr,Data\r\n");
    text.reserve(n * 40);
    for (int i = 0; i < n; ++i) {
        text += "|@012323|@";
        text += QByteArray::number(qlonglong(first + i * step));
        text += ",\"Wr 50\",\"0x";
        text += QByteArray::number(i & 0xFF, 16);
        text += "\"\r\n";
    }
    return text;
}

CUST_RPT_COLUMN Column(const char *label, const char *field)
{
    CUST_RPT_COLUMN c = MakeEmptyColumn();
    std::strcpy(c.szLabelName, label);
    std::strcpy(c.szColumnName, field);
    return c;
}

void BM_MergeTwoDecoderReports(benchmark::State &state)
{
    // Interleaved clocks, so that the merge writes a line per row of either report.
    static const QByteArray a = MakeReport(kLines, 0, 2), b = MakeReport(kLines, 1, 2);
    const QList<CUST_RPT_COLUMN> columns{Column("I2C1", "Addr"), Column("I2C1", "Data"), Column("SPI1", "Data")};
    const std::vector<int> source{0, 0, 1}, field{1, 2, 2};
    const std::atomic<bool> stop{false};
    for (auto _ : state) {
        std::vector<CustRptMergeSource> sources(2);
        sources[0].reader.Attach(a.constData());
        sources[1].reader.Attach(b.constData());
        MappedFile out(4194304);
        QList<QColor> palette;
        WriteCustRptText(columns, source, field, sources, nullptr, &out, stop, nullptr, &palette);
        out.Write(nullptr, 0);
        benchmark::DoNotOptimize(out.Map(1));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 2 * kLines);
    state.SetLabel("lines of both reports");
}
BENCHMARK(BM_MergeTwoDecoderReports)->Unit(benchmark::kMillisecond);

void BM_SaveDecodeReportAsCsv(benchmark::State &state)
{
    static const QByteArray text = MakeReport(kLines, 0, 1);
    LaDecodeReport report;
    report.SetReportData(text.constData(), true, 1000, 0, true);
    QTemporaryDir dir;
    DecodeReportSaveOptions options;
    options.rowCount = report.rowCount();
    for (auto _ : state) {
        if (!report.SaveAsCsv(dir.filePath("r.csv"), options, nullptr))
            state.SkipWithError("the file was not written");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * report.rowCount());
    state.SetLabel("rows");
}
BENCHMARK(BM_SaveDecodeReportAsCsv)->Unit(benchmark::kMillisecond);

} // namespace
