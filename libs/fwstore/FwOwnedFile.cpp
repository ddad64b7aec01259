#include "FwOwnedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int keepIfOwned(int fd)
{
    struct stat info {};
    if (fd >= 0
        && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()
            || (info.st_mode & S_IWOTH))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

int fwOpenOwnedForReading(const std::string &path)
{
    return keepIfOwned(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

int fwOpenOwnedForAppending(const std::string &path)
{
    return keepIfOwned(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
}
