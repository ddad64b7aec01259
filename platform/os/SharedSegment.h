// Named shared memory that processes find by a text key, with a lock that they share.
//
// It stands where a Windows program uses a named file mapping and mutex. Qt's QSharedMemory
// cannot: on Linux it turns each key into a System V key by ftok(), which keeps only 16 bits of
// a key file's inode, so two different keys can meet in one segment (and one lock) whenever
// several keys are alive at once. Here the key is the POSIX shared-memory name itself.
//
// The segment holds a small header before the caller's bytes: a robust process-shared mutex
// (a holder that dies leaves it usable), the bytes' size, and the processes attached, so that
// the last one to detach removes the name, as the last handle of a Windows mapping does, while
// a process that ended without detaching does not keep it alive.
#pragma once

#include <cstddef>
#include <string>

namespace jxos {

class SharedSegment
{
public:
    enum class Error { None, AlreadyExists, NotFound, InvalidSize, Unavailable };

    explicit SharedSegment(std::string key);
    ~SharedSegment();
    SharedSegment(const SharedSegment &) = delete;
    SharedSegment &operator=(const SharedSegment &) = delete;

    // Makes the segment with `size` zeroed bytes; fails with AlreadyExists when another
    // process (or object) has made it and not yet removed it.
    bool create(std::size_t size);
    // Attaches to a segment that exists; fails with NotFound when none does.
    bool attach();
    // Detaches; the last process attached removes the name.
    void detach();

    bool isAttached() const { return base_ != nullptr; }
    void *data() const { return payload_; }
    std::size_t size() const { return payloadSize_; }
    Error error() const { return error_; }
    const std::string &key() const { return key_; }

    // The processes' shared lock; not recursive. lock() is false when the segment is not attached.
    bool lock();
    void unlock();

    // The POSIX name a key maps to ("/jx." + the key's safe characters + a hash of the whole key).
    static std::string PosixName(const std::string &key);

private:
    bool map(int fd, std::size_t total);
    void unmap();

    std::string key_;
    std::string name_;
    void *base_ = nullptr;
    std::size_t mappedSize_ = 0;
    void *payload_ = nullptr;
    std::size_t payloadSize_ = 0;
    Error error_ = Error::None;
};

} // namespace jxos
