#pragma once
// PROFIBUS DP/FDL traffic for the plug-in's tests, its benchmark and the decode handler's test:
// FDL telegrams (SD1, SD2 with LE and LEr, SD3, SD4, SC) with their frame check sums, written as
// 8E1 characters on one line (channel 0), the telegram's characters back to back.

#include "plugins/framework/engines/uart/tests/UartLineGenerator.h"

#include <cstdint>
#include <vector>

namespace ProfiBusTest {

using Bytes = std::vector<uint32_t>;

constexpr uint64_t kRate = 100000000;
constexpr int kChannel = 0;

// 8 data bits, even parity, one stop bit; the line idles high with polarity 1 ("Start bit High"
// in the dialog), low with polarity 0.
UartLineFormat Format(double baud, int polarity = 1, uint64_t rate = kRate);

// The frame check sum: the 8-bit sum of DA, SA, FC and the data units.
uint32_t Fcs(const Bytes &fields);

// Telegrams; `fcsDelta` is added to the right check sum, `ed` replaces the end delimiter.
Bytes Sd1(uint32_t da, uint32_t sa, uint32_t fc, int fcsDelta = 0, uint32_t ed = 0x16);
// LE and LEr count DA, SA, FC and the data units unless given.
Bytes Sd2(uint32_t da, uint32_t sa, uint32_t fc, const Bytes &du, int le = -1, int ler = -1, int fcsDelta = 0,
          uint32_t ed = 0x16);
Bytes Sd3(uint32_t da, uint32_t sa, uint32_t fc, const Bytes &du8, int fcsDelta = 0, uint32_t ed = 0x16);
Bytes Sd4(uint32_t da, uint32_t sa);
Bytes Sc();
Bytes Join(std::initializer_list<Bytes> parts);

// A line of telegrams: each after `gapBits` of idle (the synchronisation time of 33 bits by
// default), its characters back to back.
class Line
{
public:
    explicit Line(double baud, int polarity = 1, uint64_t rate = kRate);
    Line &Send(const Bytes &telegram, double gapBits = 33, const std::vector<size_t> &badParity = {});
    UartLineGenerator &Generator() { return m_line; }
    const UartLineGenerator &Generator() const { return m_line; }
    Capture Build(double tailBits = 40) const { return m_line.Build(tailBits); }
    std::vector<uint8_t> Raw(double tailBits = 40) const { return m_line.RawBytes(tailBits); }

private:
    UartLineGenerator m_line;
};

// The dense traffic of the bench and the fuzz seeds: requests and responses of every format.
Capture Exchange(double baud, int telegrams, uint64_t rate = kRate, int polarity = 1);

} // namespace ProfiBusTest
