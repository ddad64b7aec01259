/*
 * Turns DPCD bytes into report lines: one line naming the register, then a line for each catalogue
 * field that applies to the current version and coding masks, with the value in column 4 and its
 * meaning in column 5. DescribeByte maps a byte's address to a catalogue entry, index and variant,
 * DescribeRegister prints that entry, and computed supplies the text of quantities. Some bytes
 * change how later ones read: 00080h selects the port type, 00108h the link coding, and a margin
 * command the wording of 0230Ch. Bytes must therefore be described in the order they were
 * transferred.
 */
#include "plugins/dec_dpaux/cAddrDPCD.h"

#include "plugins/framework/report/ReportWriter.h"

#include "common/displayport/DpcdCatalogue.h"
#include "common/displayport/DpcdReader.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

using namespace jx::dpcd;

namespace {

// GCC accepts a trailing format attribute on a declaration but not on a definition, hence the
// separate prototype. It lets the compiler check the arguments of each call against the format
// string.
std::string dpcdText(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string dpcdText(const char *format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 255 characters and still ends with a zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Both ends belong to the range.
struct Range {
    uint32_t first, last;
};
// The multi-byte registers whose bytes share the entry of their first address.
constexpr Range kShared[] = {{0x68000, 0x68004}, {0x68005, 0x68006}, {0x68007, 0x6800B}, {0x6800C, 0x68013},
                             {0x68014, 0x68017}, {0x68018, 0x6801B}, {0x6801C, 0x6801F}, {0x68020, 0x68023},
                             {0x68024, 0x68027}, {0x6802C, 0x6803A}, {0x6803C, 0x680BF}, {0x680C0, 0x680FF}};

// Indexed by the status value of 0230Ch; computed rejects values outside 0 to 3 before it reads
// either table.
const char *const kHwMargin[4] = {"No test is in progress. A new HW margin test may be initiated",
                                  "Busy executing the requested HW margin test.", "Test completed without error(s).",
                                  "Test completed with error(s)."};
const char *const kSwMargin[4] = {"No command is in progress", "Busy executing the requested SW margin command.",
                                  "Command completed without error(s).", "Command completed with error(s)."};

std::string berText(int64_t v, const char *which)
{
    return (v % 2) == 0 ? dpcdText("Even n values ??%s BER level contour supported is 1E^(-9 + n / 2)", which)
                        : dpcdText("Odd n values ??%s BER level contour supported is 3 ? 1E(-9 + (n ??1) / 2)", which);
}

} // namespace

int cAddrDPCD::GetBits(uint32_t value, int hi, int lo)
{
    if (hi < 0 || lo < 0)
        return -1;
    if (hi < lo)
        std::swap(hi, lo);
    if (hi >= 7 && lo == 0)
        return int(value);
    // Bits 6..4 of A5h: shifted down by 4 gives 0Ah, and the mask 7 leaves 2.
    return int((value >> lo) & ((1u << (hi - lo + 1)) - 1));
}

int64_t cAddrDPCD::GetBits64(uint64_t value, int hi, int lo)
{
    if (hi < 0 || lo < 0)
        return -1;
    if (hi < lo)
        std::swap(hi, lo);
    if (hi >= 31 && lo == 0)
        return int64_t(value);
    if (hi > 63)
        hi = 63;
    const int width = hi - lo + 1;
    // Shifting a 64-bit value by 64 is undefined in C++, so the full-width mask is written out.
    const uint64_t mask = width >= 64 ? ~uint64_t(0) : (uint64_t(1) << width) - 1;
    return int64_t((value >> lo) & mask);
}

// An address without a case gives an empty string, and the caller still prints the raw number
// after it.
std::string cAddrDPCD::computed(uint32_t address, int index, int msb, int64_t v) const
{
    // These quantities need a negative index, which DescribeByte passes for them. A value of 3 at
    // 00009h gives (3 + 1) * 32 = 128.
    if (index < 0) {
        switch (address) {
        case 0x009: case 0x00B: case 0x2009: case 0x200B: return dpcdText("%d", int((v + 1) * 32));
        case 0x063: return dpcdText("%d", int(v + 1));
        case 0x741: return dpcdText("%.2f %%", double(v) * 100.0 / 255.0);
        default: break;
        }
    }
    switch (address) {
    case 0x06C: return dpcdText("MaxSliceWidth = %d", int(v * 320));
    case 0x081: return dpcdText("%d MP/s", int(v * 8));
    case 0x084: case 0x087: return dpcdText("%.2f MHz", double(v) * 2.5);
    case 0x08A: return dpcdText("%.2f Mbps", double(v) * 2.5);
    case 0x095: case 0x2260: case 0x3001: return dpcdText("%d", int(v + 1));
    case 0x09B: case 0x0A2: return dpcdText("%d", int(v * 320));
    case 0x0A0: case 0x0A1:
        if (v == 0)
            return dpcdText("Parse the DSC peak throughput Mode %d", int(address - 0xA0));
        if (v == 1)
            return "680 MP/s";
        // The linear rule holds from 2 upwards: 2 * 50 + 600 = 700 MP/s. A value of 1 would come
        // out as 650, so it is answered above.
        return dpcdText("%d MP/s", int(v * 50 + 600));
    case 0x10F: case 0x249: return dpcdText("%d 1s followed by %d 0s", int(v + 1), int(v + 1));
    case 0x732: return dpcdText("%d %%", int(v * 5));
    // Decimal 20 is 14h, so the accepted value prints as DPCD r1.4(14).
    case 0x2200: return v == 20 ? dpcdText("DPCD r1.4(%X)", unsigned(v)) : dpcdText("RESERVED(%X)", unsigned(v));
    case 0x2209: case 0x220B: return dpcdText("%d bytes/lane", int((v + 1) * 32));
    // The unit comes from bit 7 of the same byte, which DescribeRegister stores in tsPeriod. The
    // catalogue must list that field before the one ending at bit 6, or the previous period is
    // used. With tsPeriod 2, a value of 4 gives 10 ms.
    case 0x2216:
        if (msb == 6)
            return dpcdText("%d ms", int((v + 1) * tsPeriod));
        return {};
    case 0x2302: case 0xF0017: case 0xF0019: return dpcdText("%d mV", int(v * 2 + 74));
    // The last valid value, 163, gives 163 * 2 + 74 = 400 mV.
    case 0x2304: return v < 164 ? dpcdText("%d mV", int(v * 2 + 74)) : dpcdText("> 0x%X (RESERVED)", unsigned(v));
    case 0x2306: case 0xF001B: return dpcdText("%.2f UI", double(v) * 0.01 + 0.2);
    case 0x2307: return berText(v, msb == 0 ? "Minimal" : msb == 7 ? "Maximum" : "");
    case 0x2309: return v < 11 ? berText(v, "Minimal") : dpcdText("> 0x%X (RESERVED)", unsigned(v));
    case 0x230B:
        return v < 32 ? std::string("Sets the number of voltage/timing margin offset steps")
                      : dpcdText("> 0x%X (RESERVED)", unsigned(v));
    // The same status value reads differently after a hardware and a software margin command, so
    // the last command register decides the table. With no command described before, the text
    // stays empty.
    case 0x230C:
        if (v < 0 || v > 3)
            return {};
        if (marginCmdRegister == 0x2308 || marginCmdRegister == 0x2309)
            return kHwMargin[v];
        if (marginCmdRegister == 0x230A || marginCmdRegister == 0x230B)
            return kSwMargin[v];
        return {};
    case 0xE002A: return dpcdText("%d us", int(v * 10));
    default: return {};
    }
}

void cAddrDPCD::DescribeRegister(ReportWriter &w, uint32_t address, uint32_t byteAddress, uint32_t value, int index,
                                 uint32_t variant)
{
    const DpcdCatalogueData &catalogue = plugin::Catalogue;
    const DpcdAddressEntry *entry = FindAddress(catalogue, address);
    if (entry == nullptr)
        return;
    // The selection decides both which of the register's names is printed and which fields pass
    // the filter below.
    DpcdSelection selection;
    selection.dpBit = dpMask;
    selection.edpBit = edpMask;
    selection.codingBit = codingMask;
    selection.edpMode = edpMask != 0;
    const DpcdRegisterEntry &name = RegisterName(*entry, selection);
    // The length is bounded by the array, so a name that fills it without a terminating zero is
    // not read past its end.
    const std::string n(name.name, strnlen(name.name, sizeof name.name));
    // For these ports the variant carries the byte's own address, because the entry address has
    // been folded onto one group of three. Byte 00088h with selector 0 uses entry 00082h and
    // prints as 00088h with number 2.
    const bool dfp = address >= 0x81 && address <= 0x8F;
    std::string line;
    if (variant == 0 && index <= 0)
        line = dpcdText("%05Xh %s", unsigned(address), n.c_str());
    else if (variant == 0)
        line = dpcdText("%05Xh %s%d", unsigned(byteAddress), n.c_str(), index);
    else if (!dfp)
        line = dpcdText("%05Xh %s%d", unsigned(address), n.c_str(), int(variant));
    else
        line = dpcdText("%05Xh %s%d", unsigned(variant), n.c_str(), index);
    w.ClearColumns();
    w.SetColumnText(4, line.c_str());
    w.FlushLine();

    int walked = 0;
    // The bound ends the walk even if a list has no end record.
    for (int i = 0; i < kDpcdFieldListBound; ++i) {
        const DpcdFieldDesc &f = entry->fields[i];
        if (DpcdIsEndRecord(f))
            break;
        // 00080h with bit 0 set: only the first two fields describe the port.
        if (address == 0x80 && (value & 1) && walked >= 2)
            break;
        // Counted before the version filter, so a field that does not apply still uses up one of
        // the two allowed for 00080h.
        ++walked;
        if (!DpcdApplies(f.dpVersions, f.edpVersions, f.codings, selection))
            continue;
        // The high bit counts within the field's last byte, the low bit within its first. A field
        // one byte longer than its first with highBit 3 therefore ends at bit 3 + 8 = 11.
        const int hi = f.highBit + 8 * (f.lastByte - f.firstByte);
        const int lo = f.lowBit;
        const int64_t v = GetBits64(value, hi, lo);
        std::string label;
        if (address == 0x300E || address == 0x300F)
            label = dpcdText("   [%d]%s %d", hi, f.name, f.firstByte + (address == 0x300F ? 8 : 0));
        else if (f.firstByte == f.lastByte && f.highBit == f.lowBit)
            label = dpcdText("   [%d]%s", hi, f.name);
        else
            label = dpcdText("   [%d:%d]%s", hi, lo, f.name);
        if (variant == 0)
            label += ": ";
        else
            label += dpcdText("%d: ", dfp ? index : int(variant));
        if (index > 0)
            label += std::to_string(index);
        // Fields wider than four bits print at least two hex digits and an h, narrower ones a bare
        // digit: 5 becomes 05h or 5.
        std::string number;
        if ((f.displayFlags & FlagDecimal) == FlagDecimal)
            number = dpcdText("%lld", static_cast<long long>(v));
        else if (hi - lo > 3)
            number = dpcdText("%02llXh", static_cast<unsigned long long>(v));
        else
            number = dpcdText("%llX", static_cast<unsigned long long>(v));
        // What the fields say besides their text.
        if (address == 0x2216 && f.highBit == 7)
            tsPeriod = v == 0 ? 2 : 1;
        // Remembered for a later 0230Ch. This sits inside the field loop, so a command counts only
        // if at least one of its fields applies.
        if (address == 0x2308 || address == 0x230A) {
            marginCmdRegister = address;
            if (f.highBit == 4)
                marginCmdValue = uint32_t(v);
        }
        std::string first = label;
        if (f.displayFlags & FlagComputed)
            first += computed(address, index, f.highBit, v) + " (" + number + ")";
        else
            first += number;
        std::string second;
        if (f.displayFlags & FlagChar) {
            second = std::string(1, char(v & 0xFF));
        } else if (f.displayFlags & FlagText) {
            // A value without a row in the catalogue is reported as RESERVED.
            const DescTextRow *row = FieldText(catalogue, f, v);
            second = row ? std::string(row->text, strnlen(row->text, sizeof row->text)) : std::string("RESERVED");
            if (address == 0x300E || address == 0x300F)
                second += dpcdText(" %d", f.firstByte + (address == 0x300F ? 8 : 0));
        }
        w.ClearColumns();
        w.SetColumnText(4, first.c_str());
        w.SetColumnText(5, second.c_str());
        w.FlushLine();
    }
}

// The first matching rule returns; an address that matches none is looked up as its own entry with
// no number.
void cAddrDPCD::DescribeByte(ReportWriter &w, Walk &walk, uint32_t x, uint32_t value)
{
    if (x > 0xFFFFF)
        return;
    switch (x) {
    case 0x00009: case 0x0000B: case 0x00063: case 0x02009: case 0x0200B:
        DescribeRegister(w, x, x, value, -1, 0);
        return;
    case 0x00080:
        // The selector stays in the walk until another 00080h byte is described.
        walk.dfpSelector = int(value & 3) - 1;
        DescribeRegister(w, x, x, value, 0, 0);
        return;
    case 0x00108:
        // Other values keep the previous coding. The mask changes before the call, so the fields
        // of 00108h itself are already filtered by the new coding.
        if (value == 1 || value == 2)
            codingMask = value;
        DescribeRegister(w, x, x, value, 0, 0);
        return;
    default: break;
    }
    if (x >= 0x81 && x <= 0x8F) {
        // Without this check a selector of -1 would move the entry three addresses down, from
        // 00081h to 0007Eh.
        if (walk.dfpSelector < 0)
            return;
        DescribeRegister(w, 0x81 + (x - 0x81) % 3 + 3 * uint32_t(walk.dfpSelector), x, value, int((x - 0x81) / 3), x);
        return;
    }
    // The numbers run from 1 at 002C1h to 63 at 002FFh.
    if (x >= 0x2C1 && x <= 0x2FF)
        return DescribeRegister(w, 0x2C1, x, value, int(x - 0x2C0), 0);
    if (x >= 0x741 && x <= 0x74F)
        // As the register table numbers these bytes: counted back from 0074Fh.
        return DescribeRegister(w, 0x741, x, value, int(x) - 0x74F, 0);
    if (x >= 0x3100 && x <= 0x317F)
        return DescribeRegister(w, 0x3100, x, value, int(x - 0x30FF), 0);
    // Numbers start at 1, so 68006h is described by entry 68005h as number 2.
    for (const Range &r : kShared)
        if (x >= r.first && x <= r.last)
            return DescribeRegister(w, r.first, x, value, int(x - r.first + 1), 0);
    // Repeater blocks lie 50h apart: F00B0h is F0010h + A0h and so belongs to repeater 3. The
    // entry is still looked up at the byte's own address; only the printed number comes from n.
    for (uint32_t n = 1; n <= 8; ++n) {
        const uint32_t base = 0x50 * (n - 1);
        if ((x >= 0xF0010 + base && x <= 0xF003C + base) || (x >= 0xF0049 + base && x <= 0xF005F + base))
            return DescribeRegister(w, x, x, value, 0, n);
    }
    DescribeRegister(w, x, x, value, 0, 0);
}
