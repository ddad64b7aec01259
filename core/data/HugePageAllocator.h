#pragma once
// An allocator for the look-up hints kept beside large captures. A hint table of a 10^9-sample
// capture spans about a hundred megabytes; in 4 KiB pages nearly every random read of it
// also misses the TLB and waits on a page walk. Blocks of 2 MiB or more are therefore mapped
// 2 MiB-aligned and asked for transparent huge pages (the kernel may say no: then they stay
// ordinary pages and nothing else changes). Smaller blocks come from the ordinary heap.

#include <cstddef>
#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace jx::data {

constexpr size_t kHugePageBytes = size_t(2) << 20;

// The mapping of `bytes` (>= kHugePageBytes) for a huge-page block, or nullptr.
inline void *MapHugePageBlock(size_t bytes)
{
    const size_t len = (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    if (len < bytes || len > SIZE_MAX - kHugePageBytes)
        return nullptr;
    // Map one huge page more than asked and trim both ends to land on a 2 MiB boundary.
    void *raw = mmap(nullptr, len + kHugePageBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kHugePageBytes - 1) & ~uintptr_t(kHugePageBytes - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    if (const size_t tail = kHugePageBytes - (aligned - start))
        munmap(reinterpret_cast<void *>(aligned + len), tail);
    void *p = reinterpret_cast<void *>(aligned);
    (void)madvise(p, len, MADV_HUGEPAGE); // best effort
    return p;
}

inline void UnmapHugePageBlock(void *p, size_t bytes)
{
    munmap(p, (bytes + kHugePageBytes - 1) & ~(kHugePageBytes - 1));
}

template <typename T>
struct HugePageAllocator {
    using value_type = T;

    HugePageAllocator() noexcept = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U> &) noexcept
    {
    }

    T *allocate(size_t n)
    {
        if (n > SIZE_MAX / sizeof(T))
            throw std::bad_array_new_length();
        const size_t bytes = n * sizeof(T);
        if (bytes < kHugePageBytes)
            return static_cast<T *>(::operator new(bytes));
        if (void *p = MapHugePageBlock(bytes))
            return static_cast<T *>(p);
        throw std::bad_alloc();
    }

    void deallocate(T *p, size_t n) noexcept
    {
        const size_t bytes = n * sizeof(T);
        if (bytes < kHugePageBytes)
            ::operator delete(p);
        else
            UnmapHugePageBlock(p, bytes);
    }

    template <typename U>
    bool operator==(const HugePageAllocator<U> &) const noexcept { return true; }
    template <typename U>
    bool operator!=(const HugePageAllocator<U> &) const noexcept { return false; }
};

} // namespace jx::data
