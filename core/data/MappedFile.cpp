#include "core/data/MappedFile.h"

#include "core/data/TempNameSource.h"
#include "core/settings/HeldFiles.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

constexpr int32_t kSlack = 4096;

std::mutex g_mapMutex;
MappedFile::MapFunction g_map;

uchar *MapFile(QFile &file, qint64 size)
{
    MappedFile::MapFunction fn;
    {
        std::lock_guard<std::mutex> lock(g_mapMutex);
        fn = g_map;
    }
    return fn ? fn(file, size) : file.map(0, size);
}

} // namespace

MappedFile::MapFunction MappedFile::SetMapFunction(MapFunction fn)
{
    std::lock_guard<std::mutex> lock(g_mapMutex);
    MapFunction old = std::move(g_map);
    g_map = std::move(fn);
    return old;
}

MappedFile::MappedFile(int32_t iBufferSize)
    : m_pBuffer(new char[size_t(std::max(iBufferSize, 0)) + kSlack]),
      m_iBufferCapacity(std::max(iBufferSize, 0) + kSlack),
      m_iBlockSize(std::max(std::max(iBufferSize, 0) / kSlack * kSlack, kSlack)),
      m_pFile(new QFile(jx::data::NextTempFileName()))
{
    // Held while this list lives, so that emptying the temporary folder leaves it alone.
    HoldFile(m_pFile->fileName());
    // Create the file empty at once, so that its name is taken.
    if (m_pFile->fileName().isEmpty() || !m_pFile->open(QIODevice::WriteOnly))
        m_fFailed = true;
    m_pFile->close();
}

MappedFile::~MappedFile()
{
    Unmap();
    m_pFile->close();
    if (!m_pFile->fileName().isEmpty())
        QFile::remove(m_pFile->fileName());
    ReleaseFile(m_pFile->fileName());
}

bool MappedFile::OpenForWriting()
{
    // Open for writing alone, appending or not: anything else reopened the file on every block.
    if (m_pFile->isOpen() && (m_pFile->openMode() & QIODevice::ReadWrite) == QIODevice::WriteOnly)
        return true;
    m_pFile->close();
    // Reopening after the first block must not truncate what is already written. Nor is the
    // empty file from the constructor truncated: ext4 writes a file truncated and then closed
    // back at once, in the writer's time, which cost more than the writes themselves.
    const bool keep = m_fHasContent || m_pFile->size() == 0;
    const QIODevice::OpenMode mode = keep ? (QIODevice::WriteOnly | QIODevice::Append) : QIODevice::WriteOnly;
    if (m_pFile->fileName().isEmpty() || !m_pFile->open(mode)) {
        m_fFailed = true;
        return false;
    }
    return true;
}

void MappedFile::Flush()
{
    WriteOut(m_iBufferLen);
}

void MappedFile::WriteOut(int32_t n)
{
    if (!OpenForWriting()) {
        m_iBufferLen = 0; // the data is lost; keep appends making progress
        return;
    }
    if (n > 0) {
        if (m_pFile->write(m_pBuffer.get(), n) != n)
            m_fFailed = true;
        m_fHasContent = true;
    }
    m_iBufferLen -= n;
    if (m_iBufferLen > 0)
        std::memmove(m_pBuffer.get(), m_pBuffer.get() + n, size_t(m_iBufferLen));
}

void MappedFile::Write(const char *p, int32_t n)
{
    if (!p) {
        if (n != 0 || m_fFinished)
            return;
        m_pBuffer[m_iBufferLen++] = 0;
        Flush();
        if (m_pFile->isOpen() && !m_pFile->flush())
            m_fFailed = true;
        m_pFile->close();
        m_fFinished = true;
        return;
    }
    if (n <= 0)
        return;
    if (m_fFinished && !Reopen()) {
        m_fFailed = true;
        return;
    }
    while (n > 0) {
        const int32_t take = std::min(n, m_iBufferCapacity - m_iBufferLen);
        std::memcpy(m_pBuffer.get() + m_iBufferLen, p, size_t(take));
        m_iBufferLen += take;
        p += take;
        n -= take;
        // Whole blocks only, the rest kept: the file grows in aligned blocks of whole pages,
        // which the page cache takes in large pieces (a 17-page block cost 40 % more).
        if (m_iBufferLen > m_iBufferCapacity - kSlack)
            WriteOut(m_iBufferLen - m_iBufferLen % m_iBlockSize);
    }
}

bool MappedFile::Reopen()
{
    if (m_fForeign)
        return false;
    // Opening write-only would truncate the file; drop only the finishing zero byte instead.
    Unmap();
    m_pFile->close();
    const qint64 size = m_pFile->size();
    if (size > 0 && !m_pFile->resize(size - 1))
        return false;
    m_fFinished = false;
    m_fHasContent = true;
    return true;
}

void MappedFile::Unmap()
{
    if (m_pView)
        m_pFile->unmap(reinterpret_cast<uchar *>(m_pView));
    m_pView = nullptr;
    m_i64MappedSize = 0;
}

char *MappedFile::Map(int32_t iDivisor)
{
    Unmap();
    if (m_pFile->isOpen())
        m_pFile->close();
    if (!m_pFile->open(QIODevice::ReadOnly))
        return m_pView;
    qint64 size = m_pFile->size();
    if (iDivisor != 0)
        size /= iDivisor;
    uchar *view = size > 0 ? MapFile(*m_pFile, size) : nullptr;
    if (view) {
        m_pView = reinterpret_cast<char *>(view);
        m_i64MappedSize = size;
    }
    return m_pView;
}

char *MappedFile::Remap(int32_t iDivisor, const QString &name)
{
    Unmap();
    m_pFile->close();
    ReleaseFile(m_pFile->fileName());
    m_pFile->setFileName(name);
    HoldFile(name);
    m_fFinished = true;
    m_fForeign = true;
    return Map(iDivisor);
}

void MappedFile::Reset()
{
    Unmap();
    if (m_pFile->isOpen())
        m_pFile->close();
    if (!m_pFile->fileName().isEmpty())
        QFile::remove(m_pFile->fileName());
    m_iBufferLen = 0;
    m_fFinished = false;
    m_fFailed = false;
    m_fHasContent = false;
    m_fForeign = false;
}
