#include "libs/acqlink/usb/DiagDump.h"

#include "platform/os/TempFolder.h"

#include <fcntl.h>
#include <unistd.h>

namespace acqlink {

std::string writeDiagnosticDump(const std::vector<uint8_t> &bytes)
{
    const std::string folder = jxos::TempFolder();
    for (int n = 0; n < 100; ++n) {
        const std::string path = folder + "/MirelDump" + (n ? "-" + std::to_string(n) : std::string()) + ".bin";
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;
        const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::close(fd);
        if (ok)
            return path;
        ::unlink(path.c_str());
        return std::string();
    }
    return std::string();
}

} // namespace acqlink
