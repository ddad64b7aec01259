/*
 * Reads finished logger files in two ways: sequentially, through one open descriptor and a running
 * position, and by path, through calls that open their own descriptor and leave that position
 * alone. Part look-ups start from readLayout, which turns the header into offsets; lookupPart then
 * turns a part number into a range of the raw data. The damage check and the repair do their own
 * sums, because they must tell the kinds of damage apart. Calls that produce a file build it in a
 * sibling and replace the target only once the sibling is complete.
 */
#include "libs/acqlink/logger/LA_LogReader.h"

#include "libs/acqlink/logger/LA_LogFile.h"

#include "platform/files/PlaceFile.h"
#include "platform/os/PositionedIo.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace acqlink {

namespace {

using u128 = unsigned __int128;
// Upper bound of the copy buffer, so that memory use does not grow with the size of a log.
constexpr size_t kCopyChunk = 4194304;

// Indexed directly by the check code, so the order must follow LA_LogCheckCode, and the bound in
// logCheckText must move with the number of entries.
const char *const kCheckTexts[] = {
    "All Good",        "Invalid Handle Value", "Broken Header", "Broken UserParam",
    "Broken RawData",  "Broken SplitInfo",     "File Not Exist", "Disk is Full",
    "Copy Fail",       "Incorrect Mark",       "Incorrect Verify Code",
};

// Closes a descriptor when it goes out of scope.
struct Fd
{
    int fd = -1;
    explicit Fd(int f = -1) : fd(f) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    void reset()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// A null path gives -1 just like a failed open, so callers need only one test on the descriptor.
int openRead(const char *path) { return path ? ::open(path, O_RDONLY | O_CLOEXEC) : -1; }

// A failed fstat counts as an empty file. The look-ups then refuse each part, because a split
// table cannot start inside zero bytes.
uint64_t fileSize(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 ? static_cast<uint64_t>(st.st_size) : 0;
}

// Decides between "disk full" and other failures. The free space is asked as well, since a write
// may fail for lack of room under another error number; `err` must be taken before any later call
// can change errno.
bool spaceError(int err, const std::string &path, uint64_t wanted)
{
    return err == ENOSPC || err == EFBIG || err == EDQUOT || freeBytesAt(path) < wanted;
}

// Copies `length` bytes from `in` at `from` to `out` at `to`; false on a short read or a failed
// write (errno set for the write).
bool copyRange(int in, uint64_t from, int out, uint64_t to, uint64_t length, bool &readShort)
{
    // The buffer is never larger than the copy needs: 10 bytes get a 10-byte buffer, 10 MB get
    // 4194304 bytes in three rounds. The inner maximum keeps one byte for a zero length, where the
    // loop does not run and the copy succeeds.
    std::vector<uint8_t> buf(static_cast<size_t>(std::min<uint64_t>(kCopyChunk, std::max<uint64_t>(length, 1))));
    readShort = false;
    uint64_t done = 0;
    while (done < length) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(buf.size(), length - done));
        // The source ended early, which says nothing about the disk. The flag tells the caller not
        // to look at errno in this case.
        if (jxos::ReadAt(in, from + done, buf.data(), n) != n) {
            readShort = true;
            return false;
        }
        if (!jxos::WriteAllAt(out, to + done, buf.data(), n))
            return false;
        done += n;
    }
    return true;
}

// Copies a whole file keeping its holes, so that a sparse multi-gigabyte log copies quickly.
bool copySparse(int in, int out, uint64_t size)
{
    // Jumps from data range to data range and writes only those. The skipped holes read as zeros
    // in the copy, which holds only while `out` starts out empty.
    uint64_t pos = 0;
    bool readShort = false;
    while (pos < size) {
        off_t data = ::lseek(in, static_cast<off_t>(pos), SEEK_DATA);
        if (data < 0) {
            if (errno == ENXIO)
                break;   // the rest is a hole
            data = static_cast<off_t>(pos);   // no hole support: copy everything
        }
        // The end of the data range. If it cannot be found or lies beyond the size measured at the
        // start, the range runs to that size.
        off_t hole = ::lseek(in, data, SEEK_HOLE);
        if (hole < 0 || static_cast<uint64_t>(hole) > size)
            hole = static_cast<off_t>(size);
        if (!copyRange(in, static_cast<uint64_t>(data), out, static_cast<uint64_t>(data),
                       static_cast<uint64_t>(hole - data), readShort))
            return false;
        pos = static_cast<uint64_t>(hole);
    }
    // A hole at the end was never written, so the copy is still too short here; this gives it the
    // full length.
    return ::ftruncate(out, static_cast<off_t>(size)) == 0;
}

// Puts the complete sibling in place of `target` (synced, renamed, folder synced) and closes it.
bool placeOver(Fd &out, const std::string &sibling, const char *target)
{
    std::string error;
    const bool placed = jxfiles::placeFile(out.fd, sibling, target, jxfiles::Place::Replace, error);
    // The result of close counts too, as a write error may be reported only there. Setting the
    // descriptor to -1 afterwards keeps the destructor of Fd from closing the same number twice.
    const int closed = ::close(out.fd);
    out.fd = -1;
    return placed && closed == 0;
}

} // namespace

const char *logCheckText(int32_t code)
{
    if (code < 0 || code > 10)
        return "No such Error Code";
    return kCheckTexts[code];
}

bool readLayout(int fd, LogFileLayout &layout)
{
    std::memset(&layout.header, 0, sizeof layout.header);
    // Filled in before the header is read, so it is set even when the function returns false; the
    // two start offsets are not.
    layout.fileSize = fileSize(fd);
    if (jxos::ReadAt(fd, 0, &layout.header, sizeof layout.header) != sizeof layout.header)
        return false;
    if (!logHeaderValid(layout.header))
        return false;
    // Cannot overflow: 152 plus a 32-bit length fits easily in 64 bits.
    layout.rawStart = kLogHeaderSize + static_cast<uint64_t>(layout.header.userParamLength);
    // The raw length comes from the file and may be any 64-bit value, so the sum is made in 128
    // bits. If it does not fit it is held at UINT64_MAX, which lookupPart then rejects as lying
    // beyond the file, where a wrapped sum could look like a valid offset.
    const u128 split = static_cast<u128>(layout.rawStart) + layout.header.rawLength;
    layout.splitStart = split > UINT64_MAX ? UINT64_MAX : static_cast<uint64_t>(split);
    return true;
}

bool lookupPart(int fd, const LogFileLayout &layout, int32_t baseSize, int32_t part, LA_LOG_SPLIT_INFO &out)
{
    const uint32_t n = layout.header.splitCount;
    if (part < 0 || static_cast<uint32_t>(part) >= n)
        return false;
    // The table must lie inside the file.
    if (layout.splitStart > layout.fileSize
        || static_cast<u128>(n) * sizeof(LA_LOG_SPLIT_INFO) > layout.fileSize - layout.splitStart)
        return false;
    const uint64_t raw = layout.header.rawLength;
    // With a base size the answer depends on the bytes passed on by all earlier parts, so entries
    // 0 to `part` are read; without one, the single entry is enough.
    const size_t count = baseSize > 0 ? static_cast<size_t>(part) + 1 : 1;
    std::vector<LA_LOG_SPLIT_INFO> entries(count);
    const uint64_t first = baseSize > 0 ? 0 : static_cast<uint64_t>(part);
    const size_t bytes = count * sizeof(LA_LOG_SPLIT_INFO);
    if (jxos::ReadAt(fd, layout.splitStart + first * sizeof(LA_LOG_SPLIT_INFO), entries.data(), bytes) != bytes)
        return false;
    if (baseSize > 0) {
        // Every boundary but the end of the raw data moves up to a multiple of the base size;
        // each part takes from the next the bytes that complete its last unit.
        const uint64_t b = static_cast<uint64_t>(baseSize);
        // Example with base size 1000 and parts of 2500, 3000 and 1200 bytes: part 0 grows to 3000
        // and takes 500 from part 1; part 1 starts at 3000, has 2500 left, grows to 3000 and takes
        // 500 from part 2; part 2 starts at 6000 with 700. The total stays 6700.
        uint64_t carry = 0;
        for (uint32_t j = 0; j <= static_cast<uint32_t>(part); ++j) {
            LA_LOG_SPLIT_INFO &e = entries[j];
            e.offset += carry;
            uint64_t excess = 0;
            if (e.size >= carry) {
                e.size -= carry;
            } else {
                excess = carry - e.size;   // a part smaller than its carry passes the rest on
                e.size = 0;
            }
            carry = excess;
            // The last part has no follower to take bytes from, so its size is not rounded up.
            if (j != n - 1) {
                const uint64_t rounded = (e.size + b - 1) / b * b;
                carry += rounded - e.size;
                e.size = rounded;
            }
        }
    }
    out = entries.back();
    // Tested before the subtraction below, which would otherwise wrap. Rounding can move an end
    // past the raw data: with base size 1000 and parts of 2500 and 200 bytes, part 0 is cut back
    // from 3000 to 2700, and part 1, now starting at 3000, is refused.
    if (out.offset > raw)
        return false;
    out.size = std::min(out.size, raw - out.offset);
    return true;
}

LA_LogReader::~LA_LogReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool LA_LogReader::openFile(const char *path)
{
    // Closing with nothing open counts as success.
    if (!path) {
        if (fd_ < 0)
            return true;
        const int r = ::close(fd_);
        fd_ = -1;
        return r == 0;
    }
    if (fd_ >= 0)
        ::close(fd_);
    readPos_ = 0;
    fd_ = openRead(path);
    if (fd_ < 0)
        return false;
    LogFileLayout layout;
    const bool valid = readLayout(fd_, layout);
    // With an invalid header the call returns false but the file stays open at position 0, so its
    // bytes can still be read with readData.
    readPos_ = valid ? layout.rawStart : 0;
    return valid;
}

int32_t LA_LogReader::readHeader(void *buffer, int32_t length)
{
    if (!buffer || fd_ < 0 || length <= 0)
        return 0;
    // Zeroed first, so that a short file or a small `length` leaves the rest as zeros. If the
    // checked fields are not reached the result is 0, although the buffer has been filled.
    LA_LOG_HEADER h;
    std::memset(&h, 0, sizeof h);
    const size_t want = std::min<size_t>(static_cast<size_t>(length), sizeof h);
    const size_t got = jxos::ReadAt(fd_, 0, &h, want);
    // Never more than the caller said the buffer holds.
    std::memcpy(buffer, &h, want);
    // After a full header this is the start of the raw data: 152 + 1000 = 1152 for a block of 1000
    // bytes. readData can follow directly, without reading the block.
    readPos_ = got + h.userParamLength;
    return logHeaderValid(h) ? static_cast<int32_t>(got) : 0;
}

int32_t LA_LogReader::readUserParam(void *buffer, int32_t length)
{
    if (!buffer || fd_ < 0 || length <= 0)
        return 0;
    LogFileLayout layout;
    if (!readLayout(fd_, layout))
        return 0;   // without a valid header the block's length is unknown
    const size_t want = std::min<size_t>(static_cast<size_t>(length), layout.header.userParamLength);
    const size_t got = jxos::ReadAt(fd_, kLogHeaderSize, buffer, want);
    // The position follows the bytes delivered. If 400 of 1000 bytes were asked for, it stands at
    // 552, and the next readData begins with the remaining 600 bytes of the block.
    readPos_ = kLogHeaderSize + got;
    return static_cast<int32_t>(got);
}

int32_t LA_LogReader::readData(void *buffer, int32_t length)
{
    if (!buffer || fd_ < 0 || length <= 0)
        return 0;
    // The position counts through the whole file and not just the raw data; a caller who wants raw
    // data only must stop after the header's rawLength bytes.
    const size_t got = jxos::ReadAt(fd_, readPos_, buffer, static_cast<size_t>(length));
    readPos_ += got;
    return static_cast<int32_t>(got);
}

bool LA_LogReader::splitFileInfo(const char *path, int32_t part, void *result)
{
    Fd fd(openRead(path));
    LogFileLayout layout;
    if (fd.fd < 0 || !readLayout(fd.fd, layout) || !result)
        return false;
    // A negative part asks for the header instead of a split entry, so the size that `result` must
    // have depends on `part`.
    if (part < 0) {
        std::memcpy(result, &layout.header, sizeof layout.header);
        return true;
    }
    LA_LOG_SPLIT_INFO info;
    if (!lookupPart(fd.fd, layout, splitBaseSize, part, info))
        return false;
    std::memcpy(result, &info, sizeof info);
    return true;
}

bool LA_LogReader::splitFileRead(const char *path, int32_t part, void *buffer, int32_t length)
{
    Fd fd(openRead(path));
    LogFileLayout layout;
    if (fd.fd < 0 || !readLayout(fd.fd, layout) || !buffer || length < 0)
        return false;
    // Copies as much of the header as fits, but reports success only when all of it did.
    if (part < 0) {
        std::memcpy(buffer, &layout.header, std::min<size_t>(sizeof layout.header, static_cast<size_t>(length)));
        return static_cast<size_t>(length) >= sizeof layout.header;
    }
    LA_LOG_SPLIT_INFO info;
    if (!lookupPart(fd.fd, layout, splitBaseSize, part, info))
        return false;
    // Reads from the start of the part and succeeds only if all `length` bytes came. The part's
    // size is not applied here, so the caller takes it from splitFileInfo.
    const size_t got = jxos::ReadAt(fd.fd, layout.rawStart + info.offset, buffer, static_cast<size_t>(length));
    return got == static_cast<size_t>(length);
}

// Returns the number of raw bytes written, -1 when the disk has no room, and 0 for other failures,
// an empty part included.
int64_t LA_LogReader::splitFile(const char *source, const char *target, int32_t part)
{
    if (!source || !target || part < 0)
        return 0;
    Fd in(openRead(source));
    LogFileLayout layout;
    if (in.fd < 0 || !readLayout(in.fd, layout))
        return 0;
    LA_LOG_SPLIT_INFO info;
    if (!lookupPart(in.fd, layout, splitBaseSize, part, info) || info.size == 0)
        return 0;
    if (static_cast<u128>(layout.rawStart) + info.offset + info.size > layout.fileSize)
        return 0;   // the part's bytes are not all in the file

    // Built beside the destination and moved into place only when complete.
    std::string sibling;
    Fd out(jxfiles::createSibling(target, sibling));
    if (out.fd < 0)
        return 0;
    int64_t result = 0;
    // The argument is worked out before the body runs, so the errno it was judged by is read
    // before the close and the unlink can change it.
    auto fail = [&](int64_t r) {
        out.reset();
        ::unlink(sibling.c_str());
        return r;
    };
    LA_LOG_HEADER h = layout.header;
    // The header is the source's own, with times, part number and part size set for this part. The
    // parameter block is copied unchanged, so the part's data begins at the same offset as the raw
    // data in the source.
    h.endTime = info.endTime;
    h.startTime = info.startTime;
    h.partNumber = static_cast<uint32_t>(part);
    h.partSize = info.size;
    const uint64_t needed = layout.rawStart + info.size;
    if (!jxos::WriteAllAt(out.fd, 0, &h, sizeof h))
        return fail(spaceError(errno, sibling, needed) ? -1 : 0);
    bool readShort = false;
    if (h.userParamLength
        && !copyRange(in.fd, kLogHeaderSize, out.fd, kLogHeaderSize, h.userParamLength, readShort))
        return fail(!readShort && spaceError(errno, sibling, needed) ? -1 : 0);
    if (!copyRange(in.fd, layout.rawStart + info.offset, out.fd, layout.rawStart, info.size, readShort))
        return fail(!readShort && spaceError(errno, sibling, needed) ? -1 : 0);
    result = static_cast<int64_t>(info.size);
    if (!placeOver(out, sibling, target))
        return fail(0);
    return result;
}

// Returns true for a damaged file, with the reason in `code`. The tests go from the mark to the
// sizes, so the lengths are added up only after the header has been recognised.
bool LA_LogReader::isCorrupted(const char *path, int32_t &code)
{
    code = LogAllGood;
    Fd fd(openRead(path));
    if (fd.fd < 0) {
        code = LogInvalidHandle;
        return true;
    }
    const uint64_t size = fileSize(fd.fd);
    LA_LOG_HEADER h;
    std::memset(&h, 0, sizeof h);
    if (jxos::ReadAt(fd.fd, 0, &h, sizeof h) != sizeof h) {
        code = LogBrokenHeader;
        return true;
    }
    // Only the first 20 characters count; the version text behind them is not compared.
    if (std::memcmp(h.signature, kLogSignature, kLogMarkLength) != 0) {
        code = LogIncorrectMark;
        return true;
    }
    if (h.verifyCode != kLogVerifyCode) {
        code = LogIncorrectVerifyCode;
        return true;
    }
    // Every offset of the file counts from a 152-byte header: any other size is a broken header,
    // whatever the sizes would add up to.
    if (h.headerSize != kLogHeaderSize) {
        code = LogBrokenHeader;
        return true;
    }
    // The sums use 128 bits, so that huge lengths in a damaged header cannot wrap round to a small
    // total. Bytes beyond the total are accepted.
    const u128 user = static_cast<u128>(h.headerSize) + h.userParamLength;
    const u128 raw = user + h.rawLength;
    const u128 total = raw + static_cast<u128>(h.splitCount) * sizeof(LA_LOG_SPLIT_INFO);
    if (size >= total)
        return false;
    // Names the first section the file does not fully hold. With a block of 100 and raw data of
    // 1000 bytes the sections end at 252 and 1252: a size of 200 breaks the block, 900 the raw
    // data, and 1252 the split table.
    code = size < h.headerSize ? LogBrokenHeader : size < user ? LogBrokenUserParam
                                                  : size < raw ? LogBrokenRawData : LogBrokenSplitInfo;
    return true;
}

// The caller's busy box reads the progress while the repair runs: every access is atomic, the
// value stays a plain double of the caller's.
static void setProgress(double &progress, double value)
{
    __atomic_store(&progress, &value, __ATOMIC_RELAXED);
}

static void addProgress(double &progress, double step)
{
    // Load and store are two separate steps, so this adds correctly only while the repair is the
    // only one writing the value.
    double value;
    __atomic_load(&progress, &value, __ATOMIC_RELAXED);
    setProgress(progress, value + step);
}

bool LA_LogReader::repair(const char *source, const char *target, int32_t &code, double &progress)
{
    setProgress(progress, 0);
    code = LogAllGood;
    if (!source || !target) {
        code = LogCopyFail;
        return false;
    }
    Fd in(openRead(source));
    std::string sibling;
    // No sibling is created when the source cannot be opened; its name then stays empty and there
    // is nothing to unlink.
    Fd out(in.fd >= 0 ? jxfiles::createSibling(target, sibling) : -1);
    auto fail = [&](int32_t c) {
        code = c;
        out.reset();
        if (!sibling.empty())
            ::unlink(sibling.c_str());
        return false;
    };
    if (in.fd < 0 || out.fd < 0)
        return fail(LogCopyFail);
    const uint64_t L = fileSize(in.fd);
    if (!copySparse(in.fd, out.fd, L))
        return fail(spaceError(errno, sibling, L) ? LogDiskFull : LogCopyFail);

    LA_LOG_HEADER h;
    std::memset(&h, 0, sizeof h);
    jxos::ReadAt(in.fd, 0, &h, sizeof h);
    // The source is no longer needed: the header is in `h` and all later changes go to the copy.
    in.reset();
    auto commit = [&]() {
        if (!placeOver(out, sibling, target))
            return fail(LogCopyFail);
        // Set only after the file is in place, so 100 means that the target exists; it also
        // removes rounding errors in the added steps.
        setProgress(progress, 100);
        return true;
    };

    // As in the check: a header that does not give its own size as 152 cannot be trusted for
    // any offset, so it is not repaired into something that would check as broken again.
    if (L < sizeof h || h.headerSize != kLogHeaderSize)
        return fail(LogBrokenHeader);
    const u128 userEnd = static_cast<u128>(kLogHeaderSize) + h.userParamLength;
    const u128 rawEnd = userEnd + h.rawLength;
    const u128 total = rawEnd + static_cast<u128>(h.splitCount) * sizeof(LA_LOG_SPLIT_INFO);
    if (L >= total)
        return commit();   // complete: a plain copy
    // A cut parameter block cannot be rebuilt, and no raw data follows it.
    if (L < userEnd)
        return fail(LogBrokenUserParam);
    const uint64_t hEnd = static_cast<uint64_t>(userEnd);
    // Keeps what is left of the raw data: with the block ending at 252 and a file of 900 bytes,
    // 648 remain. If only the table is damaged, the full raw length stands.
    const uint64_t R = L < rawEnd ? L - hEnd : h.rawLength;

    // New parts over the raw data, 3,000,000,000 bytes each but the last.
    std::vector<LA_LOG_SPLIT_INFO> parts;
    // The new parts carry the time of the repair as start and end, not the times of the recording.
    const uint64_t now = static_cast<uint64_t>(std::time(nullptr));
    uint64_t off = 0;
    // Runs at least once, so even empty raw data gets one entry. 7,000,000,000 bytes give parts of
    // 3, 3 and 1 billion bytes at offsets 0, 3 and 6 billion.
    do {
        const uint64_t size = std::min(kRepairPartSize, R - off);
        parts.push_back(LA_LOG_SPLIT_INFO{now, now, size, off});
        off += size;
    } while (off < R);
    // One step per planned part, one for the header and one per written entry. Three parts make 7
    // steps of about 14.3, so planning ends near 43 and the header near 57.
    const double step = 100.0 / static_cast<double>(2 * parts.size() + 1);
    addProgress(progress, step * static_cast<double>(parts.size()));

    const uint64_t newSize = hEnd + R + parts.size() * sizeof(LA_LOG_SPLIT_INFO);
    h.rawLength = R;
    h.splitCount = static_cast<uint32_t>(parts.size());
    // A failed write ends the repair: the new file would not be what it says.
    if (!jxos::WriteAllAt(out.fd, 0, &h, sizeof h))
        return fail(spaceError(errno, sibling, sizeof h) ? LogDiskFull : LogCopyFail);
    addProgress(progress, step);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!jxos::WriteAllAt(out.fd, hEnd + R + i * sizeof(LA_LOG_SPLIT_INFO), &parts[i], sizeof parts[i]))
            return fail(spaceError(errno, sibling, sizeof parts[i]) ? LogDiskFull : LogCopyFail);
        addProgress(progress, step);
    }
    // What stood after the old, damaged table goes.
    if (::ftruncate(out.fd, static_cast<off_t>(newSize)) != 0)
        return fail(LogCopyFail);
    return commit();
}

} // namespace acqlink
