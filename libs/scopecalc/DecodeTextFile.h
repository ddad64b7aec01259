// The file a plug-in's report goes to when it writes through the host's text callback:
// "Temp<pid><n>.tmp" in the temporary folder, written in 40 KiB pieces and read back mapped.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

namespace dso {

class DecodeTextFile
{
public:
    static constexpr int kBufferBytes = 40960 + 4096;

    // Creates the file (empty) in folder, which is made when missing.
    explicit DecodeTextFile(const QString &folder);
    ~DecodeTextFile();
    DecodeTextFile(const DecodeTextFile &) = delete;
    DecodeTextFile &operator=(const DecodeTextFile &) = delete;

    // The text callback's contract: (null, 0) ends the text with a NUL; a null pointer with a
    // length, or a length of 0, does nothing.
    void Append(const char *bytes, uint32_t length);
    // Ends a text that is still being written (a plug-in that never sent the end).
    void FinishPending();
    // The whole file read-only; null when it is empty or cannot be mapped.
    const char *Map(qint64 *size);
    // Unmaps, closes and removes the file.
    void Remove();
    const QString &Path() const { return m_path; }

private:
    void writeOut();
    void unmap();

    QByteArray m_buffer;
    int m_fill = 0;
    QFile m_file;
    uchar *m_map = nullptr;
    QString m_path;
};

} // namespace dso
