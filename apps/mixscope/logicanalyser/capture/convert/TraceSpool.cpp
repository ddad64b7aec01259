/*
 * Decodes an instrument's trace words into a file of timed value changes and plays these back in
 * order. Fill must succeed first: it reads the source until it is exhausted or an end word comes,
 * adds up the elapsed periods and writes the records in large batches. BeginRead then sizes and
 * loads a buffer, and NextRecord takes records from it, refilling it from the same file.
 */
#include "apps/mixscope/logicanalyser/capture/convert/TraceSpool.h"

#include "apps/mixscope/logicanalyser/capture/engine/LaConversionSource.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kStepWord = 0x80000000u;
constexpr uint32_t kMark = 0x40000000u; // trigger mark; on a step word after data: end of data

} // namespace

// Reads at most the given length, so the replacement is consumed at the pace of the source's own
// chunks. The file is opened anew on each call, which is why its position is kept in a member.
// Once it is used up the length becomes 0, but the result stays true.
bool TraceSpool::ReplaceChunk(int index, char *buffer, uint64_t &length)
{
    if (m_strReplacementFolder.isEmpty())
        return false;
    QFile replacement(QDir(m_strReplacementFolder).filePath(QStringLiteral("KVB_Stack%1.bin").arg(index)));
    if (!replacement.exists() || !replacement.open(QIODevice::ReadOnly))
        return false;
    qint64 got = 0;
    if (replacement.seek(m_i64ReplacementPos))
        got = std::max<qint64>(0, replacement.read(buffer, static_cast<qint64>(length)));
    m_i64ReplacementPos += got;
    length = static_cast<uint64_t>(got);
    return true;
}

bool TraceSpool::Fill(LaConversionSource &source, int index, char *buffer, uint64_t bufferSize)
{
    m_fTrigFound = false;
    m_i64TrigTime = 0;
    m_fReady = false;
    m_i64FileSize = 0;
    m_i64ReplacementPos = 0;
    QFile &file = m_File.file();
    if (!m_File.openWrite())
        return false;
    std::vector<char> batch(static_cast<size_t>(kWriteBatch));
    size_t batched = 0;
    bool writeFailed = false;
    auto flush = [&] {
        // A failure is only noted and the batch emptied all the same, so decoding goes on without
        // overrunning it. Fill reports the failure at the end.
        if (batched > 0 && file.write(batch.data(), static_cast<qint64>(batched)) != static_cast<qint64>(batched))
            writeFailed = true;
        batched = 0;
    };

    int64_t t = 0;
    uint32_t previous = 0;
    bool first = true;
    bool ended = false;
    bool more = buffer && bufferSize >= 4;
    while (more && !ended) {
        quint64 len = bufferSize;
        more = source.ReadDeviceData(index, buffer, &len);
        uint64_t length = std::min<uint64_t>(len, bufferSize);
        ReplaceChunk(index, buffer, length);
        // An empty chunk does not end the loop; only more or an end word does.
        if (length == 0)
            continue;
        for (uint64_t at = 0; at + 4 <= length; at += 4) {
            const uint32_t word = qFromLittleEndian<quint32>(buffer + at);
            if (word & kStepWord) {
                // Before the first data word a marked step word is no end: it adds its periods and
                // sets the trigger.
                if (!first && (word & kMark)) {
                    ended = true;
                    break;
                }
                t += word & 0xFFFFFF;
            } else {
                // 0x03000005 is value 5, 3 periods after the previous word, whereas the step word
                // 0x80000064 only adds 100 periods.
                t += (word >> 24) & 0x1F;
                const uint32_t value = word & 0xFFFFFF;
                if (first || value != previous) {
                    qToLittleEndian<qint64>(t, batch.data() + batched);
                    qToLittleEndian<quint32>(value, batch.data() + batched + 8);
                    batched += kRecordBytes;
                    // The batch size is a multiple of the record size, so it is hit exactly; with
                    // any other size a record would run past the end.
                    if (batched == batch.size())
                        flush();
                }
                previous = value;
                first = false;
            }
            if (!m_fTrigFound && (word & kMark)) {
                m_fTrigFound = true;
                m_i64TrigTime = t;
            }
        }
    }
    flush();
    file.close();
    if (writeFailed || !m_File.openRead())
        return false;
    m_i64FileSize = file.size();
    m_fReady = true;
    return true;
}

// Continues from the file's current position without rewinding, so a second call drops records
// still waiting in the buffer.
bool TraceSpool::BeginRead(int64_t records)
{
    m_ReadBuffer.clear();
    m_i64ReadFill = m_i64ReadPos = 0;
    if (!m_fReady || records <= 0)
        return false;
    m_ReadBuffer.resize(static_cast<size_t>(records * kRecordBytes));
    m_i64ReadFill = std::max<qint64>(0, m_File.file().read(m_ReadBuffer.data(), static_cast<qint64>(m_ReadBuffer.size())));
    return m_i64ReadFill >= kRecordBytes;
}

bool TraceSpool::NextRecord(int64_t &time, uint32_t &value)
{
    if (m_i64ReadFill - m_i64ReadPos < kRecordBytes) {
        if (!m_fReady || m_ReadBuffer.empty() || m_File.file().atEnd())
            return false;
        // A record cut by the buffer's end starts the refill.
        const int64_t rest = m_i64ReadFill - m_i64ReadPos;
        std::memmove(m_ReadBuffer.data(), m_ReadBuffer.data() + m_i64ReadPos, static_cast<size_t>(rest));
        const qint64 got = m_File.file().read(m_ReadBuffer.data() + rest, static_cast<qint64>(m_ReadBuffer.size()) - rest);
        m_i64ReadFill = rest + std::max<qint64>(0, got);
        m_i64ReadPos = 0;
        if (m_i64ReadFill < kRecordBytes)
            return false;
    }
    const char *p = m_ReadBuffer.data() + m_i64ReadPos;
    time = qFromLittleEndian<qint64>(p);
    value = qFromLittleEndian<quint32>(p + 8);
    m_i64ReadPos += kRecordBytes;
    return true;
}
