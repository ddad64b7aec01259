/*
 * Builds USB PD packets symbol by symbol and turns them into capture words. Message and Extended
 * append ordered set, header, data and CRC in line order; WordsOf then marks the first and last
 * symbols and adds the idle gaps. The CRC is the caller's number as given, not calculated, and a
 * payload is not padded to the header's object count.
 */
#include "apps/mixscope/protocol/modules/usbpd/tests/UsbPdBusWords.h"

#include "apps/mixscope/protocol/modules/usbpd/cPAUSB_PD_FWData.h"

namespace usbpdtest {

using namespace USB_PDSymbols;

const std::initializer_list<uint8_t> kSop = {kSync1, kSync1, kSync1, kSync2};
const std::initializer_list<uint8_t> kSopPrime = {kSync1, kSync1, kSync3, kSync3};

Packet &Packet::kcodes(std::initializer_list<uint8_t> k)
{
    symbols.insert(symbols.end(), k);
    return *this;
}

// For 0x07A1 and count 4 the symbols stand for 1, A, 7 and 0.
Packet &Packet::nibbles(uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        symbols.push_back(Encode(int((value >> (4 * i)) & 15)));
    return *this;
}

// Arguments are masked to their fields, so a count of 8 wraps to 0. Header(1, 0, 3, 2) is 0x600 +
// 0x100 + 0x80 + 0x20 + 1 = 0x07A1.
uint16_t Header(int type, int objects, int id, int rev, bool dfp, bool src, bool ext)
{
    return uint16_t((ext ? 0x8000 : 0) | ((objects & 7) << 12) | ((id & 7) << 9) | (src ? 0x100 : 0) | ((rev & 3) << 6)
                    | (dfp ? 0x20 : 0) | (type & 0x1F));
}

Packet Message(std::initializer_list<uint8_t> set, uint16_t h, const std::vector<uint32_t> &objects, uint32_t crc)
{
    Packet p;
    p.kcodes(set).nibbles(h, 4);
    for (uint32_t v : objects)
        p.nibbles(v, 8);
    p.nibbles(crc, 8);
    return p;
}

Packet Extended(uint16_t h, uint16_t ext, const std::vector<uint8_t> &payload, uint32_t crc)
{
    Packet p;
    p.kcodes(kSop).nibbles(h, 4).nibbles(ext, 4);
    for (uint8_t b : payload)
        p.nibbles(b, 2);
    p.nibbles(crc, 8);
    return p;
}

patest::CaptureStreamWriter WordsOf(const std::vector<Packet> &packets)
{
    patest::CaptureStreamWriter w;
    for (const Packet &p : packets) {
        for (size_t i = 0; i < p.symbols.size(); ++i) {
            const bool last = i + 1 == p.symbols.size();
            w.AddWide(3, false, USB_PDWord::Symbol(p.symbols[i], i == 0, last && p.eop, last ? p.error : 0));
        }
        w.IdleWide(40);
    }
    return w;
}

} // namespace usbpdtest
