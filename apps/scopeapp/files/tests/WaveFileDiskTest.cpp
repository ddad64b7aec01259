// The waveform file's save on a disk that fills up, and in a process killed part-way: the old
// file stays byte for byte, the failure is reported, and nothing but an unread ".part" sibling
// may remain.
#include "apps/scopeapp/files/tests/WaveFileFixture.h"

#include "testing/fulldisk/FullDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace wftest;

namespace {

// Saves a waveform over an existing file while the save is made to fail, once for lack of space
// and once by killing the process, and compares the folder afterwards. The full-disk test hands
// two callbacks to runOnFullDisk: the first places the old file, the second saves and returns a
// text that is empty when the failure was reported. The kill test forks, saves in the child, and
// watches the folder from the parent to choose the moment of the kill.
TEST(WaveFileDisk, ASaveOverAnOldFileOnAFullDiskFailsAndKeepsTheOldFile)
{
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    // Four channels of 256 KiB make 1 MiB of samples, far above the 64 KiB of room given below.
    wnd.setWaveData(PatternRecord(4, 256 * 1024));
    FakeHost host;
    host.windows = {&wnd};
    host.current = &wnd;
    const std::string old(20000, 'o');
    jxtest::FullDiskOptions options;
    options.room = 64 * 1024;
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options,
        [&](const std::string &folder) {
            ASSERT_TRUE(WriteAll(QString::fromStdString(folder + "/wave.MOW"), QByteArray::fromStdString(old)));
        },
        [&](const std::string &folder) -> std::string {
            _FILE_SAVE_PROGRESS progress;
            FileJobCancel cancel{false};
            const bool ok = SaveWaveformFile(host, QString::fromStdString(folder + "/wave.MOW"), 0, false, progress, cancel);
            return ok ? "reported success" : "";
        });
    ASSERT_TRUE(run.ran);
    EXPECT_EQ(run.outcome, "") << jxtest::kindName(run.kind);
    EXPECT_EQ(run.after, run.before);
    ASSERT_EQ(run.after.count("wave.MOW"), 1u);
    EXPECT_EQ(run.after.at("wave.MOW"), old);
}

TEST(WaveFileDisk, AProcessKilledInTheMiddleOfALargeSaveLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.MOW"));
    const QByteArray old("the old waveform file");
    ASSERT_TRUE(WriteAll(file, old));
    DsoDisplay display;
    WfmSubWnd wnd(4, nullptr, &display, nullptr);
    // The samples come to 128 MiB, which leaves a wide gap between the 4 MiB mark the parent waits
    // for and the end of the save.
    wnd.setWaveData(PatternRecord(4, 32 * 1024 * 1024));
    FakeHost host;
    host.windows = {&wnd};
    host.current = &wnd;
    // The child inherits copies of the stdio buffers; emptying them before the fork keeps pending
    // output from being printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        _FILE_SAVE_PROGRESS progress;
        FileJobCancel cancel{false};
        SaveWaveformFile(host, file, 0, false, progress, cancel);
        ::_exit(0);
    }
    ASSERT_GT(pid, 0);
    // Killed once the sibling holds a few MiB: the save is well under way then.
    bool underWay = false;
    // Up to 20000 polls of about 1 ms bound the wait at roughly 20 seconds or somewhat more.
    for (int i = 0; i < 20000 && !underWay; ++i) {
        for (const QFileInfo &info : QDir(dir.path()).entryInfoList(QDir::Files))
            underWay = underWay || (info.fileName() != QStringLiteral("big.MOW") && info.size() > 4 * 1024 * 1024);
        if (!underWay)
            ::usleep(1000);
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Checked after the kill and the wait, so the child is reaped even when the save did not get
    // far enough.
    EXPECT_TRUE(underWay);
    // A child that had finished its save would have left through _exit, so this proves that the
    // kill came first.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadAll(file), old);
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files))
        EXPECT_TRUE(name == QStringLiteral("big.MOW") || name.startsWith(QStringLiteral("big.MOW.part"))) << name.toStdString();
}

} // namespace
