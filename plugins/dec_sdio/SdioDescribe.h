#pragma once
// The explanation lines of the SD/SDIO Command report's "Adv. Report": the fields of a command's
// argument, one line each, handed to `line` in order.

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <functional>
#include <string>

namespace sdio {

using DetailLine = std::function<void(const std::string &)>;

// b[0] holds argument bits 31:24, b[3] bits 7:0; app: the command follows CMD55.
void DescribeArgument(const _PLUGINCFG *cfg, const uint8_t b[4], int index, bool app, const DetailLine &line);

// The fields of a response of the record layout's type (0x01, 0x1B, 0x02 ... 0x07, 0x25): p[0]
// ... the bytes after the first (four, or sixteen for a 136-bit answer, the CRC byte last);
// command: the index answered; app: it followed CMD55.
void DescribeResponse(const _PLUGINCFG *cfg, const uint8_t *p, int count, uint32_t type, int command, bool app,
                      const DetailLine &line);

// The command bits of a LOCK_UNLOCK data block: first its first byte, n the bit position the
// report gives for the block.
void DescribeLockUnlockBits(uint8_t first, int n, const DetailLine &line);

// SPI mode: the texts of a command's argument (a[0] bits 31:24), or of a response (q[0] the R1
// byte, then the second status byte of R2 or the 32 bits of R3 and R7) of the given type (0x01,
// 0x02, 0x03, 0x07; anything else walks as an R1 alone). Each text becomes a line of its own.
void DescribeSpiLine(const uint8_t a[4], const uint8_t *q, int qCount, int index, uint32_t type, bool response,
                     const DetailLine &line);

} // namespace sdio
