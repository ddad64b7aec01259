// The working-directory check after start-up, with the free space injected.
#include "apps/mixscope/shell/mainwindow/tests/MainWindowFixture.h"

#include "core/settings/Folders.h"

#include <QDir>

namespace {

class WorkingDirectory : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(path("work")));
        EnvSettingsFile settings;
        ASSERT_EQ(settings.preparePath(documents() + QStringLiteral("/Mirel/ZUV/EnvSettings.kzr"), 0), 0);
        ASSERT_TRUE(settings.writeString(QStringLiteral("Working Directory"), path("work")));
        // Settings are read through a cache, so writing the file is not enough: without the
        // reload, WorkingFolder() could still give the earlier folder.
        ReloadEnvSettingCache();
    }

    // Runs the check with the given free bytes; the boxes it showed.
    QList<ShownMessageBox> checkWith(qint64 freeBytes)
    {
        VKRMainWindow window;
        QStringList asked;
        window.setFreeSpaceQuery([&](const QString &folder) {
            asked.append(folder);
            return freeBytes;
        });
        // The answer has to be arranged before the check, which shows its box and waits for a
        // button.
        dialogs.clickNext(QStringLiteral("No"));
        window.checkWorkingDirectory();
        // The space is asked for exactly once, and for the working folder.
        EXPECT_EQ(asked, QStringList{WorkingFolder()});
        return dialogs.shown();
    }
};

} // namespace

TEST_F(WorkingDirectory, Exactly50GiBAsksNothing)
{
    // The limit itself is enough space; the question starts below it. The number is 50 * 1024 *
    // 1024 * 1024.
    EXPECT_TRUE(checkWith(VKRMainWindow::kMinimumFreeBytes).isEmpty());
    EXPECT_EQ(VKRMainWindow::kMinimumFreeBytes, 53687091200LL);
}

TEST_F(WorkingDirectory, OneByteLessAsksTheLowSpaceQuestion)
{
    // This gives 53687091199 free bytes, the largest amount that still brings up the question.
    const QList<ShownMessageBox> shown = checkWith(VKRMainWindow::kMinimumFreeBytes - 1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, QStringLiteral("Detecting Low Disk Space"));
    EXPECT_EQ(shown[0].buttonTexts, (QStringList{"Yes", "No"}));
    EXPECT_TRUE(dialogs.shownDialogs().isEmpty()) << "No keeps the folder";
}
