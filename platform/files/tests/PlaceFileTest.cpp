// Putting a finished file in place: what each mode does to the two names, the order of the
// sync and move calls, and the failures a real file system will not give on demand.
#include "platform/files/PlaceFile.h"

#include "platform/os/PositionedIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
    ::close(fa);
    ::close(fb);
}

namespace {

// Names in the folder, sorted.
std::vector<std::string> namesIn(const QString &folder)
{
    std::vector<std::string> out;
    for (const QString &n : QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        out.push_back(n.toStdString());
    return out;
}

void writeFile(const std::string &path, const std::string &bytes)
{
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
}

// A child that starts a save of `target` and is killed half-way; the name of its sibling.
std::string killedWriter(const std::string &target)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        std::string sibling;
        const int fd = jxfiles::createSibling(target, sibling);
        if (fd >= 0 && jxos::WriteAllAt(fd, 0, "half", 4))
            (void)!::write(pipe[1], sibling.data(), sibling.size());
        ::close(pipe[1]);
        ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    ::close(pipe[1]);
    std::string name;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        name.append(buffer, size_t(n));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? name : std::string();
}

} // namespace

TEST(SiblingFile, WhatAKilledWriterLeftGoesWhenTheFolderIsNextWritten)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    writeFile(folder + "/pack.bin", "old");
    // A save of this process still being written; then two killed ones (each start cleans, so
    // the one whose sibling is to stay comes last), and names of that form the cleaning must not
    // take: no file of the name before ".part" beside it, a folder, tails mkostemp never makes.
    std::string live;
    const int liveFd = jxfiles::createSibling(folder + "/pack.bin", live);
    ASSERT_GE(liveFd, 0);
    const std::string leftByNew = killedWriter(folder + "/new.bin");   // a first save, killed
    const std::string leftByPack = killedWriter(folder + "/pack.bin");
    ASSERT_FALSE(leftByPack.empty());
    ASSERT_FALSE(leftByNew.empty());
    writeFile(folder + "/notes.txt.partAbC123", "mine");
    ASSERT_TRUE(QDir().mkdir(dir.filePath("pack.bin.partDIRxyz")));
    writeFile(folder + "/pack.bin.part12345", "short tail");
    writeFile(folder + "/pack.bin.part1234567", "long tail");
    writeFile(folder + "/pack.bin.part12-456", "not a letter");
    const std::vector<std::string> before = namesIn(dir.path());

    // Another file of the folder is saved: the killed save of pack.bin (which is there) goes.
    std::string error;
    ASSERT_TRUE(jxfiles::writeWholeFile(folder + "/other.bin", "x", 1, error)) << error;
    std::vector<std::string> after = namesIn(dir.path());
    std::vector<std::string> expected = before;
    const auto killed = std::find(expected.begin(), expected.end(), leftByPack.substr(folder.size() + 1));
    ASSERT_NE(killed, expected.end());
    expected.erase(killed);
    expected.insert(std::lower_bound(expected.begin(), expected.end(), "other.bin"), "other.bin");
    EXPECT_EQ(after, expected);

    // new.bin's own next save takes the sibling of its first one, which had nothing beside it.
    ASSERT_TRUE(jxfiles::writeWholeFile(folder + "/new.bin", "new", 3, error)) << error;
    after = namesIn(dir.path());
    EXPECT_EQ(std::count(after.begin(), after.end(), leftByNew.substr(folder.size() + 1)), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), live.substr(folder.size() + 1)), 1) << "still being written";
    EXPECT_EQ(std::count(after.begin(), after.end(), "notes.txt.partAbC123"), 1);
    EXPECT_TRUE(QFileInfo(dir.filePath("pack.bin.partDIRxyz")).isDir());
    ::close(liveFd);
    // Closed without being placed, it is stale too: pack.bin's next save takes it.
    ASSERT_TRUE(jxfiles::writeWholeFile(folder + "/pack.bin", "new", 3, error)) << error;
    after = namesIn(dir.path());
    EXPECT_EQ(std::count(after.begin(), after.end(), live.substr(folder.size() + 1)), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), "pack.bin.part12345"), 1);
}

TEST(SiblingFile, AWholeFileReplacesTheOldOneOrLeavesItAsItWas)
{
    QTemporaryDir dir;
    const std::string target = dir.filePath("report.csv").toStdString();
    std::string error;
    ASSERT_TRUE(jxfiles::writeWholeFile(target, "first", 5, error)) << error;
    ASSERT_TRUE(jxfiles::writeWholeFile(target, "second", 6, error)) << error;
    QFile f(QString::fromStdString(target));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "second");
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"report.csv"});
    EXPECT_FALSE(jxfiles::writeWholeFile(dir.filePath("no/such/report.csv").toStdString(), "x", 1, error));
    EXPECT_NE(error.find("cannot create a file beside"), std::string::npos) << error;
}

// A settings save once staged its file under ".saving" and rewrote that through a sibling of its
// own, "<file>.saving.XXXXXX", which a kill while it was being put in place left behind.
TEST(SiblingFile, WhatAKilledSettingsSaveLeftGoesWhenTheFolderIsNextWritten)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    writeFile(folder + "/SystemEnv.kzr", "[Language]\r\n0;\r\n");
    writeFile(folder + "/SystemEnv.kzr.saving.xQzTbA", "[Language]\r\n1;\r\n");
    writeFile(folder + "/SystemEnv.kzr.saving.Ab3De9", "[Language]\r\n");
    // Beside nothing of the name before ".saving.", or not of that form: maybe someone else's.
    writeFile(folder + "/notes.txt.saving.AbC123", "mine");
    writeFile(folder + "/SystemEnv.kzr.saving.AbC12", "short tail");

    std::string error;
    ASSERT_TRUE(jxfiles::writeWholeFile(folder + "/report.csv", "x", 1, error)) << error;
    const std::vector<std::string> expected = {"SystemEnv.kzr", "SystemEnv.kzr.saving.AbC12", "notes.txt.saving.AbC123",
                                               "report.csv"};
    EXPECT_EQ(namesIn(dir.path()), expected);
}

namespace {

// The process's umask for as long as it lives.
class Umask
{
public:
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

mode_t modeOf(const std::string &path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

} // namespace

// A saved file is as private as the user made it: a new one as the umask says, one that is
// replaced as it was, whatever the umask.
TEST(SiblingFile, ASavedFileKeepsTheModeOfTheOneItReplacesOrTakesTheUmask)
{
    struct Case
    {
        mode_t umask;
        int before;   // the mode of the file there before, or -1 for none
        mode_t after;
    };
    const Case cases[] = {
        {077, -1, 0600}, {022, -1, 0644}, {002, -1, 0664}, {027, -1, 0640},
        {022, 0600, 0600}, {077, 0640, 0640}, {000, 0600, 0600}, {077, 0755, 0755}, {022, 0444, 0444},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::oct << "umask " << c.umask << ", before " << c.before);
        QTemporaryDir dir;
        const std::string target = dir.filePath("report.csv").toStdString();
        if (c.before >= 0) {
            writeFile(target, "old");
            ASSERT_EQ(::chmod(target.c_str(), mode_t(c.before)), 0);
        }
        std::string error;
        {
            Umask mask(c.umask);
            ASSERT_TRUE(jxfiles::writeWholeFile(target, "new", 3, error)) << error;
        }
        EXPECT_EQ(modeOf(target), c.after);
        // And the next save over it keeps what it has now.
        ASSERT_TRUE(jxfiles::writeWholeFile(target, "newer", 5, error)) << error;
        EXPECT_EQ(modeOf(target), c.after);
    }
}

// The group of the file replaced stays, where this process may give it: root may give any, and
// another user only a group of their own.
TEST(SiblingFile, ASavedFileKeepsTheGroupOfTheOneItReplaces)
{
    gid_t other = gid_t(-1);
    if (::geteuid() == 0) {
        other = ::getegid() == 65534 ? 65533 : 65534;
    } else {
        std::vector<gid_t> groups(size_t(std::max(::getgroups(0, nullptr), 0)));
        groups.resize(size_t(std::max(::getgroups(int(groups.size()), groups.data()), 0)));
        for (gid_t g : groups)
            if (g != ::getegid())
                other = g;
    }
    if (other == gid_t(-1))
        GTEST_SKIP() << "this user is in no group but the one new files get";
    QTemporaryDir dir;
    const std::string target = dir.filePath("wave.bin").toStdString();
    writeFile(target, "old");
    ASSERT_EQ(::chown(target.c_str(), uid_t(-1), other), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    std::string error;
    ASSERT_TRUE(jxfiles::writeWholeFile(target, "new", 3, error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, other);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}
