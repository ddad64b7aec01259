#include "ShellFolderFixture.h"

#include "core/settings/Folders.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <set>
#include <thread>
#include <vector>

#include <unistd.h>

using TempFileNameTest = ShellFolderTest;

namespace {
// pid and counter of a name "Jx<pid>_<n>.tmp"
bool splitName(const QString &name, qint64 &pid, quint64 &n)
{
    static const QRegularExpression pattern(QStringLiteral("/Jx(\\d+)_(\\d+)\\.tmp$"));
    const QRegularExpressionMatch m = pattern.match(name);
    if (!m.hasMatch())
        return false;
    pid = m.captured(1).toLongLong();
    n = m.captured(2).toULongLong();
    return true;
}
} // namespace

TEST_F(TempFileNameTest, NamesCountUpAndTheFilesExist)
{
    useDocumentFolder();
    const QString first = TempFileName();
    const QString second = TempFileName();
    qint64 pid1 = 0, pid2 = 0;
    quint64 n1 = 0, n2 = 0;
    ASSERT_TRUE(splitName(first, pid1, n1)) << first.toStdString();
    ASSERT_TRUE(splitName(second, pid2, n2)) << second.toStdString();
    EXPECT_EQ(pid1, qint64(getpid()));
    EXPECT_EQ(pid2, pid1);
    EXPECT_EQ(n2, n1 + 1);
    EXPECT_TRUE(first.startsWith(TempFolder()));
    EXPECT_TRUE(QFileInfo(first).isFile());
    EXPECT_EQ(QFileInfo(first).size(), 0);
}

TEST_F(TempFileNameTest, ANameTakenByAnotherFileIsSkipped)
{
    useDocumentFolder();
    const QString before = TempFileName();
    qint64 pid = 0;
    quint64 n = 0;
    ASSERT_TRUE(splitName(before, pid, n));
    // Left over by an earlier process with the same id.
    const QString taken = TempFolder() + QStringLiteral("Jx%1_%2.tmp").arg(pid).arg(n + 1);
    QFile leftover(taken);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write("keep");
    leftover.close();

    const QString next = TempFileName();
    EXPECT_NE(next, taken);
    ASSERT_TRUE(splitName(next, pid, n));
    EXPECT_EQ(contents(taken), QByteArray("keep"));
}

TEST_F(TempFileNameTest, ManyThreadsGetDistinctFiles)
{
    useDocumentFolder();
    TempFolder();
    constexpr int kThreads = 16;
    constexpr int kEach = 100;
    std::vector<std::vector<QString>> names(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&names, t] {
            for (int i = 0; i < kEach; ++i)
                names[size_t(t)].push_back(TempFileName());
        });
    }
    for (std::thread &t : threads)
        t.join();

    std::set<QString> all;
    for (const auto &list : names) {
        for (const QString &name : list) {
            EXPECT_TRUE(QFileInfo(name).isFile()) << name.toStdString();
            all.insert(name);
        }
    }
    EXPECT_EQ(all.size(), size_t(kThreads * kEach));
}

TEST_F(TempFileNameTest, AnUnusableFolderStillGivesAName)
{
    useDocumentFolder();
    // A plain file where the temporary folder should be: nothing can be created there.
    QFile blocker(WorkingFolder() + "Temp");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString temp = TempFileName();
    qint64 pid = 0;
    quint64 n = 0;
    EXPECT_TRUE(splitName(temp, pid, n)) << temp.toStdString();
    EXPECT_FALSE(QFileInfo::exists(temp));
}
