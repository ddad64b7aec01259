// The swap data of an inactive window through a real temporary file in the working folder's
// Temp: exact round trips, the skipped swaps of a busy main window, and failed writes.
#include "core/settings/Folders.h"
#include "core/settings/HeldFiles.h"
#include "core/settings/tests/ShellFolderFixture.h"
#include "testing/fulldisk/FullDisk.h"
#include "testing/subwindow/TestSubWindow.h"
#include "testing/subwindow/TestSubWindowHost.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <memory>

namespace {

QByteArray randomBytes(int n, quint32 seed)
{
    QByteArray b(n, 0);
    QRandomGenerator g(seed);
    for (int i = 0; i < n; ++i)
        b[i] = char(g.bounded(256));
    return b;
}

class SwapFile : public ShellFolderTest
{
protected:
    void SetUp() override
    {
        ShellFolderTest::SetUp();
        useDocumentFolder();
        window = std::make_unique<TestSubWindow>(&host);
    }
    void TearDown() override
    {
        window.reset();
        ShellFolderTest::TearDown();
    }

    // The window's data changes the way a capture or an edit announces it.
    void change(const QByteArray &data)
    {
        window->data = data;
        emit window->sig_DataChange();
    }

    TestSubWindowHost host;
    std::unique_ptr<TestSubWindow> window;
};

} // namespace

TEST_F(SwapFile, FirstActivationMovesNothing)
{
    window->data = "fresh";
    EXPECT_FALSE(window->SetSwappedIn(true, true, false));
    EXPECT_TRUE(window->SwapFileName().isEmpty());
    EXPECT_EQ(window->data, "fresh");
}

TEST_F(SwapFile, OutAndInRestoresTheDataExactly)
{
    const QByteArray data = randomBytes(3 << 20, 7);
    change(data);
    ASSERT_TRUE(window->SetSwappedIn(false, true, false)) << window->LastSwapError().toStdString();
    EXPECT_FALSE(window->IsActive());
    EXPECT_FALSE(window->IsDataResident());
    EXPECT_TRUE(window->data.isEmpty());
    const QString name = window->SwapFileName();
    EXPECT_TRUE(name.startsWith(TempFolder())) << name.toStdString();
    EXPECT_GT(QFileInfo(name).size(), qint64(data.size()));
    EXPECT_TRUE(IsFileHeld(name));
    // Only the swap file is left in the temporary folder, not the name it was made from.
    EXPECT_EQ(QDir(TempFolder()).entryList(QDir::Files).size(), 1);

    ASSERT_TRUE(window->SetSwappedIn(true, true, false));
    EXPECT_TRUE(window->IsActive());
    EXPECT_EQ(window->data, data);

    window.reset();
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_FALSE(IsFileHeld(name));
}

TEST_F(SwapFile, UnchangedDataAreNotWrittenAgain)
{
    change("first");
    ASSERT_TRUE(window->SetSwappedIn(false, true, false));
    ASSERT_TRUE(window->SetSwappedIn(true, true, false));
    window->data = "not announced";   // no change signal: the swap file still holds the data
    ASSERT_TRUE(window->SetSwappedIn(false, true, false));
    EXPECT_TRUE(window->data.isEmpty());
    ASSERT_TRUE(window->SetSwappedIn(true, true, false));
    EXPECT_EQ(window->data, "first");
}

TEST_F(SwapFile, AChangeOnAModifiedWindowReachesTheNextSwapFile)
{
    window->SetModified(true);
    change("one");
    ASSERT_TRUE(window->SetSwappedIn(false, true, false));
    ASSERT_TRUE(window->SetSwappedIn(true, true, false));
    change("two");   // the window is modified already
    ASSERT_TRUE(window->SetSwappedIn(false, true, false));
    ASSERT_TRUE(window->SetSwappedIn(true, true, false));
    EXPECT_EQ(window->data, "two");
}

// The main window, busy, records the activation changes without moving data. The swap file then
// holds older data than the memory: it must never be read over them.
TEST_F(SwapFile, SkippedSwapsNeverLoadStaleData)
{
    change("old");
    ASSERT_TRUE(window->SetSwappedIn(false, true, false));
    ASSERT_TRUE(window->SetSwappedIn(true, true, false));
    change("new");

    EXPECT_FALSE(window->SetSwappedIn(false, true, true));   // skipped: the data stay
    EXPECT_FALSE(window->IsActive());
    EXPECT_TRUE(window->IsDataResident());
    EXPECT_EQ(window->data, "new");
    const int loads = window->swapLoads;
    EXPECT_FALSE(window->SetSwappedIn(true, true, false));   // back: nothing to load
    EXPECT_EQ(window->swapLoads, loads);
    EXPECT_EQ(window->data, "new");

    // A skipped swap-out is carried out by the next call that is not skipped.
    EXPECT_FALSE(window->SetSwappedIn(false, true, true));
    EXPECT_TRUE(window->SetSwappedIn(false, true, false));
    EXPECT_FALSE(window->IsDataResident());
    EXPECT_TRUE(window->data.isEmpty());
    EXPECT_TRUE(window->SetSwappedIn(true, true, false));
    EXPECT_EQ(window->data, "new");

    // A skipped swap-in is carried out likewise, and the data arrive once.
    ASSERT_TRUE(window->SetSwappedIn(false, true, false));
    EXPECT_FALSE(window->SetSwappedIn(true, true, true));
    EXPECT_TRUE(window->data.isEmpty());
    EXPECT_TRUE(window->SetSwappedIn(true, true, false));
    EXPECT_EQ(window->data, "new");
    EXPECT_FALSE(window->SetSwappedIn(true, true, false));
}

TEST_F(SwapFile, AFailedWriteKeepsTheWindowActiveWithItsData)
{
    change("keep me");
    window->failWrites = true;
    EXPECT_FALSE(window->SetSwappedIn(false, true, false));
    EXPECT_TRUE(window->IsActive());
    EXPECT_TRUE(window->IsDataResident());
    EXPECT_EQ(window->data, "keep me");
    EXPECT_EQ(window->clears, 0);
    EXPECT_EQ(window->LastSwapError(), "test window: write failed");
    // Once the disk takes it, the swap-out goes through.
    window->failWrites = false;
    EXPECT_TRUE(window->SetSwappedIn(false, true, false));
    EXPECT_TRUE(window->SetSwappedIn(true, true, false));
    EXPECT_EQ(window->data, "keep me");
}

TEST_F(SwapFile, AFullDiskKeepsTheWindowActiveWithItsData)
{
    jxtest::FullDiskOptions options;
    options.room = 4096;
    options.allowTmpfs = false;   // the limit reaches every file of the child, the swap file too
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options, [](const std::string &) {},
        [this](const std::string &) {
            const QByteArray data = randomBytes(1 << 20, 11);
            change(data);
            const bool moved = window->SetSwappedIn(false, true, false);
            return std::string(moved ? "moved" : "kept") + (window->IsActive() ? " active" : " inactive") +
                   (window->data == data ? " intact" : " lost");
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "kept active intact");
}
