// Power data objects (Fixed, Battery, Variable and the augmented APDO kinds) and the request
// objects that select one of them.
#include "plugins/dec_usb_pd/PdObjectLines.h"
#include "plugins/dec_usb_pd/PdObjectText.h"

namespace pdtext {

namespace {

// Indexed by bits 29..28 of an APDO; a two-bit value cannot pass the fourth entry, so no range
// check is needed.
const char *const kApdoNames[4] = {"SPR Programmable Power Supply", "EPR Adjust Voltage Supply",
                                   "SPR Adjustable Voltage Supply", "Reserved"};
const char *const kFastRoleSwap[4] = {"Not supported", "Default USB Power", "1.5A @ 5V", "3.0A @ 5V"};

// Indexed by the two peak current bits of an APDO. Entries 1 to 3 contain line breaks, so a single
// list element prints as three lines.
const char *const kPeakCurrent[4] = {
    "  Peak current equals IOC (default) or look at extended Source capabilities",
    "   1. Peak current equals 150% IOC for 1ms @ 5% duty cycle (low current equals 97% IOC for 19ms)\n"
    "   2. Peak current equals 125% IOC for 2ms @ 10% duty cycle (low current equals 97% IOC for 18ms)\n"
    "   3. Peak current equals 110% IOC for 10ms @ 50% duty cycle (low current equals 90% IOC for 10ms)",
    "   1. Peak current equals 200% IOC for 1ms @ 5% duty cycle (low current equals 95% IOC for 19ms)\n"
    "   2. Peak current equals 150% IOC for 2ms @ 10% duty cycle (low current equals 94% IOC for 18ms)\n"
    "   3. Peak current equals 125% IOC for 10ms @ 50% duty cycle (low current equals 75% IOC for 10ms)",
    "   1. Peak current equals 200% IOC for 1ms @ 5% duty cycle (low current equals 95% IOC for 19ms)\n"
    "   2. Peak current equals 175% IOC for 2ms @ 10% duty cycle (low current equals 92% IOC for 18ms)\n"
    "   3. Peak current equals 150% IOC for 10ms @ 50% duty cycle (low current equals 50% IOC for 10ms)",
};

// The role decides labels and some lines. The PDO copy in an EPR_Request arrives with sink and
// source both false: it gets the Max.Current and USB Suspend labels and no peak current line.
Lines fixedPdo(uint32_t w, bool detail, bool sink, bool source, bool revision3)
{
    // An all-zero word would otherwise read as a 0.00V fixed supply. Both forms return this one
    // text.
    if (w == 0)
        return {Format("%08X ; NULL(Empty)", w)};
    // Voltage counts 50mV steps and current 10mA steps: 0001912C holds 100 and 300, so 5.00V and
    // 3.00A.
    const double volts = Bits(w, 19, 10) * 0.05, amps = Bits(w, 9, 0) * 0.01;
    const char *current = sink ? "Oper.Current" : "Max.Current";
    if (!detail)
        return Compact(w, Format("Fixed supply;Voltage(%.2fV);%s(%.2fA)", volts, current, amps));
    Lines l{"Type = Fixed supply(0)", Format("  Dual-Role Power(%u)", Bit(w, 29)),
            Format(sink ? "  Higher Capability(%u)" : "  USB Suspend Supported(%u)", Bit(w, 28)),
            Format("  Unconstrained Power(%u)", Bit(w, 27)), Format("  USB Communications Capable(%u)", Bit(w, 26)),
            Format("  Dual-Role Data(%u)", Bit(w, 25))};
    // Bits 24 and 23 have two readings: separate flags for a Source under revision 3, otherwise
    // one two-bit fast role swap value.
    if (revision3 && source) {
        l.push_back(Format("  Unchunked Extended Messages Supported(%u)", Bit(w, 24)));
        l.push_back(Format("  EPR Mode Capable(%u)", Bit(w, 23)));
    } else {
        l.push_back(Format("  Fast Role Swap(%s, %u)", kFastRoleSwap[Bits(w, 24, 23)], Bits(w, 24, 23)));
    }
    if (source)
        l.push_back(Format("  Peak Current(%u)", Bits(w, 21, 20)));
    l.push_back(Format("  Voltage(%.2fV, %03X)", volts, Bits(w, 19, 10)));
    l.push_back(Format("  %08X ; %s(%.2fA, %03X)", w, current, amps, Bits(w, 9, 0)));
    return l;
}

// Battery and Variable supplies share their voltage fields.
Lines rangePdo(uint32_t w, bool detail, bool sink, bool battery)
{
    const double maxV = Bits(w, 29, 20) * 0.05, minV = Bits(w, 19, 10) * 0.05;
    // The low ten bits are power in 250mW steps for a battery and current in 10mA steps for a
    // variable supply: 100 reads as 25.00W or 1.00A.
    const double last = Bits(w, 9, 0) * (battery ? 0.25 : 0.01);
    const char *unit = battery ? "W" : "A";
    if (!detail) {
        const char *what = battery ? (sink ? "Oper.Power" : "Max.Power") : (sink ? "Oper.Current" : "Max.Current");
        return Compact(w, Format("%s;Max.Voltage(%.2fV);Min.Voltage(%.2fV);%s(%.2f%s)",
                                 battery ? "Battery Type" : "Variable Supply Type", maxV, minV, what, last, unit));
    }
    const char *what = battery ? (sink ? "Operational Power" : "Max.Allowable Power")
                               : (sink ? "Oper.Current" : "Max.Current");
    return {battery ? "Type = Battery(1)" : "Type = Variable Supply(non-Battery, 2)",
            Format("  Max.Voltage(%.2fV, %03X)", maxV, Bits(w, 29, 20)),
            Format("  Min.Voltage(%.2fV, %03X)", minV, Bits(w, 19, 10)),
            Format("  %08X ; %s(%.2f%s, %03X)", w, what, last, unit, Bits(w, 9, 0))};
}

// Bits 29..28 choose the kind, and each kind lays out the rest of the word its own way. The two
// heading texts serve the detail form only; in the compact form every case returns before using
// them.
Lines apdo(uint32_t w, bool detail, PdObjectState &st)
{
    const uint32_t a = Bits(w, 29, 28), peak = Bits(w, 27, 26);
    // Set ahead of the compact returns, so both forms leave it for RequestObject, which uses it to
    // tell AVS requests from programmable ones.
    st.avs = a == 1 || a == 2;
    const char *name = kApdoNames[a];
    Lines l{"Augmented Power Data Object (APDO, 3)", Format("  Type = %s(%u)", name, a)};
    switch (a) {
    case 0: {
        // Voltages count 100mV steps and current 50mA steps: C0DC213C holds 110, 33 and 60, giving
        // 11.00V, 3.30V and 3.00A.
        const double maxV = Bits(w, 24, 17) * 0.1, minV = Bits(w, 15, 8) * 0.1, amps = Bits(w, 6, 0) * 0.05;
        if (!detail)
            return Compact(w, Format("%s Type(APDO);Power Limit(%u);Max.Voltage(%.2fV);Min.Voltage(%.2fV);"
                                     "Max.Current(%.2fA)", name, Bit(w, 27), maxV, minV, amps));
        l.push_back(Format("  PPS Power Limited(%u)", Bit(w, 27)));
        l.push_back(Format("  Max.Voltage(%.2fV, %02X)", maxV, Bits(w, 24, 17)));
        l.push_back(Format("  Min.Voltage(%.2fV, %02X)", minV, Bits(w, 15, 8)));
        l.push_back(Format("  Max.Current(%.2fA, %02X)", amps, Bits(w, 6, 0)));
        break;
    }
    case 1: {
        // The maximum voltage has nine bits here against eight in kind 0: 280 reads as 28.00V,
        // beyond the 25.5V that eight bits can reach. The low byte is whole watts and needs no
        // scaling.
        const double maxV = Bits(w, 25, 17) * 0.1, minV = Bits(w, 15, 8) * 0.1;
        if (!detail)
            return Compact(w, Format("%s Type(APDO);Peak Current(%u);Max.Voltage(%.2fV);Min.Voltage(%.2fV);PDP(%uW)",
                                     name, peak, maxV, minV, Bits(w, 7, 0)));
        l.push_back(Format("  Peak Current:\n%s\n   (%01X)", kPeakCurrent[peak], peak));
        l.push_back(Format("  Max.Voltage(%.2fV, %02X)", maxV, Bits(w, 25, 17)));
        l.push_back(Format("  Min.Voltage(%.2fV, %02X)", minV, Bits(w, 15, 8)));
        l.push_back(Format("  PDP(%uW, %02X)", Bits(w, 7, 0), Bits(w, 7, 0)));
        break;
    }
    case 2: {
        // This kind has no voltage fields: the word holds two currents in 10mA steps, one for each
        // range named in the text.
        const double low = Bits(w, 19, 10) * 0.01, high = Bits(w, 9, 0) * 0.01;
        if (!detail)
            return Compact(w, Format("%s Type(APDO);Peak Current(%u);(9~15V)Max.Current(%.2fA);"
                                     "(15~20V)Max.Current(%.2fA)", name, peak, low, high));
        l.push_back(kPeakCurrent[peak]);
        l.push_back(Format("  For 9V~15V Range Maximum Current(%.2fA, %03X)", low, Bits(w, 19, 10)));
        l.push_back(Format("  For 15V~20V Range Maximum Current(%.2fA, %03X)", high, Bits(w, 9, 0)));
        break;
    }
    default:
        if (!detail)
            return Compact(w, Format("%s Type(APDO);Reserved(%07X)", name, Bits(w, 27, 0)));
        l.push_back(Format(" %08X ; %s Type(APDO);Reserved(%07X)", w, name, Bits(w, 27, 0)));
        // Returns here because its last text already carries the word; leaving the switch would
        // add it a second time.
        return l;
    }
    l.push_back(Format("%08X", w));
    return l;
}

} // namespace

Lines PowerObject(uint32_t w, int variant, bool detail, PdObjectState &st, bool store)
{
    const int type = int(Bits(w, 31, 30));
    // Storing comes before formatting and in both forms, so later requests find the types
    // whichever form is printed. The copy inside an EPR_Request stays out, or it would be appended
    // as a further position.
    if (store) {
        st.lastType = type;
        if (st.count < 8)
            st.types[st.count++] = type;
        // Once complete, the next StartCapabilities begins a new list; until then a further
        // capabilities message goes on filling this one. With 5 expected, the fifth stored PDO
        // sets it.
        if (st.count >= st.expected)
            st.complete = true;
    }
    const bool sink = variant == 4, source = variant == 1;
    switch (type) {
    case 0: return fixedPdo(w, detail, sink, source, st.revision3);
    case 1: return rangePdo(w, detail, sink, true);
    case 2: return rangePdo(w, detail, sink, false);
    default: return apdo(w, detail, st);
    }
}

Lines RequestObject(uint32_t w, bool detail, const PdObjectState &st)
{
    // The PDO the request selects decides how it reads; position 0 takes the last PDO.
    const int n = int(Bits(w, 30, 28));
    // Positions count from 1: after PDOs of types 0 and 3, position 2 takes types[1], which is 3,
    // and reads as programmable. A position beyond the stored PDOs keeps type 0 and gets the fixed
    // and variable reading.
    int type = 0;
    if (n == 0)
        type = st.lastType;
    else if (n <= st.count)
        type = st.types[n - 1];
    const bool programmable = type == 3;
    // Builds the lines that the request kinds share; each caller then appends its own two, the
    // last of them carrying the word.
    auto common = [&](const char *typeLine) {
        Lines l{typeLine, Format("  Object position(%d)", n)};
        if (!programmable)
            l.push_back(Format("  GiveBack flag(%u)", Bit(w, 27)));
        l.push_back(Format("  Capability Mismatch(%u)", Bit(w, 26)));
        l.push_back(Format("  USB Communications Capable(%u)", Bit(w, 25)));
        l.push_back(Format("  No USB Suspend(%u)", Bit(w, 24)));
        if (st.revision3) {
            l.push_back(Format("  Unchunked Extended Messages Supported(%u)", Bit(w, 23)));
            l.push_back(Format("  EPR Mode Capable(%u)", Bit(w, 22)));
        }
        return l;
    };
    if (programmable) {
        // Eleven bits of voltage and seven of current. In a programmable request the voltage step
        // is 20mV, so 450 gives 9.00V, and the 50mA current step turns 60 into 3.00A.
        const uint32_t volts = Bits(w, 19, 9), amps = Bits(w, 6, 0);
        if (!detail)
            return Compact(w, Format("%s Type;Output Volt.(%.2fV);Operating Current(%.2fA)",
                                     st.avs ? "AVS" : "Programmable", volts * (st.avs ? 0.025 : 0.02), amps * 0.05));
        Lines l = common(st.avs ? "Type = AVS" : "Type = Programmable");
        const double step = st.avs && st.revision3 ? 0.025 : 0.02;
        l.push_back(Format("  Output Volt.(%.2fV, %03X)", volts * step, volts));
        l.push_back(Format("  %08X ; Operating Current(%.2fA, %02X)", w, amps * 0.05, amps));
        return l;
    }
    const bool battery = type == 1;
    // Types 0 and 2 share the current reading; only a battery request is in power. A field of 40
    // is 10.00W for a battery and 0.40A otherwise.
    const double scale = battery ? 0.25 : 0.01;
    const char *unit = battery ? "W" : "A";
    const char *what = battery ? "Power" : "Current";
    const double oper = Bits(w, 19, 10) * scale, max = Bits(w, 9, 0) * scale;
    if (!detail)
        return Compact(w, Format("%s;Oper.%s(%.2f%s);Max.%s(%.2f%s)",
                                 battery ? "Battery Type" : "Fixed and Variable Type", what, oper, unit, what, max, unit));
    Lines l = common(battery ? "Type = Battery" : "Type = Fixed and Variable");
    l.push_back(Format("  Oper.%s(%.2f%s, %03X)", what, oper, unit, Bits(w, 19, 10)));
    l.push_back(Format("  %08X ; Max.%s(%.2f%s, %03X)", w, what, max, unit, Bits(w, 9, 0)));
    return l;
}

} // namespace pdtext
