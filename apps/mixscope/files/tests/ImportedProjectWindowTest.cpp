// Projects written by the import and by the LAW conversion open through the main window as
// logic-analyser windows holding the labels and transitions they were written with.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/import/ImportEngine.h"
#include "apps/mixscope/files/import/ImportProjectWriter.h"
#include "apps/mixscope/files/loader/WaveFileLoader.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/LaWindowKind.h"
#include "apps/mixscope/logicanalyser/window/tests/DemoRunFixture.h"
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedDesktop.h"
#include "testing/python/RunPython.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Fixture for opening project files in the real main window. A test first writes a project under
// the documents folder, then hands its path to Open and compares what the returned view holds with
// what the source file said.
class ImportedProjectWindow : public ShownMainWindowTest
{
protected:
    // A skip or a failed assertion leaves this method early, and GoogleTest still calls TearDown.
    // The runtime pointer can therefore still be null there, which reset() accepts.
    void SetUp() override
    {
        ShownMainWindowTest::SetUp();
        if (!realStoreBuilt())
            GTEST_SKIP() << "the firmware store and its default pack are not built";
        RegisterLaSubWindow();
        clock.setAutoAdvance(true);
        runtime = std::make_unique<DemoRuntime>();
        ASSERT_TRUE(runtime->ready()) << runtime->why();
        InstallImportProjectWriter();
    }
    // Undoes the setup in order: the window goes while the demo runtime still exists, and the base
    // class comes last. The project writer and the file command parts are process-wide, so leaving
    // them set would carry them into the next test.
    void TearDown() override
    {
        ImportEngine::setDefaultProjectWriter(nullptr);
        window.reset();
        runtime.reset();
        fileCommandParts() = FileCommandParts();
        ShownMainWindowTest::TearDown();
    }

    // Opens the project through the main window: the view of its one logic-analyser window.
    WaveformArea *Open(const QString &project)
    {
        window->onOpenFile(project);
        EXPECT_EQ(window->loadError(), 0);
        // The count is checked before index 0 is used, and a window of another kind turns into
        // null through the cast. The checks here are EXPECT because the ASSERT macros need a
        // function returning void; callers assert on the returned pointer instead.
        auto *la = window->subWindowCount() == 1 ? qobject_cast<LaSubWindow *>(window->subWindowAt(0)) : nullptr;
        EXPECT_NE(la, nullptr);
        return la ? la->Waveform() : nullptr;
    }

    ScriptedClock clock;
    std::unique_ptr<DemoRuntime> runtime;
};

} // namespace

TEST_F(ImportedProjectWindow, AnLaTextImportOpensWithItsLabelsAndTransitions)
{
    const QString source = documents() + QStringLiteral("/levels.txt");
    {
        // The inner block ends the QFile's life, which flushes and closes the file before the
        // import reads it.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two lines precede the data: a free text line, and the heading whose second and third
        // fields must come back as label names. The last two rows carry the same levels and differ
        // only in time.
        f.write("exported by a test\nTime,CLK,DATA\n0ns,0,1\n5ns,1,1\n9ns,1,0\n20ns,0,0\n31ns,0,0\n");
    }
    ImportEngine engine;
    ImportChannelSetting setting;
    setting.reset(0);
    setting.startRow = 2;
    setting.rateRefColumn = 1;
    setting.sampleIntervalPs = -1000000000000;
    const QString project = documents() + QStringLiteral("/levels.MSW");
    ASSERT_TRUE(engine.convertLaText(source, project, setting));

    WaveformArea *opened = Open(project);
    ASSERT_NE(opened, nullptr);
    WaveformArea &view = *opened;
    ASSERT_EQ(view.LabelCount(), 2);
    EXPECT_STREQ(view.LabelTable()[0].szName, "CLK");
    EXPECT_STREQ(view.LabelTable()[1].szName, "DATA");
    // Start times with the last row's time as the end mark; the word of each entry holds until
    // the next (CLK is bit 0, DATA bit 1).
    const CaptureLists &lists = *view.GetCaptureLists();
    // Nanoseconds in the text come back as picoseconds, so 5ns is 5000. The row "0ns,0,1" has CLK
    // 0 and DATA 1, which gives the word 0 + 2 = 2; "5ns,1,1" gives 1 + 2 = 3 and "9ns,1,0" gives
    // 1.
    const uint64_t times[] = {0, 5000, 9000, 20000, 31000};
    const uint8_t words[] = {2, 3, 1, 0, 0};
    // Fatal on purpose: the loop below indexes five entries, so a shorter list must end the test
    // here.
    ASSERT_EQ(lists.EntryCount(), 5u);
    for (uint64_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lists.TimeStamp(i), times[i]) << i;
        EXPECT_EQ(lists.Sample(i)[0], words[i]) << i;
    }
}

TEST_F(ImportedProjectWindow, AConvertedLawFileOpensWithItsLabelsAndTransitions)
{
    ScriptedDesktop desktop; // the converter's display scale reads the primary screen's width
    QTemporaryDir fixtures;
    ASSERT_TRUE(fixtures.isValid());
    // The script writes the LAW files and a manifest of their expected content into the temporary
    // folder, so the expectations come from the generator and not from the converter under test.
    const jxtest::PythonRun made =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/files/law/tests/law_cases.py"), {fixtures.path()});
    ASSERT_TRUE(made.ok()) << made;
    QFile manifest(fixtures.filePath(QStringLiteral("manifest.json")));
    ASSERT_TRUE(manifest.open(QIODevice::ReadOnly));
    // A missing key yields an empty object, and then empty arrays below, so the count assertions
    // also catch a manifest without this case unless the window is empty as well.
    const QJsonObject expected = QJsonDocument::fromJson(manifest.readAll()).object()[QStringLiteral("full302")].toObject();

    const QString project = documents() + QStringLiteral("/full302.MSW");
    WaveFileLoader loader;
    loader.setFiles(0, fixtures.filePath(QStringLiteral("full302.law")), 1, project);
    ASSERT_EQ(loader.Run(), 0);

    WaveformArea *opened = Open(project);
    ASSERT_NE(opened, nullptr);
    WaveformArea &view = *opened;
    const QJsonArray labels = expected[QStringLiteral("labels")].toArray();
    ASSERT_EQ(view.LabelCount(), labels.size());
    for (int i = 0; i < labels.size(); ++i)
        EXPECT_EQ(QString::fromLatin1(view.LabelTable()[i].szName),
                  labels[i].toObject()[QStringLiteral("name")].toString()) << i;
    const QJsonArray transitions = expected[QStringLiteral("transitions")].toArray();
    const CaptureLists &lists = *view.GetCaptureLists();
    ASSERT_EQ(lists.EntryCount(), uint64_t(transitions.size()));
    for (int i = 0; i < transitions.size(); ++i) {
        const QJsonArray entry = transitions[i].toArray();
        // JSON numbers arrive as doubles, which hold whole numbers exactly up to 2^53; larger
        // times or words in the manifest would lose their low bits.
        EXPECT_EQ(lists.TimeStamp(uint64_t(i)), uint64_t(entry[0].toDouble())) << i;
        // Starts at zero because a sample may be narrower than eight bytes. A two-byte sample 01
        // 02 fills the low bytes on a little-endian machine and reads as 0x0201 = 513; of a wider
        // sample the first eight bytes are compared.
        uint64_t word = 0;
        std::memcpy(&word, lists.Sample(uint64_t(i)), std::min<size_t>(8, lists.m_u16SampleBytes));
        EXPECT_EQ(word, uint64_t(entry[1].toDouble())) << i;
    }
}
