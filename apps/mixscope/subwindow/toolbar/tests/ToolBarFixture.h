#pragma once
// The real toolbar in a real analyser window (the small test window of testing/subwindow), whose
// device queries reach a simulated analyser of the case's model through the built run time;
// a plain widget named "VKRMainWindow" stands in for the main window; pop-ups and dialogs go
// through the scripted modal-dialog seam.

#include "apps/mixscope/subwindow/toolbar/LaToolBar.h"
#include "apps/mixscope/services/binding/tests/LoaderFixture.h"
#include "apps/mixscope/services/system/MainWindowInfo.h"
#include "testing/acqlink/AcqlinkLibrary.h"
#include "testing/acqlink/SimBench.h"
#include "testing/subwindow/TestSubWindow.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QWidget>

#include <memory>

class MainWindowStandIn : public QWidget, public MainWindowInfo
{
public:
    MainWindowStandIn() { setAccessibleName(QStringLiteral("VKRMainWindow")); }
    int CurrentLanguageIndex() const override { return language; }
    QStringList RecentFiles() const override { return recent; }

    int language = 0;
    QStringList recent;
};

class ToolBarFixture : public LoaderFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Plugs a simulated analyser of the model, binds the run time and connects it into the
    // window's device 0.
    void ConnectModel(uint32_t model);
    // The toolbar in its window's layout (BuildMenus), inside the main-window stand-in unless
    // told otherwise.
    LaToolBar *MakeToolBar(bool fPa, bool inMainWindow = true);

    static QAction *Entry(QMenu *menu, const QString &text);
    static QStringList Texts(QMenu *menu);   // separators as "-", titled ones as "-title"

    SimBench bench;
    AcqlinkLibrary lib;
    std::shared_ptr<sim::SimAnalyser> device;
    int32_t slot = -1;
    TestSubWindowHost host;
    std::unique_ptr<MainWindowStandIn> main;
    TestSubWindow *window = nullptr;
    LaToolBar *bar = nullptr;
};
