// The per-family builders that turn a device's parameter object into a command block. Families
// 1, 2 and 6 share one, 3, 7 and 8 one, 4 and 9 one; family 0 has its own; family 5 has none.
#pragma once

#include <cstddef>
#include <cstdint>

namespace acqlink {

class PA_VModle;

constexpr uint32_t kBlockTag = 0x17629496u;
constexpr uint32_t kFamily0Command14Tag = 0xE89D6B69u;

// Builds the block of `command` into `target` (`length` bytes, zeroed by the caller), or with no
// target into the parameter block itself, so that the object stays up to date. False when the
// family has no builder or the target is shorter than the block the command needs.
bool buildBlock(PA_VModle &dev, int32_t command, uint8_t *target, size_t length);

// Parameter-block size a family's paSendCmd blocks start with (0: no builder).
int32_t familyBlockSize(int32_t family);

// Doublings that bring a memory depth to at least 1024.
uint32_t depthShift(uint32_t depth);

} // namespace acqlink
