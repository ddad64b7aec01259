// Runs a save on a disk that is full, in a child process, so that neither the limit nor the
// mount reaches the test program or the tests beside it.
//
// The disk is a tmpfs mounted over the folder in a private mount namespace when the tests run as
// root and the kernel lets them (a real "No space left on device"); elsewhere, or when mounting
// is refused as in many containers, the child may not grow any file past the room (RLIMIT_FSIZE
// with SIGXFSZ ignored, so that writes fail with "File too large"). Both stop a save part-way.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace jxtest {

// The regular files below a folder: path relative to it -> bytes.
using FolderImage = std::map<std::string, std::string>;
FolderImage imageOf(const std::string &folder);

enum class FullDiskKind { SmallTmpfs, FileSizeLimit };

struct FullDiskRun
{
    bool ran = false;            // the child got through both steps and reported (no crash, no hang)
    FullDiskKind kind = FullDiskKind::FileSizeLimit;
    std::string outcome;         // what the save step returned
    FolderImage before, after;   // the folder after the preparation, and after the save
};

struct FullDiskOptions
{
    uint64_t room = 0;               // bytes the save may still write (a tmpfs rounds up to pages)
    bool allowTmpfs = true;          // false: always the file-size limit
    unsigned timeLimitSeconds = 120; // a save that hangs is killed; `ran` is then false
};

// In a fresh folder: `prepare` with room to spare (the old files), then `save` on the full disk.
// Both run in the child; `save` returns what the test wants to know of it (a failure text, "" for
// a failure reported as expected, ...). The folder is removed afterwards.
FullDiskRun runOnFullDisk(const FullDiskOptions &options, const std::function<void(const std::string &)> &prepare,
                          const std::function<std::string(const std::string &)> &save);

const char *kindName(FullDiskKind kind);

// A preparation that writes one old file, `name` in the folder, holding `bytes`.
std::function<void(const std::string &)> oldFile(const std::string &name, const std::string &bytes);

} // namespace jxtest
