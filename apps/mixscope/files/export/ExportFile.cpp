#include "apps/mixscope/files/export/ExportFile.h"

namespace jx::files {

bool ExportFile::Open(const QString &name)
{
    m_file.setFileName(name);
    m_buffer.reserve(40960);
    // Unbuffered: the blocks go straight to the file, so a short write (disk full) shows in
    // write()'s count. Buffered, the last block would wait for the flush inside commit(),
    // whose failure commit() does not report: a truncated file would replace the old one.
    return m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void ExportFile::WriteOut()
{
    if (m_buffer.isEmpty())
        return;
    if (!m_fFailed && m_file.write(m_buffer) != m_buffer.size())
        m_fFailed = true;
    m_buffer.clear();
}

bool ExportFile::Finish(bool stopped, bool keep)
{
    if (stopped && !keep) {
        m_file.cancelWriting();
        m_file.commit(); // discards the unfinished file
        return true;
    }
    WriteOut();
    if (m_fFailed) {
        m_file.cancelWriting();
        m_file.commit();
        return false;
    }
    return m_file.commit();
}

} // namespace jx::files
