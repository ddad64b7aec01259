/*
 * Builds the lines the tests decode, without using the plug-in's code table. Encode turns a byte
 * into a ten-bit code and moves the caller's running disparity on, BitsOf spells the code as '0'
 * and '1' in sending order, and ToLine turns such a string into a capture of level changes.
 * RandomStream chains the first two. All randomness comes from the seed passed in, so the same
 * arguments give the same line.
 */
#include "plugins/dec_8b10b/tests/Line8b10b.h"

#include <bitset>
#include <cmath>

namespace Line8b10b {

namespace {

// abcdei of EDCBA at RD-, fghj of HGF at RD- (data, then control).
constexpr uint8_t kSix[32] = {0x27, 0x1D, 0x2D, 0x31, 0x35, 0x29, 0x19, 0x38, 0x39, 0x25, 0x15,
                              0x34, 0x0D, 0x2C, 0x1C, 0x17, 0x1B, 0x23, 0x13, 0x32, 0x0B, 0x2A,
                              0x1A, 0x3A, 0x33, 0x26, 0x16, 0x36, 0x0E, 0x2E, 0x1E, 0x2B};
constexpr uint8_t kFourData[8] = {0xB, 0x9, 0x5, 0xC, 0xD, 0xA, 0x6, 0xE};
constexpr uint8_t kFourControl[8] = {0xB, 0x6, 0xA, 0xC, 0xD, 0x5, 0x9, 0x7};

int onesOf(uint32_t v) { return int(std::bitset<8>(v).count()); }

// A sub-block of n bits in its RD- form, at *rd: unbalanced blocks are sent complemented at RD+
// and turn the disparity; balanced ones keep it.
uint32_t subBlock(uint32_t minusForm, int n, int *rd)
{
    if (2 * onesOf(minusForm) == n)
        return minusForm;
    // The mask keeps the n bits of the block: 0x0F with n = 6 becomes 0x30.
    const uint32_t b = *rd > 0 ? ~minusForm & ((1u << n) - 1) : minusForm;
    *rd = -*rd;
    return b;
}

uint32_t next(uint32_t &seed)
{
    seed = seed * 1103515245u + 12345u;
    return seed >> 16;
}

} // namespace

uint16_t Encode(bool control, uint8_t value, int *rd)
{
    const int x = value & 31, y = value >> 5;
    uint32_t six;
    if (control && x == 28)
        six = subBlock(0x0F, 6, rd);
    else if (x == 7)
        six = *rd < 0 ? 0x38 : 0x07;
    else
        six = subBlock(kSix[x], 6, rd);
    // Chosen by the disparity the six bits left behind. K28.5 from RD-: 0x0F turns it to RD+, so
    // 0x5 is sent as 0xA, which gives 0x0FA.
    uint32_t four;
    if (control) {
        // Control symbols' fghj are all sent complemented at RD+, the balanced ones too.
        four = *rd > 0 ? ~kFourControl[y] & 0xFu : kFourControl[y];
        if (onesOf(four) != 2)
            *rd = -*rd;
    } else if (y == 7 && ((*rd < 0 && (x == 17 || x == 18 || x == 20)) || (*rd > 0 && (x == 11 || x == 13 || x == 14)))) {
        // After 100011 (D17) the usual 1110 would make five ones in a row; 0111 avoids that.
        four = subBlock(0x7, 4, rd);
    } else if (y == 3) {
        four = *rd < 0 ? 0xC : 0x3;
    } else {
        four = subBlock(kFourData[y], 4, rd);
    }
    return uint16_t(six << 4 | four);
}

std::string BitsOf(uint16_t code, bool lsb)
{
    std::string s;
    for (int i = 0; i < 10; ++i)
        s += char('0' + ((code >> (lsb ? i : 9 - i)) & 1));
    return s;
}

std::string RandomStream(uint32_t seed, int symbols)
{
    std::string bits(12, '0');
    int rd = -1;
    for (int k = 0; k < symbols; ++k) {
        // Symbol 0 is a comma, so a hunting decoder is aligned from the first symbol on.
        const bool comma = k % 16 == 0;
        const uint32_t r = next(seed);
        const uint16_t code = Encode(comma, comma ? 0xBC : uint8_t(r & 0xFF), &rd);
        bits += BitsOf(code);
    }
    return bits;
}

Line ToLine(const std::string &bits, double samplesPerBit, double jitter, uint32_t seed, int32_t channel,
            int tailBits)
{
    Line line;
    std::vector<LevelChange> changes;
    const size_t n = bits.size();
    line.bitStart.resize(n);
    char level = '0';
    // Goes one step past the last bit to add the opposite level, so the last run ends in an edge.
    // An empty string gets no edge.
    for (size_t k = 0; k <= n; ++k) {
        double at = double(k) * samplesPerBit;
        if (k > 0 && jitter > 0) {
            // Evenly spread from -1 to 1, and drawn for every bit after the first, edge or not.
            const double u = double(next(seed) % 20001) / 10000.0 - 1.0;
            at += u * jitter;
        }
        const int64_t sample = int64_t(std::llround(at));
        const char bit = k < n ? bits[k] : (bits.empty() || bits[n - 1] == '1' ? '0' : '1');
        if (k < n)
            line.bitStart[k] = sample;
        if (bit != level) {
            changes.push_back({sample, channel, bit == '1'});
            level = bit;
        }
    }
    line.end = int64_t(std::llround(double(n + size_t(tailBits)) * samplesPerBit));
    line.capture = Capture::FromLevels(std::move(changes), line.end);
    return line;
}

} // namespace Line8b10b
