#include "platform/files/PlaceFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

int createSibling(const std::string &target, std::string &sibling)
{
    std::vector<char> name(target.begin(), target.end());
    const char suffix[] = ".partXXXXXX";
    name.insert(name.end(), suffix, suffix + sizeof suffix);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) {
        ::fchmod(fd, 0644);
        sibling.assign(name.data());
    }
    return fd;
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
