#pragma once
// The main window's tests: a document folder of their own, every seam scripted, the test window
// registered as the logic-analyser kind, and parts that run the busy jobs at once.

#include "apps/mixscope/shell/mainwindow/MainWindowParts.h"
#include "apps/mixscope/shell/mainwindow/SubWindowKinds.h"
#include "apps/mixscope/shell/mainwindow/VKRMainWindow.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/ScriptedClock.h"
#include "testing/ScriptedDesktop.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>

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

class MainWindowTest : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        m_documents = useDocumentFolder();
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
        ShellFolderTest::TearDown();
    }

    QString documents() const { return m_documents; }
    QString sysEnvPath() const { return m_documents + QStringLiteral("/Mirel/ZUV/SystemEnv.kzr"); }

    static bool processUntil(const std::function<bool()> &done)
    {
        QElapsedTimer bound;
        bound.start();
        while (!done() && bound.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    DirectParts parts;
    ScriptedModalDialogs dialogs;
    ScriptedDesktop desktopSeam;

private:
    QString m_documents;
};
