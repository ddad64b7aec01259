// Putting a finished file in place: what each mode does to the two names, the order of the
// sync and move calls, and the failures a real file system will not give on demand.
#include "platform/files/PlaceFile.h"

#include "platform/os/PositionedIo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

using jxfiles::Place;

namespace {

// The calls made through the seam, in order; a call named in `failing` fails with `failErrno`.
struct Recorder
{
    static std::vector<std::string> calls;
    static std::string failing;
    static int failErrno;

    static int pass(const char *name, int result)
    {
        calls.emplace_back(name);
        if (failing == name) {
            errno = failErrno;
            return -1;
        }
        return result;
    }
    static int fdatasync(int fd) { return pass("fdatasync", fd >= 0 ? 0 : -1); }
    static int fsync(int fd)
    {
        struct stat st;
        // Only folders are fsynced by the placing; a file's data go through fdatasync.
        const bool folder = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
        return pass(folder ? "fsync folder" : "fsync file", 0);
    }
    static int link(const char *a, const char *b)
    {
        return failing == "link" ? pass("link", 0) : pass("link", jxfiles::realFileCalls().link(a, b));
    }
    static int unlink(const char *p)
    {
        return failing == "unlink" ? pass("unlink", 0) : pass("unlink", jxfiles::realFileCalls().unlink(p));
    }
    static int rename(const char *a, const char *b)
    {
        return failing == "rename" ? pass("rename", 0) : pass("rename", jxfiles::realFileCalls().rename(a, b));
    }
};
std::vector<std::string> Recorder::calls;
std::string Recorder::failing;
int Recorder::failErrno = 0;

const jxfiles::FileCalls kRecording = {Recorder::fdatasync, Recorder::fsync, Recorder::link, Recorder::unlink,
                                       Recorder::rename};

class PlaceFile : public ::testing::Test
{
protected:
    PlaceFile()
    {
        Recorder::calls.clear();
        Recorder::failing.clear();
        jxfiles::setFileCalls(&kRecording);
    }
    ~PlaceFile() override
    {
        jxfiles::setFileCalls(nullptr);
        if (fd_ >= 0)
            ::close(fd_);
    }

    std::string path(const char *name) const { return dir_.filePath(name).toStdString(); }
    void put(const char *name, const QByteArray &bytes)
    {
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytes(const char *name) const
    {
        QFile f(dir_.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList names() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // A new file beside "target", written and still open.
    void writeSibling(const QByteArray &content)
    {
        fd_ = jxfiles::createSibling(path("target"), sibling_);
        ASSERT_GE(fd_, 0);
        ASSERT_TRUE(jxos::WriteAllAt(fd_, 0, content.constData(), size_t(content.size())));
    }

    QTemporaryDir dir_;
    int fd_ = -1;
    std::string sibling_;
};

} // namespace

TEST_F(PlaceFile, SyncsTheDataBeforeTheMoveAndTheFolderAfter)
{
    struct Case
    {
        Place how;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {Place::Replace, {"fdatasync", "rename", "fsync folder"}},
        {Place::KeepExisting, {"fdatasync", "link", "unlink", "fsync folder"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how == Place::Replace ? "replace" : "keep existing");
        Recorder::calls.clear();
        QFile::remove(dir_.filePath("target"));
        writeSibling("new");
        std::string error;
        ASSERT_TRUE(jxfiles::placeFile(fd_, sibling_, path("target"), c.how, error)) << error;
        EXPECT_EQ(Recorder::calls, c.calls);
        EXPECT_EQ(bytes("target"), "new");
        EXPECT_EQ(names(), QStringList{"target"});
        ::close(fd_);
        fd_ = -1;
    }
}

TEST_F(PlaceFile, ReplaceTakesThePlaceOfTheOldFileKeepExistingRefuses)
{
    put("target", "old");
    writeSibling("new");
    std::string error;
    EXPECT_FALSE(jxfiles::placeFile(fd_, sibling_, path("target"), Place::KeepExisting, error));
    EXPECT_NE(error.find("File exists"), std::string::npos) << error;
    EXPECT_EQ(bytes("target"), "old");
    EXPECT_EQ(names().size(), 2) << "the new file is still beside it";

    ASSERT_TRUE(jxfiles::placeFile(fd_, sibling_, path("target"), Place::Replace, error)) << error;
    EXPECT_EQ(bytes("target"), "new");
    EXPECT_EQ(names(), QStringList{"target"});
}

TEST_F(PlaceFile, FailuresAreReportedAndSayWhereTheFileIs)
{
    struct Case
    {
        const char *name;
        const char *failing;
        int err;
        Place how;
        bool atTarget;     // the new file is at the target afterwards
        bool siblingLeft;  // the new file's own name still exists
        const char *says;  // part of the error text
    };
    const Case cases[] = {
        {"data cannot be synced", "fdatasync", EIO, Place::Replace, false, true, "cannot write to the disk"},
        {"rename refused", "rename", EACCES, Place::Replace, false, true, "cannot move"},
        {"temporary name cannot be removed", "unlink", EACCES, Place::KeepExisting, true, true, "cannot remove"},
        {"folder cannot be synced", "fsync folder", EIO, Place::Replace, true, false, "its folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &n : names())
            QFile::remove(dir_.filePath(n));
        Recorder::failing = c.failing;
        Recorder::failErrno = c.err;
        writeSibling("new");
        std::string error;
        EXPECT_FALSE(jxfiles::placeFile(fd_, sibling_, path("target"), c.how, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(QFile::exists(dir_.filePath("target")), c.atTarget);
        EXPECT_EQ(QFile::exists(QString::fromStdString(sibling_)), c.siblingLeft);
        if (c.atTarget) {
            EXPECT_EQ(bytes("target"), "new");
        }
        ::close(fd_);
        fd_ = -1;
    }
}

TEST_F(PlaceFile, WithoutHardLinksKeepExistingStillNeverReplaces)
{
    Recorder::failing = "link";
    Recorder::failErrno = EPERM;   // as a FAT file system answers
    writeSibling("new");
    std::string error;
    ASSERT_TRUE(jxfiles::placeFile(fd_, sibling_, path("target"), Place::KeepExisting, error)) << error;
    EXPECT_EQ(bytes("target"), "new");
    EXPECT_EQ(names(), QStringList{"target"});

    ::close(fd_);
    writeSibling("newer");
    EXPECT_FALSE(jxfiles::placeFile(fd_, sibling_, path("target"), Place::KeepExisting, error));
    EXPECT_EQ(bytes("target"), "new");
}

TEST(SiblingFile, IsNewEachTimeAndBesideTheTarget)
{
    QTemporaryDir dir;
    const std::string target = dir.filePath("pack.bin").toStdString();
    std::string a, b;
    const int fa = jxfiles::createSibling(target, a);
    const int fb = jxfiles::createSibling(target, b);
    ASSERT_GE(fa, 0);
    ASSERT_GE(fb, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind(target + ".part", 0), 0u) << a;
    struct stat st;
    ASSERT_EQ(::fstat(fa, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    ::close(fa);
    ::close(fb);
}
