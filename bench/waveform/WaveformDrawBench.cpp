// The drawing pass of the waveform view into its two images, 1920 pixels wide, 16 channel rows
// and a 16-channel bus, over 10^9 samples at 1 GHz held as about 10^8 transitions (runs of 1 to
// 19 samples) in mapped lists with their summary, as the capture benchmark builds them.
//
//   BM_DrawFrame/0: the whole capture (about 52,000 entries per column, decided by the summary);
//   BM_DrawFrame/1: about 20,000 entries per column; BM_DrawFrame/2: about 1,000 per column.
// Each reports frames per second and the entries per column of its zoom.
#include "apps/mixscope/data/CaptureAppender.h"
#include "core/data/CaptureLists.h"
#include "apps/mixscope/data/CaptureSummary.h"
#include "apps/mixscope/data/CaptureViewRange.h"
#include "core/data/TempNameSource.h"
#include "apps/mixscope/waveform/paint/WaveformPainters.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr uint64_t kSamples = 1000000000;
constexpr int kWidth = 1920;

struct Capture {
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/bench_waveform_XXXXXX")};
    CaptureLists lists;
    CaptureSummary summary;
    CHINFO labels[17];
    uint64_t entries = 0;

    Capture()
    {
        const QString path = dir.path();
        jx::data::SetTempNameFunction([path] {
            static int counter = 0;
            return path + QStringLiteral("/Jx%1%2.tmp").arg(::getpid()).arg(counter++);
        });
        lists.UseMappedLists();
        lists.SetChannelBits(16);
        {
            CaptureAppender appender(lists);
            uint64_t x = 0x9E3779B97F4A7C15ull, t = 0, done = 0;
            uint16_t v = 0;
            while (done < kSamples) {
                x ^= x << 13, x ^= x >> 7, x ^= x << 17;
                v = uint16_t(v ^ (1u + (x >> 48 & 0xFFFE)));
                const uint8_t s[2] = {uint8_t(v), uint8_t(v >> 8)};
                appender.Append(t, s);
                const uint64_t run = 1 + (x % 19);
                t += run * 1000;
                done += run;
            }
        }
        lists.PrepareForRead();
        summary.Build(lists);
        entries = lists.EntryCount();
        for (int k = 0; k < 16; ++k) {
            labels[k].iType = kLabelSignal;
            labels[k].SetChannels(&k, 1);
            labels[k].iHeight = 40;
            labels[k].uiColor = uint32_t(k);
        }
        int32_t all[16];
        for (int k = 0; k < 16; ++k)
            all[k] = k;
        labels[16].iType = kLabelGroup;
        labels[16].SetChannels(all, 16);
        labels[16].iHeight = 40;
    }
};

// Fonts and images need the application object; the offscreen platform needs no display.
QGuiApplication &Application()
{
    static int argc = 1;
    static char name[] = "bench_waveform";
    static char *argv[] = {name, nullptr};
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(argc, argv);
    return app;
}

Capture &TheCapture()
{
    Application();
    static Capture capture;
    return capture;
}

void BM_DrawFrame(benchmark::State &state)
{
    Capture &c = TheCapture();
    const uint64_t end = c.lists.TimeStamp(c.entries - 1);
    // Entries per column of each zoom: all, about 20,000 and about 1,000.
    const double perColumn[3] = {double(c.entries) / kWidth, 20000.0, 1000.0};
    const double fraction = perColumn[state.range(0)] * kWidth / double(c.entries);
    CaptureViewRange range;
    range.m_i64DisplaySpan = uint64_t(double(end) * fraction);
    range.m_i64DisplayStart = (end - range.m_i64DisplaySpan) / 2;
    range.Update(c.lists, kWidth);

    jx::waveform::WaveformScene scene;
    scene.lists = &c.lists;
    scene.summary = &c.summary;
    scene.labels = c.labels;
    scene.labelCount = 17;
    scene.labelTableSize = 17;
    scene.viewSize = QSize(kWidth + 140, 17 * 41 + 60);
    scene.cursorBar = QRect(1, 1, kWidth + 130, 16);
    scene.timeRuler = QRect(1, 18, kWidth + 130, 18);
    scene.labelArea = QRect(2, 37, 100, 17 * 41);
    scene.labelGap = QRect(102, 37, 8, 17 * 41);
    scene.waveform = QRect(110, 37, kWidth, 17 * 41);
    scene.hScrollHeight = 16;
    scene.vScrollWidth = 16;
    scene.hasOwner = true;
    scene.displayType = 2;
    jx::waveform::WaveformWindow window;
    window.start = range.m_i64ColumnStart;
    window.span = range.m_i64DisplaySpan;
    window.captureEnd = range.m_i64CaptureEnd;
    window.firstIndex = range.m_iFirstIndex;
    window.lastIndex = range.m_iLastIndex;
    window.columns = range.m_piColumnIndex.data();
    window.columnCount = int(range.m_piColumnIndex.size());

    QImage back(scene.viewSize, QImage::Format_ARGB32), over(scene.viewSize, QImage::Format_ARGB32);
    for (auto _ : state) {
        over.fill(Qt::transparent);
        QPainter A(&back), B(&over);
        B.setCompositionMode(QPainter::CompositionMode_Source);
        jx::waveform::DrawView(A, B, scene, window);
    }
    state.counters["frames_per_s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["entries_per_column"] = double(range.m_iLastIndex - range.m_iFirstIndex) / kWidth;
}
BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
