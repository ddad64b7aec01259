// Segmented capture through the SDK's exports: the logs in the work directory, every segment
// fetched back, the time-outs, and the logs of a previous capture deleted.
#include "libs/scopehw/scopehw.h"

#include "libs/scopehw/tests/CalibratedScope.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs against one simulated scope with the SDK's normal limits, reached through the exports
// alone. TearDown shuts the SDK down before the members go, so the scope and directory outlast its
// use of them.
class SdkSegmented : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sim::SimScope::Options o = ScopeBench::scope(500, "ZS-0400");
        o.segments = 120;
        // A sawtooth of 37 codes, raised by 40 per channel: channel 0 spans 0 to 36 and channel 1
        // spans 40 to 76, so a mixed-up channel can't pass for another.
        o.sample = [](int c, int64_t k) { return uint8_t(c * 40 + k % 37); };
        scope = scopetest::PlugCalibrated(bench, o);
        ASSERT_TRUE(scope);
        ASSERT_EQ(uDsoSDKInit(), 1) << uDsoSDKGetErrorCode();
        ASSERT_TRUE(uDsoSDKSetWorkDir(dir.path().toLocal8Bit().constData()));
    }
    void TearDown() override { uDsoSDKShutdown(); }
    QStringList logs() const { return QDir(dir.path()).entryList({"Log_*.bin"}, QDir::Files, QDir::Name); }
    ScopeBench bench;
    std::shared_ptr<sim::SimScope> scope;
    QTemporaryDir dir;
};

TEST_F(SdkSegmented, TheLogsLandInTheWorkDirectoryAndEverySegmentFetchesBack)
{
    ASSERT_TRUE(uDsoSDKSetRecordLengthEx(1000, 100));
    ASSERT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();
    // Four channels of 1000 codes, one after the other, so codes[1000] is the first code of
    // channel 1.
    std::vector<uint16_t> codes(4 * 1000);
    for (int a = 0; a < 100; ++a) {
        ASSERT_TRUE(uDsoSDKFetchWaveform(0, a, 1000, codes.data(), -1)) << a << " " << uDsoSDKGetErrorCode();
        // The modulo covers the wrap, where 36 is followed by 0.
        ASSERT_EQ(codes[1], (codes[0] + 1) % 37) << a;
        ASSERT_EQ(codes[1000], 40 + codes[0]) << a;
    }
    // Segments run from 0 to 99. Asking for 100 is false with error 0, even with an endless
    // time-out, because the capture has ended.
    EXPECT_FALSE(uDsoSDKFetchWaveform(0, 100, 1000, codes.data(), -1));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 0);
    const QStringList names = logs();
    ASSERT_EQ(names.size(), 1);
    EXPECT_TRUE(QRegularExpression("^Log_\\d{8}\\.\\d{6}_1\\.bin$").match(names[0]).hasMatch()) << names[0].toStdString();
    // All 100 acquisitions of 8192 bytes, 819200 in total, fit in a single log.
    EXPECT_EQ(QFileInfo(dir.filePath(names[0])).size(), 100 * 8192);
    // Back to normal capture: segment 0 only.
    ASSERT_TRUE(uDsoSDKSetRecordLength(1000));
    ASSERT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();
    EXPECT_TRUE(uDsoSDKFetchWaveform(0, 0, 1000, codes.data(), 0)) << uDsoSDKGetErrorCode();
    // In normal capture a segment other than 0 is a wrong argument, error 36, unlike the error 0
    // above.
    EXPECT_FALSE(uDsoSDKFetchWaveform(0, 1, 1000, codes.data(), 0));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 36);
    // Shut down, the helper takes its logs along.
    ASSERT_TRUE(uDsoSDKShutdown());
    EXPECT_TRUE(logs().isEmpty());
}

} // namespace
