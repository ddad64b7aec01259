/*
 * Collects text in a memory buffer, spills it to a temporary file and maps that file for reading.
 * Append fills the buffer and writeOut empties it; the end piece also closes the file. One QFile
 * serves both directions, so writing drops a mapping and mapping ends the write mode. Map does not
 * write out buffered text, so the end piece or FinishPending must come first.
 */
#include "libs/scopecalc/DecodeTextFile.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace dso {

namespace {
std::atomic<uint32_t> g_counter{0};
}

DecodeTextFile::DecodeTextFile(const QString &folder) : m_buffer(kBufferBytes, '\0')
{
    QDir().mkpath(folder);
    const QString base = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // The process id and the shared atomic counter keep the names of several objects and processes
    // apart.
    m_path = base + QStringLiteral("Temp%1%2.tmp").arg(QCoreApplication::applicationPid()).arg(g_counter++);
    m_file.setFileName(m_path);
    if (m_file.open(QIODevice::WriteOnly))
        m_file.close();
}

DecodeTextFile::~DecodeTextFile()
{
    Remove();
}

void DecodeTextFile::writeOut()
{
    if (!m_file.isOpen() || m_file.openMode() != QIODevice::WriteOnly) {
        unmap();
        m_file.close();
        // WriteOnly alone truncates, so the first write after an end starts a new text.
        m_file.open(QIODevice::WriteOnly);
    }
    if (m_file.isOpen() && m_fill > 0)
        m_file.write(m_buffer.constData(), m_fill);
    m_fill = 0;
}

void DecodeTextFile::Append(const char *bytes, uint32_t length)
{
    if (!bytes && length == 0) {
        m_buffer[m_fill++] = '\0';
        writeOut();
        m_file.close();
        return;
    }
    if (!bytes || length == 0)
        return;
    while (length > 0) {
        const uint32_t room = uint32_t(kBufferBytes - m_fill);
        const uint32_t piece = std::min(length, room);
        std::memcpy(m_buffer.data() + m_fill, bytes, piece);
        m_fill += int(piece);
        bytes += piece;
        length -= piece;
        // Leaves at least 4096 bytes free after each piece, so room is never 0 and the closing NUL
        // fits.
        if (m_fill > kBufferBytes - 4096)
            writeOut();
    }
}

void DecodeTextFile::FinishPending()
{
    if (m_fill > 0 || (m_file.isOpen() && m_file.openMode() == QIODevice::WriteOnly))
        Append(nullptr, 0);
}

void DecodeTextFile::unmap()
{
    if (m_map)
        m_file.unmap(m_map);
    m_map = nullptr;
}

const char *DecodeTextFile::Map(qint64 *size)
{
    unmap();
    m_file.close();
    *size = 0;
    if (!m_file.open(QIODevice::ReadOnly) || m_file.size() <= 0)
        return nullptr;
    m_map = m_file.map(0, m_file.size());
    if (m_map)
        *size = m_file.size();
    return reinterpret_cast<const char *>(m_map);
}

void DecodeTextFile::Remove()
{
    unmap();
    m_file.close();
    m_fill = 0;
    QFile::remove(m_path);
}

} // namespace dso
