#pragma once
// The host's copy of one result array of a decode: on the heap when it fits the usable memory,
// else in a mapped temporary file. The file is named by TempFileName (created exclusively).

#include <QFile>

#include <cstdint>
#include <memory>

class DecodeResultBuffer
{
public:
    DecodeResultBuffer();
    ~DecodeResultBuffer();
    DecodeResultBuffer(const DecodeResultBuffer &) = delete;
    DecodeResultBuffer &operator=(const DecodeResultBuffer &) = delete;

    // Frees the data and leaves the file empty.
    void Release();
    // Copies n bytes; the copy's address, or null when neither the heap nor the file took it.
    void *Store(const void *data, uint64_t n);
    void *Data() const { return m_pData; }
    bool OnHeap() const { return m_fOnHeap; }
    QString FileName() const { return m_file.fileName(); }

private:
    QFile m_file;
    void *m_pData = nullptr;
    uint64_t m_u64Size = 0;
    bool m_fOnHeap = false;
};
