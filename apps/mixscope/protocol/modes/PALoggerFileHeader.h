#pragma once
// The 160-byte header of a protocol-logger part file. A part is the window's settings section
// (the user-parameter block), this header, then the first device's raw stream as the run time
// delivered it. Little-endian; dates and times are local wall-clock values.
//
// The reader is the one check a logger file passes: the capture's logger page keeps its header
// through it, and opening a logger file asks the same question of the 160 bytes it read.

#include <QDateTime>

#include <array>
#include <cstddef>
#include <cstdint>

class PALoggerFileHeader
{
public:
    static constexpr int kSize = 160;
    static constexpr uint16_t kMark = 5894;
    static constexpr char kMagic[] = "Mirel Logger File V01\n";   // written with its zero byte

    // Field offsets from the start of the header.
    static constexpr int kHeaderSize = 0;      // u32: 160
    static constexpr int kMagicText = 4;       // 23 bytes
    static constexpr int kFormatMark = 36;     // u16: 5894
    static constexpr int kZero38 = 38;         // u16
    static constexpr int kEndDay = 40;         // i64: Julian day
    static constexpr int kEndMs = 48;          // i32: milliseconds since midnight
    static constexpr int kStartDay = 56;       // i64
    static constexpr int kStartMs = 64;        // i32
    static constexpr int kProtocolId = 68;     // u32
    static constexpr int kZero72 = 72;         // u64
    static constexpr int kZero80 = 80;         // u32
    static constexpr int kPartNumber = 84;     // u32: 0 for the first part of a capture
    static constexpr int kFileSize = 88;       // u64: head area and data, at the finish

    PALoggerFileHeader() { m_bytes.fill(0); }

    // The reader: true when length bytes hold a header (at least 160 bytes, format mark 5894),
    // which is then copied into *out (when given). Nothing else is asked of the bytes.
    static bool Read(const uint8_t *bytes, size_t length, PALoggerFileHeader *out);

    // A new part: start stamped and, with full, the whole header written afresh (size, magic,
    // mark, protocol id); the part number is kept either way.
    void Reset(bool full, uint32_t protocolId, const QDateTime &start);
    void StampEnd(const QDateTime &end, int64_t fileSize);
    void SetPartNumber(uint32_t n) { put<uint32_t>(kPartNumber, n); }

    uint32_t HeaderSize() const { return get<uint32_t>(kHeaderSize); }
    uint16_t FormatMark() const { return get<uint16_t>(kFormatMark); }
    uint32_t ProtocolId() const { return get<uint32_t>(kProtocolId); }
    uint32_t PartNumber() const { return get<uint32_t>(kPartNumber); }
    uint64_t FileSize() const { return get<uint64_t>(kFileSize); }
    // Invalid when the stored day or time is out of range.
    QDateTime Start() const { return dateTime(kStartDay, kStartMs); }
    QDateTime End() const { return dateTime(kEndDay, kEndMs); }

    const uint8_t *Bytes() const { return m_bytes.data(); }

private:
    template <typename T>
    T get(int offset) const
    {
        uint64_t v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v |= uint64_t(m_bytes[size_t(offset) + i]) << (8 * i);
        return T(v);
    }
    template <typename T>
    void put(int offset, T v)
    {
        for (size_t i = 0; i < sizeof(T); ++i)
            m_bytes[size_t(offset) + i] = uint8_t(uint64_t(v) >> (8 * i));
    }
    void stamp(int dayOffset, int msOffset, const QDateTime &when);
    QDateTime dateTime(int dayOffset, int msOffset) const;

    std::array<uint8_t, kSize> m_bytes;
};
