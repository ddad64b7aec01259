// The oscilloscope's waveform file (.MOW) of a window holding four channels of 10^7 samples,
// saved (sibling file, size patch, placing) and loaded back into a window, beside writing and
// reading the same number of bytes with one plain file call, the floor of both.
//
//   BM_MowSave / BM_MowLoad: the file jobs, bytes per second of the file's size.
//   BM_PlainWrite / BM_PlainRead: one write (read) of a buffer of that size.
#include "apps/scopeapp/files/jobs/WaveformFileJobs.h"
#include "apps/scopeapp/waveform/WfmSubWnd.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Saves and loads one waveform file through the file jobs and sets plain reads and writes of as
// many bytes as there are samples beside them. Fixture owns the temporary directory, the source
// window and the file's path; its save() is the timed step of BM_MowSave and the preparation of
// BM_MowLoad. Loading goes into a window of its own, which keeps the source wave unchanged for
// later saves.
constexpr int64_t kSamples = 10000000;
constexpr int kChannels = 4;

void EnsureApp()
{
    static int argc = 1;
    static char name[] = "bench_waveform_files";
    static char *argv[] = {name, nullptr};
    // Must come before the constructor below, where Qt loads the platform plugin; argc and argv
    // are static because the application refers to them for its whole life.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}

WAVE_DATA MakeWave()
{
    WAVE_DATA w;
    w.dataPresent = true;
    w.analogSampleRate = 1000000000;
    w.recordLength = kSamples;
    for (int d = 0; d < kChannels; ++d) {
        WaveBuffer b = MakeWaveBuffer(kSamples);
        // Values climb by 7 and wrap in a byte: on channel 0, sample 36 is 252 and sample 37 is
        // 259 - 256 = 3.
        for (int64_t i = 0; i < kSamples; ++i)
            (*b)[size_t(i)] = uint8_t(i * 7 + d);
        w.buffers.append(b);
        w.bufferSizes.append(kSamples);
        w.analogCodes.append(50);
    }
    return w;
}

// The file jobs see the application through this class. The empty setters drop any version, layout
// or renderer state handed to them, and with no windows listed currentFileWindow() returns null.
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

// Members are built top down and destroyed bottom up, so display outlives the window that was
// given its address.
struct Fixture
{
    QTemporaryDir dir;
    DsoDisplay display;
    WfmSubWnd window{4, nullptr, &display, nullptr};
    Host host;
    QString file;
    Fixture()
    {
        window.setWaveData(MakeWave());
        host.windows = {&window};
        file = dir.filePath(QStringLiteral("bench.MOW"));
    }
    bool save()
    {
        // Fresh for each save, so no run starts from the progress or cancel state of the one
        // before.
        _FILE_SAVE_PROGRESS progress;
        FileJobCancel cancel{false};
        return SaveWaveformFile(host, file, 0, false, progress, cancel);
    }
};

Fixture &fixture()
{
    // Called first so that the application exists before the window is made, and is destroyed
    // after it.
    EnsureApp();
    static Fixture f;
    return f;
}

void BM_MowSave(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        if (!f.save())
            state.SkipWithError("save failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(f.file).size());
}

void BM_MowLoad(benchmark::State &state)
{
    Fixture &f = fixture();
    // Writes the file here, so the benchmark also works when run alone through a filter.
    if (!f.save()) {
        state.SkipWithError("save failed");
        return;
    }
    WfmSubWnd into(4, nullptr, &f.display, nullptr);
    Host host;
    host.windows = {&into};
    for (auto _ : state) {
        _FILE_SAVE_PROGRESS progress;
        FileJobCancel cancel{false};
        if (!LoadWaveformFile(host, f.file, progress, cancel))
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(f.file).size());
}

void BM_PlainWrite(benchmark::State &state)
{
    Fixture &f = fixture();
    const QByteArray bytes(int(kSamples * kChannels), 'x');
    const QString plain = f.dir.filePath(QStringLiteral("plain.bin"));
    for (auto _ : state) {
        // The destructor closes the file inside the iteration, so flushing is timed as well.
        QFile out(plain);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

void BM_PlainRead(benchmark::State &state)
{
    Fixture &f = fixture();
    const QByteArray bytes(int(kSamples * kChannels), 'x');
    const QString plain = f.dir.filePath(QStringLiteral("plain.bin"));
    {
        // Scoped so that the file is flushed and closed before the timed reads open it.
        QFile out(plain);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            state.SkipWithError("write failed");
            return;
        }
    }
    for (auto _ : state) {
        QFile in(plain);
        if (!in.open(QIODevice::ReadOnly))
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(in.readAll());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}

BENCHMARK(BM_MowSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MowLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
