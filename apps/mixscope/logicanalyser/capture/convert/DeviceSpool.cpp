/*
 * Drains one instrument's chunks into a temporary file and takes the trigger position and start
 * address from their trailers on the way. Fill resets all results first, writes the data, then
 * reopens the file for reading, so the accessors describe the latest Fill. A failed write does not
 * stop the loop: the source is still read to its end before Fill returns false.
 */
#include "apps/mixscope/logicanalyser/capture/convert/DeviceSpool.h"

#include "apps/mixscope/logicanalyser/capture/engine/LaConversionSource.h"

#include <QtEndian>

#include <algorithm>

bool DeviceSpool::Fill(LaConversionSource &source, int index, char *buffer, uint64_t bufferSize)
{
    m_fTrigFound = false;
    m_i64TrigPos = 0;
    m_i64StartAddress = 0;
    m_i64Spooled = 0;
    m_fReady = false;
    QFile &file = m_File.file();
    if (!m_File.openWrite())
        return false;
    bool ok = true;
    auto write = [&](const char *data, int64_t n) {
        if (n > 0 && file.write(data, n) != n)
            ok = false;
        m_i64Spooled += n;
    };
    bool firstChunk = true;
    bool afterLast = false;
    bool more = buffer && bufferSize > kTrailerBytes;
    while (more) {
        quint64 len = bufferSize;
        more = source.ReadDeviceData(index, buffer, &len);
        const int64_t n = static_cast<int64_t>(std::min<uint64_t>(len, bufferSize));
        if (n <= kTrailerBytes)
            break;
        if (afterLast)
            continue; // read so that the instrument's memory is drained, but not kept
        const char *trailer = buffer + n - kTrailerBytes;
        const int64_t data = n - kTrailerBytes;
        const uint8_t flags = static_cast<uint8_t>(trailer[8]);
        if ((flags & 0x02) && !m_fTrigFound) {
            const uint32_t word = qFromLittleEndian<quint32>(trailer + 12);
            m_fTrigFound = true;
            // Must run before this chunk is written, while m_i64Spooled still counts only the
            // earlier chunks; doubling turns those bytes into nibbles. With nothing spooled and a
            // word of 0x00031FF0, the low bits are 8176, so the position is 11 * 8 + 3 = 91.
            m_i64TrigPos = 2 * m_i64Spooled + (8187 - static_cast<int64_t>(word & 0x1FFF)) * 8 + ((word >> 16) & 7);
        }
        if (firstChunk)
            m_i64StartAddress = static_cast<int64_t>(static_cast<uint8_t>(trailer[11])) << 32
                                | qFromLittleEndian<quint32>(trailer);
        firstChunk = false;
        if (!(flags & 0x08)) {
            write(buffer, data);
            continue;
        }
        afterLast = true;
        if (!(flags & 0x02))
            continue;
        // The last chunk holds the trigger: its data up to the first block of 16 zero bytes.
        for (int64_t at = 0; at + 16 <= data; at += 16) {
            // Whole blocks are tested, so a single zero byte in the samples does not end the data.
            const char *block = buffer + at;
            if (std::all_of(block, block + 16, [](char c) { return c == 0; }))
                break;
            write(block, 16);
        }
    }
    file.close();
    if (!ok || !m_File.openRead())
        return false;
    // The size is taken after the close has flushed buffered writes, so it is what a reader will
    // find.
    m_i64Spooled = file.size();
    m_fReady = true;
    return true;
}
