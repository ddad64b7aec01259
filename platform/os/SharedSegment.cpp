/*
 * Keeps a named shared-memory object: a header with a lock and a table of process ids, then the
 * caller's bytes. create() claims the name, fills the header and sets ready last; attach() waits
 * for the size, maps, waits for ready and then enters itself in the table under the lock. detach()
 * clears that entry under the same lock and, when no live process is left, unlinks the name and
 * sets removed, so that a process which had already opened the name gives up.
 */
#include "platform/os/SharedSegment.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jxos {

namespace {

constexpr int kAttachSlots = 64;
constexpr std::size_t kPayloadAlign = 64;
// How long an attaching process waits for the maker to finish setting the segment up.
constexpr auto kSetUpWait = std::chrono::seconds(2);

// The header lies in memory that several processes map, perhaps at different addresses, so it
// holds values and no pointers.
struct Header
{
    std::atomic<uint32_t> ready;    // set last by the maker
    uint32_t removed;               // the name is gone: attaching now would join a dead segment
    uint64_t payloadSize;
    pthread_mutex_t mutex;
    uint32_t overflow;              // attachments beyond the table: the name is then never removed
    int32_t attached[kAttachSlots]; // process ids, 0 for a free slot
};

// Rounds the header's size up to the next multiple of 64; a header of 300 bytes would put the
// payload at 320.
constexpr std::size_t payloadOffset()
{
    return (sizeof(Header) + kPayloadAlign - 1) / kPayloadAlign * kPayloadAlign;
}

Header *header(void *base)
{
    return static_cast<Header *>(base);
}

// Signal 0 sends nothing and only tests the process; EPERM means that it exists but may not be
// signalled. Zero and negative ids are ruled out first, since kill() takes them as process groups.
bool processAlive(int32_t pid)
{
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// Takes the first slot that is free or whose process has died. One process may hold several slots,
// one for each attached object. With 64 live entries the newcomer is only counted in overflow.
void addAttachment(Header *h)
{
    const int32_t self = static_cast<int32_t>(::getpid());
    for (int32_t &slot : h->attached) {
        if (slot == 0 || !processAlive(slot)) {
            slot = self;
            return;
        }
    }
    ++h->overflow;
}

// Drops this process's attachment; true when no process remains attached.
bool dropAttachment(Header *h)
{
    const int32_t self = static_cast<int32_t>(::getpid());
    bool dropped = false;
    bool others = false;
    for (int32_t &slot : h->attached) {
        // Only one slot is cleared: a second one with the same id stands for another object of
        // this process and counts as still attached.
        if (!dropped && slot == self) {
            slot = 0;
            dropped = true;
        } else if (slot != 0) {
            if (processAlive(slot))
                others = true;
            else
                slot = 0;
        }
    }
    if (!dropped && h->overflow > 0)
        --h->overflow;
    return !others && h->overflow == 0;
}

uint64_t fnv1a(const std::string &text)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

// key_ is declared before name_, so it already holds the moved text when PosixName() reads it.
SharedSegment::SharedSegment(std::string key) : key_(std::move(key)), name_(PosixName(key_)) {}

SharedSegment::~SharedSegment()
{
    detach();
}

std::string SharedSegment::PosixName(const std::string &key)
{
    std::string name = "/jx.";
    for (char c : key) {
        // The readable part stops at 180 characters, prefix included; the dot and 16 hex digits of
        // the hash bring the longest name to 197.
        if (name.size() >= 180)
            break;
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
                          || c == '-' || c == '.';
        name += safe ? c : '_';
    }
    // The hash keeps apart keys that look alike after replacement: "a/b" and "a_b" both read
    // "/jx.a_b" before it.
    char hash[24];
    std::snprintf(hash, sizeof hash, ".%016llx", static_cast<unsigned long long>(fnv1a(key)));
    return name + hash;
}

bool SharedSegment::map(int fd, std::size_t total)
{
    void *p = ::mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED)
        return false;
    base_ = p;
    mappedSize_ = total;
    payload_ = static_cast<char *>(p) + payloadOffset();
    // While the maker is still at work this may read 0; create() and attach() set the size again
    // once it is known.
    payloadSize_ = static_cast<std::size_t>(header(p)->payloadSize);
    return true;
}

void SharedSegment::unmap()
{
    if (base_)
        ::munmap(base_, mappedSize_);
    base_ = nullptr;
    payload_ = nullptr;
    mappedSize_ = 0;
    payloadSize_ = 0;
}

bool SharedSegment::create(std::size_t size)
{
    // An earlier attachment is given up first, even if making the new segment then fails.
    detach();
    error_ = Error::None;
    if (size == 0) {
        error_ = Error::InvalidSize;
        return false;
    }
    // O_EXCL lets one maker win when several try at once; the others get EEXIST.
    const int fd = ::shm_open(name_.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        error_ = errno == EEXIST ? Error::AlreadyExists : Error::Unavailable;
        return false;
    }
    const std::size_t total = payloadOffset() + size;
    // Growing the new object fills it with zeros, so ready, removed, overflow and the slots start
    // at 0. On failure the name is unlinked again, or later calls would find a segment that never
    // becomes ready.
    if (::ftruncate(fd, static_cast<off_t>(total)) != 0 || !map(fd, total)) {
        ::close(fd);
        ::shm_unlink(name_.c_str());
        error_ = Error::Unavailable;
        return false;
    }
    ::close(fd);
    Header *h = header(base_);
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    // With a robust mutex the next locker is told that the holder died, instead of waiting
    // forever.
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&h->mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    h->payloadSize = size;
    payloadSize_ = size;
    // The lock is not needed here, because attach() does not touch the table before ready is set.
    addAttachment(h);
    // The release store pairs with the acquire load in attach(): whoever sees 1 also sees the
    // finished mutex and size.
    h->ready.store(1, std::memory_order_release);
    return true;
}

bool SharedSegment::attach()
{
    detach();
    error_ = Error::None;
    const int fd = ::shm_open(name_.c_str(), O_RDWR, 0);
    if (fd < 0) {
        error_ = errno == ENOENT ? Error::NotFound : Error::Unavailable;
        return false;
    }
    // The maker may be between making the name and sizing it.
    const auto deadline = std::chrono::steady_clock::now() + kSetUpWait;
    // Zeroed so that a failing fstat() leaves size 0, which counts as not sized.
    struct stat st {};
    while (::fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) < payloadOffset()
           && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const bool sized = static_cast<std::size_t>(st.st_size) >= payloadOffset();
    const bool mapped = sized && map(fd, static_cast<std::size_t>(st.st_size));
    ::close(fd);
    if (!mapped) {
        error_ = Error::Unavailable;
        return false;
    }
    Header *h = header(base_);
    // Both waits share one deadline, so together they take about two seconds at most.
    while (h->ready.load(std::memory_order_acquire) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // A payload size that reaches past the mapping is refused, since using it would touch memory
    // beyond the object.
    if (h->ready.load(std::memory_order_acquire) == 0 || payloadOffset() + h->payloadSize > mappedSize_) {
        unmap();
        error_ = Error::Unavailable;
        return false;
    }
    payloadSize_ = static_cast<std::size_t>(h->payloadSize);
    if (!lock()) {
        unmap();
        error_ = Error::Unavailable;
        return false;
    }
    // The last process may have detached after shm_open() here succeeded; the mapping then has no
    // name and nobody else could join it.
    const bool removed = h->removed != 0;
    if (!removed)
        addAttachment(h);
    unlock();
    if (removed) {
        unmap();
        error_ = Error::NotFound;
        return false;
    }
    return true;
}

void SharedSegment::detach()
{
    if (!base_)
        return;
    Header *h = header(base_);
    // If the lock cannot be had, the table and the name stay as they are, but this object still
    // unmaps.
    if (lock()) {
        if (dropAttachment(h)) {
            // Set before the lock is released, so the next process to get the lock already sees
            // it.
            h->removed = 1;
            ::shm_unlink(name_.c_str());
        }
        unlock();
    }
    unmap();
}

bool SharedSegment::lock()
{
    if (!base_)
        return false;
    pthread_mutex_t *m = &header(base_)->mutex;
    int rc = pthread_mutex_lock(m);
    // EOWNERDEAD means the lock was obtained; without pthread_mutex_consistent() the following
    // unlock would make the mutex unusable for good.
    if (rc == EOWNERDEAD) {
        // Its holder died: the bytes are as it left them, and the lock is usable again.
        pthread_mutex_consistent(m);
        rc = 0;
    }
    return rc == 0;
}

void SharedSegment::unlock()
{
    if (base_)
        pthread_mutex_unlock(&header(base_)->mutex);
}

} // namespace jxos
