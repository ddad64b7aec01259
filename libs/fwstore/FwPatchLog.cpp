#include "FwPatchLog.h"

#include "FwOwnedFile.h"
#include "FwPatchList.h"

#include <unistd.h>

std::string fwPatchLogLine(const std::tm &when, const char *message)
{
    char stamp[64];
    const size_t length = std::strftime(stamp, sizeof stamp, "%d/%m/%Y %H:%M:%S", &when);
    return std::string(stamp, length) + " " + message + "\n";
}

void WriteFwPatchLog(const std::string &folder, const char *message)
{
    const int fd = fwOpenOwnedForAppending(folder + FWSTORE_PATCH_LOG_FILE);
    if (fd < 0)
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string line = fwPatchLogLine(local, message);
    // One write: O_APPEND keeps concurrent writers' lines whole.
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}
