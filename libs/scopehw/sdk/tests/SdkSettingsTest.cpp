// The scope SDK's INI file and the settings it reaches, over a simulated scope.
#include "libs/scopehw/scopehw.h"

#include "libs/scopehw/tests/CalibratedScope.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test starts from a freshly initialised SDK with one simulated scope, so values left alone
// by an INI text are the defaults.
class SdkIni : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scopetest::PlugCalibrated(bench, ScopeBench::scope(500, "ZS-0300")));
        ASSERT_EQ(uDsoSDKInit(), 1) << uDsoSDKGetErrorCode();
    }
    void TearDown() override { uDsoSDKShutdown(); }
    // Writes the text to a file and has the SDK read it, returning the SDK's verdict. Truncating
    // means a second call in a test sees only its own text, while settings from the first call
    // stay in force.
    bool Read(const QByteArray &text)
    {
        QFile f(dir.filePath("sdk.ini"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        // The SDK opens the file by name, so the text must be flushed first.
        f.close();
        return uDsoSDKReadIniFile(f.fileName().toLocal8Bit().constData());
    }
    ScopeBench bench;
    QTemporaryDir dir;
};

TEST_F(SdkIni, BlanksCaseAndCommentsAreIgnored)
{
    ASSERT_TRUE(Read("  voltdiv = 1 , 200000 ; the second channel\n"));
    int32_t v = 0;
    ASSERT_TRUE(uDsoSDKGetVoltDiv(1, &v));
    EXPECT_EQ(v, 200000);
    // The same rules with tabs as blanks, an upper-case key and a Windows line end, which must not
    // become part of the number.
    ASSERT_TRUE(Read("\tVOLTOFS\t=\t2,\t-30000\r\n"));
    ASSERT_TRUE(uDsoSDKGetVoltOfs(2, &v));
    EXPECT_EQ(v, -30000);
}

TEST_F(SdkIni, LinesWithoutEqualsAndUnknownKeysAreSkippedAndABadValueStops)
{
    // The first two lines are passed over and channel 1 takes 12000. Then 17000 is refused with
    // error 6, which ends the reading, so the line for channel 2 is never applied.
    EXPECT_FALSE(Read("no equals sign here\nColour = 3\nVoltPos = 1, 12000\nVoltPos = 0, 17000\nVoltPos = 2, 4000\n"));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 6);
    uint32_t p = 0;
    ASSERT_TRUE(uDsoSDKGetVoltPos(1, &p));
    EXPECT_EQ(p, 12000u);
    ASSERT_TRUE(uDsoSDKGetVoltPos(0, &p));
    // The refused value leaves the old position of 8000 in place.
    EXPECT_EQ(p, 8000u);
    ASSERT_TRUE(uDsoSDKGetVoltPos(2, &p));
    EXPECT_EQ(p, 8000u);   // after the stop
    // The code comes from the setting that refuses: 3 here, where a bad position gave 6.
    EXPECT_FALSE(Read("Acquire = 9\nHwBit = 12\n"));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 3);
    // A file that can't be opened has its own code, 30, distinct from those for bad values.
    EXPECT_FALSE(uDsoSDKReadIniFile(dir.filePath("missing.ini").toLocal8Bit().constData()));
    EXPECT_EQ(uDsoSDKGetErrorCode(), 30);
}

TEST_F(SdkIni, EveryKeyReachesItsSetting)
{
    // One line per key, with values that differ between keys so that a mix-up shows in the
    // getters. The trigger kinds replace one another, so their order matters: TrigState comes last
    // and is the one in force at the capture. Acquire and the trigger kinds aren't read back; for
    // them the test relies on the reading succeeding.
    ASSERT_TRUE(Read("SampleRate = 25000000\n"
                     "RecordLength = 20000\n"
                     "BandWidth = 1, 2\n"
                     "Coupling = 2, 1\n"
                     "ChOnOff = 3, 1\n"
                     "Acquire = 0\n"
                     "VoltDiv = 0, 50000\n"
                     "VoltPos = 1, 10000\n"
                     "VoltOfs = 2, 25000\n"
                     "WaitMode = 2, 5000\n"
                     "TrigDelay = 1000000\n"
                     "HoldOff = 2000000\n"
                     "TrigPos = -3000000\n"
                     "TrigCoupling = 3\n"
                     "TrigEdge = 1, 1, 40000\n"
                     "TrigVideo = 0, 1, 20\n"
                     "TrigRunt = 0, 1, 2, 0, 50000, 10000, 90000\n"
                     "TrigWidth = 1, 0, 1, 0, 30000, 20000\n"
                     "TrigPattern = 0, 1, 5, 6, 1, 70000, 11000, 12000\n"
                     "TrigState = 0, 1, 7, 8, 0, 13000, 14000\n"
                     "VoltDivEx = 3, 500000\n"
                     "HwBit = 12\n"))
        << uDsoSDKGetErrorCode();
    uint64_t rate = 0;
    int32_t i = 0;
    int64_t t = 0;
    uint32_t u = 0;
    ASSERT_TRUE(uDsoSDKGetSampleRate(&rate));
    EXPECT_EQ(rate, 25000000u);
    ASSERT_TRUE(uDsoSDKGetRecordLength(&i));
    EXPECT_EQ(i, 20000);
    ASSERT_TRUE(uDsoSDKGetBWL(1, &i));
    EXPECT_EQ(i, 2);
    ASSERT_TRUE(uDsoSDKGetCoupling(2, &i));
    EXPECT_EQ(i, 1);
    // This getter returns the state itself, so there is no separate success result to check.
    EXPECT_TRUE(uDsoSDKGetChOnOff(3));
    ASSERT_TRUE(uDsoSDKGetVoltDiv(0, &i));
    EXPECT_EQ(i, 50000);
    ASSERT_TRUE(uDsoSDKGetVoltPos(1, &u));
    EXPECT_EQ(u, 10000u);
    ASSERT_TRUE(uDsoSDKGetVoltOfs(2, &i));
    EXPECT_EQ(i, 25000);
    ASSERT_TRUE(uDsoSDKGetWaitMode(&i, &t));
    EXPECT_EQ(i, 2);
    EXPECT_EQ(t, 5000);
    ASSERT_TRUE(uDsoSDKGetDelayTime(&t));
    EXPECT_EQ(t, 1000000);
    ASSERT_TRUE(uDsoSDKGetHoldoffTime(&t));
    EXPECT_EQ(t, 2000000);
    ASSERT_TRUE(uDsoSDKGetTrigPos(&t));
    // The trigger position is signed, and the minus must survive the parsing.
    EXPECT_EQ(t, -3000000);
    ASSERT_TRUE(uDsoSDKGetTrigCouple(&i));
    EXPECT_EQ(i, 3);
    // VoltDivEx sets the same value as VoltDiv, so the same getter reads it back.
    ASSERT_TRUE(uDsoSDKGetVoltDiv(3, &i));
    EXPECT_EQ(i, 500000);
    ASSERT_TRUE(uDsoSDKGetHwBit(&i));
    EXPECT_EQ(i, 12);
    // The last trigger line, a state trigger, is what a capture builds: it validates.
    EXPECT_TRUE(uDsoSDKCaptureEx()) << uDsoSDKGetErrorCode();
}

} // namespace
