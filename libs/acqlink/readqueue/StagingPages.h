// The memory of a staging ring (the read thread's staging blocks, the read queue's blocks): one
// anonymous mapping, made once and kept for the ring's next start. Giving the memory back hands
// its pages to the system lazily: until the system needs them, the next start writes into pages
// that are still there, so a capture costs no first-touch faults (about 4 us each, 65,536 of
// them for 256 MiB of 4 KiB pages).
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace acqlink {

class StagingPages
{
public:
    StagingPages() = default;
    ~StagingPages() { unmap(); }
    StagingPages(const StagingPages &) = delete;
    StagingPages &operator=(const StagingPages &) = delete;

    // At least `bytes` of memory: the kept mapping when it is large enough, else a new one.
    // Null when the memory cannot be had.
    uint8_t *reserve(size_t bytes)
    {
        if (data_ && bytes <= size_)
            return data_;
        unmap();
        if (bytes == 0)
            return nullptr;
        // Address space only: pages come as they are first written.
        void *p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED)
            return nullptr;
        data_ = static_cast<uint8_t *>(p);
        size_ = bytes;
        return data_;
    }

    // The pages go back to the system when it needs them; the mapping stays for the next start.
    void release()
    {
        if (!data_)
            return;
#ifdef MADV_FREE
        if (madvise(data_, size_, MADV_FREE) == 0)
            return;
#endif
        madvise(data_, size_, MADV_DONTNEED);
    }

    uint8_t *data() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    void unmap()
    {
        if (data_)
            munmap(data_, size_);
        data_ = nullptr;
        size_ = 0;
    }

    uint8_t *data_ = nullptr;
    size_t size_ = 0;   // bytes mapped
};

} // namespace acqlink
