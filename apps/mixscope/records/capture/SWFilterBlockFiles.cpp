/*
 * Keeps sample blocks in temporary files, one unfiltered and one filtered file per block, in a
 * folder named after the process. An unfiltered file is bare samples; a filtered one holds a
 * 4-byte count, then all time stamps, then all samples. Writing first passes both names of a block
 * to HoldFile, and readers accept a file only if its size fits the request. MakeFolder has to
 * succeed before the first write, since opening a file does not create its folder.
 * KeepAtStartupCleanUp decides from held names and the process number in the folder name which
 * files must stay.
 */
#include "apps/mixscope/records/capture/SWFilterBlockFiles.h"

#include "core/settings/HeldFiles.h"
#include "platform/os/PositionedIo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "block files hold the time stamps as little-endian memory images");

namespace swfilter {

uint64_t BlockSamples(uint16_t bytesPerSample)
{
    // The zero test prevents a division by zero, and BlockCount and BlockLength rely on the 0 it
    // returns.
    return bytesPerSample == 0 ? 0 : kBlockBytes / bytesPerSample;
}

uint64_t BlockCount(uint64_t total, uint16_t bytesPerSample)
{
    const uint64_t n = BlockSamples(bytesPerSample);
    return n == 0 ? 0 : (total + n - 1) / n;
}

uint64_t BlockLength(uint64_t block, uint64_t total, uint16_t bytesPerSample)
{
    const uint64_t n = BlockSamples(bytesPerSample);
    if (n == 0 || block >= BlockCount(total, bytesPerSample))
        return 0;
    // The last block may be short: with 100 samples per block and a total of 250 there are 3
    // blocks, and block 2 has 50 samples.
    return std::min(total - block * n, n);
}

uint64_t FilteredFileSize(uint64_t len, uint16_t bytesPerSample)
{
    // Three samples of 2 bytes make 4 + 3 x 10 = 34 bytes, and sample 1 then starts at 4 + 24 + 2
    // = 30.
    return 4 + len * (8 + uint64_t(bytesPerSample));
}

uint64_t FilteredSampleOffset(uint64_t len, uint64_t k, uint16_t bytesPerSample)
{
    return 4 + 8 * len + k * bytesPerSample;
}

} // namespace swfilter

namespace {

// A file descriptor closed with its scope.
class Fd
{
public:
    // O_CLOEXEC keeps the descriptor from passing to a program started by exec; the mode matters
    // only when the call creates the file.
    Fd(const QString &path, int flags) : m_fd(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0644)) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice.
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    bool ok() const { return m_fd >= 0; }
    int get() const { return m_fd; }
    int64_t size() const
    {
        struct stat st;
        return ::fstat(m_fd, &st) == 0 ? int64_t(st.st_size) : -1;
    }
    // Closes now: a write error that only the close reports still counts.
    bool close()
    {
        const int fd = m_fd;
        // Cleared before closing, so the destructor does not close the number again after the
        // system may have given it to another file.
        m_fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_fd;
};

// Writes the pieces front to back into a new file; removes it again when any piece fails.
bool writeWhole(const QString &path, std::initializer_list<std::pair<const void *, uint64_t>> pieces)
{
    Fd fd(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (!fd.ok())
        return false;
    uint64_t at = 0;
    bool ok = true;
    for (const auto &piece : pieces) {
        ok = ok && jxos::WriteAllAt(fd.get(), at, piece.first, size_t(piece.second));
        at += piece.second;
    }
    // The close stands first so that it runs even after a failed piece, and the file is closed by
    // the time it is removed.
    ok = fd.close() && ok;
    if (!ok)
        QFile::remove(path);
    return ok;
}

bool processIsAlive(int64_t pid)
{
    // For kill, zero and negative numbers address process groups, and a number above the 32-bit
    // range would be changed by the cast.
    if (pid <= 0 || pid > int64_t(INT32_MAX))
        return false;
    // Signal 0 delivers nothing and only tests for existence; EPERM means that the process exists
    // but may not be signalled by this one.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

SWFilterBlockFiles::SWFilterBlockFiles(const QString &tempFolder, int32_t engine, int64_t pid)
    : m_sTempFolder(tempFolder), m_i32Engine(engine), m_i64Pid(pid < 0 ? int64_t(::getpid()) : pid)
{
    if (!m_sTempFolder.endsWith(QLatin1Char('/')))
        m_sTempFolder += QLatin1Char('/');
}

SWFilterBlockFiles::~SWFilterBlockFiles()
{
    // Only the holds are given up here; the files stay on disk unless RemoveBlocksFrom or
    // RemoveAll deleted them before.
    for (quint64 block : m_written) {
        ReleaseFile(PathOf(block, false));
        ReleaseFile(PathOf(block, true));
    }
}

QString SWFilterBlockFiles::Folder() const
{
    return m_sTempFolder + QStringLiteral("SWFilter_%1/").arg(m_i64Pid);
}

QString SWFilterBlockFiles::PathOf(uint64_t block, bool filtered) const
{
    // For process 42, engine 1 and block 7 the filtered file is SWFilter_42_1_7_filtered.bin. The
    // engine number keeps engines that share the folder apart.
    return Folder() + QStringLiteral("SWFilter_%1_%2_%3%4.bin")
                          .arg(m_i64Pid)
                          .arg(m_i32Engine)
                          .arg(block)
                          .arg(filtered ? QStringLiteral("_filtered") : QString());
}

QString SWFilterBlockFiles::UnfilteredPath(uint64_t block) const
{
    return PathOf(block, false);
}

QString SWFilterBlockFiles::FilteredPath(uint64_t block) const
{
    return PathOf(block, true);
}

bool SWFilterBlockFiles::MakeFolder() const
{
    return QDir().mkpath(Folder()) && QFileInfo(Folder()).isDir();
}

void SWFilterBlockFiles::Hold(uint64_t block)
{
    // Each block is held once however often it is rewritten, which matches the single release
    // later.
    if (m_written.contains(block))
        return;
    m_written.insert(block);
    HoldFile(PathOf(block, false));
    HoldFile(PathOf(block, true));
}

bool SWFilterBlockFiles::WriteUnfiltered(uint64_t block, const uint8_t *samples, uint64_t bytes)
{
    // Held before the file exists, so it is never on disk without its hold. The block stays
    // registered even when the write fails.
    Hold(block);
    return writeWhole(UnfilteredPath(block), {{samples, bytes}});
}

bool SWFilterBlockFiles::ReadUnfiltered(uint64_t block, uint8_t *samples, uint64_t bytes) const
{
    Fd fd(UnfilteredPath(block), O_RDONLY);
    return fd.ok() && fd.size() == int64_t(bytes) && jxos::ReadAllAt(fd.get(), 0, samples, size_t(bytes));
}

bool SWFilterBlockFiles::ReadUnfilteredRange(uint64_t block, uint64_t first, uint64_t count, uint16_t bytesPerSample,
                                             uint8_t *out) const
{
    Fd fd(UnfilteredPath(block), O_RDONLY);
    const uint64_t end = (first + count) * bytesPerSample;
    // The size is tested for -1 before the cast, which would otherwise turn a failed query into a
    // huge size and let any range pass.
    return fd.ok() && fd.size() >= 0 && end <= uint64_t(fd.size()) &&
           jxos::ReadAllAt(fd.get(), first * bytesPerSample, out, size_t(count * bytesPerSample));
}

bool SWFilterBlockFiles::WriteFiltered(uint64_t block, uint64_t len, const uint64_t *timeStamps,
                                       const uint8_t *samples, uint16_t bytesPerSample)
{
    // A sample takes at least one byte, so a block cannot hold more samples than bytes.
    if (len > swfilter::kBlockBytes)
        return false;
    Hold(block);
    const int32_t count = qToLittleEndian(int32_t(len));
    return writeWhole(FilteredPath(block),
                      {{&count, 4}, {timeStamps, 8 * len}, {samples, len * bytesPerSample}});
}

bool SWFilterBlockFiles::IsFilteredWhole(uint64_t block, uint64_t len, uint16_t bytesPerSample) const
{
    Fd fd(FilteredPath(block), O_RDONLY);
    int32_t count = 0;
    // Size and stored count must both agree with len; the time stamps and samples themselves are
    // not examined.
    return fd.ok() && fd.size() == int64_t(swfilter::FilteredFileSize(len, bytesPerSample)) &&
           jxos::ReadAllAt(fd.get(), 0, &count, 4) && uint64_t(qFromLittleEndian(count)) == len;
}

bool SWFilterBlockFiles::ReadFiltered(uint64_t block, uint64_t len, uint16_t bytesPerSample, uint64_t *timeStamps,
                                      uint8_t *samples) const
{
    Fd fd(FilteredPath(block), O_RDONLY);
    int32_t count = 0;
    // The checks run left to right, so nothing is written to the outputs before size and count
    // fit. If a later read fails, the time stamps may already be filled, so the outputs count only
    // on true.
    return fd.ok() && fd.size() == int64_t(swfilter::FilteredFileSize(len, bytesPerSample)) &&
           jxos::ReadAllAt(fd.get(), 0, &count, 4) && uint64_t(qFromLittleEndian(count)) == len &&
           jxos::ReadAllAt(fd.get(), 4, timeStamps, size_t(8 * len)) &&
           jxos::ReadAllAt(fd.get(), swfilter::FilteredSampleOffset(len, 0, bytesPerSample), samples,
                           size_t(len * bytesPerSample));
}

bool SWFilterBlockFiles::PatchFilteredBit(uint64_t block, uint64_t len, uint16_t bytesPerSample, uint64_t first,
                                          uint64_t last, uint32_t byteIndex, uint8_t mask, int level)
{
    // The range includes last, so a single sample has first equal to last.
    if (first > last || last >= len || byteIndex >= bytesPerSample)
        return false;
    Fd fd(FilteredPath(block), O_RDWR);
    if (!fd.ok() || fd.size() != int64_t(swfilter::FilteredFileSize(len, bytesPerSample)))
        return false;
    const uint64_t at = swfilter::FilteredSampleOffset(len, first, bytesPerSample);
    const uint64_t bytes = (last - first + 1) * bytesPerSample;
    std::vector<uint8_t> records(bytes);
    if (!jxos::ReadAllAt(fd.get(), at, records.data(), size_t(bytes)))
        return false;
    // Touches one byte per sample: with 2-byte samples and byteIndex 1 these are bytes 1, 3, 5 and
    // so on. Only the bits in mask change; the rest are written back as read.
    for (uint64_t k = byteIndex; k < bytes; k += bytesPerSample)
        records[k] = level ? uint8_t(records[k] | mask) : uint8_t(records[k] & ~mask);
    const bool written = jxos::WriteAllAt(fd.get(), at, records.data(), size_t(bytes));
    return fd.close() && written;
}

void SWFilterBlockFiles::RemoveBlocksFrom(uint64_t first)
{
    for (auto it = m_written.begin(); it != m_written.end();) {
        // Smaller blocks are skipped rather than ending the loop, so the result does not depend on
        // the order of the set. Starting from 2, blocks 0 and 1 stay.
        if (*it < first) {
            ++it;
            continue;
        }
        for (bool filtered : {false, true}) {
            // Deleted first and released afterwards, so the name stays held for as long as the
            // file exists.
            QFile::remove(PathOf(*it, filtered));
            ReleaseFile(PathOf(*it, filtered));
        }
        it = m_written.erase(it);
    }
}

void SWFilterBlockFiles::RemoveAll()
{
    RemoveBlocksFrom(0);
    QDir().rmdir(Folder()); // only when no other engine of the process still has files there
}

int64_t SWFilterBlockFiles::ProcessOfFolderName(const QString &name)
{
    // Has to match the name built in Folder. At most ten digits fit a 64-bit number without
    // overflow; those too large for a process number are turned down by processIsAlive.
    static const QRegularExpression pattern(QStringLiteral("^SWFilter_([1-9][0-9]{0,9})$"));
    const QRegularExpressionMatch m = pattern.match(name);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

bool SWFilterBlockFiles::KeepAtStartupCleanUp(const QString &path)
{
    // Held files are kept first, because the test below would give up everything in this process's
    // own folder.
    if (IsFileHeld(path))
        return true;
    // The number comes from the folder directly above the file; any other folder name gives -1,
    // and the file is not kept.
    const int64_t pid = ProcessOfFolderName(QFileInfo(QFileInfo(path).absolutePath()).fileName());
    // A folder named after this process is a dead one's whose number came round again.
    return pid > 0 && pid != int64_t(::getpid()) && processIsAlive(pid);
}
