// Offscreen pictures of the test window, the search bar and the cursor panel, kept under the
// build folder for a person to look at.
#include "apps/mixscope/logicanalyser/AdvSearchHandler.h"
#include "apps/mixscope/logicanalyser/AdvSearchWidget.h"
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas.h"
#include "apps/mixscope/widgets/cursormeas/LaCursorMeas_Unit.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/EventLoopWait.h"
#include "testing/subwindow/TestSubWindow.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QDir>
#include <QLabel>
#include <QStatusBar>
#include <QTest>

namespace {

// Renders a test window and parts of it into pixmaps and saves them as PNG files under the build
// directory, with a few layout checks on the way. grabPath creates the target folder before it
// returns a path, since QPixmap::save does not create directories. The single test takes one
// window through its states in sequence: cursor and device state first, then the search bar with a
// range, an option mark and a running search. The order of the calls therefore decides what each
// picture shows.
QString grabPath(const QString &name)
{
    const QString folder = QStringLiteral(JX_BUILD_DIR "/grabs/subwindow");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

} // namespace

using Grab = ShellFolderTest;

TEST_F(Grab, TestWindowShowsStatusBarSearchBarAndCursorPanel)
{
    useDocumentFolder();
    TestSubWindowHost host;
    TestSubWindow window(&host);
    window.cursors.i64Position[1] = 1500000;
    window.CursorPanel()->onCursorUpdate(&window.cursors);
    window.ShowDeviceState(false, false, 0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, jx::test::HangBound()));
    // Handles the events still queued after the exposure, so that pending layout and paint
    // requests are done before the picture is taken.
    QCoreApplication::processEvents();
    const QPixmap picture = window.grab();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(grabPath("test_window.png")));
    // The three parts are laid out in the window, one above the other.
    const QRect bar = window.SearchBar()->geometry();
    EXPECT_GT(bar.width(), 0);
    EXPECT_FALSE(window.statusBar()->isHidden());
    EXPECT_EQ(window.StateLabel()->text(), "Device not found");
    EXPECT_EQ(window.CursorPanel()->Row(0)->isHidden(), false);
    // Both positions are mapped into window coordinates, because a widget's own geometry is
    // relative to its parent and the two could not be compared.
    EXPECT_GT(window.CursorPanel()->mapTo(&window, QPoint()).y(), window.SearchBar()->mapTo(&window, QPoint()).y());

    EXPECT_TRUE(window.SearchBar()->grab().save(grabPath("search_bar.png")));
    window.SearchBar()->ApplySearchOption(6, 6, 44);
    EXPECT_TRUE(window.SearchBar()->grab().save(grabPath("search_bar_out_of_range.png")));
    window.SearchBar()->ApplySearchOption(2, 0x11, 44);
    EXPECT_TRUE(window.SearchBar()->grab().save(grabPath("search_bar_marks.png")));
    window.SearchBar()->SetBusy();
    window.SearchBar()->SetProgress("Searching...1200/50000", 2);
    EXPECT_TRUE(window.SearchBar()->grab().save(grabPath("search_bar_busy.png")));
    EXPECT_TRUE(window.CursorPanel()->grab().save(grabPath("cursor_panel.png")));
}
