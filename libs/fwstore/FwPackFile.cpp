#include "FwPackFile.h"

#include "platform/os/PositionedIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FwPackFile::~FwPackFile()
{
    close();
}

bool FwPackFile::open(const std::string &path)
{
    close();
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close();
        return false;
    }
    return true;
}

void FwPackFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

uint64_t FwPackFile::size() const
{
    struct stat info {};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || info.st_size < 0)
        return 0;
    return static_cast<uint64_t>(info.st_size);
}

bool FwPackFile::holds(uint64_t offset, uint64_t length) const
{
    const uint64_t total = size();
    return offset <= total && length <= total - offset;
}

bool FwPackFile::readAt(uint64_t offset, void *destination, size_t length) const
{
    if (m_fd < 0 || !holds(offset, length))
        return false;
    return jxos::ReadAllAt(m_fd, offset, destination, length);
}
