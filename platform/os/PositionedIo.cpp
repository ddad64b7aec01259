/*
 * Repeats pread and pwrite until the range is done, the file ends or a call fails. One running
 * count advances both the buffer and the file offset, and the descriptor's own file position is
 * neither used nor moved.
 */
#include "platform/os/PositionedIo.h"

#include <cerrno>
#include <unistd.h>

namespace jxos {

size_t ReadAt(int fd, uint64_t offset, void *buffer, size_t length)
{
    auto *p = static_cast<uint8_t *>(buffer);
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, p + done, length - done, static_cast<off_t>(offset + done));
        // An interrupted call moved nothing, so the same piece is asked for again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

bool ReadAllAt(int fd, uint64_t offset, void *buffer, size_t length)
{
    return ReadAt(fd, offset, buffer, length) == length;
}

bool WriteAllAt(int fd, uint64_t offset, const void *data, size_t length, size_t *written)
{
    const auto *p = static_cast<const uint8_t *>(data);
    size_t done = 0;
    bool ok = true;
    while (done < length) {
        const ssize_t n = ::pwrite(fd, p + done, length - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno itself, so the caller would otherwise see a stale
            // one.
            if (n == 0)
                errno = ENOSPC;
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Filled in on failure too, so the caller learns how much was written before it.
    if (written)
        *written = done;
    return ok;
}

} // namespace jxos
