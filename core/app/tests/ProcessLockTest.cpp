// The lock inside one process: a second holder of the same key is refused until the first gives
// it back; keys do not meet.
#include "core/app/ProcessLock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

// Points XDG_RUNTIME_DIR at a temporary folder for each test, so the lock files stay apart from
// those of running programs.
class ProcessLockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid());
        m_previous = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", m_previous); }

    QTemporaryDir m_runtime;
    QByteArray m_previous;
};

TEST_F(ProcessLockTest, OneHolderAtATimeAndTheFileOnlyForTheUser)
{
    ProcessLock first(QStringLiteral("Wnetm_WMX"));
    ProcessLock second(QStringLiteral("Wnetm_WMX"));
    ProcessLock other(QStringLiteral("ZUV_SingleInstance"));
    ASSERT_TRUE(first.tryLock());
    // A repeated call returns true from the descriptor already held, without opening the file
    // again.
    EXPECT_TRUE(first.tryLock());
    // An flock belongs to the open file, and each object opens its own, so two holders conflict
    // even inside one process.
    EXPECT_FALSE(second.tryLock());
    EXPECT_TRUE(other.tryLock());

    const QString path = ProcessLock::lockFilePath(QStringLiteral("Wnetm_WMX"));
    EXPECT_EQ(path, m_runtime.path() + "/Wnetm_WMX.lock");
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // Mask 077 picks the group and other bits; a file created with 0600 leaves 0.
    EXPECT_EQ(st.st_mode & 077, 0u);

    first.unlock();
    EXPECT_FALSE(first.isLocked());
    EXPECT_TRUE(second.tryLock());
}
