#include "sim/cable/TriggerCable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sim {

void TriggerCable::pulse() const
{
    if (!connected())
        return;
    // An appending write of one byte is atomic: two senders never lose an edge.
    const int fd = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const char edge = '1';
    (void)!::write(fd, &edge, 1);
    ::close(fd);
}

uint64_t TriggerCable::edges() const
{
    struct stat st {};
    if (!connected() || ::stat(m_path.c_str(), &st) != 0)
        return 0;
    return uint64_t(st.st_size);
}

} // namespace sim
