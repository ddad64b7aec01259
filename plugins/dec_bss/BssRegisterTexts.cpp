/*
 * Explains one data byte of a register as text, a line per bit field. RegisterText picks a routine
 * by register number; the routine cuts the byte up by shift and mask and appends its lines to the
 * caller's string through add. Two values outlive a call in RegisterTextState: reg4 stores the
 * time scale that reg0 multiplies by, and a read through reg2 stores the DF bound that a later
 * write through reg2 may print. Frames therefore have to come in order with the same state object.
 */
#include "plugins/dec_bss/BssRegisterTexts.h"

#include "plugins/framework/format/ValueFormat.h"

#include <cstdarg>
#include <cstdio>

namespace Bss {

namespace {

const char *const kTolerance1 = "(+/- 10% at 25 Celsius degree,";
const char *const kTolerance2 = "+/- 15% over temperature range)";

// Appends one printf-style piece. Only integer and text conversions go through here; real
// numbers are made by FormatFixed first, so the texts do not follow the user's locale.
[[gnu::format(printf, 2, 3)]] void add(std::string &out, const char *format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the length of the uncut piece, so n can exceed what line holds; the append
    // then stops at 511 characters, before the terminator. An error (negative) or an empty piece
    // adds nothing.
    if (n > 0)
        out.append(line, size_t(n) < sizeof line ? size_t(n) : sizeof line - 1);
}

void tbd(std::string &out, const char *label) { add(out, "%-8s %s\n", label, "tbd"); }

void reg0(RegisterTextState &s, int, uint8_t v, std::string &out)
{
    // The step length comes from the last register 4 byte, or from the starting state before one.
    // For v = 0xC0, n is 3: 15 s at the 5 s scale, 9 s at the 3 s scale.
    const int n = v >> 6;
    add(out, "%-8s %s = %01Xh (%d s)\n%-8s %s\n%-10s %s\n", "[7:6]", "Load Response Control Ramp Time", n,
        n * (s.timeScale ? 5 : 3), "", kTolerance1, "", kTolerance2);
    const int m = v & 0x1F;
    float volts = m == 0 ? 0.0f : 10.6f + 0.1f * float(m);
    if (volts > 16.0f)
        volts = 16.0f;
    add(out, "%-8s %s = %02Xh (%s V)\n", "[5:0]", "Output Voltage Regulation", m, FormatFixed(volts, 1).c_str());
}

void reg1(RegisterTextState &, int, uint8_t v, std::string &out)
{
    static const double kRamp[8] = {0, 0.2, 0.4, 3, 6, 9, 12.2, 16.5};
    // With bit 0 clear the text is this one line, and the other bits are not explained.
    if (!(v & 1)) {
        add(out, "%-8s %s = 0 (Default Mode)\n", "[0]", "LR Cut Bit");
        return;
    }
    const int n = v >> 5;
    add(out, "%-8s %s = %01Xh (%s s)\n%-8s %s\n%-8s %s\n", "[7:5]", "Extension of LRC Ramp Time", n,
        FormatFixed(kRamp[n], 1).c_str(), "", kTolerance1, "", kTolerance2);
    const int select = (v >> 4) & 1;
    add(out, "%-8s %s = %01Xh (Register %d Activate)\n", "[6]", "Selection Register", select, select);
    tbd(out, "[3:1]");
    add(out, "%-8s %s = %01Xh (LRC Mode)\n", "[0]", "LR Cut", 1);
}

void reg2(RegisterTextState &s, int readWrite, uint8_t v, std::string &out)
{
    // The byte's layout depends on the direction; a readWrite other than 0 or 1 adds no text.
    if (readWrite == 0) {
        // The three bits are tested separately, so a value of 6 prints two error lines.
        const int e = v >> 5;
        add(out, "%-8s %s = %01Xh\n", "[7:5]", "Error Display", e);
        if (e == 0)
            add(out, "%-8s %s\n", "", "No Error");
        if (e & 4)
            add(out, "%-10s %s\n", "", "Err: Thermal Shutdown");
        if (e & 2)
            add(out, "%-10s %s\n", "", "Err: No pahse duty cycle");
        if (e & 1)
            add(out, "%-10s %s\n", "", "Err: Under Voltage/Over Voltage");
        // A step is 1/32 of the full scale, shown as a range: m = 16 gives 50.000 to 53.125, and m
        // = 31 ends at 100.
        const int m = v & 0x1F;
        const float low = float(m) * 3.125f, high = low + 3.125f;
        add(out, "%-8s %s = %02Xh (%s%% ~ %s%%)\n", "[4:0]", "DF Monitor", m, FormatFixed(low, 3).c_str(),
            FormatFixed(high, 3).c_str());
        s.dfMonitor = high;
    } else if (readWrite == 1) {
        // The -1 fills the place of code 1, which prints the last bound read instead. For v =
        // 0x14, n is 5 and the limit 65 %.
        static const int kLimit[8] = {100, -1, 28, 40, 53, 65, 78, 90};
        tbd(out, "[7:5]");
        const int n = (v >> 2) & 7;
        if (n == 1)
            add(out, "%-8s %s = %01Xh (%s %%)\n", "[4:2]", "DF Limitation", n, FormatFixed(s.dfMonitor, 6).c_str());
        else
            add(out, "%-8s %s = %01Xh (%d %%)\n", "[4:2]", "DF Limitation", n, kLimit[n]);
        tbd(out, "[1:0]");
    }
}

void reg3(RegisterTextState &, int readWrite, uint8_t v, std::string &out)
{
    if (readWrite == 0) {
        static const char *const kRough[4] = {"< 50", "50 < x < 75", "75 < x < 100", "Full Field"};
        add(out, "%-8s %s = %01Xh (%s%%)\n", "[7:6]", "Rough DF Monitor", v >> 6, kRough[v >> 6]);
        const int m = v & 0x3F;
        std::string current;
        if (m > 62)
            current = "> 7.75A";
        else if (m == 62)
            current = FormatFixed(7.675, 3) + "A ~ " + FormatFixed(7.750, 3) + "A";
        else
            current = FormatFixed(m * 0.125, 3) + "A ~ " + FormatFixed(m * 0.125 + 0.125, 3) + "A";
        add(out, "%-8s %s = %02Xh (%s)\n", "[5:0]", "Field Current Monitor", m, current.c_str());
    } else if (readWrite == 1) {
        tbd(out, "[7:6]");
        // Code 0 is taken by "No Limitation", so the 0.25 A steps start at code 1: 1 gives 0.00 to
        // 0.25 and 31 gives 7.50 to 7.75.
        const int m = (v >> 1) & 0x1F;
        const std::string limit = m == 0 ? std::string("No Limitation")
                                         : FormatFixed((m - 1) * 0.25, 2) + "A ~ " + FormatFixed((m - 1) * 0.25 + 0.25, 2) + "A";
        add(out, "%-8s %s = %02Xh (%s)\n", "[5:1]", "Field Current Limitation", m, limit.c_str());
        tbd(out, "[0]");
    }
}

void reg4(RegisterTextState &s, int, uint8_t v, std::string &out)
{
    const int tested = v >> 7, scale = (v >> 1) & 1, poles = v & 1;
    add(out, "%-8s %s = %01Xh (%s)\n", "[7]", "Testing Monitor", tested, tested ? "Has been tested" : "Otherwise");
    tbd(out, "[6:2]");
    add(out, "%-8s %s = %01Xh (Scale: %ds)\n", "[1]", "Time Scale Select", scale, scale ? 5 : 3);
    // Takes effect for register 0 bytes explained after this one.
    s.timeScale = scale != 0;
    add(out, "%-8s %s = %01Xh (Alternator Poles = %d)\n", "[0]", "Pole Select", poles, poles ? 16 : 12);
}

void reg5(RegisterTextState &, int, uint8_t v, std::string &out)
{
    tbd(out, "[7:6]");
    const int m = (v >> 1) & 0x1F;
    // Steps of 8 degrees from -40: m = 24 gives 152, m = 25 reaches 160, and from there on the
    // text stays at ">= 160".
    const int t = 8 * m - 40;
    char degrees[32];
    if (t < 160)
        std::snprintf(degrees, sizeof degrees, "<= %d", t);
    else
        std::snprintf(degrees, sizeof degrees, ">= %d", 160);
    add(out, "%-8s %s = %02Xh (%s Celsius degree)\n", "[5:1]", "Device Temperature", m, degrees);
    tbd(out, "[0]");
}

void reg6(RegisterTextState &, int, uint8_t v, std::string &out)
{
    add(out, "%-8s %s = %01Xh\n", "[7:5]", "Supplier Code", v >> 5);
    add(out, "%-8s %s = %02Xh\n", "[4:0]", "Type Code", v & 0x1F);
}

void reg7(RegisterTextState &, int, uint8_t v, std::string &out)
{
    static const char *const kType[4] = {"BSS-1", "BSS-2", "NYD", "NYD"};
    static const char *const kVoltage[4] = {"14V", "42V", "NYD", "NYD"};
    static const char *const kVersion[16] = {"1st",  "2nd",  "3rd",  "4th",  "5th",  "6th",  "7th",  "8th",
                                             "9th",  "10th", "11th", "12th", "13th", "14th", "15th", "16th"};
    add(out, "%-8s %s = %01Xh (%s)\n", "[7:6]", "BSS Type", v >> 6, kType[v >> 6]);
    add(out, "%-8s %s = %01Xh (%s)\n", "[5:4]", "Rated Voltage", (v >> 4) & 3, kVoltage[(v >> 4) & 3]);
    add(out, "%-8s %s = %01Xh (%s)\n", "[3:0]", "Silicon Version", v & 0xF, kVersion[v & 0xF]);
}

using Routine = void (*)(RegisterTextState &, int, uint8_t, std::string &);
// The position is the register number, so the order matters, and the size must match the bound
// tested in RegisterText.
const Routine kL9910RegisterTexts[8] = {reg0, reg1, reg2, reg3, reg4, reg5, reg6, reg7};

} // namespace

bool RegisterText(RegisterTextState &state, int reg, int readWrite, uint8_t v, std::string &text)
{
    // The routines only append, so a string reused from the frame before must be emptied first.
    text.clear();
    if (reg < 0 || reg >= 8)
        return false;
    kL9910RegisterTexts[reg](state, readWrite, v, text);
    // Line feeds count, and 1023 characters is the longest text accepted. A refused text comes
    // back empty, but what the routine stored in state stays.
    if (text.size() >= kRegisterTextSize) {
        text.clear();
        return false;
    }
    return true;
}

} // namespace Bss
