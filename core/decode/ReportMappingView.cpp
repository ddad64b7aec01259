/*
 * Turns a report name into a shared-memory object, maps it at its current size and keeps the view
 * until Close, which resets both members so that it can run again.
 */
#include "core/decode/ReportMappingView.h"

#include "common/plugin/PluginExports.h"

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

bool ReportMappingView::Open(const char *name, bool writable)
{
    Close();
    if (!name || !*name)
        return false;
    const std::string object = PluginReportObjectName(name);
    const int fd = ::shm_open(object.c_str(), (writable ? O_RDWR : O_RDONLY) | O_CLOEXEC, 0);
    if (fd < 0)
        return false;
    struct stat st;
    // An empty object is refused here, since mmap rejects length zero. The mapping stays valid
    // after the descriptor is closed.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        const int prot = writable ? PROT_READ | PROT_WRITE : PROT_READ;
        void *view = ::mmap(nullptr, size_t(st.st_size), prot, MAP_SHARED, fd, 0);
        if (view != MAP_FAILED) {
            m_view = static_cast<char *>(view);
            m_size = size_t(st.st_size);
        }
    }
    ::close(fd);
    return m_view != nullptr;
}

void ReportMappingView::Close()
{
    if (m_view)
        ::munmap(m_view, m_size);
    m_view = nullptr;
    m_size = 0;
}

size_t ReportMappingView::TextLength() const
{
    // Without a NUL in the view this gives m_size.
    return m_view ? strnlen(m_view, m_size) : 0;
}
