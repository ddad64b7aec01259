/*
 * Runs a save function in a forked child whose folder has little room left, and reports the
 * folder's files before and after. The child prepares the folder first, then limits it by
 * shrinking a private tmpfs or, failing that, by a file-size limit, and only then saves. Its
 * results come back over a pipe as length-prefixed fields, which the parent reads in the order
 * they were written: kind, files before, outcome, files after.
 */
#include "testing/fulldisk/FullDisk.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace jxtest {

namespace fs = std::filesystem;

namespace {

constexpr uint64_t kPage = 4096;
constexpr uint64_t kPrepareRoom = 64ull << 20;   // the tmpfs while the old files are written

// Length-prefixed fields on the pipe from the child.
void put(std::string &out, const std::string &field)
{
    out += std::to_string(field.size());
    out += ':';
    out += field;
}

// The length says where a field ends, so its bytes may hold colons or zeros: "3:a:b" gives "a:b"
// and moves pos on by 5. A length beyond the remaining input is refused, and pos then stays where
// it was.
bool take(const std::string &in, size_t &pos, std::string &field)
{
    const size_t colon = in.find(':', pos);
    if (colon == std::string::npos)
        return false;
    const unsigned long long n = std::strtoull(in.c_str() + pos, nullptr, 10);
    if (n > in.size() - colon - 1)
        return false;
    field.assign(in, colon + 1, n);
    pos = colon + 1 + n;
    return true;
}

void putImage(std::string &out, const FolderImage &image)
{
    put(out, std::to_string(image.size()));
    for (const auto &[name, bytes] : image) {
        put(out, name);
        put(out, bytes);
    }
}

bool takeImage(const std::string &in, size_t &pos, FolderImage &image)
{
    std::string count;
    if (!take(in, pos, count))
        return false;
    for (unsigned long n = std::stoul(count); n > 0; --n) {
        std::string name, bytes;
        if (!take(in, pos, name) || !take(in, pos, bytes))
            return false;
        image[name] = std::move(bytes);
    }
    return true;
}

// A tmpfs over `folder`, seen by this process (and its children) only.
bool mountTmpfs(const std::string &folder)
{
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0)
        return false;
    // A new namespace can still share mount events with the one it was copied from. Making every
    // mount private first keeps the tmpfs from showing up outside, so this has to come before the
    // mount.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    const std::string size = "size=" + std::to_string(kPrepareRoom) + ",mode=0700";
    return ::mount("jxfulldisk", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
}

// Shrinks the tmpfs to what the old files use plus the room.
bool shrinkTmpfs(const std::string &folder, uint64_t room)
{
    struct statvfs vfs;
    if (::statvfs(folder.c_str(), &vfs) != 0)
        return false;
    const uint64_t used = static_cast<uint64_t>(vfs.f_blocks - vfs.f_bfree) * vfs.f_frsize;
    // The room is rounded up to whole pages: 5000 bytes become 8192, on top of what the old files
    // use.
    const uint64_t size = used + (room + kPage - 1) / kPage * kPage;
    // A tmpfs takes size=0 as no limit at all, so an empty folder with no room gets one page
    // instead.
    const std::string options = "size=" + std::to_string(size > 0 ? size : kPage);
    return ::mount("jxfulldisk", folder.c_str(), "tmpfs", MS_REMOUNT, options.c_str()) == 0;
}

bool limitFileSize(uint64_t room)
{
    // By default the signal ends a process that writes past the limit; ignored, it lets the write
    // fail with EFBIG, which the save can then handle. The limit holds for each file, not for
    // their sum, and does not touch the report's pipe.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim;
    if (::getrlimit(RLIMIT_FSIZE, &lim) != 0)
        return false;
    lim.rlim_cur = static_cast<rlim_t>(room);
    return ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
}

bool writeAll(int fd, const std::string &bytes)
{
    size_t done = 0;
    // A pipe may accept only part of a long report, so the rest is offered again from where the
    // last write stopped.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Never returns, so the parent's clean-up does not run twice; _exit also skips the exit handlers
// inherited from the parent. The alarm ends a save that hangs, and the parent then sees a child
// that did not exit normally.
[[noreturn]] void child(int out, const std::string &folder, const FullDiskOptions &options,
                        const std::function<void(const std::string &)> &prepare,
                        const std::function<std::string(const std::string &)> &save)
{
    ::alarm(options.timeLimitSeconds);
    const bool tmpfs = options.allowTmpfs && mountTmpfs(folder);
    prepare(folder);
    std::string report;
    put(report, tmpfs ? "tmpfs" : "limit");
    putImage(report, imageOf(folder));
    // A tmpfs that cannot be shrunk leaves the limit to do the work.
    const bool full = (tmpfs && shrinkTmpfs(folder, options.room)) || limitFileSize(options.room);
    // With neither limit in force the save is not tried, since its result would say nothing about
    // a full disk.
    if (!full)
        ::_exit(3);
    put(report, save(folder));
    putImage(report, imageOf(folder));
    ::_exit(writeAll(out, report) ? 0 : 4);
}

} // namespace

const char *kindName(FullDiskKind kind) { return kind == FullDiskKind::SmallTmpfs ? "tmpfs" : "file-size limit"; }

std::function<void(const std::string &)> oldFile(const std::string &name, const std::string &bytes)
{
    return [name, bytes](const std::string &folder) {
        std::ofstream out(folder + "/" + name, std::ios::binary);
        out.write(bytes.data(), std::streamsize(bytes.size()));
    };
}

// Files are keyed by their path relative to the folder, so images taken before and after compare
// directly. Empty files are kept with empty bytes, folders are left out, and an error in the walk
// ends it with what was read so far.
FolderImage imageOf(const std::string &folder)
{
    FolderImage image;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file())
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        image[fs::relative(it->path(), folder).string()] = bytes.str();
    }
    return image;
}

FullDiskRun runOnFullDisk(const FullDiskOptions &options, const std::function<void(const std::string &)> &prepare,
                          const std::function<std::string(const std::string &)> &save)
{
    FullDiskRun run;
    std::string pattern = (fs::temp_directory_path() / "fulldisk-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so the pattern must be a modifiable string.
    if (!::mkdtemp(pattern.data()))
        return run;
    const std::string folder = pattern;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return run;
    std::fflush(nullptr);   // nothing buffered is written twice
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        child(pipeFds[1], folder, options, prepare, save);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buffer[65536];
    // Reads until the child's end of the pipe closes, which is why the parent has closed its own
    // copy. Waiting for the child first would block both once a report outgrew the pipe.
    for (ssize_t n; pid > 0 && (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0)
            break;
        report.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    const bool exited = pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::error_code ec;
    // This clears files written under the file-size limit; a tmpfs has already gone with the
    // child's namespace.
    fs::remove_all(folder, ec);

    size_t pos = 0;
    std::string kind;
    // A report cut short can leave part of the images filled in, so ran is set only once every
    // field has been read.
    if (exited && take(report, pos, kind) && takeImage(report, pos, run.before) && take(report, pos, run.outcome)
        && takeImage(report, pos, run.after)) {
        run.ran = true;
        run.kind = kind == "tmpfs" ? FullDiskKind::SmallTmpfs : FullDiskKind::FileSizeLimit;
    }
    return run;
}

} // namespace jxtest
