// The renderer's hot paths: a draw pass over four channels of 10^6 samples (one pane and four,
// zoom strip on and off), a screen paint, a picture, and two decode rows of 10^5 records.
#include "libs/scopedraw/scopedraw.h"
#include "libs/scopedraw/tests/DrawFixture.h"
#include "libs/scopedraw/tests/FakeDecoder.h"

#include "common/scope/CtrlPanelParam.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QPainter>

#include <random>

namespace {

constexpr int kChannels = 4;
constexpr int64_t kSamples = 1000000;

// The host callbacks are plain functions without a context argument, so the wave and the settings
// they hand out are globals. MakeWave and MakeSetting fill them before the timed loops.
WAVE_DATA g_wave;
PAINT_SETTING g_paint;

// Both flags are reported on each call and never cleared, so repeated passes are not told that the
// picture is up to date.
int Status() { return DsoStatus::kWaveform | DsoStatus::kRedraw; }
// The benchmark shares its data with no other thread, so each lock request is simply granted; Bind
// puts this one function in four callback places.
bool Lock(bool) { return true; }
WAVE_DATA Wave() { return g_wave; }
QList<REF_CH_INFO> Refs() { return {}; }
QList<dso::LaDecodeHandler *> Decoders() { return {}; }
QList<WAVE_CAL_DATA> Results() { return {}; }
PAINT_SETTING Paint() { return g_paint; }
EV_SETTINGS Ev() { return EV_SETTINGS(); }
int Done() { return 0; }
QVariant Env(int) { return {}; }

void MakeWave()
{
    std::mt19937 rng(7);
    QList<QByteArray> channels;
    for (int ch = 0; ch < kChannels; ++ch) {
        QByteArray bytes(int(kSamples), Qt::Uninitialized);
        // Each channel has a noise band of 32 codes, 16 above the last: channel 0 spans 96 to 127
        // and channel 3 spans 144 to 175. Codes above 127 may turn negative as char, but the
        // stored byte is the same.
        for (char &b : bytes)
            b = char(96 + ch * 16 + int(rng() % 32));
        channels.append(bytes);
    }
    g_wave = MakeAnalogWave(channels, 1000000000);
}

// A 1252 x 800 screen of one pane (layout 0) or four (layout 3), the whole record on screen.
void MakeSetting(DsoDisplay &display, int layout, bool zoom, QSize size = QSize(1252, 800))
{
    CtrlPanelParam cp;
    cp.iChannelCount = kChannels;
    cp.iDisplayLayout = layout;
    cp.iPanelCount = layout == 3 ? 4 : 1;
    cp.i64TimeDiv = 100000000; // 1 ms across the screen: 10^6 samples at 1 GS/s
    cp.iZoomView = zoom ? 1 : 0;
    for (int ch = 0; ch < kChannels; ++ch) {
        cp.i64VoltDiv[ch] = 200000;
        cp.dbPosition[ch] = ch - 1.5;
        // With four panes each channel gets its own bit, so channel 2 has mask 4; with one pane
        // all share bit 0.
        cp.iPanelMask[ch] = layout == 3 ? 1 << ch : 1;
        cp.i64ChannelWord[ch] = 0;
    }
    g_paint = PAINT_SETTING();
    g_paint.param = cp;
    g_paint.screenFont = QFont("Arial", 10);
    // The layout is worked out from the parameters and font just stored, so this call follows
    // them. The zoom rectangles are then set by hand in entry 0 only: at width 1252 the band is
    // 1232 x 40 and the view inside it 1212 x 34.
    display.RecalculateCtrlRect(&g_paint, cp, size, g_paint.screenFont);
    if (zoom) {
        g_paint.ctrlRects[0][CtrlRect::kZoomBand] = QRect(10, 5, size.width() - 20, 40);
        g_paint.ctrlRects[0][CtrlRect::kZoomView] = QRect(20, 8, size.width() - 40, 34);
    }
}

// Pixmaps and fonts need the GUI application; the benchmark main makes none.
void EnsureApp()
{
    // QGuiApplication keeps references to argc and argv, so they must live as long as the
    // application; hence the statics.
    static int argc = 1;
    static char name[] = "bench_scopedraw";
    static char *argv[] = {name, nullptr};
    // Qt reads the platform name while the application is constructed, so it must be set first.
    // The offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Being static, the application is made on the first call only; later calls reuse it, as Qt
    // allows one at a time.
    static QGuiApplication app(argc, argv);
}

void Prepare()
{
    EnsureApp();
    // The wave is made once and shared by the benchmarks that call Bind; dataPresent tells whether
    // that has happened.
    if (!g_wave.dataPresent)
        MakeWave();
}

void Bind(DsoDisplay &display)
{
    Prepare();
    // The function is fetched by ordinal and cast, so the compiler cannot check that the type
    // matches the function behind the number; the two must be changed together.
    auto bind = reinterpret_cast<DsoOrdinal::SetHostCallbacks>(DsoDisplayOrdinal(DsoOrdinal::kSetHostCallbacks));
    bind(&display, Status, Lock, Lock, Lock, Lock, Wave, Refs, Decoders, Results, Results, Paint, Ev, Done, Env);
}

void BM_UpdateThDraw(benchmark::State &state)
{
    DsoDisplay display;
    Bind(display);
    // This follows Bind because fonts need the application that Prepare makes. The arguments are
    // the layout (0 or 3) and the zoom switch.
    MakeSetting(display, int(state.range(0)), state.range(1) != 0);
    for (auto _ : state)
        display.UpdateThDraw();
    // One pass counts 4,000,000 samples whatever the layout or zoom, so the four variants compare
    // directly. kInvert below turns the rate into time per sample.
    const double samples = double(kChannels) * double(kSamples) * double(state.iterations());
    state.counters["ns/sample"] = benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["samples/s"] = benchmark::Counter(samples, benchmark::Counter::kIsRate);
    state.counters["passes/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpdateThDraw)
    ->ArgNames({"layout", "zoom"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_Paint(benchmark::State &state)
{
    DsoDisplay display;
    Bind(display);
    MakeSetting(display, 0, true);
    // One draw pass before the loop gives Paint a picture to show, so the loop times painting
    // alone.
    display.UpdateThDraw();
    QImage screen(1252, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter ends with each iteration, since an image can have only one active painter;
        // its setup is timed as well.
        QPainter painter(&screen);
        display.Paint(screen.rect(), &painter, {}, nullptr);
    }
    state.counters["paints/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Paint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GetPixmap(benchmark::State &state)
{
    DsoDisplay display;
    Bind(display);
    MakeSetting(display, 0, false, QSize(1920, 1080));
    for (auto _ : state) {
        // The picture flags go into a copy, so g_paint, which the Paint callback returns, keeps
        // its screen settings.
        PAINT_SETTING setting = g_paint;
        setting.altImageSet = true;
        setting.imageFlags = PAINT_SETTING::kImageRelayout;
        benchmark::DoNotOptimize(display.GetPixmap(1920, 1080, &g_wave, {}, setting));
    }
    state.counters["pictures/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetPixmap)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two decode rows of 10^5 records each over a 930-pixel plot: boxes of 8 records, idle lines
// between them, most of them bursts inside one pixel.
void BM_DecodeRows(benchmark::State &state)
{
    constexpr int kRecords = 100000;
    constexpr int kWidth = 930;
    // Only the application is needed here: the wave and settings are passed as arguments, so no
    // callbacks are bound.
    EnsureApp();
    FakeDecoder rows[2];
    for (FakeDecoder &row : rows) {
        // Records start 100 apart, so 100,000 of them end at 10,000,000. On 930 pixels that is
        // about 107 records a pixel.
        row.lastTS = int64_t(kRecords) * 100;
        for (int r = 0; r < kRecords; ++r)
            row.Add(int64_t(r) * 100, r % 8 == 7 ? kLine : kBox, QStringLiteral("0x55"), QStringLiteral("55"));
    }
    WAVE_DATA wave;
    wave.digitalSampleRate = wave.analogSampleRate = 10000000000; // 100 ps a sample
    PAINT_SETTING setting = MakePaintSetting(QRect(0, 0, kWidth, 640), QRect(), 1);
    setting.ctrlRects[0][CtrlRect::kDecodeLabels] = QRect(0, 500, 60, 120);
    CtrlPanelParam &cp = setting.param;
    // A division is 1,000,000, so ten divisions equal lastTS exactly; the position below is minus
    // half that span.
    cp.i64TimeDiv = int64_t(kRecords) * 100 / 10; // every record on screen
    cp.i64HorzPos = -5 * cp.i64TimeDiv;
    _BUS_DECODE_CFG item{};
    item.cColor = -1;
    // Two bus entries go with the two decoder rows passed to the call.
    cp.listBus = {item, item};
    DsoDisplay display;
    for (auto _ : state)
        display.ConvertDecodeToPixmap({&rows[0], &rows[1]}, &wave, setting);
    // Both rows count, so one iteration is 200,000 records.
    state.counters["records/s"] =
        benchmark::Counter(double(state.iterations()) * 2 * kRecords, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeRows)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
