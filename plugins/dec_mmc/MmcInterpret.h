#pragma once
// The MMC/eMMC explanation lines of the report's "Adv. Report" mode: command arguments by command
// index (the SWITCH argument with the EXT_CSD byte it writes), the R1 card status, the OCR, and
// the CID and CSD registers. Each routine hands its lines, in order, to a line sink.

#include <cstdint>
#include <functional>
#include <string>

namespace mmc {

using LineSink = std::function<void(const std::string &)>;

struct ValueStyle {
    uint32_t flags = 0; // the host's display flags (Gray conversion)
    uint32_t radix = 0; // the host's display radix
};

void DescribeArgument(const LineSink &out, const ValueStyle &style, const uint8_t bytes[4], int command);
void DescribeSwitchArgument(const LineSink &out, const uint8_t bytes[4]);
void DescribeExtCsdWrite(const LineSink &out, int index, int value);
void WriteCardStatus(const LineSink &out, const uint8_t bytes[4], int command);
void WriteOcr(const LineSink &out, const uint8_t bytes[4]);
void WriteCid(const LineSink &out, const ValueStyle &style, const uint8_t bytes[16]);
void WriteCsd(const LineSink &out, const uint8_t bytes[16]);

// The EXT_CSD field name of a byte index ("Reserved" outside the table).
const char *ExtCsdFieldName(int index);

} // namespace mmc
