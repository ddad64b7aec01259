// The main window's project files with the test window kind: what a save writes (read by an
// independent Python reader), reopening and saving again, failed saves, save all, drops, load
// errors, auto-save names, recent lists, environment pages and resume-last.
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"

#include "apps/mixscope/subwindow/SubWindowHost.h"
#include "apps/mixscope/services/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "apps/mixscope/shell/project/ProjectWindowFile.h"
#include "apps/mixscope/services/project/RecentFileList.h"
#include "apps/mixscope/widgets/HintMsgWidget.h"
#include "core/settings/EnvSettingsFile.h"
#include "core/settings/Folders.h"
#include "common/stream/jXDataStream.h"
#include "testing/acqlinkx/AcqlinkxControl.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/python/RunPython.h"
#include "testing/subwindow/LoggerTestSubWindow.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <thread>

#include <QCloseEvent>
#include <QDropEvent>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>

#include <cstring>
#include <ctime>

namespace {

// Saves, opens, converts and closes projects through a real main window and checks what lands on
// disk. The windows inside it are test windows whose section text stands for their contents.
// DirectParts runs the busy jobs on the calling thread, so a result can be checked as soon as the
// call returns. Questions and file choosers take answers queued beforehand in dialogs, and
// fileCommandParts() is a global set of replaceable collaborators that has to be put back after
// use. Written files are read by a Python script or compared byte for byte. Two further fixtures
// add a bound run-time library for logger files and for slots at exit.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the reader script on the file and parses the JSON it prints. If the script fails the
// expectation reports it and the object may be empty. Qt then reads a missing field as 0, false or
// an empty string, so look at that first failure before the ones that follow.
QJsonObject readByPython(const QString &path)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/services/project/tests/read_project.py"), {path});
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).object();
}

// The test window whose read reports a changed setting, as a window does that met an old mode.
class FormatChangeWindow : public TestSubWindow
{
public:
    using TestSubWindow::TestSubWindow;
    // The code reported after a load. 4950 has a notice of its own, as
    // AChangedSettingCodeGivesItsNotice shows.
    int change = 4950;
    bool LoadFromStream(jXDataStream *stream, bool fSwap) override
    {
        // The section is read first, and the code is set only when that succeeded and fSwap is
        // false. A failed load therefore reports no changed setting.
        const bool ok = TestSubWindow::LoadFromStream(stream, fSwap);
        if (ok && !fSwap)
            ProjectFileState::of(this).formatChange = change;
        return ok;
    }
};

// Parts whose busy dialog is cancelled while an open runs.
class CancellingParts : public DirectParts
{
public:
    void runBusyJob(VKRMainWindow *mainWindow, int kind, QMdiSubWindow *window, const QString &title) override
    {
        // The cancel has to come before the base call, because DirectParts runs the whole job
        // before it returns. Jobs of other kinds pass through unchanged, so saves are not
        // affected.
        if (kind == VKRMainWindow::JobFileOpen)
            mainWindow->CancelFileOpen();
        DirectParts::runBusyJob(mainWindow, kind, window, title);
    }
};

// Common ground for the project tests: helpers that add a window, save it under a name and find it
// again by its index. view(n) and sub(n) are used with the same index, for the contents and for
// the frame around them.
class ProjectFiles : public ShownMainWindowTest
{
protected:
    void TearDown() override
    {
        // Nothing is left to ask about at the end.
        for (int i = 0; window && i < window->subWindowCount(); ++i)
            window->subWindowAt(i)->SetModified(false);
        ShownMainWindowTest::TearDown();
    }

    // The cast is unchecked. It holds as long as the kinds registered in a test create
    // TestSubWindow or a class derived from it.
    TestSubWindow *view(int n) const { return static_cast<TestSubWindow *>(window->subWindowAt(n)); }
    // Creation order keeps an index stable when another window is activated or a tab is moved. An
    // index out of range gives a null pointer, because QList::value() returns a default value.
    QMdiSubWindow *sub(int n) const { return window->mdiArea()->subWindowList(QMdiArea::CreationOrder).value(n); }

    // Adds a logic-analyser window with the given section text. It starts untitled, numbered by
    // the window count after it was added, so the first one gets 1. It is not marked as modified
    // here; a test that wants a save to write something has to do that itself.
    TestSubWindow *addWindow(const QString &section = QStringLiteral("test window section"))
    {
        QMdiSubWindow *w = window->createSubWindow(SubWindowKinds::kLogicAnalyser);
        w->show();
        auto *v = static_cast<TestSubWindow *>(w->widget());
        v->sectionText = section;
        v->SetUntitled(window->subWindowCount());
        return v;
    }

    // A window saved as path (titled, unmodified afterwards).
    TestSubWindow *savedWindow(const QString &path, const QString &section)
    {
        // The file name is set first so that the save asks for no place. The window must also be
        // marked as modified, because a save of an unmodified window answers true without writing
        // a file. The new window is the last in creation order, hence the count minus one.
        TestSubWindow *v = addWindow(section);
        v->SetFileName(path, window->subWindowCount());
        v->SetModified(true);
        EXPECT_TRUE(window->onSave_triggered(sub(window->subWindowCount() - 1)));
        return v;
    }

    // Ends with a slash, so that callers append a bare file name.
    QString folder() const { return documents() + QLatin1Char('/'); }

};

} // namespace

// Follows one project through a full circle: saved from an untitled window, read field by field in
// Python, opened into a second window and saved again from there.
TEST_F(ProjectFiles, ASavedProjectReadsInPythonReopensToTheSameStateAndSavesAgainByteForByte)
{
    TestSubWindow *first = addWindow(QStringLiteral("first window's section"));
    first->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    first->SetProtocolId(2730);
    first->SetModified(true);
    const QString path = folder() + QStringLiteral("saved.MSW");
    // The window is untitled, so its save opens a file chooser. The answer has to be queued before
    // the save, which would otherwise find nothing to choose.
    dialogs.chooseNext(path);
    ASSERT_TRUE(window->onSave_triggered(sub(0)));
    EXPECT_FALSE(first->IsModified());
    EXPECT_FALSE(first->IsUntitled());
    EXPECT_EQ(first->GetFileName(), path);
    EXPECT_EQ(parts.jobs, QList<int>{VKRMainWindow::JobFileSave});

    const QByteArray saved = bytesOf(path);
    const QJsonObject py = readByPython(path);
    // The first four bytes hold the version, here 0x0C for 12, and the next four are the same in
    // the other headers of these tests. An uncompressed record sets 0x8000 as well and begins with
    // 0000800c.
    EXPECT_EQ(py["head_hex"].toString(), QStringLiteral("0000000c16118b03"));
    EXPECT_EQ(py["length"].toInt(), saved.size());
    // A completed save stores the whole file size in the header, so the stored length and the size
    // found on disk must agree.
    EXPECT_EQ(py["size"].toInt(), saved.size());
    EXPECT_TRUE(py["compressed"].toBool());
    EXPECT_EQ(py["type"].toString(), QStringLiteral("Mirel PA files"));
    EXPECT_EQ(py["kind"].toInt(), 19);
    EXPECT_EQ(py["window_type"].toInt(), 1);
    EXPECT_EQ(py["serials"].toVariant().toStringList(), QStringList{QStringLiteral("SIM-0001")});
    EXPECT_EQ(py["protocol"].toInt(), 2730);
    EXPECT_EQ(py["model"].toInt(), 403);
    EXPECT_EQ(py["program_version"].toInt(), 0x0001094C);
    EXPECT_EQ(py["device_count"].toInt(), 1);
    EXPECT_EQ(py["section_magic"].toInt(), TestSubWindow::kSectionMagic);
    EXPECT_EQ(py["section_text"].toString(), QStringLiteral("first window's section"));

    // Opened again: a second window with the same state.
    window->onOpenFile(path);
    // The first window still holds this path, yet the count grows to 2: onOpenFile opens the file
    // again. A drop behaves differently and shows a hint for a file that is already open.
    ASSERT_EQ(window->subWindowCount(), 2);
    EXPECT_EQ(window->loadError(), 0);
    TestSubWindow *second = view(1);
    EXPECT_EQ(second->sectionText, QStringLiteral("first window's section"));
    EXPECT_EQ(second->GetFileName(), path);
    // With no instrument connected, the serial number from the file is kept as the saved serial.
    EXPECT_EQ(second->SavedSerial(0), QStringLiteral("SIM-0001"));
    EXPECT_EQ(second->ProtocolId(), 2730);
    EXPECT_FALSE(second->IsModified());
    EXPECT_EQ(window->recentFiles().value(0), path);

    // Saved from the reopened window (no instrument here): the same bytes.
    second->SetModified(true);
    ASSERT_TRUE(window->onSave_triggered(sub(1)));
    // Equal bytes mean that the saved serial, the protocol and the section all go back into the
    // file as they were read. Anything that differs between two saves, such as the time of saving,
    // would break this if it were added to the format.
    EXPECT_EQ(bytesOf(path), saved);
}

TEST_F(ProjectFiles, AnUncompressedSettingsRecordParsesTheSameWay)
{
    TestSubWindow *v = addWindow(QStringLiteral("settings only"));
    const QString path = folder() + QStringLiteral("plain.MSW");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        jXDataStream stream(&file);
        // The header is written directly with false for compression, followed by the settings
        // section. No full save runs here to fill in the length, so the reader finds 0 in that
        // field.
        ASSERT_TRUE(window->writeFileHeader(stream, v, 0, false));
        ASSERT_TRUE(v->SaveSettings(&stream));
        // finish() reports whether the stream was completed without an error. The file closes at
        // the end of this block, before Python opens it.
        ASSERT_TRUE(stream.finish());
    }
    const QJsonObject py = readByPython(path);
    EXPECT_EQ(py["head_hex"].toString(), QStringLiteral("0000800c16118b03"));
    EXPECT_FALSE(py["compressed"].toBool());
    EXPECT_EQ(py["length"].toInt(), 0);
    EXPECT_EQ(py["window_type"].toInt(), 1);
    EXPECT_EQ(py["section_text"].toString(), QStringLiteral("settings only"));
}

// The kept fixture: a test-window project as this program writes it. JX_REWRITE_FIXTURES=1
// writes it anew after a change of the format.
TEST_F(ProjectFiles, TheKeptFixtureIsWhatASaveWritesAndPythonReadsIt)
{
    const QString fixture =
        QStringLiteral(JX_SOURCE_DIR "/apps/mixscope/shell/mainwindow/tests/fixtures/test_window.MSW");
    // These values are part of the kept bytes. A change to the text, the serial or the protocol
    // needs the fixture written anew, just like a change of the format.
    TestSubWindow *v = addWindow(QStringLiteral("kept fixture"));
    v->SetSerialNumber(0, QStringLiteral("SIM-0001"));
    v->SetProtocolId(2730);
    const QString path = folder() + QStringLiteral("fixture.MSW");
    v->SetFileName(path, 1);
    v->SetModified(true);
    ASSERT_TRUE(window->onSave_triggered(sub(0)));
    if (qEnvironmentVariableIntValue("JX_REWRITE_FIXTURES") == 1) {
        // QFile::copy() does not overwrite an existing file, so the old fixture is removed first.
        // In such a run the comparison below checks a fresh copy and holds by construction; the
        // test has its full value only in a run without the variable.
        QFile::remove(fixture);
        ASSERT_TRUE(QFile::copy(path, fixture));
    }
    EXPECT_EQ(bytesOf(path), bytesOf(fixture));
    const QJsonObject py = readByPython(fixture);
    EXPECT_EQ(py["section_text"].toString(), QStringLiteral("kept fixture"));
    EXPECT_EQ(py["length"].toInt(), bytesOf(fixture).size());

    // A file from the source tree has to open as well, so that fixtures kept from an earlier build
    // stay readable.
    window->onOpenFile(fixture);
    ASSERT_EQ(window->subWindowCount(), 2);
    EXPECT_EQ(view(1)->sectionText, QStringLiteral("kept fixture"));
}

// A save the window gives up leaves the old file whole unless the user keeps the unfinished one;
// either way the save answers false, the window stays modified and the close is refused.
TEST_F(ProjectFiles, AFailedSaveKeepsTheOldFileAnswersFalseAndRefusesTheClose)
{
    const QString path = folder() + QStringLiteral("old.MSW");
    TestSubWindow *v = savedWindow(path, QStringLiteral("old contents"));
    const QByteArray old = bytesOf(path);
    ASSERT_FALSE(old.isEmpty());

    v->sectionText = QStringLiteral("new contents");
    // The write fails only after the section text has gone out: the unfinished file that is kept
    // further down still reads as "new contents".
    v->failWrites = true;
    v->SetModified(true);
    dialogs.answerNext(QMessageBox::No);   // keep the unfinished file?
    EXPECT_FALSE(window->onSave_triggered(sub(0)));
    // The refused result must not touch the old file, so the new project cannot be written
    // straight over it before the question is answered.
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_TRUE(v->IsModified());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Keep the unfinished file?"));

    // Closing asks, saves, fails: the program stays.
    dialogs.answerNext(QMessageBox::Save);
    dialogs.answerNext(QMessageBox::No);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_TRUE(v->IsModified());

    // Kept: the part written, its length field 0, which a reader accepts.
    dialogs.answerNext(QMessageBox::Yes);
    // Keeping the unfinished file does not turn the save into a success. The answer stays false
    // even though the old file has been replaced.
    EXPECT_FALSE(window->onSave_triggered(sub(0)));
    const QByteArray kept = bytesOf(path);
    EXPECT_NE(kept, old);
    // Bytes 0 to 7 are the version and the mark behind it, bytes 8 to 15 the length. A completed
    // save puts the file size there, so eight zero bytes tell that this one was not completed.
    EXPECT_EQ(kept.mid(8, 8), QByteArray(8, '\0'));
    EXPECT_EQ(readByPython(path)["section_text"].toString(), QStringLiteral("new contents"));
}

// Runs Save All over three titled windows, of which the first one or all three are modified. Each
// case lists the answers given and what must follow: the result, the number of boxes, the files
// written and the windows still modified.
TEST_F(ProjectFiles, SaveAllAsksAsATable)
{
    struct Case
    {
        const char *name;
        int modified;
        // The answers in the order of the boxes. SaveAll and NoToAll settle the windows that
        // remain, so one answer serves all three.
        QList<QMessageBox::StandardButton> answers;
        bool result;
        int boxes;
        int filesWritten;
        // No clears the mark as well, without writing anything. Only a cancel leaves windows
        // modified, namely the one asked about and those after it.
        int modifiedAfter;
    };
    // In the last case the first window is saved, the second is asked about and cancelled, and the
    // third is never reached. That makes two boxes, one file written, two windows still modified
    // and the result false.
    const Case cases[] = {
        {"one modified, Cancel", 1, {QMessageBox::Cancel}, false, 1, 0, 1},
        {"one modified, No", 1, {QMessageBox::No}, true, 1, 0, 0},
        {"one modified, Save", 1, {QMessageBox::Save}, true, 1, 1, 0},
        {"three, Save All on the first", 3, {QMessageBox::SaveAll}, true, 1, 3, 0},
        {"three, No to All on the first", 3, {QMessageBox::NoToAll}, true, 1, 0, 0},
        {"three, Save then Cancel", 3, {QMessageBox::Save, QMessageBox::Cancel}, false, 2, 1, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new main window. gtest has already called SetUp once for this
        // test, so the teardown comes first; the last SetUp is matched by gtest's own TearDown.
        TearDown();
        SetUp();
        QStringList paths;
        for (int i = 0; i < 3; ++i) {
            TestSubWindow *v = addWindow();
            paths << folder() + QStringLiteral("all%1.MSW").arg(i);
            v->SetFileName(paths.last(), i + 1);
            // Marks the first windows: with modified set to 1 only window 0, with 3 all of them.
            v->SetModified(i < c.modified);
        }
        for (QMessageBox::StandardButton b : c.answers)
            dialogs.answerNext(b);
        // Boxes are counted from here, so that anything recorded earlier is left out of the case.
        const int before = dialogs.shown().size();
        EXPECT_EQ(window->onSaveAll_triggered(true), c.result);
        ASSERT_EQ(dialogs.shown().size() - before, c.boxes);
        // The two buttons for all windows appear only when more than one window is modified.
        const QMessageBox::StandardButtons expected =
            c.modified == 1 ? (QMessageBox::Save | QMessageBox::No | QMessageBox::Cancel)
                            : (QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::No | QMessageBox::NoToAll
                               | QMessageBox::Cancel);
        const ShownMessageBox &box = dialogs.shown()[before];
        EXPECT_EQ(box.standardButtons, expected);
        EXPECT_EQ(box.defaultButton, QMessageBox::Cancel);
        EXPECT_EQ(box.title, QStringLiteral("ZUV"));
        // The text is compared exactly, including the 33 blanks at its end.
        EXPECT_EQ(box.text, QStringLiteral("Save changes to...") + QString(33, QLatin1Char(' ')));
        int written = 0;
        for (const QString &p : paths)
            written += QFile::exists(p) ? 1 : 0;
        EXPECT_EQ(written, c.filesWritten);
        int stillModified = 0;
        for (int i = 0; i < 3; ++i)
            stillModified += view(i)->IsModified() ? 1 : 0;
        EXPECT_EQ(stillModified, c.modifiedAfter);
        // The three paths are the same in every case. They are removed so that the next case does
        // not count files from this one.
        for (const QString &p : paths)
            QFile::remove(p);
    }
}

// Drops two files at once, one already open and one not. The first must give a hint and no second
// window, the other must open.
TEST_F(ProjectFiles, DroppingTwoFilesOfWhichOneIsOpenOpensTheOtherAndHintsOnce)
{
    const QString openPath = folder() + QStringLiteral("open.MSW");
    const QString otherPath = folder() + QStringLiteral("other.MSW");
    // This file has to exist on disk without being open, so its window is closed again. open.MSW
    // is saved afterwards and stays open as window 0.
    savedWindow(otherPath, QStringLiteral("other"));
    sub(0)->close();
    // Lets the pending events of the close finish before the windows are counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(window->subWindowCount(), 0);
    savedWindow(openPath, QStringLiteral("open"));

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(openPath), QUrl::fromLocalFile(otherPath)});
    // A drop reaches the widget that accepted the drag's entry.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);
    // Three windows would mean that the open file was opened again, one that the hint stopped the
    // rest of the drop.
    ASSERT_EQ(window->subWindowCount(), 2) << window->loadError() << " " << dialogs.shown().size();
    EXPECT_EQ(view(1)->sectionText, QStringLiteral("other"));
    // The hint is found by its object name, so a new name in the main window has to be changed
    // here too. Being open already is no error, and no message box may appear.
    const auto hints = window->findChildren<HintMsgWidget *>(QStringLiteral("fileAlreadyOpenHint"));
    ASSERT_EQ(hints.size(), 1);
    EXPECT_TRUE(hints[0]->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Opens files that fail in three ways, with and without a cancel, and checks the error code
// together with what the user sees. The code is kept even where no box is shown.
TEST_F(ProjectFiles, LoadErrorTwoIsSilentAfterACancelAndSixIsAlwaysShown)
{
    const QString refused = folder() + QStringLiteral("refused.MSW");
    {
        QFile file(refused);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The same head as a written project except for the version, 0x0D instead of 0x0C. The
        // version is refused before anything else is needed, so eight bytes are enough.
        file.write(QByteArray::fromHex("0000000d16118b03"));   // version 13
    }
    const QString corrupt = folder() + QStringLiteral("corrupt.MSW");
    {
        TestSubWindow *v = addWindow();
        QFile file(corrupt);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        jXDataStream stream(&file);
        // A genuine header lets the load get past the version check and reach the window's
        // section. There the wrong number is read in place of the section's own mark, which gives
        // error 6.
        window->writeFileHeader(stream, v, 0, true);
        stream << qint32(0x0BAD);   // not the window's section
        ASSERT_TRUE(stream.finish());
        // The window served for the header only. It is marked as unmodified so that closing it
        // asks no question, and the count is back at 0 for the cases below.
        v->SetModified(false);
        sub(0)->close();
        QCoreApplication::processEvents();
    }
    const struct
    {
        const char *name;
        const QString *file;
        // Selects CancellingParts, which cancels the open before its job runs.
        bool cancel;
        int error;
        // A cancel silences error 2, since the user already knows the open was given up. Error 6
        // tells of damage in the file and is shown in either case.
        bool shown;
        const char *text;
    } cases[] = {
        {"refused", &refused, false, 2, true, "The file is not validated."},
        {"refused after a cancel", &refused, true, 2, false, ""},
        {"corrupt", &corrupt, false, 6, true, "Unable to open the file due to data corruption."},
        {"corrupt after a cancel", &corrupt, true, 6, true, "Unable to open the file due to data corruption."},
        {"missing", nullptr, false, 1, true, "Unable to open file!"},
    };
    CancellingParts cancelling;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setMainWindowParts(c.cancel ? static_cast<MainWindowParts *>(&cancelling) : &parts);
        const int before = dialogs.shown().size();
        window->onOpenFile(c.file ? *c.file : folder() + QStringLiteral("missing.MSW"));
        EXPECT_EQ(window->loadError(), c.error);
        // A failed open must leave no empty window behind.
        EXPECT_EQ(window->subWindowCount(), 0);
        ASSERT_EQ(dialogs.shown().size(), before + (c.shown ? 1 : 0));
        if (c.shown) {
            EXPECT_EQ(dialogs.shown().last().text, QLatin1String(c.text));
            EXPECT_EQ(dialogs.shown().last().icon, QMessageBox::Critical);
        }
    }
    // The parts were last set by the loop, and the local cancelling object ends with this
    // function. The main window must not keep a pointer to it until TearDown.
    setMainWindowParts(&parts);
}

// A load that succeeds but met a changed setting shows one notice. Code 4950 has a text of its
// own; 7 stands for any other code and gets the general text.
TEST_F(ProjectFiles, AChangedSettingCodeGivesItsNotice)
{
    const QString path = folder() + QStringLiteral("changed.MSW");
    savedWindow(path, QStringLiteral("changed"));
    for (int change : {4950, 7}) {
        SCOPED_TRACE(change);
        // Registering again replaces the factory for this kind. The code is captured by value and
        // handed to the new window before it loads, so the window that is already open stays a
        // plain test window.
        SubWindowKinds::registerKind(SubWindowKinds::kLogicAnalyser, [change](SubWindowHost *host, QWidget *parent) {
            auto *v = new FormatChangeWindow(host, parent);
            v->SetWindowKind(SubWindowKinds::kLogicAnalyser);
            v->change = change;
            return v;
        });
        const int before = dialogs.shown().size();
        window->onOpenFile(path);
        ASSERT_EQ(dialogs.shown().size(), before + 1);
        EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Settings Format Changed"));
        EXPECT_EQ(dialogs.shown().last().text,
                  change == 4950 ? QStringLiteral("300MHz sampling mode was removed and replaced with 250MHz sampling "
                                                  "mode, please check the Settings before running new capture!!")
                                 : QStringLiteral("Please update the Settings before running new capture!!"));
    }
}

TEST_F(ProjectFiles, AutoSaveNamesTheFileByTheClockAndCountsPerWindow)
{
    ScriptedClock clock;
    // The clock stands still, so that the names below are known exactly. It also makes all three
    // auto saves fall into the same second, and the counters have to keep the names apart.
    clock.setCurrentDateTime(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)));
    TestSubWindow *v = addWindow();
    // Without an argument the auto save takes the active window, so the window is made active
    // here. The later calls name their window instead.
    window->mdiArea()->setActiveSubWindow(sub(0));
    v->SetModified(true);
    ASSERT_TRUE(window->onAutoSave_triggered());
    // The name is built from the date, the time and a counter: 5 March 2024 at 07:08:09 with
    // counter 0 gives 20240305_070809_0.
    const QString first = WorkingFolder() + QStringLiteral("ZUV_20240305_070809_0.MSW");
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_EQ(v->GetFileName(), first);
    EXPECT_EQ(parts.jobTitles.value(0), QStringLiteral("Processing- Auto Save"));
    // The same window saves again in the same second. Its counter moves on to 1, so the earlier
    // auto save is not overwritten.
    v->SetModified(true);
    window->onAutoSave_triggered(sub(0));
    EXPECT_TRUE(QFile::exists(WorkingFolder() + QStringLiteral("ZUV_20240305_070809_1.MSW")));

    // A new window counts from 0 and meets the first window's file.
    TestSubWindow *other = addWindow();
    other->SetModified(true);
    window->onAutoSave_triggered(sub(1));
    // The counter of the new window also begins at 0, and that name is taken by the first window.
    // A suffix _1 is added after the counter instead of writing over the other window's file.
    EXPECT_EQ(other->GetFileName(), WorkingFolder() + QStringLiteral("ZUV_20240305_070809_0_1.MSW"));
    EXPECT_TRUE(QFile::exists(other->GetFileName()));
}

TEST_F(ProjectFiles, RecentListsKeepOneEntryPerFileNewestFirstAndTwentyAtMost)
{
    const QString path = folder() + QStringLiteral("twice.MSW");
    TestSubWindow *v = savedWindow(path, QStringLiteral("twice"));
    v->SetModified(true);
    ASSERT_TRUE(window->onSave_triggered(sub(0)));
    // Two saves of one file give one entry.
    EXPECT_EQ(window->recentFiles(), QStringList{path});

    // With the entry from above this makes 22 names for 20 places. The newest stand first, so f20
    // down to f1 remain, while f0 and twice.MSW fall off the end.
    for (int i = 0; i < 21; ++i)
        AddRecentFileToSystemEnv(folder() + QStringLiteral("f%1.MSW").arg(i));
    const QStringList recent = window->recentFiles();
    ASSERT_EQ(recent.size(), 20);
    EXPECT_EQ(recent.first(), folder() + QStringLiteral("f20.MSW"));
    EXPECT_EQ(recent.last(), folder() + QStringLiteral("f1.MSW"));

    // The named lists ignore letter case; the system list keeps both spellings.
    ASSERT_TRUE(SaveRecentFileList(QStringLiteral("LALOGOPEN"), QStringLiteral("/data/a.LOG")));
    ASSERT_TRUE(SaveRecentFileList(QStringLiteral("LALOGOPEN"), QStringLiteral("/data/b.log")));
    // This differs from the first entry only in its letter case. It replaces that entry and moves
    // to the front, so two names remain and the newer spelling is the one kept.
    ASSERT_TRUE(SaveRecentFileList(QStringLiteral("LALOGOPEN"), QStringLiteral("/data/A.log")));
    QStringList named;
    ASSERT_TRUE(LoadRecentFileList(QStringLiteral("LALOGOPEN"), named));
    EXPECT_EQ(named, (QStringList{QStringLiteral("/data/A.log"), QStringLiteral("/data/b.log")}));
    // The same two spellings are two entries in the system list, where names are compared with
    // their letter case.
    AddRecentFileToSystemEnv(QStringLiteral("/data/a.LOG"));
    AddRecentFileToSystemEnv(QStringLiteral("/data/A.log"));
    EXPECT_EQ(window->recentFiles().mid(0, 2), (QStringList{QStringLiteral("/data/A.log"), QStringLiteral("/data/a.LOG")}));
}

// Moves a tab so that the order of the tabs differs from the order of creation, then closes the
// program. The page kept must come from the window that was shown, not from the window whose
// creation index equals the tab index.
TEST_F(ProjectFiles, ClosingWritesTheShownWindowOfAMovedTabAsTheOnlyPage)
{
    for (int i = 0; i < 3; ++i) {
        TestSubWindow *v = addWindow(QStringLiteral("page %1").arg(i));
        v->SetFileName(folder() + QStringLiteral("page%1.MSW").arg(i), i + 1);
    }
    QTabBar *tabs = window->tabBar();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    // The second window's tab moved to the front and shown.
    QMdiSubWindow *second = sub(1);
    // The tabs now stand in the order 1, 0, 2. Tab index 0 belongs to the window created second.
    tabs->moveTab(1, 0);
    tabs->setCurrentIndex(0);
    ASSERT_EQ(window->mdiArea()->currentSubWindow(), second);
    // None of the windows was marked as modified, so closing asks nothing and no answer is queued.
    EXPECT_TRUE(window->close());

    EnvSettingsFile file;
    ASSERT_EQ(file.preparePath(WorkingFolder() + QStringLiteral("LastEnvironment.kzr"), 1), 0);
    // The starting value and the default are both -1, so a missing entry cannot be taken for a
    // count.
    int count = -1;
    QString page;
    file.readInt(QStringLiteral("ENV_PAGE_COUNT"), count, -1);
    file.readString(QStringLiteral("ENV_PAGE_0"), page, QString());
    EXPECT_EQ(count, 1);
    EXPECT_EQ(page, WorkingFolder() + QStringLiteral("Tab0.MSW"));
    // "page 1" is the section of the window created second. A mix-up of tab and window indexes
    // would give "page 0" here.
    EXPECT_EQ(readByPython(page)["section_text"].toString(), QStringLiteral("page 1"));
}

TEST_F(ProjectFiles, AStartUpThatStoppedOnPageTwoOffersTheReportBeforePageTwoOnly)
{
    QStringList pages;
    for (int i = 0; i < 3; ++i) {
        // The pages are saved as real projects and closed again, so that the windows counted later
        // can only come from the start-up.
        pages << folder() + QStringLiteral("env%1.MSW").arg(i);
        savedWindow(pages.last(), QStringLiteral("env %1").arg(i));
    }
    while (window->subWindowCount() > 0) {
        sub(0)->close();
        QCoreApplication::processEvents();
    }
    EnvSettingsFile file;
    ASSERT_EQ(file.preparePath(WorkingFolder() + QStringLiteral("LastEnvironment.kzr"), 0), 0);
    // Writes the environment as a start-up that was cut short would leave it: three pages, with
    // Bad_File naming the one being loaded at the time. Pages count from 0, so 2 means env2, the
    // third file.
    file.writeInt(QStringLiteral("ENV_PAGE_COUNT"), 3);
    for (int i = 0; i < 3; ++i)
        file.writeString(QStringLiteral("ENV_PAGE_%1").arg(i), pages[i]);
    file.writeInt(QStringLiteral("Bad_File"), 2);

    // The start file is also page 0 of the environment. Two windows at the end show that it was
    // opened once and not a second time.
    window->strStartFile = pages[0];
    window->fResumeLast = true;
    // The slot is called by its name through the meta-object system, so renaming it breaks this
    // test at run time and not when it is built.
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "OnStartupBuild"));
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, QStringLiteral("ReportToMirelDlg"));
    // Declined: page 2 is skipped, the others open.
    ASSERT_EQ(window->subWindowCount(), 2);
    EXPECT_EQ(view(0)->sectionText, QStringLiteral("env 0"));
    EXPECT_EQ(view(1)->sectionText, QStringLiteral("env 1"));
    EXPECT_FALSE(window->fResumeLast);
    // The value starts at 0 and not at -1, so that the check below cannot pass on a missing entry.
    // After the start-up has come to its end no page is marked as bad.
    int bad = 0;
    file.readInt(QStringLiteral("Bad_File"), bad, 0);
    EXPECT_EQ(bad, -1);
}

// The environment names three files that are gone. The resume must step over all of them and
// finish, so that the flag does not stay set and influence a later open.
TEST_F(ProjectFiles, ResumeLastOverMissingFilesEndsAtOnce)
{
    EnvSettingsFile file;
    ASSERT_EQ(file.preparePath(WorkingFolder() + QStringLiteral("LastEnvironment.kzr"), 0), 0);
    file.writeInt(QStringLiteral("ENV_PAGE_COUNT"), 3);
    for (int i = 0; i < 3; ++i)
        file.writeString(QStringLiteral("ENV_PAGE_%1").arg(i), folder() + QStringLiteral("gone%1.MSW").arg(i));
    window->onResumeLast_triggered();
    EXPECT_FALSE(window->fResumeLast);
    // Pages 0 to 2 have been passed, so the index stands one past the last.
    EXPECT_EQ(window->resumePage(), 3);
    EXPECT_EQ(window->subWindowCount(), 0);
    // Opening one missing file by hand shows a message. During a resume missing pages are passed
    // over in silence.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Before the first close no environment was kept: the start page's button says so and opens
// nothing.
TEST_F(ProjectFiles, LoadLastSettingOnAFirstRunSaysThereIsNothingToLoad)
{
    // The message depends on this file being absent. The check makes sure that nothing in the
    // set-up has written an environment already.
    ASSERT_FALSE(QFile::exists(WorkingFolder() + QStringLiteral("LastEnvironment.kzr")));
    auto *button = window->findChild<QToolButton *>(QStringLiteral("bnResumeLast"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    button->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Load Last Setting"));
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("no last setting"))) << dialogs.shown()[0].text.toStdString();
    EXPECT_FALSE(window->fResumeLast);
    EXPECT_EQ(window->subWindowCount(), 0);
}

// ---- Logger files ------------------------------------------------------------------------------

namespace {

namespace RL = RuntimeLibraryLoader;

// A one-part logger file recorded by the run time from a demo slot's stream, its user block the
// test window's section followed by a data flag and extra bytes, as the window writes it.
class LoggerConversion : public ProjectFiles
{
protected:
    // Binds the built run time and replaces the window kind with one that also takes logger data.
    // This must follow the base SetUp, which registers the plain test window for the same kind.
    void SetUp() override
    {
        ProjectFiles::SetUp();
        RL::setSystemSearch(false);
        RL::setLibraryFolder(QStringLiteral(JX_BUILD_DIR "/lib"));
        ASSERT_TRUE(RL::load());
        SubWindowKinds::registerKind(SubWindowKinds::kLogicAnalyser, [](SubWindowHost *host, QWidget *parent) {
            auto *v = new LoggerTestSubWindow(host, parent);
            v->SetWindowKind(SubWindowKinds::kLogicAnalyser);
            return v;
        });
    }
    void TearDown() override
    {
        // The collaborators are cleared first, because their lambdas refer to local variables of a
        // test that has ended. The library is unloaded after the base TearDown, when the main
        // window that may still use it is gone.
        fileCommandParts() = FileCommandParts();
        ProjectFiles::TearDown();
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
    }

    // Records a log on demo slot 3 and returns its file name, or an empty string if the recording
    // did not start. On the way it stores the raw byte count in rawLength for the tests to compare
    // with.
    QString recordLog()
    {
        TestSubWindow source(nullptr);
        source.sectionText = QStringLiteral("logged settings");
        QByteArray user;
        {
            // The block ends the stream before the bytes are used. The 7 and the text after it are
            // found again by the conversion, which must read the flag back as 7.
            jXDataStream s(&user, QIODevice::WriteOnly);
            source.SaveToStream(&s, false, false, -1, -1, nullptr);
            s << qint32(7) << QByteArray("extra");
        }
        char name[300] = {};
        const QByteArray dir = folder().toLocal8Bit();
        // Nothing to wait for when the run time did not start the log.
        const bool started = RL::paConnectDev(3, -1, 1) == 1 && RL::paSetDemoModel(3, 200, 1) == 1
                             && RL::laLogInit(3) == 1
                             && RL::laLogStart(3, dir.constData(), reinterpret_cast<const uint8_t *>(user.constData()),
                                               user.size(), name, sizeof name, 3145728000ULL) == 1;
        EXPECT_TRUE(started);
        if (!started)
            return QString();
        LA_LOG_HEADER h = {};
        // Waits until at least 300000 raw bytes are recorded. The number of rounds is limited, so
        // a recording that stands still ends in a failed check and not in an endless loop.
        for (long i = 0; i < 200000000L && h.rawLength < 300000; ++i) {
            RL::laLogGetInfo(3, &h);
            std::this_thread::yield();
        }
        EXPECT_EQ(RL::laLogStop(3), 1);
        int32_t state = 0;
        // The stop does not finish the file at once. State 4 is awaited before the close, and the
        // calls in this loop also refresh the header.
        for (long i = 0; i < 200000000L && state != 4; ++i) {
            state = RL::laLogGetInfo(3, &h);
            std::this_thread::yield();
        }
        EXPECT_EQ(state, 4);
        RL::laLogClose(3);
        RL::paDisConnectDev(3, 0);
        // Taken from the last header read. Data can still arrive between the first wait and the
        // end of the recording, so the value from the first loop could be too small.
        rawLength = h.rawLength;
        return QString::fromLocal8Bit(name);
    }

    SimBench bench;
    // Raw bytes in the log recorded last; set by recordLog() only when the recording started.
    uint64_t rawLength = 0;
};

} // namespace

// Opens a log as a user would. The main window recognises it, runs the dialog, which here only
// converts, and then opens the project whose name the dialog returned.
TEST_F(LoggerConversion, AOnePartLogConvertsIntoTheBaseNameAndOpens)
{
    const QString log = recordLog();
    ASSERT_TRUE(QFile::exists(log)) << log.toStdString();
    ASSERT_EQ(window->readLoggerSplitCount(log), 1u);
    const QString out = folder() + QStringLiteral("out");
    ASSERT_TRUE(QDir().mkpath(out));

    // The starting value -1 is one the conversion does not report, so a counter that was never
    // written shows up in the checks.
    std::atomic<int> converted{-1}, progress{-1};
    bool all = false;
    const std::atomic<bool> cancel{false};
    QStringList partLabels;
    int32_t dataFlag = 0;
    qint64 partBytes = -1;
    FileCommandParts &fp = fileCommandParts();
    // Recognises a log by its ending alone, in any letter case, and reports the family the library
    // is bound for.
    fp.isLoggerFile = [](const QString &name, int *family) {
        *family = RL::CurrentModelFamily;
        return name.endsWith(QLatin1String(".LOG"), Qt::CaseInsensitive);
    };
    // The conversion window exists only while the dialog runs; after the open it is null again.
    // What the test wants to know about it is therefore copied out here, before the lambda
    // returns.
    fp.runLoggerOpenDialog = [&](const QString &name, QWidget *) {
        auto *target = static_cast<LoggerTestSubWindow *>(window->loggerConversionWindow());
        // A null pointer for the list of parts asks for the whole log.
        const QString result = window->convertLoggerFile(name, out, nullptr, 0, &converted, &progress, &cancel, &all);
        partLabels = target->partLabels;
        dataFlag = target->lastDataFlag;
        partBytes = target->data.size();
        return result;
    };
    window->onOpenFile(log);

    // A log of one part takes the base name of the log without a number added to it.
    const QString base = out + QLatin1Char('/') + QFileInfo(log).completeBaseName();
    EXPECT_EQ(converted, 1);
    // The progress ends at 10000, not at 100.
    EXPECT_EQ(progress, 10000);
    EXPECT_TRUE(all);
    EXPECT_EQ(partLabels.size(), 1);
    EXPECT_EQ(dataFlag, 7);
    // Every recorded raw byte must have reached the conversion window.
    EXPECT_EQ(quint64(partBytes), rawLength);
    ASSERT_TRUE(QFile::exists(base + QStringLiteral(".MSW")));
    const QJsonObject py = readByPython(base + QStringLiteral(".MSW"));
    EXPECT_EQ(py["section_text"].toString(), QStringLiteral("logged settings"));
    // The model comes from the demo slot, which recordLog() set to 200, not from a connected
    // instrument.
    EXPECT_EQ(py["model"].toInt(), 200);
    ASSERT_EQ(window->subWindowCount(), 1);
    EXPECT_EQ(view(0)->GetFileName(), base + QStringLiteral(".MSW"));
    EXPECT_EQ(view(0)->sectionText, QStringLiteral("logged settings"));
    EXPECT_EQ(window->loggerConversionWindow(), nullptr);
}

// The remote logger queries on a file the run time recorded, against a Python reader of its
// header and part records; times in the local zone, which the test sets.
TEST_F(LoggerConversion, TheLoggerQueriesReadTheHeaderAsAPythonReaderDoes)
{
    const QByteArray oldTz = qgetenv("TZ");
    // In the POSIX form the sign counts westwards, so JST-9 lies nine hours ahead of UTC. tzset()
    // makes the C library take the new value over, and the log is recorded after that.
    qputenv("TZ", "JST-9");
    tzset();
    const QString log = recordLog();
    ASSERT_FALSE(log.isEmpty());
    const jxtest::PythonRun py =
        jxtest::RunPythonScript(QStringLiteral("apps/mixscope/shell/mainwindow/tests/logger_times.py"), {log});
    ASSERT_TRUE(py.ok()) << py;
    auto fields = jxtest::NameValueLines<qint64>(py.out);
    ASSERT_EQ(fields["version"], 6150);
    ASSERT_GE(fields["parts"], 1);
    // Works out the expected text without the local zone: the seconds are read as an unsigned
    // 32-bit number in UTC and 9 x 3600 = 32400 seconds are added. A mistake in the program's own
    // conversion cannot hide in this one.
    const auto local = [](qint64 s) {
        return QDateTime::fromSecsSinceEpoch(qint64(uint32_t(s)), Qt::UTC)
            .addSecs(9 * 3600)
            .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    };

    struct Reply
    {
        uint result, status;
        QString text;
    };
    std::vector<Reply> replies;
    QObject::connect(window.get(), &VKRMainWindow::storeResponse, [&](uint, uint result, uint status, QByteArray b) {
        replies.push_back({result, status, QString::fromUtf8(b)});
    });
    // Sends a command and expects exactly one reply before the call returns. The list is emptied
    // first, so a reply from an earlier query cannot be counted.
    auto ask = [&](uint32_t type, const QStringList &args) {
        replies.clear();
        window->receivedCommand(1, type, 0x4, args, {});
        EXPECT_EQ(replies.size(), 1u);
        return replies.empty() ? Reply{} : replies.back();
    };
    // Parts count from 0. With one part the last index is 0 and the first index past the end is 1.
    const QString last = QString::number(fields["parts"] - 1);
    const QString past = QString::number(fields["parts"]);
    const QString backslashed = QString(log).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // A result of 1 comes with a text, a result of 2 with a status and no text. Status 1015 stands
    // for arguments that do not fit, 1010 for a file that is not named or cannot be read. An
    // -INDEX with nothing after it is passed over, and the query then speaks for the whole file.
    const struct
    {
        const char *what;
        uint32_t type;
        QStringList args;
        uint result, status;
        QString text;
    } cases[] = {
        {"start of the file", 0x1004, {log}, 1, 0, local(fields["start"])},
        {"end of the file", 0x1005, {log}, 1, 0, local(fields["end"])},
        {"the end of a name sent with backslashes", 0x1005, {backslashed}, 1, 0, local(fields["end"])},
        {"parts", 0x1006, {log}, 1, 0, QString::number(fields["parts"])},
        {"start of the last part", 0x1004, {log, "-INDEX", last}, 1, 0,
         local(fields["part" + last.toStdString() + "_start"])},
        {"end of the last part, index first", 0x1005, {"-INDEX", last, log}, 1, 0,
         local(fields["part" + last.toStdString() + "_end"])},
        {"-INDEX last reports the file", 0x1004, {log, "-INDEX"}, 1, 0, local(fields["start"])},
        {"a part past the last", 0x1004, {log, "-INDEX", past}, 2, 1015, {}},
        {"an index that is no number", 0x1005, {log, "-INDEX", "x"}, 2, 1015, {}},
        {"no argument", 0x1004, {}, 2, 1015, {}},
        {"no argument for the count", 0x1006, {}, 2, 1015, {}},
        {"only an index", 0x1004, {"-INDEX", "0"}, 2, 1010, {}},
        {"a file that is missing", 0x1006, {log + "x"}, 2, 1010, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Reply r = ask(c.type, c.args);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.text, c.text);
    }

    // A cut header and a wrong version are refused; the logger is closed after every answer, so
    // the next query still works.
    QFile source(log);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    const QString cut = folder() + QStringLiteral("/cut.log"), wrong = folder() + QStringLiteral("/wrong.log");
    QByteArray version = whole;
    // The version is 6150, which is 0x1806. Putting 0x07 in place of its lowest byte gives 6151,
    // and the rest of the file stays as recorded.
    version[36] = char(0x07);
    for (const auto &f : {std::make_pair(cut, whole.left(100)), std::make_pair(wrong, version)}) {
        QFile out(f.first);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.second);
    }
    // Two files and three queries make six refusals in a row. If one of them left the logger open,
    // the query after the loop would show it.
    for (const QString &bad : {cut, wrong})
        for (uint32_t type : {0x1004u, 0x1005u, 0x1006u}) {
            const Reply r = ask(type, {bad});
            EXPECT_EQ(r.status, 1010u) << bad.toStdString() << " " << type;
        }
    EXPECT_EQ(ask(0x1006, {log}).text, QString::number(fields["parts"]));

    // qgetenv() returns a null array for a variable that was not set, and an empty one for a
    // variable set to nothing. The two are told apart, so that the process gets back exactly what
    // it had.
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
}

// The remote conversion: its arguments read and checked before the dialog, the dialog run with a
// temporary conversion window that is gone afterwards.
TEST_F(LoggerConversion, TheRemoteConversionChecksItsArgumentsBeforeTheDialog)
{
    const QString log = recordLog();
    ASSERT_FALSE(log.isEmpty());
    const QString out = folder() + QStringLiteral("/out");
    ASSERT_TRUE(QDir().mkpath(out));
    struct Run
    {
        QString log, destination;
        bool all = false;
        QList<int> parts;
        bool hadWindow = false;
    };
    std::vector<Run> runs;
    // The dialog is replaced by a recorder. A null list of parts means the whole log, and whether
    // the conversion window exists is noted at the time of the call, since it is gone afterwards.
    fileCommandParts().runLoggerConvertDialog = [&](const QString &l, const QString &d, const QList<int> *parts,
                                                    QWidget *) {
        runs.push_back({l, d, parts == nullptr, parts ? *parts : QList<int>(), window->loggerConversionWindow() != nullptr});
    };
    std::vector<std::pair<uint, uint>> replies;
    QObject::connect(window.get(), &VKRMainWindow::storeResponse,
                     [&](uint, uint result, uint status, QByteArray) { replies.push_back({result, status}); });
    auto ask = [&](const QStringList &args) {
        replies.clear();
        window->receivedCommand(1, 0x1007, 0x4, args, {});
        EXPECT_EQ(replies.size(), 1u);
        // The fallback equals the pair for success, so a lost reply is caught by the count above
        // and not by the comparison in the caller.
        return replies.empty() ? std::make_pair(0u, 0u) : replies.back();
    };
    const auto done = std::make_pair(0u, 0u);
    EXPECT_EQ(ask({log}), std::make_pair(2u, 1015u));
    EXPECT_EQ(ask({log, folder() + QStringLiteral("/nowhere")}), std::make_pair(2u, 1010u));
    // The log has one part, so index 1 is already past the last and is refused in the same way as
    // the text "x". The folder and file that do not exist give 1010 instead.
    EXPECT_EQ(ask({log, out, QStringLiteral("-INDEX"), QStringLiteral("1")}), std::make_pair(2u, 1015u));
    EXPECT_EQ(ask({log, out, QStringLiteral("-INDEX"), QStringLiteral("x")}), std::make_pair(2u, 1015u));
    EXPECT_EQ(ask({folder() + QStringLiteral("/missing.log"), out, QStringLiteral("-INDEX"), QStringLiteral("0")}),
              std::make_pair(2u, 1010u));
    EXPECT_TRUE(runs.empty());   // every refusal before the dialog

    // Backslashes and the "/./" are cleaned before the dialog sees them. The destination arrives
    // as the clean path with one slash at its end.
    EXPECT_EQ(ask({QString(log).replace(QLatin1Char('/'), QLatin1Char('\\')), out + QStringLiteral("/./")}), done);
    // The option may stand before the two names. What remains after taking out -INDEX and its
    // number is read as log and destination, in that order.
    EXPECT_EQ(ask({QStringLiteral("-INDEX"), QStringLiteral("0"), log, out}), done);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].log.toStdString(), QDir::cleanPath(log).toStdString());
    EXPECT_EQ(runs[0].destination.toStdString(), (QDir::cleanPath(out) + QStringLiteral("/")).toStdString());
    EXPECT_TRUE(runs[0].all);
    EXPECT_FALSE(runs[1].all);
    EXPECT_EQ(runs[1].parts, QList<int>{0});
    EXPECT_TRUE(runs[0].hadWindow && runs[1].hadWindow);
    EXPECT_EQ(window->loggerConversionWindow(), nullptr);
}

// The cancel flag is already set when the conversion begins. The result must be an empty name,
// which makes the open end without a window or a file.
TEST_F(LoggerConversion, ACancelBeforeTheStartConvertsNothingAndGivesAnEmptyName)
{
    const QString log = recordLog();
    ASSERT_TRUE(QFile::exists(log));
    const QString out = folder() + QStringLiteral("cancelled");
    ASSERT_TRUE(QDir().mkpath(out));
    std::atomic<int> converted{-1};
    const std::atomic<bool> cancel{true};
    // A text that is neither empty nor a path shows whether the dialog ran at all.
    QString result = QStringLiteral("unset");
    fileCommandParts().isLoggerFile = [](const QString &, int *family) {
        *family = RL::CurrentModelFamily;
        return true;
    };
    fileCommandParts().runLoggerOpenDialog = [&](const QString &name, QWidget *) {
        // The progress and the all-parts result may be null when the caller does not want them.
        result = window->convertLoggerFile(name, out, nullptr, 0, &converted, nullptr, &cancel, nullptr);
        return result;
    };
    window->onOpenFile(log);
    EXPECT_EQ(result, QString());
    // The counter goes from -1 to 0, so it is set even when no part is converted.
    EXPECT_EQ(converted, 0);
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(window->subWindowCount(), 0);
}

// A caller can pass any file through the conversion: one that is no log comes back under its own
// name, with 0 parts converted, and can then be opened as a project.
TEST_F(LoggerConversion, AFileThatIsNoLogIsHandedBackByName)
{
    const QString path = folder() + QStringLiteral("plain.MSW");
    savedWindow(path, QStringLiteral("not a log"));
    fileCommandParts().isLoggerFile = nullptr;
    std::atomic<int> converted{-1};
    EXPECT_EQ(window->convertLoggerFile(path, folder(), nullptr, 0, &converted, nullptr, nullptr, nullptr), path);
    EXPECT_EQ(converted, 0);
    EXPECT_EQ(window->readLoggerSplitCount(path), 0u);
}

// Pictures for a person to look at (JX_DIALOG_GRABS): the start page's recent list after saves,
// then a reopened project in its tab.
TEST_F(ProjectFiles, GrabsOfTheRecentListAndAnOpenedProject)
{
    for (int i = 0; i < 3; ++i) {
        const QString path = folder() + QStringLiteral("project%1.MSW").arg(i);
        savedWindow(path, QStringLiteral("section %1").arg(i));
    }
    while (window->subWindowCount() > 0) {
        sub(0)->close();
        QCoreApplication::processEvents();
    }
    window->on_CheckToolbarEnable();
    showAndGrab(*window, QStringLiteral("mainwindow_recent_files"));
    EXPECT_EQ(window->recentFiles().size(), 3);
    window->onOpenFile(folder() + QStringLiteral("project1.MSW"));
    ASSERT_EQ(window->subWindowCount(), 1);
    showAndGrab(*window, QStringLiteral("mainwindow_opened_project"));
    // "Test Window-" is 12 characters long. The rest of the title is left out of the check.
    EXPECT_EQ(sub(0)->windowTitle().left(12), QStringLiteral("Test Window-"));
}

// A save onto a full disk: the sibling cannot take the project, the old file stays byte for byte,
// the save answers false (no question: nothing usable was written), the window stays modified and
// closing is refused.
TEST_F(ProjectFiles, ASaveOntoAFullDiskKeepsTheOldFileAndRefusesTheClose)
{
    jxtest::FullDiskOptions options;
    // The room is far smaller than the project saved in the second step, but enough for the small
    // one in the first.
    options.room = 4096;
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options,
        [this](const std::string &dir) {
            TestSubWindow *v = addWindow(QStringLiteral("old contents"));
            v->SetFileName(QString::fromStdString(dir) + QStringLiteral("/full.MSW"), 1);
            v->SetModified(true);
            window->onSave_triggered(sub(0));
        },
        [this](const std::string &dir) {
            const QString path = QString::fromStdString(dir) + QStringLiteral("/full.MSW");
            const QByteArray old = bytesOf(path);
            QString big;
            // The letters come from a generator with a fixed start, so the text is the same in
            // every run but hardly compresses. 400000 letters out of 26 carry about 4.7 bits each,
            // roughly 235000 bytes, so the packed project is still far too large for the disk. The
            // upper bits are used because the low bits of such a generator repeat after a short
            // period.
            quint32 x = 12345;
            for (int i = 0; i < 400000; ++i) {
                x = x * 1103515245u + 12345u;
                big.append(QChar(u'a' + (x >> 16) % 26));
            }
            view(0)->sectionText = big;
            view(0)->SetModified(true);
            const bool saved = window->onSave_triggered(sub(0));
            // Counted before the close, which shows a box of its own. The number therefore covers
            // the failed save alone.
            const int asked = dialogs.shown().size();
            dialogs.answerNext(QMessageBox::Save);
            const bool closed = window->close();
            std::string outcome = saved ? "saved" : "failed";
            outcome += view(0)->IsModified() ? " modified" : " unmodified";
            // The old contents must not be empty: two files that cannot be read would otherwise
            // compare as equal.
            outcome += !old.isEmpty() && bytesOf(path) == old ? " intact" : " changed";
            outcome += closed ? " closed" : " refused";
            outcome += " asked " + std::to_string(asked);
            return outcome;
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "failed modified intact refused asked 0") << jxtest::kindName(run.kind);
    EXPECT_EQ(run.before, run.after);
}

// A protocol capture converted into a logic-analyser project opens untitled: saving asks for a
// place, proposing the base name with "(LA)" in the recent folder, never the Temp folder.
TEST_F(ProjectFiles, AConvertedProtocolCaptureOpensUntitledAndSavingAsksForAPlace)
{
    // Saved first so that there is a recent folder, which the chooser must propose later on.
    const QString recent = folder() + QStringLiteral("recent.MSW");
    savedWindow(recent, QStringLiteral("recent"));
    TestSubWindow *pa = addWindow(QStringLiteral("converted"));
    pa->SetFileName(folder() + QStringLiteral("bus capture.MSW"), 2);
    QString written;
    // Stands in for the converter. It writes the source window to the target the main window chose
    // and reports the save through the pointer; the return value alone tells that the conversion
    // ran to its end.
    fileCommandParts().convertToLogicAnalyser = [&](VirtualSubWindow *source, QWidget *, const QString &target,
                                                     bool *saved) {
        written = target;
        *saved = window->saveWindowFile(source, target, nullptr);
        return true;
    };
    window->onCvtToLA_triggered(pa, nullptr, false);
    fileCommandParts() = FileCommandParts();
    // The converted file is first written to the Temp folder under the base name with "(LA)". That
    // place is passing, so the new window must not treat it as its own file.
    EXPECT_EQ(written, TempFolder() + QStringLiteral("bus capture(LA).MSW"));
    ASSERT_EQ(window->subWindowCount(), 3);
    TestSubWindow *converted = view(2);
    EXPECT_EQ(converted->sectionText, QStringLiteral("converted"));
    // Untitled and modified together make the next save ask for a place, and a close ask about the
    // changes. The Temp name also stays out of the recent list.
    EXPECT_TRUE(converted->IsUntitled());
    EXPECT_TRUE(converted->IsModified());
    EXPECT_FALSE(window->recentFiles().contains(written));

    const QString chosen = folder() + QStringLiteral("kept(LA).MSW");
    dialogs.chooseNext(chosen);
    ASSERT_TRUE(window->onSave_triggered(sub(2)));
    ASSERT_FALSE(dialogs.shownChoosers().isEmpty());
    EXPECT_EQ(dialogs.shownChoosers().last().dir, folder() + QStringLiteral("bus capture(LA).MSW"));
    EXPECT_EQ(converted->GetFileName(), chosen);
    EXPECT_TRUE(QFile::exists(chosen));
}

TEST_F(ProjectFiles, ConvertingAWindowWithoutAFileNameDoesNothing)
{
    TestSubWindow *pa = addWindow();
    // Takes the name away entirely; even an untitled window has one otherwise. With nothing to
    // build a target name from, the converter must not be called.
    pa->SetFileNameOnly(QString());
    int calls = 0;
    fileCommandParts().convertToLogicAnalyser = [&](VirtualSubWindow *, QWidget *, const QString &, bool *) {
        ++calls;
        return true;
    };
    window->onCvtToLA_triggered(pa, nullptr, false);
    fileCommandParts() = FileCommandParts();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(window->subWindowCount(), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Save as to a project: a protocol window adopts the file only when the whole report (rows 1 to
// r) went into it; the logic-analyser window always does.
TEST_F(ProjectFiles, SaveAsAdoptsTheFileForTheWholeReportOnly)
{
    const struct
    {
        const char *name;
        int kind;
        // The rows chosen in the dialog, counted from 1 with both ends included. The report has 10
        // rows, so 1 to 10 is all of it and 2 to 10 leaves one out.
        int start, end;
        // Whether the window takes the target as its own file. If a part of a report were adopted,
        // the next plain save would go to a file meant for that part.
        bool adopted;
    } cases[] = {
        {"protocol, rows 1 to r", SubWindowKinds::kProtocolAnalyser, 1, 10, true},
        {"protocol, rows 2 to r", SubWindowKinds::kProtocolAnalyser, 2, 10, false},
        {"logic analyser, a range", SubWindowKinds::kLogicAnalyser, 3, 4, true},
    };
    SubWindowKinds::registerKind(SubWindowKinds::kProtocolAnalyser, [](SubWindowHost *host, QWidget *parent) {
        auto *v = new TestSubWindow(host, parent);
        v->SetWindowKind(SubWindowKinds::kProtocolAnalyser);
        return v;
    });
    fileCommandParts().reportRows = [](VirtualSubWindow *) { return 10; };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QMdiSubWindow *w = window->createSubWindow(c.kind);
        w->show();
        window->mdiArea()->setActiveSubWindow(w);
        auto *v = static_cast<TestSubWindow *>(w->widget());
        const QString own = folder() + QStringLiteral("own%1.MSW").arg(n);
        // Both names share a number, and n then moves on to serve as the window's number: the
        // first round gives own0, target0 and then 1.
        const QString target = folder() + QStringLiteral("target%1.MSW").arg(n++);
        v->SetFileName(own, n);
        int rowsSeen = -1;
        fileCommandParts().runSaveAsDialog = [&](VirtualSubWindow *, const QString &proposal, int rows, QWidget *,
                                                 SAVE_AS_OPTION &option) {
            EXPECT_EQ(proposal, own);
            rowsSeen = rows;
            option.strFileName = target;
            option.iFileType = SAVE_AS_OPTION::kProject;
            option.iRangeStart = c.start;
            option.iRangeEnd = c.end;
            return true;
        };
        window->onSaveAs_triggered();
        // The row count is asked for protocol windows only. A logic-analyser window gets 0,
        // although the replaced reportRows would answer 10 for it too.
        EXPECT_EQ(rowsSeen, c.kind == SubWindowKinds::kProtocolAnalyser ? 10 : 0);
        EXPECT_TRUE(window->fileJobOk());
        EXPECT_EQ(readByPython(target)["window_type"].toInt(), c.kind);
        EXPECT_EQ(v->GetFileName(), c.adopted ? target : own);
        // The written file enters the recent list even when the window keeps its old name.
        EXPECT_EQ(window->recentFiles().value(0), target);
    }
    fileCommandParts() = FileCommandParts();
}

// An untitled window's save-as name carries a folder (the dialog refuses a bare name): the
// working folder before any project was saved, then the folder of the last one.
TEST_F(ProjectFiles, SaveAsProposesTheUntitledNameInTheWorkingFolderThenTheRecentOne)
{
    ASSERT_TRUE(window->recentFiles().isEmpty());
    const QString recentFolder = folder() + QStringLiteral("kept/");
    ASSERT_TRUE(QDir().mkpath(recentFolder));
    QStringList proposals;
    fileCommandParts().runSaveAsDialog = [&](VirtualSubWindow *, const QString &proposal, int, QWidget *,
                                             SAVE_AS_OPTION &option) {
        proposals << proposal;
        // Saving into this folder makes it the recent one, which the second round relies on.
        option.strFileName = recentFolder + QStringLiteral("first.MSW");
        option.iFileType = SAVE_AS_OPTION::kProject;
        return true;
    };
    for (int i = 0; i < 2; ++i) {
        TestSubWindow *v = addWindow();
        window->mdiArea()->setActiveSubWindow(sub(window->subWindowCount() - 1));
        // The name is read before the save, because the window adopts the target afterwards.
        const QString name = v->GetFileName();
        window->onSaveAs_triggered();
        ASSERT_EQ(proposals.size(), i + 1);
        // The first round expects the working folder, as nothing was saved before it. The second
        // expects the folder that the first round saved into.
        EXPECT_EQ(proposals.last(), (i == 0 ? WorkingFolder() : recentFolder) + name);
    }
    EXPECT_TRUE(QFileInfo(WorkingFolder()).isDir());
    fileCommandParts() = FileCommandParts();
}

// ---- Slots at exit -------------------------------------------------------------------------------

namespace {

// The test window handing its slot back as the analyser windows do when they close.
class ReleasingWindow : public TestSubWindow
{
public:
    using TestSubWindow::TestSubWindow;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // The slot is handed back before the base class closes the window. The cast gives null for
        // a host that is not the main window, and then there is nothing to hand back to.
        if (auto *host = dynamic_cast<VKRMainWindow *>(MainWindow()))
            host->applyDeviceToSubWindow(this, unsigned(DeviceSlot(0)));
        TestSubWindow::closeEvent(event);
    }
};

class SlotsAtExit : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(standIn.loaded());
        RL::setSystemSearch(false);
        RL::setLibraryFolder(QString::fromStdString(standIn.folder()));
        // The results are set before the library is loaded, so that calls made while it is being
        // bound already succeed.
        standIn.setResult("paInit", -1, 1);
        standIn.setResult("paInitExt", -1, 1);
        standIn.setResult("paSelectProtocol", -1, 1);
        ASSERT_TRUE(RL::load());
        SubWindowKinds::registerKind(SubWindowKinds::kLogicAnalyser, [](SubWindowHost *host, QWidget *parent) {
            auto *v = new ReleasingWindow(host, parent);
            v->SetWindowKind(SubWindowKinds::kLogicAnalyser);
            return v;
        });
        window = std::make_unique<VKRMainWindow>();
        window->show();
        window->deviceManager()->iDevCount = 1;
    }
    void TearDown() override
    {
        // The windows hand back their slots as they are destroyed, so the library has to stay
        // loaded until the main window is gone.
        window.reset();
        RL::unload();
        RL::setLibraryFolder(QString());
        RL::setSystemSearch(true);
        MainWindowTest::TearDown();
    }

    void addWindowOnSlot(int slot)
    {
        QMdiSubWindow *w = window->createSubWindow(SubWindowKinds::kLogicAnalyser);
        w->show();
        static_cast<VirtualSubWindow *>(w->widget())->SetDeviceSlot(0, slot);
    }

    // Picks the calls with 19 as the last argument out of the record. "paSelectProtocol(5,19)"
    // matches; a call with 19 as the slot, such as "(19,5)", does not.
    std::vector<std::string> idled() const
    {
        std::vector<std::string> out;
        for (const std::string &c : standIn.callsOf("paSelectProtocol"))
            if (c.find(",19)") != std::string::npos)
                out.push_back(c);
        return out;
    }

    AcqlinkxStandIn standIn;
    std::unique_ptr<VKRMainWindow> window;
};

} // namespace

// Separates the close of one window from the close of the program. The first leaves the protocol
// of the slot as it is, the second idles every slot still held.
TEST_F(SlotsAtExit, EveryWindowsSlotIsIdledWhenTheProgramCloses)
{
    addWindowOnSlot(2);
    addWindowOnSlot(5);
    // Closing one window while the program runs keeps its slot's protocol.
    window->mdiArea()->subWindowList().first()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(idled().empty());
    addWindowOnSlot(2);
    // The reset drops the calls recorded so far, and the result is set again so that the calls
    // during the close still succeed.
    standIn.reset();
    standIn.setResult("paSelectProtocol", -1, 1);
    ASSERT_TRUE(window->close());
    // The order follows the windows that are left: slot 5 was added before slot 2 was taken again.
    EXPECT_EQ(idled(), (std::vector<std::string>{"paSelectProtocol(5,19)", "paSelectProtocol(2,19)"}));
}

// Two windows on one slot: the slot is idled once, when the last of them closes.
TEST_F(SlotsAtExit, ASharedSlotIsIdledByTheLastWindowThatHoldsIt)
{
    addWindowOnSlot(4);
    addWindowOnSlot(4);
    standIn.reset();
    standIn.setResult("paSelectProtocol", -1, 1);
    ASSERT_TRUE(window->close());
    // One entry, not two: the first of the two windows to close must see that the other still
    // holds slot 4.
    EXPECT_EQ(idled(), std::vector<std::string>{"paSelectProtocol(4,19)"});
}

// The batch converter's load: the window of the file's type takes it.
TEST_F(ProjectFiles, LoadFileIntoWindowsAnswersWhichWindowTookTheFile)
{
    const QString path = folder() + QStringLiteral("batch.MSW");
    savedWindow(path, QStringLiteral("batch"));
    SubWindowKinds::registerKind(SubWindowKinds::kProtocolAnalyser, [](SubWindowHost *host, QWidget *parent) {
        auto *v = new TestSubWindow(host, parent);
        v->SetWindowKind(SubWindowKinds::kProtocolAnalyser);
        return v;
    });
    QMdiSubWindow *la = window->createSubWindow(SubWindowKinds::kLogicAnalyser);
    QMdiSubWindow *pa = window->createSubWindow(SubWindowKinds::kProtocolAnalyser);
    // The answer is 1 for the first window, 2 for the second and 0 when neither took the file. The
    // windows are passed in this fixed order, logic analyser before protocol analyser.
    EXPECT_EQ(window->loadFileIntoWindows(path, la, pa), 1);
    EXPECT_EQ(static_cast<TestSubWindow *>(la->widget())->sectionText, QStringLiteral("batch"));
    EXPECT_EQ(window->loadFileIntoWindows(folder() + QStringLiteral("none.MSW"), la, pa), 0);

    // A protocol window's file goes to the second window.
    auto *paView = static_cast<TestSubWindow *>(pa->widget());
    paView->sectionText = QStringLiteral("protocol");
    const QString paPath = folder() + QStringLiteral("batch-pa.MSW");
    // The project records the kind of the window it was saved from, and that decides which of the
    // two windows gets it.
    ASSERT_TRUE(window->saveWindowFileAs(paView, paPath, 1, 1));
    EXPECT_EQ(window->loadFileIntoWindows(paPath, la, pa), 2);
}

// Commands whose collaborator has not been built say so; once registered they run.
TEST_F(ProjectFiles, ImportWithoutItsWizardSaysItIsUnavailableAndWithItOpensTheResult)
{
    window->onImportSetting();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Importing settings is not available in this version of the program."));

    const QString path = folder() + QStringLiteral("imported.MSW");
    savedWindow(path, QStringLiteral("imported"));
    fileCommandParts().runImportWizard = [&](QWidget *) { return path; };
    window->onImportSetting();
    fileCommandParts() = FileCommandParts();
    // One window was left open by savedWindow() and one was opened from the name that the wizard
    // returned.
    ASSERT_EQ(window->subWindowCount(), 2);
    EXPECT_EQ(view(1)->sectionText, QStringLiteral("imported"));
}

// The program's own busy dialog: the save and the open run on its worker thread while this
// thread waits in the dialog, and come out as on the calling thread.
TEST_F(ProjectFiles, SaveAndOpenRunOnTheBusyDialogsWorker)
{
    // A null pointer brings back the program's own parts and with them the real busy dialog.
    setMainWindowParts(nullptr);
    const QString path = folder() + QStringLiteral("threaded.MSW");
    TestSubWindow *v = addWindow(QStringLiteral("threaded"));
    v->SetFileName(path, 1);
    v->SetModified(true);
    EXPECT_TRUE(window->onSave_triggered(sub(0)));
    EXPECT_FALSE(v->IsModified());
    EXPECT_EQ(readByPython(path)["section_text"].toString(), QStringLiteral("threaded"));
    window->onOpenFile(path);
    // Put back before the ASSERT lines, since a failing one leaves the test at once.
    setMainWindowParts(&parts);
    ASSERT_EQ(window->subWindowCount(), 2);
    EXPECT_EQ(view(1)->sectionText, QStringLiteral("threaded"));
    EXPECT_EQ(view(1)->GetFileName(), path);
    EXPECT_EQ(window->loadError(), 0);
}

// Gives the main window a file as a program start would and runs the start-up build. The file must
// be open by the time the build returns, and the window is maximised at the end.
TEST_F(ProjectFiles, AStartFileOpensDuringTheStartUpBuild)
{
    const QString path = folder() + QStringLiteral("start.MSW");
    savedWindow(path, QStringLiteral("start"));
    sub(0)->close();
    QCoreApplication::processEvents();
    window->strStartFile = path;
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "OnStartupBuild"));
    ASSERT_EQ(window->subWindowCount(), 1);
    EXPECT_EQ(view(0)->sectionText, QStringLiteral("start"));
    EXPECT_EQ(window->iMdiCount, 1);
    EXPECT_TRUE(window->isStartupDone());
    EXPECT_TRUE(window->isMaximized());
}

// An old-format file is converted beside itself first (when the user lets the target be
// written) and the converted project opens; without the converter the command says so.
TEST_F(ProjectFiles, AnOldFormatFileIsConvertedIntoAProjectBesideItAndOpened)
{
    const QString law = folder() + QStringLiteral("old.LAW");
    {
        QFile file(law);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old waveform");
    }
    // No converter is set yet, so the command has to say so and open nothing. The test then
    // registers one and repeats the same call.
    window->on_actionOpenSelFile_triggered(law);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("Converting old waveform files is not available in this version of the program."));

    QString converted;
    // The converter writes a window without a host, whose text names the source file. The text
    // read back later thus shows that the right file was converted and the result was opened.
    fileCommandParts().convertLawFile = [&](const QString &from, const QString &target, QWidget *) {
        TestSubWindow source(nullptr);
        source.SetWindowKind(SubWindowKinds::kLogicAnalyser);
        source.sectionText = QStringLiteral("from ") + QFileInfo(from).fileName();
        converted = target;
        return window->saveWindowFile(&source, target, nullptr);
    };
    window->on_actionOpenSelFile_triggered(law);
    fileCommandParts() = FileCommandParts();
    // The target keeps the folder and the base name and changes the ending to .MSW.
    EXPECT_EQ(converted, folder() + QStringLiteral("old.MSW"));
    ASSERT_EQ(window->subWindowCount(), 1) << window->loadError();
    EXPECT_EQ(view(0)->sectionText, QStringLiteral("from old.LAW"));
    EXPECT_EQ(view(0)->GetFileName(), converted);
}

// *FILE:LOAD: a missing file is refused; an older waveform file (any letter case of ".law",
// named with backslashes) is converted into the .MSW beside it, which opens.
TEST_F(ProjectFiles, TheRemoteLoadConvertsAnOlderWaveformFileAndOpensTheProject)
{
    std::vector<std::pair<uint, uint>> replies;
    QObject::connect(window.get(), &VKRMainWindow::storeResponse,
                     [&](uint, uint result, uint status, QByteArray) { replies.push_back({result, status}); });
    // Returns the result and the status of the single reply. Success is the pair 0, 0.
    auto load = [&](const QStringList &args) {
        replies.clear();
        window->receivedCommand(1, 0x1003, 0x6, args, {});
        EXPECT_EQ(replies.size(), 1u);
        return replies.empty() ? std::make_pair(0u, 0u) : replies.back();
    };
    EXPECT_EQ(load({}), std::make_pair(2u, 1010u));
    EXPECT_EQ(load({folder() + QStringLiteral("missing.MSW")}), std::make_pair(2u, 1010u));

    const QString law = folder() + QStringLiteral("old.Law");
    {
        QFile file(law);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old waveform");
    }
    // Over the remote link the absent converter is told by status 9998, where the menu command
    // shows a message box.
    EXPECT_EQ(load({law}), std::make_pair(2u, 9998u));   // no converter in this build
    QString converted;
    fileCommandParts().convertLawFile = [&](const QString &from, const QString &target, QWidget *) {
        TestSubWindow source(nullptr);
        source.SetWindowKind(SubWindowKinds::kLogicAnalyser);
        source.sectionText = QStringLiteral("from ") + QFileInfo(from).fileName();
        converted = target;
        return window->saveWindowFile(&source, target, nullptr);
    };
    // The name goes out with backslashes and the ending ".Law", so both the path and the letter
    // case have to be handled before the converter is chosen.
    EXPECT_EQ(load({QString(law).replace(QLatin1Char('/'), QLatin1Char('\\'))}), std::make_pair(0u, 0u));
    fileCommandParts() = FileCommandParts();
    EXPECT_EQ(converted, folder() + QStringLiteral("old.MSW"));
    ASSERT_EQ(window->subWindowCount(), 1) << window->loadError();
    EXPECT_EQ(view(0)->sectionText, QStringLiteral("from old.Law"));
    EXPECT_EQ(view(0)->GetFileName(), converted);
}

TEST_F(ProjectFiles, AnUnmodifiedWindowIsNotWrittenAndACancelledChooserAnswersFalse)
{
    const QString path = folder() + QStringLiteral("unmodified.MSW");
    TestSubWindow *titled = addWindow();
    titled->SetFileName(path, 1);
    // Nothing needs saving, so the answer is true although no file exists and no job was started.
    // Callers must not take true as proof that a file was written.
    EXPECT_TRUE(window->onSave_triggered(sub(0)));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(parts.jobs.isEmpty());

    TestSubWindow *untitled = addWindow();
    untitled->SetModified(true);
    // An empty name stands for a chooser that was cancelled.
    dialogs.chooseNext(QString());
    EXPECT_FALSE(window->onSave_triggered(sub(1)));
    // The save had already begun when the chooser opened. The mark must be taken back on the
    // cancelled path too, or the window would count as being saved from then on.
    EXPECT_FALSE(ProjectFileState::of(untitled).saving);
    EXPECT_TRUE(untitled->IsModified());
    ASSERT_EQ(dialogs.shownChoosers().size(), 1);
    EXPECT_EQ(dialogs.shownChoosers()[0].caption, QStringLiteral("Save file"));
    EXPECT_EQ(dialogs.shownChoosers()[0].filter, QStringLiteral("ZUV files (*.MSW)"));
    // Before any project was saved the chooser opens in the working folder, as Save As does.
    ASSERT_TRUE(window->recentFiles().isEmpty());
    EXPECT_EQ(dialogs.shownChoosers()[0].dir.toStdString(), (WorkingFolder() + untitled->GetFileName()).toStdString());
}

// ---- Save Analog -------------------------------------------------------------------------------

TEST_F(ProjectFiles, SaveAnalogRunsTheWindowsExportAsAWaitJobAndSaysWhenItFailed)
{
    TestSubWindow *v = addWindow();
    window->mdiArea()->setActiveSubWindow(sub(0));
    // The record is 305 zero bytes with the path placed at offset 26. The path is 14 characters
    // long and is copied without its ending zero; the zero bytes around it end the string.
    QByteArray record(305, '\0');
    std::memcpy(record.data() + 26, "/data/run1.csv", 14);
    fileCommandParts().runSaveAnalogDialog = [&](VirtualSubWindow *view, QWidget *) {
        EXPECT_EQ(view, v);
        return record;
    };
    QStringList announced;
    // The path announced here is cut out of the record by the main window. The false tells a save
    // from a load.
    QObject::connect(window.get(), &VKRMainWindow::sig_OnFileProcStart, [&](bool loading, QString name) {
        EXPECT_FALSE(loading);
        announced << name;
    });
    QByteArray handed;
    bool written = true;
    fileCommandParts().saveAnalogData = [&](VirtualSubWindow *view, const QByteArray &r, std::atomic<int> *progress) {
        EXPECT_EQ(view, v);
        // The job must begin with the progress at 0, not with what an earlier job left there.
        EXPECT_EQ(*progress, 0);
        handed = r;
        *progress = 10000;
        // The variable is captured by reference, so setting it to false below makes the next run
        // fail without a new lambda.
        return written;
    };
    window->onSaveAnalog_triggered();
    EXPECT_EQ(parts.jobs, (QList<int>{VKRMainWindow::JobAnalogSave}));
    EXPECT_EQ(handed, record);
    EXPECT_EQ(announced, (QStringList{"/data/run1.csv"}));
    EXPECT_EQ(window->fileProgress(), 10000);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // A file that could not be written is said, not passed over.
    written = false;
    window->onSaveAnalog_triggered();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("The analog data could not be saved!"));

    // A dialog that was not accepted starts no job.
    record.clear();
    window->onSaveAnalog_triggered();
    // Still the two jobs from the runs above: an empty record means that the dialog was not
    // accepted.
    EXPECT_EQ(parts.jobs.size(), 2);
    fileCommandParts() = FileCommandParts();
}
