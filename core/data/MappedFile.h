#pragma once
// A buffered temporary file that is written front to back and then mapped for reading. Under
// the mapped lists, and used directly by the decode host and the customised-report writer.

#include <QFile>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class MappedFile
{
public:
    // Maps size bytes of an open file; null on failure. Replaceable so that tests can make
    // mappings fail as they do when the address space runs out.
    using MapFunction = std::function<uchar *(QFile &file, qint64 size)>;
    static MapFunction SetMapFunction(MapFunction fn);

    explicit MappedFile(int32_t iBufferSize);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    // Appends n bytes. (nullptr, 0) finishes the file: one zero byte is added, the buffer
    // flushed and the file closed. An append after finishing unmaps the view and continues the
    // file where the data ended (the finishing byte goes), so nothing written is lost; a file
    // taken over by Remap is never written.
    void Write(const char *p, int32_t n);
    void Flush();
    char *Map(int32_t iDivisor);
    char *Remap(int32_t iDivisor, const QString &name);
    void Reset();

    bool IsFinished() const { return m_fFinished; }
    // True once a byte could not reach the file (open or write failed, append after finish).
    bool HasFailed() const { return m_fFailed; }
    QString FileName() const { return m_pFile->fileName(); }
    char *View() const { return m_pView; }
    int64_t MappedSize() const { return m_i64MappedSize; }

private:
    bool OpenForWriting();
    // Writes the first n buffered bytes to the file and keeps the rest at the buffer's start.
    void WriteOut(int32_t n);
    void Unmap();
    bool Reopen();

    std::unique_ptr<char[]> m_pBuffer; // write buffer of m_iBufferCapacity bytes
    int32_t m_iBufferCapacity = 0;     // requested buffer size + 4,096
    int32_t m_iBlockSize = 4096;       // bytes a write to the file is a multiple of: the
                                       // requested size in whole pages
    char *m_pView = nullptr;           // start of the mapped view
    int32_t m_iBufferLen = 0;          // bytes waiting in the buffer
    std::unique_ptr<QFile> m_pFile;    // the temporary file
    int64_t m_i64MappedSize = 0;       // bytes mapped

    bool m_fFinished = false;
    bool m_fFailed = false;
    bool m_fHasContent = false; // bytes reached the file since creation or Reset
    bool m_fForeign = false;    // a file named by Remap: read only
};
