#pragma once
// The trigger information block a protocol analyser reports (paGetInfo item 12): 1024 plain
// bytes, valid when the first 32-bit word holds the status tag. Protocol-analyser windows pass it
// through queued connections, so it is a registered meta type.

#include <QMetaType>

#include <cstdint>
#include <cstring>

struct QNP_FW_TRIG_INFO
{
    static constexpr uint32_t kTag = 0x96946217u;
    static constexpr int kWriteOffset = 44, kReadOffset = 46, kFlagsOffset = 48;
    static constexpr uint32_t kMemoryFull = 0x1, kHalted = 0x2;

    uint8_t bytes[1024] = {};

    bool valid() const { return word32(0) == kTag; }
    // Device memory write and read positions (units that wrap at 65536).
    uint16_t writePosition() const { return word16(kWriteOffset); }
    uint16_t readPosition() const { return word16(kReadOffset); }
    uint32_t flags() const { return word32(kFlagsOffset); }

    uint32_t word32(int offset) const
    {
        uint32_t v;
        std::memcpy(&v, bytes + offset, 4);
        return v;
    }
    uint16_t word16(int offset) const
    {
        uint16_t v;
        std::memcpy(&v, bytes + offset, 2);
        return v;
    }
};
static_assert(sizeof(QNP_FW_TRIG_INFO) == 1024, "trigger information record is 1024 bytes");

Q_DECLARE_METATYPE(QNP_FW_TRIG_INFO)
