/*
 * Keeps one copy of a decode result, on the heap when it is smaller than the usable memory, else
 * written to a temporary file and mapped back. Store starts by releasing the previous copy, so a
 * pointer it returned earlier ends with the next Store, Release or destruction, and its source
 * must not lie in that copy.
 */
#include "core/decode/DecodeResultBuffer.h"

#include "core/data/StorageRule.h"
#include "core/data/TempNameSource.h"

#include <cstring>
#include <new>

DecodeResultBuffer::DecodeResultBuffer() : m_file(jx::data::NextTempFileName())
{
    // The name source created the file; make sure it exists empty.
    if (!m_file.fileName().isEmpty() && m_file.open(QIODevice::WriteOnly))
        m_file.close();
}

DecodeResultBuffer::~DecodeResultBuffer()
{
    Release();
    if (!m_file.fileName().isEmpty())
        m_file.remove();
}

void DecodeResultBuffer::Release()
{
    if (m_pData) {
        if (m_fOnHeap)
            ::operator delete(m_pData, std::nothrow);
        else
            m_file.unmap(static_cast<uchar *>(m_pData));
    }
    m_pData = nullptr;
    m_fOnHeap = false;
    m_u64Size = 0;
    // The view is unmapped before the file is truncated, because touching a mapped page beyond the
    // file's end faults.
    if (m_file.isOpen())
        m_file.close();
    if (!m_file.fileName().isEmpty() && m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        m_file.close();
}

void *DecodeResultBuffer::Store(const void *data, uint64_t n)
{
    Release();
    const uint64_t usable = jx::data::UsableMemoryKiB() * 1024;
    if (n < usable) {
        // An empty result takes one byte, so it still gets a non-null address.
        void *copy = ::operator new(size_t(n ? n : 1), std::nothrow);
        if (copy) {
            std::memcpy(copy, data, size_t(n));
            m_pData = copy;
            m_fOnHeap = true;
            m_u64Size = n;
            return m_pData;
        }
    }
    if (m_file.fileName().isEmpty() || !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    const bool written = m_file.write(static_cast<const char *>(data), qint64(n)) == qint64(n);
    m_file.close();
    if (!written || n == 0 || !m_file.open(QIODevice::ReadOnly))
        return nullptr;
    uchar *view = m_file.map(0, qint64(n));
    if (!view) {
        m_file.close();
        return nullptr;
    }
    // m_fOnHeap is still false from Release, which makes the next Release unmap this view.
    m_pData = view;
    m_u64Size = n;
    return m_pData;
}
