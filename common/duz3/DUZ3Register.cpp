/*
 * Turns the raw register and telemetry values of a voltage regulator into names and readable field
 * text. The two functions at the end choose a class from an address or index and the revision, and
 * the object keeps the value it was built with. A field text is assembled in a local buffer and
 * then copied to the caller whole or not at all; a false result means there is no text or no room.
 * The current, power and input voltage texts also read the scale members, which the constructors
 * here do not receive, so those must be set before the text is asked for.
 */
#include "common/duz3/DUZ3Register.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// One text in a fixed buffer: lines appended with printf formats, cut at the buffer's end
// (no line is longer than 63 characters, so a register's text always fits).
template <int N>
struct Duz3Text
{
    // Holds n characters and a terminator, so n stays at or below N - 1.
    char buffer[N];
    int n = 0;

    Duz3Text() { buffer[0] = '\0'; }

    // The hidden object pointer counts as argument 1, so the format is argument 2 and its values
    // start at 3; the compiler can then check each call.
    __attribute__((format(printf, 2, 3))) void Add(const char *format, ...)
    {
        if (n >= N - 1)
            return;
        va_list args;
        va_start(args, format);
        // The return value is the length the whole line would have had, not what was stored, so it
        // may exceed the space left. With N = 64, n = 60 and a ten-character line, n must become
        // 63 and not 70.
        const int k = std::vsnprintf(buffer + n, size_t(N - n), format, args);
        va_end(args);
        if (k > 0)
            n = n + k < N - 1 ? n + k : N - 1;
    }

    // The field line forms: a six-character first column, then the field.
    void H(const char *range, const char *name, unsigned v) { Add("%-6s%s(%02Xh)\n", range, name, v); }
    // The three hexadecimal forms differ only in width: 11 appears as 0Bh through H, as Bh here
    // and as 00Bh through T, which suits ten-bit values.
    void h(const char *range, const char *name, unsigned v) { Add("%-6s%s(%Xh)\n", range, name, v); }
    void T(const char *range, const char *name, unsigned v) { Add("%-6s%s(%03Xh)\n", range, name, v); }
    // The text comes first and the range second, the reverse of the forms above. Without a range
    // the first column is six blanks, which lines the text up under the field name.
    void V(const char *text, const char *range = "") { Add("%-6s%s\n", range, text); }
    void VS(const char *label, const char *word) { Add("%-6s%s %s\n", "", label, word); }
    // No space is put between label and number here or in VU, so the label must end as it should
    // read. VS, VF1 and VF8 insert one themselves.
    void VD(const char *label, int v) { Add("%-6s%s%d\n", "", label, v); }
    void VU(const char *label, int v, const char *unit) { Add("%-6s%s%d %s\n", "", label, v, unit); }
    void VF1(const char *label, double v, const char *unit) { Add("%-6s%s %.1f %s\n", "", label, v, unit); }
    void VF8(const char *label, double v, const char *unit) { Add("%-6s%s %.8f %s\n", "", label, v, unit); }
    // The precision is taken from decimals. A negative one would be treated by printf as absent
    // and give six digits, so callers handle that case before calling.
    void TS(int decimals, double v, const char *unit) { Add("%-6s%.*f %s\n", "", decimals, v, unit); }
    void T3(double v, const char *unit) { Add("%-6s%.3f %s\n", "", v, unit); }
    void TD(int v, const char *unit) { Add("%-6s%d %s\n", "", v, unit); }

    // Copies the text with its terminator, so a text of 64 characters needs a capacity of at least
    // 65. On failure neither out nor length is written; length may be null.
    bool CopyTo(char *out, int capacity, int *length) const
    {
        if (!out || n >= capacity)
            return false;
        std::memcpy(out, buffer, size_t(n) + 1);
        if (length)
            *length = n;
        return true;
    }
};

using Duz3Field = Duz3Text<1024>;

// Follows the same all-or-nothing rule as CopyTo, for names that need no buffer of their own. The
// name itself must not be null.
bool duz3CopyName(const char *name, char *out, int capacity, int *length)
{
    const int n = int(std::strlen(name));
    if (!out || n >= capacity)
        return false;
    std::memcpy(out, name, size_t(n) + 1);
    if (length)
        *length = n;
    return true;
}

// The value becomes unsigned before the shift, so a negative one brings in zero bits from the
// left.
inline unsigned duz3Bit(int value, int k) { return (unsigned(value) >> k) & 1u; }
inline unsigned duz3Bits(int value, int msb, int lsb)
{
    // Bits 5 to 3 of 2Ah: shifting right by 3 leaves 5, and the mask 7 keeps it at 5. The field
    // must be narrower than 32 bits, or the shift that builds the mask is undefined.
    return (unsigned(value) >> lsb) & ((1u << (msb - lsb + 1)) - 1u);
}

// Two vocabularies for one bit: the availability register says what is offered, the enable
// registers say what is switched on.
const char *duz3Word(bool set, bool enabledWords)
{
    return enabledWords ? (set ? "enabled" : "disabled") : (set ? "avail." : "unavail.");
}

// Registers 4 and 37: which telemetry the regulator offers or has switched on.
void duz3TelemetryBits(Duz3Field &t, const char *field, int value, bool rev1, bool type1, bool enabledWords)
{
    static const char *const kLabels[6] = {"Input Voltage", "Input Current", "Temperature 2",
                                           "Temperature 1", "Output Voltage", "Output Current"};
    t.H("[7:0]", field, unsigned(value & 0xFF));
    // Bit 6 changes meaning with revision and type, so it is handled apart from the fixed labels.
    // Bit 7 appears only in the hexadecimal value.
    t.VS(rev1 && type1 ? "System Power" : "Mfg. Custom Telemetry", duz3Word(duz3Bit(value, 6), enabledWords));
    // The labels are stored from bit 5 downwards, so bit k uses entry 5 - k: bit 5 is the input
    // voltage and bit 0 the output current.
    for (int k = 5; k >= 0; --k)
        t.VS(kLabels[5 - k], duz3Word(duz3Bit(value, k), enabledWords));
}

// Registers 39, 40 and 46: the threshold in amperes from the full scale, multiplied left to
// right as the regulator's scale defines it.
double duz3Threshold(int value, double maximum)
{
    // Only the low eight bits count. A value of 128 on a 256 A scale gives 128 * 256 * 1023 * 4 /
    // 1024 / 512 = 255.75 A, so about half the byte's range already reaches full scale.
    return double(value & 0xFF) * maximum * 1023.0 * 4.0 * (1.0 / 1024.0) * (1.0 / 512.0);
}

void duz3ThresholdLines(Duz3Field &t, const char *field, int value, int decimals, double maximum,
                        const char *disabled, const char *label)
{
    t.H("[7:0]", field, unsigned(value & 0xFF));
    // Zero is tested before the scale, so a disabled threshold is reported as such even when no
    // usable scale is set. Here decimals serves only as a flag through its sign; the result is
    // printed with eight places regardless.
    if ((value & 0xFF) == 0)
        t.V(disabled);
    else if (decimals < 0)
        t.V("Out of Scale");
    else
        t.VF8(label, duz3Threshold(value, maximum), "A");
}

// Telemetry 0, 4, 5 and 6: the raw word on the regulator's scale.
void duz3ScaledLines(Duz3Field &t, const char *field, int value, double minimum, double maximum, int decimals,
                     const char *unit)
{
    // Higher bits are dropped, so raw runs from 0 to 1023.
    const unsigned raw = unsigned(value) & 0x3FF;
    t.T("[9:0]", field, raw);
    // A negative decimals means there is no scale to convert with; the raw value has been printed
    // by then. Otherwise the range is split into 1024 steps above the minimum: from 0 to 64, raw
    // 512 gives 32 and raw 1023 gives 63.9375, so the maximum itself is not reached.
    if (decimals < 0)
        t.V("Out of Scale");
    else
        t.TS(decimals, (maximum - minimum) * (1.0 / 1024.0) * double(raw) + minimum, unit);
}

// The position is the MFG_ID, so entries must not be reordered. The last two are used for revision
// 1 only.
const char *const kDuz3Manufacturers[16] = {"AMD (Eval Platform)", "Infineon", "Monolithic Power Systems",
                                            "Renesas", "Richtek", "MaxLinear", "OnSemi", "STMicro", "uPI",
                                            "Maxim Integrated", "Texas Instuments", "Anpec", "Ferric", "Vicor",
                                            "Rivod and Omega", "Aura Semiconductor"};

} // namespace

// The number is fixed per class and goes to the base ahead of the three values the caller
// supplies.
#define DUZ3_CTOR(Name, number)                                                                        \
    Name::Name(int revision, int type, int value) : DUZ3Register(number, revision, type, value) {}
#define DUZ3_NAME(Name, text)                                                                          \
    bool Name::GetName(char *out, int capacity, int *length) const                                     \
    {                                                                                                  \
        return duz3CopyName(text, out, capacity, length);                                              \
    }
// Supplies only the signature; the body in braces follows each use.
#define DUZ3_FIELD(Name) bool Name::GetFieldText(char *out, int capacity, int *length) const

// ---- default ----------------------------------------------------------------------------------

DUZ3_CTOR(RegisterDefault, 0)
DUZ3_NAME(RegisterDefault, "Reserved")
DUZ3_FIELD(RegisterDefault)
{
    (void)out;
    (void)capacity;
    (void)length;
    // A reserved register has a name but no fields, so the caller gets false and its arguments are
    // left as they were.
    return false;
}

// ---- 01h to 0Ch: identity, capabilities and the VID ------------------------------------------

DUZ3_CTOR(Register01, 1)
DUZ3_NAME(Register01, "DUZ3_VERSION")
DUZ3_FIELD(Register01)
{
    // Sixty-four bytes are enough: the longest text, for a value of 255, is 24 + 20 = 44
    // characters.
    Duz3Text<64> t;
    const unsigned v = unsigned(m_iValue) & 0xFF;
    t.Add("%-6s%s(%02Xh)\n%-6s%s%d\n", "[7:0]", "DUZ3_VERSION", v, "", "DUZ3 Rev. ", int(v));
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register02, 2)
DUZ3_NAME(Register02, "TYPE_ID;MFC_ID")
DUZ3_FIELD(Register02)
{
    Duz3Field t;
    // For 25h the upper three bits give type 1 and the lower five give manufacturer 5.
    const unsigned type = duz3Bits(m_iValue, 7, 5), mfg = duz3Bits(m_iValue, 4, 0);
    t.h("[7:5]", "TYPE_ID", type);
    // The field counts from 0 while the text counts from 1. Types 2 to 7 get no description line,
    // only their number.
    if (type < 2)
        t.V(type == 0 ? "Type1:Multi-Phase Step-Down" : "Type2:Point of Load");
    t.H("[4:0]", "MFG_ID", mfg);
    // A five-bit id can reach 31, so this limit also keeps the index inside the 16-entry table.
    // Ids 14 and 15 are undefined before the table is consulted unless the revision is 1.
    t.V(mfg < (Rev1() ? 16u : 14u) ? kDuz3Manufacturers[mfg] : "Undefined MFG_ID");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register03, 3)
DUZ3_NAME(Register03, "MODEL_ID")
DUZ3_FIELD(Register03)
{
    Duz3Field t;
    t.H("[7:0]", "MODEL_ID", unsigned(m_iValue) & 0xFF);
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register04, 4)
DUZ3_NAME(Register04, "TEN_BIT_TEL_AVAIL")
DUZ3_FIELD(Register04)
{
    Duz3Field t;
    // The last argument selects the words avail. and unavail.; register 37 shares the layout and
    // passes true.
    duz3TelemetryBits(t, "TEN_BIT_TEL_AVAIL", m_iValue, Rev1(), Type1(), false);
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register05, 5)
DUZ3_NAME(Register05, "SIXTEEN_BIT_TEL_AVAIL")
DUZ3_FIELD(Register05)
{
    Duz3Field t;
    t.H("[7:0]", "SIXTEEN_BIT_TEL_AVAIL", unsigned(m_iValue) & 0xFF);
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register06, 6)
DUZ3_NAME(Register06, "CRC_ENABLED;PSI;VID")
DUZ3_FIELD(Register06)
{
    Duz3Field t;
    t.H("[7]", "CRC_ENABLED", duz3Bit(m_iValue, 7));
    t.VS("CRC is", duz3Word(duz3Bit(m_iValue, 7), true));
    t.V("Reserved", "[6:5]");
    t.h("[4:2]", "PSI", duz3Bits(m_iValue, 4, 2));
    t.V("Reserved", "[1]");
    // The ninth and highest bit of the VID; register 7 shows the lower eight.
    t.h("[0]", "VID[8]", duz3Bit(m_iValue, 0));
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register07, 7)
DUZ3_NAME(Register07, "VID")
DUZ3_FIELD(Register07)
{
    Duz3Field t;
    t.H("[7:0]", "VID[7:0]", unsigned(m_iValue) & 0xFF);
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register08, 8)
DUZ3_NAME(Register08, "DEFAULT_SLEW_RATE;VID_DEFAULT_VOLTAGE")
DUZ3_FIELD(Register08)
{
    static const char *const kRates[4] = {"2.5 mV/us", "10 mV/us", "20 mV/us", "40 mV/us"};
    static const char *const kVolts[16] = {"OFF",     "0.500 V", "0.600 V", "0.700 V", "0.800 V", "0.900 V",
                                           "1.000 V", "1.100 V", "1.200 V", "1.300 V", "1.400 V", "1.500 V",
                                           "1.800 V", "2.000 V", "2.500 V", "2.800 V"};
    // Replaces codes 13 to 15 of the table above for type 2.
    static const char *const kType2High[3] = {"2.500 V", "3.300 V", "5.000 V"};
    Duz3Field t;
    const unsigned rate = duz3Bits(m_iValue, 5, 4), volt = duz3Bits(m_iValue, 3, 0);
    t.V("Reserved", "[7:6]");
    t.h("[5:4]", "DEFAULT_SLEW_RATE", rate);
    // A two-bit field cannot exceed 3, so the four-entry table needs no range check.
    t.VS("Default slew rate=", kRates[rate]);
    t.h("[3:0]", "VID_DEFAULT_VOLTAGE", volt);
    // Code 13 reads 2.000 V on type 1 but 2.500 V on type 2; codes up to 12 are the same for both.
    const char *voltage = !Type1() && volt >= 13 ? kType2High[volt - 13] : kVolts[volt];
    t.Add(Type1() ? "%-6s%s %s(Type1)\n" : "%-6s%s %s(Type2)\n", "", "Default VID=", voltage);
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register09, 9)
DUZ3_NAME(Register09, "V_IN_SCALE;I_OUT_SCALE;I_IN_SCALE")
DUZ3_FIELD(Register09)
{
    // Code 0 means a custom scale and has no entry, so code n is found at n - 1 in both tables.
    static const char *const kOut[7] = {"32A Scale", "64A Scale", "128A Scale", "256A Scale",
                                        "512A Scale", "1024A Scale", "2048A Scale"};
    static const char *const kIn[7] = {"4A Scale", "8A Scale", "16A Scale", "32A Scale",
                                       "64A Scale", "128A Scale", "256A Scale"};
    Duz3Field t;
    // Shared by the three fields in turn; each chain of branches refills it before it is added to
    // the text.
    char text[32];
    // For 9Ah the fields are 2, 3 and 2, which on a type 1 regulator of revision 1 read 32V, 128A
    // and 8A.
    const unsigned vin = duz3Bits(m_iValue, 7, 6), iout = duz3Bits(m_iValue, 5, 3), iin = duz3Bits(m_iValue, 2, 0);

    t.h("[7:6]", "V_IN_SCALE", vin);
    // Codes 0 and 1 are both custom scales, so the number is printed to tell them apart.
    if (vin < 2)
        std::snprintf(text, sizeof text, "Custom Scale(%d)", int(vin));
    else if (Rev1())
        std::snprintf(text, sizeof text, "%s", vin == 2 ? "32V Scale" : "64V Scale");
    else
        std::snprintf(text, sizeof text, "Scale %d", int(vin));
    t.V(text);

    t.h("[5:3]", "I_OUT_SCALE", iout);
    // The type is tested before the revision, so a type 2 regulator does not get ampere names even
    // at revision 1: its codes 1 and 2 are numbered and 3 to 7 are reserved. The number passed
    // along with the reserved text is simply ignored by printf.
    if (iout == 0)
        std::snprintf(text, sizeof text, "Custom Scale(0)");
    else if (!Type1())
        std::snprintf(text, sizeof text, iout <= 2 ? "Scale %d" : "Reserved", int(iout));
    else if (Rev1())
        std::snprintf(text, sizeof text, "%s", kOut[iout - 1]);
    else
        std::snprintf(text, sizeof text, "Scale %d", int(iout));
    t.V(text);

    t.h("[2:0]", "I_IN_SCALE", iin);
    // Unlike the output current scale, this one depends on the revision alone.
    if (iin == 0)
        std::snprintf(text, sizeof text, "Custom Scale(0)");
    else if (Rev1())
        std::snprintf(text, sizeof text, "%s", kIn[iin - 1]);
    else
        std::snprintf(text, sizeof text, "Scale %d", int(iin));
    t.V(text);
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register10, 10)
DUZ3_NAME(Register10, "MAX_VOUT_SUPPORTED")
DUZ3_FIELD(Register10)
{
    Duz3Field t;
    const int v = m_iValue & 0xFF;
    t.H("[7:0]", "MAX_VOUT_SUPPORTED", unsigned(v));
    // One step is 20 mV on type 1 and 40 mV on type 2, so 100 means 2000 mV or 4000 mV.
    t.VU("Max Vout=", v * (Type1() ? 20 : 40), "mV");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register11, 11)
DUZ3_NAME(Register11, "MIN_VOUT_SUPPORTED")
DUZ3_FIELD(Register11)
{
    Duz3Field t;
    const int v = m_iValue & 0xFF;
    t.H("[7:0]", "MIN_VOUT_SUPPORTED", unsigned(v));
    // The step is 5 mV for both types: 50 means 250 mV.
    t.VU("Min Vout=", v * 5, "mV");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register12, 12)
bool Register12::GetName(char *out, int capacity, int *length) const
{
    // The name exists at revision 1 only; otherwise the copy is skipped and out keeps its content.
    return Rev1() && duz3CopyName("P_SYS_SCALE", out, capacity, length);
}
DUZ3_FIELD(Register12)
{
    static const char *const kScales[8] = {"Custom Scale (0)", "32W Scale",  "64W Scale",   "128W Scale",
                                           "256W Scale",       "512W Scale", "1024W Scale", "2048W Scale"};
    // Stricter than GetName: a type 2 regulator of revision 1 has the name but no field text.
    if (!Rev1() || !Type1())
        return false;
    Duz3Field t;
    const unsigned n = duz3Bits(m_iValue, 2, 0);
    t.H("[2:0]", "P_SYS_SCALE", n);
    // Added without the six-column indent or a closing line break, unlike the lines built by the
    // helpers. The three-bit code always falls within the eight entries.
    t.Add("%s", kScales[n]);
    return t.CopyTo(out, capacity, length);
}

// ---- 10h, 11h: status --------------------------------------------------------------------------

DUZ3_CTOR(Register16, 16)
DUZ3_NAME(Register16, "FAULT_STATUS")
DUZ3_FIELD(Register16)
{
    Duz3Field t;
    t.H("[7:0]", "FAULT_STATUS", unsigned(m_iValue) & 0xFF);
    // Bits 7 and 6 have no line of their own and are visible only in the hexadecimal value above.
    t.VD("VRHOT=", int(duz3Bit(m_iValue, 5)));
    t.VD(Type1() ? "OCP_WARN=" : "Reserved=", int(duz3Bit(m_iValue, 4)));
    t.VD("OTP=", int(duz3Bit(m_iValue, 3)));
    t.VD("UVP=", int(duz3Bit(m_iValue, 2)));
    t.VD("OVP=", int(duz3Bit(m_iValue, 1)));
    t.VD("OCP=", int(duz3Bit(m_iValue, 0)));
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register17, 17)
DUZ3_NAME(Register17, "NACK_STATUS")
DUZ3_FIELD(Register17)
{
    // Both tables are indexed by bit number, while the loop prints from bit 5 down, so the output
    // runs in the reverse of the order written here.
    static const char *const kCategories[6] = {"NACK:Invalid Command:",     "NACK:Invalid Command:",
                                               "NACK:Invalid Command:",     "NACK:Communication Error:",
                                               "NACK:Communication Error:", "NACK: Communication Error:"};
    static const char *const kLabels[6] = {"Not Executed/Not Supported= ", "Undefined Payload= ",
                                           "Undefined Register Command= ", "CRC Error= ", "Framing Error= ",
                                           "Command before ACK= "};
    Duz3Field t;
    t.H("[7:0]", "NACK_STATUS", unsigned(m_iValue) & 0xFF);
    // Each bit takes two lines, the category and then the label with its value, indented by ten
    // blanks. Clear bits are listed too, with 0.
    for (int k = 5; k >= 0; --k)
        t.Add("%-6s%s\n%s%s%d\n", "", kCategories[k], "          ", kLabels[k], int(duz3Bit(m_iValue, k)));
    return t.CopyTo(out, capacity, length);
}

// ---- 20h to 2Eh: regulation settings -----------------------------------------------------------

DUZ3_CTOR(Register32, 32)
DUZ3_NAME(Register32, "DECAY_CONDITIONS;DOWN_SLEW_RATE;UP_SLEW_RATE")
DUZ3_FIELD(Register32)
{
    Duz3Field t;
    // The three bits are shown together first and then one by one; which PSI states bits 7 and 6
    // cover depends on the type.
    t.h("[7:5]", "DECAY_CONDITIONS", duz3Bits(m_iValue, 7, 5));
    t.VD(Type1() ? "Decay in PSI0, PSI1, PSI2=" : "Decay in PSI0=", int(duz3Bit(m_iValue, 7)));
    t.VD(Type1() ? "Decay in PSI3, PSI4=" : "Decay in PSI3=", int(duz3Bit(m_iValue, 6)));
    t.VD("Decay in PSI6=", int(duz3Bit(m_iValue, 5)));
    t.h("[4]", "DOWN_SLEW_RATE", duz3Bit(m_iValue, 4));
    t.V(duz3Bit(m_iValue, 4) ? "Negative slew rate=1/4 Positive slew rate" : "Negative slew rate=Positive slew rate");
    const unsigned n = duz3Bits(m_iValue, 3, 0);
    t.h("[3:0]", "UP_SLEW_RATE", n);
    // Code 0 is already 2.5 mV/us and each step adds as much, so 15 gives 40.0 mV/us.
    t.VF1("Slew rate=", double(n) * 2.5 + 2.5, "mV/us");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register33, 33)
DUZ3_NAME(Register33, "LL_ADJUST")
DUZ3_FIELD(Register33)
{
    // The name is still returned for type 2; only the field text is refused.
    if (!Type1())
        return false;
    Duz3Field t;
    const unsigned n = duz3Bits(m_iValue, 4, 0);
    t.H("[4:0]", "LL_ADJUST", n);
    t.VD("Load-line=", int(n));
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register34, 34)
DUZ3_NAME(Register34, "VOUT_OFFSET")
DUZ3_FIELD(Register34)
{
    Duz3Field t;
    const int v = m_iValue & 0xFF;
    t.H("[7:0]", "VOUT_OFFSET", unsigned(v));
    // The byte is unsigned, and a fixed subtraction allows negative offsets. Type 1 runs from -250
    // to 1025 mV with zero offset at 50; type 2 runs from -500 to 4600 mV with zero offset at 25.
    t.VU("Offset=", Type1() ? v * 5 - 250 : v * 20 - 500, "mV");
    return t.CopyTo(out, capacity, length);
}

namespace {
void duz3VidLimit(Duz3Field &t, const char *field, int value, bool type1, const char *disabled, const char *label)
{
    const int v = value & 0xFF;
    t.H("[7:0]", field, unsigned(v));
    // Zero switches the limit off instead of meaning the lowest voltage. From 1 upwards the
    // formula applies: 75 gives (375 + 125) * 2 = 1000 mV on type 1 and 2000 mV on type 2.
    if (v == 0)
        t.V(disabled);
    else
        t.VU(label, (v * 5 + 125) * (type1 ? 2 : 4), "mV");
}

void duz3Temperature(Duz3Field &t, const char *field, int value, const char *disabled, const char *label)
{
    const int v = value & 0xFF;
    t.H("[7:0]", field, unsigned(v));
    // Zero means disabled, so -40 degrees cannot be set as a threshold: 1 gives -39 and 125 gives
    // 85. The disabled text is added without indent or line break, unlike the temperature line.
    if (v == 0)
        t.Add("%s", disabled);
    else
        t.VU(label, v - 40, "degrees Celsius");
}
} // namespace

DUZ3_CTOR(Register35, 35)
DUZ3_NAME(Register35, "VID_MAX")
DUZ3_FIELD(Register35)
{
    Duz3Field t;
    duz3VidLimit(t, "VID_MAX", m_iValue, Type1(), "Maximum VID disabled", "Maximum VID=");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register36, 36)
DUZ3_NAME(Register36, "VID_MIN")
DUZ3_FIELD(Register36)
{
    Duz3Field t;
    duz3VidLimit(t, "VID_MIN", m_iValue, Type1(), "Minimum VID disabled", "Minimum VID=");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register37, 37)
DUZ3_NAME(Register37, "TEN_BIT_TEL_EN")
DUZ3_FIELD(Register37)
{
    Duz3Field t;
    // Same layout as register 4, but true selects the words enabled and disabled.
    duz3TelemetryBits(t, "TEN_BIT_TEL_EN", m_iValue, Rev1(), Type1(), true);
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register38, 38)
DUZ3_NAME(Register38, "SIXTEEN_BIT_LEN_EN")
DUZ3_FIELD(Register38)
{
    Duz3Field t;
    t.H("[7:0]", "SIXTEEN_BIT_TEL_EN", unsigned(m_iValue) & 0xFF);
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register39, 39)
DUZ3_NAME(Register39, "OCP_THRESH")
DUZ3_FIELD(Register39)
{
    Duz3Field t;
    // The scale members must be set by now. With a negative m_iDecimals a nonzero threshold reads
    // Out of Scale.
    duz3ThresholdLines(t, "OCP_THRESH", m_iValue, m_iDecimals, m_dScaleMax, "Over current protection disabled",
                       "OCP Threshold=");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register40, 40)
DUZ3_NAME(Register40, "OCP_WARN_THRESH")
DUZ3_FIELD(Register40)
{
    // This warning level has field text for type 1 only, while its name is given for both types.
    if (!Type1())
        return false;
    Duz3Field t;
    duz3ThresholdLines(t, "OCP_WARN_THRESH", m_iValue, m_iDecimals, m_dScaleMax, "Over current warning disabled",
                       "OCP Warning Threshold=");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register41, 41)
DUZ3_NAME(Register41, "OCP_WARN_MIN_PULSE")
DUZ3_FIELD(Register41)
{
    Duz3Field t;
    const unsigned pulse = duz3Bits(m_iValue, 6, 3), delay = duz3Bits(m_iValue, 2, 0);
    t.H("[7:3]", "OCP_WARN_MIN_PULSE", pulse);
    t.VU("Minimum pulse=", int(pulse) * 500, "ns");
    t.h("[2:0]", "OCP_WARN_MIN_PULSE", delay);
    // Zero has its own wording because there is no delay to state; 3 gives 15 us.
    if (delay == 0)
        t.V("Instantaneous fault");
    else
        t.VU("Fault delay=", int(delay) * 5, "us");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register42, 42)
DUZ3_NAME(Register42, "VRHOT_THRESH")
DUZ3_FIELD(Register42)
{
    Duz3Field t;
    duz3Temperature(t, "VRHOT_THRESH", m_iValue, "VRHOT Threshold disabled", "VRHOT Threshold=");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register43, 43)
DUZ3_NAME(Register43, "OTP_THRESH")
DUZ3_FIELD(Register43)
{
    Duz3Field t;
    duz3Temperature(t, "OTP_THRESH", m_iValue, "OTP Threshold disabled", "OTP Threshold=");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register44, 44)
DUZ3_NAME(Register44, "OVP_REF;OVP_DELTA;UVP_REF;UVP_DELTA")
DUZ3_FIELD(Register44)
{
    Duz3Field t;
    // Used for both the upper and the lower delta, so type 2 doubles each of them.
    const int step = Type1() ? 50 : 100;
    const unsigned ovp = duz3Bits(m_iValue, 6, 4), uvp = duz3Bits(m_iValue, 2, 0);
    t.h("[7]", "OVP_REF", duz3Bit(m_iValue, 7));
    t.V(duz3Bit(m_iValue, 7) ? "Reference = VID_MAX" : "Reference = VID");
    t.h("[6:4]", "OVP_DELTA", ovp);
    // Code 0 disables the protection, and code n stands for n + 1 steps. On type 1, code 1 is 100
    // mV and code 7 is 400 mV; a single step of 50 mV cannot be expressed.
    if (ovp == 0)
        t.V("OVP Delta disabled");
    else
        t.VU("OVP Delta=", (int(ovp) + 1) * step, "mV");
    // Bit 3 is not read: the lower reference is shown as 0 and as VID for any value.
    t.h("[3]", "UVP_REF", 0);
    t.V("Reference = VID");
    t.h("[2:0]", "UVP_DELTA", uvp);
    if (uvp == 0)
        t.Add("%s", Type1() ? "UVP Delta disabled" : "UVP Deltad disabled");
    else
        t.VU("UVP Delta=", (int(uvp) + 1) * step, "mV");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register45, 45)
DUZ3_NAME(Register45, "PHASE_SHED_1;PHASE_SHED_2")
DUZ3_FIELD(Register45)
{
    if (!Type1())
        return false;
    Duz3Field t;
    // Each half of the byte is a phase count: 42h means four phases in PSI1 and two in PSI2.
    t.h("[7:4]", "PHASE_SHED_1", duz3Bits(m_iValue, 7, 4));
    t.VD("Active number of phases when in PSI1=", int(duz3Bits(m_iValue, 7, 4)));
    t.h("[3:0]", "PHASE_SHED_2", duz3Bits(m_iValue, 3, 0));
    t.VD("Active number of phases when in PSI2=", int(duz3Bits(m_iValue, 3, 0)));
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(Register46, 46)
bool Register46::GetName(char *out, int capacity, int *length) const
{
    // Revision alone decides the name, as in register 12, while the field text below needs type 1
    // as well.
    return Rev1() && duz3CopyName("I_IN_WARN_THRESH", out, capacity, length);
}
DUZ3_FIELD(Register46)
{
    if (!Rev1() || !Type1())
        return false;
    Duz3Field t;
    duz3ThresholdLines(t, "I_IN_WARN_THRESH", m_iValue, m_iDecimals, m_dScaleMax, "Input current warning disabled",
                       "Input current Warning Threshold=");
    return t.CopyTo(out, capacity, length);
}

// ---- 40h to 46h: debug -------------------------------------------------------------------------

DUZ3_CTOR(Register64, 64)
DUZ3_NAME(Register64, "DEBUG_ENABLED")
DUZ3_FIELD(Register64)
{
    // Entry k describes bit k, so the output starts with the last entry. Bit 7 has no label and
    // appears only in the hexadecimal value.
    static const char *const kLabels[7] = {"Manually control OCP_WARN",
                                           "Manually control VRHOT",
                                           "Manually control PWRGD",
                                           "Overwrite output current telemetry",
                                           "Overwrite output voltage telemetry",
                                           "Overwrite Temp 1 telemetry",
                                           "Extend timeout clock by factor of 1024"};
    Duz3Field t;
    t.H("[7:0]", "DEBUG_ENABLED", unsigned(m_iValue) & 0xFF);
    for (int k = 6; k >= 0; --k)
        t.VS(kLabels[k], duz3Word(duz3Bit(m_iValue, k), true));
    return t.CopyTo(out, capacity, length);
}

namespace {
// Shared by registers that show a raw value with at most one line of explanation. The range is
// only printed, so the caller must pass a mask that matches it. A null payload leaves the second
// line out.
bool duz3Payload(int value, const char *range, unsigned mask, const char *field, const char *payload, char *out,
                 int capacity, int *length)
{
    Duz3Field t;
    t.H(range, field, unsigned(value) & mask);
    if (payload)
        t.V(payload);
    return t.CopyTo(out, capacity, length);
}
} // namespace

DUZ3_CTOR(Register65, 65)
DUZ3_NAME(Register65, "DEBUG_TEMP1_OVERRIDE")
DUZ3_FIELD(Register65)
{
    return duz3Payload(m_iValue, "[7:0]", 0xFF, "DEBUG_TEMP1_OVERRIDE", "Data Payload for TEMP1", out, capacity, length);
}

DUZ3_CTOR(Register66, 66)
DUZ3_NAME(Register66, "DEBUG_VOUT_OVERRIDE")
DUZ3_FIELD(Register66)
{
    // The ten-bit override is split over two registers: this one holds the upper eight bits and
    // register 67 the lower two. A value of 2A7h is A9h here and 3 there.
    return duz3Payload(m_iValue, "[7:0]", 0xFF, "DEBUG_VOUT_OVERRIDE", "Data Payload for VOUT_TELEMETRY[9:2]", out,
                       capacity, length);
}

DUZ3_CTOR(Register67, 67)
DUZ3_NAME(Register67, "DEBUG_VOUT_OVERRIDE")
DUZ3_FIELD(Register67)
{
    return duz3Payload(m_iValue, "[1:0]", 0x3, "DEBUG_VOUT_OVERRIDE", "Data Payload for VOUT_TELEMETRY[1:0]", out,
                       capacity, length);
}

DUZ3_CTOR(Register68, 68)
DUZ3_NAME(Register68, "DEBUG_IOUT_OVERRIDE")
DUZ3_FIELD(Register68)
{
    // Split in the same way as the voltage override, with the lower two bits in register 69.
    return duz3Payload(m_iValue, "[7:0]", 0xFF, "DEBUG_IOUT_OVERRIDE", "Data Payload for IOUT_TELEMETRY[9:2]", out,
                       capacity, length);
}

DUZ3_CTOR(Register69, 69)
DUZ3_NAME(Register69, "DEBUG_IOUT_OVERRIDE")
DUZ3_FIELD(Register69)
{
    return duz3Payload(m_iValue, "[1:0]", 0x3, "DEBUG_IOUT_OVERRIDE", "Data Payload for IOUT_TELEMETRY[1:0]", out,
                       capacity, length);
}

DUZ3_CTOR(Register70, 70)
DUZ3_NAME(Register70, "DEBUG_OUTPUT_OVERRIDE")
DUZ3_FIELD(Register70)
{
    // Three bits without an explanatory line, hence the mask 7 and the null payload.
    return duz3Payload(m_iValue, "[2:0]", 0x7, "DEBUG_OUTPUT_OVERRIDE", nullptr, out, capacity, length);
}

// ---- 50h to 57h: general purpose ---------------------------------------------------------------

#define DUZ3_GENERAL(Name, number, text)                                                               \
    DUZ3_CTOR(Name, number)                                                                            \
    DUZ3_NAME(Name, text)                                                                              \
    DUZ3_FIELD(Name) { return duz3Payload(m_iValue, "[7:0]", 0xFF, text, nullptr, out, capacity, length); }

// The text serves both as the register's name and as its field label, and the byte is shown
// without interpretation.
DUZ3_GENERAL(Register80, 80, "GEN_PURPOSE_0")
DUZ3_GENERAL(Register81, 81, "GEN_PURPOSE_1")
DUZ3_GENERAL(Register82, 82, "GEN_PURPOSE_2")
DUZ3_GENERAL(Register83, 83, "GEN_PURPOSE_3")
DUZ3_GENERAL(Register84, 84, "GEN_PURPOSE_4")
DUZ3_GENERAL(Register85, 85, "GEN_PURPOSE_5")
DUZ3_GENERAL(Register86, 86, "GEN_PURPOSE_6")
DUZ3_GENERAL(Register87, 87, "GEN_PURPOSE_7")

#undef DUZ3_GENERAL

// ---- telemetry ---------------------------------------------------------------------------------

DUZ3_CTOR(TelemetryRegister00, 0)
DUZ3_NAME(TelemetryRegister00, "Output Current")
DUZ3_FIELD(TelemetryRegister00)
{
    Duz3Field t;
    // Telemetry numbers are counted separately from register addresses, so 0 here is a real value
    // and not the reserved register.
    duz3ScaledLines(t, "Output Current", m_iValue, m_dScaleMin, m_dScaleMax, m_iDecimals, "A");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(TelemetryRegister01, 1)
DUZ3_NAME(TelemetryRegister01, "Output Voltage")
DUZ3_FIELD(TelemetryRegister01)
{
    Duz3Field t;
    const unsigned raw = unsigned(m_iValue) & 0x3FF;
    t.T("[9:0]", "Output Voltage", raw);
    // The step is fixed at 5 mV for type 1 and 10 mV for type 2, so no scale is needed: a raw 200
    // is 1.000 V or 2.000 V.
    t.T3(double(raw) * (Type1() ? 0.005 : 0.01), "V");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(TelemetryRegister02, 2)
DUZ3_NAME(TelemetryRegister02, "VR_HOT;OC_WARN;Temperature")
DUZ3_FIELD(TelemetryRegister02)
{
    Duz3Field t;
    // The two flags sit above the temperature byte in the same word, so the temperature must be
    // masked out below.
    t.h("[9]", "VR_HOT", duz3Bit(m_iValue, 9));
    if (Type1())
        t.h("[8]", "OC_WARN", duz3Bit(m_iValue, 8));
    else
        t.V("Reserved", "[8]");
    t.H("[7:0]", "Temperature", unsigned(m_iValue) & 0xFF);
    // An offset of 40 lets the byte reach below zero: 65 means 25 degrees. Unlike in the threshold
    // registers, 0 is a real reading here, -40 degrees.
    t.TD(int(m_iValue & 0xFF) - 40, "degrees Celsius");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(TelemetryRegister03, 3)
DUZ3_NAME(TelemetryRegister03, "Temperature")
DUZ3_FIELD(TelemetryRegister03)
{
    Duz3Field t;
    t.V("Reserved", "[9:8]");
    t.H("[7:0]", "Temperature", unsigned(m_iValue) & 0xFF);
    t.TD(int(m_iValue & 0xFF) - 40, "degrees Celsius");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(TelemetryRegister04, 4)
DUZ3_NAME(TelemetryRegister04, "Input Current")
DUZ3_FIELD(TelemetryRegister04)
{
    Duz3Field t;
    duz3ScaledLines(t, "Input Current", m_iValue, m_dScaleMin, m_dScaleMax, m_iDecimals, "A");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(TelemetryRegister05, 5)
DUZ3_NAME(TelemetryRegister05, "Input Voltage")
DUZ3_FIELD(TelemetryRegister05)
{
    Duz3Field t;
    duz3ScaledLines(t, "Input Voltage", m_iValue, m_dScaleMin, m_dScaleMax, m_iDecimals, "V");
    return t.CopyTo(out, capacity, length);
}

DUZ3_CTOR(TelemetryRegister06, 6)
bool TelemetryRegister06::GetName(char *out, int capacity, int *length) const
{
    // Name and text both need revision 1 and type 1. The factory checks the revision only, so a
    // type 2 object can exist that returns false for both.
    return Rev1() && Type1() && duz3CopyName("System Power", out, capacity, length);
}
DUZ3_FIELD(TelemetryRegister06)
{
    if (!Rev1() || !Type1())
        return false;
    Duz3Field t;
    duz3ScaledLines(t, "System Power", m_iValue, m_dScaleMin, m_dScaleMax, m_iDecimals, "W");
    return t.CopyTo(out, capacity, length);
}

#undef DUZ3_CTOR
#undef DUZ3_NAME
#undef DUZ3_FIELD

// ---- construction by address -------------------------------------------------------------------

std::unique_ptr<DUZ3Register> DUZ3MakeRegister(unsigned address, int revision, int type, int value)
{
    // Only the exact value 1 counts; any other revision number takes the other path.
    const bool rev1 = revision == 1;
    switch (address) {
// Each case returns at once, so the list cannot fall through from one address to the next.
#define DUZ3_CASE(n, Name) \
    case n: return std::make_unique<Name>(revision, type, value);
        DUZ3_CASE(1, Register01) DUZ3_CASE(2, Register02) DUZ3_CASE(3, Register03) DUZ3_CASE(4, Register04)
        DUZ3_CASE(5, Register05) DUZ3_CASE(6, Register06) DUZ3_CASE(7, Register07) DUZ3_CASE(8, Register08)
        DUZ3_CASE(9, Register09) DUZ3_CASE(10, Register10) DUZ3_CASE(11, Register11)
        DUZ3_CASE(16, Register16) DUZ3_CASE(17, Register17)
        DUZ3_CASE(32, Register32) DUZ3_CASE(33, Register33) DUZ3_CASE(34, Register34) DUZ3_CASE(35, Register35)
        DUZ3_CASE(36, Register36) DUZ3_CASE(37, Register37) DUZ3_CASE(38, Register38) DUZ3_CASE(39, Register39)
        DUZ3_CASE(40, Register40) DUZ3_CASE(41, Register41) DUZ3_CASE(42, Register42) DUZ3_CASE(43, Register43)
        DUZ3_CASE(44, Register44) DUZ3_CASE(45, Register45)
        DUZ3_CASE(64, Register64) DUZ3_CASE(65, Register65) DUZ3_CASE(66, Register66) DUZ3_CASE(67, Register67)
        DUZ3_CASE(68, Register68) DUZ3_CASE(69, Register69) DUZ3_CASE(70, Register70)
        DUZ3_CASE(80, Register80) DUZ3_CASE(81, Register81) DUZ3_CASE(82, Register82) DUZ3_CASE(83, Register83)
        DUZ3_CASE(84, Register84) DUZ3_CASE(85, Register85) DUZ3_CASE(86, Register86) DUZ3_CASE(87, Register87)
#undef DUZ3_CASE
    case 12:
        // At other revisions the address is treated as reserved: the break leads to the default
        // object after the switch.
        if (rev1)
            return std::make_unique<Register12>(revision, type, value);
        break;
    case 46:
        if (rev1)
            return std::make_unique<Register46>(revision, type, value);
        break;
    default:
        // Unlisted addresses up to 255 are reserved registers; anything larger does not fit the
        // address byte and gives null, so the caller must check the pointer.
        if (address > 255)
            return nullptr;
        break;
    }
    // The default object carries register number 0, not the address that was asked for.
    return std::make_unique<RegisterDefault>(revision, type, value);
}

std::unique_ptr<DUZ3Register> DUZ3MakeTelemetryRegister(unsigned index, int revision, int type, int value)
{
    switch (index) {
    case 0: return std::make_unique<TelemetryRegister00>(revision, type, value);
    case 1: return std::make_unique<TelemetryRegister01>(revision, type, value);
    case 2: return std::make_unique<TelemetryRegister02>(revision, type, value);
    case 3: return std::make_unique<TelemetryRegister03>(revision, type, value);
    case 4: return std::make_unique<TelemetryRegister04>(revision, type, value);
    case 5: return std::make_unique<TelemetryRegister05>(revision, type, value);
    case 6:
        // System power exists from the telemetry side at revision 1 only; otherwise index 6 is
        // reserved, as index 7 is at any revision.
        if (revision == 1)
            return std::make_unique<TelemetryRegister06>(revision, type, value);
        return std::make_unique<RegisterDefault>(revision, type, value);
    case 7: return std::make_unique<RegisterDefault>(revision, type, value);
    // Indexes above 7 have no object at all, not even a reserved one, so a caller can step through
    // the indexes until it gets null.
    default: return nullptr;
    }
}
