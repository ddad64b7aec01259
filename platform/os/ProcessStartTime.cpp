/*
 * Reads a process's stat record into a fixed buffer and picks the start time out by counting
 * blank-separated fields. Failures at either stage come back as 0.
 */
#include "platform/os/ProcessStartTime.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

uint64_t ProcessStartTimeFromStat(const char *text, int64_t length)
{
    if (!text || length <= 0)
        return 0;
    const char *end = text + length;
    const char *p = end;
    // Searching from the end finds the last parenthesis: in "7 (a) b) S 1" the fields resume at
    // "S", not at "b)".
    while (p > text && p[-1] != ')')
        --p;
    if (p == text)
        return 0;
    // After the name: field 3 (state) on; the start time is field 22.
    int field = 2;
    // The id and the name count as fields 1 and 2, so the first word found here raises the count
    // to 3.
    while (p < end) {
        while (p < end && *p == ' ')
            ++p;
        if (p == end)
            break;
        ++field;
        const char *word = p;
        while (p < end && *p != ' ' && *p != '\n')
            ++p;
        if (field == 22) {
            uint64_t v = 0;
            for (const char *c = word; c < p; ++c) {
                if (*c < '0' || *c > '9')
                    return 0;
                v = v * 10 + uint64_t(*c - '0');
            }
            return v;
        }
        if (p < end && *p == '\n')
            break;
    }
    return 0;
}

uint64_t ProcessStartTime(int64_t pid)
{
    if (pid <= 0)
        return 0;
    char path[48];
    std::snprintf(path, sizeof path, "/proc/%lld/stat", static_cast<long long>(pid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    // The record is one short line; a name of 15 characters keeps it well inside this.
    char text[1024];
    int64_t n = 0;
    for (;;) {
        const ssize_t got = ::read(fd, text + n, sizeof text - size_t(n));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        n += got;
        // A full buffer must end the loop, as the next read would have no room left.
        if (n == int64_t(sizeof text))
            break;
    }
    ::close(fd);
    return ProcessStartTimeFromStat(text, n);
}
