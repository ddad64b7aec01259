/*
 * Keeps one stdio stream usable by a writer and a reader by holding their offsets outside the
 * stream, whose own position means nothing between calls. Read and Write seek to their own atomic
 * offset, transfer, and advance it by the bytes actually moved, so a short transfer leaves the
 * offset correct. The write offset is also the limit up to which Read may go. The base class
 * opens, renames and closes the stream; the derived class adds the mutex and takes it around
 * transfers and the rename.
 */
#include "apps/mixscope/protocol/capture/paFileShare.h"

#include "core/settings/Folders.h"

#include <QFile>

#include <sys/types.h>
#include <unistd.h>

paFileShareCommon::paFileShareCommon(const QString &fileName) : m_strFileName(fileName)
{
    m_pFile = OpenFileUtf8(fileName.toUtf8().constData(), "wb+");
}

paFileShareCommon::~paFileShareCommon()
{
    if (m_pFile)
        std::fclose(m_pFile);
}

QString paFileShareCommon::FileName() const { return m_strFileName; }

bool paFileShareCommon::FinishAs(const QString &newName) { return finishAs(newName); }

// Takes no lock itself; paFileShare::FinishAs calls it with the mutex held. Neither offset is
// touched, so after a successful rename reading and appending go on where they were.
bool paFileShareCommon::finishAs(const QString &newName)
{
    if (!m_pFile)
        return false;
    fseeko(m_pFile, 0, SEEK_END);
    const off_t size = ftello(m_pFile);
    std::fclose(m_pFile);
    m_pFile = nullptr;
    if (size > 0) {
        // QFile::rename does not overwrite, so an existing target has to go first.
        QFile::remove(newName);
        if (!QFile::rename(m_strFileName, newName))
            return false;
        m_strFileName = newName;
        // "rb+" keeps the content; the constructor's "wb+" would empty the renamed file.
        m_pFile = OpenFileUtf8(newName.toUtf8().constData(), "rb+");
        return true;
    }
    // An empty part is not kept; a read-only one must be removable as well.
    QFile::setPermissions(m_strFileName, QFile::permissions(m_strFileName) | QFileDevice::WriteOwner |
                                             QFileDevice::WriteGroup | QFileDevice::WriteOther);
    QFile::remove(m_strFileName);
    return false;
}

paFileShare::paFileShare(const QString &fileName) : paFileShareCommon(fileName), m_pMutex(std::make_unique<std::mutex>()) {}

paFileShare::~paFileShare() = default;

int64_t paFileShare::Read(void *buffer, int64_t n)
{
    if (!m_pFile || !buffer || n <= 0)
        return 0;
    std::lock_guard<std::mutex> lock(*m_pMutex);
    const int64_t r = m_i64ReadPos.load();
    // Never past what was written: the stream may hold more after a rewrite of the head area.
    const int64_t available = m_i64WritePos.load() - r;
    if (available <= 0)
        return 0;
    // With 100 bytes written and 90 read, a request for 64 is cut to 10.
    if (n > available)
        n = available;
    if (fseeko(m_pFile, off_t(r), SEEK_SET) != 0)
        return 0;
    const size_t got = std::fread(buffer, 1, size_t(n), m_pFile);
    m_i64ReadPos.store(r + int64_t(got));
    return int64_t(got);
}

int64_t paFileShare::Write(const void *buffer, int64_t n)
{
    if (!m_pFile || !buffer || n <= 0)
        return 0;
    std::lock_guard<std::mutex> lock(*m_pMutex);
    const int64_t w = m_i64WritePos.load();
    if (fseeko(m_pFile, off_t(w), SEEK_SET) != 0)
        return 0;
    const size_t put = std::fwrite(buffer, 1, size_t(n), m_pFile);
    m_i64WritePos.store(w + int64_t(put));
    return int64_t(put);
}

// Moves only the stream; the next Read or Write seeks to its own stored offset again.
bool paFileShare::Seek(int64_t position)
{
    if (!m_pFile)
        return false;
    std::lock_guard<std::mutex> lock(*m_pMutex);
    return fseeko(m_pFile, off_t(position), SEEK_SET) == 0;
}

void paFileShare::SetReadPos(int64_t position)
{
    std::lock_guard<std::mutex> lock(*m_pMutex);
    m_i64ReadPos.store(position);
}

bool paFileShare::FinishAs(const QString &newName)
{
    std::lock_guard<std::mutex> lock(*m_pMutex);
    return finishAs(newName);
}

int64_t paFileShare::WriteAt(int64_t position, const void *buffer, int64_t n)
{
    if (!m_pFile || !buffer || n <= 0)
        return 0;
    std::lock_guard<std::mutex> lock(*m_pMutex);
    if (fseeko(m_pFile, off_t(position), SEEK_SET) != 0)
        return 0;
    return int64_t(std::fwrite(buffer, 1, size_t(n), m_pFile));
}

void paFileShare::Truncate()
{
    std::lock_guard<std::mutex> lock(*m_pMutex);
    if (m_pFile) {
        // Bytes still in the stdio buffer would otherwise reach the file after it was cut to 0.
        std::fflush(m_pFile);
        if (ftruncate(fileno(m_pFile), 0) != 0)
            return;
    }
    m_i64ReadPos.store(0);
    m_i64WritePos.store(0);
}
