// Layout of the stream-to-disk logger file: header, the caller's parameter block, the raw data,
// then one split entry per part. All numbers little-endian.
#pragma once

#include <cstdint>
#include <cstring>

namespace acqlink {

#pragma pack(push, 1)

struct LA_LOG_HEADER
{
    uint32_t headerSize;        // 152
    char signature[24];         // "Mirel LA Logger File V01", no terminator
    uint8_t lineFeed;           // 0x0A
    uint8_t zero29;
    uint8_t zero30[6];
    uint16_t verifyCode;        // 6150
    uint8_t zero38[2];
    uint64_t endTime;           // seconds since 1970, when the last part was closed
    uint64_t startTime;         // seconds since 1970, when the file was created
    uint32_t protocolId;        // firmware mode when logging started
    uint32_t modelId;
    uint32_t averageRate;       // bytes per second since the start
    uint8_t zero68[4];
    uint64_t rawLength;         // raw-data bytes
    uint16_t progress;          // percent
    uint8_t zero82[2];
    uint32_t partNumber;        // split-off files only
    uint64_t partSize;          // split-off files only
    uint32_t splitCount;        // split entries after the raw data
    uint8_t zero100[48];
    uint32_t userParamLength;   // bytes of the caller's block after the header
};

struct LA_LOG_SPLIT_INFO
{
    uint64_t endTime;           // seconds since 1970
    uint64_t startTime;
    uint64_t size;              // raw-data bytes in the part
    uint64_t offset;            // first byte of the part within the raw data
};

#pragma pack(pop)

static_assert(sizeof(LA_LOG_HEADER) == 152, "logger header is 152 bytes");
static_assert(sizeof(LA_LOG_SPLIT_INFO) == 32, "split entry is 32 bytes");

constexpr uint32_t kLogHeaderSize = 152;
constexpr uint16_t kLogVerifyCode = 6150;
constexpr char kLogSignature[] = "Mirel LA Logger File V01";
constexpr size_t kLogMarkLength = 20;   // "Mirel LA Logger File"

// A fresh header: size, signature with line feed, verify code and the parameter length.
inline LA_LOG_HEADER makeLogHeader(uint32_t userParamLength)
{
    LA_LOG_HEADER h;
    std::memset(&h, 0, sizeof h);
    h.headerSize = kLogHeaderSize;
    std::memcpy(h.signature, kLogSignature, sizeof h.signature);
    h.lineFeed = 0x0A;
    h.verifyCode = kLogVerifyCode;
    h.userParamLength = userParamLength;
    return h;
}

inline bool logHeaderValid(const LA_LOG_HEADER &h)
{
    return h.headerSize == kLogHeaderSize && h.verifyCode == kLogVerifyCode;
}

} // namespace acqlink
