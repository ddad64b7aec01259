// One logger file opened for writing: appends at the end mark, rewrites at an offset, and tells
// a failed write apart from a full disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace acqlink {

class LA_LogFile
{
public:
    LA_LogFile() = default;
    ~LA_LogFile();
    LA_LogFile(const LA_LogFile &) = delete;
    LA_LogFile &operator=(const LA_LogFile &) = delete;

    // Creates a new file; fails when the name is taken, so two runs never share a file.
    bool createNew(const std::string &path);
    // Opens an existing file for reading and writing.
    bool openExisting(const std::string &path);
    bool isOpen() const { return fd_ >= 0; }

    // Appends at the end mark; the bytes that reached the file (short on failure).
    size_t append(const void *data, size_t length);
    bool writeAt(uint64_t offset, const void *data, size_t length);
    bool close();
    // Syncs the complete file, gives it the name `to` (never replacing a file there), syncs the
    // folder and closes it; false with `error` saying what failed (the file is closed anyway).
    bool closeAs(const std::string &to, std::string &error);

    uint64_t endMark() const { return end_; }
    bool failed() const { return failed_; }
    bool diskFull() const { return diskFull_; }
    const std::string &failure() const { return failure_; }

private:
    bool writeAll(uint64_t offset, const uint8_t *data, size_t length, size_t &done);
    void noteFailure(int err, size_t wanted);

    int fd_ = -1;
    std::string path_;
    uint64_t end_ = 0;
    bool failed_ = false;
    bool diskFull_ = false;
    std::string failure_;
};

// Bytes available to the caller on the file system holding `path` (a file or a folder);
// UINT64_MAX when it cannot be asked.
uint64_t freeBytesAt(const std::string &path);

} // namespace acqlink
