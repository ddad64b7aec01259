#include "plugins/framework/report/ReportMapping.h"

#include "common/plugin/PluginExports.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

std::string ReportMapping::ObjectName(const char *name)
{
    return PluginReportObjectName(name);
}

int ReportMapping::Create(const char *name, size_t size)
{
    const std::string object = ObjectName(name);
    int fd = ::shm_open(object.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        // A mapping of that name is still there (a host kept it, or a plug-in died): make it anew.
        ::shm_unlink(object.c_str());
        fd = ::shm_open(object.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    }
    if (fd < 0)
        return -1;
    if (::ftruncate(fd, off_t(size)) != 0) {
        ::close(fd);
        ::shm_unlink(object.c_str());
        return -1;
    }
    return fd;
}

void ReportMapping::Close()
{
    if (m_fd >= 0) {
        // Unlink only our own object: a newer report may already carry the same name.
        const std::string object = ObjectName(m_name.c_str());
        struct stat mine, named;
        const int other = ::shm_open(object.c_str(), O_RDONLY | O_CLOEXEC, 0);
        if (other >= 0) {
            if (::fstat(m_fd, &mine) == 0 && ::fstat(other, &named) == 0 && mine.st_ino == named.st_ino &&
                mine.st_dev == named.st_dev)
                ::shm_unlink(object.c_str());
            ::close(other);
        }
        ::close(m_fd);
    }
    m_fd = -1;
}
