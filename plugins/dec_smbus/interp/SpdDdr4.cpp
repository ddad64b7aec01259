// The DDR4 byte decoders of the SPD interpreter and the decoder tables of every memory type.
#include "plugins/dec_smbus/interp/VoSPD.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace SMBus {

namespace spd_ddr4 {
namespace {

// Declared apart from the body to carry the attribute, which makes the compiler check the
// arguments from the fourth on against the format in the third.
void put(char *text, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
// Every decoder writes its text through here. vsnprintf never writes past size and ends the text
// with a null, so a text too long for the caller's buffer is cut, not overrun.
void put(char *text, size_t size, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, size, format, args);
    va_end(args);
}

// For fields whose bit width allows more values than there are names. N comes from the array
// itself, so adding a name needs no change at the call; tables that fill their whole mask are
// indexed directly instead.
template <size_t N>
const char *pick(const char *const (&names)[N], int i, const char *other = "Reserved")
{
    return i >= 0 && size_t(i) < N ? names[i] : other;
}

// A value's text in a short list of values, "--" for the rest.
struct Pair {
    int value;
    const char *text;
};
// Searches in order and takes the first match, so a list needs no sorting. Passing null as `other`
// lets a caller tell a missing value from a named one, as d128 does.
template <size_t N>
const char *lookup(const Pair (&pairs)[N], int v, const char *other = "--")
{
    for (const Pair &p : pairs)
        if (p.value == v)
            return p.text;
    return other;
}

// Counts of the DDR4 medium timebase, 0.125 ns.
void ns125(char *t, size_t n, int counts) { put(t, n, "%.3f ns", counts * 0.125); }

} // namespace
} // namespace spd_ddr4

// Has to stay outside the unnamed namespace, since SpdDecoderTable hands out its address for types
// and bytes outside the tables.
bool SpdPlain(VoSPD &, int v, char *t, size_t n)
{
    spd_ddr4::put(t, n, "%02X", unsigned(v));
    return true;
}

namespace spd_ddr4 {
namespace {

bool plain(VoSPD &spd, int v, char *t, size_t n) { return SpdPlain(spd, v, t, n); }

bool reserved(VoSPD &, int v, char *t, size_t n)
{
    put(t, n, "%s(%02X)", "Reserved", unsigned(v));
    return true;
}

const char *const kDeviceTypes[] = {"Reserved", "Fast Page Mode", "EDO", "Pipelined Nibble", "SDRAM", "ROM",
                                    "DDR SGRAM", "DDR SDRAM", "DDR2 SDRAM", "DDR2 SDRAM FB-DIMM",
                                    "DDR2 SDRAM FB-DIMM PROBE", "DDR3 SDRAM", "DDR4 SDRAM", "Reserved",
                                    "DDR4E SDRAM", "LPDDR3 SDRAM", "LPDDR4 SDRAM", "LPDDR4X SDRAM"};
// Indexed by code, not by size: 12Gb and 24Gb come after 32Gb as codes 8 and 9, so don't sort the
// list.
const char *const kDensities[] = {"256Mb", "512Mb", "1Gb", "2Gb", "4Gb", "8Gb", "16Gb", "32Gb", "12Gb", "24Gb"};
const char *const kDrives[] = {"Light Drive", "Moderate Drive", "Strong Drive", "Very Strong Drive"};
// Indexed by the 3-bit code and not in order of resistance. Its eight names fill the mask, so
// callers index it without a check.
const char *const kRzq[] = {"Disabled", "RZQ/4 (60 ohm)", "RZQ/2 (120 ohm)", "RZQ/6 (40 ohm)",
                            "RZQ (240 ohm)", "RZQ/5 (48 ohm)", "RZQ/3 (80 ohm)", "RZQ/7 (34 ohm)"};
// Code 0 stands for the four revisions 0 to 3, and a code c above it for revision c + 3: code 2 is
// revision 5.
const char *const kRawCards[] = {"Raw card Rev. 0 - 3", "Raw card Rev. 4", "Raw card Rev. 5", "Raw card Rev. 6",
                                 "Raw card Rev. 7", "Raw card Rev. 8", "Raw card Rev. 9", "Raw card Rev. 10"};
// Both card lists must hold exactly 32 names, because refCard indexes them with five bits and no
// check. Letters are skipped in the naming, so an entry can't be worked out from its position.
const char *const kCardsLow[] = {"A",  "B",  "C",  "D",  "E",  "F",  "G",  "H",  "J",  "K",  "L",
                                 "M",  "N",  "P",  "R",  "T",  "U",  "V",  "W",  "Y",  "AA", "AB",
                                 "AC", "AD", "AE", "AF", "AG", "AH", "AJ", "AK", "AL", "ZZ"};
const char *const kCardsHigh[] = {"AM", "AN", "AP", "AR", "AT", "AU", "AV", "AW", "AY", "BA", "BB",
                                  "BC", "BD", "BE", "BF", "BG", "BH", "BJ", "BK", "BL", "BM", "BN",
                                  "BP", "BT", "BU", "BV", "BW", "BY", "CA", "CB", "ZZ", "ZZ"};
const char *const kDies[] = {"Single die", "2 die", "3 die", "4 die", "5 die", "6 die", "7 die", "8 die"};

// The low nibble is the used size and bits 6..4 the total: 0x23 gives "384/512".
bool d0(VoSPD &, int v, char *t, size_t n)
{
    static const char *const used[] = {"Undefined", "128", "256", "384", "512"};
    static const char *const size[] = {"Undefined", "256", "512"};
    put(t, n, "%s/%s", pick(used, v & 0xF), pick(size, (v >> 4) & 7));
    return true;
}

bool d1(VoSPD &, int v, char *t, size_t n)
{
    // 0xFF has to be tested first, or it would print as revision 15.15. Otherwise the nibbles are
    // major and minor, so 0x11 prints 1.1.
    if (v == 0xFF)
        put(t, n, "Revision %s", "Undefined");
    else
        put(t, n, "Revsion %d.%d", v >> 4, v & 0xF);
    return true;
}

bool d2(VoSPD &spd, int v, char *t, size_t n)
{
    // The bound 17 is the last index of kDeviceTypes and must grow with it. Values 18 to 253 show
    // "--".
    put(t, n, "%s", v <= 17 ? kDeviceTypes[v] : v >= 254 ? "Reserved" : "--");
    // The module-specific decoders from byte 128 on look at this flag, so byte 2 must be decoded
    // before them. Only type 12 sets it; DDR4E (14) clears it and leaves those bytes to be shown
    // as plain hex.
    spd.scratch.ddr4 = v == 12;
    return true;
}

bool d3(VoSPD &spd, int v, char *t, size_t n)
{
    static const char *const types[] = {"Extended DIMM Type", "RDIMM", "UDIMM", "SO-DIMM", "LRDIMM",
                                        "Mini-RDIMM", "Mini-UDIMM", "Reserved", "72b-SO-RDIMM", "72b-SO-UDIMM",
                                        "Reserved", "Reserved", "16b-SO-DIMM", "32b-SO-DIMM"};
    static const char *const media[] = {"Not hybrid", "NVDIMM Hybrid"};
    const int m = v & 0xF;
    put(t, n, "%s/%s/%s", pick(types, m), pick(media, (v >> 4) & 7), (v & 0x80) ? "Hybrid module" : "Not hybrid");
    SpdScratch &s = spd.scratch;
    // The module kind decides how bytes 128 to 156 are read. At most one of the three flags is
    // set, and kinds such as 0 or 7 set none, so those bytes then fall back to plain hex. The
    // flags are assigned both ways, so a new module replaces the state of the last one.
    s.unbuffered = m == 2 || m == 3 || m == 6 || m == 9 || m == 12 || m == 13;
    s.registered = m == 1 || m == 5 || m == 8;
    s.loadReduced = m == 4;
    // Bytes 192 to 219 depend on this flag. It follows bit 4, while the "Hybrid module" text
    // follows bit 7.
    s.hybrid = (v & 0x10) != 0;
    return true;
}

bool d4(VoSPD &, int v, char *t, size_t n)
{
    static const char *const banks[] = {"2(4 banks)", "3(8 banks)"};
    static const char *const groups[] = {"0(no bank groups)", "1(2 bank group)", "2(4 bank group)", "Reserved"};
    // Example: 0x85 gives 8Gb, two bank address bits and two bank group bits. The bank field has
    // two bits but just two names, hence pick, while the group list is full and is indexed
    // directly.
    put(t, n, "Density = %s;Bank Addr = %s;Bank Group Bits =%s", pick(kDensities, v & 0xF), pick(banks, (v >> 4) & 3),
        groups[(v >> 6) & 3]);
    return true;
}

bool d5(VoSPD &, int v, char *t, size_t n)
{
    static const char *const cols[] = {"9 Bits", "10 Bits", "11 Bits", "12 Bits"};
    static const char *const rows[] = {"12 Bits", "13 Bits", "14 Bits", "15 Bits", "16 Bits", "17 Bits", "18 Bits"};
    // Example: 0x21 has column code 1 and row code 4, giving 10 and 16 bits.
    put(t, n, "Col = %s Row = %s", pick(cols, v & 7), pick(rows, (v >> 3) & 7));
    return true;
}

bool d6(VoSPD &, int v, char *t, size_t n)
{
    static const char *const loads[] = {"Not specified", "Multi load stack", "Single load stack (3DS)", "Reserved"};
    // Example: 0x91 is a non-monolithic device with 2 dies (code 1 in bits 6..4) and a multi load
    // stack.
    put(t, n, "Signal Loading = %s;Die Count = %s; Package Type = %s", loads[v & 3], kDies[(v >> 4) & 7],
        (v & 0x80) ? "Non-Monolithic Device" : "Monolithic DRAM Device");
    return true;
}

bool d7(VoSPD &, int v, char *t, size_t n)
{
    static const char *const mac[] = {"Untested MAC", "700 K", "600 K", "500 K", "400 K",
                                      "300 K",        "200 K", "Reserved", "Unlimited MAC"};
    static const char *const maw[] = {"8192 x  tREFI", "4096 x tREFI", "2048 x  tREFI", "Reserved"};
    put(t, n, "MAC = %s;tMAW = %s", pick(mac, v & 0xF), maw[(v >> 4) & 3]);
    return true;
}

bool d9(VoSPD &, int v, char *t, size_t n)
{
    static const char *const ppr[] = {"PPR not supported", "Post package repair supported", "Resreved", "Reserved"};
    put(t, n, "Soft PPR = %s;PPR = %s", (v & 0x20) ? "Soft PPR supported" : "Soft PPR not supported", ppr[(v >> 6) & 3]);
    return true;
}

bool d10(VoSPD &, int v, char *t, size_t n)
{
    static const char *const loads[] = {"Not specified", "Multi load stack", "Single load stack", "Resreved"};
    static const char *const dens[] = {"Rank 1/3 = Rank 0/2", "Rank 1/3 are 1 standard < Rank 0/2",
                                       "Rank 1/3 are 2 standard < Rank 0/2", "Reserved"};
    static const char *const dies[] = {"1 die", "2 die", "3 die", "4 die", "5 die", "6 die", "7 die", "8 die"};
    // Laid out like byte 6, with the density relation of the odd ranks added in bits 3..2.
    put(t, n, "Signal Loading = %s;Density = %s;Die Count = %s;Package Type = %s", loads[v & 3], dens[(v >> 2) & 3],
        dies[(v >> 4) & 7], (v & 0x80) ? "Non-Monolithic Device" : "Monolithic DRAM Device");
    return true;
}

bool d11(VoSPD &, int v, char *t, size_t n)
{
    put(t, n, "%s;%s DRAM VDD 1.2V", (v & 1) ? "operable" : "Not operable", (v & 2) ? "endurant" : "Not endurant");
    return true;
}

bool d12(VoSPD &, int v, char *t, size_t n)
{
    static const char *const widths[] = {"4 bits", "8 bits", "16 bits", "32 bits"};
    static const char *const ranks[] = {"1 Package Rank",  "2 Package Ranks", "3 Package Ranks", "4 Package Ranks",
                                        "5 Package Ranks", "6 Package Ranks", "7 Package Ranks", "8 Package Ranks"};
    // Rank codes are one below the count: 0x09 is a device width of 8 bits with 2 package ranks.
    put(t, n, "Device Width = %s;Number of Ranks = %s;Rank Mix = %s", pick(widths, v & 7), ranks[(v >> 3) & 7],
        (v & 0x40) ? "Asymmetrical" : "Symmetrical");
    return true;
}

bool d13(VoSPD &, int v, char *t, size_t n)
{
    static const char *const widths[] = {"8 bits", "16 bits", "32 bits", "64 bits"};
    static const char *const ext[] = {"Non-ECC", "8 bits ECC"};
    // Example: 0x0B is a 64-bit bus (code 3) with 8 bits of ECC (code 1).
    put(t, n, "Primary Bus Width = %s;Bus Width Extension = %s", pick(widths, v & 7), pick(ext, (v >> 3) & 3));
    return true;
}

bool d14(VoSPD &, int v, char *t, size_t n)
{
    put(t, n, "Thermal Sensor = %s",
        (v & 0x80) ? "Thermal sensor incorporated onto this assembly"
                   : "Thermal sensor not incorporated onto this assembly");
    return true;
}

bool d17(VoSPD &, int v, char *t, size_t n)
{
    put(t, n, "FTB = %s; MTB = %s", (v & 3) ? "Reserved" : "1 ps", (v & 0xC) ? "Resreved" : "125 ps");
    return true;
}

bool d18(VoSPD &, int v, char *t, size_t n)
{
    // The texts are the cycle times of the speed grades, not the count times 0.125 ns: 7 counts
    // would be 0.875 ns, but DDR4-2400 runs at 0.833 ns. Count 6 serves two grades, so both are
    // named.
    static const Pair kCycle[] = {{5, "0.625 ns (DDR4-3200)"},
                                  {6, "0.750 ns (DDR4-2666); 0.682 ns (DDR4-2933)"},
                                  {7, "0.833 ns (DDR4-2400)"},
                                  {8, "0.937 ns (DDR4-2133)"},
                                  {9, "1.071 ns (DDR4-1866)"},
                                  {10, "1.25 ns (DDR4-1600)"}};
    put(t, n, "%s", lookup(kCycle, v));
    return true;
}

bool d19(VoSPD &, int v, char *t, size_t n)
{
    // Count 13 would compute to 1.625 ns and is shown as 1.6 ns instead; all other counts are
    // multiplied out, so 12 gives 1.500 ns.
    put(t, n, "%.3f ns", v == 13 ? 1.6 : v * 0.125);
    return true;
}

bool dCas(VoSPD &spd, int v, char *t, size_t n)
{
    // One decoder serves bytes 20 to 23, so it asks the interpreter which byte is current. Each
    // byte continues the list eight latencies on: in byte 21, value 0x05 has bits 0 and 2 set and
    // lists 15 and 17.
    const int byte = spd.CurrentByte();
    int base = byte == 20 ? 7 : byte == 21 ? 15 : byte == 22 ? 23 : 31;
    if (byte == 23 && (v & 0x80))
        base += 16;
    std::string list;
    for (int k = 0; k < 8; ++k)
        if (v & (1 << k))
            list += std::to_string(base + k) + ",";
    put(t, n, "Actual CAS Latencies supported = %s", list.empty() ? "--" : list.c_str());
    return true;
}

bool dTaa(VoSPD &, int v, char *t, size_t n)
{
    // Looks up the time for a count instead of multiplying, because the shown time can lie a
    // little below the product: 106 counts are 13.25 ns but read 13.130 ns. Counts that are not
    // listed show "--". Bytes 24, 25 and 26 share the list.
    static const Pair kTimes[] = {
        {100, "12.500 ns"}, {102, "12.750 ns"}, {103, "12.850 ns"}, {104, "12.960 ns"}, {106, "13.130 ns"},
        {107, "13.320 ns"}, {108, "13.500 ns"}, {110, "13.750 ns"}, {112, "13.920 ns"}, {113, "14.060 ns"},
        {114, "14.160 ns"}, {115, "14.320 ns"}, {120, "15.000 ns"}, {127, "15.830 ns"}, {128, "15.950 ns"},
        {129, "16.070 ns"}, {130, "16.250 ns"}, {132, "16.500 ns"}, {134, "16.670 ns"}, {136, "16.880 ns"},
        {138, "17.140 ns"}, {140, "17.500 ns"}, {144, "18.000 ns"}, {147, "18.330 ns"}, {151, "18.760 ns"}};
    put(t, n, "%s", lookup(kTimes, v));
    return true;
}

// The byte holds the upper four bits of two separate times. They are kept in the scratch for the
// bytes that follow, and "--" is shown because neither time is complete yet. The next nibble byte
// overwrites both halves.
bool dNibbles(VoSPD &spd, int v, char *t, size_t n)
{
    spd.scratch.highNibble = (v >> 4) & 0xF;
    spd.scratch.lowNibble = v & 0xF;
    put(t, n, "%s", "--");
    return true;
}

bool dLowNibbleWord(VoSPD &spd, int v, char *t, size_t n)
{
    // The stored nibble supplies bits 11..8. With 0x11 in byte 27 and 0x00 in byte 28 the count is
    // 256, shown as 32.000 ns.
    ns125(t, n, v + 256 * spd.scratch.lowNibble);
    return true;
}

bool dHighNibbleWord(VoSPD &spd, int v, char *t, size_t n)
{
    spd.scratch.combined = v + 16 * spd.scratch.highNibble;
    // Same sum with the other half of the nibble byte: 0x11 in byte 27 and 0x68 in byte 29 give
    // 256 + 104 = 360 counts, or 45.000 ns.
    ns125(t, n, v + 256 * spd.scratch.highNibble);
    return true;
}

bool dStoreLow(VoSPD &spd, int v, char *t, size_t n)
{
    if (spd.scratch.savedLow < 0)
        spd.scratch.savedLow = v;
    put(t, n, "%s", "--");
    return true;
}

bool dWordKeep(VoSPD &spd, int v, char *t, size_t n)
{
    if (spd.scratch.savedLow >= 0)
        ns125(t, n, spd.scratch.savedLow + 256 * v);
    return true;
}

bool dWordClear(VoSPD &spd, int v, char *t, size_t n)
{
    // A negative savedLow means that no low byte is waiting, and the text is then left as the
    // caller passed it. With 0x90 saved and 0x01 here the count is 400, shown as 50.000 ns; the
    // reset to -1 lets dStoreLow take the next low byte.
    if (spd.scratch.savedLow >= 0) {
        ns125(t, n, spd.scratch.savedLow + 256 * v);
        spd.scratch.savedLow = -1;
    }
    return true;
}

bool d38(VoSPD &, int v, char *t, size_t n)
{
    static const Pair k[] = {{20, "2.50 ns"}, {22, "2.70 ns"}, {24, "3.00 ns"}, {27, "3.30 ns"}, {30, "3.70 ns"},
                             {34, "4.20 ns"}, {40, "5.00 ns"}, {43, "5.30 ns"}, {48, "6.00 ns"}};
    put(t, n, "%s", lookup(k, v));
    return true;
}

bool d39(VoSPD &, int v, char *t, size_t n)
{
    // Kept apart from the lists of d38 and d40 because the same count reads differently: 40 is
    // 4.90 ns here and 5.000 ns in d40.
    static const Pair k[] = {{40, "4.90 ns"}, {43, "5.30 ns"}, {48, "6.00 ns"}, {52, "6.40 ns"}, {60, "7.50 ns"}};
    put(t, n, "%s", lookup(k, v));
    return true;
}

bool d40(VoSPD &, int v, char *t, size_t n)
{
    static const Pair k[] = {{40, "5.000 ns"}, {43, "5.355 ns"}, {50, "6.250 ns"}};
    put(t, n, "%s", lookup(k, v));
    return true;
}

bool dNibbleMap(VoSPD &, int v, char *t, size_t n)
{
    // Rows 1 to 24 are the possible orders of four data lines. Row 0 only fills the place of code
    // 0, which has a text of its own, so that the code can be used as the index.
    static const unsigned char kPerm[25][4] = {
        {0, 0, 0, 0}, {1, 0, 3, 2}, {1, 0, 2, 3}, {1, 3, 0, 2}, {1, 3, 2, 0}, {1, 2, 0, 3}, {1, 2, 3, 0},
        {0, 1, 3, 2}, {0, 1, 2, 3}, {0, 3, 1, 2}, {0, 3, 2, 1}, {0, 2, 1, 3}, {0, 2, 3, 1}, {3, 1, 0, 2},
        {3, 1, 2, 0}, {3, 0, 1, 2}, {3, 0, 2, 1}, {3, 2, 1, 0}, {3, 2, 0, 1}, {2, 1, 0, 3}, {2, 1, 3, 0},
        {2, 0, 1, 3}, {2, 0, 3, 1}, {2, 3, 1, 0}, {2, 3, 0, 1}};
    // Bit 5 moves the map to the upper nibble of the byte: 0x21 is row 1 with 4 added, giving DQ5;
    // DQ4; DQ7; DQ6.
    const int c = v & 0x1F, add = (v & 0x20) ? 4 : 0;
    if (c == 0)
        put(t, n, "%s", "Bit Map not specified");
    else if (c > 24)
        put(t, n, "%s", "Reserved");
    else
        put(t, n, "Nibble Map=DQ%d; DQ%d; DQ%d; DQ%d", kPerm[c][0] + add, kPerm[c][1] + add, kPerm[c][2] + add,
            kPerm[c][3] + add);
    return true;
}

bool d117(VoSPD &, int v, char *t, size_t n)
{
    put(t, n, "%s", v == 43 ? "-0.02 ns" : "0 ns");
    return true;
}

bool d118(VoSPD &, int v, char *t, size_t n)
{
    // The bytes are signed picoseconds: 156 is 156 - 256 = -100, or -0.1 ns, and 180 is -76. Any
    // other value shows as 0 ns.
    put(t, n, "%s", v == 156 ? "-0.1 ns" : v == 180 ? "-0.076 ns" : "0 ns");
    return true;
}

bool d119(VoSPD &, int v, char *t, size_t n)
{
    put(t, n, "%s", v == 180 ? "-0.076 ns" : v == 206 ? "-0.05 ns" : "0 ns");
    return true;
}

bool dFine(VoSPD &, int v, char *t, size_t n)
{
    // Signed picoseconds as well: 135 - 256 = -121 gives -0.121 ns. Unlike d118 and d119, a value
    // not listed shows "--", so 0 needs its own row.
    static const Pair k[] = {{0, "0 ns"},        {135, "-0.121 ns"}, {136, "-0.120 ns"}, {141, "-0.115 ns"},
                             {146, "-0.110 ns"}, {151, "-0.105 ns"}, {165, "-0.091 ns"}, {166, "-0.090 ns"},
                             {175, "-0.081 ns"}, {176, "-0.080 ns"}, {188, "-0.068 ns"}, {191, "-0.065 ns"},
                             {193, "-0.063 ns"}, {201, "-0.055 ns"}, {202, "-0.054 ns"}, {210, "-0.046 ns"},
                             {211, "-0.045 ns"}, {214, "-0.042 ns"}, {216, "-0.040 ns"}, {230, "-0.026 ns"},
                             {231, "-0.025 ns"}};
    put(t, n, "%s", lookup(k, v));
    return true;
}

bool d127(VoSPD &spd, int v, char *t, size_t n)
{
    // Byte 126 is the low half: 0x34 there and 0x12 here show 1234. There are no leading zeros,
    // and nothing is written when no low byte is saved.
    if (spd.scratch.savedLow >= 0)
        put(t, n, "%X", unsigned(spd.scratch.savedLow + 256 * v));
    return true;
}

// Module-specific bytes: the condition first, the plain value when it fails.
bool anyModule(const SpdScratch &s) { return s.ddr4 && (s.unbuffered || s.registered || s.loadReduced); }
// For bytes that mean something only on modules with a register. All three conditions need the
// ddr4 flag of byte 2 as well as the module kind of byte 3.
bool regOrLr(const SpdScratch &s) { return s.ddr4 && (s.registered || s.loadReduced); }
bool lr(const SpdScratch &s) { return s.ddr4 && s.loadReduced; }

// The format must hold exactly two %s, revision first and card second; it is a parameter because
// d130 and h199 space their texts differently. Bit 7 picks the card list: 0x21 is Rev. 1 of card
// B, and 0xA1 is Rev. 1 of card AN.
void refCard(int v, char *t, size_t n, const char *format)
{
    static const char *const revs[] = {"Rev. 0", "Rev. 1", "Rev. 2", "Rev. 3"};
    put(t, n, format, revs[(v >> 5) & 3], (v & 0x80) ? kCardsHigh[v & 0x1F] : kCardsLow[v & 0x1F]);
}

bool d128(VoSPD &spd, int v, char *t, size_t n)
{
    if (!anyModule(spd.scratch))
        return plain(spd, v, t, n);
    const int h = v & 0x1F;
    char height[48];
    static const Pair fixed[] = {{0, "height <= 15 mm"}, {31, "45 mm < height"}, {4, "18.75 mm"}, {11, "25.40 mm"},
                                 {15, "30.00 mm"},       {16, "30.25 mm"},       {17, "31.25 mm"}};
    // Null here means an ordinary height code, which the formula below turns into a 1 mm range:
    // code 5 gives "19 < height <= 20 mm". The fixed list holds the two open ends and the codes
    // shown with an exact height, so it must be asked first.
    const char *f = lookup(fixed, h, nullptr);
    if (f)
        put(height, sizeof height, "%s", f);
    else
        put(height, sizeof height, "%d < height <= %d mm", h + 14, h + 15);
    put(t, n, "Module Nominal Height = %s; Raw card Extension = %s", height, kRawCards[(v >> 5) & 7]);
    return true;
}

void thickness(int x, char *t, size_t n)
{
    if (x == 0)
        put(t, n, "%s", "thickness <= 1 mm");
    else if (x == 15)
        put(t, n, "%s", "thickness < 15 mm");
    else
        put(t, n, "%d < thickness <= %d mm", x, x + 1);
}

bool d129(VoSPD &spd, int v, char *t, size_t n)
{
    if (!anyModule(spd.scratch))
        return plain(spd, v, t, n);
    char front[40], back[40];
    // The front is in the low nibble and the back in the high one. They need separate buffers
    // because both texts go into one final line.
    thickness(v & 0xF, front, sizeof front);
    thickness((v >> 4) & 0xF, back, sizeof back);
    put(t, n, "Module max Thickness, Front = %s; Module max Thickness, Back = %s", front, back);
    return true;
}

bool d130(VoSPD &spd, int v, char *t, size_t n)
{
    if (!anyModule(spd.scratch))
        return plain(spd, v, t, n);
    refCard(v, t, n, "Ref Rev.= %s; Ref Card= %s");
    return true;
}

bool d131(VoSPD &spd, int v, char *t, size_t n)
{
    const SpdScratch &s = spd.scratch;
    // The byte has a different layout for each module kind. Byte 3 sets at most one kind, so the
    // order of the branches doesn't matter; with no kind set, or without DDR4, the byte is shown
    // as plain hex.
    if (s.ddr4 && s.unbuffered) {
        put(t, n, "Rank 1 Mapping = %s", (v & 1) ? "Mirrored" : "Standard");
    } else if (s.ddr4 && s.registered) {
        static const char *const regs[] = {"Undefined", "1 register", "2 register", "4 register"};
        static const char *const rows[] = {"Undefined", "1 row", "2 rows", "4 rows"};
        static const char *const types[] = {"DDR4RCD01", "DDR4RCD02"};
        // Example: 0x05 on an RDIMM is 1 register, 1 row and DDR4RCD01. The type field has four
        // bits and two names, so pick gives "Reserved" for the rest.
        put(t, n, "# of Registers used on RDIMM = %s; # of rows of DRAMs on RDIMM = %s; Register Type = %s", regs[v & 3],
            rows[(v >> 2) & 3], pick(types, (v >> 4) & 0xF));
    } else if (s.ddr4 && s.loadReduced) {
        static const char *const regs[] = {"Undefined", "1 register", "Reserved", "Reserved"};
        static const char *const rows[] = {"Undefined", "1 row", "2 rows", "Reserved"};
        static const char *const types[] = {"DDR4RCD01 and DDR4DB01", "DDR4RCD02 and DDR4DB02"};
        put(t, n, "# of Registers used on RDIMM= %s; # of rows of DRAMs on RDIMM= %s; Register Type= %s", regs[v & 3],
            rows[(v >> 2) & 3], pick(types, (v >> 4) & 0xF));
    } else {
        return plain(spd, v, t, n);
    }
    return true;
}

bool d132(VoSPD &spd, int v, char *t, size_t n)
{
    if (!regOrLr(spd.scratch))
        return plain(spd, v, t, n);
    put(t, n, "Heat Spreader Solution = %s",
        (v & 0x80) ? "Heat spreader solution is incorporated onto this assembly"
                   : "Heat spreader solution is not incorporated onto this assembly");
    return true;
}

bool d133(VoSPD &spd, int v, char *t, size_t n)
{
    if (!regOrLr(spd.scratch))
        return plain(spd, v, t, n);
    // The count is printed in hexadecimal without the parity bit: 0x80 is count 0 with parity bit
    // 1. The parity is shown, not checked.
    put(t, n, "Number of continuation codes = %X; Odd parity =%d", unsigned(v & 0x7F), (v >> 7) & 1);
    return true;
}

bool d134(VoSPD &spd, int v, char *t, size_t n)
{
    if (!regOrLr(spd.scratch))
        return plain(spd, v, t, n);
    put(t, n, "Last non-zero byte, Register Manufacturer = %X", unsigned(v));
    return true;
}

bool d135(VoSPD &spd, int v, char *t, size_t n)
{
    if (!regOrLr(spd.scratch))
        return plain(spd, v, t, n);
    put(t, n, "Register Revision Number = Revision %X", unsigned(v));
    return true;
}

bool d136(VoSPD &spd, int v, char *t, size_t n)
{
    if (!regOrLr(spd.scratch))
        return plain(spd, v, t, n);
    put(t, n, "Rank 1 Mapping = %s", (v & 1) ? "Mirrored" : "Standard");
    return true;
}

bool d137(VoSPD &spd, int v, char *t, size_t n)
{
    if (!regOrLr(spd.scratch))
        return plain(spd, v, t, n);
    // Four 2-bit drive codes from the low end up, each able to use the whole of kDrives. 0x1B
    // gives very strong CKE, strong ODT, moderate command/address and light chip select.
    put(t, n, "CKE = %s; ODT = %s; Command/Address = %s; Chip Select =%s", kDrives[v & 3], kDrives[(v >> 2) & 3],
        kDrives[(v >> 4) & 3], kDrives[(v >> 6) & 3]);
    return true;
}

bool d138(VoSPD &spd, int v, char *t, size_t n)
{
    const SpdScratch &s = spd.scratch;
    // Worked out before the branches because both module kinds show it. Bits 4 and 5 have a
    // meaning for load-reduced modules alone, so the registered text leaves them out.
    const char *slew = (v & 0x40) ? "Supported" : "Not supported";
    if (s.ddr4 && s.registered)
        put(t, n, "Y0, Y2 = %s; Y1, Y3 = %s; RCD output Slew Rate Control = %s", kDrives[v & 3], kDrives[(v >> 2) & 3],
            slew);
    else if (s.ddr4 && s.loadReduced)
        put(t, n, "Y0, Y2 = %s; Y1, Y3 = %s; BCOM = %s; BCK = %s; RCD output Slew Rate Control = %s", kDrives[v & 3],
            kDrives[(v >> 2) & 3], (v & 0x10) ? "Strong Drive" : "Moderate Drive",
            (v & 0x20) ? "Strong Drive" : "Moderate Drive", slew);
    else
        return plain(spd, v, t, n);
    return true;
}

bool d139(VoSPD &spd, int v, char *t, size_t n)
{
    if (!lr(spd.scratch))
        return plain(spd, v, t, n);
    put(t, n, "Data Buffer Revision Number = Revision %X", unsigned(v));
    return true;
}

bool dVref(VoSPD &spd, int v, char *t, size_t n)
{
    if (!lr(spd.scratch))
        return plain(spd, v, t, n);
    // Bytes 140 to 143 are package ranks 0 to 3, so the rank comes from the byte number. Giving
    // this decoder another byte would print a wrong rank.
    put(t, n, "DRAM VrefDQ for package rank %d DRAMs = %X", spd.CurrentByte() - 140, unsigned(v & 0x3F));
    return true;
}

bool d144(VoSPD &spd, int v, char *t, size_t n)
{
    if (!lr(spd.scratch))
        return plain(spd, v, t, n);
    put(t, n, "Data Buffer VrefDQ for DRAM I/F = %X", unsigned(v));
    return true;
}

bool dMdq(VoSPD &spd, int v, char *t, size_t n)
{
    if (!lr(spd.scratch))
        return plain(spd, v, t, n);
    // The drive codes can't use kRzq: code 0 is 40 ohm here but "Disabled" there. For 0x11 the
    // read side is RZQ/4 and the drive side RZQ/7.
    static const char *const drive[] = {"RZQ/6 (40 ohm)", "RZQ/7 (34 ohm)", "RZQ/5 (48 ohm)", "Reserved",
                                        "Reserved",       "RZQ/4 (60 ohm)", "Reserved",       "Reserved"};
    put(t, n, "DRAM I/F MDQ Read = %s; DRAM I/F MDQ Drive = %s", kRzq[v & 7], drive[(v >> 4) & 7]);
    return true;
}

bool d148(VoSPD &spd, int v, char *t, size_t n)
{
    if (!lr(spd.scratch))
        return plain(spd, v, t, n);
    static const char *const d[] = {"RZQ/7 (34 ohm)", "RZQ/5 (48 ohm)", "Reserved", "Reserved"};
    // One byte carries a 2-bit drive code for each of three data rate ranges, the slowest in the
    // low bits: 0x04 gives 34, 48 and 34 ohm.
    put(t, n, "Data rate <= 1866: %s; 1866 < Data rate <= 2400: %s; 2400 < Data rate <= 3200: %s", d[v & 3],
        d[(v >> 2) & 3], d[(v >> 4) & 3]);
    return true;
}

bool dRtt(VoSPD &spd, int v, char *t, size_t n)
{
    if (!lr(spd.scratch))
        return plain(spd, v, t, n);
    static const char *const nom[] = {"Disabled", "RZQ/4 (60 ohm)", "RZQ/2 (120 ohm)", "RZQ/6 (40 ohm)",
                                      "RZQ (240 ohm)", "RZQ/5 (48 ohm)", "RZQ/3 (80 ohm))", "RZQ/7 (34 ohm)"};
    static const char *const wr[] = {"Dynamic ODT Off", "RZQ/2 (120 ohm)", "RZQ (240 ohm)", "Hi-Impedance",
                                     "RZQ/3 (80 ohm)",  "Reserved",        "Reserved",      "Reserved"};
    // RTT_NOM is in bits 2..0 and RTT_WR in bits 5..3, with separate lists because the codes
    // differ: 1 is 60 ohm for the first and 120 ohm for the second.
    put(t, n, "RTT_NOM = %s; RTT_WR = %s", nom[v & 7], wr[(v >> 3) & 7]);
    return true;
}

bool dPark(VoSPD &spd, int v, char *t, size_t n)
{
    if (!lr(spd.scratch))
        return plain(spd, v, t, n);
    put(t, n, "RTT_PARK, Ranks 0 & 1 = %s; RTT_PARK, Ranks 2 & 3 = %s", kRzq[v & 7], kRzq[(v >> 3) & 7]);
    return true;
}

bool d155(VoSPD &spd, int v, char *t, size_t n)
{
    if (!lr(spd.scratch))
        return plain(spd, v, t, n);
    // Bits 0 to 3 belong to the ranks and bit 4 to the data buffer: 0x11 puts rank 0 and the
    // buffer in Range 2 and the rest in Range 1.
    auto r = [v](int b) { return (v >> b) & 1 ? "Range 2" : "Range 1"; };
    put(t, n, "Rank 0 = %s; Rank 1 = %s; Rank 2 = %s; Rank 3 = %s; Data Buffer = %s", r(0), r(1), r(2), r(3), r(4));
    return true;
}

bool d156(VoSPD &spd, int v, char *t, size_t n)
{
    if (!lr(spd.scratch))
        return plain(spd, v, t, n);
    put(t, n, "Data Buffer Gain = %s; Data Buffer DFE = %s", (v & 1) ? "supported" : "Not supported",
        (v & 2) ? "supported" : "Not supported");
    return true;
}

// Hybrid-module bytes.
bool hLow(VoSPD &spd, int v, char *t, size_t n)
{
    if (!spd.scratch.hybrid)
        return plain(spd, v, t, n);
    // Kept for the next byte, where h193, h197 or hFunction joins it as the low half. Each low
    // byte replaces the last one, so a pair must be decoded low byte first with no other low byte
    // between.
    spd.scratch.hybridLow = v;
    put(t, n, "%s", "--");
    return true;
}

bool h193(VoSPD &spd, int v, char *t, size_t n)
{
    if (!spd.scratch.hybrid)
        return plain(spd, v, t, n);
    // Padded to four digits: 0x34 followed by 0x12 shows 1234.
    put(t, n, "Module Product Identifier = %04X", unsigned(spd.scratch.hybridLow + 256 * v));
    return true;
}

bool h194(VoSPD &spd, int v, char *t, size_t n)
{
    if (!spd.scratch.hybrid)
        return plain(spd, v, t, n);
    put(t, n, "Number of continuation codes, Flash Manufacturer = %X; Odd Parity = %d", unsigned(v & 0x7F), (v >> 7) & 1);
    return true;
}

bool h195(VoSPD &spd, int v, char *t, size_t n)
{
    if (!spd.scratch.hybrid)
        return plain(spd, v, t, n);
    put(t, n, "Last non-zero byte, Flash Manufacturer = %X", unsigned(v));
    return true;
}

bool h197(VoSPD &spd, int v, char *t, size_t n)
{
    if (!spd.scratch.hybrid)
        return plain(spd, v, t, n);
    put(t, n, "Non-Volatile Memory Subsystem Controller Identifier = %X", unsigned(spd.scratch.hybridLow + 256 * v));
    return true;
}

bool h198(VoSPD &spd, int v, char *t, size_t n)
{
    if (!spd.scratch.hybrid)
        return plain(spd, v, t, n);
    put(t, n, "Non-Volatile Memory Subsystem Controller Rev. Code = %X", unsigned(v));
    return true;
}

bool h199(VoSPD &spd, int v, char *t, size_t n)
{
    if (!spd.scratch.hybrid)
        return plain(spd, v, t, n);
    refCard(v, t, n, "Ref Rev. = %s; Ref Card = %s");
    return true;
}

bool h200(VoSPD &spd, int v, char *t, size_t n)
{
    if (!spd.scratch.hybrid)
        return plain(spd, v, t, n);
    put(t, n, "Raw card Extension = %s", kRawCards[(v >> 5) & 7]);
    return true;
}

bool h201(VoSPD &spd, int v, char *t, size_t n)
{
    if (!spd.scratch.hybrid)
        return plain(spd, v, t, n);
    // The lowest set bit wins, so 0x06 reads "SDRAM" although the NAND bit is set too.
    put(t, n, "Hybrid Module Media Types = %s",
        (v & 1) ? "Unknown/undefinded" : (v & 2) ? "SDRAM" : (v & 4) ? "NAND Flash" : "Reserved");
    return true;
}

bool h203(VoSPD &spd, int v, char *t, size_t n)
{
    if (!spd.scratch.hybrid)
        return plain(spd, v, t, n);
    put(t, n, "Max. Non-Volatile Memory Initialization Time = %d S", v);
    return true;
}

bool hFunction(VoSPD &spd, int v, char *t, size_t n)
{
    if (!spd.scratch.hybrid)
        return plain(spd, v, t, n);
    // The word is laid across the byte boundary: bits 4..0 are the interface, 9..5 the function
    // class and 13..10 the block offset. The class therefore needs both bytes, while the interface
    // sits wholly in the low one.
    const int lo = spd.scratch.hybridLow, w = lo + 256 * v;
    int k = (w >> 5) & 0x1F;
    // Classes above 3 have no name. They are folded onto the last row, which holds blanks, so both
    // table lookups stay in range.
    if (k > 4)
        k = 4;
    static const char *const classes[] = {"Undefined function", "Byte addressable energy backed", "Block addressed",
                                          "Byte addressable no energy backed", " "};
    static const char *const ifaces[5][3] = {
        {"Proprietary interface", " ", nullptr},
        {"Proprietary interface", "Byte Addressable Energy Backed Function I/F 1", " "},
        {"Proprietary interface", "Block Addressed Function I/F 1", " "},
        {"Proprietary interface", "Byte Addressable No Energy Backed Function I/F 1", " "},
        {" ", " ", " "}};
    int i;
    // Class 0 has one named interface, so its index stops at the blank in column 1; the other
    // classes stop at the blank in column 2. With low byte 0x21 and high byte 0, class and index
    // are both 1, giving the energy backed interface 1.
    if (k == 0)
        i = (w & 0x1F) <= 1 ? (w & 0x1F) : 1;
    else
        i = (lo & 0x1F) <= 2 ? (w & 0x1F) : 2;
    const char *iface = i >= 0 && i < 3 && ifaces[k][i] ? ifaces[k][i] : " ";
    put(t, n, "%s; Block Offset =%d; Function Class = %s; Function I/F = %s", "Not implemented", 256 + ((w >> 10) & 0xF),
        classes[k], iface);
    return true;
}

// One row of decoder pointers per memory type, filled in the constructor in a fixed order: the
// plain default everywhere, then the DDR4 bytes in row 0, then the older types. Later steps
// overwrite earlier ones.
struct DecoderTables {
    SpdDecoder table[VoSPD::kNameTables][266];

    DecoderTables()
    {
        // Gives every entry a callable decoder, so a byte nobody describes shows as hex and no
        // caller meets a null pointer.
        for (auto &type : table)
            for (SpdDecoder &d : type)
                d = &plain;
        SpdDecoder *d = table[0];
        d[0] = d0, d[1] = d1, d[2] = d2, d[3] = d3, d[4] = d4, d[5] = d5, d[6] = d6, d[7] = d7;
        d[8] = d[16] = reserved;
        d[9] = d9, d[10] = d10, d[11] = d11, d[12] = d12, d[13] = d13, d[14] = d14, d[17] = d17;
        d[18] = d18, d[19] = d19;
        for (int b = 20; b <= 23; ++b)
            d[b] = dCas;
        d[24] = d[25] = d[26] = dTaa;
        // A nibble byte must come before the bytes that use its halves: 27 feeds 28 and 29, 36
        // feeds 37, 41 feeds 42, and 43 feeds 44 and 45.
        d[27] = d[36] = d[41] = d[43] = dNibbles;
        d[28] = d[37] = d[42] = d[44] = dLowNibbleWord;
        d[29] = d[45] = dHighNibbleWord;
        d[30] = d[32] = d[34] = d[126] = dStoreLow;
        d[31] = dWordKeep;
        d[33] = d[35] = dWordClear;
        d[38] = d38, d[39] = d39, d[40] = d40;
        for (int b = 60; b <= 77; ++b)
            d[b] = dNibbleMap;
        d[117] = d117, d[118] = d118, d[119] = d119;
        for (int b = 120; b <= 125; ++b)
            d[b] = dFine;
        d[127] = d127;
        d[128] = d128, d[129] = d129, d[130] = d130, d[131] = d131, d[132] = d132, d[133] = d133, d[134] = d134;
        d[135] = d135, d[136] = d136, d[137] = d137, d[138] = d138, d[139] = d139;
        for (int b = 140; b <= 143; ++b)
            d[b] = dVref;
        d[144] = d144;
        d[145] = d[146] = d[147] = dMdq;
        d[148] = d148;
        d[149] = d[150] = d[151] = dRtt;
        d[152] = d[153] = d[154] = dPark;
        d[155] = d155, d[156] = d156;
        // The low halves of two-byte values; the decoder of the high half is at the next byte,
        // such as 197 for 196.
        for (int b : {192, 196, 204, 206, 208, 210, 212, 214, 216, 218})
            d[b] = hLow;
        d[193] = h193, d[194] = h194, d[195] = h195, d[197] = h197, d[198] = h198, d[199] = h199, d[200] = h200;
        d[201] = h201, d[203] = h203;
        for (int b : {205, 207, 209, 211, 213, 215, 217, 219})
            d[b] = hFunction;
        // Runs last and gets the whole table, so it finds the defaults and the DDR4 row already in
        // place.
        FillOlderSpdDecoders(table);
    }
};

} // namespace
} // namespace spd_ddr4

SpdDecoder SpdDecoderTable(int type, int byte)
{
    // Built on the first call and shared by all later ones. The language makes this set-up happen
    // once even when threads call together, and the table is constant afterwards.
    static const spd_ddr4::DecoderTables tables;
    // Types or bytes out of range get the plain hex decoder, so the result can be called without a
    // check. The rows are longer than 256 entries, but those past 255 can't be reached from here.
    if (type < 0 || type >= VoSPD::kNameTables || byte < 0 || byte > 255)
        return &SpdPlain;
    return tables.table[type][byte];
}

} // namespace SMBus
