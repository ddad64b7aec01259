/*
 * Turns a DALI record code into the text and palette colour of its waveform label. DataConv splits
 * the code into a kind in the top four bits and a 24-bit value, then hands the value to the
 * function for the first, second or third byte of the frame. Each of those records carries the
 * whole frame value, not just its own byte, so a label can depend on the address byte and all
 * labels of a frame take one colour. The colour lookup is shared with the report, which differs
 * only for address bytes of no class.
 */
#include "plugins/dec_dali/DaliLabels.h"

#include "plugins/dec_dali/DaliSettings.h"
#include "plugins/dec_dali/DaliTables.h"

#include "plugins/framework/format/LabelText.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace Dali {

namespace {

int classColour(const _PLUGINCFG *cfg, uint32_t addressByte, bool noClassIsSpecial)
{
    switch (ClassOf(addressByte)) {
    case AddressClass::kShort: return Colour(cfg, kShortColour);
    case AddressClass::kGroup: return Colour(cfg, kGroupColour);
    case AddressClass::kBroadcast: return Colour(cfg, kBroadcastColour);
    case AddressClass::kSpecial: return Colour(cfg, kSpecialColour);
    default: return noClassIsSpecial ? Colour(cfg, kSpecialColour) : 0;
    }
}

// The frame's length is not stored but read from the size of the value, and the address byte is
// always the topmost one. 0xC13205 is taken as 24 bits with address byte 0xC1, 0x0390 as 16 bits
// with address byte 0x03, and a small value such as 0x55 as an answer.
int frameColour(const _PLUGINCFG *cfg, uint32_t v, bool noClassIsSpecial)
{
    if (v > 0x10000)
        return classColour(cfg, (v >> 16) & 0xFF, noClassIsSpecial);
    if (v > 0x100)
        return classColour(cfg, (v >> 8) & 0xFF, noClassIsSpecial);
    return Colour(cfg, kResponseColour);
}

// Labels are made in a 64-byte buffer, as the host's label rows are short.
std::string labelf(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string labelf(const char *format, ...)
{
    char buffer[64];
    va_list args;
    va_start(args, format);
    // A longer text is cut to 63 characters and still ends in a null, so long command names lose
    // their tail rather than overrun the buffer.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

std::string firstByteLabel(uint32_t v)
{
    if (v > 0x10000) {
        const uint32_t a = (v >> 16) & 0xFF;
        switch (ClassOf(a)) {
        case AddressClass::kShort: return labelf("(%02Xh) Short address:%u", a, ShortAddress(a));
        case AddressClass::kGroup: return labelf("(%02Xh) Group address:%u", a, GroupNumber(a));
        case AddressClass::kBroadcast: return labelf("(%02Xh) Broadcast", a);
        case AddressClass::kSpecial: return labelf("(%02Xh) Special command:", a);
        default: return std::string();
        }
    }
    if (v > 0x100) {
        const uint32_t a = (v >> 8) & 0xFF;
        switch (ClassOf(a)) {
        case AddressClass::kShort: return labelf("(%02Xh) Shrot Address:%u", a, ShortAddress(a));
        case AddressClass::kGroup: return labelf("(%02Xh) Group Address:%u", a, GroupNumber(a));
        case AddressClass::kBroadcast: return labelf("(%02Xh) Broadcast:", a);
        case AddressClass::kSpecial: return labelf("(%02Xh) Special command:", a);
        default: return std::string();
        }
    }
    return std::string();
}

// Labels the middle byte of a 24-bit frame or the last byte of a 16-bit one. What the byte means
// depends on the address byte before it, so that is tested first.
std::string secondByteLabel(uint32_t v)
{
    if (v > 0x10000) {
        const uint32_t a = (v >> 16) & 0xFF, i = (v >> 8) & 0xFF;
        const char *first = nullptr, *second = nullptr;
        // After 0xC1 the middle byte itself selects a command. It is named when it belongs to
        // either group, with or without data, and shown in hexadecimal otherwise.
        if (a == 0xC1)
            return ExtendedSpecialTakesData(i) || ExtendedSpecialWithoutData(i)
                       ? labelf("(%02Xh) %s", i, DaliExtendedSpecialNames(i))
                       : labelf("%02Xh", i);
        // These commands carry two data bytes, each with its own text: the first is used here and
        // the second in thirdByteLabel. The pointers are read only after the call has returned
        // true.
        if (SpecialPairTexts(a, &first, &second))
            return labelf("%s = %u", first, i);
        return labelf("%02Xh", i);
    }
    if (v > 0x100) {
        const uint32_t a = (v >> 8) & 0xFF, o = v & 0xFF;
        // The second byte of a special command is its data, a plain number; after other addresses
        // it is looked up as a command, so 0x0305 gives "5_" and the name of command 5.
        if (ClassOf(a) == AddressClass::kSpecial)
            return labelf("%u", o);
        return labelf("%u_%s", o, ControlGearName(o));
    }
    return labelf("%02Xh", 0u);
}

// Only 24-bit frames have a third byte; shorter ones give an empty text.
std::string thirdByteLabel(uint32_t v)
{
    if (v <= 0x10000)
        return std::string();
    const uint32_t a = (v >> 16) & 0xFF, i = (v >> 8) & 0xFF, o = v & 0xFF;
    const char *first = nullptr, *second = nullptr;
    if (a == 0xC1)
        return ExtendedSpecialTakesData(i) ? labelf("%u", o) : labelf("%02Xh", o);
    if (SpecialPairTexts(a, &first, &second))
        return labelf("%s = %u", second, o);
    // Must come before the device command lookup, because the last byte of a special command is
    // not a command number and would otherwise be given a name.
    if (ClassOf(a) == AddressClass::kSpecial)
        return labelf("%02Xh", o);
    // Keeps the lookup within the device command names; numbers from the count upwards are shown
    // in hexadecimal.
    if (o < kDeviceCommandCount)
        return labelf("%u_%s", o, DaliDeviceCommandNames(o));
    return labelf("%02Xh", o);
}

} // namespace

int LabelColourIndex(const _PLUGINCFG *cfg, uint32_t value) { return frameColour(cfg, value, false); }

int LineColourIndex(const _PLUGINCFG *cfg, uint32_t value) { return frameColour(cfg, value, true); }

int32_t DataConv(_PLUGINCFG *cfg, uint64_t value, char *text, int32_t size)
{
    const LabelCode label = LabelCodeOf(cfg, value);
    if (!label.valid) {
        cfg->dwLabelStyle = 0;
        return NoLabel(text, size);
    }
    const uint32_t code = label.code;
    // For example 0x30000390 splits into kind 3 and the value 0x000390, a 16-bit frame. Bits 24 to
    // 27 belong to neither part.
    const uint32_t kind = code >> 28, v = code & 0xFFFFFF;
    cfg->dwLabelStyle = 24;
    std::string out;
    int colour = 0;
    switch (kind) {
    case 0xF:
        out = "Start";
        colour = Colour(cfg, kStartColour);
        break;
    case 0x3:
        out = firstByteLabel(v);
        colour = LabelColourIndex(cfg, v);
        break;
    case 0x2:
        out = secondByteLabel(v);
        colour = LabelColourIndex(cfg, v);
        break;
    case 0x1:
        out = thirdByteLabel(v);
        colour = LabelColourIndex(cfg, v);
        break;
    case 0xA:
        // Only the low byte is the answer. The bits above it tell which command was answered,
        // which the report uses, so they are masked off here.
        out = labelf("Resp: %02Xh", v & 0xFF);
        colour = Colour(cfg, kResponseColour);
        break;
    case 0x5:
    case 0x6:
        out = "Stop";
        colour = Colour(cfg, kStopColour);
        break;
    case 0x0:
    case 0x4:
        // No label: the caller's text stays as it was.
        cfg->dwLabelStyle = 0;
        return 0;
    // An unlisted kind gets an empty text and palette index 0.
    default:
        break;
    }
    SetPaletteLabel(cfg, colour);
    return PutLabel(text, size, out);
}

} // namespace Dali
