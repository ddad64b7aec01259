#pragma once
// The stored layout of a protocol module's parameter block: a 408-byte common header (read by
// the capture set-up for every protocol) followed by the protocol's own settings. The block is
// kept in window files and the settings archive, so the offsets below are a file format.
// Little-endian; at most 40960 bytes.

#include <cstdint>
#include <cstring>

namespace PAParamBlock {

constexpr int kMaxSize = 40960;
constexpr int kHeaderLength = 408;      // the protocol part starts here
constexpr int kOldHeaderLength = 64;    // header of the old layout

constexpr int kSize = 0;                // i32 total size
constexpr int kProtocolId = 4;          // u32
constexpr int kLayoutByte = 9;          // 17 in the current layout
constexpr uint8_t kCurrentLayout = 17;
constexpr int kThreshold134 = 10;       // u16
constexpr int kThreshold2 = 12;         // u16
constexpr int kSelectOption = 15;       // byte
constexpr int kSampleRate = 16;         // u64 Hz
constexpr int kBitRate = 24;            // u32 bit/s
constexpr int kLaSideCapture = 28;      // byte
constexpr int kChannelMask = 32;        // u64
constexpr int kSecondMask = 40;         // u64
constexpr int kOptions = 48;            // byte: low nibble device memory parameter 0
constexpr int kMemoryParams = 49;       // byte
constexpr int kModelFlags = 52;         // u32, written by the settings archive
constexpr int kCaptureOptions = 56;     // byte
constexpr int kTuningOn = 57;           // byte
constexpr int kTuning = 60;             // 180 bytes
constexpr int kLayoutMark = 270;        // u16 2084 in layouts that carry their header length
constexpr uint16_t kMarkValue = 2084;
constexpr int kHeaderLengthField = 272; // u16
constexpr int kDifference = 308;        // i32, last difference record of the capture
constexpr int kSchmittOn = 357;         // byte
constexpr int kChannelThresholds = 360; // 8 x i32

template <typename T>
inline T Get(const uint8_t *block, int offset)
{
    T v;
    std::memcpy(&v, block + offset, sizeof v);
    return v;
}

template <typename T>
inline void Put(uint8_t *block, int offset, T v)
{
    std::memcpy(block + offset, &v, sizeof v);
}

} // namespace PAParamBlock
