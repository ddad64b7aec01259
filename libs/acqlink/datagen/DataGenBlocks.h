// The pattern generators' USB blocks: the parameter block with its clock divider and output
// threshold code, the pattern block, and the run and stop blocks.
#pragma once

#include <cstdint>
#include <vector>

namespace acqlink {

// A generator source: the identity text that names it, its firmware file, and the family its
// temporary device object is built with.
struct DgSource
{
    const char *identity;
    const char *firmware;
    int32_t family;
};

constexpr int kDgSourceCount = 3;
const DgSource &dgSource(int row);
// Row of an identity text (exact match); -1 when none.
int dgSourceRow(const char *identity);

// Divider for a rate in Hz; 0 outside 1..200,000,000 Hz. 48 bits are used.
uint64_t dgClockDivider(uint64_t rateHz, int sourceRow);
// Output threshold code for a level in mV.
uint8_t dgThresholdCode(int32_t levelMv, int sourceRow);

// 1024 bytes. `cal` holds calibration words A-D, or is null when the record was unreadable.
std::vector<uint8_t> dgParamBlock(const uint32_t *cal, uint64_t divider, bool flag, uint8_t thresholdCode);
// 24-byte header (length capped at 8192) and every pattern byte, zero-padded to 1024 bytes.
std::vector<uint8_t> dgPatternBlock(const uint8_t *pattern, int32_t length);
// 1024-byte block of command 3 (run) or 5 (stop).
std::vector<uint8_t> dgCommandBlock(uint8_t command);

} // namespace acqlink
