// The window's project section through the main window: a demo capture saved to a real .MSW
// file and opened again into a new logic-analyser window, the section's frame read by Python,
// the settings-only save, and sections too old to read.
#include "core/data/CaptureLists.h"
#include "apps/mixscope/files/loader/WaveFileLoader.h"
#include "apps/mixscope/reports/LaMeasReport.h"
#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/LaWindowKind.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/WindowLayoutRecord.h"
#include "apps/mixscope/logicanalyser/window/tests/DemoRunFixture.h"
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"
#include "apps/mixscope/services/project/FileCommandParts.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "core/settings/EnvProperties.h"
#include "core/settings/Folders.h"
#include "common/stream/jXDataStream.h"
#include "testing/ScriptedClock.h"
#include "testing/python/RunPython.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QDir>
#include <QMdiArea>
#include <QFile>
#include <QSignalSpy>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

QJsonObject SectionByPython(const QString &path)
{
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/logicanalyser/window/tests/section_tail.py"), {path});
    EXPECT_TRUE(run.ok()) << run;
    return QJsonDocument::fromJson(run.out).object();
}

QStringList LabelNames(WaveformArea &view)
{
    QStringList names;
    for (int i = 0; i < view.LabelCount(); ++i)
        names << QString::fromLatin1(view.LabelTable()[i].szName);
    return names;
}

// The transitions as time stamps and sample bytes: the lists themselves go to the swap file
// when another window becomes the active one.
struct Transitions
{
    std::vector<uint64_t> times;
    QByteArray samples;
    bool operator==(const Transitions &o) const { return times == o.times && samples == o.samples; }
};

Transitions TransitionsOf(const CaptureLists &lists)
{
    Transitions t;
    for (uint64_t i = 0; i < lists.EntryCount(); ++i) {
        t.times.push_back(lists.TimeStamp(i));
        t.samples.append(reinterpret_cast<const char *>(lists.Sample(i)), lists.m_u16SampleBytes);
    }
    return t;
}

class ProjectSection : public ShownMainWindowTest
{
protected:
    void SetUp() override
    {
        ShownMainWindowTest::SetUp();
        if (!realStoreBuilt())
            GTEST_SKIP() << "the firmware store and its default pack are not built";
        RegisterLaSubWindow();
        clock.setAutoAdvance(true);
        runtime = std::make_unique<DemoRuntime>();
        ASSERT_TRUE(runtime->ready()) << runtime->why();
    }
    void TearDown() override
    {
        for (int i = 0; window && i < window->subWindowCount(); ++i)
            window->subWindowAt(i)->SetModified(false);
        window.reset();
        runtime.reset();
        fileCommandParts() = FileCommandParts();
        ShownMainWindowTest::TearDown();
    }

    LaSubWindow *la(int n) const { return qobject_cast<LaSubWindow *>(window->subWindowAt(n)); }

    // A new logic-analyser window of the main window with one demo capture.
    QMdiSubWindow *DemoWindow()
    {
        QMdiSubWindow *w = window->createSubWindow(SubWindowKinds::kLogicAnalyser);
        w->show();
        LaSubWindow *view = qobject_cast<LaSubWindow *>(w->widget());
        EXPECT_NE(view, nullptr);
        if (view)
            RunDemoCapture(*view);
        return w;
    }

    QString folder() const { return documents() + QLatin1Char('/'); }

    ScriptedClock clock;
    std::unique_ptr<DemoRuntime> runtime;
};

} // namespace

TEST_F(ProjectSection, ADemoCaptureSavedAsAProjectOpensAgainWithItsLabelsAndTransitions)
{
    QMdiSubWindow *w = DemoWindow();
    LaSubWindow *first = la(0);
    ASSERT_NE(first, nullptr);
    const Transitions captured = TransitionsOf(*first->Waveform()->GetCaptureLists());
    ASSERT_GT(captured.times.size(), 1000u);
    const QStringList labels = LabelNames(*first->Waveform());
    ASSERT_FALSE(labels.isEmpty());

    // The measurement report shown, with a note on its first row.
    first->on_tbMeasRpt_clicked();
    ASSERT_NE(first->MeasReport(), nullptr);
    dialogs.acceptNextDialog();
    first->MeasReport()->EditUserInfo(0, QStringLiteral("checked by hand"));
    ASSERT_EQ(first->MeasReport()->GetUserInfo(0), QStringLiteral("checked by hand"));
    EXPECT_EQ(first->ReportKind(), 3);

    const QString path = folder() + QStringLiteral("demo.MSW");
    first->SetUntitled(1);
    first->SetModified(true);
    dialogs.chooseNext(path);
    ASSERT_TRUE(window->onSave_triggered(w));
    EXPECT_EQ(first->GetFileName(), path);
    EXPECT_FALSE(first->SettingsSnapshot().isEmpty());

    const QJsonObject py = SectionByPython(path);
    EXPECT_EQ(py["version"].toInt(), 20181225);
    EXPECT_EQ(py["zoom"].toInt(), first->ZoomSelection());
    EXPECT_EQ(py["end_tag"].toInt(), 65536);
    EXPECT_EQ(py["tag_258"].toInt(), 258);
    EXPECT_EQ(py["size_258"].toInt(), 96);
    EXPECT_EQ(py["array_258"].toInt(), 96);
    EXPECT_EQ(py["layout_version"].toInt(), 0x20240219);
    EXPECT_TRUE(py["has_257"].toBool());
    EXPECT_GT(py["size_257"].toInt(), 0);
    EXPECT_EQ(py["report_kind"].toInt(), first->ReportKind());

    window->onOpenFile(path);
    EXPECT_EQ(window->loadError(), 0);
    ASSERT_EQ(window->subWindowCount(), 2);
    LaSubWindow *second = la(1);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetFileName(), path);
    EXPECT_EQ(LabelNames(*second->Waveform()), labels);
    EXPECT_TRUE(TransitionsOf(*second->Waveform()->GetCaptureLists()) == captured);
    EXPECT_EQ(second->ZoomSelection(), first->ZoomSelection());
    EXPECT_EQ(second->ReportKind(), first->ReportKind());
    ASSERT_NE(second->StoredLayout(), nullptr);
    EXPECT_EQ(second->StoredLayout()->version, 0x20240219u);
    EXPECT_EQ(second->LoadResult()[0], 0);
    // The report comes back with its note and is installed when first shown.
    ASSERT_NE(second->MeasReport(), nullptr);
    EXPECT_EQ(second->MeasReport()->SlotCount(), first->MeasReport()->SlotCount());
    EXPECT_EQ(second->MeasReport()->GetUserInfo(0), QStringLiteral("checked by hand"));
    second->on_tbMeasRpt_clicked();
    EXPECT_EQ(second->Form()->tbMeasReport->model(), second->MeasReport());

    const QByteArray grabs = qgetenv("JX_DIALOG_GRABS");
    if (!grabs.isEmpty())
        second->grab().save(QString::fromLocal8Bit(grabs) + QStringLiteral("/reopened_la_window.png"));
}

TEST_F(ProjectSection, ASettingsOnlySaveHasNoTimingBlockAndReadsBack)
{
    DemoWindow();
    LaSubWindow *view = la(0);
    ASSERT_NE(view, nullptr);
    const QString path = folder() + QStringLiteral("settings.MSW");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        jXDataStream stream(&file);
        ASSERT_TRUE(window->writeFileHeader(stream, view, 0, false));
        ASSERT_TRUE(view->SaveSettings(&stream));
        ASSERT_TRUE(stream.finish());
    }
    const QJsonObject py = SectionByPython(path);
    EXPECT_EQ(py["version"].toInt(), 20181225);
    EXPECT_EQ(py["end_tag"].toInt(), 65536);
    EXPECT_EQ(py["tag_258"].toInt(), 258);
    EXPECT_FALSE(py["has_257"].toBool());

    // The settings without data, read by a window of their own: its labels, no capture.
    QByteArray section;
    {
        jXDataStream out(&section, QIODevice::WriteOnly);
        ASSERT_TRUE(view->SaveSettings(&out));
        ASSERT_TRUE(out.finish());
    }
    TestSubWindowHost host;
    LaSubWindow reader(&host);
    jXDataStream in(&section, QIODevice::ReadOnly);
    ASSERT_TRUE(reader.LoadFromStream(&in, false));
    EXPECT_EQ(LabelNames(*reader.Waveform()), LabelNames(*view->Waveform()));
    EXPECT_EQ(reader.Waveform()->GetCaptureLists()->EntryCount(), 0u);
}

TEST_F(ProjectSection, ASectionOlderThanTheOldestReadableIsRefused)
{
    DemoWindow();
    LaSubWindow *view = la(0);
    ASSERT_NE(view, nullptr);
    // The saved section with its version word made one day too old.
    QByteArray section;
    {
        jXDataStream out(&section, QIODevice::WriteOnly);
        ASSERT_TRUE(view->SaveToStream(&out, false, false, -1, -1, nullptr));
        ASSERT_TRUE(out.finish());
    }
    QByteArray old = section;
    old.replace(0, 8, QByteArray::fromHex("0000000001337a85")); // 20150917
    TestSubWindowHost host;
    for (const auto &[bytes, accepted] : {std::pair{section, true}, std::pair{old, false}}) {
        LaSubWindow reader(&host);
        QByteArray copy = bytes;
        jXDataStream in(&copy, QIODevice::ReadOnly);
        EXPECT_EQ(reader.LoadFromStream(&in, false), accepted);
    }

    // Through the main window's open path: refused as a damaged file, no window left.
    const QString path = folder() + QStringLiteral("old.MSW");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        jXDataStream stream(&file);
        ASSERT_TRUE(window->writeFileHeader(stream, view, 0, false));
        stream.writeRawData(old.constData(), old.size());
        ASSERT_TRUE(stream.finish());
    }
    window->onOpenFile(path);
    EXPECT_EQ(window->loadError(), int(VKRMainWindow::LoadCorrupt));
    EXPECT_EQ(window->subWindowCount(), 1);
}

// Another family's project, marked as such by the open path: its settings and labels come
// through the loader of such files; the loader's kinds that are no logic-analyser capture are
// refused.
TEST(ForeignProjectSection, AKind17ProjectGivesItsLabelsAndKinds18And20AreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
    for (const auto &[kind, accepted] : {std::pair{"kind17", true}, std::pair{"kind18", false},
                                         std::pair{"kind20", false}}) {
        const QString file = dir.filePath(QStringLiteral("%1.MSW").arg(kind));
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            QStringLiteral("apps/mixscope/files/loader/tests/foreign_projects.py"), {"write", file, kind, "UART"});
        ASSERT_TRUE(run.ok()) << run;
        LaSubWindow window(&host);
        window.SetFileName(file, 1);
        window.SetForeignFile(true);
        QByteArray start;
        {
            jXDataStream out(&start, QIODevice::WriteOnly);
            out << qint64(20181225) << qint64(77);
            ASSERT_TRUE(out.finish());
        }
        jXDataStream in(&start, QIODevice::ReadOnly);
        EXPECT_EQ(window.LoadFromStream(&in, false), accepted) << kind;
        if (!accepted)
            continue;
        WaveFileLoader loader;
        ASSERT_TRUE(loader.LoadProjectSettings(file));
        window.FinishFileLoad();
        QStringList expected;
        for (const CHINFO &label : loader.m_view.labels)
            expected << QString::fromLatin1(label.szName);
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(LabelNames(*window.Waveform()), expected);
        EXPECT_EQ(window.ZoomSelection(), 77);
        EXPECT_EQ(window.Waveform()->GetCaptureLists()->EntryCount(), 0u);
    }
}

// The tool bar's start reaches the main window too; a start the window refuses leaves the main
// window out of its capturing state.
TEST_F(ProjectSection, ARefusedStartLeavesTheMainWindowOutOfItsCapturingState)
{
    QMdiSubWindow *w = window->createSubWindow(SubWindowKinds::kLogicAnalyser);
    w->show();
    LaSubWindow *view = qobject_cast<LaSubWindow *>(w->widget());
    ASSERT_NE(view, nullptr);
    view->SetDeviceSlot(0, DemoRuntime::kSlot);
    ASSERT_TRUE(view->SetupDevice());
    view->SetDeviceCount(2);
    emit view->ToolBar()->sig_bnStartCapture_clicked();
    EXPECT_FALSE(view->IsCaptureRunning());
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Stack capture is not supported in Demo mode!"));
    EXPECT_FALSE(window->isCapturing());

    view->SetDeviceCount(1);
    emit view->ToolBar()->sig_bnStartCapture_clicked();
    ASSERT_TRUE(view->IsCaptureRunning());
    EXPECT_TRUE(window->isCapturing());
    view->onStopCapture();
}

TEST_F(ProjectSection, AnotherFamilysProjectOpenedFromTheMainWindowComesThroughItsLoader)
{
    const QString file = folder() + QStringLiteral("other.MSW");
    const jxtest::PythonRun run = jxtest::RunPythonScript(
        QStringLiteral("apps/mixscope/files/loader/tests/foreign_projects.py"), {"write", file, "kind17", "UART"});
    ASSERT_TRUE(run.ok()) << run;
    WaveFileLoader loader;
    ASSERT_TRUE(loader.LoadProjectSettings(file));
    QStringList expected;
    for (const CHINFO &label : loader.m_view.labels)
        expected << QString::fromLatin1(label.szName);
    ASSERT_FALSE(expected.isEmpty());

    const int before = window->subWindowCount();
    window->onOpenFile(file);
    EXPECT_EQ(window->loadError(), 0);
    ASSERT_EQ(window->subWindowCount(), before + 1);
    LaSubWindow *opened = la(before);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(LabelNames(*opened->Waveform()), expected);
}

TEST_F(ProjectSection, WithAutoSaveOnAFinishedCaptureIsSavedIntoTheWorkingFolderAndLeavesNoChangeBehind)
{
    ASSERT_TRUE(SetEnvSettingValue(5, true));
    QMdiSubWindow *w = window->createSubWindow(SubWindowKinds::kLogicAnalyser);
    w->show();
    window->mdiArea()->setActiveSubWindow(w);
    LaSubWindow *view = la(0);
    ASSERT_NE(view, nullptr);
    QSignalSpy changes(view, &VirtualSubWindow::sig_DataChange);
    RunDemoCapture(*view);
    const QStringList saved = QDir(WorkingFolder()).entryList({"ZUV_*.MSW"}, QDir::Files);
    ASSERT_EQ(saved.size(), 1) << WorkingFolder().toStdString();
    EXPECT_EQ(changes.count(), 0);

    // The saved project holds the capture (the window's own lists go to its swap file once the
    // opened one is active).
    const Transitions captured = TransitionsOf(*view->Waveform()->GetCaptureLists());
    ASSERT_GT(captured.times.size(), 1000u);
    window->onOpenFile(WorkingFolder() + saved.first());
    ASSERT_EQ(window->subWindowCount(), 2);
    const Transitions loaded = TransitionsOf(*la(1)->Waveform()->GetCaptureLists());
    EXPECT_TRUE(loaded == captured);
}

// A project opened and closed again without a change asks nothing: neither the load nor the
// status ticks after it count as a change. The settings the ticks compare hold the current
// layout, so a resized main window does count, and its close asks.
TEST_F(ProjectSection, AReopenedProjectAsksToSaveOnlyAfterAChange)
{
    QMdiSubWindow *w = DemoWindow();
    LaSubWindow *first = la(0);
    ASSERT_NE(first, nullptr);
    const QString path = folder() + QStringLiteral("unchanged.MSW");
    first->SetUntitled(1);
    first->SetModified(true);
    dialogs.chooseNext(path);
    ASSERT_TRUE(window->onSave_triggered(w));
    ASSERT_FALSE(first->IsModified());
    const int askedBefore = dialogs.shown().size(); // the demo capture's own notices

    window->onOpenFile(path);
    ASSERT_EQ(window->loadError(), 0);
    ASSERT_EQ(window->subWindowCount(), 2);
    LaSubWindow *opened = la(1);
    ASSERT_NE(opened, nullptr);
    // The status timer's ticks, with the events a load posts handled in between.
    auto tick = [&] {
        QTest::qWait(50);
        opened->OnStatusTimer();
        QCoreApplication::processEvents();
    };
    for (int n = 0; n < 3; ++n) {
        tick();
        EXPECT_FALSE(opened->IsModified()) << "after status tick " << n;
    }
    // The measurements the reopened capture runs again finish: results, not a change.
    LaMeasReport *meas = opened->MeasReport();
    ASSERT_NE(meas, nullptr);
    meas->onCalcFinished(NewMeasRecords(meas->SlotCount()), meas->SlotCount());
    tick();
    EXPECT_FALSE(opened->IsModified()) << "after the measurements finished";
    EXPECT_EQ(dialogs.shown().size(), askedBefore);

    window->resize(window->width() - 120, window->height() - 80);
    tick();
    tick();
    EXPECT_TRUE(opened->IsModified());
    dialogs.clickNext(QStringLiteral("No"));
    window->mdiArea()->subWindowList(QMdiArea::CreationOrder).value(1)->close();
    EXPECT_EQ(window->subWindowCount(), 1);
    ASSERT_EQ(dialogs.shown().size(), askedBefore + 1);
    EXPECT_TRUE(dialogs.shown().last().text.startsWith(QStringLiteral("Save changes to")));
}
