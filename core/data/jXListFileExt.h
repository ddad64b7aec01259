#pragma once
// File-backed list for records of variable image size (the protocol-analyser records): records
// go to pages of 2,048 in a temporary file; every reading thread gets a page buffer of its own,
// so an address handed to one thread is never overwritten by another thread's reads. The file
// offset of every written record is kept, so that a read fetches only the record it needs (or,
// when a thread reads on from the record before, the records after it in one read), and a page
// buffer keeps the records read until the thread moves to another page.
//
// T provides a default constructor, copy assignment and its file image:
//   int WriteImage(char *buffer) const; // 32-bit little-endian length word N, then N bytes; returns N + 4
//   int ReadImage(const char *buffer);  // reads what WriteImage wrote; returns N + 4, 0 refused
// A list whose images need more than the element (column tables, say) overrides
// WriteElementImage / ReadElementImage.

#include "core/data/TempNameSource.h"
#include "core/data/jXListBase.h"

#include <QMutex>
#include <QMutexLocker>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

#include <unistd.h>

template <typename T>
class jXListFileExt : public jXListBase<T>
{
public:
    static constexpr uint64_t kPageRecords = 2048;
    static constexpr int64_t kScratchBytes = 0x33E0000; // one record image with its length word
    static constexpr size_t kReaderSlots = 8;
    static constexpr int64_t kReadAheadBytes = 256 * 1024; // one read of a thread that reads on

    jXListFileExt() : m_slots(kReaderSlots)
    {
        // The temporary name is unique already; the file lives as long as the list.
        m_file.setFileName(jx::data::NextTempFileName());
        if (m_file.fileName().isEmpty() || !m_file.open(QIODevice::ReadWrite | QIODevice::Truncate))
            this->m_fFailed = true;
    }

    ~jXListFileExt() override
    {
        m_file.close();
        if (!m_file.fileName().isEmpty())
            QFile::remove(m_file.fileName());
    }

    void Clear() override
    {
        QMutexLocker lock(&m_lock);
        this->m_i64Count.store(0, std::memory_order_release);
        m_currentPage = -1;
        m_recordOffsets.clear();
        for (Slot &s : m_slots)
            s = Slot();
    }

    void Reserve(uint64_t) override {}
    uint64_t GetCount() const override { return this->m_i64Count.load(std::memory_order_acquire); }
    uint64_t GetSize() const override { return GetCount(); }
    bool IsEmpty() const override { return GetCount() == 0; }

    void Append(const T *p) override
    {
        QMutexLocker lock(&m_lock);
        const uint64_t i = this->m_i64Count.load(std::memory_order_relaxed);
        const int64_t page = int64_t(i / kPageRecords);
        if (page != m_currentPage) {
            // A page goes to the file when the first record of the next one arrives.
            if (page > 0 && m_currentPage >= 0)
                WritePage(m_currentPage);
            m_currentPage = page;
        }
        // Made at the first append: many lists (a filter's copy of an empty table) never get one.
        if (!m_writePage)
            m_writePage.reset(new T[kPageRecords]);
        m_writePage[i % kPageRecords] = *p;
        this->m_i64Count.store(i + 1, std::memory_order_release);
    }

    // The record at i for the calling thread: valid until that thread reads another page.
    T *GetAt(uint64_t i) const override
    {
        QMutexLocker lock(&m_lock);
        Slot *slot = CallerSlot();
        const int64_t page = int64_t(i / kPageRecords);
        const uint64_t pos = i % kPageRecords;
        if (page == m_currentPage) {
            if (slot->page != page) {
                slot->page = page;
                slot->filled = 0;
            }
            const uint64_t have = std::min<uint64_t>(this->m_i64Count.load(std::memory_order_relaxed) - uint64_t(page) * kPageRecords, kPageRecords);
            for (; slot->filled < have; ++slot->filled)
                slot->records[slot->filled] = m_writePage[slot->filled];
            return &slot->records[pos];
        }
        if (slot->page != page || slot->loaded.empty()) {
            // The buffer belonged to another page (or to the write page): nothing in it counts.
            slot->page = page;
            slot->filled = 0;
            slot->loaded.assign(kPageRecords / 64, 0);
            slot->last = -1;
        }
        if (!(slot->loaded[pos / 64] >> (pos % 64) & 1u))
            ReadRecords(*slot, i, slot->last >= 0 && uint64_t(slot->last) + 1 == i);
        slot->last = int64_t(i);
        return &slot->records[pos];
    }

    const T *GetCopyAt(uint64_t i) const override { return GetAt(i); }

    void ReleaseReader() override
    {
        QMutexLocker lock(&m_lock);
        const Qt::HANDLE me = QThread::currentThreadId();
        for (Slot &s : m_slots) {
            if (s.owner == me)
                s = Slot();
        }
    }

    int64_t FindNext(const T *v, int64_t start) const override
    {
        if (GetCount() == 0)
            return -1;
        const T pattern = *v;
        for (int64_t i = start < 0 ? 0 : start;
             i < int64_t(GetCount()) && i < this->m_iSearchEnd && !this->StopRequested(); ++i) {
            if (this->ElementMatches(*GetAt(uint64_t(i)), pattern))
                return i;
        }
        return -1;
    }

    int64_t FindPrev(const T *v, int64_t start) const override
    {
        const int64_t count = int64_t(GetCount());
        if (count == 0)
            return -1;
        const T pattern = *v;
        int64_t i = start == -1 ? count - 1 : std::min<int64_t>(start, count - 1);
        for (; i >= 0; --i) {
            if (this->ElementMatches(*GetAt(uint64_t(i)), pattern))
                return i;
        }
        return -1;
    }

protected:
    // The image of e into buffer (room for kScratchBytes): N + 4, or 0 when it cannot be made.
    virtual int WriteElementImage(const T &e, char *buffer) const { return e.WriteImage(buffer); }
    // Fills e from an image of N + 4 bytes; false when the image is refused.
    virtual bool ReadElementImage(T &e, const char *buffer) const { return e.ReadImage(buffer) > 0; }

private:
    struct Slot {
        Qt::HANDLE owner = nullptr;
        std::unique_ptr<T[]> records;
        int64_t page = -1;
        uint64_t filled = 0;           // write page: records copied from it
        std::vector<uint64_t> loaded;  // written page: one bit per record read; empty otherwise
        int64_t last = -1;             // written page: the record read last
    };

    Slot *CallerSlot() const
    {
        const Qt::HANDLE me = QThread::currentThreadId();
        for (Slot &s : m_slots) {
            if (s.owner == me)
                return &s;
        }
        for (Slot &s : m_slots) {
            if (!s.owner) {
                s.owner = me;
                s.records.reset(new T[kPageRecords]);
                s.page = -1;
                s.filled = 0;
                return &s;
            }
        }
        // More readers than slots: another slot rather than another thread's page.
        m_slots.emplace_back();
        Slot &s = m_slots.back();
        s.owner = me;
        s.records.reset(new T[kPageRecords]);
        return &s;
    }

    char *Scratch() const
    {
        if (!m_scratch)
            m_scratch.reset(new char[size_t(kScratchBytes)]);
        return m_scratch.get();
    }

    void WritePage(int64_t page)
    {
        if (!m_file.seek(m_file.size()))
            this->m_fFailed = true;
        int64_t at = m_file.size();
        m_recordOffsets.resize(size_t(page) * kPageRecords, at);
        char *scratch = Scratch();
        for (uint64_t k = 0; k < kPageRecords; ++k) {
            m_recordOffsets.push_back(at);
            const int n = WriteElementImage(m_writePage[k], scratch);
            if (n < 4 || m_file.write(scratch, n) != n)
                this->m_fFailed = true;
            else
                at += n;
        }
        // Written through at once: a full disk shows here, and the file is whole for any reader.
        if (!m_file.flush())
            this->m_fFailed = true;
        m_writtenEnd = at;
        for (Slot &s : m_slots) {
            if (s.page == page)
                s.page = -1;
        }
    }

    // Where the image of written record k ends: where the next one begins.
    int64_t RecordEnd(uint64_t k) const
    {
        return k + 1 < m_recordOffsets.size() ? m_recordOffsets[size_t(k) + 1] : m_writtenEnd;
    }

    // Reads written record i into the slot's page buffer; readOn also reads the records after it
    // in its page, as far as one read of kReadAheadBytes holds them. Images whose length word
    // does not fit their place in the file or the scratch buffer leave empty records.
    void ReadRecords(Slot &slot, uint64_t i, bool readOn) const
    {
        const uint64_t pageFirst = i - i % kPageRecords;
        const uint64_t written = std::min<uint64_t>(m_recordOffsets.size(), pageFirst + kPageRecords);
        uint64_t last = i;
        if (i < written && readOn) {
            while (last + 1 < written && RecordEnd(last + 1) - m_recordOffsets[size_t(i)] <= kReadAheadBytes)
                ++last;
        }
        const int64_t from = i < written ? m_recordOffsets[size_t(i)] : 0;
        const int64_t bytes = i < written ? RecordEnd(last) - from : 0;
        bool read = bytes >= 4 && bytes <= kScratchBytes;
        if (read) {
            m_readBuffer.resize(size_t(bytes));
            read = ::pread(m_file.handle(), m_readBuffer.data(), size_t(bytes), from) == ssize_t(bytes);
        }
        for (uint64_t k = i; k <= last; ++k) {
            const uint64_t pos = k % kPageRecords;
            slot.loaded[pos / 64] |= uint64_t(1) << (pos % 64);
            T &e = slot.records[pos];
            e = T();
            if (!read) {
                this->m_fFailed = true;
                continue;
            }
            const char *image = m_readBuffer.data() + (m_recordOffsets[size_t(k)] - from);
            const uint32_t n = uint32_t(uint8_t(image[0])) | uint32_t(uint8_t(image[1])) << 8 |
                               uint32_t(uint8_t(image[2])) << 16 | uint32_t(uint8_t(image[3])) << 24;
            if (int64_t(n) + 4 != RecordEnd(k) - m_recordOffsets[size_t(k)] || !ReadElementImage(e, image)) {
                e = T();
                this->m_fFailed = true;
            }
        }
    }

    mutable QMutex m_lock;                   // guards everything below
    mutable QFile m_file;                    // pages back to back; removed with the list
    std::vector<int64_t> m_recordOffsets;    // file offset of each written record's image
    int64_t m_writtenEnd = 0;                // end of the last written image
    mutable std::vector<char> m_readBuffer;  // the images of one read
    std::unique_ptr<T[]> m_writePage;        // receives the appends of the current page (none before the first)
    int64_t m_currentPage = -1;              // none after construction or Clear
    mutable std::vector<Slot> m_slots;       // one page buffer per reading thread
    mutable std::unique_ptr<char[]> m_scratch;
};
