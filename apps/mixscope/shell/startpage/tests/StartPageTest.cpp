// The start page over real files in a temporary folder: what the recent entries show, what a
// click on a present or a vanished file does, the add-page buttons by window count, the shrink
// for small screens, and a look at the page (grabbed to PNG).
#include "apps/mixscope/services/dialogs/vkrNewPageWidget.h"
#include "apps/mixscope/shell/startpage/RecentFileWidget.h"
#include "apps/mixscope/shell/startpage/StartPageHost.h"
#include "apps/mixscope/shell/startpage/StartPageLink.h"
#include "apps/mixscope/shell/startpage/vkrStartMenu.h"

#include "testing/python/RunPython.h"
#include "testing/ScriptedDesktop.h"
#include "testing/ScriptedModalDialogs.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Host kept in memory: a test sets stored and windows, and reads back what the page caused in
// opened and stores.
class RecordingHost : public StartPageHost
{
public:
    QStringList recentFiles() override { return stored; }
    void storeRecentFiles(const QStringList &files) override
    {
        stored = files;
        // Counted apart from the list, so that a store of an unchanged list would still be
        // noticed.
        ++stores;
    }
    void openFile(const QString &fileName) override { opened << fileName; }
    int windowCount() const override { return windows; }

    QStringList stored;
    QStringList opened;
    int stores = 0;
    int windows = 0;
};

// Page, add-page buttons and host joined by a real link, so a click runs the whole way from entry
// to host and back to the page. Files live in a temporary folder that goes with the test.
class StartPage : public ::testing::Test
{
protected:
    // A project file of the given window type in the temporary folder.
    QString project(const QString &name, int windowType)
    {
        // The window type is the script's last argument. A failed script marks the test as failed,
        // but the path is still returned and the test goes on.
        const QString path = dir.filePath(name);
        const jxtest::PythonRun run = jxtest::RunPythonScript(
            QStringLiteral("apps/mixscope/services/project/tests/write_project_header.py"),
            {path, "12", "0x16118B03", "file", "Mirel PA files", "19", QString::number(windowType)});
        EXPECT_TRUE(run.ok()) << run;
        return path;
    }

    QStringList visibleNames() const
    {
        // isHidden rather than isVisible: most tests never show the page, and a child of an
        // unshown page is never visible, while isHidden tells whether the entry itself was hidden.
        QStringList names;
        for (int i = 0; i < vkrStartMenu::kShownEntries; ++i)
            if (!page.entry(i)->isHidden())
                names << page.entry(i)->nameLabel()->text();
        return names;
    }

    void click(int entry) { QTest::mouseClick(page.entry(entry), Qt::LeftButton); }

    QTemporaryDir dir;
    ScriptedDesktop screen;
    ScriptedModalDialogs dialogs;
    RecordingHost host;
    vkrStartMenu page;
    vkrNewPageWidget newPage;
    // Must stay after page. Members are destroyed in reverse order, so the link leaves its parent
    // first; otherwise the page would delete a child that is a member and not on the heap.
    StartPageLink link{&host, &page, &newPage};
};

} // namespace

TEST_F(StartPage, ShowsTwentyOfTwentyFiveEntries)
{
    // Types alternate from 1, so even numbers are logic analyser files and odd ones protocol
    // analyser files: w19 gets 1 + 19 % 2 = 2, hence [PA].
    for (int i = 0; i < 25; ++i)
        host.stored << project(QStringLiteral("w%1.MSW").arg(i), 1 + i % 2);
    link.refreshRecentFiles();
    const QStringList names = visibleNames();
    ASSERT_EQ(names.size(), 20);
    EXPECT_EQ(names.first(), "[LA] w0.MSW");
    EXPECT_EQ(names[1], "[PA] w1.MSW");
    EXPECT_EQ(names.last(), "[PA] w19.MSW");
    EXPECT_EQ(page.recentFiles().size(), 25);   // the page keeps the whole list

    // A shorter list must hide the 17 entries that the longer one had filled.
    host.stored = host.stored.mid(0, 3);
    link.refreshRecentFiles();
    EXPECT_EQ(visibleNames().size(), 3);
}

TEST_F(StartPage, LabelsEachEntryByItsWindowType)
{
    const QString la = project("la.MSW", 1), pa = project("pa.MSW", 2), other = project("other.MSW", 3);
    QFile notProject(dir.filePath("notes.txt"));
    ASSERT_TRUE(notProject.open(QIODevice::WriteOnly));
    notProject.write("notes");
    notProject.close();
    // Three ways to an unknown type: a project with type 3, a file that is no project, and a path
    // with no file behind it. All three still get an entry.
    host.stored = QStringList{la, pa, other, notProject.fileName(), dir.filePath("gone.MSW")};
    link.refreshRecentFiles();
    EXPECT_EQ(visibleNames(), (QStringList{"[LA] la.MSW", "[PA] pa.MSW", "[Unknown] other.MSW",
                                           "[Unknown] notes.txt", "[Unknown] gone.MSW"}));
    EXPECT_FALSE(page.entry(0)->iconLabel()->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_FALSE(page.entry(1)->iconLabel()->pixmap(Qt::ReturnByValue).isNull());
    for (int i = 2; i < 5; ++i) {
        EXPECT_TRUE(page.entry(i)->iconLabel()->pixmap(Qt::ReturnByValue).isNull()) << i;
    }
    EXPECT_EQ(page.entry(0)->pathLabel()->toolTip(), la);
    // Not strictly less, as a path may be short enough to be shown whole.
    EXPECT_LE(page.entry(0)->pathLabel()->text().size(), la.size());
}

TEST_F(StartPage, PathsOfEitherSeparatorShowTheirFileName)
{
    // The backslash path must split on any platform, so the result cannot rest on the native
    // separator.
    EXPECT_EQ(RecentFileWidget::fileNameOf("C:\\captures\\spi.MSW"), "spi.MSW");
    EXPECT_EQ(RecentFileWidget::fileNameOf("/home/u/i2c.MSW"), "i2c.MSW");
    EXPECT_EQ(RecentFileWidget::fileNameOf("plain.MSW"), "plain.MSW");
}

TEST_F(StartPage, APresentFileIsOpened)
{
    const QString la = project("la.MSW", 1);
    host.stored = QStringList{la};
    link.refreshRecentFiles();
    click(0);
    EXPECT_EQ(host.opened, QStringList{la});
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(StartPage, NoOnAVanishedFileKeepsTheList)
{
    const QString gone = dir.filePath("gone.MSW");
    host.stored = QStringList{project("a.MSW", 1), gone};
    link.refreshRecentFiles();
    // The answer is queued before the click, because the box runs inside the click and has to find
    // it there.
    dialogs.clickNext("No");
    click(1);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, "File Not Exist");
    EXPECT_EQ(dialogs.shown()[0].text, "Do you wish to remove this index from recent file list?");
    EXPECT_EQ(dialogs.shown()[0].buttonTexts, (QStringList{"Yes", "No"}));
    EXPECT_FALSE(dialogs.shown()[0].hadParent);
    // After No the host is not even asked to store the list again.
    EXPECT_EQ(host.stores, 0);
    EXPECT_TRUE(host.opened.isEmpty());
}

TEST_F(StartPage, YesOnAVanishedFileRemovesExactlyThatEntry)
{
    // The same vanished path twice: only the clicked one goes.
    const QString gone = dir.filePath("gone.MSW");
    const QString a = project("a.MSW", 1), b = project("b.MSW", 2);
    host.stored = QStringList{a, gone, b, gone};
    link.refreshRecentFiles();
    dialogs.clickNext("Yes");
    // Positions 1 and 3 hold the same path. Removing by path would take the first and leave a, b,
    // gone; removing by position leaves a, gone, b.
    click(3);
    EXPECT_EQ(host.stores, 1);
    EXPECT_EQ(host.stored, (QStringList{a, gone, b}));
    // The page shows the list as stored.
    EXPECT_EQ(page.recentFiles(), host.stored);
    EXPECT_EQ(visibleNames().size(), 3);
    EXPECT_TRUE(host.opened.isEmpty());
}

TEST_F(StartPage, NewPageButtonsForZeroToThreeWindows)
{
    const auto buttons = newPage.findChildren<QToolButton *>();
    ASSERT_EQ(buttons.size(), 2);
    // The last 3 follows 32 windows, so the buttons must also come back once windows are closed.
    for (int windows : {0, 1, 2, 3, 4, 5, 32, 3}) {
        host.windows = windows;
        link.updateNewPageButtons();
        for (QToolButton *b : buttons)
            EXPECT_EQ(b->isEnabled(), windows < 4) << windows << " " << b->objectName().toStdString();
    }
}

TEST_F(StartPage, ButtonsSignalTheMainWindow)
{
    int addPa = 0, addLa = 0, select = 0, resume = 0;
    QObject::connect(&page, &vkrStartMenu::sig_AddPA, [&] { ++addPa; });
    QObject::connect(&page, &vkrStartMenu::sig_AddLA, [&] { ++addLa; });
    QObject::connect(&page, &vkrStartMenu::sig_SelectFile, [&] { ++select; });
    QObject::connect(&page, &vkrStartMenu::sig_ResumeLast, [&] { ++resume; });
    // bnAddLA is clicked twice, so swapped add signals would show up in the counts.
    for (const char *name : {"bnAddPA", "bnAddLA", "bnOpenFile", "bnResumeLast", "bnAddLA"})
        page.findChild<QToolButton *>(name)->click();
    EXPECT_EQ(addPa, 1);
    EXPECT_EQ(addLa, 2);
    EXPECT_EQ(select, 1);
    EXPECT_EQ(resume, 1);
}

TEST_F(StartPage, ASmallScreenShrinksThePageForGood)
{
    // The first call runs on the fixture's initial screen, where the page fits and keeps its full
    // heights.
    page.adjustToScreen();
    EXPECT_FALSE(page.isShrunk());
    EXPECT_EQ(page.findChild<QToolButton *>("bnAddPA")->height(), 60);
    // 450 usable pixels are less than the page's height hint, which sets the shrunk state.
    screen.setScreen(QRect(0, 0, 800, 480), QRect(0, 0, 800, 450));
    page.adjustToScreen();
    ASSERT_TRUE(page.isShrunk());
    // Back on a large screen the page would fit again, yet it must stay shrunk.
    screen.setScreen(QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040));
    page.adjustToScreen();
    EXPECT_TRUE(page.isShrunk());
    const QToolButton *add = page.findChild<QToolButton *>("bnAddLA");
    // Shrinking divides by 1.5 and drops the fraction: 60 gives 40, 40 gives 26, the gap of 15
    // gives 10, margins of 40 and 30 give 26 and 20, and spacing 20 gives 13.
    EXPECT_EQ(add->minimumHeight(), 40);
    EXPECT_EQ(add->maximumHeight(), 40);
    EXPECT_EQ(page.findChild<QToolButton *>("bnResumeLast")->maximumHeight(), 26);
    EXPECT_EQ(page.findChild<QWidget *>("wdGap")->maximumHeight(), 10);
    const QMargins m = page.layout()->contentsMargins();
    EXPECT_EQ(m, QMargins(26, 20, 26, 20));
    EXPECT_EQ(page.layout()->spacing(), 13);
}

TEST_F(StartPage, GrabbedWithItsRecentEntries)
{
    // Two entries with an icon and two unknown ones, the last in a folder that does not exist, so
    // the picture shows both looks.
    host.stored = QStringList{project("spi_flash.MSW", 1), project("i2c_sensor.MSW", 2), project("old.MSW", 3),
                   dir.filePath("vanished/capture.MSW")};
    link.refreshRecentFiles();
    page.resize(534, 721);
    page.show();
    // The pixel read below lies 5 from the left and 5 from the bottom, inside the margins, where
    // no child widget covers the page's own background.
    const QImage img = page.grab().toImage();
    ASSERT_FALSE(img.isNull());
    // The page colour fills the background.
    EXPECT_EQ(QColor(img.pixel(5, img.height() - 5)), QColor(201, 229, 229));
    const QString out = QStringLiteral(JX_BUILD_DIR "/grabs");
    // save does not create folders, so the folder has to exist first.
    QDir().mkpath(out);
    EXPECT_TRUE(img.save(out + "/start_page.png"));
}
