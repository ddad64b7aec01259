// The protocol-logger part header's reader (PALoggerFileHeader::Read) on any bytes, as a logger
// file's opening hands it the bytes behind the settings section. An accepted header must carry
// the format mark and be the input's first 160 bytes; its fields read without fault; a new part
// stamped over it reads back accepted with the stamped fields. A refused input changes nothing.
#include "apps/mixscope/protocol/modes/PALoggerFileHeader.h"
#include "fuzz/FuzzSupport.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::QuietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PALoggerFileHeader header;
    header.SetPartNumber(7);
    const PALoggerFileHeader before = header;
    if (!PALoggerFileHeader::Read(data, size, &header)) {
        if (std::memcmp(before.Bytes(), header.Bytes(), PALoggerFileHeader::kSize) != 0)
            std::abort();
        if (size >= size_t(PALoggerFileHeader::kSize) && data[36] == 0x06 && data[37] == 0x17)
            std::abort();   // the mark was there and the header was refused
        return 0;
    }
    if (size < size_t(PALoggerFileHeader::kSize) || header.FormatMark() != PALoggerFileHeader::kMark)
        std::abort();
    if (std::memcmp(header.Bytes(), data, PALoggerFileHeader::kSize) != 0)
        std::abort();
    const QDateTime start = header.Start(), end = header.End();
    (void)start.toString(QStringLiteral("yyMMdd_hhmmss"));
    (void)end.isValid();
    (void)header.ProtocolId();
    (void)header.FileSize();

    const uint32_t part = header.PartNumber();
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 59, 999));
    header.Reset(true, 2240, when);
    header.StampEnd(when, 1234);
    PALoggerFileHeader again;
    if (!PALoggerFileHeader::Read(header.Bytes(), PALoggerFileHeader::kSize, &again))
        std::abort();
    if (again.PartNumber() != part || again.ProtocolId() != 2240 || again.FileSize() != 1234 || again.Start() != when
        || again.End() != when || again.HeaderSize() != 160)
        std::abort();
    return 0;
}
