#pragma once
// The main window's tests: parts that run the busy jobs at once, the test window as the
// logic-analyser kind.

#include "apps/mixscope/shell/mainwindow/MainWindowParts.h"
#include "apps/mixscope/subwindow/SubWindowKinds.h"
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "apps/mixscope/services/dialogs/tests/DialogFixture.h"
#include "testing/acqlink/SimBench.h"
#include "testing/subwindow/TestSubWindow.h"

#include <QDialog>

#include <memory>

// Runs each busy job on the calling thread and keeps what the main window showed.
class DirectParts : public MainWindowParts
{
public:
    QDialog *createInitDialog(const QString &title) override
    {
        auto *dialog = new QDialog;
        dialog->setWindowTitle(title);
        return dialog;
    }
    void showStartupText(QDialog *, const QString &text) override { startupTexts.append(text); }
    QDialog *createPrepareDialog(VKRMainWindow *mainWindow, int) override { return new QDialog(mainWindow); }
    void setPrepareProgress(QDialog *, int value) override { progress.append(value); }
    void runBusyJob(VKRMainWindow *mainWindow, int kind, QMdiSubWindow *window, const QString &title) override
    {
        jobs.append(kind);
        jobTitles.append(title);
        mainWindow->runJob(kind, window);
    }
    void runAbout(QWidget *) override { ++abouts; }
    cDeviceManager::DeviceChooser deviceChooser() override { return chooser; }

    QStringList startupTexts;
    QList<int> progress;
    QList<int> jobs;
    QStringList jobTitles;
    int abouts = 0;
    cDeviceManager::DeviceChooser chooser;
};

// The shell dialogs' fixture (own document folder, every seam scripted), with these parts and
// the test window registered as the logic-analyser kind.
class MainWindowTest : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        setMainWindowParts(&parts);
        SubWindowKinds::registerKind(SubWindowKinds::kLogicAnalyser, [](SubWindowHost *host, QWidget *parent) {
            auto *view = new TestSubWindow(host, parent);
            view->SetWindowKind(SubWindowKinds::kLogicAnalyser);
            return view;
        });
    }

    void TearDown() override
    {
        SubWindowKinds::registerKind(SubWindowKinds::kLogicAnalyser, {});
        SubWindowKinds::registerKind(SubWindowKinds::kProtocolAnalyser, {});
        setMainWindowParts(nullptr);
        DialogTest::TearDown();
    }

    QString sysEnvPath() const { return documents() + QStringLiteral("/Mirel/ZUV/SystemEnv.kzr"); }

    // n simulated family-4 analysers on USB 3 with the serial numbers SIM-0001, SIM-0002, ...
    static void plugAnalysers(SimBench &bench, int n)
    {
        for (int i = 1; i <= n; ++i) {
            sim::SimAnalyser::Config c;
            c.modelId = 403;
            c.capture.family = 4;
            c.serial = "SIM-000" + std::to_string(i);
            bench.plug(c);
        }
    }

    DirectParts parts;
};

// The same with a main window shown at 1000 x 640.
class ShownMainWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window = std::make_unique<VKRMainWindow>();
        window->resize(1000, 640);
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        MainWindowTest::TearDown();
    }

    std::unique_ptr<VKRMainWindow> window;
};
