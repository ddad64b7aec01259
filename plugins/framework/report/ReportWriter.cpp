#include "plugins/framework/report/ReportWriter.h"

#include "plugins/framework/report/Utf8File.h"

#include "platform/os/TempFolder.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <unistd.h>

namespace {

// Room a line built in place needs: its longest form, the word its builders write past it, and
// the NUL after it.
constexpr size_t kInPlaceRoom = kReportMaxLine + 16 + 1;
// How far past a line's end its builders can have written (a row of blank cells copied whole, the
// colour codes of every column, a word of cell text).
constexpr size_t kPastLine = 4 * ReportWriter::kColumns + 2 * ReportWriter::kColumns + 16;

constexpr char colourCode(int x)
{
    return x < 10 ? char('0' + x) : char('A' + x - 10);
}

void appendHex6(std::string &out, uint32_t value)
{
    static const char digits[] = "0123456789ABCDEF";
    value &= 0xFFFFFF;
    for (int shift = 20; shift >= 0; shift -= 4)
        out += digits[(value >> shift) & 0xF];
}

// What a cell's byte becomes in its quoted text: 0 itself, 1 itself after a backslash, 2 a dot.
struct ByteClasses {
    uint8_t of[256];
    constexpr ByteClasses() : of()
    {
        for (int b = 0; b < 256; ++b)
            of[b] = b == '"' || b == '\\' ? 1 : b < 0x20 || b > 0x7F ? 2 : 0;
    }
};
constexpr ByteClasses kByteClasses;

// Whether a byte of bytes[0, n) is not plain (its class not 0), eight bytes a step: each word
// tested for a byte below 0x20, above 0x7F, a quote or a backslash. The last step reads a word
// past n (the caller has room there) and takes the bytes past n as plain.
bool quotedBytesIn(const char *bytes, size_t n)
{
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const auto hasZero = [](uint64_t v) { return (v - ones) & ~v & highs; };
    const auto quotedIn = [&](uint64_t v) {
        return ((v & highs) | ((v - 0x20 * ones) & ~v & highs) | hasZero(v ^ ('"' * ones)) | hasZero(v ^ ('\\' * ones))) != 0;
    };
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t v;
        std::memcpy(&v, bytes + i, 8);
        if (quotedIn(v))
            return true;
    }
    if (i == n)
        return false;
    uint64_t v;
    std::memcpy(&v, bytes + i, 8);
    const uint64_t kept = ~uint64_t(0) >> (64 - 8 * (n - i)); // the low bytes: this machine is little-endian
    return quotedIn((v & kept) | ('x' * ones & ~kept));
}

// The two colour-code characters of each pair.
struct PairCodes {
    char of[ReportWriter::kPairs][2];
    constexpr PairCodes() : of()
    {
        for (int k = 0; k < ReportWriter::kPairs; ++k) {
            of[k][0] = colourCode(2 * k + 2);
            of[k][1] = colourCode(2 * k + 3);
        }
    }
};
constexpr PairCodes kPairCodes;

// For each pair, the codes of a line whose every column shows it.
struct UniformCodes {
    char of[ReportWriter::kPairs][2 * ReportWriter::kColumns];
    constexpr UniformCodes() : of()
    {
        for (int k = 0; k < ReportWriter::kPairs; ++k) {
            for (int c = 0; c < ReportWriter::kColumns; ++c) {
                of[k][2 * c] = kPairCodes.of[k][0];
                of[k][2 * c + 1] = kPairCodes.of[k][1];
            }
        }
    }
};
constexpr UniformCodes kUniformCodes;

static_assert(ReportWriter::kColumns <= 64, "the columns set since the last line are one word of bits");

// Blank cells, as a line writes every cell that holds no text.
struct BlankCells {
    char of[4 * ReportWriter::kColumns];
    constexpr BlankCells() : of()
    {
        for (int c = 0; c < ReportWriter::kColumns; ++c) {
            of[4 * c] = '"';
            of[4 * c + 1] = ' ';
            of[4 * c + 2] = '"';
            of[4 * c + 3] = ',';
        }
    }
};
constexpr BlankCells kBlankCells;

// count blank cells at out: a few as one 16-byte copy, more as the whole row, of which the line
// keeps what it needs (the buffer has room for either).
[[gnu::always_inline]] inline char *blankCells(char *out, int count)
{
    if (count <= 4)
        std::memcpy(out, kBlankCells.of, 16);
    else
        std::memcpy(out, kBlankCells.of, sizeof kBlankCells.of);
    return out + 4 * count;
}

// The two digits of each number below 100.
struct DigitPairs {
    char of[200];
    constexpr DigitPairs() : of()
    {
        for (int k = 0; k < 100; ++k) {
            of[2 * k] = char('0' + k / 10);
            of[2 * k + 1] = char('0' + k % 10);
        }
    }
};
constexpr DigitPairs kDigitPairs;

// A line's clock as std::to_chars writes it; one of up to ten digits (most) two digits a step in
// 32 bits.
char *clockText(char *out, int64_t clock)
{
    if (clock < 0 || clock > int64_t(UINT32_MAX))
        return std::to_chars(out, out + 24, clock).ptr;
    uint32_t v = uint32_t(clock);
    const int digits = v < 10000 ? (v < 100 ? (v < 10 ? 1 : 2) : (v < 1000 ? 3 : 4))
                       : v < 1000000 ? (v < 100000 ? 5 : 6)
                       : v < 100000000 ? (v < 10000000 ? 7 : 8)
                       : v < 1000000000 ? 9 : 10;
    char *const end = out + digits;
    char *p = end;
    while (v >= 100) {
        const uint32_t rest = v / 100;
        p -= 2;
        std::memcpy(p, kDigitPairs.of + 2 * (v - 100 * rest), 2);
        v = rest;
    }
    if (v >= 10)
        std::memcpy(p - 2, kDigitPairs.of + 2 * v, 2);
    else
        p[-1] = char('0' + v);
    return end;
}

// The pages of a mapping a finished report is copied into, made in one call rather than one
// fault a page (a kernel without the call leaves them to the faults).
void populateCopy(void *view, size_t size)
{
    (void)::madvise(view, size, MADV_POPULATE_WRITE);
}

// Copies size bytes of the file from its start into the mapping's memory object by the kernel,
// page cache to page cache, without mapping either; false (what was copied is rewritten by the
// caller) when the kernel cannot.
bool copiedInKernel(int from, int to, size_t size)
{
    off_t at = 0;
    while (size_t(at) < size) {
        const ssize_t n = ::sendfile(to, from, &at, size - size_t(at));
        if (n <= 0)
            return false;
    }
    return true;
}

// Reads size bytes of the file from its start into bytes; false when it holds fewer.
bool readWhole(int from, char *bytes, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(from, bytes + done, size - done, off_t(done));
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

// Writes size bytes into the mapping's memory object from its start without mapping it; false
// (what was written is rewritten by the caller) when the kernel cannot.
bool writtenInKernel(int to, const char *bytes, size_t size, off_t at = 0)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(to, bytes + done, size - done, at + off_t(done));
        if (n <= 0)
            return false;
        done += size_t(n);
    }
    return true;
}

uint64_t bit(int column)
{
    return uint64_t(1) << column;
}

} // namespace

ReportWriter::ReportWriter() : m_cells(size_t(kColumns) * kCell + 8, 0), m_out(new char[kReportMaxLine + 16])
{
    m_line.reserve(kReportMaxHeader + 16);
    std::fill(std::begin(m_plain), std::end(m_plain), true);
    for (int c = 0; c < kColumns; ++c)
        setPair(c, 0);
}

ReportWriter::~ReportWriter()
{
    dropTemp();
    if (m_view)
        ::munmap(m_view, m_mapSize);
    if (m_fd >= 0) {
        // Finish was never called: the report is abandoned, its name goes with it.
        std::string name;
        if (m_cfg)
            name.assign(m_cfg->szReportName, strnlen(m_cfg->szReportName, sizeof m_cfg->szReportName));
        ReportMapping abandoned(m_fd, name);
        m_fd = -1;
    }
}

bool ReportWriter::Open(_PLUGINCFG *cfg, int64_t lines, bool tempFile)
{
    m_cfg = cfg;
    m_tempMode = tempFile;
    m_callbackMode = false;
    m_truncated = false;
    if (!cfg)
        return false;
    if (cfg->pfnReportLine) {
        m_callbackMode = true;
        m_tempMode = false;
    } else {
        if (m_tempMode) {
            if (!openTempFile(lines))
                return false;
        } else {
            char name[sizeof cfg->szReportName + 1] = {};
            std::memcpy(name, cfg->szReportName, sizeof cfg->szReportName);
            if (!name[0])
                return false;
            const int64_t n = std::max<int64_t>(lines, 0);
            if (!mapNamed(name, size_t(n + 2) * 256) && !mapNamed(name, size_t(n + 8) * 64))
                return false;
            m_offset = 0;
            m_view[0] = 0;
        }
    }
    // Every report starts with its header line, also one that defines no column or pair.
    m_headerPending = true;
    m_linePending = false;
    std::fill(m_cells.begin(), m_cells.end(), 0);
    std::fill(std::begin(m_length), std::end(m_length), 0);
    std::fill(std::begin(m_plain), std::end(m_plain), true);
    std::fill(std::begin(m_extent), std::end(m_extent), 0);
    std::fill(std::begin(m_byteCount), std::end(m_byteCount), 0);
    m_setColumns = m_countColumns = m_runColumns = 0;
    m_text[0] = m_fill[0] = 0;
    return true;
}

int ReportWriter::SetColumnName(int column, const char *title)
{
    if (column < 0 || column >= kColumns || !title)
        return 0;
    m_headerPending = true;
    m_columns = std::max(m_columns, column + 1);
    putText(column, title);
    return 1;
}

void ReportWriter::putText(int column, const char *text)
{
    // The text's length and copy at once, its bytes tested a word at a time in the cell (a cell
    // has room for the word past its longest text); only the bytes a longer text left need
    // clearing.
    putTextOfLength(column, text, strnlen(text, size_t(kCell - 1)));
}

void ReportWriter::putTextOfLength(int column, const char *text, size_t n)
{
    char *c = cell(column);
    copyText(c, text, n);
    m_plain[column] = !quotedBytesIn(c, n);
    m_setColumns |= bit(column);
    m_runColumns &= ~bit(column);
    if (size_t(m_extent[column]) > n)
        std::memset(c + n, 0, size_t(m_extent[column]) - n);
    m_extent[column] = int16_t(n);
    m_length[column] = int16_t(n);
}

[[gnu::always_inline]] inline void ReportWriter::emptied(int column)
{
    cell(column)[0] = 0;
    m_length[column] = 0;
    m_plain[column] = true;
    if (m_byteCount[column] > 0) {
        std::memset(cell(column), 0, size_t(m_extent[column]));
        m_extent[column] = 0;
    }
}

bool ReportWriter::SetColorPair(int pair, uint32_t text, uint32_t fill)
{
    if (pair < 0 || pair >= kPairs)
        return false;
    m_headerPending = true;
    m_pairs = std::max(m_pairs, pair + 1);
    m_text[pair] = text;
    m_fill[pair] = fill;
    return true;
}

bool ReportWriter::putLine(const char *line, size_t length)
{
    if (m_callbackMode)
        return m_cfg->pfnReportLine(line, uint32_t(length));
    if (!m_view || m_truncated)
        return false;
    if (__builtin_expect(m_offset + length + 1 > m_populated, 0) && !roomFor(length + 1)) {
        // The named mapping was sized from the expected line count (a temporary report's file
        // or memory took no more): a report that outgrows it ends here rather than run past it.
        m_truncated = true;
        return false;
    }
    std::memcpy(m_view + m_offset, line, length);
    m_offset += length;
    m_view[m_offset] = 0;
    return true;
}

bool ReportWriter::mapNamed(const char *name, size_t size)
{
    m_fd = ReportMapping::Create(name, size);
    if (m_fd < 0)
        return false;
    void *view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (view == MAP_FAILED) {
        ReportMapping failed(m_fd, name);
        m_fd = -1;
        return false;
    }
    m_view = static_cast<uint8_t *>(view);
    m_mapSize = size;
    m_populated = m_dirtyEnd = 0;
    m_populate = true;
    return true;
}

bool ReportWriter::openTempFile(int64_t lines)
{
    // The lines are built in place in a window of memory, which goes to the file in one write
    // whenever it fills (a file's own mapping costs far more a page to make and to drop); Finish
    // copies the file into the named mapping. Room for the lines expected at 128 bytes each, at
    // least 64 kilobytes, at most kTempWindow. Without a file the lines gather in memory that
    // grows.
    std::string name = jxos::TempFolder() + "/BD_RptXXXXXX";
    const int fd = ::mkostemp(&name[0], O_CLOEXEC);
    const uint64_t expected = (uint64_t(std::max<int64_t>(lines, 0)) + 2) * 128;
    const size_t size = (size_t(std::clamp<uint64_t>(expected, 1 << 16, kTempWindow)) + 4095) & ~size_t(4095);
    m_tempFd = fd;
    m_tempName = name;
    m_offset = m_spilled = m_populated = m_dirtyEnd = 0;
    m_populate = true;
    m_mapSize = size;
    if (fd >= 0) {
        // From the heap: a small report's window is memory the process has at hand already,
        // with no mapping to make and unmake.
        m_window.reset(new (std::nothrow) char[size + 16]);
        m_view = reinterpret_cast<uint8_t *>(m_window.get());
        m_populated = size;
    } else {
        void *view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        m_view = view == MAP_FAILED ? nullptr : static_cast<uint8_t *>(view);
        if (m_view)
            populateTo(1);
    }
    if (!m_view) {
        dropTemp();
        return false;
    }
    m_view[0] = 0;
    return true;
}

bool ReportWriter::spillTemp()
{
    if (!writtenInKernel(m_tempFd, reinterpret_cast<const char *>(m_view), m_offset, off_t(m_spilled))) {
        m_truncated = true;
        return false;
    }
    // The window's bytes stay as they are until lines overwrite them (Finish copies the last
    // window's from there).
    m_spilled += m_offset;
    m_offset = 0;
    return true;
}

bool ReportWriter::growTemp(size_t end)
{
    size_t size = m_mapSize;
    while (size < end)
        size *= 2;
    void *view = ::mremap(m_view, m_mapSize, size, MREMAP_MAYMOVE);
    if (view == MAP_FAILED)
        return false;
    m_view = static_cast<uint8_t *>(view);
    m_mapSize = size;
    return true;
}

bool ReportWriter::roomFor(size_t need)
{
    if (m_offset + need > m_mapSize) {
        if (!m_tempMode)
            return false; // the named mapping's room: a line is built aside while it fits
        const bool made = m_tempFd >= 0 ? spillTemp() : growTemp(m_offset + need);
        if (!made || m_offset + need > m_mapSize) {
            m_truncated = true;
            return false;
        }
    }
    if (m_offset + need > m_populated)
        populateTo(m_offset + need);
    return true;
}

bool ReportWriter::roomInPlace()
{
    return roomFor(kInPlaceRoom);
}

void ReportWriter::dropTemp()
{
    if (!m_tempMode)
        return;
    if (m_window)
        m_window.reset();
    else if (m_view)
        ::munmap(m_view, m_mapSize);
    m_view = nullptr;
    m_mapSize = m_offset = m_populated = 0;
    if (m_tempFd >= 0) {
        ::close(m_tempFd);
        Utf8DeleteFile(m_tempName.c_str());
    }
    m_tempFd = -1;
}

int ReportWriter::WriteHeader()
{
    if (!m_headerPending)
        return 0;
    keepRunInCells();
    m_line.assign("||000000FFFFFF");
    for (int k = 0; k < m_pairs; ++k) {
        appendHex6(m_line, m_text[k]);
        appendHex6(m_line, m_fill[k]);
    }
    m_line += "||Clock,";
    for (int c = 0; c < m_columns; ++c) {
        m_line += cell(c);
        m_line += ',';
        cell(c)[0] = 0;
        m_length[c] = 0;
        m_plain[c] = true;
    }
    m_setColumns = 0;
    m_line.pop_back();
    m_line += "\r\n";
    m_headerPending = false;
    if (!m_callbackMode && !m_tempMode)
        m_offset = 0;
    return putLine(m_line.data(), m_line.size()) ? 1 : 0;
}

int ReportWriter::SetColumnsColor(int first, int count, int pair)
{
    if (pair < 0 || pair >= m_pairs)
        return 0;
    const int from = std::max(first, 0), to = int(std::min<int64_t>(int64_t(first) + count, kColumns));
    if (to <= from)
        return 0;
    std::memcpy(m_codes + 2 * from, kUniformCodes.of[pair] + 2 * from, 2 * size_t(to - from));
    return to - from;
}

int ReportWriter::SetColumnText(int column, const char *text)
{
    if (column < 0 || !text || column >= m_columns)
        return 0;
    m_linePending = true;
    const int n = m_byteCount[column];
    if (n > 0) {
        const int bytes = std::min(n, kCell);
        std::memcpy(cell(column), text, size_t(bytes));
        m_extent[column] = int16_t(std::max<int>(m_extent[column], bytes));
        m_length[column] = -1;
        m_plain[column] = false;
        // Set, so that the text still shows should the count be taken away before the line.
        m_setColumns |= bit(column);
        m_runColumns &= ~bit(column);
    } else {
        putText(column, text);
    }
    return 1;
}

int ReportWriter::SetColumnsPlain(int first, int count, const PlainCell *const *cells)
{
    if (first < 0 || count <= 0 || count > m_columns - first || !cells)
        return 0;
    const uint64_t run = (count == 64 ? ~uint64_t(0) : bit(count) - 1) << first;
    char *const cellBase = m_cells.data();
    int16_t *const extent = m_extent;
    int16_t *const length = m_length;
    bool *const plain = m_plain;
    const bool counted = (run & m_countColumns) != 0;
    bool all = true;
    for (int i = 0; i < count; ++i) {
        const PlainCell &p = *cells[i];
        const int c = first + i, n = p.length;
        // A text of up to 8 bytes into a cell that held no more: one word, whose bytes past
        // the text are the kept text's zeros.
        if (__builtin_expect(n <= 8 && extent[c] <= 8 && !counted, 1)) {
            std::memcpy(cellBase + size_t(c) * kCell, p.text, 8);
            extent[c] = length[c] = int16_t(n);
            plain[c] = true;
        } else {
            all = setColumnPlainAside(c, p.text, n) && all;
        }
    }
    m_setColumns |= run;
    m_runColumns &= ~run;
    m_linePending = true;
    return all ? 1 : 0;
}

bool ReportWriter::LineCell::Make(const char *text, int length)
{
    if (!text || length < 1 || length > kText)
        return false;
    for (int i = 0; i < length; ++i)
        if (kByteClasses.of[static_cast<unsigned char>(text[i])] != 0)
            return false;
    std::memset(form, 0, sizeof form);
    form[0] = '"';
    std::memcpy(form + 1, text, size_t(length));
    std::memcpy(form + 1 + length, "\",", 2);
    this->length = uint8_t(length + 3);
    return true;
}

int ReportWriter::setColumnsLineCellsAside(int first, uint64_t run, const LineCell *const *cells)
{
    if (run & m_countColumns)
        return 0;
    // A column set before shows the run instead: its cell reads empty again.
    for (uint64_t set = m_setColumns & run; set; set &= set - 1)
        emptied(__builtin_ctzll(set));
    m_setColumns &= ~run;
    m_run = cells;
    m_runFirst = first;
    m_runColumns = run;
    m_linePending = true;
    return 1;
}

void ReportWriter::keepRunInCells()
{
    for (uint64_t shown = m_runColumns; shown; shown &= shown - 1) {
        const int c = __builtin_ctzll(shown);
        const LineCell &kept = *m_run[c - m_runFirst];
        setColumnPlainAside(c, kept.form + 1, kept.length - 3);
    }
    m_runColumns = 0;
}

int ReportWriter::setColumnPlainAside(int column, const char *text, int length)
{
    if (column < 0 || !text || column >= m_columns)
        return 0;
    if (m_byteCount[column] > 0 || length < 0)
        return SetColumnText(column, text);
    // As putText leaves a cell: the text, what a longer one left cleared, at most kCell - 1 bytes.
    const size_t n = std::min<size_t>(size_t(length), kCell - 1);
    char *c = cell(column);
    copyText(c, text, n);
    if (size_t(m_extent[column]) > n)
        std::memset(c + n, 0, size_t(m_extent[column]) - n);
    m_extent[column] = int16_t(n);
    m_length[column] = int16_t(n);
    m_plain[column] = true;
    m_setColumns |= bit(column);
    m_runColumns &= ~bit(column);
    m_linePending = true;
    return 1;
}

bool ReportWriter::SetColumnByteCount(int column, int count)
{
    if (column < 0 || column >= m_columns || count < 0)
        return false;
    keepRunInCells();
    m_byteCount[column] = count;
    m_countColumns = count > 0 ? m_countColumns | bit(column) : m_countColumns & ~bit(column);
    m_length[column] = -1;
    m_plain[column] = false;
    m_extent[column] = kCell;
    return true;
}

void ReportWriter::ClearColumns()
{
    // Only what each cell holds: its bytes from its extent on are 0 already (a report that
    // clears the columns at every line otherwise zeroes all 48 cells of 256 bytes each time).
    for (int c = 0; c < kColumns; ++c)
        if (m_extent[c] > 0)
            std::memset(cell(c), 0, size_t(m_extent[c]));
    std::fill(std::begin(m_length), std::end(m_length), 0);
    std::fill(std::begin(m_plain), std::end(m_plain), true);
    std::fill(std::begin(m_extent), std::end(m_extent), 0);
    m_setColumns = m_runColumns = 0;
    m_linePending = false;
}

bool ReportWriter::GetColumnText(int column, char *buffer) const
{
    if (column < 0 || column >= m_columns || !buffer)
        return false;
    if (m_runColumns >> column & 1) {
        const LineCell &kept = *m_run[column - m_runFirst];
        const size_t n = size_t(kept.length) - 3; // less the two quotes and the separator
        std::memcpy(buffer, kept.form + 1, n);
        buffer[n] = 0;
    } else if ((m_setColumns | m_countColumns) >> column & 1) {
        const char *text = cell(column);
        const size_t n = m_byteCount[column] > 0 ? size_t(std::min(m_byteCount[column], kCell - 1))
                                                 : strnlen(text, kCell - 1);
        std::memcpy(buffer, text, n);
        buffer[n] = 0;
    } else {
        buffer[0] = 0; // not set since the last line: the cell reads empty
    }
    return true;
}

void ReportWriter::AssignPending(const ReportWriter &other)
{
    ClearColumns();
    m_columns = std::max(m_columns, other.m_columns);
    std::memcpy(m_codes, other.m_codes, sizeof m_codes);
    m_clock = other.m_clock;
    char text[kCell];
    for (int c = 0; c < other.m_columns; ++c)
        if (other.GetColumnText(c, text) && text[0])
            SetColumnText(c, text);
    m_linePending = other.m_linePending;
}

// A cell's text with its quotes, each byte escaped or replaced as it needs; a blank for an
// empty text when asked.
[[gnu::always_inline]] inline char *escapedCell(char *out, const char *text, size_t length, bool blankWhenEmpty)
{
    *out++ = '"';
    if (length == 0 && blankWhenEmpty)
        *out++ = ' ';
    for (size_t i = 0; i < length; ++i) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        const uint8_t k = kByteClasses.of[b];
        if (__builtin_expect(k == 0, 1)) {
            *out++ = char(b);
        } else if (k == 1) {
            *out++ = '\\';
            *out++ = char(b);
        } else {
            *out++ = '.';
        }
    }
    *out++ = '"';
    return out;
}

bool ReportWriter::quotedBytes(const char *bytes, size_t n)
{
    return quotedBytesIn(bytes, n);
}

[[gnu::always_inline]] inline char *ReportWriter::quoted(char *out, int column) const
{
    const char *text = cell(column);
    const int count = m_byteCount[column];
    if (__builtin_expect(count == 0 && m_plain[column], 1)) {
        // Text that needs no escaping, as most is: copied whole, a short one as one word (the
        // cells and the line have a word of room beyond their ends).
        const size_t length = size_t(m_length[column]);
        *out++ = '"';
        if (length == 0) {
            *out++ = ' ';
        } else if (length <= 8) {
            std::memcpy(out, text, 8);
            out += length;
        } else {
            std::memcpy(out, text, length);
            out += length;
        }
        *out++ = '"';
        return out;
    }
    const size_t length = count > 0 ? size_t(std::min(count, kCell))
                          : m_length[column] >= 0 ? size_t(m_length[column]) : strnlen(text, kCell);
    return escapedCell(out, text, length, count == 0);
}

template <class Cells> [[gnu::always_inline]] inline void ReportWriter::writeLine(Cells cells)
{
    // The line is built where it goes when the mapping has room for its longest form (the
    // builders write a little past the line's end: the next line or Finish clears that), else in
    // the line buffer, which putLine copies out.
    // The room's pages are made before the line goes there (m_populated never passes the
    // mapping's end).
    const bool inPlace =
        m_view && !m_truncated && (__builtin_expect(m_offset + kInPlaceRoom <= m_populated, 1) || roomInPlace());
    char *const start = inPlace ? reinterpret_cast<char *>(m_view) + m_offset : m_out.get();
    char *out = start;
    std::memcpy(out, "|@01", 4);
    out += 4;
    // All the codes, of which the line keeps its columns' (the buffer has room for them all).
    std::memcpy(out, m_codes, sizeof m_codes);
    out += 2 * m_columns;
    *out++ = '|';
    *out++ = '@';
    out = clockText(out, m_clock);
    *out++ = ',';
    out = cells(out);
    --out; // the last separator
    *out++ = '\r';
    *out++ = '\n';
    if (inPlace) {
        m_offset += size_t(out - start);
        m_view[m_offset] = 0;
        m_dirtyEnd = std::max(m_dirtyEnd, m_offset + kPastLine);
    } else {
        putLine(start, size_t(out - start));
    }
    m_linePending = false;
}

void ReportWriter::FlushLine()
{
    if (!m_linePending)
        return;
    if (m_headerPending)
        WriteHeader();
    writeLine([this](char *out) { return cellsOfLine(out); });
}

void ReportWriter::flushLaneLine(const LaneSlot &slot)
{
    writeLine([&](char *out) {
        // As cellsOfLine writes the cells once the slot's are copied into the line's: a written
        // cell's text as one 16-byte copy when it is short and plain, every other a blank.
        const int columns = m_columns;
        uint64_t live = slot.written & (columns == 64 ? ~uint64_t(0) : bit(columns) - 1);
        const uint64_t quotedCells = slot.quoted;
        int c = 0;
        while (live) {
            const int next = __builtin_ctzll(live);
            live &= live - 1;
            if (next > c)
                out = blankCells(out, next - c);
            const char *const text = slot.cells[next];
            size_t n = size_t(slot.extent[next]);
            if (__builtin_expect(!(quotedCells >> next & 1), 1)) {
                out[0] = '"';
                std::memcpy(out + 1, text, 16);
                if (__builtin_expect(n > 16, 0)) {
                    std::memcpy(out + 1, text, n);
                } else if (n == 0) {
                    out[1] = ' ';
                    n = 1;
                }
                out += 1 + n;
                std::memcpy(out, "\",", 2);
                out += 2;
            } else {
                out = escapedCell(out, text, n, true);
                *out++ = ',';
            }
            c = next + 1;
        }
        if (columns > c)
            out = blankCells(out, columns - c);
        return out;
    });
}

void ReportWriter::populateTo(size_t end)
{
    // The pages the next lines go to, made ahead in one call rather than one fault a page: as
    // far ahead as the report has come (a short one makes few pages it never uses), at most a
    // megabyte. A kernel without the call leaves them to the faults.
    const size_t ahead = std::clamp<size_t>(m_populated, size_t(64) << 10, size_t(1) << 20);
    const size_t from = m_populated & ~size_t(4095);
    const size_t to = std::min(m_mapSize, (end + ahead + 4095) & ~size_t(4095));
    if (m_populate && to > from && ::madvise(m_view + from, to - from, MADV_POPULATE_WRITE) != 0)
        m_populate = false;
    m_populated = to;
}

void ReportWriter::clearPastEnd()
{
    // What the lines built in place left past the report's NUL reads as the zeros it was.
    if (m_view && m_dirtyEnd > m_offset + 1)
        std::memset(m_view + m_offset + 1, 0, std::min(m_dirtyEnd, m_mapSize) - (m_offset + 1));
    m_dirtyEnd = 0;
}

char *ReportWriter::cellsOfLine(char *out)
{
    const uint64_t shown = m_columns == 64 ? ~uint64_t(0) : bit(m_columns) - 1;
    // The members the loop needs, read once: the line's byte stores could alias them all.
    const uint64_t counted = m_countColumns;
    const uint64_t runColumns = m_runColumns & shown;
    uint64_t live = (m_setColumns | counted | runColumns) & shown;
    char *const cellBase = m_cells.data();
    const int16_t *const lengths = m_length;
    const bool *const plain = m_plain;
    const LineCell *const *const runCells = m_run;
    const int runFirst = m_runFirst;
    int c = 0;
    // Blank cells are copied as a row of them, of which the line keeps what it needs; a plain
    // text of up to 16 bytes as one 16-byte copy. The cells and the buffer have room: the
    // buffer holds the longest form of every cell still to come.
    while (live) {
        const int next = __builtin_ctzll(live);
        live &= live - 1;
        if (next > c)
            out = blankCells(out, next - c);
        if (runColumns >> next & 1) {
            // The kept cells of a run from here on, each its form as one copy.
            const int end = next + __builtin_ctzll(~(runColumns >> next));
            const LineCell *const *kept = runCells + (next - runFirst);
            const LineCell *const *const keptEnd = kept + (end - next);
            // Two a step; each length read before its copy, which could alias it.
            for (; keptEnd - kept >= 2; kept += 2) {
                const LineCell &a = *kept[0], &b = *kept[1];
                const size_t n = a.length, m = b.length;
                std::memcpy(out, a.form, 16);
                std::memcpy(out + n, b.form, 16);
                out += n + m;
            }
            if (kept != keptEnd) {
                const size_t n = (*kept)->length;
                std::memcpy(out, (*kept)->form, 16);
                out += n;
            }
            live &= ~(bit(end) - 1);
            c = end;
            continue;
        }
        char *const text = cellBase + size_t(next) * kCell;
        if (__builtin_expect(!(counted >> next & 1) && plain[next], 1)) {
            // As quoted() for plain text.
            size_t n = size_t(lengths[next]);
            out[0] = '"';
            std::memcpy(out + 1, text, 16);
            if (__builtin_expect(n > 16, 0)) {
                std::memcpy(out + 1, text, n);
            } else if (n == 0) {
                out[1] = ' ';
                n = 1;
            }
            out += 1 + n;
            std::memcpy(out, "\",", 2);
            out += 2;
            // Only the first byte: a column not set again reads empty by its bit, and the
            // setters rewrite its length and plain flag.
            text[0] = 0;
        } else {
            out = quoted(out, next);
            *out++ = ',';
            emptied(next);
        }
        c = next + 1;
    }
    if (m_columns > c)
        out = blankCells(out, m_columns - c);
    m_setColumns = m_runColumns = 0;
    return out;
}

ReportHandle ReportWriter::Finish()
{
    FlushLine();
    if (!m_cfg)
        return nullptr;
    char name[sizeof m_cfg->szReportName + 1] = {};
    std::memcpy(name, m_cfg->szReportName, sizeof m_cfg->szReportName);
    if (m_callbackMode) {
        m_cfg->pfnReportLine(nullptr, 0);
        return nullptr;
    }
    if (m_tempMode) {
        // The rest of the lines go to the file; the named mapping is made the report's size with
        // its closing NUL at once, and the kernel copies the lines into it without a buffer of
        // ours between: those before the last window from the file's pages, the last window's
        // (which the file now holds too) from the window, still in the processor's caches; a
        // report without a file from its memory.
        const bool inFile = m_tempFd >= 0 && m_view;
        size_t tail = inFile ? 0 : m_offset;
        if (inFile && !m_truncated) {
            const size_t window = m_offset;
            if (spillTemp())
                tail = window; // else what the file could not take is left out, as Truncated says
        }
        const size_t head = inFile ? m_spilled - tail : 0;
        const size_t size = head + tail + 1;
        int fd = m_view && name[0] ? ReportMapping::Create(name, size) : -1;
        const char *kept = reinterpret_cast<const char *>(m_view);
        if (fd >= 0 && (head == 0 || copiedInKernel(m_tempFd, fd, head)) && writtenInKernel(fd, kept, tail, off_t(head))) {
            // The memory object was made size bytes of zeros: its last one is the NUL.
        } else if (fd >= 0) {
            void *view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
            if (view != MAP_FAILED) {
                populateCopy(view, size);
                (void)readWhole(m_tempFd, static_cast<char *>(view), head);
                std::memcpy(static_cast<char *>(view) + head, kept, tail);
                static_cast<uint8_t *>(view)[size - 1] = 0;
                ::munmap(view, size);
            } else {
                ReportMapping failed(fd, name);
                fd = -1;
            }
        }
        dropTemp();
        return fd >= 0 ? ReportHandle(new ReportMapping(fd, name)) : nullptr;
    }
    if (m_view) {
        clearPastEnd();
        ::munmap(m_view, m_mapSize);
        m_view = nullptr;
    }
    if (m_fd < 0)
        return nullptr;
    const int fd = m_fd;
    m_fd = -1;
    return ReportHandle(new ReportMapping(fd, name));
}
