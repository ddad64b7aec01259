// The instance guard and the device-ownership marker across real processes: the first copy is
// primary and holds the "Mirel_ZD5T" segment, a second is neither; a SIGKILL leaves the segment
// behind with no holder, and the next copy is primary, clears it and makes its own; a normal
// exit removes it.
#include "apps/scopeapp/shell/app/JxApplication.h"
#include "testing/TimeFactor.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSharedMemory>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>

namespace {

// Attachments of the segment named by Qt's key file; -1 when there is no such segment.
int segmentAttachments(const QString &nativeKey)
{
    const key_t key = ::ftok(nativeKey.toUtf8().constData(), 'Q');
    if (key == -1)
        return -1;
    const int id = ::shmget(key, 0, 0);
    if (id < 0)
        return -1;
    shmid_ds ds {};
    if (::shmctl(id, IPC_STAT, &ds) != 0)
        return -1;
    return int(ds.shm_nattch);
}

// The same segment as `ipcs -m` lists it (key in hex, size 1 byte), as an outside reader sees it.
bool ipcsListsSegment(const QString &nativeKey)
{
    const key_t key = ::ftok(nativeKey.toUtf8().constData(), 'Q');
    if (key == -1)
        return false;
    QProcess ipcs;
    ipcs.start(QStringLiteral("ipcs"), {QStringLiteral("-m")});
    if (!ipcs.waitForFinished(jx::test::HangBound()))
        return false;
    const QString wanted = QStringLiteral("0x%1").arg(quint32(key), 8, 16, QLatin1Char('0'));
    for (const QString &line : QString::fromUtf8(ipcs.readAllStandardOutput()).split('\n')) {
        const QStringList fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0] == wanted && fields[4] == QLatin1String("1"))
            return true;
    }
    return false;
}

struct Answer
{
    QStringList lines;
    QString native;
};

class ScopeInstanceTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_runtime.isValid() && m_temp.isValid()); }

    // The marker's key file in this test's folder, where the copies look for it, and the key file
    // of the system semaphore that guards the segment.
    QString keyFile() const
    {
        const QString native = QSharedMemory(QString::fromLatin1(JxApplication::ownershipKey())).nativeKey();
        return m_temp.filePath(QFileInfo(native).fileName());
    }
    QString semaphoreKeyFile() const
    {
        return m_temp.filePath(QFileInfo(keyFile()).fileName().replace(QLatin1String("qipc_sharedmemory_"),
                                                                       QLatin1String("qipc_systemsem_")));
    }

    // A key keeps only 16 bits of its key file's inode, so a file of this folder may share its key
    // with another sandbox's live segment or semaphore, and the copy would then find the marker
    // taken or its guard gone. Before a copy makes either file, it is made here, again until its
    // key is free; the copies take the files they find (and keep a semaphore file they did not
    // make). Files given up stay in the folder, so that their inodes are not handed out again.
    void reserveFreeKey(const QString &path, bool segment)
    {
        if (QFile::exists(path))
            return;   // an earlier copy's, kept on purpose
        for (int attempt = 0; attempt < 100; ++attempt) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
            file.close();
            const key_t key = ::ftok(path.toUtf8().constData(), 'Q');
            ASSERT_NE(key, -1);
            if ((segment ? ::shmget(key, 0, 0) : ::semget(key, 1, 0)) < 0 && errno == ENOENT)
                return;
            ASSERT_TRUE(QFile::rename(path, m_temp.filePath(QStringLiteral("taken-%1-%2").arg(segment).arg(attempt))));
        }
        FAIL() << "no free key in 100 key files for " << path.toStdString();
    }

    // The lock and the segment's key file in folders of this test's own, so that no real copy of
    // the program (or a parallel test) meets these.
    void start(QProcess &probe, const QStringList &arguments)
    {
        reserveFreeKey(semaphoreKeyFile(), false);
        reserveFreeKey(keyFile(), true);
        if (HasFatalFailure())
            return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        env.insert(QStringLiteral("TMPDIR"), m_temp.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(SCOPE_INSTANCE_PROBE), arguments);
        ASSERT_TRUE(probe.waitForStarted(jx::test::HangBound())) << probe.errorString().toStdString();
    }

    static Answer parse(const QByteArray &out)
    {
        Answer answer;
        for (const QString &line : QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts)) {
            if (line.startsWith("native "))
                answer.native = line.mid(7);
            else
                answer.lines << line;
        }
        return answer;
    }

    Answer runOnce()
    {
        QProcess probe;
        start(probe, {});
        EXPECT_TRUE(probe.waitForFinished(jx::test::HangBound()));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        return parse(probe.readAllStandardOutput());
    }

    Answer startHolder(QProcess &holder)
    {
        start(holder, {QStringLiteral("--hold")});
        QByteArray out;
        while (!out.contains("native ") || !out.endsWith('\n')) {
            if (!holder.waitForReadyRead(jx::test::HangBound()))
                return {{QStringLiteral("<no answer>")}, {}};
            out += holder.readAllStandardOutput();
        }
        return parse(out);
    }

    QTemporaryDir m_runtime;
    QTemporaryDir m_temp;
};

const QStringList kPrimary = {"primary yes", "marker yes", "types 0"};
const QStringList kSecondary = {"primary no", "marker no", "types 0"};

TEST_F(ScopeInstanceTest, AKilledPrimaryLeavesAStaleMarkerThatTheNextPrimaryReplaces)
{
    QProcess first;
    const Answer a = startHolder(first);
    ASSERT_EQ(a.lines, kPrimary);
    ASSERT_EQ(a.native, keyFile());
    EXPECT_EQ(segmentAttachments(a.native), 1);
    EXPECT_TRUE(ipcsListsSegment(a.native));

    EXPECT_EQ(runOnce().lines, kSecondary);
    EXPECT_EQ(segmentAttachments(a.native), 1); // the secondary attached nothing

    ASSERT_EQ(::kill(pid_t(first.processId()), SIGKILL), 0);
    ASSERT_TRUE(first.waitForFinished(jx::test::HangBound()));
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(segmentAttachments(a.native), 0); // what the crash leaves on Linux

    QProcess third;
    EXPECT_EQ(startHolder(third).lines, kPrimary);
    EXPECT_EQ(segmentAttachments(a.native), 1);
    third.closeWriteChannel();
    ASSERT_TRUE(third.waitForFinished(jx::test::HangBound()));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_EQ(segmentAttachments(a.native), -1); // a normal exit removes it
    EXPECT_FALSE(ipcsListsSegment(a.native));
}

TEST_F(ScopeInstanceTest, AfterANormalExitTheNextCopyIsPrimaryAndNoMarkerStays)
{
    const Answer once = runOnce();
    EXPECT_EQ(once.lines, kPrimary);
    EXPECT_EQ(once.native, keyFile());
    EXPECT_EQ(segmentAttachments(once.native), -1);
    EXPECT_EQ(runOnce().lines, kPrimary);
}

} // namespace
