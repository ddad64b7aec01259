#pragma once
// The output of one export: bytes collect in a buffer that goes to the file in blocks, and the
// file is replaced only when the export ends well (or was stopped and the user keeps the
// unfinished file). A failed write removes the partial file and reports failure.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

namespace jx::files {

class ExportFile
{
public:
    static constexpr int kFlushThreshold = 36864; // written out once more than this is pending

    bool Open(const QString &name);
    QByteArray &Buffer() { return m_buffer; }
    // Writes the buffer out when more than the threshold is pending.
    void LineDone()
    {
        if (m_buffer.size() > kFlushThreshold)
            WriteOut();
    }
    void WriteOut();
    bool Failed() const { return m_fFailed; }

    // Ends the export: stopped without keep discards the file (true); a failed write discards
    // it (false); otherwise the file is committed.
    bool Finish(bool stopped, bool keep);

private:
    QSaveFile m_file;
    QByteArray m_buffer;
    bool m_fFailed = false;
};

} // namespace jx::files
