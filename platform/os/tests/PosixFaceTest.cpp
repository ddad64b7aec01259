// The layer's face without Qt: temporary folder, module folders, whole-range positioned I/O and
// process start times.
#include "platform/os/ModuleFolder.h"
#include "platform/os/ModulePath.h"
#include "platform/os/PositionedIo.h"
#include "platform/os/ProcessStartTime.h"
#include "platform/os/RuntimeFolder.h"
#include "platform/os/TempFolder.h"

#include "testing/fulldisk/FullDisk.h"
#include "testing/python/RunPython.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Sets TMPDIR (null: unsets it) for the life of the object.
class TmpDirVariable
{
public:
    // Remembers the present value before changing it, so that the destructor can put it back.
    explicit TmpDirVariable(const char *value)
    {
        const char *old = std::getenv("TMPDIR");
        had_ = old != nullptr;
        // The text is copied because setenv() may invalidate the pointer that getenv() returned.
        if (had_)
            old_ = old;
        value ? ::setenv("TMPDIR", value, 1) : ::unsetenv("TMPDIR");
    }
    // An absent variable is unset again and not set to "", since code may tell the two apart.
    ~TmpDirVariable() { had_ ? ::setenv("TMPDIR", old_.c_str(), 1) : ::unsetenv("TMPDIR"); }

private:
    bool had_ = false;
    std::string old_;
};

// Sets an environment variable (null: unsets it) for the life of the object.
class EnvVariable
{
public:
    // The name is copied because the destructor needs it again after the caller's text may be
    // gone.
    EnvVariable(const char *name, const char *value) : name_(name)
    {
        const char *old = std::getenv(name);
        had_ = old != nullptr;
        if (had_)
            old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvVariable() { had_ ? ::setenv(name_.c_str(), old_.c_str(), 1) : ::unsetenv(name_.c_str()); }

private:
    std::string name_;
    bool had_ = false;
    std::string old_;
};

// Makes bytes that depend only on their index, so a shorter pattern is the start of a longer one.
// i * 7 alone would repeat every 256 bytes; adding i >> 8 makes neighbouring blocks differ: byte 0
// is 0 and byte 256 is 1.
std::vector<uint8_t> pattern(size_t n)
{
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = uint8_t(i * 7 + (i >> 8));
    return bytes;
}

} // namespace

TEST(TempFolder, FollowsTmpdirAndFallsBackToTmp)
{
    const struct
    {
        const char *tmpdir;
        const char *folder;
    } cases[] = {
        {nullptr, "/tmp"}, {"", "/tmp"}, {"/var/scratch", "/var/scratch"}, {"/var/scratch//", "/var/scratch"}, {"/", "/"},
    };
    for (const auto &c : cases) {
        // Lives for one round of the loop, so each case starts from the original environment.
        TmpDirVariable set(c.tmpdir);
        EXPECT_EQ(jxos::TempFolder(), c.folder) << (c.tmpdir ? c.tmpdir : "(unset)");
    }
}

TEST(RuntimeFolder, APrivateRuntimeFolderElseAPrivateOneOfTheUserInTheTemporaryFolder)
{
    // PrivateSlash names the same folder as Private with "/" added, and the answer must come back
    // without it.
    enum Runtime { Unset, Empty, Private, PrivateSlash, Open, Missing };
    enum Fallback { None, Made, MadeOpen, Link, File, Foreign };
    // Nothing stands for an empty result together with a reason.
    enum Answer { TheRuntime, TheFallback, Nothing };
    const struct
    {
        const char *name;
        Runtime runtime;    // XDG_RUNTIME_DIR
        // With Made and create false, a look-up must find a folder that was made earlier.
        Fallback fallback;  // what lies at the fall-back's place beforehand
        bool create;
        Answer answer;
        const char *why;    // in the reason of an empty answer, with the fall-back's path
    } cases[] = {
        {"private runtime", Private, None, true, TheRuntime, ""},
        {"with a slash", PrivateSlash, None, true, TheRuntime, ""},
        {"unset", Unset, None, true, TheFallback, ""},
        {"empty", Empty, None, true, TheFallback, ""},
        {"open runtime", Open, None, true, TheFallback, ""},
        {"missing runtime", Missing, Made, false, TheFallback, ""},
        {"not made on a look-up", Unset, None, false, Nothing, "No such file"},
        {"fall-back open", Open, MadeOpen, true, Nothing, "is open to other users (mode 0755)"},
        {"fall-back a link", Unset, Link, true, Nothing, "is not a folder"},
        {"fall-back a file", Unset, File, true, Nothing, "is not a folder"},
        {"fall-back of another user", Unset, Foreign, true, Nothing, "belongs to another user (uid 65534)"},
    };
    for (const auto &c : cases) {
        if (c.fallback == Foreign && ::geteuid() != 0) {
            std::printf("[ SKIPPED  ] \"%s\": only root can give a folder to another user\n", c.name);
            continue;
        }
        // Each case gets fresh folders, so a fall-back made in one cannot help the next.
        QTemporaryDir base;
        ASSERT_TRUE(base.isValid());
        const std::string root = base.path().toStdString();
        const std::string runtime = root + "/run", open = root + "/open", tmp = root + "/tmp";
        ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
        // chmod() sets the mode exactly, whereas the mode given to mkdir() is cut by the umask.
        ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(tmp.c_str(), 0700), 0);
        // Builds the path by the same rule as the code under test, from the temporary folder and
        // the effective user id.
        const std::string fallback = tmp + "/jxremote-" + std::to_string(::geteuid());
        switch (c.fallback) {
        case None: break;
        case Made: ASSERT_EQ(::mkdir(fallback.c_str(), 0700), 0); break;
        case MadeOpen:
            ASSERT_EQ(::mkdir(fallback.c_str(), 0700), 0);
            ASSERT_EQ(::chmod(fallback.c_str(), 0755), 0);
            break;
        // The link leads to a private folder that would pass if it were followed, so the refusal
        // shows that the link itself is examined.
        case Link: ASSERT_EQ(::symlink(runtime.c_str(), fallback.c_str()), 0); break;
        // If open() fails, close() gets -1 and fails as well, so one assertion covers both calls.
        case File: ASSERT_EQ(::close(::open(fallback.c_str(), O_CREAT | O_WRONLY, 0600)), 0); break;
        case Foreign:
            ASSERT_EQ(::mkdir(fallback.c_str(), 0700), 0);
            // The mode stays 0700, so the owner alone is the ground for refusal.
            ASSERT_EQ(::chown(fallback.c_str(), 65534, 65534), 0);
            break;
        }
        const std::string runtimeValue = c.runtime == Empty          ? std::string()
                                         : c.runtime == PrivateSlash ? runtime + "/"
                                         : c.runtime == Open         ? open
                                         : c.runtime == Missing      ? root + "/missing"
                                                                     : runtime;
        // Unset passes null, which removes the variable, while Empty passes "".
        EnvVariable setRuntime("XDG_RUNTIME_DIR", c.runtime == Unset ? nullptr : runtimeValue.c_str());
        // Declared after the temporary folder and so destroyed before it: the variables are
        // restored before the folders they name are deleted.
        TmpDirVariable setTmp(tmp.c_str());
        // A text that is not empty shows whether success really clears the reason.
        std::string why = "untouched";
        const std::string folder = jxos::UserRuntimeFolder(c.create, &why);
        switch (c.answer) {
        case TheRuntime: EXPECT_EQ(folder, runtime) << c.name; break;
        case TheFallback: EXPECT_EQ(folder, fallback) << c.name; break;
        case Nothing: EXPECT_EQ(folder, "") << c.name; break;
        }
        if (c.answer == Nothing) {
            // The reason must name the fall-back's path, also when the runtime folder was refused
            // first.
            EXPECT_NE(why.find(fallback), std::string::npos) << c.name << ": " << why;
            EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
        } else {
            EXPECT_EQ(why, "") << c.name;
        }
        // A fall-back made here is the user's alone.
        struct stat st {};
        // Applies to folders made by the call as well as to the one that lay there before.
        if (c.answer == TheFallback) {
            ASSERT_EQ(::lstat(fallback.c_str(), &st), 0) << c.name;
            EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.name;
            EXPECT_EQ(st.st_mode & 07777, 0700u) << c.name;
        } else if (c.answer == TheRuntime) {
            // A usable runtime folder must end the search before anything is made in the temporary
            // folder.
            EXPECT_NE(::lstat(fallback.c_str(), &st), 0) << c.name << ": a fall-back was made";
        }
    }
}

TEST(ModulePath, ProgramAndModuleFoldersAgreeWithQt)
{
    const std::string program = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath().toStdString();
    EXPECT_EQ(jxos::ProgramFolder(), program);
    // The address of a function linked into the test program must lead to the program's own
    // folder.
    EXPECT_EQ(jxos::ModuleFolderOfAddress(reinterpret_cast<const void *>(&jxos::ProgramFolder)), program);
    EXPECT_EQ(ModuleFolder().toStdString(), program);
    EXPECT_TRUE(jxos::ModuleFolderOfAddress(nullptr).empty());
    // A stack address is valid memory but belongs to no loaded module, unlike the null case above.
    int onTheStack = 0;
    EXPECT_TRUE(jxos::ModuleFilePathOfAddress(&onTheStack).empty());
}

TEST(PositionedIo, RangesAreReadAndWrittenWholeAtTheirOffsets)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = dir.filePath("range.bin").toStdString();
    // The file starts empty, so the write at 4096 leaves a hole before it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    // 3 MiB of patterned bytes, so that a piece put at the wrong offset would show in the
    // comparison.
    const std::vector<uint8_t> bytes = pattern(3 << 20);
    size_t written = 0;
    ASSERT_TRUE(jxos::WriteAllAt(fd, 4096, bytes.data(), bytes.size(), &written));
    EXPECT_EQ(written, bytes.size());

    std::vector<uint8_t> back(bytes.size());
    EXPECT_TRUE(jxos::ReadAllAt(fd, 4096, back.data(), back.size()));
    EXPECT_EQ(back, bytes);
    // The hole before the range reads as zeros; a range past the end comes back short.
    uint8_t head[16];
    EXPECT_TRUE(jxos::ReadAllAt(fd, 0, head, sizeof head));
    EXPECT_EQ(head[0], 0);
    // The range starts 10 bytes before the end and asks for 100, so 10 arrive; ReadAllAt() treats
    // the same shortfall as failure.
    EXPECT_EQ(jxos::ReadAt(fd, 4096 + bytes.size() - 10, back.data(), 100), 10u);
    EXPECT_FALSE(jxos::ReadAllAt(fd, 4096 + bytes.size() - 10, back.data(), 100));
    // At 1 TiB, far past the end of the file, there is nothing to read and the count is 0.
    EXPECT_EQ(jxos::ReadAt(fd, 1ull << 40, back.data(), 100), 0u);
    ::close(fd);

    // A closed descriptor: nothing moves, and the error is kept.
    errno = 0;
    // written still holds the 3 MiB of the first write, so the call must reset it even when it
    // fails at once.
    EXPECT_FALSE(jxos::WriteAllAt(fd, 0, bytes.data(), 16, &written));
    EXPECT_EQ(errno, EBADF);
    EXPECT_EQ(written, 0u);
}

// A disk that fills part-way: the write says so, and how much of the range reached the file.
TEST(PositionedIo, AFullDiskStopsTheWriteAndTellsHowFarItGot)
{
    // 262144 bytes of room against a write of 1048576, so the disk is full after a quarter of the
    // range.
    constexpr uint64_t kRoom = 256 * 1024;
    jxtest::FullDiskOptions options;
    options.room = kRoom;
    options.allowTmpfs = false;   // the limit is exact; a tmpfs rounds up to pages
    const jxtest::FullDiskRun run = jxtest::runOnFullDisk(
        options, [](const std::string &) {},
        [](const std::string &folder) {
            const int fd = ::open((folder + "/big.bin").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            if (fd < 0)
                return std::string("no file");
            const std::vector<uint8_t> bytes = pattern(1 << 20);
            size_t written = 0;
            const bool ok = jxos::WriteAllAt(fd, 0, bytes.data(), bytes.size(), &written);
            // Saved before close(), which may change errno.
            const int err = errno;
            ::close(fd);
            if (ok)
                return std::string("wrote it all");
            // A file-size limit reports EFBIG and a full file system ENOSPC; either one counts as
            // full here.
            if (err != EFBIG && err != ENOSPC)
                return std::string("errno ") + std::to_string(err);
            return "written " + std::to_string(written);
        });
    ASSERT_TRUE(run.ran);
    // The count must equal the room exactly: the part that still fitted is written and reported.
    EXPECT_EQ(run.outcome, "written " + std::to_string(kRoom));
    ASSERT_EQ(run.after.count("big.bin"), 1u);
    // Since bytes depend only on their index, this equals the first quarter of what was offered.
    const std::vector<uint8_t> expected = pattern(kRoom);
    EXPECT_EQ(run.after.at("big.bin"), std::string(expected.begin(), expected.end()));
}

// The start time as Python reads the same record, for this process and a child; a command name
// with blanks and parentheses does not shift the fields; a process that is gone has none.
TEST(ProcessStartTime, AgreesWithPythonAndTellsAChildFromItsParent)
{
    QProcess child;
    // Sleeps far longer than the checks take, so the child is still alive while its record is
    // read.
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(child.waitForStarted());
    const int64_t pids[2] = {int64_t(::getpid()), int64_t(child.processId())};
    for (const int64_t pid : pids) {
        // Splitting after the last ")" skips the command name, whatever it contains. The rest
        // begins with field 3, so index 19 is field 22, the start time.
        const jxtest::PythonRun run = jxtest::RunPython(
            {QStringLiteral("-c"),
             QStringLiteral("import sys; print(open('/proc/%1/stat').read().rsplit(')', 1)[1].split()[19])").arg(pid)});
        ASSERT_TRUE(run.ok()) << run.err.toStdString();
        EXPECT_EQ(ProcessStartTime(pid), run.out.trimmed().toULongLong()) << "process " << pid;
    }
    // Start times are counted in clock ticks, so a child started soon after its parent may share
    // its value.
    EXPECT_GE(ProcessStartTime(pids[1]), ProcessStartTime(pids[0]));
    child.kill();
    // Waiting also collects the child; until then a killed process keeps its record in /proc.
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(ProcessStartTime(pids[1]), 0u);
    EXPECT_EQ(ProcessStartTime(0), 0u);

    // The last ")" ends the name "a) b (c d". After it S has index 0 and the numbers 1 to 18
    // follow, which puts 123456 at index 19.
    const std::string odd = "77 (a) b (c d) S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 123456 19 20\n";
    EXPECT_EQ(ProcessStartTimeFromStat(odd.data(), int64_t(odd.size())), 123456u);
    // The record ends long before the start time, so the answer is 0 and not some earlier field.
    const std::string cut = "77 (x) S 1 2 3";
    EXPECT_EQ(ProcessStartTimeFromStat(cut.data(), int64_t(cut.size())), 0u);
    // Without a ")" there is no place to count fields from; 7 is the length of the text.
    EXPECT_EQ(ProcessStartTimeFromStat("no name", 7), 0u);
}
