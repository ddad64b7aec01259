// Analog channel text: the record layout, ranges from cursors, value and time forms, the
// single-file and per-channel forms, and channels with fewer samples than the first.
#include "apps/mixscope/files/export/AnalogExport.h"
#include "apps/mixscope/files/export/tests/ExportFixture.h"

#include <atomic>
#include <QFileInfo>

#include <cstddef>
#include <cstring>

namespace jx::files {
namespace {

using namespace jx::files::testing;

// Runs the analog text exporter on a hand-built source of three channels and compares the files it
// leaves with text worked out by hand. SetUp fills m_src and m_setting afresh for each test; a
// test then sets the path, channel mask or cursors, calls SaveAnalog and reads the result from the
// temporary folder. The channels point into vectors owned by the fixture, so those must not be
// resized once SetUp is done. The assertions fix byte offsets of the settings record at compile
// time, since one test reads it as raw bytes.
static_assert(offsetof(SaveAnalogSetting, cStartCursor) == 24, "layout");
static_assert(offsetof(SaveAnalogSetting, szFileName) == 26, "layout");
static_assert(offsetof(SaveAnalogSetting, fSingleFile) == 286, "layout");
static_assert(offsetof(SaveAnalogSetting, fSettingValid) == 288, "layout");

class AnalogExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Three channels, 1 ns apart, trigger at sample 2; channel 1 is shorter and channel 2
        // holds no samples.
        for (uint16_t k = 0; k < 10; ++k)
            m_codes0.push_back(uint16_t(100 + k));
        // A value is (code - zeroCode) * scale + offset1, so with the offset of 1.0 set below
        // these codes read 1, 51, 101 and 151.
        m_codes1 = {100, 200, 300, 400};
        AnalogExportChannel ch;
        ch.interval = 1000;
        ch.trigIndex = 2;
        ch.zeroCode = 100;
        ch.scale = 0.5;
        ch.count = m_codes0.size();
        ch.codes = m_codes0.data();
        m_src.dso.push_back(ch);
        ch.count = m_codes1.size();
        ch.codes = m_codes1.data();
        ch.offset1 = 1.0;
        m_src.dso.push_back(ch);
        ch.count = 0;
        ch.codes = nullptr;
        m_src.dso.push_back(ch);
        m_src.hasDsoArray = true;
        m_src.firstLogicTimeStamp = 0;
        m_setting = DefaultSaveAnalogSetting();
        // A bit set here makes SaveAnalog return true without writing a file, as RefusalsAndStops
        // checks, so the other tests need the mask cleared.
        std::memset(m_setting.baExtDsoChMask, 0, sizeof m_setting.baExtDsoChMask);
    }
    // The field holds 260 bytes (offsets 26 to 285). strncpy fills at most 259 and pads a shorter
    // path with zeros, so no tail of an earlier path remains.
    void SetPath(const QString &path) { std::strncpy(m_setting.szFileName, path.toLocal8Bit().constData(), 259); }

    QTemporaryDir m_dir;
    std::vector<uint16_t> m_codes0, m_codes1;
    AnalogExportSource m_src;
    SaveAnalogSetting m_setting;
    std::atomic<int> m_progress{-1};
};

TEST_F(AnalogExport, DefaultRecordBytes)
{
    const SaveAnalogSetting s = DefaultSaveAnalogSetting();
    const auto *b = reinterpret_cast<const uint8_t *>(&s);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(b[i], 0xFF);
    EXPECT_EQ(b[24], 255);
    EXPECT_EQ(b[25], 255);
    EXPECT_EQ(b[286], 1);
    EXPECT_EQ(b[287], 1);
    EXPECT_EQ(b[288], 0);
}

TEST_F(AnalogExport, SingleFileWithTimeBoundsShortChannelsByTheirOwnCount)
{
    SetPath(m_dir.filePath("a.csv"));
    m_setting.cStartCursor = 'A';
    m_src.cursorTime[0] = 2500; // sample 2
    m_setting.cEndCursor = 'B';
    m_src.cursorTime[1] = 7000; // sample 7
    ASSERT_TRUE(SaveAnalog(m_src, m_setting, &m_progress, nullptr));
    EXPECT_EQ(m_progress, 10000);
    const QByteArray text = ReadAll(m_dir.filePath("a.csv"));
    const QList<QByteArray> lines = text.split('\n');
    // Samples 2 to 7 inclusive give six lines; the seventh piece is the empty rest after the last
    // newline.
    ASSERT_EQ(lines.size(), 7);
    // Sample 2 is the trigger and so time 0: (102 - 100) * 0.5 = 1 for channel 0 and (300 - 100) *
    // 0.5 + 1 = 101 for channel 1. Channel 2 has no samples but keeps its empty field.
    EXPECT_EQ(lines[0], "0.000000000000 S,1.000000,101.000000,,\r");
    EXPECT_EQ(lines[1], "0.000000001000 S,1.500000,151.000000,,\r");
    EXPECT_EQ(lines[2], "0.000000002000 S,2.000000,,,\r"); // channel 1 has ended
    EXPECT_EQ(lines[5], "0.000000005000 S,3.500000,,,\r");  // trigger index + 5 at 1 ns
}

TEST_F(AnalogExport, WholeRecordWithoutTimeAndACursorBeforeTheRecord)
{
    SetPath(m_dir.filePath("b.csv"));
    m_setting.fIncludeTime = 0;
    std::memset(m_setting.baDsoChMask, 0, sizeof m_setting.baDsoChMask);
    m_setting.baDsoChMask[0] = 1;
    ASSERT_TRUE(SaveAnalog(m_src, m_setting, nullptr, nullptr));
    QByteArray expected;
    for (int k = 0; k < 10; ++k)
        expected += QByteArray::number(k * 0.5, 'f', 6) + ",\r\n";
    EXPECT_EQ(ReadAll(m_dir.filePath("b.csv")), expected);

    m_src.analogOffset = 5000; // the record starts after cursor A
    m_setting.cStartCursor = 'A';
    m_src.cursorTime[0] = 1000;
    int64_t first = -1, last = -1;
    // The cursor lies 4000 ps before the first sample, so the start is held at index 0 instead of
    // going negative.
    ASSERT_TRUE(GetAnalogIndexRange(m_src, m_src.cursorTime[0], kAllOnes, &first, &last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 9);
}

TEST_F(AnalogExport, OneFilePerChannel)
{
    SetPath(m_dir.filePath("run.csv"));
    m_setting.fSingleFile = 0;
    std::memset(m_setting.baDsoChMask, 0, sizeof m_setting.baDsoChMask);
    m_setting.baDsoChMask[0] = 0x07;
    ASSERT_TRUE(SaveAnalog(m_src, m_setting, &m_progress, nullptr));
    EXPECT_EQ(ReadAll(m_dir.filePath("run_DSO CH0.csv")).count('\n'), 10);
    // Each channel's time counts from its trigger index 2, which puts sample 0 at -2 ns.
    EXPECT_EQ(ReadAll(m_dir.filePath("run_DSO CH1.csv")),
              QByteArray("-0.000000002000 S,1.000000,\r\n-0.000000001000 S,51.000000,\r\n"
                         "0.000000000000 S,101.000000,\r\n0.000000001000 S,151.000000,\r\n"));
    EXPECT_EQ(QFileInfo(m_dir.filePath("run_DSO CH2.csv")).size(), 0); // no samples: an empty file
    EXPECT_EQ(m_progress, 10000);
}

TEST_F(AnalogExport, RefusalsAndStops)
{
    SetPath(m_dir.filePath("x.csv"));
    AnalogExportSource none;
    EXPECT_FALSE(SaveAnalog(none, m_setting, nullptr, nullptr));
    SaveAnalogSetting ext = m_setting;
    ext.baExtDsoChMask[0] = 1;
    EXPECT_TRUE(SaveAnalog(m_src, ext, nullptr, nullptr));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("x.csv")));
    bool stop = true;
    // A stop raised before the export begins counts as success, yet no file is left.
    EXPECT_TRUE(SaveAnalog(m_src, m_setting, nullptr, &stop));
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath("x.csv")));
    SetPath(m_dir.filePath("no/such/x.csv"));
    EXPECT_FALSE(SaveAnalog(m_src, m_setting, nullptr, nullptr));
}

} // namespace
} // namespace jx::files
