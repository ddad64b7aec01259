/*
 * Turns a display record's code into label text and a palette colour. The top four bits of a code
 * are its kind and the next four its field number; DataConv switches on the kind, picks a table
 * row by number and formats the row's long or short pattern with the value. That value is the
 * second code of a record list, so a field code passed alone is labelled with the value 0. Address
 * and type labels instead join the low bytes of all listed codes.
 */
#include "plugins/dec_oatc6/Oatc6Labels.h"

#include "plugins/framework/format/LabelText.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One label: longText takes the value through its printf conversion, shortText is mostly a bare
// name, and colour is a palette index.
struct Row {
    uint32_t field;
    const char *longText;
    const char *shortText;
    int colour;
};

// Header fields, kind 1 (row 0xB is the parity, 0xC its error form).
const Row kHeaderRows[] = {{0, "Not Used", "N", 0},       {1, "DNC: %d", "DNC", 1},
                           {2, "SEQ: %d", "SEQ", 5},       {3, "NORX: %d", "NORX", 12},
                           {4, "VS: %d", "VS", 6},         {5, "DV: %d", "DV", 10},
                           {6, "SV: %d", "SV", 4},         {7, "SWO: %d", "SWO", 13},
                           {8, "EV: %d", "EV", 2},         {9, "EBO: %d", "EBO", 9},
                           {0xA, "TSC: %d", "TSC", 6}};
// Kind 2. Number 0xC has no row and so gets an empty label; the footer's parity arrives as kind 3.
const Row kFooterRows[] = {{1, "EXST: %d", "EXST", 1},    {2, "HDRB: %d", "HDRB", 5},
                           {3, "SYNC: %d", "SYNC", 12},    {4, "RBA: %d", "RBA", 1},
                           {5, "VS: %d", "VS", 6},         {6, "DV: %d", "DV", 10},
                           {7, "SV: %d", "SV", 4},         {8, "SWO: %d", "SWO", 13},
                           {9, "FD: %d", "FD", 6},         {0xA, "EV: %d", "EV", 2},
                           {0xB, "EBO: %d", "EBO", 9},     {0xD, "RTSA: %d", "RTSA", 5},
                           {0xE, "RTSP: %d", "RTSP", 12},  {0xF, "TXC: %02Xh", "TXC", 5}};
// Kinds 4 and 5. Numbers 3, 8 and 0xA are not listed because their text depends on direction,
// parity or the complement bits, which DataConv tests first.
const Row kControlRows[] = {{1, "DNS: %d", "DNS", 1},     {2, "HDRB: %d", "HDRB", 5},
                            {4, "AID: %d", "AID", 10},     {5, "MMS: %Xh", "MMS", 10},
                            {6, "Address: %04Xh", "Addr", 13}, {7, "LEN: %d", "LEN", 6}};
// The parity rows are chosen by the error bit, not by number, so their field 0 is never searched
// for.
const Row kParityOk = {0, "Parity OK(%d)", "PAR", 11};
const Row kParityError = {0, "Parity Error(%d)", "PAR", 14};

template <size_t N>
const Row *find(const Row (&rows)[N], uint32_t field)
{
    for (const Row &r : rows)
        if (r.field == field)
            return &r;
    return nullptr;
}

// printf ignores an argument without a conversion, so a bare name such as "DNC" passes through
// unchanged. Longer results are cut to 63 characters.
std::string format(const char *pattern, uint32_t value)
{
    char t[64];
    std::snprintf(t, sizeof t, pattern, value);
    return t;
}

// An address or type label: the first byte with the prefix, each further byte with the joiner.
std::string bytesText(const std::vector<uint32_t> &codes, const char *prefix, const char *joiner)
{
    // codes must not be empty. With the dash joiner, bytes 02 and 1A give "Source Address: 02-1A";
    // with "%02X", 08 and 00 give "EtherType/Length: 0800".
    std::string s = format(prefix, codes[0] & 0xFF);
    for (size_t i = 1; i < codes.size(); ++i)
        s += format(joiner, codes[i] & 0xFF);
    return s;
}

} // namespace

namespace Oatc6 {

int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    if (!cfg || !text)
        return 0;
    std::vector<uint32_t> codes;
    if (cfg->dwFlags & kCfgRecordList) {
        // value is here the address of a list: a count, then that many codes. A count of 0 is
        // refused because codes[0] is read below.
        const uint32_t *list = reinterpret_cast<const uint32_t *>(uintptr_t(value));
        if (!list || list[0] < 1 || list[0] > kMaxListedCodes)
            return NoLabel(text, size);
        codes.assign(list + 1, list + 1 + list[0]);
    } else {
        codes.push_back(uint32_t(value));
    }
    // Default colour, kept by the labels that return without going through made.
    SetPaletteLabel(cfg, 15);
    cfg->dwLabelStyle = 0;
    const uint32_t c = codes[0];
    const uint32_t v = codes.size() > 1 ? codes[1] : 0;
    const bool shortText = cfg->dwFlags & kCfgValueOnly;
    // For example, 0x1A000000 is kind 1, number 0xA, which finds the TSC row.
    const uint32_t kind = c >> 28, number = c >> 24 & 0xF;
    const bool parityError = c & 0x10;

    auto made = [&](const std::string &label, int colour) {
        SetPaletteLabel(cfg, colour);
        return PutLabel(text, size, label);
    };
    auto row = [&](const Row *r) {
        if (!r)
            return PutLabel(text, size, std::string()); // a known kind, a field without a label
        return made(format(shortText ? r->shortText : r->longText, v), r->colour);
    };
    switch (kind) {
    case 0x1:
        if (number == 0xB)
            return row(parityError ? &kParityError : &kParityOk);
        return row(find(kHeaderRows, number));
    case 0x2:
        return row(find(kFooterRows, number));
    case 0x3:
        return row(number == 1 ? (parityError ? &kParityError : &kParityOk) : nullptr);
    case 0x4:
    case 0x5: {
        const bool write = kind == 0x5;
        if (number == 8)
            return row(parityError ? &kParityError : &kParityOk);
        if (number == 3) {
            const Row r = write ? Row{3, "WNR: %d(Wr)", "Wr", 4} : Row{3, "WNR: %d(Rd)", "Rd", 3};
            return row(&r);
        }
        if (number == 0xA) {
            // Bits 16 and 17 both set mark the complement copy of a register word, as in
            // 0x4A030000.
            const bool complement = (c & 0x30000) == 0x30000;
            const char *longText = write ? (complement ? "Register(Compliment): %08Xh" : "Register: %08Xh")
                                         : (complement ? "Reg(Compliment): %08Xh" : "Reg: %08Xh");
            const Row r{0xA, longText, "%08Xh", write ? 4 : 3};
            return row(&r);
        }
        // Masked to the width the pattern shows: 16 bits for the four-digit address, 4 bits for
        // the one-digit MMS.
        if (number == 6 || number == 5) {
            const Row *r = find(kControlRows, number);
            return made(format(shortText ? r->shortText : r->longText, number == 6 ? v & 0xFFFF : v & 0xF),
                        r->colour);
        }
        return row(find(kControlRows, number));
    }
    case 0xA:
        return made(number == 1 ? (shortText ? "ECHO" : "IGNORE_ECHO") : "IGNORE", 0);
    case 0xD:
        switch (number) {
        case 3: return made(bytesText(codes, shortText ? "%02X" : "Source Address: %02X", "-%02X"), 2);
        case 4: return made(bytesText(codes, shortText ? "%02X" : "Destination Address: %02X", "-%02X"), 2);
        case 5: return made(bytesText(codes, shortText ? "%02X" : "EtherType/Length: %02X", "%02X"), 2);
        // Only the first code's byte is shown, in the long and the short form alike.
        case 6: return made(format("%02X", c & 0xFF), 2);
        case 0xE: return made(shortText ? "Err" : "Size Err", 14);
        case 0xF: return made(shortText ? "Dum" : "Dummy", 0);
        default: return PutLabel(text, size, std::string());
        }
    default:
        return NoLabel(text, size); // values, opening and closing records, transactions not decoded
    }
}

} // namespace Oatc6
