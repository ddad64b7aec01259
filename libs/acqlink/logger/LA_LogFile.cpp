#include "libs/acqlink/logger/LA_LogFile.h"

#include "platform/files/PlaceFile.h"
#include "platform/os/PositionedIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace acqlink {

LA_LogFile::~LA_LogFile() { close(); }

bool LA_LogFile::createNew(const std::string &path)
{
    close();
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd_ < 0)
        return false;
    path_ = path;
    end_ = 0;
    failed_ = diskFull_ = false;
    failure_.clear();
    return true;
}

bool LA_LogFile::openExisting(const std::string &path)
{
    close();
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    struct stat st;
    end_ = ::fstat(fd_, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
    path_ = path;
    failed_ = diskFull_ = false;
    failure_.clear();
    return true;
}

bool LA_LogFile::writeAll(uint64_t offset, const uint8_t *data, size_t length, size_t &done)
{
    done = 0;
    if (jxos::WriteAllAt(fd_, offset, data, length, &done))
        return true;
    noteFailure(errno, length - done);
    return false;
}

void LA_LogFile::noteFailure(int err, size_t wanted)
{
    failed_ = true;
    diskFull_ = err == ENOSPC || err == EFBIG || err == EDQUOT || freeBytesAt(path_) < wanted;
    failure_ = std::strerror(err);
}

size_t LA_LogFile::append(const void *data, size_t length)
{
    if (fd_ < 0 || length == 0)
        return 0;
    size_t done = 0;
    writeAll(end_, static_cast<const uint8_t *>(data), length, done);
    end_ += done;
    return done;
}

bool LA_LogFile::writeAt(uint64_t offset, const void *data, size_t length)
{
    if (fd_ < 0)
        return false;
    size_t done = 0;
    const bool ok = writeAll(offset, static_cast<const uint8_t *>(data), length, done);
    if (offset + done > end_)
        end_ = offset + done;
    return ok;
}

bool LA_LogFile::close()
{
    if (fd_ < 0)
        return true;
    const int r = ::close(fd_);
    fd_ = -1;
    return r == 0;
}

bool LA_LogFile::closeAs(const std::string &to, std::string &error)
{
    if (fd_ < 0) {
        error = "the file " + path_ + " is not open";
        return false;
    }
    const bool placed = jxfiles::placeFile(fd_, path_, to, jxfiles::Place::KeepExisting, error);
    if (!close() && placed) {
        error = "cannot close " + to;
        return false;
    }
    return placed;
}

uint64_t freeBytesAt(const std::string &path)
{
    struct statvfs vfs;
    std::string probe = path;
    if (::statvfs(probe.c_str(), &vfs) != 0) {
        const auto slash = probe.rfind('/');
        probe = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : probe.substr(0, slash);
        if (::statvfs(probe.c_str(), &vfs) != 0)
            return UINT64_MAX;
    }
    return static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

} // namespace acqlink
