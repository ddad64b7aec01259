#pragma once
// What the fuzz targets share: a private scratch folder for the readers that take a path, and
// quiet Qt warnings (a reader refusing a hostile file may warn on every input).

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzz {

// A folder of this process under $TMPDIR, else in memory (/dev/shm: some targets write a file
// per input), else /tmp. Made on first use and removed at a normal exit; a run that is killed
// leaves it to the system's cleaning.
inline const std::string &ScratchFolder()
{
    static const std::string folder = [] {
        const char *base = std::getenv("TMPDIR");
        std::string root = base && *base ? base : ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string pattern = root + "/jxfuzz.XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    static const int cleanup = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    (void)cleanup;
    return folder;
}

inline std::string ScratchPath(const char *name)
{
    return ScratchFolder() + "/" + name;
}

// Replaces the file at path with the bytes.
inline void WriteFile(const std::string &path, const uint8_t *data, size_t size)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    if (size && std::fwrite(data, 1, size, f) != size)
        std::abort();
    std::fclose(f);
}

inline void QuietQt()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

} // namespace fuzz
