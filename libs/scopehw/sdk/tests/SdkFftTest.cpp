// uDsoSDKGetFFTData against numpy.fft on windows numpy computes from the formulas: every window,
// the three output kinds, from one point to the capacity.
#include "libs/scopehw/sdk/tests/SdkMeasureSignals.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace sdkmeas;
using SdkFft = SdkMeasure;

// The largest size the first test transforms; a count of twice this is expected to be refused.
constexpr int kCapacity = 65536;

// Two tones off the bins and an offset, in millivolts.
std::vector<double> Tones(int n)
{
    // Frequencies are in cycles per sample, so at 2048 points the tones fall at bins 75.98 and
    // 430.08 and leak into their neighbours, where the windows differ.
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        v[size_t(i)] = 20 + 300 * std::sin(2 * M_PI * 0.0371 * i + 0.3) + 45 * std::cos(2 * M_PI * 0.21 * i);
    return v;
}

// The reference doubles are read in the order size, window, kind, bin, and one running index walks
// them, so these loops must nest in the order the script writes.
TEST_F(SdkFft, EveryWindowAndKindAgreesWithNumpyFromOnePointToTheCapacity)
{
    const std::vector<double> samples = Tones(kCapacity);
    // A single point gives no bins and two points give one, the smallest cases of the n / 2 rule.
    const int sizes[] = {1, 2, 8, 2048, kCapacity};
    QTemporaryDir dir;
    QFile in(dir.filePath("samples.bin"));
    ASSERT_TRUE(in.open(QIODevice::WriteOnly));
    in.write(reinterpret_cast<const char *>(samples.data()), qint64(samples.size() * sizeof(double)));
    // Closing flushes the samples to disk before the script opens the file.
    in.close();
    QStringList args{in.fileName(), dir.filePath("bins.bin")};
    for (int n : sizes)
        args << QString::number(n);
    const jxtest::PythonRun run = jxtest::RunPythonScript("libs/scopehw/sdk/tests/sdk_fft_ref.py", args);
    ASSERT_TRUE(run.ok()) << run;
    QFile ref(dir.filePath("bins.bin"));
    ASSERT_TRUE(ref.open(QIODevice::ReadOnly));
    const QByteArray bytes = ref.readAll();
    const double *expected = reinterpret_cast<const double *>(bytes.constData());
    size_t at = 0;
    std::vector<double> out;
    for (int n : sizes) {
        for (int window = 0; window < 9; ++window) {
            // Both peaks are kept per window: kind 0 sets the linear one, kinds 1 and 2 share the
            // decibel one. The start of -1e300 lies below any finite level expected here.
            double peak = 0, peakDb = -1e300;
            for (int kind = 0; kind < 3; ++kind) {
                SCOPED_TRACE(testing::Message() << "N " << n << " window " << window << " kind " << kind);
                out.assign(size_t(n) + 2, -7.0);   // one bin past the end stays
                ASSERT_TRUE(uDsoSDKGetFFTData(samples.data(), n, kind, window, out.data()));
                const int bins = n / 2;
                for (int b = 0; b < bins; ++b) {
                    if (kind == 0)
                        peak = std::max(peak, expected[at + size_t(b)]);
                    else
                        peakDb = std::max(peakDb, expected[at + size_t(b)]);
                }
                // Counts the bins really checked, because weak decibel bins are skipped below.
                int compared = 0;
                for (int b = 0; b < bins; ++b) {
                    const double want = expected[at + size_t(b)];
                    // Each bin is written to two neighbouring doubles, so n / 2 bins fill n
                    // values.
                    ASSERT_EQ(out[2 * size_t(b)], out[2 * size_t(b) + 1]) << "bin " << b << " twice";
                    if (kind == 0) {
                        ASSERT_NEAR(out[2 * size_t(b)], want, 1e-6 * peak) << "bin " << b;
                        // Infinity gets an exact comparison, since the difference of two equal
                        // infinities is NaN and a tolerance check would fail.
                        ++compared;
                    } else if (std::isinf(want)) {   // a zero bin
                        ASSERT_EQ(out[2 * size_t(b)], want) << "bin " << b;
                        ++compared;
                    } else if (want > peakDb - 60) {
                        ASSERT_NEAR(out[2 * size_t(b)], want, 0.01) << "bin " << b;
                        ++compared;
                    }
                }
                EXPECT_EQ(out[2 * size_t(bins)], -7.0);
                // Fails if every bin was skipped; only the one-point size may compare nothing.
                EXPECT_EQ(compared > 0, bins > 0);
                at += size_t(bins);
            }
        }
    }
    // All reference values must be used: 27 window and kind pairs times 33797 bins make 912519
    // doubles.
    EXPECT_EQ(at * sizeof(double), size_t(bytes.size()));
}

TEST_F(SdkFft, ThreeThousandPointsUseTheLargestPowerOfTwoBelow)
{
    const std::vector<double> samples = Tones(3000);
    std::vector<double> out(3000, -7.0);
    ASSERT_TRUE(uDsoSDKGetFFTData(samples.data(), 3000, 0, 2, out.data()));
    // 3000 points are cut to 2048, whose 1024 doubled bins end at index 2047.
    EXPECT_NE(out[2047], -7.0);
    EXPECT_EQ(out[2048], -7.0) << "1024 bins of 16 bytes";
    // The same as the first 2048 points.
    std::vector<double> first(out.size(), -7.0);
    ASSERT_TRUE(uDsoSDKGetFFTData(samples.data(), 2048, 0, 2, first.data()));
    // Comparing whole vectors also covers the untouched -7 tail.
    EXPECT_EQ(first, out);

    // The buffer holds just 3000 samples, so the oversized count has to be refused before any
    // sample is read.
    for (int32_t count : {0, -5, 2 * kCapacity}) {
        EXPECT_FALSE(uDsoSDKGetFFTData(samples.data(), count, 0, 2, out.data())) << count;
    }
    EXPECT_FALSE(uDsoSDKGetFFTData(nullptr, 8, 0, 2, out.data()));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 1);
    EXPECT_FALSE(uDsoSDKGetFFTData(samples.data(), 8, 0, 2, nullptr));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 1);
}

TEST_F(SdkFft, AWindowOutsideTheNineKeepsThePreviousOne)
{
    const std::vector<double> samples = Tones(1024);
    std::vector<double> hann(1024), kept(1024);
    ASSERT_TRUE(uDsoSDKGetFFTData(samples.data(), 1024, 0, 2, hann.data()));
    // Valid windows are 0 to 8. The call before selected window 2, so 9 must repeat its result
    // exactly; the order of the two calls matters.
    ASSERT_TRUE(uDsoSDKGetFFTData(samples.data(), 1024, 0, 9, kept.data()));
    EXPECT_EQ(hann, kept);
}

} // namespace
