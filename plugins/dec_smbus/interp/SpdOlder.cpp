// The byte decoders of DDR3, DDR2, DDR and SPD SDRAM. The older three share most of theirs.
#include "plugins/dec_smbus/interp/VoSPD.h"
#include "plugins/dec_smbus/interp/Jep106.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace SMBus {

namespace spd_older {
namespace {

// Formats into the caller's buffer. vsnprintf cuts text that does not fit and still ends it with a
// zero when size is above 0, so a long name cannot run past the buffer. The attribute has the
// compiler check the arguments from the fourth on against the format; it sits on a separate
// declaration because GCC rejects it after the parameter list of a definition.
void put(char *text, size_t size, const char *format, ...) __attribute__((format(printf, 3, 4)));
void put(char *text, size_t size, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, size, format, args);
    va_end(args);
}

// Wraps SpdPlain in the decoder signature of this file, so it can stand in a table slot and serve
// as the fallback of decoders that cannot name a value.
bool plain(VoSPD &spd, int v, char *t, size_t n) { return SpdPlain(spd, v, t, n); }

// Shows the raw value beside the word, so 0x0A reads "Reserved(0A)".
bool reserved(VoSPD &, int v, char *t, size_t n)
{
    put(t, n, "%s(%02X)", "Reserved", unsigned(v));
    return true;
}

// "a, b, c" of the latencies of the set bits.
std::string latencies(int v, int firstBit, int lastBit, int firstLatency)
{
    std::string list;
    // Bit firstBit stands for firstLatency and each higher bit for one clock more. With v = 0x1C,
    // bits 0 to 7 and a first latency of 4, bits 2, 3 and 4 give "6, 7, 8". No set bit in the
    // range gives an empty string, which the callers replace with their own text.
    for (int b = firstBit; b <= lastBit; ++b)
        if (v & (1 << b)) {
            if (!list.empty())
                list += ", ";
            list += std::to_string(firstLatency + b - firstBit);
        }
    return list;
}

// ---- DDR3 ----

bool e0(VoSPD &, int v, char *t, size_t n)
{
    static const char *const used[] = {"Undefined", "128", "176", "256"};
    // Three fields share the byte: bits 0 to 3 the bytes used, bits 4 to 6 the total, bit 7 the
    // range. 0x92 gives "176/256/0~116". The range test on u keeps values of 4 and up from
    // indexing past the table.
    const int u = v & 0xF, s = (v >> 4) & 7;
    put(t, n, "%s/%s/%s", u < 4 ? used[u] : "Reserved", s == 0 ? "Undefined" : s == 1 ? "256" : "Reserved",
        (v & 0x80) ? "0~116" : "0~125");
    return true;
}

// Upper nibble is the major number, lower nibble the minor, so 0x13 reads as 1.3. 0xFF is tested
// first, as it would otherwise print as 15.15.
bool e1(VoSPD &, int v, char *t, size_t n)
{
    if (v == 0xFF)
        put(t, n, "Revision %s", "Undefined");
    else
        put(t, n, "Revsion %d.%d", v >> 4, v & 0xF);
    return true;
}

bool e2(VoSPD &, int v, char *t, size_t n)
{
    static const char *const types[] = {"Reserved", "Standard FPM DRAM", "EDO", "Pipelined Nibble", "SDRAM", "ROM",
                                        "DDR SGRAM", "DDR SDRAM", "DDR2 SDRAM", "DDR2 SDRAM FB-DIMM",
                                        "DDR2 SDRAM FB-DIMM PROBE", "DDR3 SDRAM"};
    // The bound must follow the table: 11 is its last index, and a type added to the end needs the
    // bound raised with it.
    put(t, n, "%s", v <= 11 ? types[v] : "Reserved");
    return true;
}

bool e3(VoSPD &, int v, char *t, size_t n)
{
    static const char *const types[] = {"Undefined",
                                        "RDIMM (width = 133.35 mm nom)",
                                        "UDIMM (width = 133.35 mm nom)",
                                        "SO-DIMM (width = 67.6 mm nom)",
                                        "Micro-DIMM (width = TBD mm nom)",
                                        "Mini-RDIMM (width = 82.0 mm nom)",
                                        "Mini-UDIMM (width = 82.0 mm nom)",
                                        "Mini-CDIMM (width = 67.6 mm nom)",
                                        "72b-SO-UDIMM (width = 67.6 mm nom)",
                                        "72b-SO-RDIMM (width = 67.6 mm nom)",
                                        "72b-SO-CDIMM (width = 67.6 mm nom)",
                                        "LRDIMM (width = 133.35 mm nom)",
                                        "16b-SO-DIMM (width = 67.6 mm nom)",
                                        "32b-SO-DIMM (width = 67.6 mm nom)"};
    // The whole byte is compared, not just its low nibble, so a value such as 0x12 is "Reserved"
    // rather than entry 2.
    put(t, n, "%s", v <= 13 ? types[v] : "Reserved");
    return true;
}

// Splits the byte into density (bits 0 to 3) and bank address bits (bits 4 to 6), and keeps the
// latter in the scratch state. 0x03 gives "2Gb" and "3(8 banks)" and stores 3.
bool e4(VoSPD &spd, int v, char *t, size_t n)
{
    static const char *const dens[] = {"256Mb", "512Mb", "1Gb", "2Gb", "4Gb", "8Gb", "16Gb"};
    static const char *const banks[] = {"3(8 banks)", "4(16 banks)", "5(32 banks)", "6(64 banks)"};
    const int d = v & 0xF;
    // Bit 6 is tested before the table is used: the table covers field values 0 to 3, and masking
    // with 3 alone would show 4 to 7 under the names of 0 to 3.
    put(t, n, "Density = %s Bank Addr = %s", d <= 6 ? dens[d] : "Reserved",
        (v & 0x40) ? "Reserved" : banks[(v >> 4) & 3]);
    // All three bits are kept here, so the stored number can reach 10 where the text says
    // "Reserved".
    spd.scratch.bankAddress = ((v >> 4) & 7) + 3;
    return true;
}

bool e5(VoSPD &, int v, char *t, size_t n)
{
    static const char *const cols[] = {"9 Bits", "10 Bits", "11 Bits", "12 Bits"};
    static const char *const rows[] = {"12 Bits", "13 Bits", "14 Bits", "15 Bits", "16 Bits"};
    // Column bits are in 0 to 2 and row bits in 3 to 5. For 0x19, c is 1 and r is 3, which gives
    // 10 column bits and 15 row bits.
    const int c = v & 7, r = (v >> 3) & 7;
    put(t, n, "Col = %s Row = %s", c < 4 ? cols[c] : "Reserved", r <= 4 ? rows[r] : "Reserved");
    return true;
}

bool e6(VoSPD &, int v, char *t, size_t n)
{
    // Indexed by bits 0 to 2, where bit 0 has the inverse sense of the others: clear, it lists
    // 1.5V, while bit 1 set adds 1.35V and bit 2 set adds 1.25V. So 0 is 1.5V alone and 6 is all
    // three.
    static const char *const volts[] = {"1.5V",  "",      "1.5V 1.35V",       "1.35V",
                                        "1.5V 1.25V", "1.25V", "1.5V 1.35V 1.25V", "1.35V 1.25V"};
    put(t, n, "%s operable", volts[v & 7]);
    return true;
}

bool e7(VoSPD &, int v, char *t, size_t n)
{
    static const char *const widths[] = {"4 bits", "8 bits", "16 bits", "32 bits"};
    static const char *const ranks[] = {"1 Rank", "2 Ranks", "3 Ranks", "4 Ranks"};
    // Device width in bits 0 to 2 and rank count less one in bits 3 to 5: 0x09 gives 8 bits and 2
    // ranks.
    const int w = v & 7, r = (v >> 3) & 7;
    put(t, n, "Width = %s Rank = %s", w < 4 ? widths[w] : "Reserved", r < 4 ? ranks[r] : "Reserved");
    return true;
}

bool e8(VoSPD &, int v, char *t, size_t n)
{
    static const char *const widths[] = {"8 bits", "16 bits", "32 bits", "64 bits"};
    // Primary bus width in bits 0 to 2 and the extension in bits 3 and 4. 0x0B gives 64 bits with
    // an 8-bit extension.
    const int w = v & 7, x = (v >> 3) & 3;
    put(t, n, "Primary = %s Extension = %s", w < 4 ? widths[w] : "Reserved",
        x == 0 ? "0 bits(no extension)" : x == 1 ? "8 bits" : "Reserved");
    return true;
}

bool e9(VoSPD &, int v, char *t, size_t n)
{
    // A divisor of 0 gives no timebase.
    if ((v & 0xF) == 0)
        put(t, n, "Timebase: %s", "Undefined");
    else
        put(t, n, "Timebase: %.2f ps", double(v >> 4) / double(v & 0xF));
    // Dividend in the upper nibble over divisor in the lower: 0x52 printed "2.50 ps".
    return true;
}

// First half of the medium timebase. The dividend waits in savedLow for byte 11, and a negative
// savedLow means the slot is free; a value already waiting is kept, so decoding this byte twice
// does no harm.
bool e10(VoSPD &spd, int v, char *t, size_t n)
{
    put(t, n, "Dividend: %d", v);
    if (spd.scratch.savedLow < 0)
        spd.scratch.savedLow = v;
    return true;
}

// Second half of the medium timebase: the saved dividend over this byte. A dividend of 1 and a
// divisor of 8 give 0.125 ns, the unit in which the later DDR3 timing bytes are turned into
// nanoseconds.
bool e11(VoSPD &spd, int v, char *t, size_t n)
{
    SpdScratch &s = spd.scratch;
    // Without a saved dividend, or with a divisor of 0, nothing is written to the text and the
    // timebase keeps its earlier value.
    if (s.savedLow >= 0 && v != 0) {
        s.mediumTimebase = double(s.savedLow) / double(v);
        put(t, n, "Divisor: %d Timebase: %.3f ns", v, s.mediumTimebase);
        // Frees the slot, which byte 28 also uses for its own value.
        s.savedLow = -1;
    }
    return true;
}

// Turns the cycle time, counted in timebase units, into a clock rate. With 0.125 ns, a value of 10
// is 1.25 ns and 800 MHz; 12 is 1.5 ns and prints 666, since the cast drops the fraction.
bool e12(VoSPD &spd, int v, char *t, size_t n)
{
    const double mtb = spd.scratch.mediumTimebase;
    // Both factors are checked because either being 0 would divide by zero; the text is then left
    // as it was passed in.
    if (mtb != 0 && v != 0)
        put(t, n, "DDR3 %d MHz Clock", int(1000.0 / (v * mtb)));
    return true;
}

bool e14(VoSPD &, int v, char *t, size_t n)
{
    // Bit 0 is CAS latency 4 and bit 7 is 11; byte 15 carries on from 12.
    const std::string l = latencies(v, 0, 7, 4);
    put(t, n, "Actual CAS Latencies supported = %s", l.empty() ? "--" : l.c_str());
    return true;
}

bool e15(VoSPD &, int v, char *t, size_t n)
{
    // Continues the list of byte 14: bits 0 to 6 are latencies 12 to 18. Bit 7 has no latency, so
    // it is left out of the range and added as a word below.
    std::string l = latencies(v, 0, 6, 12);
    if (v & 0x80)
        l += l.empty() ? "Reserved" : ", Reserved";
    put(t, n, "Actual CAS Latencies supported = %s", l.empty() ? "--" : l.c_str());
    return true;
}

// Shared by the DDR3 timings that fit one byte. It needs the timebase from byte 11, so that byte
// has to be decoded first: 110 units of 0.125 ns give "13.750 ns".
bool eMtb(VoSPD &spd, int v, char *t, size_t n)
{
    put(t, n, "%.3f ns", v * spd.scratch.mediumTimebase);
    return true;
}

// Holds the high four bits of two timings, the low nibble for byte 22 and the high nibble for byte
// 23. The byte is saved whole and each of those decoders takes its half, so this one must run
// before them.
bool e21(VoSPD &spd, int v, char *t, size_t n)
{
    spd.scratch.upperNibbles = v;
    put(t, n, "%02Xh", unsigned(v));
    return true;
}

// A 12-bit count of timebase units. With byte 21 at 0x11, a value of 32 becomes 32 + 256 = 288
// units, or 36.000 ns at 0.125 ns each.
bool e22(VoSPD &spd, int v, char *t, size_t n)
{
    put(t, n, "%.3f ns", (v + 256 * (spd.scratch.upperNibbles & 0xF)) * spd.scratch.mediumTimebase);
    return true;
}

// Same sum as byte 22, but with the upper nibble of byte 21: at 0x11, a value of 134 gives 390
// units, or 48.750 ns.
bool e23(VoSPD &spd, int v, char *t, size_t n)
{
    put(t, n, "%.3f ns", (v + 256 * ((spd.scratch.upperNibbles >> 4) & 0xF)) * spd.scratch.mediumTimebase);
    return true;
}

bool eHex(VoSPD &, int v, char *t, size_t n)
{
    put(t, n, "%02Xh", unsigned(v));
    return true;
}

bool e28(VoSPD &spd, int v, char *t, size_t n)
{
    put(t, n, "%02Xh", unsigned(v));
    if (spd.scratch.savedLow < 0)
        spd.scratch.savedLow = v;
    return true;
}

// Joins this low byte to the high byte saved at byte 28. A saved 1 and a value of 24 make 280
// units, 35.000 ns with a timebase of 0.125 ns. With nothing saved, no text is written.
bool e29(VoSPD &spd, int v, char *t, size_t n)
{
    if (spd.scratch.savedLow >= 0)
        put(t, n, "%.3f ns", (v + 256 * spd.scratch.savedLow) * spd.scratch.mediumTimebase);
    return true;
}

bool e30(VoSPD &, int v, char *t, size_t n)
{
    // The bits are tried in the order 0, 1, 7 and the first one set decides the text, so a byte
    // with several set names one feature.
    if (v & 1)
        put(t, n, "RZQ/6 %s", "Supported");
    else if (v & 2)
        put(t, n, "RZQ/7 %s", "Supported");
    else if (v & 0x80)
        put(t, n, "DLL-Off Mode %s", "Supported");
    else
        put(t, n, "%s", "Reserved");
    return true;
}

bool e31(VoSPD &, int v, char *t, size_t n)
{
    // Bits 0 and 1 each choose between two phrases, so both leave text whatever their value; bits
    // 2, 3 and 7 add a phrase when set. The joined result goes through "%s", never as a format.
    std::string s = (v & 1) ? "0-95 degree C Supported!" : "0-85 degree C Supported!";
    s += (v & 2) ? "2X refresh rate from 85-95 degree C!" : "1X refresh rate from 85-95 degree C!";
    if (v & 4)
        s += "ASR is supported!";
    if (v & 8)
        s += "ODTS is supported!";
    if (v & 0x80)
        s += "*PASR is supported!";
    put(t, n, "%s", s.c_str());
    return true;
}

bool e32(VoSPD &, int v, char *t, size_t n)
{
    put(t, n, "%s%s", (v & 1) ? "Defined Thermal Sensor Accuracy!" : "Undefined Thermal Sensor Accuracy!",
        (v & 0x80) ? "Thermal sensor incorporated!" : "Thermal sensor isn't incorporated!");
    return true;
}

bool e33(VoSPD &, int v, char *t, size_t n)
{
    static const char *const loads[] = {"Not specified", "Multi load stack", "Single load stack", "Reserved"};
    static const char *const dies[] = {"Not specified", "Single die", "2 die", "4 die", "8die"};
    // The die count field is three bits wide but named up to 4, hence the range check; the loading
    // field is two bits wide and its table covers all four values. 0x91 reads as multi load stack,
    // single die, non-standard device.
    const int d = (v >> 4) & 7;
    put(t, n, "Signal Loading= %s DieCount= %s SDRAM Device Type= %s", loads[v & 3], d <= 4 ? dies[d] : "Reserved",
        (v & 0x80) ? "Non-Standard Device" : "Standard Monolithic DRAM Device");
    return true;
}

bool eYear(VoSPD &, int v, char *t, size_t n)
{
    put(t, n, "Year: %d", 2000 + v);
    return true;
}

bool eWeek(VoSPD &, int v, char *t, size_t n)
{
    put(t, n, "Weeks: %d", v);
    return true;
}

bool eChar(VoSPD &, int v, char *t, size_t n)
{
    put(t, n, "'%c'", char(v));
    return true;
}

// ---- shared by DDR2, DDR and SPD SDRAM ----

bool oByteCount(VoSPD &, int v, char *t, size_t n)
{
    // Values outside the accepted set print "--", so that a number shown is one the decoder
    // recognises.
    if (v == 0)
        put(t, n, "%s", "Undefined");
    else if ((v >= 1 && v <= 6) || v == 127 || v >= 254)
        put(t, n, "Number SPD Bytes = %d", v);
    else
        put(t, n, "%s", "--");
    return true;
}

bool oDeviceSize(VoSPD &, int v, char *t, size_t n)
{
    if (v == 0)
        put(t, n, "%s", "Undefined");
    else if (v <= 14)
        put(t, n, "%d Bytes", 1 << v);
    else
        put(t, n, "%s", "--");
    return true;
}

bool oMemoryType(VoSPD &, int v, char *t, size_t n)
{
    static const char *const types[] = {"Reserved", "Standard FPM DRAM", "EDO",       "Pipelined Nibble", "SDRAM",
                                        "ROM",      "DDR SGRAM",         "DDR SDRAM", "DDR2 SDRAM"};
    // Three ranges: 0 to 8 come from the table, 253 to 255 are "TBD", and the values between print
    // "--".
    put(t, n, "%s", v <= 8 ? types[v] : v >= 253 ? "TBD" : "--");
    return true;
}

bool oRows(VoSPD &, int v, char *t, size_t n)
{
    // 32 and 255 have to be caught along with 0 before the ranges below are tried, which accept 1
    // to 16 and 31.
    if (v == 0 || v == 32 || v == 255)
        put(t, n, "%s", "Undefined");
    else if (v <= 16 || v == 31)
        put(t, n, "Number of Row Addr = %d", v);
    else
        put(t, n, "%s", "--");
    return true;
}

bool oCols(VoSPD &, int v, char *t, size_t n)
{
    if (v == 0)
        put(t, n, "%s", "Undefined");
    else if (v <= 15 || v >= 254)
        put(t, n, "Number of Column Addr = %d", v);
    else
        put(t, n, "%s", "--");
    return true;
}

bool oRanks(VoSPD &, int v, char *t, size_t n)
{
    // Filled to eight entries because the three-bit height field indexes it without a range check.
    static const char *const heights[] = {"less than 25.4 mm", "25.4mm", "greater than 25.4mm and less than 30mm",
                                          "30.0mm", "30.5mm", "greater than 30.5mm", "", ""};
    char ranks[24];
    // The rank count is stored less one, so 0 means one rank. 0x61 gives 2 ranks, no card on card,
    // a planar package and 30.0mm. The longest text, for 8 ranks, is 14 characters and fits the
    // buffer.
    put(ranks, sizeof ranks, "# of Ranks = %d", (v & 7) + 1);
    put(t, n, "%s %s %s %s", ranks, (v & 8) ? "Card On Card" : "No Card On Card",
        (v & 0x10) ? "Stack DRAM Package" : "Planar DRAM Package", heights[(v >> 5) & 7]);
    return true;
}

bool oDataWidth(VoSPD &, int v, char *t, size_t n)
{
    switch (v) {
    case 0: case 32: case 33: case 36: case 64: case 72: case 80: case 128: case 144: case 254: case 255:
        put(t, n, "%d Data Width", v);
        break;
    default:
        put(t, n, "%s", "--");
    }
    return true;
}

// The DDR form of byte 6: it prints the same text as oDataWidth and also keeps the value for byte
// 7. As at DDR3 byte 10, a value already waiting is not replaced.
bool oDataWidthSave(VoSPD &spd, int v, char *t, size_t n)
{
    oDataWidth(spd, v, t, n);
    if (spd.scratch.savedLow < 0)
        spd.scratch.savedLow = v;
    return true;
}

// Upper half of the module data width: a saved 72 and a 0 here give 72, and a 1 would add 256.
// Taking the saved value frees the slot, so a repeat of this byte writes no text until byte 6 has
// been saved again.
bool oWidthContinuation(VoSPD &spd, int v, char *t, size_t n)
{
    if (spd.scratch.savedLow >= 0) {
        put(t, n, "Module Data Width = %d", spd.scratch.savedLow + 256 * v);
        spd.scratch.savedLow = -1;
    }
    return true;
}

bool oVoltage(VoSPD &, int v, char *t, size_t n)
{
    static const char *const levels[] = {"TTL/5V tolerant", "LVTTL (not 5V tolerant)", "HSTL 1.5V", "SSTL 3.3V",
                                         "SSTL 2.5V",       "SSTL 1.8V",               "TBD"};
    put(t, n, "%s", v <= 6 ? levels[v] : "--");
    return true;
}

// Maps the low nibble of a cycle time to its decimal part. 0 to 9 are tenths; 10 to 13 are the
// codes for 0.25, 0.33, 0.66 and 0.75; 14 and 15 add nothing. The mask lets callers pass the whole
// byte.
double fraction(int nibble)
{
    static const double kFraction[] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.25, 0.33, 0.66, 0.75, 0, 0};
    return kFraction[nibble & 0xF];
}

bool oCycle(VoSPD &, int v, char *t, size_t n)
{
    // Whole nanoseconds in the upper nibble: 0x75 is 7.50 ns, and 0x6A is 6.25 ns through the
    // special code 10.
    put(t, n, "%.2f ns", (v >> 4) + fraction(v));
    return true;
}

bool oAccess(VoSPD &, int v, char *t, size_t n)
{
    // Two decimal digits, tenths above and hundredths below, so 0x75 is 0.75 ns. Values are shown
    // from 0x10 to 0x9F; both ends are handled before the sum.
    if (v >= 0xA0 && v <= 0xAF)
        put(t, n, "%s", "RFU");
    else if (v < 16 || v > 0xAF)
        put(t, n, "%s", "Undefined");
    else
        put(t, n, "%.2f ns", (v >> 4) * 0.1 + (v & 0xF) * 0.01);
    return true;
}

bool oConfiguration(VoSPD &, int v, char *t, size_t n)
{
    // The JEDEC names of the configuration types; bits 7..3 are not shown.
    static const char *const kinds[] = {"None", "Parity", "ECC", "Address/Command Parity",
                                        "ECC and Parity", "Reserved", "Reserved", "Reserved"};
    put(t, n, "%s", kinds[v & 7]);
    return true;
}

bool oRefresh(VoSPD &, int v, char *t, size_t n)
{
    static const char *const rates[] = {"Normal(15.625us)",       "Reduced(.25x)...3.9us", "Reduced(.5x)...7.8us",
                                        "Extended(2x)...31.3us", "Extended(4x)...62.5us", "Extended(8x)...125us",
                                        "TBD",                   "TBD"};
    // Bit 7 must be set and bits 3 to 6 clear, so just 0x80 to 0x87 are named: 0x82 takes entry 2,
    // "Reduced(.5x)...7.8us".
    put(t, n, "%s", v >= 0x80 && v <= 0x87 ? rates[v & 7] : "--");
    return true;
}

bool oDeviceWidth(VoSPD &, int v, char *t, size_t n)
{
    if (v == 0)
        put(t, n, "%s", "Undefined");
    else if (v <= 15 || v >= 254)
        put(t, n, "SDRAM Data Width = %d", v);
    else
        put(t, n, "%s", "--");
    return true;
}

bool oClocks(VoSPD &, int v, char *t, size_t n)
{
    if (v == 0)
        put(t, n, "%s", "Undefined");
    else
        put(t, n, "Number of Clocks = %d", v);
    return true;
}

bool oBurst(VoSPD &, int v, char *t, size_t n)
{
    std::string s = "Burst Length = ";
    if (v & 4)
        s += "4, ";
    if (v & 8)
        s += "8 ";
    if (!(v & 0xC))
        s += "TBD";
    put(t, n, "%s", s.c_str());
    return true;
}

bool oBanks(VoSPD &spd, int v, char *t, size_t n)
{
    // The bank count reaches the scratch state for these four values alone; any other byte leaves
    // the earlier count there.
    if (v == 1 || v == 2 || v == 4 || v == 8) {
        put(t, n, "Number of Banks = %d", v);
        spd.scratch.bankCount = v;
    } else {
        put(t, n, "%s", v == 0 ? "Undefined" : "--");
    }
    return true;
}

bool oCas(VoSPD &, int v, char *t, size_t n)
{
    // First bit and first latency are both 2, so each bit number is its own latency: 0x38 gives
    // "3, 4, 5". Bits 0 and 1 are not part of the list.
    const std::string l = latencies(v, 2, 7, 2);
    if (!l.empty())
        put(t, n, "CAS Latency = %s", l.c_str());
    else if ((v & 3) == 3)
        put(t, n, "%s", "CAS Latency = ");
    else
        put(t, n, "CAS Latency = %s", "TBD");
    return true;
}

// Common body of the CS# and WE# bytes, where bit n means latency n: 0x02 gives "1". `head`
// precedes a list, and `none` is the complete text when no bit is set.
bool oLatencyList(int v, char *t, size_t n, const char *head, const char *none)
{
    // Bit 7 wins over the list: once it is set, bits 0 to 6 are not shown.
    if (v & 0x80) {
        put(t, n, "%s%s", head, "TBD");
        return true;
    }
    const std::string l = latencies(v, 0, 6, 0);
    if (l.empty())
        put(t, n, "%s", none);
    else
        put(t, n, "%s%s", head, l.c_str());
    return true;
}

bool oCsLatency(VoSPD &, int v, char *t, size_t n) { return oLatencyList(v, t, n, "CS#Latency = ", "CS#Latency "); }
bool oWeLatency(VoSPD &, int v, char *t, size_t n) { return oLatencyList(v, t, n, "WE#Latency = ", "WE#Latency "); }

bool oModuleKind(VoSPD &, int v, char *t, size_t n)
{
    const char *s = "Reserved";
    // Matched as a whole byte, not bit by bit, so values between the cases, such as 3 or 5, stay
    // "Reserved".
    switch (v) {
    case 0: s = "Undefined"; break;
    case 1: s = "RDIMM(width= 133.35 mm nom)"; break;
    case 2: s = "UDIMM(width= 1333.35 mm nom)"; break;
    case 4: s = "SO-DIMM(width= 67.60 mm nom)"; break;
    case 6: s = "72b-SO-CDIMM(width= 67.60 mm nom)"; break;
    case 7: s = "72b-SO-RDIMM(width= 67.60 mm nom)"; break;
    case 8: s = "Micro-DIMM(width= 54.00 mm nom)"; break;
    case 16: s = "Mini-RDIMM(width= 82.00 mm nom)"; break;
    case 32: s = "Mini-UDIMM(width= 82.00 mm nom)"; break;
    default: break;
    }
    put(t, n, "%s", s);
    return true;
}

bool oRegisters(VoSPD &, int v, char *t, size_t n)
{
    static const char *const regs[] = {"1", "2", "3", "4"};
    static const char *const plls[] = {"0 PLL.", "1 PLL.", "2 PLLs.", "Nums Of PLLs=Reserved."};
    // Bits 0 and 1 hold the register count less one and bits 2 and 3 the PLL count. 0x05 gives 2
    // registers and 1 PLL. Both tables are full for a two-bit index.
    put(t, n, "%s Active Registers. %s %s %s", regs[v & 3], plls[(v >> 2) & 3],
        (v & 0x10) ? "FET Switch External Enable." : "FET Switch External Disable.",
        (v & 0x40) ? "Analysis probe installed." : "Not analysis probe installed.");
    return true;
}

bool oSupports(VoSPD &, int v, char *t, size_t n)
{
    std::string s = "Supports ";
    if (v & 1)
        s += "Weak Driver!";
    if (v & 2)
        s += "50 ohm ODT!";
    if (v & 4)
        s += "PASR(Partial Array Self Refresh)!";
    if (!(v & 7))
        s += "TBD";
    put(t, n, "%s", s.c_str());
    return true;
}

bool oLowerCas(VoSPD &, int v, char *t, size_t n)
{
    // Same digit coding as oCycle. An upper nibble of 1 or 2 can also stand for 16 ns more, so
    // both readings are printed: 0x25 gives "2.50 ns/ 18.50 ns". From 0x30 up one reading is left,
    // and 0x3D gives "3.75".
    const double whole = (v >> 4) + fraction(v);
    if (v < 16)
        put(t, n, "%s", "Undefined");
    else if (v < 48)
        put(t, n, "%.2f ns/ %.2f ns", whole, whole + 16);
    else
        put(t, n, "%.2f", whole);
    return true;
}

bool oQuarter(VoSPD &, int v, char *t, size_t n)
{
    if (v == 0)
        put(t, n, "%s", "Undefined");
    else
        put(t, n, "%.2f ns", (v >> 2) + (v & 3) * 0.25);
    return true;
}

bool oWhole(VoSPD &, int v, char *t, size_t n)
{
    if (v == 0)
        put(t, n, "%s", "Undefined");
    else
        put(t, n, "%d ns", v);
    return true;
}

bool oSetupHold(VoSPD &, int v, char *t, size_t n)
{
    // Tenths in the upper nibble, hundredths in the lower. Upper nibbles above 9 carry on past a
    // nanosecond, so 0xA5 is 1.05 ns; a lower nibble above 9 is not a decimal digit and counts as
    // 0.
    if (v < 16)
        put(t, n, "%s", "Undefined");
    else if ((v >> 4) == 13)
        put(t, n, "%s", "RFU");
    else
        put(t, n, "%.2f ns", (v >> 4) * 0.1 + ((v & 0xF) > 9 ? 0 : (v & 0xF)) * 0.01);
    return true;
}

bool oRevision(VoSPD &, int v, char *t, size_t n)
{
    if (v == 1)
        put(t, n, "%s", "Undefined");
    else
        put(t, n, "Revision %d.%d", v >> 4, v & 0xF);
    return true;
}

// Names the lowest set bit and stops there; with no bit set the text is left untouched. Taking the
// table as a reference to an array of exactly eight makes a table of another length fail to
// compile.
void rankDensity(int v, char *t, size_t n, const char *const (&sizes)[8])
{
    for (int b = 0; b < 8; ++b)
        if (v & (1 << b)) {
            put(t, n, "%s", sizes[b]);
            return;
        }
}

bool oDensityDdr2(VoSPD &, int v, char *t, size_t n)
{
    // Not in rising order: bits 0 to 4 run from 1 GB to 16 GB and bits 5 to 7 hold the smaller
    // sizes. Bit 0 is therefore 1 GB here but 4 MB in the table of oDensity.
    static const char *const sizes[] = {"1 GB", "2 GB", "4 GB", "8 GB", "16 GB", "128 MB", "256 MB", "512 MB"};
    rankDensity(v, t, n, sizes);
    return true;
}

bool oDensity(VoSPD &, int v, char *t, size_t n)
{
    static const char *const sizes[] = {"4 MB", "8 MB", "16 MB", "32 MB", "64 MB", "128 MB", "256 MB", "512 MB"};
    rankDensity(v, t, n, sizes);
    return true;
}

bool oExtension(VoSPD &spd, int v, char *t, size_t n)
{
    // Kept for bytes 41 and 42, which take their fractions of a nanosecond from it, so it has to
    // be decoded before them.
    spd.scratch.extension = v;
    put(t, n, "%02Xh", unsigned(v));
    return true;
}

// Turns a three-bit code into a fraction of a nanosecond. The mask drops the neighbouring bits, so
// callers just shift their field down.
double extensionFraction(int field)
{
    static const double k[] = {0, 0.25, 0.33, 0.5, 0.66, 0.75, 0, 0};
    return k[field & 7];
}

bool oTrc(VoSPD &spd, int v, char *t, size_t n)
{
    if (v == 0 || v == 255)
        put(t, n, "%s", "Undefined");
    else
        put(t, n, "%.2f ns", v + extensionFraction(spd.scratch.extension >> 4));
    // Bits 4 to 6 of the extension byte hold the fraction. With the extension at 0x30 the code is
    // 3, or 0.5, and a value of 57 prints "57.50 ns".
    return true;
}

bool oTrfc(VoSPD &spd, int v, char *t, size_t n)
{
    // Like oTrc, but the fraction comes from bits 1 to 3 of the extension, and 255 is printed as a
    // number.
    if (v == 0)
        put(t, n, "%s", "Undefined");
    else
        put(t, n, "%.2f ns", v + extensionFraction(spd.scratch.extension >> 1));
    return true;
}

bool oTckMax(VoSPD &, int v, char *t, size_t n)
{
    if (v < 16)
        put(t, n, "%s", "Undefined");
    else
        put(t, n, "%.2f", (v >> 4) + fraction(v));
    // Whole part in the upper nibble, fraction code in the lower: 0x80 prints "8.00".
    return true;
}

bool oHundredths(VoSPD &, int v, char *t, size_t n)
{
    if (v == 0)
        put(t, n, "%s", "Undefined");
    else
        put(t, n, "%.2f ns", v * 0.01);
    return true;
}

bool oRelock(VoSPD &, int v, char *t, size_t n)
{
    if (v == 0)
        put(t, n, "%s", "Undefined");
    else
        put(t, n, "%d us", v);
    return true;
}

bool o47(VoSPD &, int v, char *t, size_t n)
{
    const int hi = v >> 4, lo = v & 0xF;
    // 15 in either nibble means "beyond the scale", not a number, so it must be caught before the
    // scaling below. A nibble that is within range is then not printed.
    if (hi == 15 || lo == 15) {
        // Either at its limit: the limit texts only.
        std::string s;
        if (hi == 15)
            s += "Tcasemax:Exceed 30 degree C. ";
        if (lo == 15)
            s += "DT4R4W:Exceed 6.0 degree C.";
        put(t, n, "%s", s.c_str());
    } else {
        // Steps of 2 degrees above and 0.4 below: 0x53 gives 10 and 1.20.
        put(t, n, "Tcasemax:%d degree C. DT4R4W:%.2f degree C", hi * 2, lo * 0.4);
    }
    return true;
}

bool o48(VoSPD &, int v, char *t, size_t n)
{
    if (v == 0)
        put(t, n, "%s", "Not Defined");
    else if (v == 255)
        put(t, n, "%s", "Exceed 127.5 degree C");
    else
        put(t, n, "%.2f degree C", v * 0.5);
    return true;
}

bool o49(VoSPD &, int v, char *t, size_t n)
{
    char rise[40];
    // Bits 0 and 1 are flags, and the six bits above count steps of 0.3 degrees: 0x51 has r = 20,
    // or 6.00 degrees, with bit 0 set. 63, the largest count, marks the end of the scale.
    const int r = v >> 2;
    if (r == 0)
        put(rise, sizeof rise, "%s", "Not Defined");
    else if (r == 63)
        put(rise, sizeof rise, "%s", "Exceed 18.9 degree C");
    else
        put(rise, sizeof rise, "%.2f degree C", r * 0.3);
    put(t, n, "%s %s %s",
        (v & 1) ? "Support high temperature self-refresh entry. " : "Not support high temperature self-refresh entry. ",
        (v & 2) ? "Double refresh is required. " : "Double refresh isn't required. ", rise);
    return true;
}

// One decoder for ten DDR2 bytes that differ in step size, unit and precision. It finds its row by
// the byte now being read: at byte 52 a value of 40 is 40 * 0.15 = "6.00 degree C".
bool oStep(VoSPD &spd, int v, char *t, size_t n)
{
    struct Step {
        int byte;
        const char *format;
        double step;
        const char *exceed;
    };
    // In each row the `exceed` limit is 255 times the step, and the format takes exactly one
    // double. A new row also needs its byte pointed at oStep in FillOlderSpdDecoders.
    static const Step kSteps[] = {
        {50, "%.1f degree C", 0.1, "Exceed 25.5 degree C"},    {51, "%.3f degree C", 0.015, "Exceed 3.825 degree C"},
        {52, "%.2f degree C", 0.15, "Exceed 38.25 degree C"},  {53, "%.2f degree C", 0.05, "Exceed 12.75 degree C"},
        {54, "%.3f degree C", 0.025, "Exceed 6.375 degree C"}, {56, "%.1f degree C", 0.5, "Exceed 127.5 degree C"},
        {57, "%.1f degree C", 0.5, "Exceed 127.5 degree C"},   {58, "%.1f degree C/W", 0.5, "Exceed 127.5 degree C/W"},
        {59, "%.1f degree C/W", 0.5, "Exceed 127.5 degree C/W"}, {60, "%.2f degree C", 0.25, "Exceed 63.75 degree C"}};
    for (const Step &s : kSteps)
        if (s.byte == spd.CurrentByte()) {
            if (v == 0)
                put(t, n, "%s", "Not Supported");
            else if (v == 255)
                put(t, n, "%s", s.exceed);
            else {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
                // Calls snprintf directly because the format comes from the table; the compiler
                // cannot check it, hence the warning is turned off around this line.
                std::snprintf(t, n, s.format, v * s.step);
#pragma GCC diagnostic pop
            }
            return true;
        }
    // Reached when the current byte has no row in the table.
    return plain(spd, v, t, n);
}

bool o55(VoSPD &, int v, char *t, size_t n)
{
    // Bit 0 is not part of the value: the seven bits above it count steps of 0.4 degrees. 100
    // gives 50 steps, or 20.00. A count of 0 covers bytes 0 and 1, and the full count of 127
    // covers 254 and 255.
    if (v <= 1)
        put(t, n, "%s", "Not Supported");
    else if (v >= 254)
        put(t, n, "%s", "Exceed 50.8 degree C");
    else
        put(t, n, "%.2f degree C", (v >> 1) * 0.4);
    return true;
}

bool o61(VoSPD &, int v, char *t, size_t n)
{
    // Bit 0 picks both the toggle text and the step, 1.25 or 0.75 per count of the upper six bits.
    // 41 has a count of 10 and bit 0 set, so it prints 12.50.
    const char *toggle = (v & 1) ? "100% register data output toggle. " : "50% register data output toggle. ";
    // The limits are those of the six-bit count: up to 3 it is 0, and from 252 it is 63, which
    // gives the printed limits of 78.75 and 47.25.
    if (v <= 3)
        put(t, n, "%s", "Not Supported");
    else if (v <= 251)
        put(t, n, "%s DT Register Active= %.2f", toggle, (v >> 2) * ((v & 1) ? 1.25 : 0.75));
    else
        put(t, n, "%s DT Register Active= %s", toggle, (v & 1) ? "Exceed 78.75 degree C" : "Exceed 47.25 degree C");
    return true;
}

bool maker(VoSPD &spd, int bank, int v, char *t, size_t n)
{
    // A code without a name in the given bank gives null, and the byte then falls back to the
    // plain text.
    const char *name = Spd::Jep106Name(bank, v);
    if (!name)
        return plain(spd, v, t, n);
    put(t, n, "%s", name);
    return true;
}

// The manufacturer field of DDR2, DDR and SDRAM (bytes 64 to 71): a 0x7F byte is a continuation
// code, and the first other byte is the code in the bank after the continuations before it.
bool oManufacturer(VoSPD &spd, int v, char *t, size_t n)
{
    // Position within the field, which is also the number of continuation codes that must have
    // come before this byte. For 0x7F, 0x7F, 0x51 the count goes 0, 1, 2 and the third byte is
    // looked up in bank 3.
    const int k = spd.CurrentByte() - 64;
    int &leading = spd.scratch.leadingContinuations;
    // The walk may call a byte's decoder more than once for the same byte: each call starts from
    // the count as it was before the byte.
    if (spd.scratch.makerByte == spd.CurrentByte())
        leading = spd.scratch.makerBefore;
    // Saved after the restore above and before the count changes; otherwise a repeated call would
    // start from a count that already includes this byte.
    spd.scratch.makerByte = spd.CurrentByte();
    spd.scratch.makerBefore = leading;
    if (k != 0 && leading != k) // not read in order from byte 64: the bank is unknown
        return plain(spd, v, t, n);
    if (v == 0x7F) {
        leading = k + 1;
        return plain(spd, v, t, n);
    }
    // No position equals -1, so the rest of the field prints as plain bytes until byte 64 starts a
    // new walk.
    leading = -1;
    return maker(spd, k + 1, v, t, n);
}

// DDR3 byte 117: the number of continuation codes before the module maker's code.
bool e117(VoSPD &spd, int v, char *t, size_t n)
{
    // The top bit is masked off and 1 is added because banks count from 1: 0x02 means bank 3. That
    // also leaves 0 free to mean that byte 117 has not been read.
    spd.scratch.ddr3Bank = (v & 0x7F) + 1;
    return plain(spd, v, t, n);
}

bool eManufacturer(VoSPD &spd, int v, char *t, size_t n)
{
    // Without byte 117 the bank is unknown, and the same code names different makers in different
    // banks.
    if (spd.scratch.ddr3Bank == 0)
        return plain(spd, v, t, n);
    return maker(spd, spd.scratch.ddr3Bank, v, t, n);
}

// Fills the decoders that DDR2, DDR and SDRAM start from. Slots not named here keep what the table
// held before.
void fillShared(SpdDecoder *d)
{
    d[0] = oByteCount, d[1] = oDeviceSize, d[2] = oMemoryType, d[3] = oRows, d[4] = oCols, d[5] = oRanks;
    d[6] = oDataWidth, d[7] = oWidthContinuation, d[8] = oVoltage, d[9] = oCycle, d[10] = oAccess;
    d[11] = oConfiguration, d[12] = oRefresh, d[13] = d[14] = oDeviceWidth, d[15] = oClocks, d[16] = oBurst;
    d[17] = oBanks, d[18] = oCas, d[19] = oCsLatency, d[20] = oWeLatency, d[21] = oRegisters, d[22] = oSupports;
    d[23] = d[25] = oLowerCas, d[24] = d[26] = oAccess, d[27] = d[28] = d[29] = oQuarter, d[30] = oWhole;
    d[31] = oDensity;
    for (int b = 32; b <= 35; ++b)
        d[b] = oSetupHold;
    d[62] = oRevision;
    for (int b = 64; b <= 71; ++b)
        d[b] = oManufacturer;
    for (int b = 73; b <= 92; ++b)
        d[b] = eChar;
    d[93] = eYear, d[94] = eWeek;
}

} // namespace
} // namespace spd_older

// Sets rows 1 to 4 of the table, indexed by memory type and byte number, and leaves row 0 alone.
// Bytes without an assignment keep the caller's entry.
void FillOlderSpdDecoders(SpdDecoder (&table)[5][266])
{
    using namespace spd_older;
    SpdDecoder *d = table[1];
    d[0] = e0, d[1] = e1, d[2] = e2, d[3] = e3, d[4] = e4, d[5] = e5, d[6] = e6, d[7] = e7, d[8] = e8, d[9] = e9;
    d[10] = e10, d[11] = e11, d[12] = e12, d[13] = reserved, d[14] = e14, d[15] = e15;
    for (int b : {16, 17, 18, 19, 20, 26, 27})
        d[b] = eMtb;
    d[21] = e21, d[22] = e22, d[23] = e23, d[24] = d[25] = eHex, d[28] = e28, d[29] = e29;
    d[30] = e30, d[31] = e31, d[32] = e32, d[33] = e33;
    d[117] = e117, d[118] = eManufacturer, d[120] = eYear, d[121] = eWeek;
    for (int b = 128; b <= 145; ++b)
        d[b] = eChar;

    // The shared set goes in first, since the DDR and DDR2 blocks below overwrite some of its
    // slots; run later, it would undo them.
    for (int type = 2; type <= 4; ++type)
        fillShared(table[type]);
    // DDR
    d = table[3];
    // Byte 6 takes the saving form here, so that byte 7, still the shared oWidthContinuation,
    // finds its lower half.
    d[6] = oDataWidthSave, d[41] = oTrc, d[42] = oTrfc, d[43] = oTckMax, d[44] = d[45] = oHundredths;
    d[101] = eChar;
    // DDR2
    d = table[2];
    // Replaces shared decoders where DDR2 gives a byte another meaning: byte 20 is the module kind
    // here, not the WE# latency, and byte 31 uses the DDR2 size order.
    d[7] = reserved, d[15] = reserved, d[19] = plain, d[20] = oModuleKind, d[31] = oDensityDdr2;
    d[36] = d[37] = d[38] = oQuarter, d[40] = oExtension, d[41] = oTrc, d[42] = oTrfc, d[43] = oTckMax;
    d[44] = d[45] = oHundredths, d[46] = oRelock, d[47] = o47, d[48] = o48, d[49] = o49;
    for (int b : {50, 51, 52, 53, 54, 56, 57, 58, 59, 60})
        d[b] = oStep;
    d[55] = o55, d[61] = o61;
}

} // namespace SMBus
