// Reading and writing a whole range of a file at an offset: pread/pwrite may move fewer bytes
// than asked, or be interrupted by a signal, and every caller must go on until the range is done.
#pragma once

#include <cstddef>
#include <cstdint>

namespace jxos {

// Reads up to `length` bytes at `offset`; the bytes read, fewer at the end of the file or on an
// error (errno set then).
size_t ReadAt(int fd, uint64_t offset, void *buffer, size_t length);

// Reads exactly `length` bytes at `offset`; false when the file holds fewer or a read fails.
bool ReadAllAt(int fd, uint64_t offset, void *buffer, size_t length);

// Writes all `length` bytes at `offset`; false with errno set when the file takes fewer (ENOSPC
// when a write takes nothing without an error). `written` receives the bytes written.
bool WriteAllAt(int fd, uint64_t offset, const void *data, size_t length, size_t *written = nullptr);

} // namespace jxos
