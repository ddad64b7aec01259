// Writes the built-in 8b/10b decode table that the M-PHY protocols send to the instrument:
// 16 zero bytes, the command-block tag, the word 2, then 1024 little-endian words indexed by the
// 10-bit code group (bit 0 = a, the first bit on the wire, up to bit 9 = j). A word holds the
// decoded octet HGFEDCBA, with 0x100 set for a control code group; a code group that is valid
// in neither running disparity holds 0x100.
//
// Usage: mphy_table_writer OUTPUT_FILE

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// 5b/6b code groups "abcdei" for EDCBA = 0..31 in the RD- column; the RD+ column is the
// complement where the group is not balanced, and for D.07 (balanced, but with two forms).
const char *const k6b[32] = {
    "100111", "011101", "101101", "110001", "110101", "101001", "011001", "111000",
    "111001", "100101", "010101", "110100", "001101", "101100", "011100", "010111",
    "011011", "100011", "010011", "110010", "001011", "101010", "011010", "111010",
    "110011", "100110", "010110", "110110", "001110", "101110", "011110", "101011",
};
const char *const kK28_6b = "001111";

// 3b/4b code groups "fghj" for HGF = 0..7 in the RD- column (data), P7 being the primary form
// of D.x.7, and the control forms.
const char *const k4b[8] = {"1011", "1001", "0101", "1100", "1101", "1010", "0110", "1110"};
const char *const kA7 = "0111";
const char *const k4bControl[8] = {"1011", "0110", "1010", "1100", "1101", "0101", "1001", "0111"};

struct Group
{
    uint32_t bits = 0; // bit 0 = first character
    int ones = 0;
    int size = 0;
};

Group parse(const char *text)
{
    Group g;
    for (; text[g.size]; ++g.size) {
        if (text[g.size] == '1') {
            g.bits |= 1u << g.size;
            ++g.ones;
        }
    }
    return g;
}

Group complement(Group g)
{
    g.bits = ~g.bits & ((1u << g.size) - 1);
    g.ones = g.size - g.ones;
    return g;
}

// The form a sub-block takes with running disparity rdPlus before it, and the disparity after.
Group form(const char *rdMinus, bool &rdPlus, bool twoFormsWhenBalanced)
{
    Group g = parse(rdMinus);
    const bool balanced = 2 * g.ones == g.size;
    if (rdPlus && (!balanced || twoFormsWhenBalanced))
        g = complement(g);
    if (!balanced)
        rdPlus = !rdPlus;
    return g;
}

void encode(std::vector<uint32_t> &table, uint32_t octet, bool control, bool rdPlus)
{
    const uint32_t x = octet & 31, y = octet >> 5;
    const Group six = form(control && x == 28 ? kK28_6b : k6b[x], rdPlus, x == 7);
    const char *four;
    if (control)
        four = k4bControl[y];
    else if (y == 7 && ((!rdPlus && (x == 17 || x == 18 || x == 20)) || (rdPlus && (x == 11 || x == 13 || x == 14))))
        four = kA7;
    else
        four = k4b[y];
    // Every balanced control form has its complement; of the data forms only D.x.3 has.
    const Group f = form(four, rdPlus, control || y == 3);
    table[six.bits | f.bits << 6] = octet | (control ? 0x100u : 0);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
        return 2;
    }
    std::vector<uint32_t> table(1024, 0x100);
    for (bool rdPlus : {false, true}) {
        for (uint32_t octet = 0; octet < 256; ++octet)
            encode(table, octet, false, rdPlus);
        for (uint32_t octet : {0x1Cu, 0x3Cu, 0x5Cu, 0x7Cu, 0x9Cu, 0xBCu, 0xDCu, 0xFCu, 0xF7u, 0xFBu, 0xFDu, 0xFEu})
            encode(table, octet, true, rdPlus);
    }
    std::vector<uint8_t> out(16, 0);
    auto put = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    put(0x17629496u);
    put(2);
    for (uint32_t v : table)
        put(v);
    FILE *file = std::fopen(argv[1], "wb");
    if (!file)
        return 1;
    const bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && ok ? 0 : 1;
}
