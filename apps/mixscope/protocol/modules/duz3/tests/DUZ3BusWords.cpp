/*
 * Turns lists of frame bytes into capture words and appends them to one stream in bus order. Both
 * frame builders go through the single-word method, which returns the object, so frames and single
 * words can be chained. The demo capture is built from the same calls.
 */
#include "apps/mixscope/protocol/modules/duz3/tests/DUZ3BusWords.h"

#include "apps/mixscope/protocol/modules/duz3/cPASVI3_FWData.h"

namespace duz3test {

BusWords &BusWords::Word(uint32_t data, bool trigger, uint64_t delta)
{
    stream.AddWide(delta, trigger, data);
    return *this;
}

BusWords &BusWords::Svd(const std::vector<uint8_t> &bytes, int crc, bool trigger)
{
    Word(DUZ3Word::Make(true, DUZ3Word::kStart, 0));
    // The trigger goes on the first byte's word, so an empty byte list drops it.
    for (size_t i = 0; i < bytes.size(); ++i)
        Word(DUZ3Word::Make(true, DUZ3Word::kByte, bytes[i]), trigger && i == 0);
    if (crc >= 0 && crc <= 7)
        Word(DUZ3Word::Make(true, DUZ3Word::kCrc, uint8_t(crc)));
    return Word(DUZ3Word::Make(true, DUZ3Word::kEnd, 0));
}

BusWords &BusWords::Svt(const std::vector<uint8_t> &bytes)
{
    Word(DUZ3Word::Make(false, DUZ3Word::kStart, 0));
    for (uint8_t b : bytes)
        Word(DUZ3Word::Make(false, DUZ3Word::kByte, b));
    return Word(DUZ3Word::Make(false, DUZ3Word::kEnd, 0));
}

BusWords DemoCapture()
{
    BusWords w;
    // 8264h holds address 1 in bits 14 to 9 and VID 064h below them.
    w.Svd({0x82, 0x64}, 5);                          // VID 064 for address 1
    w.Svt({0x10});                                   // complete acknowledgement
    w.Svd({0x10, 0x22, 0x5A}, 2);                    // register write of 5A to offset 22
    w.Svt({0xC1, 0x85, 0x55, 0xC0, 0x81, 0x00});     // header 1, 10-bit telemetry, header 0, telemetry
    w.Svd({0x3A});                                   // global command: enable CRC verification
    return w;
}

} // namespace duz3test
