// The FFT worker's spectrum on both back ends against numpy.fft, its tables, peaks and screen
// window, and the OpenCL back end's device choice, set-up failures and fall-backs.
#include "libs/scopecalc/tests/CalWaveReference.h"
#include "libs/scopecalc/tests/FacadeHost.h"

#include "libs/scopecalc/fft/FftEngine.h"
#include "libs/scopecalc/fft/FftOpenCL.h"
#include "testing/TimeFactor.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <memory>

namespace {

// The log of a back end, as lines.
struct Log
{
    // Messages in arrival order. Tests that compare the whole list therefore check order and count
    // as well as text.
    QStringList lines;
    // The returned callable holds a pointer to this Log, so the Log has to outlive the back end
    // that logs through it and must not be copied or moved meanwhile. The tests declare the Log
    // before the device for that reason.
    FftLog sink()
    {
        return [this](const QString &l) { lines << l; };
    }
};

// The argument order is window, then unit. As the tests below read the results, unit 0 is linear,
// 1 and 2 are decibel scales and 3 is a phase in degrees.
CtrlPanelSubItem Entry(int window, int unit) { return FftEntry(0, window, unit); }

// Two tones and noise, volts, 1 GSa/s.
std::vector<double> Signal(int64_t n)
{
    sim::SignalModel model;
    model[0] = sim::Wave(sim::Waveform::Sine, 0.8, 12.3e6, 0.05);
    model[0].noise = 0.02;
    model[1] = sim::Wave(sim::Waveform::Sine, 0.1, 151e6);
    std::vector<double> x(static_cast<size_t>(n));
    // Both model channels are sampled at the same instants and added, which gives a single record
    // with a strong tone, a weaker one and the noise of the first.
    for (int64_t k = 0; k < n; ++k)
        x[size_t(k)] = model.sample(0, k, 1e9) + model.sample(1, k, 1e9);
    return x;
}

// Largest finite magnitude, or 0 for an empty or wholly non-finite list. Skipping infinities and
// NaN keeps the tolerances scaled by this value finite.
double Peak(const std::vector<double> &v)
{
    double p = 0;
    for (double x : v)
        if (std::isfinite(x))
            p = std::max(p, std::fabs(x));
    return p;
}

// Compares one path's spectra with numpy's by the stated tolerances: linear values within
// `linear` of the peak, dB values within `db` where numpy's is within 60 dB of its peak, phases
// within `degrees` where the bin's magnitude is above 1e-3 of the peak.
void ExpectLikeNumpy(FftEngine &engine, double linear, double db, double degrees)
{
    CalWaveReference ref;
    // A flat list in the order length, window, unit, which the second set of loops walks with a
    // running index. Both sets must nest alike: the third length, window 2, unit 1 sits at 2 * 36
    // + 2 * 4 + 1 = 81.
    QList<QList<double>> ours;
    for (const int64_t n : {int64_t(1), int64_t(2), int64_t(8), int64_t(1000), int64_t(600000)}) {
        const std::vector<double> x = Signal(n);
        const QString input = ref.Write(QString("x%1").arg(n), x.data(), qint64(x.size() * sizeof(double)));
        for (int window = 0; window < 9; ++window) {
            for (int unit = 0; unit < 4; ++unit) {
                WAVE_CAL_DATA r;
                EXPECT_TRUE(engine.Spectrum(Entry(window, unit), x, r));
                ours << r.values;
                // Requests are gathered here for every combination and computed by the single
                // Run() below, so no result can be read inside this loop. The output name built
                // here must match the one used for reading.
                ref.Add(QJsonObject{{"kind", "fft"}, {"samples", input}, {"window", window}, {"unit", unit},
                                    {"out", QString("f%1_%2_%3").arg(n).arg(window).arg(unit)}});
            }
        }
    }
    ASSERT_TRUE(ref.Run());
    int k = 0;
    for (const int64_t n : {int64_t(1), int64_t(2), int64_t(8), int64_t(1000), int64_t(600000)}) {
        // The transform length is the largest power of two not above n, capped at 524288. For 1000
        // the leading zero count is 54, so the shift is 9 and the length 512, giving 257 values.
        // The count is undefined for 0, so n must be at least 1.
        const int64_t points = std::min<int64_t>(int64_t(1) << (63 - __builtin_clzll(uint64_t(n))), 524288);
        for (int window = 0; window < 9; ++window) {
            // The linear spectrum is needed for all four units: it sets the tolerance of unit 0
            // and tells which bins are strong enough for their phase to mean anything.
            const std::vector<double> lin = ref.Result(QString("f%1_%2_0").arg(n).arg(window));
            const double peak = Peak(lin);
            // The index into our results advances in the loop header, so the `continue` of the
            // linear case cannot leave it behind.
            for (int unit = 0; unit < 4; ++unit, ++k) {
                SCOPED_TRACE(QString("n %1 window %2 unit %3").arg(n).arg(window).arg(unit).toStdString());
                const std::vector<double> theirs = ref.Result(QString("f%1_%2_%3").arg(n).arg(window).arg(unit));
                const QList<double> &v = ours[k];
                ASSERT_EQ(v.size(), points / 2 + 1);
                ASSERT_EQ(size_t(v.size()), theirs.size());
                if (unit == 0) {
                    // The floor keeps the tolerance above zero when numpy's spectrum is all zeros.
                    EXPECT_EQ(FirstDifference(v, theirs, linear * std::max(peak, 1e-300)), -1);
                    continue;
                }
                const double dbPeak = *std::max_element(theirs.begin(), theirs.end());
                int bad = -1;
                for (int i = 0; i < v.size() && bad < 0; ++i) {
                    const double a = v[i], b = theirs[size_t(i)];
                    if (unit < 3) {
                        // The negated comparison also rejects a NaN of ours, which a plain
                        // "greater than" would let through.
                        if (std::isfinite(b) && b >= dbPeak - 60 && !(std::fabs(a - b) <= db))
                            bad = i;
                        // A zero magnitude gives minus infinity in decibels, where a difference is
                        // useless, so an infinity of numpy's must be met by the same infinity.
                        if (std::isinf(b) && a != b)
                            bad = i;
                    } else if (lin[size_t(i)] > 1e-3 * peak) {
                        // Phases wrap, so the difference is folded into -180 to 180 degrees:
                        // 179.98 against -179.98 differs by 359.96, which folds to -0.04 and
                        // passes.
                        const double d = std::remainder(a - b, 360.0);
                        if (!(std::fabs(d) <= degrees))
                            bad = i;
                    }
                }
                // The index is tested before use because the message operands must not read
                // element -1 of either list.
                EXPECT_EQ(bad, -1) << (bad >= 0 ? v[bad] : 0) << " against " << (bad >= 0 ? theirs[size_t(bad)] : 0);
            }
        }
    }
}

TEST(FftSpectrum, TheProcessorPathAgreesWithNumpy)
{
    FftEngine engine;
    // The tolerances are wider than on the device path because the processor path works with
    // single-precision constants.
    ExpectLikeNumpy(engine, 1e-6, 0.01, 0.1);
}

TEST(FftSpectrum, ThePoclPathAgreesWithNumpy)
{
    Log log;
    FftOpenCL device(log.sink());
    // The path does not exist, so the device is picked by the default rules whatever the machine's
    // own settings are.
    ASSERT_TRUE(device.SelectFFTDevice("/nonexistent/FFT_Platform_IDX.ini")) << log.lines.join('\n').toStdString();
    FftEngine engine(&device);
    ExpectLikeNumpy(engine, 1e-9, 1e-6, 1e-4);
    // The flag tells where the latest spectrum was made, here the one of 600,000 samples, so a
    // late fall-back to the processor would show.
    EXPECT_TRUE(engine.LastOnDevice());
}

TEST(FftSpectrum, TheTwoPathsAgreeWithEachOther)
{
    Log log;
    FftOpenCL device(log.sink());
    ASSERT_TRUE(device.SelectFFTDevice("/nonexistent/FFT_Platform_IDX.ini"));
    FftEngine onDevice(&device), onProcessor;
    const std::vector<double> x = Signal(1 << 16);
    for (int window = 0; window < 9; ++window) {
        WAVE_CAL_DATA a, b;
        ASSERT_TRUE(onDevice.Spectrum(Entry(window, 0), x, a));
        ASSERT_TRUE(onProcessor.Spectrum(Entry(window, 0), x, b));
        const std::vector<double> ref(b.values.begin(), b.values.end());
        EXPECT_EQ(FirstDifference(a.values, ref, 1e-6 * Peak(ref)), -1) << window;
        // The windows differ only in the processor's single-precision constants.
        EXPECT_NEAR(onDevice.CorrectionFactor(), onProcessor.CorrectionFactor(), 1e-6) << window;
    }
}

TEST(FftSpectrum, AnExactBinHannSineReadsAmplitudeTimesMeanWindowOverCf)
{
    // The sine makes exactly 64 turns in 1024 samples, so its energy is centred on bin 64 and the
    // bin's value can be worked out in closed form.
    const int n = 1024, bin = 64;
    const double amplitude = 0.7;
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = amplitude * std::sin(2 * M_PI * bin * i / n);
    FftEngine engine;
    WAVE_CAL_DATA lin, dbm;
    ASSERT_TRUE(engine.Spectrum(Entry(2, 0), x, lin));
    ASSERT_TRUE(engine.Spectrum(Entry(2, 2), x, dbm));
    double mean = 0;
    // The mean comes from the engine's own window, so the expected value follows whatever
    // end-point convention the window uses.
    for (double w : engine.Window())
        mean += w / n;
    const double v = lin.values[bin];
    EXPECT_NEAR(v, amplitude * mean / engine.CorrectionFactor(), 1e-6 * amplitude);
    // Unit 2 is power into 50 ohms relative to a milliwatt. The linear value is about 0.57, which
    // gives about 8.1. The bound is tight because both values come from the same transform path
    // and input.
    EXPECT_NEAR(dbm.values[bin], 10 * std::log10(v * v / 50) + 30, 1e-9);
}

TEST(FftSpectrum, TablesFollowTheLengthAndTheWindowOnly)
{
    FftEngine engine;
    const std::vector<double> x = Signal(8);
    WAVE_CAL_DATA r;
    ASSERT_TRUE(engine.Spectrum(Entry(0, 0), x, r));
    EXPECT_EQ(engine.Window(), (std::vector<double>{0, 0, 1, 1, 1, 1, 0, 0}));
    // The correction factor is the root mean square of the window: four ones in eight points give
    // sqrt(4 / 8).
    EXPECT_DOUBLE_EQ(engine.CorrectionFactor(), std::sqrt(0.5));
    // The counters are read after the first spectrum, so what follows measures rebuilds caused by
    // a changed setting and not the initial build.
    const int tables = engine.TableBuilds(), windows = engine.WindowBuilds();
    ASSERT_TRUE(engine.Spectrum(Entry(0, 3), x, r)); // unit only
    EXPECT_EQ(engine.TableBuilds(), tables);
    EXPECT_EQ(engine.WindowBuilds(), windows);
    // Changing the window rebuilds the window once but leaves the tables, since the length is
    // unchanged.
    ASSERT_TRUE(engine.Spectrum(Entry(2, 3), x, r)); // window
    EXPECT_EQ(engine.TableBuilds(), tables);
    EXPECT_EQ(engine.WindowBuilds(), windows + 1);
    // One sample: one value, bin 0, a one-point window of 1.
    WAVE_CAL_DATA one;
    ASSERT_TRUE(engine.Spectrum(Entry(2, 0), {0.25}, one));
    // The value is twice the sample: the doubling of a one-sided spectrum applies to bin 0 as
    // well.
    EXPECT_EQ(one.values, QList<double>{0.5});
    WAVE_CAL_DATA none;
    EXPECT_FALSE(engine.Spectrum(Entry(2, 0), {}, none));
    // A unit outside 0-3 computes but gives no values.
    WAVE_CAL_DATA unknown;
    EXPECT_TRUE(engine.Spectrum(Entry(2, 4), x, unknown));
    EXPECT_TRUE(unknown.values.isEmpty());
}

TEST(FftSpectrum, PeakMarking)
{
    WAVE_CAL_DATA r;
    // The two marks go to bins 3 and 4, although bin 3 lies on the slope up to bin 4, so a mark
    // need not be a local maximum.
    FftEngine::MarkPeaks({9, 1, 2, 3, 4, 1}, 2, r); // bin 0 takes no part
    EXPECT_EQ(r.markIndices, (QList<int64_t>{3, 4}));
    EXPECT_EQ(r.marks, (QList<double>{3, 4}));
    WAVE_CAL_DATA s;
    // Bin 7 takes over the place of bin 3, so the marks come out as 7, 4. Callers cannot rely on
    // ascending bin order.
    FftEngine::MarkPeaks({9, 1, 2, 3, 4, 1, 2, 6}, 2, s);
    EXPECT_EQ(s.markIndices, (QList<int64_t>{7, 4})); // the first stored peak below 6 gives way
    EXPECT_EQ(s.marks, (QList<double>{6, 4}));
}

// ---- The worker's pass.

CtrlPanelParam g_settings;
WAVE_DATA g_wave;
// Atomic because the worker's callback increments it while the test's thread reads it.
std::atomic<int> g_reports{0};

TEST(FftWorker, RecordAndScreenWindowLengths)
{
    ScriptedClock clock;
    clock.setAutoAdvance(true);
    // The clock and the launcher are process-wide settings. Both are put back at the end, as the
    // clock is a local object that later tests must not reach.
    ScopecalcSetClock(&clock);
    VirtualAnalysisTh::SetLauncher(facadehost::LaunchOnThread);
    sim::SignalModel model;
    model[0] = sim::Wave(sim::Waveform::Sine, 0.3, 10e6);
    g_wave = FacadeAcquisition(model, 1000);
    g_settings = FacadeSettings(100000);
    CtrlPanelSubItem off = Entry(2, 0);
    off.bOn = false;
    CtrlPanelSubItem missing = Entry(2, 0);
    missing.iSource = 9;
    g_settings.listFftItem = {Entry(2, 0), off, missing, Entry(3, 1)};
    {
        JxFFT fft([] { return g_settings; }, [](int kind) { return kind == 2 ? ++g_reports : 0; }, [] { return g_wave; },
                  nullptr, nullptr, nullptr, nullptr);
        auto pass = [&] {
            OnePass(fft);
            return fft.GetResults();
        };
        ASSERT_TRUE(fft.Start());
        QList<WAVE_CAL_DATA> r = pass();
        // Disabled and missing entries keep their places, so a result's index is that of its entry
        // in the settings.
        ASSERT_EQ(r.size(), 4);
        EXPECT_EQ(r[0].values.size(), 257); // 1,000 samples: N = 512
        EXPECT_TRUE(r[0].valid);
        EXPECT_FALSE(r[0].interpolate);
        EXPECT_FALSE(r[1].valid);
        EXPECT_FALSE(r[2].valid); // not a channel of the acquisition
        EXPECT_EQ(r[2].channel, 9);
        EXPECT_EQ(r[3].values.size(), 257); // each enabled entry in turn
        // sin(x)/x with 50 samples on screen: 256 interpolated points.
        g_settings.i64TimeDiv = 5000;
        g_settings.i64ChannelWord[0] |= 0x1000;
        r = pass();
        // 256 interpolated points give 256 / 2 + 1 values.
        EXPECT_EQ(r[0].values.size(), 129);
        // One report for each pass, not for each entry: two passes over four entries give 2.
        EXPECT_EQ(g_reports, 2);
        fft.Stop(true);
    }
    // The worker is stopped and destroyed first, then its threads are joined, and only then are
    // the launcher and the clock taken away, since a running thread may still use them.
    facadehost::JoinThreads();
    VirtualAnalysisTh::SetLauncher(nullptr);
    ScopecalcSetClock(nullptr);
}

// ---- The back end's choice and failures.

QList<FFT_DEVICE_INFO> Devices(std::initializer_list<std::tuple<const char *, int64_t, bool>> list)
{
    QList<FFT_DEVICE_INFO> out;
    int i = 0;
    for (const auto &[type, memory, fp64] : list) {
        FFT_DEVICE_INFO d;
        // The index is stored before the name advances the counter, so the first device is number
        // 0 and called "dev0".
        d.deviceIndex = i;
        d.deviceName = QString("dev%1").arg(i++);
        d.type = type;
        d.globalMemoryMiB = memory;
        d.fp64 = fp64;
        out << d;
    }
    return out;
}

// One row of the device choice table: what is installed, what the device file says, and the choice
// and log that must follow.
struct ChoiceCase
{
    const char *name;
    QList<FFT_DEVICE_INFO> devices;
    const char *fileLine;  // null: no device file
    // Index into `devices`, or -1 when no device qualifies.
    int chosen;
    // The complete log, compared exactly, so an extra message fails the case too.
    QStringList messages;
};

class FftDeviceChoice : public ::testing::TestWithParam<ChoiceCase>
{
};

TEST_P(FftDeviceChoice, FollowsTheFileThenTheDefaultRules)
{
    const ChoiceCase &c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.path() + "/FFT_Platform_IDX.ini";
    // The file object closes at the end of this block, which flushes the text before the choice
    // reads it. The second line holds another index to show that the first line decides: " 1 "
    // must give 1, not 2.
    if (c.fileLine) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(c.fileLine) + "\n2\n");
    }
    Log log;
    EXPECT_EQ(ChooseFFTDevice(c.devices, path, log.sink()), c.chosen);
    EXPECT_EQ(log.lines, c.messages);
}

// The default choice here is 2: the CPU is held first, the 2048 MiB GPU replaces it, and the 4096
// MiB GPU replaces that. It must stay above the case table, which copies it during static
// initialisation.
const auto kThree = Devices({{"CPU", 1000, true}, {"GPU", 2048, true}, {"GPU", 4096, true}});

const ChoiceCase kChoiceCases[] = {
    {"FileNamesDeviceOneBetweenSpaces", kThree, " 1 ", 1,
     {"OpenCL: Using device index 1 from FFT_Platform_IDX.ini (dev1)"}},
    {"FileWithALetter", kThree, "x", 2,
     {"OpenCL: Invalid index in FFT_Platform_IDX.ini (\"x\"), selecting default"}},
    {"FileIndexPastTheList", kThree, "7", 2,
     {"OpenCL: Invalid index in FFT_Platform_IDX.ini (\"7\"), selecting default"}},
    {"FileNamesADeviceWithoutFp64", Devices({{"GPU", 1, false}, {"CPU", 1, true}}), "0", 1,
     {"OpenCL: Device index 0 from INI does not support FP64, selecting default"}},
    {"CpuFirstThenTwoGpus", kThree, nullptr, 2, {"OpenCL: FFT_Platform_IDX.ini not found, selecting default GPU"}},
    {"TwoEqualGpusTakeTheFirst", Devices({{"CPU", 1000, true}, {"GPU", 2048, true}, {"GPU", 2048, true}}), nullptr,
     1, {"OpenCL: FFT_Platform_IDX.ini not found, selecting default GPU"}},
    {"ACpuAlone", Devices({{"CPU", 1000, true}}), nullptr, 0,
     {"OpenCL: FFT_Platform_IDX.ini not found, selecting default GPU"}},
    {"ALaterCpuNeverReplaces", Devices({{"GPU", 10, true}, {"CPU", 99999, true}}), nullptr, 0,
     {"OpenCL: FFT_Platform_IDX.ini not found, selecting default GPU"}},
    {"NoFp64", Devices({{"GPU", 4096, false}}), nullptr, -1,
     {"OpenCL: FFT_Platform_IDX.ini not found, selecting default GPU", "OpenCL: No device with FP64 support found"}},
    {"NoDevices", {}, nullptr, -1, {"OpenCL: No devices found, using CPU fallback"}},
};

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, FftDeviceChoice, ::testing::ValuesIn(kChoiceCases),
                         [](const ::testing::TestParamInfo<ChoiceCase> &i) { return std::string(i.param.name); });

TEST(FftBackEnd, TheDeviceFileNamesThePoclDevice)
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/FFT_Platform_IDX.ini";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(" 0 \n");
    // Closed by hand because the object lives on to the end of the test, and the text must be on
    // disk before the device is selected.
    f.close();
    Log log;
    FftOpenCL device(log.sink());
    ASSERT_TRUE(device.SelectFFTDevice(path));
    EXPECT_EQ(device.SelectedDevice(), 0);
    EXPECT_TRUE(log.lines.contains("Status: Ready"));
    EXPECT_TRUE(log.lines.filter("OpenCL: Using device index 0 from FFT_Platform_IDX.ini (").size() == 1);
    EXPECT_TRUE(log.lines.contains("===== OpenCL Available Devices ====="));
    EXPECT_TRUE(log.lines.filter(QRegularExpression("^        Max Work Group: \\d+ \\| FP64: Yes$")).size() >= 1);
}

TEST(FftBackEnd, AKernelThatFailsToBuildLogsItsBuildLogAndStaysOnTheProcessor)
{
    // The replacement source is shared by all back ends of the process. It must be in place before
    // the selection, which builds the kernels, and is withdrawn right after so that later tests
    // build the real ones.
    FftOpenCL::SetProgramSourceForTest("__kernel void bit_reversal(__global double2 *o) { this is not C }");
    Log log;
    FftOpenCL device(log.sink());
    EXPECT_FALSE(device.SelectFFTDevice("/nonexistent/FFT_Platform_IDX.ini"));
    FftOpenCL::SetProgramSourceForTest(nullptr);
    EXPECT_FALSE(device.Ready());
    const QStringList build = log.lines.filter("OpenCL build error: ");
    ASSERT_EQ(build.size(), 1);
    EXPECT_GT(build[0].size(), QString("OpenCL build error: ").size() + 10); // the compiler's own text
    FftEngine engine(&device), processor;
    const std::vector<double> x = Signal(256);
    WAVE_CAL_DATA a, b;
    ASSERT_TRUE(engine.Spectrum(Entry(1, 0), x, a));
    ASSERT_TRUE(processor.Spectrum(Entry(1, 0), x, b));
    EXPECT_FALSE(engine.LastOnDevice());
    // Exact equality holds because window and transform both come from the processor here, unlike
    // after a failed read, where the device's window is kept.
    EXPECT_EQ(a.values, b.values);
}

TEST(FftBackEnd, AFailedReadIsTransformedOnTheProcessor)
{
    Log log;
    FftOpenCL device(log.sink());
    ASSERT_TRUE(device.SelectFFTDevice("/nonexistent/FFT_Platform_IDX.ini"));
    FftEngine engine(&device), processor;
    const std::vector<double> x = Signal(4096);
    WAVE_CAL_DATA a, b;
    FftOpenCL::SetFailingReadForTest(true);
    ASSERT_TRUE(engine.Spectrum(Entry(3, 0), x, a));
    FftOpenCL::SetFailingReadForTest(false);
    EXPECT_FALSE(engine.LastOnDevice());
    ASSERT_TRUE(processor.Spectrum(Entry(3, 0), x, b));
    // The device's window, the processor's transform: equal to the processor's within its constants.
    const std::vector<double> ref(b.values.begin(), b.values.end());
    EXPECT_EQ(FirstDifference(a.values, ref, 1e-6 * Peak(ref)), -1);
    EXPECT_GT(Peak(ref), 0.1); // not a spectrum of zeros
    // A failed read is not remembered: with reads working again, the same engine returns to the
    // device.
    ASSERT_TRUE(engine.Spectrum(Entry(3, 0), x, a));
    EXPECT_TRUE(engine.LastOnDevice());
}

TEST(FftBackEnd, WithoutAPlatformTheWorkerLogsOnceAndTransformsOnTheProcessor)
{
    // The loader reads its vendor folder once per process: a child process of its own.
    QTemporaryDir vendors;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Pointing the loader at an empty folder leaves it without any platform, and the setting
    // reaches the child process alone.
    env.insert("OCL_ICD_VENDORS", vendors.path());
    QProcess probe;
    probe.setProcessEnvironment(env);
    probe.start(QStringLiteral(JX_FFT_PROBE), QStringList());
    ASSERT_TRUE(probe.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Exactly the two messages checked below, so the missing platform is reported once.
    EXPECT_EQ(lines.filter("OpenCL").size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("log: OpenCL: No platforms found"));
    EXPECT_TRUE(lines.contains("log: OpenCL: No devices found, using CPU fallback"));
    EXPECT_TRUE(lines.contains("device: 0"));
    // The probe's spectrum of an 80 V exact-bin sine under Hann: amplitude x mean(w) / cf, within
    // the 8-bit codes' rounding.
    const QStringList bin = lines.filter("bin 4 of 16: ");
    ASSERT_EQ(bin.size(), 1) << lines.join('\n').toStdString();
    double sum = 0, squares = 0;
    for (int i = 0; i < 16; ++i) {
        // The symmetric Hann window, zero at both ends because the divisor is 15 and not 16. The
        // sums come to 7.5 and 5.625, so the expected value is 80 * 0.46875 / 0.5929, about 63.2.
        const double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / 15);
        sum += w;
        squares += w * w;
    }
    const double expected = 80 * (sum / 16) / std::sqrt(squares / 16);
    // The prefix "bin 4 of 16: " is 13 characters long, so the number starts there.
    EXPECT_NEAR(bin[0].mid(13).toDouble(), expected, 0.02 * expected);
}

TEST(FftBackEnd, TheWorkerTransformsOnTheProcessorBesideAnOpenCLDeviceThatIsNoGpu)
{
    // PoCL's device runs on the processor's own cores, where the processor's transform is faster.
    QProcess probe;
    probe.start(QStringLiteral(JX_FFT_PROBE), QStringList());
    ASSERT_TRUE(probe.waitForFinished(jx::test::HangBound()));
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The device must be ready first; otherwise the processor would be used for want of a device
    // and the choice below would prove nothing.
    ASSERT_TRUE(lines.contains("log: Status: Ready")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("device: 0"));
    const QStringList choice = lines.filter("log: FFT: transforms run on the ");
    ASSERT_EQ(choice.size(), 1) << lines.join('\n').toStdString();
    // The start and the end of the message are checked apart because the text between them depends
    // on the installed device.
    EXPECT_TRUE(choice[0].startsWith("log: FFT: transforms run on the processor (")) << choice[0].toStdString();
    EXPECT_TRUE(choice[0].endsWith(" is no GPU)")) << choice[0].toStdString();
    EXPECT_EQ(lines.filter("bin 4 of 16: ").size(), 1);
}

} // namespace
