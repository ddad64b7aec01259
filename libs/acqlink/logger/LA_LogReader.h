// The library's reader object for finished logger files: sequential reading, part look-up and
// split-off, the damage check and the repair. Counts and sizes read from a file are checked
// against the bytes the file holds before they are used.
#pragma once

#include "libs/acqlink/logger/LA_LogFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace acqlink {

enum LA_LogCheckCode : int32_t {
    LogAllGood = 0,
    LogInvalidHandle = 1,
    LogBrokenHeader = 2,
    LogBrokenUserParam = 3,
    LogBrokenRawData = 4,
    LogBrokenSplitInfo = 5,
    LogFileNotExist = 6,
    LogDiskFull = 7,
    LogCopyFail = 8,
    LogIncorrectMark = 9,
    LogIncorrectVerifyCode = 10,
};

// Parts of 3,000,000,000 bytes (decimal) in a repaired file.
constexpr uint64_t kRepairPartSize = 3000000000ull;

// The text of a check or repair code; "No such Error Code" outside 0-10.
const char *logCheckText(int32_t code);

class LA_LogReader
{
public:
    LA_LogReader() = default;
    ~LA_LogReader();
    LA_LogReader(const LA_LogReader &) = delete;
    LA_LogReader &operator=(const LA_LogReader &) = delete;

    // Sequential reading of one open file.
    bool openFile(const char *path);   // null closes
    int32_t readHeader(void *buffer, int32_t length);
    int32_t readUserParam(void *buffer, int32_t length);
    int32_t readData(void *buffer, int32_t length);

    int32_t splitBaseSize = -1;

    bool splitFileInfo(const char *path, int32_t part, void *result);
    bool splitFileRead(const char *path, int32_t part, void *buffer, int32_t length);
    int64_t splitFile(const char *source, const char *target, int32_t part);

    bool isCorrupted(const char *path, int32_t &code);
    bool repair(const char *source, const char *target, int32_t &code, double &progress);

private:
    int fd_ = -1;
    uint64_t readPos_ = 0;
};

// Header, size and split table of a file, read with every length bounded by the file size.
struct LogFileLayout
{
    LA_LOG_HEADER header;
    uint64_t fileSize = 0;
    uint64_t rawStart = 0;     // 152 + user-parameter length
    uint64_t splitStart = 0;   // rawStart + raw-data length
};

// Reads and checks the header of an open file; false when it is short or not valid.
bool readLayout(int fd, LogFileLayout &layout);
// Entry `part` of the split table after the base-size adjustment; false when the table or the
// part lies outside the file or the raw data.
bool lookupPart(int fd, const LogFileLayout &layout, int32_t baseSize, int32_t part, LA_LOG_SPLIT_INFO &out);

} // namespace acqlink
