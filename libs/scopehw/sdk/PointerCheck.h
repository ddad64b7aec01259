// The check that stands for the Windows pointer probes of the SDK exports: a range is usable
// when its pointer is not null and every byte of it lies in a mapping of this process with the
// access asked for (read, or write), as the kernel lists them in /proc/self/maps.
#pragma once

#include <cstddef>

namespace scopesdk {

bool IsReadableRange(const void *p, size_t bytes);
bool IsWritableRange(void *p, size_t bytes);

} // namespace scopesdk
