// The protocol window's export writers over 10^6 records: Ethernet-frame records to PCAPNG
// (frames built from the cells as the window does) against editcap converting a PCAP of the
// same frames to PCAPNG, and the same records as CSV against Python's csv module writing the
// same cell texts. x_editcap and x_python are our rate over theirs (above 1: we are faster).
// JX_BENCH_TOOLS=0 leaves the reference tools out.
#include "apps/mixscope/protocol/export/PaPacketFiles.h"
#include "apps/mixscope/protocol/export/PaTextExport.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Builds one fixed table of records in memory and times turning it into a PCAPNG file and a CSV
// file. Both benchmarks read the table through an adapter: a frame source that hands out one
// Ethernet frame per call, and a text source asked by row and column. After its timed loop each
// benchmark runs its reference tool on input made from the same table. A tool time of 0 means
// there is no result, and the comparison counters are then left out.
constexpr int kRecords = 1000000;
constexpr int kPayload = 46; // the shortest Ethernet payload

// Only the exact text "0" turns the tools off; an unset variable or any other value leaves them
// on.
bool toolsWanted()
{
    const char *v = std::getenv("JX_BENCH_TOOLS");
    return !(v && std::strcmp(v, "0") == 0);
}

// Writes the low bytes of v, highest first, two digits each: hex(0x012345, 3, '-') gives
// "01-23-45". A zero sep joins the digits without a separator.
QString hex(uint32_t v, int bytes, char sep)
{
    QString s;
    for (int i = bytes - 1; i >= 0; --i) {
        s += QStringLiteral("%1").arg((v >> (8 * i)) & 0xff, 2, 16, QLatin1Char('0'));
        if (i > 0 && sep)
            s += QLatin1Char(sep);
    }
    return s;
}

// Records of layout 1: kind, destination, source, type, data (kind byte 1 and 46 bytes).
const std::vector<PAReportRecord> &records()
{
    // Built on the first call and kept until the program ends, so references to it stay valid.
    // That first call bears the whole cost, which is why the benchmarks make it before their
    // loops.
    static const std::vector<PAReportRecord> v = [] {
        std::vector<PAReportRecord> out(kRecords);
        for (int i = 0; i < kRecords; ++i) {
            PAReportRecord &r = out[size_t(i)];
            // Time is in picoseconds, as the division by 1e12 in the CSV text shows: record 1
            // prints as 0.000012346.
            r.m_u64Time = uint64_t(i) * 12345678;
            r.m_cells[0] = 1;
            // Three bytes hold every index below kRecords, so each record gets its own source
            // address; record 258 ends in 00-01-02.
            r.m_cells[1] = QStringLiteral("00-1b-21-") + hex(uint32_t(i), 3, '-');
            r.m_cells[2] = QStringLiteral("0a:0b:0c:0d:0e:0f");
            r.m_cells[3] = QStringLiteral("0800");
            QByteArray data(kPayload + 1, char(i));
            // The kind byte takes the place of the first fill byte, which leaves kPayload bytes of
            // data behind it.
            data[0] = 1;
            r.m_cells[4] = data;
        }
        return out;
    }();
    return v;
}

PcapFrameSource recordFrames(const std::vector<PAReportRecord> &v)
{
    // The position is shared, so a copy of the returned function carries on where the other
    // stopped. A source runs through the table once; each file needs a new one, and v must outlive
    // it.
    auto at = std::make_shared<size_t>(0);
    return [&v, at](PcapFrame &f) {
        while (*at < v.size()) {
            const PAReportRecord &r = v[(*at)++];
            bool valid = false;
            // A record that gives no valid frame is passed over, and the loop tries the next one
            // within the same call.
            f.bytes = BuildEthernetFrame(r, 8, &valid);
            if (!valid)
                continue;
            f.timeUs = PcapMicroseconds(r.m_u64Time, 0, PAReportRecord::kNoTime, 0);
            return true;
        }
        return false;
    };
}

// The CSV text of each record: time, the four cells, the data as hex.
class RecordText final : public PaTextExportSource
{
public:
    QString HeaderText(int column) override
    {
        static const char *const titles[] = {"Time", "Kind", "Destination", "Source", "Type", "Data"};
        return QString::fromLatin1(titles[column]);
    }
    bool CellText(int row, int column, QString *text) override
    {
        if (row < 0 || row >= kRecords)
            return false;
        *text = Cell(records()[size_t(row)], column);
        return true;
    }
    static QString Cell(const PAReportRecord &r, int column)
    {
        // Column 0 is the time, so columns 1 to 4 show cells 0 to 3 and column 5 shows cell 4
        // without its kind byte, as 46 hex pairs parted by spaces.
        switch (column) {
        case 0:
            return QString::number(double(r.m_u64Time) / 1e12, 'f', 9);
        case 5:
            return QString::fromLatin1(r.m_cells[4].toByteArray().mid(1).toHex(' '));
        default:
            return r.m_cells[column - 1].toString();
        }
    }
};

double editcapSeconds()
{
    if (!toolsWanted())
        return 0;
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.pcap"));
    if (!WritePcapFile(in, recordFrames(records())))
        return 0;
    // The clock starts once the input PCAP is on disk, so the time covers starting editcap and its
    // conversion but not making the input.
    QElapsedTimer timer;
    timer.start();
    QProcess p;
    p.start(QStringLiteral("editcap"), {QStringLiteral("-F"), QStringLiteral("pcapng"), in, dir.filePath(QStringLiteral("out.pcapng"))});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    return double(timer.nsecsElapsed()) / 1e9;
}

// Python writes the same cell texts with csv.writer; it reports the seconds of the writing alone.
double pythonCsvSeconds()
{
    if (!toolsWanted())
        return 0;
    QTemporaryDir dir;
    const QString rows = dir.filePath(QStringLiteral("rows.txt"));
    {
        // The inner scope ends the file object's life before Python opens the path; the rows
        // appear under that name only after commit.
        QSaveFile f(rows);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        QByteArray block;
        for (int i = 0; i < kRecords; ++i) {
            for (int c = 0; c < 6; ++c) {
                block += RecordText::Cell(records()[size_t(i)], c).toUtf8();
                // No cell text holds a tab or a line break, so splitting on them in the script
                // gives back the same six cells.
                block += c < 5 ? '\t' : '\n';
            }
            // Writing in pieces of about 1 MiB keeps the whole text from piling up in memory. A
            // failed write shows up in commit, which then returns false.
            if (block.size() > (1 << 20)) {
                f.write(block);
                block.clear();
            }
        }
        f.write(block);
        if (!f.commit())
            return 0;
    }
    // All rows are read and split before the clock starts, so interpreter start and input parsing
    // stay out of the printed seconds; opening and closing the output are in them.
    const QString script = QStringLiteral(
        "import csv,sys,time\n"
        "rows=[l.rstrip('\\n').split('\\t') for l in open(sys.argv[1],encoding='utf-8')]\n"
        "t=time.perf_counter()\n"
        "with open(sys.argv[2],'w',newline='',encoding='utf-8') as f:\n"
        "    w=csv.writer(f)\n"
        "    w.writerow(['Time','Kind','Destination','Source','Type','Data'])\n"
        "    w.writerows(rows)\n"
        "print(time.perf_counter()-t)\n");
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, rows, dir.filePath(QStringLiteral("py.csv"))});
    if (!p.waitForStarted() || !p.waitForFinished(-1) || p.exitCode() != 0)
        return 0;
    // Output that isn't a number converts to 0, which the caller takes as no result.
    return p.readAllStandardOutput().trimmed().toDouble();
}

void PcapngFromRecords(benchmark::State &state)
{
    const std::vector<PAReportRecord> &v = records();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.pcapng"));
    for (auto _ : state) {
        if (!WritePcapngFile(path, recordFrames(v)))
            state.SkipWithError("the PCAPNG file could not be written");
    }
    const double done = double(kRecords) * double(state.iterations());
    state.counters["records/s"] = benchmark::Counter(done, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(QFile(path).size()) * int64_t(state.iterations()));
    // Being static, the tool's run happens once even if the library calls this function again, and
    // it lies outside the timed loop.
    static const double editcap = editcapSeconds();
    if (editcap > 0) {
        state.counters["editcap_records/s"] = double(kRecords) / editcap;
        // The rate flag divides by the elapsed seconds, which turns this into a ratio: 3
        // iterations in 1.5 s against 1 s for editcap give 3 / 1.5 = 2.
        state.counters["x_editcap"] = benchmark::Counter(done / (double(kRecords) / editcap), benchmark::Counter::kIsRate);
    }
}

void CsvFromRecords(benchmark::State &state)
{
    RecordText source;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.csv"));
    PaTextPartOptions o;
    o.csv = true;
    o.rowCount = kRecords;
    o.columnCount = 6;
    // Fills the table now, so that the first timed iteration doesn't pay for it.
    records();
    for (auto _ : state) {
        // Opening, writing and commit are all timed; each commit replaces the file of the
        // iteration before.
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || WriteTextExportPart(&f, source, o) != PaTextPartResult::Written
            || !f.commit())
            state.SkipWithError("the CSV file could not be written");
    }
    const double done = double(kRecords) * double(state.iterations());
    state.counters["records/s"] = benchmark::Counter(done, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(int64_t(QFile(path).size()) * int64_t(state.iterations()));
    static const double python = pythonCsvSeconds();
    if (python > 0) {
        state.counters["python_records/s"] = double(kRecords) / python;
        state.counters["x_python"] = benchmark::Counter(done / (double(kRecords) / python), benchmark::Counter::kIsRate);
    }
}

// Wall time, as the tools' runs are timed.
BENCHMARK(PcapngFromRecords)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(CsvFromRecords)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace
