// The CSV export of a window holding four channels of 10^6 samples (time column, header, no
// units), written by the export job into a file, beside a plain loop that formats the same
// values with snprintf("%.9g") into a buffer written at once: the floor of the text export.
//
//   BM_CsvExport: the export job, rows per second.
//   BM_PlainSnprintf: the plain loop, rows per second.
#include "apps/scopeapp/files/jobs/DataExportJobs.h"
#include "apps/scopeapp/files/jobs/WaveFileHost.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"
#include "common/scope/wave/WaveBase.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

namespace {

// Prepares one window with synthetic waves and writes it out as text in two ways, to show what the
// export job adds over bare formatting. Both benchmarks draw on the fixture, which is built on
// first use after the application object exists. BM_CsvExport hands the window to SaveDataExport
// through Host, while BM_PlainSnprintf takes the wave data out of the same window and scales and
// formats it itself. Each iteration produces kSamples rows, and rows are what both count.
constexpr int64_t kSamples = 1000000;
constexpr int kChannels = 4;

void EnsureApp()
{
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "bench_csv_export";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

WAVE_DATA MakeWave()
{
    WAVE_DATA w;
    w.dataPresent = true;
    w.analogSampleRate = 1000000000;
    w.recordLength = kSamples;
    w.channelsPerDevice = 1;
    for (int d = 0; d < kChannels; ++d) {
        WaveBuffer b = MakeWaveBuffer(kSamples);
        // The cast wraps at 256, and d keeps the channels apart: sample 40 of channel 2 is 282 -
        // 256 = 26.
        for (int64_t i = 0; i < kSamples; ++i)
            (*b)[size_t(i)] = uint8_t(i * 7 + d);
        w.buffers.append(b);
        w.bufferSizes.append(kSamples);
        w.analogCodes.append(50);
        w.scaleRecords.append(WaveScaleRecord{128.0, 0.0, 0.0039, 0.0, 10.0});
    }
    return w;
}

// Plays the application's part for the export job: it offers the listed windows and fixed header
// values, and ignores whatever is set. The window pointers are borrowed, so a window must outlive
// its use here.
class Host : public WaveFileHost
{
public:
    QList<WfmSubWnd *> windows;
    int headerDeviceCount() const override { return 1; }
    QString headerDeviceSerial(int) const override { return QStringLiteral("BENCH"); }
    int64_t headerDeviceParam(int) const override { return 0; }
    QList<WfmSubWnd *> fileWindows() const override { return windows; }
    WfmSubWnd *currentFileWindow() const override { return windows.value(0); }
    WindowLayoutRecord layoutForSave() const override { return {}; }
    QByteArray rendererState() const override { return {}; }
    bool hasAcquisitionWorker() const override { return false; }
    uint64_t testCount() const override { return 0; }
    void setTestCount(uint64_t) override {}
    void setLoadedVersion(int) override {}
    void setLoadedLayout(const WindowLayoutRecord &) override {}
    void setLoadedRendererState(const QByteArray &) override {}
    void clearExclusionMarks() override {}
};

// Declaration order matters: window is given the address of display, so display must be built
// before it and destroyed after it.
struct Fixture
{
    QTemporaryDir dir;
    DsoDisplay display;
    WfmSubWnd window{4, nullptr, &display, nullptr};
    Host host;
    Fixture()
    {
        window.setWaveData(MakeWave());
        host.windows = {&window};
    }
};

Fixture &fixture()
{
    // The application static is finished first, so it is also destroyed after the fixture and its
    // window.
    EnsureApp();
    static Fixture f;
    return f;
}

void BM_CsvExport(benchmark::State &state)
{
    Fixture &f = fixture();
    SAVEAS_SETTING s;
    s.iFileType = FILE_CSV;
    s.strFilePath = f.dir.filePath(QStringLiteral("bench.csv"));
    s.uiChSel = 0xF;
    s.fIncludeTime = s.fIncludeHeader = true;
    for (auto _ : state) {
        _FILE_SAVE_PROGRESS progress;
        FileJobCancel cancel{false};
        if (!SaveDataExport(f.host, s, 0, progress, cancel))
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSamples);
}

void BM_PlainSnprintf(benchmark::State &state)
{
    Fixture &f = fixture();
    const WAVE_DATA w = f.window.sharedWaveData();
    std::unique_ptr<WaveBase> waves[kChannels];
    for (int c = 0; c < kChannels; ++c)
        waves[c].reset(w.CreateWave(c));
    const QString plain = f.dir.filePath(QStringLiteral("plain.csv"));
    std::string out;
    char cell[64];
    for (auto _ : state) {
        // Clearing keeps the string's capacity, so later iterations do not pay for growing it.
        out.clear();
        for (int64_t i = 0; i < kSamples; ++i) {
            std::snprintf(cell, sizeof cell, "%.12g", waves[0]->IndexToTime(i) / 1000.0);
            out += cell;
            for (int c = 0; c < kChannels; ++c) {
                const WaveScaleRecord &r = w.scaleRecords[c];
                // The code is taken relative to zeroCode, scaled, offset and multiplied by the
                // probe factor, then by 10^6. With factor 10, 0.0039 per code and no offset, a
                // sample 2 above zeroCode gives 78000.
                const double v = r.probeFactor * (r.voltsPerCode * (waves[c]->GetSample(int(i)) - r.zeroCode) + r.offset) * 1e6;
                std::snprintf(cell, sizeof cell, ",%.9g", v);
                out += cell;
            }
            out += "\r\n";
        }
        QFile file(plain);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out.data(), qint64(out.size())) != qint64(out.size()))
            state.SkipWithError("write failed");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSamples);
}

BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainSnprintf)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
