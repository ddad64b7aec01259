#pragma once
// The report an SDK host asks for instead of the text report (display flag bit 9): one line per
// transaction of named, fixed-size fields with a time stamp, written to
// "<folder>Jx<decoder>_<yyyymmddhhmmss>.bin" when the report closes. daziSDKRdRPTInit reads the
// last file written back (LoadLastSdkReport).
//
// File layout (little-endian):
//   header, 100 bytes:   0 magic "JXSDKRPT", 8 u32 layout version (1), 12 i32 field count,
//                        16 decoder name (16 bytes), 32 u32 line size, 36..95 zero,
//                        96 u32 line count
//   48 field descriptors of 28 bytes: 0 u32 capacity (1344, the descriptors' bytes), 4 name
//                        (16 bytes, NUL-padded), 20 u8 field id, 21..23 zero, 24 i32 data size
//   the lines:           i64 time stamp (sample position), then each field's data in field
//                        order, data size bytes each (the value's low bytes; 0 when not put)

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <string>
#include <vector>

class SdkRecordReport;

namespace SdkReportFile {
constexpr int kHeaderSize = 100;
constexpr int kFields = 48;
constexpr int kDescriptorSize = 28;
constexpr int kDescriptorBytes = kFields * kDescriptorSize; // 1344
constexpr int kNameSize = 16;
constexpr int kLineCountAt = 96;
constexpr uint32_t kVersion = 1;
constexpr char kMagic[8] = {'J', 'X', 'S', 'D', 'K', 'R', 'P', 'T'};
} // namespace SdkReportFile

class SdkReport
{
public:
    // Keeps the block and the local time of opening; always true.
    bool Open(_PLUGINCFG *cfg, int64_t lines);
    // Keeps the folder only when it exists with read and write access, else empties it.
    bool SetFolder(const char *path);
    void SetDecoderName(const char *name);
    // Field 0..47; a name of at most 15 characters.
    bool SetFieldName(int index, const char *name);
    // Field 0..47; a size of at least 1 byte (at most 8: a value is one 64-bit word).
    bool SetFieldDataSize(int index, int size);
    void SetTimestamp(int64_t position);
    // A field of the pending line; a later put of the same field replaces it.
    void PutField(int index, uint64_t value);
    // Ends the pending line; nothing when it has no field.
    void CommitLine();
    // Writes the file (a sibling renamed into place); false when it could not be written.
    bool Close();

    const std::string &FilePath() const { return m_path; }
    int64_t LineCount() const { return int64_t(m_stamps.size()); }

private:
    struct Field {
        std::string name;
        int size = 0;
    };
    int lineSize() const;

    _PLUGINCFG *m_cfg = nullptr;
    std::string m_folder;
    std::string m_name;
    std::string m_path;
    int m_year = 0, m_month = 0, m_day = 0, m_hour = 0, m_minute = 0, m_second = 0;
    Field m_fields[SdkReportFile::kFields];
    int m_fieldCount = 0;
    int64_t m_stamp = 0;
    std::vector<uint64_t> m_pending;
    std::vector<bool> m_put;
    bool m_anyPut = false;
    std::vector<int64_t> m_stamps;
    std::vector<uint8_t> m_lines;
};

// The path of the last report a SdkReport of this library closed (empty: none).
const std::string &LastSdkReportPath();
// Reads a report file into `into`; false (and `into` untouched) when the file is missing,
// short or inconsistent.
bool LoadSdkReport(const std::string &path, SdkRecordReport &into);
