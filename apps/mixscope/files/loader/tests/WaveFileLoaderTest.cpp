// The settings import of other analyser families' logic-analyser projects: projects written by
// a Python writer from the format's rules are read into the loader's record, refused where the
// rules refuse them, and taken over by a real view without capture data.
#include "apps/mixscope/files/loader/WaveFileLoader.h"
#include "apps/mixscope/waveform/tests/ViewFixture.h"

#include "core/data/CaptureLists.h"
#include "apps/mixscope/waveform/view/WaveformDecodeRows.h"
#include "core/decode/DecoderCatalogue.h"
#include "core/decode/LaDecodeHandler.h"
#include "testing/python/RunPython.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Gives each test a way to have a named project case written by the Python script, on top of the
// view fixture. Tests can thus load a file and hand the loader to a real view.
class ForeignProjects : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        ScanShippedDecoders();
        // A fatal assertion inside a called function leaves only that function, so the set-up has
        // to ask before it goes on.
        if (HasFatalFailure())
            return;
        // Takes the second decoder name; value() gives an empty string instead of failing when the
        // list is shorter.
        m_decoder = DecodeNames().value(1);
    }

    // Writes the case to a file named after it and returns the path. A failed script is recorded
    // without stopping the test, because ASSERT macros cannot be used in a function that returns a
    // value.
    QString Project(const char *caseName)
    {
        const QString file = path(QStringLiteral("%1.MSW").arg(caseName));
        const jxtest::PythonRun run = jxtest::RunPythonScript("apps/mixscope/files/loader/tests/foreign_projects.py",
                                                              {"write", file, caseName, m_decoder});
        EXPECT_TRUE(run.ok()) << run;
        return file;
    }
    // Copies the four bytes at offset 28 of the trigger record, which avoids reading through a
    // pointer of another type.
    int32_t TrigIndex(const WaveFileLoader &l) const
    {
        int32_t index = 0;
        std::memcpy(&index, reinterpret_cast<const uint8_t *>(l.m_pTrigRecord.get()) + 28, 4);
        return index;
    }

    QString m_decoder;
};

// Checks one or more values from each part of the project, often the last element of an array, so
// that a part read with the wrong length shows up in its own field or in those that follow.
TEST_F(ForeignProjects, AVersion12Kind17ProjectWithSizeZeroIsReadWhole)
{
    WaveFileLoader l;
    ASSERT_TRUE(l.LoadProjectSettings(Project("kind17"))) << l.LastError().toStdString();
    EXPECT_EQ(l.m_iLoaderType, 1);
    EXPECT_TRUE(l.IsTakenOver());
    EXPECT_EQ(l.m_iFormatVersion, 12);
    EXPECT_EQ(l.m_i64WindowId, 77);
    EXPECT_EQ(l.m_iModelId, 403);
    EXPECT_EQ(l.m_iDeviceCount, 2);
    EXPECT_EQ(l.m_strDeviceName[1], QStringLiteral("LA2"));
    EXPECT_EQ(l.m_aiDeviceWord[2], 3);
    ASSERT_EQ(l.m_view.labels.size(), 3u);
    EXPECT_STREQ(l.m_view.labels[1].szName, "BUS");
    EXPECT_EQ(l.m_view.labels[1].iChCount, 2);
    EXPECT_TRUE(l.m_view.decoders[1].present);
    EXPECT_EQ(l.m_view.decoders[1].aiWords[31], 131);
    EXPECT_EQ(l.m_view.decoders[1].dwFlags, 0x55u);
    EXPECT_EQ(l.m_view.cursors.i64Position[2], 2000);
    // The capture part of version 123.
    EXPECT_EQ(l.m_iEnabledChannels, 12);
    EXPECT_EQ(l.m_aiCaptureWordsA[1], 22);
    EXPECT_EQ(l.m_iThresholdCount, 2);
    EXPECT_EQ(l.m_aiThreshold[1], 1600);
    EXPECT_EQ(l.m_i64MemoryDepth, 1 << 20);
    EXPECT_EQ(l.m_i64SampleRate2, 250000000);
    EXPECT_EQ(TrigIndex(l), 5);
    EXPECT_EQ(l.m_baCaptureBlock, QByteArray("abc"));
    EXPECT_TRUE(l.m_afCaptureFlags[0] && !l.m_afCaptureFlags[1] && l.m_afCaptureFlags[2]);
    EXPECT_EQ(l.m_aGlitchFilter[23], 23);
    EXPECT_EQ(l.m_ai64CaptureWords[2], 33);
    // The last of the 136 bytes, which shows that this version fills the whole array; the version
    // 111 case below stops after 128.
    EXPECT_EQ(l.m_aRaw136[135], 0x77);
    EXPECT_EQ(l.m_aSettingsBlock[159], 0x42);
    EXPECT_EQ(l.m_dbCaptureValue, 2.5);
    EXPECT_EQ(l.m_iCaptureBoolWord, 42);
    EXPECT_EQ(l.m_strClosingText, QStringLiteral("closing"));
    EXPECT_EQ(l.m_iClosingWord, 43);
    // Cursor measurement rows: an index of 26 or more reads as 0.
    ASSERT_EQ(l.m_cursorMeasRows.size(), 3u);
    EXPECT_EQ(l.m_cursorMeasRows[1][0], 0);
    EXPECT_EQ(l.m_cursorMeasRows[1][1], 2);
    EXPECT_EQ(l.m_cursorMeasRows[2][1], 25);
    // The later lists.
    ASSERT_EQ(l.m_measRecords.size(), 1u);
    ASSERT_EQ(l.m_records96.size(), 2u);
    EXPECT_EQ(l.m_records96[1].size(), 96u);
    EXPECT_EQ(l.m_values32, (std::vector<int32_t>{5, 6}));
    EXPECT_EQ(l.m_iWindowSetting, 99);
    ASSERT_EQ(l.m_timingMeas.size(), 1);
    EXPECT_EQ(l.m_timingMeas[0].type, 4);
    EXPECT_EQ(l.m_timingMeas[0].words2[1], 4);
    EXPECT_EQ(l.m_strTimingTexts[1], QStringLiteral("t2"));
}

// Covers the older capture part, in which several fields are shorter or absent and have to come
// from elsewhere or stay empty.
TEST_F(ForeignProjects, AKind16CapturePartOfVersion111)
{
    WaveFileLoader l;
    ASSERT_TRUE(l.LoadProjectSettings(Project("kind16"))) << l.LastError().toStdString();
    EXPECT_EQ(l.m_iLoaderType, 3);
    EXPECT_EQ(l.m_iCaptureVersion, 111);
    // No second rate: the trigger record's; index 5 raised once above 3 and once above 0.
    EXPECT_EQ(l.m_i64SampleRate2, 100000000);
    // The two raises take the index from 5 to 6 and then to 7.
    EXPECT_EQ(TrigIndex(l), 7);
    EXPECT_EQ(l.m_aRaw136[127], 0x77);
    // Byte 127 is the last one filled, so the first byte after it must still be 0.
    EXPECT_EQ(l.m_aRaw136[128], 0);
    EXPECT_TRUE(l.m_fRaw136Flag);
    EXPECT_EQ(l.m_aGlitchFilter[5], 5);
    int32_t tableIndex = 0;
    std::memcpy(&tableIndex, reinterpret_cast<const uint8_t *>(&l.m_trigTable.Entry(0)) + 28, 4);
    EXPECT_EQ(tableIndex, 2);
    EXPECT_TRUE(l.m_baCaptureBlock.isEmpty());
}

// A successful load and a takeover are separate answers: these kinds load without error, yet
// IsTakenOver() stays false.
TEST_F(ForeignProjects, Kinds18And20AreReadAndNotTakenOver)
{
    for (const auto &[name, type] : {std::pair{"kind18", 0}, std::pair{"kind20", 10}}) {
        WaveFileLoader l;
        EXPECT_TRUE(l.LoadProjectSettings(Project(name))) << name << ": " << l.LastError().toStdString();
        EXPECT_EQ(l.m_iLoaderType, type) << name;
        EXPECT_FALSE(l.IsTakenOver()) << name;
        EXPECT_EQ(l.m_i64MemoryDepth, 1 << 18) << name;
    }
}

// Each case is paired with the exact error text, so a refusal for the wrong reason fails too.
// Rewording a message in the loader means changing it here.
TEST_F(ForeignProjects, RefusalsMakeTheLoadFalse)
{
    const std::pair<const char *, const char *> refused[] = {
        {"version13", "the project format version is not known"},
        {"magic", "the project has a wrong magic"},
        {"size", "the project's size differs from the stored one"},
        {"header_text", "the project has a wrong header text"},
        {"not_la", "the first window is not a logic-analyser window"},
        {"old_section", "the window section is older than the oldest known"},
        {"data_short", "the time stamps end early"},
        {"labels261", "the label count exceeds what a view holds"},
        {"devices9", "the project names more devices than a window holds"},
    };
    for (const auto &[name, why] : refused) {
        // A new loader for each case keeps an earlier error or half-read state out of the next
        // one.
        WaveFileLoader l;
        EXPECT_FALSE(l.LoadProjectSettings(Project(name))) << name;
        EXPECT_EQ(l.LastError(), QString::fromLatin1(why)) << name;
    }
    // The counterpart of the "size" case: a project that must load.
    WaveFileLoader sized;
    EXPECT_TRUE(sized.LoadProjectSettings(Project("sized"))) << sized.LastError().toStdString();
}

TEST_F(ForeignProjects, TheViewTakesOverSettingsLabelsDecodersAndCursorsButNoData)
{
    WaveFileLoader l;
    ASSERT_TRUE(l.LoadProjectSettings(Project("kind17")));
    WaveformDecodeRows rows;
    // Supplies a handler only where the label has none, so a repeated call keeps the existing one.
    rows.bindDecode = [](WaveformViewDoor &view, int label) {
        if (!view.DecodeHandler(label))
            view.SetDecodeHandler(label, new LaDecodeHandler);
    };
    // The hook is held outside the fixture, so the last line of the test sets an empty one again;
    // otherwise later tests would run with this lambda.
    SetWaveformDecodeRows(rows);
    MakeView(16);
    // These two entries are the view's own capture data, and the count of 2 checked below shows
    // that the import left them alone.
    Append(0, 1);
    Append(500, 2);
    CHINFO old;
    std::strcpy(old.szName, "OLD");
    const int32_t ch = 3;
    old.SetChannels(&ch, 1);
    old.iHeight = 45;
    // This label must vanish: three labels after the import, the first named CLK, show that the
    // table was replaced and not extended.
    ASSERT_TRUE(m_view->onAddLabel(&old));
    ASSERT_TRUE(m_view->onLoadForeignLAW(&l));
    m_view->ReloadDisplay(false);
    ASSERT_EQ(m_view->LabelCount(), 3);
    EXPECT_STREQ(m_view->LabelTable()[0].szName, "CLK");
    EXPECT_EQ(m_view->LabelTable()[1].iDecodeIndex, 1);
    // The third label has no decoder, which the view marks with -1.
    EXPECT_EQ(m_view->LabelTable()[2].iDecodeIndex, -1);
    ASSERT_NE(m_view->DecodeHandler(1), nullptr);
    EXPECT_EQ(m_view->DecodeHandler(1)->Settings().dwSettings[0], 100u);
    EXPECT_EQ(m_view->CursorInfo().i64Position[5], 5000);
    EXPECT_EQ(m_view->GetTriggerTimeStamp(), 30000);
    EXPECT_EQ(m_view->LastReportLabel(), 1);
    EXPECT_EQ(m_view->GetCaptureLists()->EntryCount(), 2u);
    EXPECT_EQ(m_view->CommentCount(), 0);
    SetWaveformDecodeRows({});
}

} // namespace
