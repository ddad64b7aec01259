// Assembly and delivery of a command block with caller data (paSendCmd, laSendCmd and the
// post-download check).
#pragma once

#include <cstdint>

namespace acqlink {

class PA_VModle;

// Builds the block of `command` with `data` after a `headerSize`-byte head and sends it (the
// caller holds the device mutex). False without a builder or when a transfer fails.
bool deliverCommand(PA_VModle &dev, int32_t command, const void *data, int32_t length, int32_t headerSize);

} // namespace acqlink
