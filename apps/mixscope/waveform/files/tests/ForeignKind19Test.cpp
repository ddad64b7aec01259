// The capture part of a foreign project of kind 19 as the settings import reads it: both forms
// of its fields (plain below version 102, a block of optional fields from 102), the trigger
// index renumbering, the thresholds of the packed form, the dropped analog lists and closing
// string, the lists after it read in step, and a part whose samples end early refused.
#include "apps/mixscope/files/loader/WaveFileLoader.h"

#include "testing/python/RunPython.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

int32_t IndexAt28(const void *record)
{
    int32_t index = 0;
    std::memcpy(&index, static_cast<const uint8_t *>(record) + 28, 4);
    return index;
}

// The loader reads decoder entries by name alone: no decoder needs to be installed.
class ForeignKind19 : public ::testing::Test
{
protected:
    QString Project(const char *caseName)
    {
        const QString file = m_dir.filePath(QStringLiteral("%1.MSW").arg(caseName));
        const jxtest::PythonRun run = jxtest::RunPythonScript("apps/mixscope/waveform/files/tests/foreign_kind19.py",
                                                              {"write", file, caseName, "I2C"});
        EXPECT_TRUE(run.ok()) << run;
        return file;
    }
    QTemporaryDir m_dir;
};

struct Kind19Case
{
    const char *name;
    int32_t version;
    bool complete;       // the fields run past the memory depth
    bool packed;         // thresholds at the block's end
    int32_t trigIndex;   // stored 5: below 103 a value above 0 is raised by one
};

TEST_F(ForeignKind19, BothFormsOfTheCapturePartAreReadAndTheListsAfterItStayInStep)
{
    const Kind19Case cases[] = {
        {"plain101", 101, true, false, 6},
        {"packed102", 102, true, true, 6},
        {"packed110", 110, true, true, 5},
        {"packed_short", 110, false, true, 0}, // missing fields read as 0, the record stays zero
    };
    for (const Kind19Case &c : cases) {
        SCOPED_TRACE(c.name);
        WaveFileLoader l;
        ASSERT_TRUE(l.LoadProjectSettings(Project(c.name))) << l.LastError().toStdString();
        EXPECT_EQ(l.m_iLoaderType, 4);
        EXPECT_FALSE(l.IsTakenOver());
        EXPECT_EQ(l.m_iCaptureVersion, c.version);
        EXPECT_EQ(l.m_iCaptureSetting, 0x19);
        EXPECT_EQ(l.m_i64SampleRate2, 250000000);
        EXPECT_EQ(l.m_i64MemoryDepth, 1 << 19);
        EXPECT_EQ(l.m_iClockMode, c.complete ? 3 : 0);
        EXPECT_EQ(IndexAt28(l.m_pTrigRecord.get()), c.trigIndex);
        EXPECT_EQ(l.m_aGlitchFilter[23], c.complete ? 23 : 0);
        EXPECT_EQ(IndexAt28(&l.m_trigTable.Entry(0)), c.complete ? 2 : 0);
        EXPECT_EQ(l.m_fCaptureBool, c.complete);
        if (c.packed && c.complete) {
            ASSERT_EQ(l.m_iThresholdCount, 3);
            EXPECT_EQ(l.m_aiThreshold[0], 1100);
            EXPECT_EQ(l.m_aiThreshold[2], 1300);
        } else {
            EXPECT_EQ(l.m_iThresholdCount, 0);
        }
        // What follows the capture part: the cursor measurement rows (index 30 reads as 0), the
        // records and the window setting word.
        ASSERT_EQ(l.m_cursorMeasRows.size(), 3u);
        EXPECT_EQ(l.m_cursorMeasRows[1][0], 0);
        EXPECT_EQ(l.m_cursorMeasRows[2][1], 25);
        EXPECT_EQ(l.m_measRecords.size(), 1u);
        EXPECT_EQ(l.m_values32, (std::vector<int32_t>{5, 6}));
        EXPECT_EQ(l.m_iWindowSetting, 99);
        ASSERT_EQ(l.m_view.labels.size(), 3u);
        EXPECT_STREQ(l.m_view.labels[1].szName, "BUS");
    }
}

TEST_F(ForeignKind19, AnalogSamplesThatEndEarlyRefuseTheProject)
{
    WaveFileLoader l;
    EXPECT_FALSE(l.LoadProjectSettings(Project("arrays_short")));
    EXPECT_FALSE(l.LastError().isEmpty());
}

} // namespace
