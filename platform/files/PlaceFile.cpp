#include "platform/files/PlaceFile.h"

#include "platform/files/SiblingFile.h"
#include "platform/os/PositionedIo.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <vector>

namespace jxfiles {

namespace {

const FileCalls kReal = {::fdatasync, ::fsync, ::link, ::unlink, std::rename};
const FileCalls *g_calls = &kReal;

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string why(const std::string &what, const std::string &path, int err)
{
    return what + " " + path + ": " + std::strerror(err);
}

// Neither call is offered everywhere (some network and FAT file systems): nothing to sync then.
bool syncUnsupported(int err) { return err == EINVAL || err == ENOTSUP || err == EOPNOTSUPP; }

// A file system that has no hard links at all, as opposed to a link that was refused.
bool noHardLinks(int err) { return err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS; }

} // namespace

const FileCalls &realFileCalls() { return kReal; }

void setFileCalls(const FileCalls *calls) { g_calls = calls ? calls : &kReal; }

namespace {

constexpr char kSiblingMark[] = ".part";
constexpr size_t kSiblingTailSize = 6;  // the letters or digits that make each sibling's name its own

// The marks before the tail of a sibling's name: this layer's own, and the one a settings save
// left beside its file when it staged it under ".saving" (each rewrite of the staged file made a
// ".saving.XXXXXX" of its own), which a program ended while saving left behind.
const char *const kStaleMarks[] = {kSiblingMark, ".saving."};

// The target's name of a sibling's name (`target` + a mark + six letters or digits), or "".
std::string targetOfSibling(const std::string &name)
{
    if (name.size() <= kSiblingTailSize)
        return {};
    const size_t tail = name.size() - kSiblingTailSize;
    for (size_t i = tail; i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return {};
    for (const char *mark : kStaleMarks) {
        const size_t size = std::strlen(mark);
        if (tail > size && name.compare(tail - size, size, mark) == 0)
            return name.substr(0, tail - size);
    }
    return {};
}

} // namespace

void removeStaleSiblings(const std::string &target)
{
    const std::string folder = folderOf(target);
    const std::string own = target.substr(target.rfind('/') + 1);
    DIR *dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int dfd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const std::string of = targetOfSibling(name);
        struct stat st {};
        // Only a sibling of this target, or of a file that is there: a name of that form beside
        // nothing it could belong to may be someone else's.
        if (of.empty() || (of != own && (::fstatat(dfd, of.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))))
            continue;
        const int fd = ::openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A sibling that is being written is locked by its writer; one whose writer was killed
        // is not, and nobody will put it in place any more.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dfd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

namespace {

// Six letters or digits for a sibling's name, as mkostemp would put in place of "XXXXXX".
std::string randomTail()
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string tail;
    for (size_t i = 0; i < kSiblingTailSize; ++i)
        tail += kLetters[pick(device)];
    return tail;
}

} // namespace

int createSibling(const std::string &target, std::string &sibling)
{
    removeStaleSiblings(target);
    // The new file takes the place of the one there, so it gets that file's mode (and its group,
    // where this process may give it): a file the user keeps private stays private. A file that
    // is not there yet is created as any new file is, 0666 less the umask (or the folder's
    // default ACL), which the kernel applies when the mode is given at creation.
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string name = target + kSiblingMark + randomTail();
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, replacing ? 0600 : 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Locked for as long as the writer holds it open. Another save's cleaning may have
        // taken the new file between its making and the lock: then it has no name, and another
        // is made. Where the file system has no locks, siblings are never taken as stale.
        struct stat st {};
        if (::flock(fd, LOCK_EX) != 0 || (::fstat(fd, &st) == 0 && st.st_nlink > 0)) {
            if (replacing) {
                // A group this user is not in stays the one the file was made with.
                if (old.st_gid != st.st_gid)
                    (void)!::fchown(fd, uid_t(-1), old.st_gid);
                ::fchmod(fd, old.st_mode & 0777);
            }
            sibling = name;
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

bool writeWholeFile(const std::string &target, const void *data, size_t size, std::string &error)
{
    error.clear();
    SiblingFile sibling(target);
    if (sibling.fd() < 0) {
        error = why("cannot create a file beside", target, errno);
        return false;
    }
    if (!jxos::WriteAllAt(sibling.fd(), 0, data, size)) {
        error = why("cannot write", sibling.path(), errno);
        return false;
    }
    return sibling.place(error);
}

bool syncFolderOf(const std::string &path)
{
    const int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = g_calls->fsync(fd) == 0 || syncUnsupported(errno);
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

bool placeFile(int fd, const std::string &from, const std::string &to, Place how, std::string &error)
{
    error.clear();
    // The name must not reach the disk before the data it names.
    if (g_calls->fdatasync(fd) != 0 && !syncUnsupported(errno)) {
        error = why("cannot write to the disk:", from, errno);
        return false;
    }
    if (how == Place::Replace) {
        if (g_calls->rename(from.c_str(), to.c_str()) != 0) {
            error = why("cannot move", from, errno) + " (to " + to + ")";
            return false;
        }
    } else if (g_calls->link(from.c_str(), to.c_str()) == 0) {
        if (g_calls->unlink(from.c_str()) != 0) {
            error = why("the file is at " + to + ", but cannot remove", from, errno);
            syncFolderOf(to);
            return false;
        }
    } else {
        const int err = errno;
        if (!noHardLinks(err)) {
            error = why("cannot move", from, err) + " (to " + to + ")";
            return false;
        }
        if (::access(to.c_str(), F_OK) == 0) {
            error = why("cannot move", from, EEXIST) + " (to " + to + ")";
            return false;
        }
        if (g_calls->rename(from.c_str(), to.c_str()) != 0) {
            error = why("cannot move", from, errno) + " (to " + to + ")";
            return false;
        }
    }
    if (!syncFolderOf(to)) {
        error = why("the file is at " + to + ", but its folder cannot be written to the disk:", folderOf(to), errno);
        return false;
    }
    return true;
}

} // namespace jxfiles
