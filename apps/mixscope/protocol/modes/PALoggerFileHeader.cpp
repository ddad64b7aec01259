/*
 * Reads, fills and stamps the fixed 160-byte logger header held as a raw byte array. Fields go
 * through put and get, which move one byte at a time, so the layout does not depend on the
 * machine's byte order or alignment. Reset starts a part, and StampEnd later adds the end time and
 * file size.
 */
#include "apps/mixscope/protocol/modes/PALoggerFileHeader.h"

#include <cstring>

static_assert(sizeof(PALoggerFileHeader::kMagic) == 23, "the magic text and its zero byte");

bool PALoggerFileHeader::Read(const uint8_t *bytes, size_t length, PALoggerFileHeader *out)
{
    if (!bytes || length < size_t(kSize))
        return false;
    // Low byte first: 5894 is 0x1706, so the file holds 06 then 17.
    const uint16_t mark = uint16_t(bytes[kFormatMark] | (bytes[kFormatMark + 1] << 8));
    if (mark != kMark)
        return false;
    if (out)
        std::memcpy(out->m_bytes.data(), bytes, size_t(kSize));
    return true;
}

void PALoggerFileHeader::Reset(bool full, uint32_t protocolId, const QDateTime &start)
{
    if (full) {
        // Saved first because the fill below wipes it.
        const uint32_t part = PartNumber();
        m_bytes.fill(0);
        put<uint32_t>(kHeaderSize, uint32_t(kSize));
        std::memcpy(m_bytes.data() + kMagicText, kMagic, sizeof kMagic);
        put<uint16_t>(kFormatMark, kMark);
        put<uint64_t>(kZero72, 0);
        put<uint32_t>(kProtocolId, protocolId);
        SetPartNumber(part);
    }
    put<uint32_t>(kZero80, 0);
    put<uint16_t>(kZero38, 0);
    stamp(kStartDay, kStartMs, start);
}

void PALoggerFileHeader::StampEnd(const QDateTime &end, int64_t fileSize)
{
    stamp(kEndDay, kEndMs, end);
    put<uint64_t>(kFileSize, uint64_t(fileSize));
}

void PALoggerFileHeader::stamp(int dayOffset, int msOffset, const QDateTime &when)
{
    put<int64_t>(dayOffset, when.date().toJulianDay());
    put<int32_t>(msOffset, when.time().msecsSinceStartOfDay());
}

QDateTime PALoggerFileHeader::dateTime(int dayOffset, int msOffset) const
{
    const int64_t day = get<int64_t>(dayOffset);
    const int32_t ms = get<int32_t>(msOffset);
    // A day has 86400000 ms, so 86399999 (23:59:59.999) is the last value accepted.
    if (ms < 0 || ms >= 86400000)
        return QDateTime();
    const QDate date = QDate::fromJulianDay(day);
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(ms));
}
