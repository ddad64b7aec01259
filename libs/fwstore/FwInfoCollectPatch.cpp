// The patch-list side of cFwInfoCollect: external images that replace a mode's firmware.

#include "FwInfoCollect.h"

#include "FwOwnedFile.h"
#include "FwPatchList.h"
#include "FwPatchLog.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kMessageSize = 1000;

// The length of an open file, or -1 when it cannot be represented in a size result.
int64_t fileLength(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size < 0 || info.st_size > INT32_MAX)
        return -1;
    return info.st_size;
}

} // namespace

std::string cFwInfoCollect::patchFolder() const
{
    return m_patchFolder.empty() ? fwPatchFolder() : m_patchFolder;
}

bool cFwInfoCollect::LoadPatchList()
{
    m_patchTable.clear();
    const int fd = fwOpenOwnedForReading(patchFolder() + FWSTORE_PATCH_LIST_FILE);
    if (fd < 0)
        return false;
    std::FILE *list = ::fdopen(fd, "rb");
    if (!list) {
        ::close(fd);
        return false;
    }
    fwReadPatchList(list, m_patchTable);
    std::fclose(list);
    return true;
}

int64_t cFwInfoCollect::externalSize(int32_t uid, bool log)
{
    static const char *const kOperation = "cFwInfoCollect::GetExternalFwSize";
    char message[kMessageSize];
    if (!LoadPatchList())
        return -1;
    const auto listed = m_patchTable.find(uid);
    if (listed == m_patchTable.end()) {
        if (log) {
            std::snprintf(message, sizeof message, "[LOG] %s - UID: %d not found in config.", kOperation, uid);
            WriteFwPatchLog(patchFolder(), message);
        }
        return -1;
    }
    const std::string &path = listed->second;
    const int fd = fwOpenOwnedForReading(path);
    const int64_t length = fd >= 0 ? fileLength(fd) : -1;
    if (fd >= 0)
        ::close(fd);
    if (length < 0) {
        if (log) {
            std::snprintf(message, sizeof message, "[LOG] %s - UID: %d, File path %s not found.", kOperation, uid,
                          path.c_str());
            WriteFwPatchLog(patchFolder(), message);
        }
        return -1;
    }
    if (log) {
        std::snprintf(message, sizeof message, "[LOG] %s - File path %s with size: %d", kOperation, path.c_str(),
                      static_cast<int>(length));
        WriteFwPatchLog(patchFolder(), message);
    }
    return length;
}

bool cFwInfoCollect::GetExternalFwSize(int32_t uid, int32_t &size)
{
    const int64_t length = externalSize(uid, true);
    size = length >= 0 ? static_cast<int32_t>(length) : 0;
    return length >= 0;
}

bool cFwInfoCollect::GetExternalFw(int32_t uid, uint8_t *destination, int32_t capacity, int32_t &size)
{
    size = 0;
    if (!LoadPatchList())
        return false;
    const auto listed = m_patchTable.find(uid);
    if (listed == m_patchTable.end())
        return false;
    const std::string &path = listed->second;
    const int fd = fwOpenOwnedForReading(path);
    if (fd < 0)
        return false;
    const int64_t length = fileLength(fd);
    if (length < 0 || length > capacity) {
        ::close(fd);
        // A file grown past the caller's buffer: refuse rather than overrun it.
        size = length > capacity ? -1 : 0;
        return false;
    }
    int64_t done = 0;
    while (done < length) {
        const ssize_t got = ::read(fd, destination + done, static_cast<size_t>(length - done));
        if (got <= 0)
            break;
        done += got;
    }
    ::close(fd);
    if (done != length)
        return false;
    size = static_cast<int32_t>(length);
    char message[kMessageSize];
    std::snprintf(message, sizeof message, "[LOG] %s - UID: %d, File %s loaded.", "cFwInfoCollect::GetExternalFw", uid,
                  path.c_str());
    WriteFwPatchLog(patchFolder(), message);
    return true;
}
