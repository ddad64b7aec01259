#include "plugins/dec_qspi/SideFiles.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/Utf8File.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace qspi {

std::string DataFolder()
{
    char folder[261] = {};
    if (!GetMsgInfo(0, folder))
        return std::string();
    folder[260] = 0;
    return folder;
}

bool ReadSideFile(const std::string &path, std::string *text)
{
    FILE *f = nullptr;
    if (Utf8FOpen(&f, path.c_str(), "rb") != 0 || !f)
        return false;
    text->clear();
    char buffer[16384];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text->size() < kSideFileLimit)
        text->append(buffer, n);
    if (text->size() > kSideFileLimit)
        text->resize(kSideFileLimit);
    std::fclose(f);
    return true;
}

void WriteSideFileIfMissing(const std::string &path, const char *text)
{
    // O_EXCL: a file that appears meanwhile, or one the user cannot write, is never replaced.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    const size_t length = std::strlen(text);
    size_t done = 0;
    bool ok = true;
    while (done < length) {
        const ssize_t w = ::write(fd, text + done, length - done);
        if (w <= 0) {
            ok = false;
            break;
        }
        done += size_t(w);
    }
    if (::close(fd) != 0)
        ok = false;
    // A half-written default would be read as the user's table: remove it.
    if (!ok)
        ::unlink(path.c_str());
}

} // namespace qspi
