#include "plugins/framework/report/Utf8File.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/format/ValueFormat.h"

#include <atomic>
#include <cstdint>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

bool IsUtf8(const char *bytes, size_t length)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes);
    size_t i = 0;
    while (i < length) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra;
        uint32_t cp;
        if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + size_t(extra) >= length)
            return false;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = p[i + size_t(k)];
            if (c < 0x80 || c > 0xBF)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (extra == 2 && (cp < 0x800 || (b == 0xED && (p[i + 1] & 0x20))))
            return false;
        if (extra == 3 && (cp < 0x10000 || cp >= 0x110000))
            return false;
        i += size_t(extra) + 1;
    }
    return true;
}

int Utf8FOpen(FILE **stream, const char *name, const char *mode)
{
    if (!stream || !name || !mode)
        return EINVAL;
    *stream = std::fopen(name, mode);
    return *stream ? 0 : errno;
}

int Utf8DeleteFile(const char *name)
{
    return name && ::unlink(name) == 0 ? 1 : 0;
}

int Utf8OpenExisting(const char *name)
{
    return name ? ::open(name, O_RDWR | O_CLOEXEC) : -1;
}

bool Utf8FileExists(const char *name)
{
    struct stat st;
    return name && ::stat(name, &st) == 0;
}

bool MakeTempFileName(char *text, size_t size)
{
    static std::atomic<long> counter{0};
    char folder[260] = {};
    if (!GetMsgInfo(0, folder) || folder[0] == 0)
        return false;
    std::string name;
    do {
        const long n = ++counter;
        const long long ms = static_cast<long long>(std::time(nullptr)) * 1000;
        name = std::string(folder) + "Jx" + std::to_string(ms) + "_" + std::to_string(n) + ".tmp";
    } while (Utf8FileExists(name.c_str()));
    CopyText(text, size, name.c_str());
    return true;
}
