// What the window wires between its toolbar, its capture controller and its waveform area: the
// memory button opens the capture configuration dialog and an accepted one updates the summary
// picture; the cursor buttons add and delete the view's cursors; the zoom strip shows what the
// view renders for it.
#include "apps/mixscope/logicanalyser/capture/engine/ZUV_LaCapture.h"
#include "apps/mixscope/logicanalyser/toolbar/LaToolBar.h"
#include "apps/mixscope/logicanalyser/window/LaSubWindow.h"
#include "apps/mixscope/logicanalyser/window/Ui_LaSubWindow.h"
#include "apps/mixscope/shell/binding/RuntimeLibraryLoader.h"
#include "apps/mixscope/waveform/view/WaveformArea.h"
#include "testing/ScriptedModalDialogs.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowHookups : public ::testing::Test
{
protected:
    void TearDown() override
    {
        owned.reset();
        RuntimeLibraryLoader::unload();
    }
    int ShownCursors()
    {
        int n = 0;
        for (uint8_t shown : window.Waveform()->CursorInfo().fShow)
            n += shown != 0;
        return n;
    }

    ScriptedModalDialogs dialogs;
    TestSubWindowHost host;
    std::unique_ptr<LaSubWindow> owned = std::make_unique<LaSubWindow>(&host);
    LaSubWindow &window = *owned;
};

} // namespace

TEST_F(WindowHookups, TheMemoryButtonRunsTheConfigurationDialog)
{
    QSignalSpy picture(window.Capture(), &ZUV_LaCapture::sig_UpdateCaptureInfoPic);
    dialogs.rejectNextDialog();
    emit window.ToolBar()->sig_bnLaMemory_clicked(&window);
    ASSERT_EQ(dialogs.shownDialogs().size(), 1);
    EXPECT_EQ(dialogs.shownDialogs()[0].className, "ZuvConfigDlg");
    EXPECT_EQ(picture.count(), 0) << "a cancelled dialog changes nothing";
    dialogs.acceptNextDialog();
    emit window.ToolBar()->sig_bnLaMemory_clicked(&window);
    EXPECT_EQ(dialogs.shownDialogs().size(), 2);
    EXPECT_EQ(picture.count(), 1);
    // Without a widget the record is applied again without a dialog.
    window.Capture()->onMemoryChanged(nullptr);
    EXPECT_EQ(dialogs.shownDialogs().size(), 2);
    EXPECT_EQ(picture.count(), 2);
}

TEST_F(WindowHookups, TheCursorButtonsReachTheView)
{
    const int before = ShownCursors();
    emit window.ToolBar()->sigAddCursor_clicked();
    EXPECT_EQ(ShownCursors(), before + 1);
    emit window.ToolBar()->sigDelCursor_clicked(before);
    EXPECT_EQ(ShownCursors(), before);
}

TEST_F(WindowHookups, TheZoomStripShowsWhatTheViewRenders)
{
    window.resize(900, 600);
    window.show();
    QLabel *strip = window.Form()->lbZoomWfm;
    window.onUpdateZoomWindow(0);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->height(), window.Waveform()->GetZoomWindowHeight(0));
    EXPECT_EQ(window.ZoomSelection(), 0);
    window.onUpdateZoomWindow(-1);
    EXPECT_FALSE(strip->isVisible());
    EXPECT_EQ(window.ZoomSelection(), -1);
}
