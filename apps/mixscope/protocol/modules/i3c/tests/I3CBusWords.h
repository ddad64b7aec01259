#pragma once
// I3C bus traffic written as the capture words of the instrument's I3C protocol engine (one bit
// group a word), framed as trace words (periods since the previous word in bits 24-28), for the
// module tests and the fuzz target.

#include "apps/mixscope/protocol/modules/i3c/cPAI3C_FWData.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace i3ctest {

inline bool OddParity9(uint8_t data) { return (__builtin_popcount(data) & 1) == 0; }

struct BusWords
{
    std::vector<uint32_t> words;
    uint32_t periods = 1;

    BusWords &Word(uint32_t data)
    {
        words.push_back((periods & 0x1F) << 24 | (data & 0xFFFFFF));
        return *this;
    }
    BusWords &Start(uint32_t extra = 0) { return Word(I3CWord::kStart | extra); }
    BusWords &Sr() { return Word(I3CWord::kSr); }
    BusWords &Stop() { return Word(I3CWord::kStop); }
    // A bit group with its T bit as given.
    BusWords &Group(uint8_t data, bool t, uint32_t error = 0) { return Word(I3CWord::Group(data, t) | I3CWord::Error(error)); }
    // An SDR byte whose T bit makes the nine bits odd (a correct write or CCC byte).
    BusWords &Wr(uint8_t data) { return Group(data, OddParity9(data)); }
    BusWords &Wr(std::initializer_list<uint8_t> data)
    {
        for (uint8_t b : data)
            Wr(b);
        return *this;
    }
    // An address byte with its ACK (T 0) or NACK (T 1).
    BusWords &Addr(uint8_t byte, bool nack = false) { return Group(byte, nack); }
    // One HDR-DDR word: two bit groups with the preamble bits, then the parity group.
    BusWords &DdrWord(uint16_t word, uint8_t preamble, int parityBits = -1)
    {
        const uint8_t p = parityBits < 0 ? CorrectParity(word) : uint8_t(parityBits);
        Group(uint8_t(word >> 8), (preamble >> 1) & 1);
        Group(uint8_t(word), preamble & 1);
        return Group(uint8_t((p >> 1) & 1), p & 1);
    }
    // The CRC word carrying a received CRC-5 c, as the module reads it back.
    BusWords &DdrCrc(uint8_t c)
    {
        Group(uint8_t(0xC0 | ((c >> 1) & 0x0F)), 0);
        Group(uint8_t((c & 1) << 1), 1);
        return Group(0, 0);
    }
    static uint8_t CorrectParity(uint16_t w)
    {
        uint8_t odd = 0, even = 0;
        for (int b = 15; b >= 1; b -= 2)
            odd ^= (w >> b) & 1;
        for (int b = 14; b >= 0; b -= 2)
            even ^= (w >> b) & 1;
        return uint8_t(odd << 1 | (even ^ 1));
    }

    const uint8_t *Data() const { return reinterpret_cast<const uint8_t *>(words.data()); }
    int64_t Length() const { return int64_t(words.size() * 4); }
};

} // namespace i3ctest
