/*
 * Collects elements in two in-memory halves, moves older ones to a file when both halves fill, and
 * hands the result over as one contiguous block. Inline appends advance m_next only, so methods
 * that read m_halfCount call settle first, and those that change the counts or the current half
 * call arm afterwards. Before Finish, Get and Set use m_spilled to choose between the file and the
 * halves; after it they use m_view. Reset prepares for another run, while Release also gives up
 * the store's own memory and file. When m_streams is set, appends and reads go to the host's
 * callbacks instead.
 */
#include "plugins/framework/samples/SampleStore.h"

#include "plugins/framework/export/MsgStore.h"
#include "plugins/framework/report/Utf8File.h"

#include "common/plugin/PluginExports.h"
#include "platform/os/TempFolder.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder makeTempFile uses now, ending in '/'.
std::string tempFolder()
{
    char folder[260] = {};
    // The strnlen bound keeps the read inside the array even if all 260 bytes are filled without a
    // terminator.
    if (GetMsgInfo(kMsgDataFolder, folder) && folder[0])
        return std::string(folder, strnlen(folder, sizeof folder));
    return jxos::TempFolder() + "/";
}

// True only for a file directly inside the folder: with folder "/a/", "/a/x.tmp" matches but
// "/a/b/x.tmp" does not. The folder must end in '/', or the rest of a longer folder name would
// pass as a file name.
bool inFolder(const std::string &path, const std::string &folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path.find('/', folder.size()) == std::string::npos;
}

// A new temporary file: in the host's data folder when it sent one, else in the system's
// temporary folder, so that a host that never sent its folder still gets results.
bool makeTempFile(std::string &path, FILE **file)
{
    char name[512];
    if (MakeTempFileName(name, sizeof name)) {
        path = name;
        return Utf8FOpen(file, name, "w+b") == 0;
    }
    std::string buf = tempFolder() + "JxXXXXXX.tmp";
    // mkstemps creates the file and replaces the six X's inside buf, so buf then holds the real
    // name. The 4 is the length of the ".tmp" suffix.
    const int fd = ::mkstemps(&buf[0], 4);
    if (fd < 0)
        return false;
    *file = ::fdopen(fd, "w+b");
    // The file is already on disk here, so a failed fdopen must both close the descriptor and
    // remove the file. After success the stream owns the descriptor, and fclose closes it.
    if (!*file) {
        ::close(fd);
        ::unlink(buf.c_str());
        return false;
    }
    path = buf;
    return true;
}

} // namespace

template <typename T>
SampleStore<T>::SampleStore() = default;

template <typename T>
SampleStore<T>::~SampleStore()
{
    // Release on a bound store calls pfnClear, so destruction skips it and leaves the host's
    // elements in place.
    if (!m_streams)
        Release();
}

template <typename T>
void SampleStore<T>::arm()
{
    // The last slot is kept from the inline path because filling it means switching halves, which
    // appendSlow does. With half 1 current and holding 5 elements, m_next is m_halves + 0x100005
    // and m_stop is m_halves + 0x1FFFFF. Two null pointers send each append down the slow path.
    if (!m_streams && m_halves) {
        T *const current = half(m_current);
        m_next = current + m_halfCount[m_current];
        m_stop = current + (kHalf - 1);
    } else {
        m_next = m_stop = nullptr;
    }
}

template <typename T>
void SampleStore<T>::AllocBuffers()
{
    if (!m_streams && !m_halves) {
        // Both halves share one block, so that Finish can publish them as a single array.
        m_halves = new T[size_t(2 * kHalf)];
        arm();
    }
}

template <typename T>
bool SampleStore<T>::OpenTempFile()
{
    if (!m_file && !m_path.empty() && !inFolder(m_path, tempFolder())) {
        // The file closed by Finish belongs to an earlier host's folder, which may be gone:
        // start a new one where the current host keeps its files.
        Utf8DeleteFile(m_path.c_str());
        m_path.clear();
    }
    if (m_path.empty()) {
        // A few new names, then give up: the store then works without a file.
        for (int attempt = 0; attempt < 8; ++attempt) {
            // makeTempFile can set the path and still fail to open the file. A name left behind
            // would send later calls to the reopen branch below.
            m_path.clear();
            if (makeTempFile(m_path, &m_file))
                return true;
        }
        m_path.clear();
        m_file = nullptr;
        return false;
    }
    // Mode "w+b" empties the file when it is reopened under its old name. A file that is still
    // open is left as it is, contents included.
    if (!m_file && Utf8FOpen(&m_file, m_path.c_str(), "w+b") != 0)
        m_file = nullptr;
    return m_file != nullptr;
}

template <typename T>
bool SampleStore<T>::writeElements(const T *data, int64_t count)
{
    if (!m_file)
        return false;
    return std::fwrite(data, sizeof(T), size_t(count), m_file) == size_t(count);
}

template <typename T>
int64_t SampleStore<T>::appendSlow(T value)
{
    if (m_streams) {
        m_streams->pfnAppend(m_streams->user, m_stream, &value);
        return Count();
    }
    AllocBuffers();
    settle();
    const int other = 1 - m_current;
    if (m_halfCount[m_current] == kHalf && m_halfCount[other] == kHalf) {
        // Both halves full and nowhere to spill: refuse rather than lose order.
        m_refused = true;
        return -1;
    }
    half(m_current)[m_halfCount[m_current]++] = value;
    if (m_halfCount[m_current] == kHalf) {
        // After 0x200000 appends half 1 has just filled and half 0, the older, becomes current
        // again: it is written out and emptied, and m_spilled becomes 0x100000. If no file can be
        // made, half 0 stays full and the next append is refused.
        m_current = other;
        // The file is made at the first spill: most decodes fit the halves and never need one.
        if (m_halfCount[m_current] == kHalf && (m_file || OpenTempFile())) {
            // This writes at the stream's current position, so code that seeks in the file between
            // spills must put the position back.
            writeElements(half(m_current), kHalf);
            m_spilled += kHalf;
            m_halfCount[m_current] = 0;
        }
    }
    // Until this runs, m_next still points into the half just filled, and a settle would compute a
    // wrong count for the new m_current.
    arm();
    return m_total++;
}

template <typename T>
void SampleStore<T>::Reset()
{
    if (m_streams) {
        m_streams->pfnReset(m_streams->user, m_stream);
        return;
    }
    const bool spilled = m_spilled > 0;
    // Taken now because Unmap sets m_fd to -1.
    const bool mapped = m_fd >= 0;
    m_halfCount[0] = m_halfCount[1] = 0;
    m_spilled = m_total = 0;
    m_current = 0;
    arm();
    m_windowStart = m_windowCount = 0;
    m_refused = false;
    // An open file is rewound so that the next spill starts at offset 0; its length is not cut.
    if (m_file && spilled) {
        std::fseek(m_file, 0, SEEK_SET);
        std::fputc(0, m_file);
        std::fseek(m_file, 0, SEEK_SET);
    }
    // The mapping must go before OpenTempFile truncates the file, since touching mapped pages
    // beyond a file's end raises SIGBUS.
    Unmap();
    // A decode that spilled left its records in the file: empty it now rather than keep them
    // on disk until the next spill. A decode that fitted the halves touched no file.
    if (mapped)
        OpenTempFile();
}

template <typename T>
void SampleStore<T>::Unmap()
{
    // A borrowed view is only forgotten. So is a view of the halves, because m_mapBytes is 0 for
    // it and the memory still belongs to m_halves.
    if (!m_borrowed) {
        if (m_view && m_mapBytes)
            ::munmap(m_view, m_mapBytes);
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_mapBytes = 0;
    }
    m_view = nullptr;
    m_viewCount = 0;
}

template <typename T>
void SampleStore<T>::Finish()
{
    if (m_borrowed || m_view || m_streams)
        return;
    settle();
    if (m_spilled == 0) {
        // Nothing went to the file: the halves hold the elements in order from the first, and
        // are the view until the next reset.
        if (m_halves && m_total > 0) {
            m_view = m_halves;
            m_viewCount = m_total;
        }
        return;
    }
    if (!m_file)
        return;
    // The older half goes first to keep the order. It is either full or empty here, which is why
    // kHalf serves as its count.
    const int other = 1 - m_current;
    if (m_halfCount[other] > 0)
        writeElements(half(other), kHalf);
    if (m_halfCount[m_current] > 0)
        writeElements(half(m_current), m_halfCount[m_current]);
    // The length is that of the whole file, which may exceed this run's elements if the file was
    // rewound by Reset. Readers therefore check m_total as well as m_viewCount.
    std::fseek(m_file, 0, SEEK_END);
    const long length = std::ftell(m_file);
    // Closing flushes the buffered elements, so the mapping made through the new descriptor sees
    // them.
    std::fclose(m_file);
    m_file = nullptr;
    freeBuffers();
    m_fd = Utf8OpenExisting(m_path.c_str());
    if (m_fd < 0 || length <= 0)
        return;
    void *view = ::mmap(nullptr, size_t(length), PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
    if (view == MAP_FAILED)
        return;
    m_view = static_cast<T *>(view);
    m_mapBytes = size_t(length);
    m_viewCount = int64_t(size_t(length) / sizeof(T));
}

template <typename T>
void SampleStore<T>::freeBuffers()
{
    settle();
    delete[] m_halves;
    m_halves = nullptr;
    arm();
    delete[] m_window;
    m_window = nullptr;
    m_windowStart = m_windowCount = 0;
}

template <typename T>
T *SampleStore<T>::locate(int64_t index)
{
    // Finds an unspilled element by its distance d from the end. With 0x100005 elements and none
    // spilled, index 0xFFFFF gives d = 6 and n = 5, so it lies one place back in the other half,
    // at k = 0xFFFFF.
    if (!m_halves || index < m_spilled || index >= m_total)
        return nullptr;
    settle();
    const int64_t n = m_halfCount[m_current];
    const int64_t d = m_total - index;
    if (d <= n)
        return half(m_current) + (n - d);
    const int other = 1 - m_current;
    const int64_t k = m_halfCount[other] - (d - n);
    return k >= 0 ? half(other) + k : nullptr;
}

template <typename T>
T SampleStore<T>::getSlow(int64_t index)
{
    if (m_streams) {
        const void *p = m_streams->pfnGet ? m_streams->pfnGet(m_streams->user, m_stream, index) : nullptr;
        T value{};
        if (p)
            std::memcpy(&value, p, sizeof value);
        return value;
    }
    if (index < 0)
        return T{};
    // Past the end, a non-empty view answers with its first element; without a view the answer is
    // zero.
    if (index >= m_total)
        return m_view && m_viewCount > 0 ? m_view[0] : T{};
    if (m_view)
        return index < m_viewCount ? m_view[index] : T{};
    if (index < m_spilled) {
        if (m_window && index >= m_windowStart && index < m_windowStart + m_windowCount)
            return m_window[index - m_windowStart];
        // A short read can leave the window ending before the index, hence the second test.
        if (!LoadWindow(index) || index >= m_windowStart + m_windowCount)
            return T{};
        return m_window[index - m_windowStart];
    }
    T *p = locate(index);
    return p ? *p : T{};
}

template <typename T>
bool SampleStore<T>::LoadWindow(int64_t index)
{
    if (!m_file)
        return false;
    if (!m_window) {
        m_window = new T[size_t(kWindow)];
        m_windowStart = m_windowCount = 0;
    }
    // Windows start at multiples of kWindow: index 70000 loads from 65536.
    const int64_t start = index - index % kWindow;
    if (m_spilled - start <= 0)
        return false;
    // A stream open for update needs a flush or a seek between writing and reading. The saved
    // position is restored below so that the next spill still lands at the end.
    std::fflush(m_file);
    const long saved = std::ftell(m_file);
    std::fseek(m_file, long(start * int64_t(sizeof(T))), SEEK_SET);
    const int64_t want = m_spilled - start < kWindow ? m_spilled - start : kWindow;
    const size_t got = std::fread(m_window, sizeof(T), size_t(want), m_file);
    std::fseek(m_file, saved, SEEK_SET);
    if (got == 0)
        return false;
    m_windowStart = start;
    m_windowCount = int64_t(got);
    return true;
}

template <typename T>
void SampleStore<T>::Set(int64_t index, T value)
{
    if (m_streams) {
        if (m_streams->pfnSet)
            m_streams->pfnSet(m_streams->user, m_stream, index, &value);
        return;
    }
    if (index < 0)
        return;
    // Once finished, only the view is written. For a mapped file the change reaches the file too,
    // as the mapping is shared; if mapping failed, the value is dropped.
    if (m_fd >= 0 || m_view) {
        if (m_view && index < m_viewCount)
            m_view[index] = value;
        return;
    }
    if (index < m_spilled && m_file) {
        std::fflush(m_file);
        const long saved = std::ftell(m_file);
        std::fseek(m_file, long(index * int64_t(sizeof(T))), SEEK_SET);
        std::fwrite(&value, sizeof value, 1, m_file);
        std::fflush(m_file);
        std::fseek(m_file, saved, SEEK_SET);
        // The loaded window is a copy of the file, so it needs the same change or getSlow would
        // return the old value.
        if (m_window && index >= m_windowStart && index < m_windowStart + m_windowCount)
            m_window[index - m_windowStart] = value;
        return;
    }
    if (T *p = locate(index))
        *p = value;
}

template <typename T>
T SampleStore<T>::lastSlow()
{
    if (m_streams) {
        const void *p = m_streams->pfnLast(m_streams->user, m_stream);
        T value{};
        if (p)
            std::memcpy(&value, p, sizeof value);
        return value;
    }
    if (m_total == 0)
        return T{};
    if (m_view)
        return m_total <= m_viewCount ? m_view[m_total - 1] : T{};
    if (!m_halves)
        return T{};
    settle();
    if (m_halfCount[m_current] > 0)
        return half(m_current)[m_halfCount[m_current] - 1];
    const int other = 1 - m_current;
    return m_halfCount[other] > 0 ? half(other)[m_halfCount[other] - 1] : T{};
}

template <typename T>
void SampleStore<T>::DropLast()
{
    if (m_streams || m_total == 0 || !m_halves || m_view)
        return;
    settle();
    // The current half is empty just after a switch. Following 0x100000 appends, the drop steps
    // back to half 0 and leaves it with 0xFFFFF elements.
    if (m_halfCount[m_current] == 0) {
        const int other = 1 - m_current;
        if (m_halfCount[other] == 0)
            return; // only spilled elements remain; they stay
        m_current = other;
    }
    --m_halfCount[m_current];
    --m_total;
    arm();
}

template <typename T>
void SampleStore<T>::BindHostStream(const HostStreams *streams, int32_t stream)
{
    // Settling must come before m_streams changes: arm clears m_next for a bound store, and the
    // count it carried would be lost. Binding null later resumes from the saved count.
    settle();
    m_streams = streams;
    m_stream = stream;
    arm();
}

template <typename T>
void SampleStore<T>::Release()
{
    if (m_borrowed) {
        m_view = nullptr;
        m_viewCount = 0;
        m_total = 0;
        return;
    }
    if (m_streams) {
        m_streams->pfnClear(m_streams->user, m_stream);
        return;
    }
    freeBuffers();
    // A view of the halves dangles once freeBuffers has run; Unmap clears it.
    Unmap();
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_path.empty())
        Utf8DeleteFile(m_path.c_str());
    m_path.clear();
    m_halfCount[0] = m_halfCount[1] = 0;
    m_spilled = m_total = 0;
    m_current = 0;
    arm();
}

template <typename T>
int64_t SampleStore<T>::Count() const
{
    // The host's count is cut to 32 bits and read as signed, so 0xFFFFFFFF becomes -1.
    if (m_streams)
        return int64_t(int32_t(uint32_t(m_streams->pfnCount(m_streams->user, m_stream))));
    return m_total;
}

template <typename T>
void SampleStore<T>::Borrow(T *view, int64_t count)
{
    // Gives up the store's own buffers and file, or an earlier loan, before taking the new array.
    Release();
    m_borrowed = true;
    m_view = view;
    m_viewCount = count;
    m_total = count;
}

// The member bodies live in this source file, so another element type needs its own instantiation
// here and an extern declaration in the header.
template class SampleStore<uint32_t>;
template class SampleStore<int64_t>;

int64_t VoI64Array::Add(int64_t value)
{
    // Each growth adds m_step and then doubles it, giving capacities of 1024, 3072, 7168 and so
    // on. Growing moves the elements, so a pointer taken earlier from Data is no longer valid.
    if (m_count == m_capacity) {
        const int64_t capacity = m_capacity + m_step;
        int64_t *data = new int64_t[size_t(capacity)]();
        if (m_count)
            std::memcpy(data, m_data, size_t(m_count) * sizeof(int64_t));
        delete[] m_data;
        m_data = data;
        m_capacity = capacity;
        m_step *= 2;
    }
    m_data[m_count] = value;
    return m_count++;
}
