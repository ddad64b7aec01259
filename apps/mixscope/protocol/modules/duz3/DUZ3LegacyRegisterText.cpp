/*
 * Turns a register offset and its byte value into a name and a readable field text, written into
 * buffers the caller provides. FormatRegisterText looks the offset up in one sorted table, whose
 * row gives the names by regulator type and the formatter for the value. The formatters decode bit
 * fields, take the type and the extra byte from the context, and put commas between fields so that
 * callers can split the text into lines. DUZ3TrimNumberText tidies decimal numbers, both for the
 * formatters and for other callers.
 */
#include "apps/mixscope/protocol/modules/duz3/DUZ3LegacyRegisterText.h"

#include <cstdio>
#include <cstring>

namespace {

using Formatter = void (*)(const DUZ3RegisterTextContext &, int offset, unsigned v, char *out, int capacity,
                           int *state, int scale);

inline unsigned lb(unsigned v, int k) { return (v >> k) & 1u; }

// The name list of the VR type, chosen as pointers: a conditional over two arrays may copy them.
inline const char *const *pick(int vrType, const char *const *type1, const char *const *type2)
{
    return vrType == 0 ? type1 : type2;
}

// Relies on parameters called out and capacity in the function that uses it. snprintf cuts long
// text and still ends it with a zero, provided capacity is above 0; FormatRegisterText checks that
// before it calls a formatter.
#define DUZ3_PRINT(...) std::snprintf(out, size_t(capacity), __VA_ARGS__)

const char *const kLegacyMakers[14] = {"AMD",     "Infineon", "Monolithic Power Systems", "Renesas", "Richtek",
                                       "MaxLinear", "OnSemi", "STMicro", "uPI", "Maxim Integrated",
                                       "Texas Instruments", "Anpec", "Ferric", "Vicor"};
// Eight entries because the index is a three-bit field used without a range check; a shorter list
// would be read past its end. The same holds for the other lists here that are indexed by masked
// bits.
const char *const kLegacyPsi1[8] = {"Full Phase count",
                                    "Phase count 1st level",
                                    "Phase count 2nd level",
                                    "Single phase operation + active diode emulation",
                                    "Single phase operation + passive diode emulation",
                                    "Reserved",
                                    "Power down to 0V",
                                    "Automated phase shedding and diode emulation"};
const char *const kLegacyPsi2[8] = {"Force CCM", "NACK", "NACK", "Single phase operation + active diode emulation",
                                    "NACK",      "Reserved", "Power down to 0V", "NACK"};
const char *const kLegacySlew[4] = {"2.5mV/us", "10mV/us", "20mV/us", "40mV/us"};
const char *const kLegacyDefault1[16] = {"Off", "0.5V", "0.6V", "0.7V", "0.8V", "0.9V", "1V", "1.1V",
                                         "1.2V", "1.3V", "1.4V", "1.5V", "1.8V", "2V", "2.5V", "2.8V"};
const char *const kLegacyDefault2[16] = {"Off", "0.5V", "0.6V", "0.7V", "0.8V", "0.9V", "1V", "1.1V",
                                         "1.2V", "1.3V", "1.4V", "1.5V", "1.8V", "2.5V", "3.3V", "5V"};
const char *const kLegacyVinScale[4] = {"Cust. Scale(0h)", "Cust. Scale(1h)", "Scale 2(2h)", "Scale 3(3h)"};
const char *const kLegacyScale[8] = {"Cust. Scale(0h)", "Scale 1(1h)", "Scale 2(2h)", "Scale 3(3h)",
                                     "Scale 4(4h)",     "Scale 5(5h)", "Scale 6(6h)", "Scale 7(7h)"};
const char *const kLegacyIout2[8] = {"Cust. Scale(0h)", "Scale 1(1h)", "Scale 2(2h)", "Resrv(3h)",
                                     "Resrv(4h)",       "Resrv(5h)",   "Resrv(6h)",   "Resrv(7h)"};

// A voltage in millivolts: below 1000 as "%d mV", else in volts with two decimals, trimmed.
void legacyVolts(char *buffer, size_t size, int mv)
{
    if (mv < 1000) {
        std::snprintf(buffer, size, "%d mV", mv);
    } else {
        std::snprintf(buffer, size, "%.2f V", mv / 1000.0);
        DUZ3TrimNumberText(buffer);
    }
}

void fVersion(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    // The version is a decimal number with two digits after the point: 6Eh is 110 and prints as
    // "Rev. 1.10(6Eh)".
    DUZ3_PRINT("Rev. %d.%02d(%02Xh)", int(v / 100), int(v % 100), v);
}
void fMaker(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    // The five-bit number can reach 31 but the list has 14 names, so the range check must stay in
    // step with the list. Numbers from 14 up print as "--".
    const unsigned m = v & 0x1F;
    DUZ3_PRINT("[7:5] TYPE_ID(%Xh),[4:0] MFG_ID = %s(%02Xh),", v >> 5, m < 14 ? kLegacyMakers[m] : "--", m);
}
void fModel(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    DUZ3_PRINT("[7:0] MODEL_ID(%02Xh)", v);
}
void fTelemetryBits(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    DUZ3_PRINT("[7] Resrv(%dh),[6] Mfg. Custom Telemetry(%dh),[5] Input Voltage(%dh),[4] Input Current(%dh),"
               "[3] Temp 2(%dh),[2] Temp 1(%dh),[1] Output Voltage(%dh),[0] Output Current(%dh),",
               lb(v, 7), lb(v, 6), lb(v, 5), lb(v, 4), lb(v, 3), lb(v, 2), lb(v, 1), lb(v, 0));
}
void fReserved(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    DUZ3_PRINT("[7:0] Resrv(%02Xh)", v);
}
void fCrcPsi(const DUZ3RegisterTextContext &c, int, unsigned v, char *out, int capacity, int *, int)
{
    // 8Ch sets bit 7 and puts 3 in bits 4..2, so it prints CRC_enable 1 and PSI 3. Bits 6, 5 and 1
    // are not shown.
    const unsigned psi = (v >> 2) & 7;
    DUZ3_PRINT("[7] CRC_enable(%dh),[4:2] PSI = %s(%Xh),[0] VID[8](%dh),", lb(v, 7),
               pick(c.vrType, kLegacyPsi1, kLegacyPsi2)[psi], psi, lb(v, 0));
}
void fVid(const DUZ3RegisterTextContext &c, int, unsigned v, char *out, int capacity, int *, int)
{
    // The register holds the low eight bits of a longer code, and extra supplies what is above
    // them. With extra 1 and value 2Ch the code is 12Ch (300), and Typ1 gives 0.25 + 299 * 0.005 =
    // 1.745 V. Codes 0 and 1 both print the lowest voltage.
    const int code = int(unsigned(c.extra) * 256u + v);
    double volts;
    if (c.vrType == 0)
        volts = code == 0 ? 0.25 : 0.25 + (code - 1) * 0.005;
    else
        volts = code == 0 ? 0.5 : 0.5 + (code - 1) * 0.01;
    // Built on its own first because trimming works on the end of the string; with the code
    // already appended, the zeros could not be reached.
    char text[64];
    std::snprintf(text, sizeof text, "VID %s = %1.03f V", c.vrType == 0 ? "Typ1" : "Typ2", volts);
    DUZ3TrimNumberText(text);
    DUZ3_PRINT("[7:0] %s(%03Xh)", text, unsigned(code));
}
void fSlewDefault(const DUZ3RegisterTextContext &c, int, unsigned v, char *out, int capacity, int *, int)
{
    const unsigned slew = (v >> 4) & 3, volt = v & 0xF;
    DUZ3_PRINT("[5:4] Def Slew Rate = %s(%Xh),[3:0] VID Def Volt = %s(%Xh),", kLegacySlew[slew], slew,
               pick(c.vrType, kLegacyDefault1, kLegacyDefault2)[volt], volt);
}
void fScales(const DUZ3RegisterTextContext &c, int, unsigned v, char *out, int capacity, int *, int)
{
    // 98h splits into 2, 3 and 0: input voltage scale 2, output current scale 3 and a custom input
    // current scale. On the second type, output code 3 prints as reserved.
    DUZ3_PRINT("[7:6] V_IN_SCALE = %s,[5:3] I_OUT_SCALE = %s,[2:0] I_IN_SCALE = %s,", kLegacyVinScale[(v >> 6) & 3],
               pick(c.vrType, kLegacyScale, kLegacyIout2)[(v >> 3) & 7], kLegacyScale[v & 7]);
}
void fMaxVout(const DUZ3RegisterTextContext &c, int, unsigned v, char *out, int capacity, int *, int)
{
    char volts[32];
    // Steps are 20 mV or 40 mV by type, so 32h (50) is 1 V or 2 V. The minimum in fMinVout uses 5
    // mV steps for both types.
    legacyVolts(volts, sizeof volts, int(v) * (c.vrType == 0 ? 20 : 40));
    DUZ3_PRINT("[7:0] Max. Vout Supported = %s(%02Xh)", volts, v);
}
void fMinVout(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    char volts[32];
    legacyVolts(volts, sizeof volts, int(v) * 5);
    DUZ3_PRINT("[7:0] Min. Vout Supported = %s(%02Xh)", volts, v);
}
void fFault(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    // Fields run from bit 7 down to bit 0, one comma-ended field per bit, reserved ones included.
    // The caller works out the bit from the field's position to colour the raised ones, so leaving
    // out or moving a field would mark the wrong one. fNack keeps to the same order.
    DUZ3_PRINT("[7] Resrv(%dh),[6] Resrv(%dh),[5] VRHOT asserted(%dh),[4] OCP_WARN asserted(%dh),[3] OTP fault(%dh),"
               "[2] UVP fault(%dh),[1] OVP fault(%dh),[0] OCP fault(%dh),",
               lb(v, 7), lb(v, 6), lb(v, 5), lb(v, 4), lb(v, 3), lb(v, 2), lb(v, 1), lb(v, 0));
}
void fNack(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    DUZ3_PRINT("[7] Resrv(%dh),[6] Resrv(%dh),[5] NACK:Cmd before ACK(%dh),[4] NACK:Framing Err(%dh),"
               "[3] NACK:CRC Err(%dh),[2] NACK:Undef Reg.Cmd(%dh),[1] NACK:Undef Payload(%dh),"
               "[0] NACK:Not Execcutable/Supported(%dh),",
               lb(v, 7), lb(v, 6), lb(v, 5), lb(v, 4), lb(v, 3), lb(v, 2), lb(v, 1), lb(v, 0));
}
void fSlewRates(const DUZ3RegisterTextContext &c, int, unsigned v, char *out, int capacity, int *, int)
{
    char up[32];
    // Codes 0 to 15 cover 2.5 to 40 mV/us in steps of 2.5. Code 3 prints as "10.000" and is
    // trimmed to "10"; the unit is added afterwards, because the trimmer puts back just A and V.
    std::snprintf(up, sizeof up, "%.3f", (v & 0xF) * 2.5 + 2.5);
    DUZ3TrimNumberText(up);
    const char *down = lb(v, 4) ? "1/4 Positive Slew Rate(1h)" : "Positive Slew Rate(0h)";
    if (c.vrType == 0)
        DUZ3_PRINT("[7] Decay in PSI0/1/2(%dh),[6] PSI3/4(%dh),[5] PSI6(%dh),[4] Down Slew Rate = %s(%dh),"
                   "[3:0] Up Slew Rate = %smV/us(%Xh),",
                   lb(v, 7), lb(v, 6), lb(v, 5), down, lb(v, 4), up, v & 0xF);
    else
        DUZ3_PRINT("[7] Decay in PSI0(%dh),[6] PSI3(%dh),[5] PSI6(%dh),[4] Down Slew Rate = %s(%dh),"
                   "[3:0] Up Slew Rate = %smV/us(%Xh),",
                   lb(v, 7), lb(v, 6), lb(v, 5), down, lb(v, 4), up, v & 0xF);
}
void fLoadLine(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    const unsigned n = v & 0x1F;
    // Codes up to 20 are steps of 10 percent, so the highest is 200 %; 21 to 31 are printed as
    // invalid with the raw code.
    if (n > 20)
        DUZ3_PRINT("[4:0] LL Adj = Invalid(%02Xh)", n);
    else
        DUZ3_PRINT("[4:0] LL Adj = %d %%", int(n) * 10);
}
void fVoutOffset(const DUZ3RegisterTextContext &c, int, unsigned v, char *out, int capacity, int *, int)
{
    if (v == 0) {
        DUZ3_PRINT("[7:0] Vout Ofs = No Offset(0h)");
        return;
    }
    // The formula reaches 0 mV at code 50 on the first type and 25 on the second, and smaller
    // codes are negative. On the first type 3Ch (60) is 50 mV. Code 0 was handled above, as it
    // means no offset and not the lowest one.
    const int mv = c.vrType == 0 ? int(v) * 5 - 250 : int(v) * 20 - 500;
    if (mv >= 1000) {
        char volts[32];
        std::snprintf(volts, sizeof volts, "%.2f V", mv / 1000.0);
        DUZ3TrimNumberText(volts);
        DUZ3_PRINT("[7:0] Vout Ofs = %s(%02Xh)", volts, v);
    } else {
        DUZ3_PRINT("[7:0] Vout Ofs = %d mV(%02Xh)", mv, v);
    }
}
// Shared by fVidMax and fVidMin. The last two texts are used as print formats: volts must take a
// double and then an unsigned, millivolts an int and then an unsigned.
void vidLimit(const DUZ3RegisterTextContext &c, unsigned v, char *out, int capacity, const char *disabled,
              const char *volts, const char *millivolts)
{
    if (v == 0) {
        DUZ3_PRINT("%s", disabled);
        return;
    }
    // 4Bh (75) is 1000 mV on the first type and 2000 mV on the second. The voltage keeps its two
    // decimals here, as in "1.00 V".
    const int mv = c.vrType == 0 ? int(v) * 10 + 250 : int(v) * 20 + 500;
    if (mv >= 1000)
        DUZ3_PRINT(volts, mv / 1000.0, v);
    else
        DUZ3_PRINT(millivolts, mv, v);
}
void fVidMax(const DUZ3RegisterTextContext &c, int, unsigned v, char *out, int capacity, int *, int)
{
    vidLimit(c, v, out, capacity, "[7:0] VID Max.=Disabled(0h)", "[7:0] VID Max. = %.2f V(%02Xh)",
             "[7:0] VID Max. = %d mV(%02Xh)");
}
void fVidMin(const DUZ3RegisterTextContext &c, int, unsigned v, char *out, int capacity, int *, int)
{
    vidLimit(c, v, out, capacity, "[7:0] VID Min. = Disabled(0h)", "[7:0] VID Min. = %.2f V(%02Xh)",
             "[7:0] VID Min. = %d mV(%02Xh)");
}
// The OCP thresholds scale with the regulator's output-current scale; on the custom scale, or
// when the regulator is not known, the raw code is all the record says.
void threshold(unsigned v, int scale, char *out, int capacity, const char *disabled, const char *label)
{
    // Indexed by scale code; entry 0 is not read, because the custom scale has no factor. Value
    // 40h (64) on scale 3 is 64 * 4 / 64 * 1023 / 512, printed as "7.9922 A". Scale 0 and -1, an
    // unknown regulator, both end in the last branch.
    static const double kFactors[8] = {0, 1.0 / 256, 1.0 / 128, 1.0 / 64, 1.0 / 32, 1.0 / 16, 1.0 / 8, 1.0 / 4};
    if (v == 0)
        DUZ3_PRINT("%s", disabled);
    else if (scale >= 1 && scale <= 7)
        DUZ3_PRINT("[7:0] %s = %.4f A", label, double(v * 4) * kFactors[scale] * 1023.0 / 512.0);
    else if (scale > 7)
        DUZ3_PRINT("[7:0] %s = Out of Scale(%02Xh)", label, v);
    else
        DUZ3_PRINT("[7:0] %s = Custom Scale(%02Xh)", label, v);
}
void fOcp(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int scale)
{
    threshold(v, scale, out, capacity, "[7:0] OCP Thres = Disabled(0h)", "OCP Thres");
}
void fOcpWarn(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int scale)
{
    threshold(v, scale, out, capacity, "[7:0] OCP Warn Thres = Disabled(0)", "OCP Warn Thres");
}
void fOcpDelay(const DUZ3RegisterTextContext &c, int, unsigned v, char *out, int capacity, int *, int)
{
    // 1Ah holds pulse code 3, 1500ns, and delay code 2, 10 us. The second type prints the delay
    // alone, matching its name for 29h, which also has one part.
    const unsigned delay = v & 7;
    char text[40];
    if (delay == 0)
        std::snprintf(text, sizeof text, "Instantaneous Fault(0h)");
    else
        std::snprintf(text, sizeof text, "%d us", int(delay) * 5);
    if (c.vrType == 0)
        DUZ3_PRINT("[7:3] OCP Warn Min.Pulse = %dns(%02Xh),[2:0] OCP Fault Delay=%s(%Xh),", int(v >> 3) * 500, v >> 3,
                   text, delay);
    else
        DUZ3_PRINT("[2:0] OCP Fault Delay = %s(%Xh)", text, delay);
}
void fVrhot(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    // Zero means disabled, not -40 C. Other values are degrees plus 40, so 91h (145) is 105 C.
    // fOtp follows the same rule.
    if (v == 0)
        DUZ3_PRINT(" [7:0] VRHOT Thres=Disabled(0h)");
    else
        DUZ3_PRINT("[7:0] VRHOT Thre s= %d C(%02Xh)", int(v) - 40, v);
}
void fOtp(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    if (v == 0)
        DUZ3_PRINT("[7:0] OTP Thres=Disabled(0h)");
    else
        DUZ3_PRINT("[7:0] OTP Thres = %d C(%02Xh)", int(v) - 40, v);
}
void fVoltageProtection(const DUZ3RegisterTextContext &c, int, unsigned v, char *out, int capacity, int *, int)
{
    // Code n stands for n + 1 steps, so code 3 is 200 mV with 50 mV steps and 400 mV with 100 mV
    // steps. Code 0 is disabled, not one step.
    const int step = c.vrType == 0 ? 50 : 100;
    const unsigned o = (v >> 4) & 7, u = v & 7;
    char over[32], under[32];
    if (o == 0)
        std::snprintf(over, sizeof over, "Disabled(0h)");
    else
        std::snprintf(over, sizeof over, "%dmV(%X)", int(o) * step + step, o);
    if (u == 0)
        std::snprintf(under, sizeof under, "Disabled(0h)");
    else
        std::snprintf(under, sizeof under, "%dmV(%Xh)", int(u) * step + step, u);
    DUZ3_PRINT("[7] OVR Ref = %s(%dh),[6:4] OVR Ref = %s(%Xh),[3] UVP Ref = %s(%dh),[2:0] UVP Delta = %s(%Xh),",
               lb(v, 7) ? "VID_MAX(1h)" : "VID(0h)", lb(v, 7), over, o, lb(v, 3) ? "VID_MIN(1h)" : "VID(0h)", lb(v, 3),
               under, u);
}
void fPhaseShed(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    DUZ3_PRINT("[7:4] Phase Shed1(%Xh),[3:0] Phase Shed2(%Xh),", v >> 4, v & 0xF);
}
void fDebug(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    // Bit 7 is not shown, so the first field here is bit 6. A caller cannot take the bit number
    // from the field position as it does for the status registers.
    DUZ3_PRINT("[6] Ext Timeout Clock(%dh),[5] Overwrite Temp 1(%dh),[4] Overwrite Output Voltage(%dh),"
               "[3] Overwrite Output Current(%dh),[2] Manually Control PWRGD(%dh),[1] Manually Control VRHOT(%dh),"
               "[0] Manually Control OCP_WARN(%dh),",
               lb(v, 6), lb(v, 5), lb(v, 4), lb(v, 3), lb(v, 2), lb(v, 1), lb(v, 0));
}
void fDebugTemp(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    DUZ3_PRINT("[7:0] Debug Temp 1 Override(%02Xh)", v);
}
void fDebugVout(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    DUZ3_PRINT("[7:0] Debug Vout Override(%02Xh)", v);
}
void fDebugVoutLow(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    DUZ3_PRINT("[1:0] Debug Vout Override(%Xh)", v & 3);
}
void fDebugIout(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    DUZ3_PRINT("[7:0] Debug Iout Override(%02Xh)", v);
}
void fDebugIoutLow(const DUZ3RegisterTextContext &, int, unsigned v, char *out, int capacity, int *, int)
{
    DUZ3_PRINT("[1:0] Debug Iout Override(%Xh)", v & 3);
}
void fOutputStates(const DUZ3RegisterTextContext &c, int, unsigned v, char *out, int capacity, int *state, int)
{
    const unsigned s = state ? unsigned(*state) : 0u;
    auto name = [&](int k) { return lb(s, k) ? "Asserted" : "Deasserted"; };
    if (c.vrType == 0)
        DUZ3_PRINT("[2] PWRGD = %s(%dh),[1] VRHOT = %s(%dh),[0] OCP_WARN = %s(%dh),", name(2), lb(v, 2), name(1),
                   lb(v, 1), name(0), lb(v, 0));
    else
        DUZ3_PRINT("[2] PWRGD = %s(%dh),[1] VRHOT = %s(%dh)", name(2), lb(v, 2), name(1), lb(v, 1));
    if (state)
        *state = 0;
}
void fGeneral(const DUZ3RegisterTextContext &, int offset, unsigned v, char *out, int capacity, int *, int)
{
    // One formatter serves the eight rows from 50h to 57h and takes its number from the offset, so
    // 53h prints as purpose 3.
    DUZ3_PRINT("[7:0] Gen Purpose %d(%02Xh)", offset - 0x50, v);
}

#undef DUZ3_PRINT

struct LegacyRow
{
    int offset;
    const char *type1;
    const char *type2;   // null: the type-1 name
    Formatter format;
};

// Rows must stay in ascending order of offset, because the search stops at the first larger one.
// Semicolons and spaces in a name also decide how the caller breaks the value text into lines, so
// renaming a register can change its layout.
const LegacyRow kLegacyRows[42] = {
    {0x01, "DUZ3_VERSION(01h)", nullptr, fVersion},
    {0x02, "TYPE_ID;MFG_ID(02h)", nullptr, fMaker},
    {0x03, "MODEL_ID(03h)", nullptr, fModel},
    {0x04, "TEN_BIT_TEL_AVAIL(04h)", nullptr, fTelemetryBits},
    {0x05, "SIXTEEN_BIT_TEL_AVAIL(05h)", nullptr, fReserved},
    {0x06, "CRC_ENABLED;PSI;VID[8](06h)", nullptr, fCrcPsi},
    {0x07, "VID[7:0](07h)", nullptr, fVid},
    {0x08, "DEFAULT_SLEW_RATE;VID_DEFAULT_VOLTAGE(08h)", nullptr, fSlewDefault},
    {0x09, "V_IN_SCALE;I_OUT_SCALE;I_IN_SCALE(09h)", nullptr, fScales},
    {0x0A, "MAX_VOUT_SUPPORTED(0Ah)", nullptr, fMaxVout},
    {0x0B, "MIN_VOUT_SUPPORTED(0Bh)", nullptr, fMinVout},
    {0x10, "FAULT_STATUS(10h)", nullptr, fFault},
    {0x11, "NACK_STATUS(11h)", nullptr, fNack},
    {0x20, "DECAY_CONDITIONS;DOWN_SLEW_RATE;UP_SLEW_RATE(20h)", nullptr, fSlewRates},
    {0x21, "LL_ADJUST(21h)", "21h", fLoadLine},
    {0x22, "VOUT_OFFSET(22h)", nullptr, fVoutOffset},
    {0x23, "VID_MAX(23h)", nullptr, fVidMax},
    {0x24, "VID_MIN(24h)", "VID_MIN (24h)", fVidMin},
    {0x25, "TEN_BIT_TEL_EN(25h)", nullptr, fTelemetryBits},
    {0x26, "SIXTEEN_BIT_TEL_EN(26h)", nullptr, fReserved},
    {0x27, "OCP_THRESH(27h)", nullptr, fOcp},
    {0x28, "OCP_WARN_THRESH(28h)", "28h", fOcpWarn},
    {0x29, "OCP_WARN_MIN_PULSE;OCP_FAULTY_DELAY(29h)", "OCP_FAULTY_DELAY(29h)", fOcpDelay},
    {0x2A, "VRHOT_THRESH (2Ah)", "VRHOT_THRESH(2Ah)", fVrhot},
    {0x2B, "OTP_THRESH(2Bh)", nullptr, fOtp},
    {0x2C, "OVP_REF;OVP_DELTA;UVP_REF;UVP_DELTA(2Ch)", nullptr, fVoltageProtection},
    {0x2D, "PHASE_SHED_1;PHASE_SHED_2(2Dh)", "2Dh", fPhaseShed},
    {0x40, "DEBUG_ENABLED(40h)", nullptr, fDebug},
    {0x41, "DEBUG_TEMP1_OVERRIDE(41h)", nullptr, fDebugTemp},
    {0x42, "DEBUG_VOUT_OVERRIDE(42h)", nullptr, fDebugVout},
    {0x43, "DEBUG_VOUT_OVERRIDE(43h)", nullptr, fDebugVoutLow},
    {0x44, "DEBUG_IOUT_OVERRIDE(44h)", nullptr, fDebugIout},
    {0x45, "DEBUG_IOUT_OVERRIDE(45h)", nullptr, fDebugIoutLow},
    {0x46, "DEBUG_OUTPUT_OVERRIDE(46h)", nullptr, fOutputStates},
    {0x50, "GEN_PURPOSE_0(50h)", nullptr, fGeneral},
    {0x51, "GEN_PURPOSE_1(51h)", nullptr, fGeneral},
    {0x52, "GEN_PURPOSE_2(52h)", nullptr, fGeneral},
    {0x53, "GEN_PURPOSE_3(53h)", nullptr, fGeneral},
    {0x54, "GEN_PURPOSE_4(54h)", nullptr, fGeneral},
    {0x55, "GEN_PURPOSE_5(55h)", nullptr, fGeneral},
    {0x56, "GEN_PURPOSE_6(56h)", nullptr, fGeneral},
    {0x57, "GEN_PURPOSE_7(57h)", nullptr, fGeneral},
};

} // namespace

void DUZ3TrimNumberText(char *text)
{
    if (!text)
        return;
    int end = int(std::strlen(text));
    bool zero = false, amperes = false, volts = false;
    // Walks back from the end over spaces, unit letters and zeros and stops after the decimal
    // point. "2.5000 A" leaves "2.5" and "10.000" leaves "10", as the point protects the zeros
    // before it. The text must therefore have a decimal point: "100 A" would shrink to "1 A".
    while (end > 0) {
        const char c = text[end - 1];
        if (c == ' ') {
            --end;
        } else if (c == 'A' || c == 'V') {
            amperes = amperes || c == 'A';
            volts = volts || c == 'V';
            --end;
        } else if (c == '0') {
            zero = true;
            --end;
        } else if (c == '.') {
            --end;
            break;
        } else {
            break;
        }
    }
    if (!zero)
        return;
    // The unit was cut off with the zeros and is put back. At least one zero and the letter were
    // removed, so the two added characters fit in the old length.
    text[end] = '\0';
    if (amperes)
        std::strcat(text, " A");
    else if (volts)
        std::strcat(text, " V");
}

void FormatRegisterText(DUZ3RegisterTextContext *context, int offset, char *name, int nameCapacity, int value,
                        char *field, int fieldCapacity, int *stateWord, int vrType, int extra, int outputScale)
{
    // Stands in when the caller passes no context. The type and extra byte are rewritten on each
    // call, which is how the formatters get them, so two threads must not share one context.
    DUZ3RegisterTextContext local;
    DUZ3RegisterTextContext &c = context ? *context : local;
    c.vrType = vrType;
    c.extra = extra;
    // An offset outside one byte empties both texts, while one that is merely not listed leaves
    // the buffers as they were. Callers that need empty texts then have to clear them first.
    if (offset > 255 || offset < 0) {
        if (name && nameCapacity > 0)
            name[0] = '\0';
        if (field && fieldCapacity > 0)
            field[0] = '\0';
        return;
    }
    for (const LegacyRow &row : kLegacyRows) {
        if (row.offset > offset)
            return;
        if (row.offset != offset)
            continue;
        if (name && nameCapacity > 0)
            std::snprintf(name, size_t(nameCapacity), "%s", vrType != 0 && row.type2 ? row.type2 : row.type1);
        // A value outside 0 to 255, such as -1 for a register read without data, gives the name
        // and leaves the field text untouched.
        if (field && fieldCapacity > 0 && value >= 0 && value <= 255)
            row.format(c, offset, unsigned(value), field, fieldCapacity, stateWord, outputScale);
        return;
    }
}
