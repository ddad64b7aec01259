#pragma once
// A pack file opened for raw reading. Every read names its offset and length and succeeds only
// when the whole range lies inside the file, so that counts and offsets read from a pack can
// never lead a read past its end.

#include <cstddef>
#include <cstdint>
#include <string>

class FwPackFile
{
public:
    FwPackFile() = default;
    ~FwPackFile();
    FwPackFile(const FwPackFile &) = delete;
    FwPackFile &operator=(const FwPackFile &) = delete;

    bool open(const std::string &path);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    // The file's length now (it is asked again each time, so a truncated file is noticed).
    uint64_t size() const;
    // True when [offset, offset + length) lies inside the file.
    bool holds(uint64_t offset, uint64_t length) const;
    // Reads exactly `length` bytes at `offset`; false when the range is not inside the file.
    bool readAt(uint64_t offset, void *destination, size_t length) const;

private:
    int m_fd = -1;
};
