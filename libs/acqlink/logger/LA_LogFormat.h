// Layout of the stream-to-disk logger file: header, the caller's parameter block, the raw data,
// then one split entry per part. All numbers little-endian.
#pragma once

#include "libs/acqlink/acqlink.h"

#include <cstdint>
#include <cstring>

namespace acqlink {

// The records themselves are part of the library's public face (acqlink.h).
using ::LA_LOG_HEADER;
using ::LA_LOG_SPLIT_INFO;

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
