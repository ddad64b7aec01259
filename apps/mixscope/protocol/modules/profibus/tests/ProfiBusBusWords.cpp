/*
 * Builds telegram bytes and turns them into capture words for the tests. The SD functions return
 * complete byte sequences, and BusWords::Add writes one word per byte with its marks and error
 * codes.
 */
#include "apps/mixscope/protocol/modules/profibus/tests/ProfiBusBusWords.h"

#include "apps/mixscope/protocol/modules/profibus/cPAProfiBus_FWData.h"

namespace profibustest {

namespace {

// Runs to the end of the vector modulo 256, so it must be called before the check byte and 0x16
// are appended. SD1(2, 1, 0x49) gives 0x4C.
uint8_t sum(const std::vector<uint8_t> &b, size_t from)
{
    uint8_t s = 0;
    for (size_t i = from; i < b.size(); ++i)
        s = uint8_t(s + b[i]);
    return s;
}

} // namespace

std::vector<uint8_t> SD1(uint8_t da, uint8_t sa, uint8_t fc)
{
    std::vector<uint8_t> b{0x10, da, sa, fc};
    b.push_back(sum(b, 1));
    b.push_back(0x16);
    return b;
}

std::vector<uint8_t> SD2(uint8_t da, uint8_t sa, uint8_t fc, const std::vector<uint8_t> &du)
{
    // LE covers DA, SA, FC and the data: three data bytes give 6.
    const uint8_t le = uint8_t(3 + du.size());
    std::vector<uint8_t> b{0x68, le, le, 0x68, da, sa, fc};
    for (uint8_t x : du)
        b.push_back(x);
    b.push_back(sum(b, 4));
    b.push_back(0x16);
    return b;
}

std::vector<uint8_t> SD3(uint8_t da, uint8_t sa, uint8_t fc, const std::vector<uint8_t> &du8)
{
    std::vector<uint8_t> b{0xA2, da, sa, fc};
    // Short data is padded with zeros and anything past eight bytes is ignored.
    for (size_t i = 0; i < 8; ++i)
        b.push_back(i < du8.size() ? du8[i] : uint8_t(0));
    b.push_back(sum(b, 1));
    b.push_back(0x16);
    return b;
}

std::vector<uint8_t> SD4(uint8_t da, uint8_t sa) { return {0xDC, da, sa, 0x16}; }

BusWords &BusWords::Add(const Telegram &t)
{
    uint64_t delta = t.idlePeriods;
    for (size_t i = 0; i < t.bytes.size(); ++i) {
        uint32_t w = ProfiBusWord::Byte(t.bytes[i]);
        // A one-byte telegram is both first and last, so its word can carry both marks.
        if (i == 0 && t.start)
            w |= ProfiBusWord::kStart;
        if (i + 1 == t.bytes.size() && t.end)
            w |= ProfiBusWord::kEnd;
        for (const auto &e : t.errors)
            if (e.first == int(i))
                w |= ProfiBusWord::Error(uint32_t(e.second));
        stream.AddWide(delta, false, w);
        delta = periodsPerByte;
    }
    return *this;
}

} // namespace profibustest
