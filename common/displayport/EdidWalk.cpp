#include "common/displayport/EdidWalk.h"

#include "EdidTables.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace jx::edid {

namespace {

constexpr int kTextBytes = 128;

// A number of two gathered parts, low part first as stored: second × 256 + first.
int LowFirst(const uint8_t *bytes, int count)
{
    return count >= 2 ? bytes[1] * 256 + bytes[0] : bytes[0];
}

int FmtManufacturerName(char *text, const uint8_t *bytes, int count, int width)
{
    if (width != 16 || count < 2)
        return -1;
    const unsigned v = (unsigned(bytes[0]) << 8) | bytes[1];
    char letters[4];
    for (int i = 0; i < 3; ++i) {
        const unsigned code = (v >> (10 - 5 * i)) & 0x1F;
        letters[i] = code >= 1 && code <= 26 ? char('A' + code - 1) : '?';
    }
    letters[3] = '\0';
    std::snprintf(text, kTextBytes, "%s", letters);
    return 0;
}

int FmtManufactureDate(char *text, const uint8_t *bytes, int count, int width)
{
    if (width != 16 || count < 2)
        return -1;
    const int week = bytes[0], year = bytes[1] + 1990;
    if (week >= 1 && week <= 54)
        std::snprintf(text, kTextBytes, "Manufacture Year = %d, Weeks %d", year, week);
    else if (week == 255)
        std::snprintf(text, kTextBytes, "Model Year = %d", year);
    else
        std::snprintf(text, kTextBytes, "Manufacture Year = %d", year);
    return 0;
}

int FmtScreenSize(char *text, const uint8_t *bytes, int count)
{
    const int h = bytes[0], v = count > 1 ? bytes[1] : 0;
    if (h && v)
        std::snprintf(text, kTextBytes, "Horizontal Screen Size = %d cm , Vertical Screen Size = %d cm", h, v);
    else if (h)
        std::snprintf(text, kTextBytes, "Aspect Ratio (Landscape) = %.2f : 1AR", (h + 99) / 100.0);
    else if (v)
        std::snprintf(text, kTextBytes, "Aspect Ratio (Portrait) = %.2f : 1AR", 100.0 / (v + 99));
    else
        std::snprintf(text, kTextBytes, "The screen size or aspect ratio are unknown or undefined");
    return 0;
}

int FmtGamma(char *text, const uint8_t *bytes)
{
    if (bytes[0] == 255)
        std::snprintf(text, kTextBytes, "GAMMA value is stored in an extension block");
    else
        std::snprintf(text, kTextBytes, "GAMMA = %.2f", bytes[0] / 100.0 + 1);
    return 0;
}

int FmtChromaticity(char *text, const uint8_t *bytes, int count)
{
    const int raw = (bytes[0] << 2) | (count > 1 ? bytes[1] & 3 : 0);
    std::snprintf(text, kTextBytes, "%.7f", raw / 1024.0);
    return 0;
}

// One standard timing is two calls: the pixel count, then the refresh rate.
int StandardTimingPart(char *text, uint8_t value, bool pixels)
{
    if (!pixels)
        std::snprintf(text, kTextBytes, "%d Hz", value + 60);
    else if (value == 0)
        std::snprintf(text, kTextBytes, "Reserved Value");
    else
        std::snprintf(text, kTextBytes, "%d", value * 8 + 248);
    return 0;
}

const char *const kSupportFlagNames[] = {"Default GTF supported", "Range Limits Only", "Secondary GTF supported",
                                         "Reserved", "CVT supported"};

// A rate pair of the range-limits descriptor: maximum, minimum, offset bits.
void RangeRates(char *text, const uint8_t *bytes, int count, const char *unit)
{
    const int offsetBits = count > 2 ? bytes[2] & 3 : 0;
    int maximum = bytes[0], minimum = count > 1 ? bytes[1] : 0;
    const bool error = offsetBits == 1 || maximum == 0 || minimum == 0;
    // Offset bits 10b add 255 to the maximum, 11b to both.
    if (offsetBits & 2)
        maximum += 255;
    if (offsetBits == 3)
        minimum += 255;
    std::snprintf(text, kTextBytes, "%sMaximum %d%s, Minimum %d%s", error ? "Error! " : "", maximum, unit, minimum,
                  unit);
}

int FmtRangeLimits(EdidDecoderState &state, char *text, const uint8_t *bytes, int count)
{
    switch (state.callCount) {
    case 1:
        RangeRates(text, bytes, count, "Hz");
        return 0;
    case 2:
        RangeRates(text, bytes, count, "KHz");
        return 0;
    case 3:
        if (bytes[0] == 0)
            std::snprintf(text, kTextBytes, "Reserved Value 00");
        else
            std::snprintf(text, kTextBytes, "%d0MHz", bytes[0]);
        return 0;
    case 4: {
        const int flags = bytes[0];
        if (flags > 4) {
            std::snprintf(text, kTextBytes, "Value %02X is Reserved!", flags);
            return 0;
        }
        if (flags == 0 && state.remembered == 0)
            std::snprintf(text, kTextBytes, "00  18.0h = 0");
        else
            std::snprintf(text, kTextBytes, "%s", kSupportFlagNames[flags]);
        if (flags != 1 && state.remembered != 1)
            std::strncat(text, " Error, Address Byte 18.0h != 1", kTextBytes - std::strlen(text) - 1);
        // The secondary curve and the CVT fields have branches of their own.
        return flags == 2 ? 242 : flags == 4 ? 243 : 0;
    }
    default:
        break;
    }
    if (state.remembered == 2) { // secondary GTF curve: start frequency, C, M, J
        switch (state.callCount) {
        case 5:
            std::snprintf(text, kTextBytes, "%d", bytes[0] * 2);
            break;
        case 6:
        case 8:
            std::snprintf(text, kTextBytes, "%f", bytes[0] / 2.0);
            break;
        case 7:
            std::snprintf(text, kTextBytes, "%d", LowFirst(bytes, count));
            break;
        default:
            break;
        }
    } else if (state.remembered == 4) { // CVT: pixel clock precision, active pixels
        if (state.callCount == 5) {
            const int precision = count > 1 ? bytes[1] : 0;
            std::snprintf(text, kTextBytes, "%f", bytes[0] * 10 - precision * 0.25);
        } else if (state.callCount == 6) {
            const int pixels = (count > 1 ? (bytes[0] << 8) | bytes[1] : bytes[0]) * 8;
            if (pixels == 0)
                std::snprintf(text, kTextBytes, "No limit on the number of Horiz. Active Pixels");
            else
                std::snprintf(text, kTextBytes, "%d", pixels);
        }
    }
    return 0;
}

int FmtDescriptor18(EdidDecoderState &state, char *text, const uint8_t *bytes, int count)
{
    if (state.callCount == 0) {
        state.descriptorKind = 0;
        if (count >= 4 && bytes[0] == 0 && bytes[1] == 0) {
            static const uint8_t kTags[] = {0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xF8, 0xF7, 0x10};
            state.descriptorKind = 11;
            for (int i = 0; i < 10; ++i)
                if (bytes[3] == kTags[i])
                    state.descriptorKind = i + 1;
        }
        return state.descriptorKind;
    }
    switch (state.descriptorKind) {
    case 0:
        if (state.callCount == 1) {
            const int v = LowFirst(bytes, count);
            if (v < 100)
                std::snprintf(text, kTextBytes, "%dKHz", v * 10);
            else
                std::snprintf(text, kTextBytes, "%fMHz", v * 10 / 1000.0);
        } else {
            std::snprintf(text, kTextBytes, "%d", LowFirst(bytes, count));
        }
        return 0;
    case 1:
    case 2:
    case 4:
        std::snprintf(text, kTextBytes, "%c", bytes[0] >= 0x20 && bytes[0] <= 0x7F ? char(bytes[0]) : '.');
        return 0;
    case 3:
        return FmtRangeLimits(state, text, bytes, count);
    case 5: {
        const int call = state.callCount % 6; // two white points, three calls and a gamma each
        if (call == 3 || call == 0) {
            if (bytes[0] == 0)
                std::snprintf(text, kTextBytes, "not defined here. Then GAMMA data shall be stored in an EXTENSION Block");
            else
                std::snprintf(text, kTextBytes, "%.2f", (bytes[0] + 100) / 100.0);
            return 0;
        }
        return FmtChromaticity(text, bytes, count);
    }
    case 6:
        // The probe is call 0, so the pixel count falls on the odd calls.
        return StandardTimingPart(text, bytes[0], state.callCount % 2 == 1);
    case 8:
        // The 12-bit line value of a CVT code counts line pairs less one.
        std::snprintf(text, kTextBytes, "%d", (LowFirst(bytes, count) + 1) * 2);
        return 0;
    default:
        return 0;
    }
}

int FmtChecksum(EdidDecoderState &state, char *text, const uint8_t *bytes)
{
    if ((state.blockSum & 0xFF) != 0)
        std::snprintf(text, kTextBytes, "%02Xh, Error!", bytes[0]);
    else
        std::snprintf(text, kTextBytes, "%02Xh", bytes[0]);
    return 0;
}

int FmtHdcpKsv(char *text, const uint8_t *bytes, int count)
{
    if (count < 5)
        return -1;
    int bits = 0;
    std::string out;
    char hex[4];
    for (int i = 0; i < 5; ++i) {
        std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : " %02X", bytes[i]);
        out += hex;
        bits += __builtin_popcount(bytes[i]);
    }
    out += "h";
    // A valid KSV has exactly twenty ones among its forty bits.
    if (bits != 20)
        out += "  KSV Invalid!";
    std::snprintf(text, kTextBytes, "%s", out.c_str());
    return 0;
}

int FmtHdcpDebugBytes(EdidDecoderState &state, char *text, const uint8_t *bytes, int count)
{
    const int first = state.callCount * 8;
    if (first + 8 > count)
        return 0;
    std::string out;
    char hex[4];
    for (int i = first; i < first + 8; ++i) {
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        out += hex;
    }
    std::snprintf(text, kTextBytes, "%sh", out.c_str());
    return 0;
}

// The accumulator of a VTB-EXT or LS-EXT walk: remaining counts of the three VTB descriptor
// kinds (bits 23-16, 15-8, 7-0), unused bytes (31-24), the VTB counts as read (55-32).
uint32_t AccField(const EdidDecoderState &s, int shift)
{
    return uint32_t(s.accumulator >> shift) & 0xFF;
}

void SetAccField(EdidDecoderState &s, int shift, uint32_t value)
{
    s.accumulator = (s.accumulator & ~(uint64_t(0xFF) << shift)) | (uint64_t(value & 0xFF) << shift);
}

constexpr int kUnusedShift = 24;
constexpr int kVtbShift[3] = {16, 8, 0}; // detailed timing, CVT, standard timing
constexpr int kLsRemainingShift = 0;
constexpr int kLsLengthShift = 8;

int FmtVtbCounts(EdidDecoderState &state, char *text, const uint8_t *bytes)
{
    const int kind = state.callCount;
    if (kind > 2)
        return 0;
    std::snprintf(text, kTextBytes, "%d", bytes[0]);
    SetAccField(state, kVtbShift[kind], bytes[0]);
    SetAccField(state, 32 + kVtbShift[kind], bytes[0]);
    if (kind == 2) {
        // One selector bit per kind, so that only the kinds present are walked; the unused
        // bytes are the 122 descriptor bytes less what the descriptors take.
        const int counts[3] = {int(AccField(state, 16)), int(AccField(state, 8)), int(AccField(state, 0))};
        const int unused = 122 - (counts[0] * 18 + counts[1] * 3 + counts[2] * 2);
        state.selector = 0;
        if (unused < 0) {
            state.selector = 8;
            state.accumulator = 0;
            SetAccField(state, kUnusedShift, 122);
        } else {
            for (int k = 0; k < 3; ++k)
                if (counts[k] != 0)
                    state.selector |= 1u << k;
            if (unused != 0)
                state.selector |= 8;
            SetAccField(state, kUnusedShift, uint32_t(unused));
        }
    }
    return 0;
}

// A VTB descriptor: the numbering call takes one from its kind's count.
int FmtVtbDescriptor(EdidDecoderState &state, char *text, const uint8_t *bytes, int count, int kind)
{
    const int shift = kVtbShift[kind];
    if (state.callCount == 0) {
        const uint32_t remaining = AccField(state, shift);
        std::snprintf(text, kTextBytes, "%d", int(AccField(state, 32 + shift) - remaining + 1));
        if (remaining > 0)
            SetAccField(state, shift, remaining - 1);
    } else if (kind == 2) {
        StandardTimingPart(text, bytes[0], state.callCount % 2 == 1);
    } else if (kind == 0 && state.callCount == 1) {
        std::snprintf(text, kTextBytes, "%.2f", LowFirst(bytes, count) / 100.0);
    } else {
        std::snprintf(text, kTextBytes, "%d", LowFirst(bytes, count));
    }
    return AccField(state, shift) != 0 ? 1 : 0;
}

int FmtUnusedByte(EdidDecoderState &state, char *text, const uint8_t *bytes)
{
    if (bytes[0] == 0)
        std::snprintf(text, kTextBytes, "00");
    else
        std::snprintf(text, kTextBytes, "Unused Byte access, Value(%02Xh)", bytes[0]);
    const uint32_t remaining = AccField(state, kUnusedShift);
    if (remaining > 0)
        SetAccField(state, kUnusedShift, remaining - 1);
    return remaining > 1 ? 1 : 0;
}

int FmtLsStringTableSize(EdidDecoderState &state, char *text, const uint8_t *bytes)
{
    const int left = 113 - int(state.remembered) - bytes[0];
    if (left <= 0)
        return 4; // does not fit: the entry skips to the unused bytes
    std::snprintf(text, kTextBytes, "%d", bytes[0]);
    SetAccField(state, kUnusedShift, uint32_t(left));
    state.selector |= 1u << 5;
    state.remembered += bytes[0];
    return 0;
}

int FmtLsStringLength(EdidDecoderState &state, char *text, const uint8_t *bytes)
{
    std::snprintf(text, kTextBytes, "%d", bytes[0]);
    SetAccField(state, kLsRemainingShift, bytes[0]);
    SetAccField(state, kLsLengthShift, bytes[0]);
    if (bytes[0] != 0)
        state.selector |= 1u;
    else
        state.selector &= ~1u;
    return 0;
}

int FmtLsStringByte(EdidDecoderState &state, char *text, const uint8_t *bytes)
{
    const uint32_t remaining = AccField(state, kLsRemainingShift);
    const uint32_t index = AccField(state, kLsLengthShift) - remaining; // 0-based
    std::snprintf(text, kTextBytes, index % 2 == 1 ? "%02X " : "%02X", bytes[0]);
    if (remaining > 0)
        SetAccField(state, kLsRemainingShift, remaining - 1);
    return remaining > 1 ? 1 : 0;
}

int FmtLsLanguage(EdidDecoderState &state, char *text, const uint8_t *bytes, int count)
{
    if (state.callCount < 3) {
        const int code = bytes[0];
        if (code >= 1 && code <= 26)
            std::snprintf(text, kTextBytes, "%c", char('A' + code - 1));
        else if (code == 0)
            std::snprintf(text, kTextBytes, " ");
        else
            std::snprintf(text, kTextBytes, " %02Xh ", code);
    } else {
        std::snprintf(text, kTextBytes, "%d", count > 1 ? (bytes[0] << 8) | bytes[1] : bytes[0]);
    }
    return 0;
}

void AppendFormatted(std::string &out, const char *format, const char *text)
{
    // Most fields show their text as it is ("%s"): appended without a formatted print, cut
    // where the print's buffer would cut it.
    if (format[0] == '%' && format[1] == 's' && format[2] == '\0') {
        out.append(text, strnlen(text, 511));
        return;
    }
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, text);
    out += buffer;
}

void AppendFormatted(std::string &out, const char *format, int value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

} // namespace

int CallEdidFormatter(EdidFormatter formatter, EdidDecoderState &state, char *text, const uint8_t *bytes,
                      int byteCount, int widthBits)
{
    text[0] = '\0';
    if (byteCount < 1)
        return -1;
    switch (formatter) {
    case EdidFormatter::FmtManufacturerName:
        return FmtManufacturerName(text, bytes, byteCount, widthBits);
    case EdidFormatter::FmtManufactureDate:
        return FmtManufactureDate(text, bytes, byteCount, widthBits);
    case EdidFormatter::FmtScreenSize:
        return FmtScreenSize(text, bytes, byteCount);
    case EdidFormatter::FmtGamma:
        return FmtGamma(text, bytes);
    case EdidFormatter::FmtChromaticity:
        return FmtChromaticity(text, bytes, byteCount);
    case EdidFormatter::FmtStandardTiming:
        return StandardTimingPart(text, bytes[0], state.callCount % 2 == 0);
    case EdidFormatter::FmtDescriptor18:
        return FmtDescriptor18(state, text, bytes, byteCount);
    case EdidFormatter::FmtChecksum:
        return FmtChecksum(state, text, bytes);
    case EdidFormatter::FmtHdcpKsv:
        return FmtHdcpKsv(text, bytes, byteCount);
    case EdidFormatter::FmtHdcpDebugBytes:
        return FmtHdcpDebugBytes(state, text, bytes, byteCount);
    case EdidFormatter::FmtVtbCounts:
        return FmtVtbCounts(state, text, bytes);
    case EdidFormatter::FmtVtbDetailedTiming:
        return FmtVtbDescriptor(state, text, bytes, byteCount, 0);
    case EdidFormatter::FmtVtbCvt:
        return FmtVtbDescriptor(state, text, bytes, byteCount, 1);
    case EdidFormatter::FmtVtbStandardTiming:
        return FmtVtbDescriptor(state, text, bytes, byteCount, 2);
    case EdidFormatter::FmtUnusedByte:
        return FmtUnusedByte(state, text, bytes);
    case EdidFormatter::FmtLsStringTableSize:
        return FmtLsStringTableSize(state, text, bytes);
    case EdidFormatter::FmtLsStringLength:
        return FmtLsStringLength(state, text, bytes);
    case EdidFormatter::FmtLsStringByte:
        return FmtLsStringByte(state, text, bytes);
    case EdidFormatter::FmtLsLanguage:
        return FmtLsLanguage(state, text, bytes, byteCount);
    case EdidFormatter::None:
        break;
    }
    return 0;
}

bool ExtractEdidField(const EdidFieldDesc *field, const uint8_t *data, int count, uint8_t *value)
{
    if (field == nullptr || data == nullptr || field->width < 1 || field->width > 8 || field->bitOffset < 0)
        return false;
    const int first = field->bitOffset / 8;
    const int last = (field->bitOffset + field->width - 1) / 8;
    if (last >= count)
        return false;
    const unsigned mask = (1u << field->width) - 1u;
    if (first == last) {
        *value = uint8_t((data[first] >> (field->bitOffset % 8)) & mask);
    } else {
        // Crossing into the next byte: the width bits starting bitOffset mod 8 below the top
        // of the big-endian pair.
        const unsigned pair = (unsigned(data[first]) << 8) | data[first + 1];
        *value = uint8_t((pair >> (16 - field->bitOffset % 8 - field->width)) & mask);
    }
    return true;
}

int CountValueNames(const char *const *names)
{
    int n = 0;
    while (names != nullptr && names[n] != nullptr)
        ++n;
    return n;
}

int FindEdidLabel(const EdidFieldDesc *fields, int32_t key)
{
    if (fields == nullptr || key == 0)
        return -1;
    for (int i = 0; fields[i].width != kEndOfList; ++i)
        if (fields[i].label == key)
            return i - 1;
    return -1;
}

int WalkEdidFieldList(EdidDecoderState &state, std::vector<EdidRow> &rows, const EdidBlockEntry &entry,
                      const uint8_t *data, int count)
{
    state.callCount = 0;
    const EdidFieldDesc *fields = entry.fields;
    if (fields == nullptr)
        return 0;
    int result = 0;
    EdidRow row;
    bool rowUsed = false;
    // Bounded: a jump cycle in a list would otherwise never end.
    for (int i = 0, steps = 0; steps < 3000; ++steps) {
        const EdidFieldDesc &rec = fields[i];
        if (rec.width < 0)
            break;
        uint8_t byte = 0;
        if (!ExtractEdidField(&rec, data, count, &byte))
            break;
        uint32_t value = byte;
        if (rec.flags & kResetAccumulator)
            state.accumulator = 0;
        if (rec.title != nullptr) {
            row.title = rec.title;
            rowUsed = true;
        }
        const uint32_t rememberedBefore = state.remembered;
        int next = i + 1;
        int callResult = 0;
        std::string text;
        if ((rec.flags & kNoFormatter) || entry.formatter == EdidFormatter::None) {
            if ((rec.flags & kJoinNext) && fields[i + 1].width > 0) {
                uint8_t more = 0;
                if (ExtractEdidField(&fields[i + 1], data, count, &more))
                    value = (value << fields[i + 1].width) + more;
                next = i + 2;
            }
            if (rec.format != nullptr && rec.valueNames != nullptr) {
                const bool named = value < uint32_t(CountValueNames(rec.valueNames));
                AppendFormatted(text, rec.format, named ? rec.valueNames[value] : "Reserved");
            } else if (rec.format != nullptr) {
                AppendFormatted(text, rec.format, int(value));
            }
        } else {
            uint8_t bytes[5] = {byte};
            int gathered = 1, width = rec.width;
            if (rec.flags & kJoinNext) {
                for (int j = i + 1; gathered < 5 && fields[j].width > 0; ++j) {
                    uint8_t more = 0;
                    if (!ExtractEdidField(&fields[j], data, count, &more))
                        break;
                    bytes[gathered++] = more;
                    width += fields[j].width;
                    next = j + 1;
                    if (!(fields[j].flags & kJoinNext))
                        break;
                }
            }
            char buffer[kTextBytes];
            callResult = CallEdidFormatter(entry.formatter, state, buffer, bytes, gathered, width);
            ++state.callCount;
            if (callResult < 0) {
                state.failure |= kWalkFormatterFailed;
                return callResult;
            }
            result = callResult;
            if (rec.format != nullptr)
                AppendFormatted(text, rec.format, buffer);
        }
        row.value += text;
        rowUsed = rowUsed || !text.empty();
        if (!(rec.flags & kSameRow)) {
            rows.push_back(std::move(row));
            rows.back().offset = state.offset;
            row = EdidRow();
            rowUsed = false;
        }
        int32_t target = 0;
        switch (rec.flags & kJumpMask) {
        case kJumpIfValue:
            target = value != 0 ? rec.jumpLabel : 0;
            break;
        case kJumpIfRemembered:
            target = rememberedBefore != 0 ? rec.jumpLabel : 0;
            break;
        case kJumpToResult:
            target = callResult;
            break;
        case kJumpAlways:
            target = rec.jumpLabel;
            break;
        default:
            break;
        }
        if (rec.flags & kRememberValue)
            state.remembered = value;
        if (target != 0) {
            const int before = FindEdidLabel(fields, target);
            if (before < -1 || (before == -1 && fields[0].label != target)) {
                state.failure |= kWalkJumpNotFound;
                return 0;
            }
            next = before + 1;
        }
        i = next;
    }
    if (rowUsed) {
        rows.push_back(row);
        rows.back().offset = state.offset;
    }
    return result;
}

int WalkHdcpFieldList(EdidDecoderState &state, std::vector<EdidRow> &rows, const HdcpRegisterEntry &entry,
                      const uint8_t *data, int count)
{
    state.callCount = 0;
    if (entry.fields == nullptr || data == nullptr || count < entry.length)
        return 0;
    int result = 0;
    EdidRow row;
    bool rowUsed = false;
    for (const EdidFieldDesc *rec = entry.fields; rec->width > 0; ++rec) {
        uint8_t value = 0;
        if (!ExtractEdidField(rec, data, count, &value))
            break;
        if (rec->title != nullptr) {
            row.title = rec->title;
            rowUsed = true;
        }
        std::string text;
        if ((rec->flags & kNoFormatter) || entry.formatter == EdidFormatter::None) {
            if (rec->format != nullptr && rec->valueNames != nullptr) {
                const bool named = value < CountValueNames(rec->valueNames);
                AppendFormatted(text, rec->format, named ? rec->valueNames[value] : "Reserved");
            } else if (rec->format != nullptr) {
                AppendFormatted(text, rec->format, int(value));
            }
        } else {
            char buffer[kTextBytes];
            result = CallEdidFormatter(entry.formatter, state, buffer, data, entry.length, 8 * entry.length);
            ++state.callCount;
            if (result < 0) {
                state.failure |= kWalkFormatterFailed;
                return result;
            }
            if (rec->format != nullptr)
                AppendFormatted(text, rec->format, buffer);
        }
        row.value += text;
        rowUsed = rowUsed || !text.empty();
        if (!(rec->flags & kSameRow)) {
            rows.push_back(std::move(row));
            row = EdidRow();
            rowUsed = false;
        }
        if (rec->flags & kRememberValue)
            state.remembered = value;
    }
    if (rowUsed)
        rows.push_back(row);
    return result;
}

int FindHdcpEntry(const HdcpRegisterEntry *table, uint32_t offset)
{
    if (table == nullptr)
        return -1;
    for (int i = 0; table[i].length != 0; ++i)
        if (table[i].offset == offset)
            return i;
    return -1;
}

int FindEdidBlockEntry(const EdidBlockEntry *table, uint32_t key)
{
    if (table == nullptr || key == kSequenceOnlyKey)
        return -1;
    for (int i = 0; table[i].length != 0; ++i)
        if (table[i].key == key)
            return i;
    return -1;
}

const EdidBlockEntry *SelectEdidBlockTable(int blockIndex, uint8_t tag)
{
    if (blockIndex == 0)
        return EdidBaseBlockTable;
    if (tag == 0x10)
        return EdidVtbExtTable;
    if (tag == 0x50)
        return EdidLsExtTable;
    return nullptr;
}

bool WalkEdidBlock(EdidDecoderState &state, std::vector<EdidRow> &rows, const uint8_t *block, int count,
                   int blockIndex)
{
    if (block == nullptr || count < 128)
        return false;
    state.blockSum = 0;
    state.selector = 0;
    state.accumulator = 0;
    state.remembered = 0;
    char text[64];
    state.table = SelectEdidBlockTable(blockIndex, block[0]);
    if (state.table == nullptr) {
        // A kind without a table (CTA-861 among them): its tag and raw bytes, never the
        // base block's titles.
        for (int i = 0; i < 128; ++i)
            state.blockSum += block[i];
        std::snprintf(text, sizeof text, "%02Xh", block[0]);
        rows.push_back({"Extension Tag", text});
        for (int at = 0; at < 128; at += 16) {
            std::string bytes;
            for (int i = at; i < at + 16; ++i) {
                std::snprintf(text, sizeof text, i == at ? "%02X" : " %02X", block[i]);
                bytes += text;
            }
            std::snprintf(text, sizeof text, "Bytes %02Xh-%02Xh", at, at + 15);
            rows.push_back({text, bytes + "h"});
        }
        return true;
    }
    int offset = 0;
    for (state.entryIndex = 0; state.table[state.entryIndex].length != 0 && offset < 128;) {
        const EdidBlockEntry &entry = state.table[state.entryIndex];
        if ((entry.entryFlags & kSelectorGated) && !((state.selector >> ((entry.entryFlags >> 4) & 0xF)) & 1)) {
            ++state.entryIndex;
            continue;
        }
        // A sequence entry never runs into the checksum byte.
        if (entry.key == kSequenceOnlyKey && offset + entry.length > 127) {
            ++state.entryIndex;
            continue;
        }
        if (entry.key != kSequenceOnlyKey && int(entry.key) > offset) {
            std::string bytes;
            for (int i = offset; i < int(entry.key); ++i) {
                std::snprintf(text, sizeof text, " %02X", block[i]);
                bytes += text;
            }
            rows.push_back({"Reserved:", bytes});
            offset = int(entry.key);
        }
        const int length = entry.length <= 128 - offset ? entry.length : 128 - offset;
        for (int i = offset; i < offset + length; ++i)
            state.blockSum += block[i];
        state.offset = offset;
        const int result = WalkEdidFieldList(state, rows, entry, block + offset, length);
        if (result < 0)
            break;
        offset += length;
        if ((entry.entryFlags & kSkipOnResultBit2) && (result & 4))
            state.entryIndex += entry.skip;
        else if ((entry.entryFlags & kRepeatWhileResult) && result != 0)
            continue;
        else if (entry.entryFlags & kSkipAfter)
            state.entryIndex += entry.skip;
        else
            ++state.entryIndex;
    }
    return true;
}

} // namespace jx::edid
