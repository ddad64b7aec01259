// The objects of BIST, Battery_Status, Alert, Get_Country_Info, Enter_USB, EPR_Mode, Source_Info
// and Revision messages.
#include "plugins/dec_usb_pd/PdObjectLines.h"

namespace pdtext {

namespace {

// A text shown the same in both forms, behind the word in the compact one.
Lines same(uint32_t w, bool detail, const std::string &text) { return detail ? Lines{text} : Compact(w, text); }

} // namespace

// Bits 31..28 are the mode, and revision3 decides how it is named. The older reading knows modes 0
// to 8; the revision 3 one names 5, 8, 9 and 10 and calls the rest Reserved.
Lines BistObject(uint32_t w, bool detail, bool revision3)
{
    static const char *const kModes[] = {"BIST Receiver Mode",  "BIST Transmit Mode",  "Returned BIST Counters",
                                         "BIST Carrier Mode 0", "BIST Carrier Mode 1", "BIST Carrier Mode 2",
                                         "BIST Carrier Mode 3", "BIST Eye Pattern",    "BIST Test Data"};
    const uint32_t m = Bits(w, 31, 28), counter = Bits(w, 15, 0);
    if (revision3) {
        const char *name = m == 5   ? "BIST Carrier Mode"
                           : m == 8  ? "BIST Test Data"
                           : m == 9  ? "BIST Shared Test Mode Entry"
                           : m == 10 ? "BIST Shared Test Mode Exit"
                                     : "Reserved";
        if (!detail)
            return Compact(w, Format("BIST Type;%s(%u)", name, m));
        return {"Type = BIST", Format("%08X ; %s(%u)", w, name, m)};
    }
    // Must come before kModes is indexed: the table has nine entries, while the four-bit mode
    // reaches 15.
    if (m > 8)
        return detail ? Lines{"Type = BIST", Format("%08X ; Reserved", w)} : Compact(w, "BIST Type;Reserved");
    // The counter in the low half is shown for mode 2 alone, where a low half of 0010 gives
    // BISTErrorCounter(16).
    if (!detail)
        return Compact(w, m == 2 ? Format("BIST Type;%s;BISTErrorCounter(%u)", kModes[m], counter)
                                 : Format("BIST Type;%s", kModes[m]));
    Lines l{"Type = BIST", Format("%s(%u)", kModes[m], m)};
    if (m == 2)
        l.push_back(Format("%08X ; BISTErrorCounter(%u)", w, counter));
    return l;
}

Lines BatteryStatusObject(uint32_t w, bool detail)
{
    static const char *const kStates[] = {"Battery is Charging", "Battery is Discharging", "Battery is Idle",
                                          "Reserved"};
    const uint32_t raw = Bits(w, 31, 16);
    // Capacity counts tenths of a watt-hour, so 525 shows as 52.5, and five digits are enough for
    // the largest known value, 6553.4. FFFF means unknown and is caught before scaling.
    const std::string capacity = raw == 0xFFFF ? std::string("unknown") : Format("%.5g", raw * 0.1);
    // Neither present nor an invalid reference has no text of its own: say the battery is absent.
    const char *info = Bit(w, 8) ? "Invalid Battery reference"
                       : Bit(w, 9) ? kStates[Bits(w, 11, 10)]
                                   : "Battery is not present";
    if (!detail)
        return Compact(w, Format("BSDO;Battery's SOC(%s WH);Battery Info(%s)", capacity.c_str(), info));
    // The number after the state is bits 9..8 taken together: 2 for a battery that is present with
    // a valid reference, 1 or 3 for an invalid one. Bit 8 is tested first, so an invalid reference
    // hides the charging state.
    return {"BSDO", Format("Battery Present Capacity(%s WH, %04X)", capacity.c_str(), raw),
            Format("Battery Info(%s, %u)", info, Bits(w, 9, 8))};
}

Lines AlertObject(uint32_t w, bool detail)
{
    static const char *const kTypes[] = {"Battery Status Change;", "OCP event;", "OTP event;",
                                         "Operating Condition Change;", "Source Input Change Event;", "OVP event;"};
    static const char *const kExtended[] = {"Resrv", "Power state change", "Power button press",
                                            "Power button release", "Controller initiated wake"};
    std::string types;
    // Several alert bits may be set at once, so each adds its name, which brings its own
    // semicolon. 06000000 has bits 25 and 26 and gives "Battery Status Change;OCP event;"; with
    // none set the text stays empty.
    for (int bit = 25; bit <= 30; ++bit)
        if (Bit(w, bit))
            types += kTypes[bit - 25];
    const uint32_t fixed = Bits(w, 23, 20), hotSwap = Bits(w, 19, 16), ext = Bits(w, 3, 0);
    if (!detail)
        return Compact(w, "Alert:" + types + Format("Fixed Batteries(%X);Hot Swap(%X)", fixed, hotSwap));
    // The hex value is the whole byte 31..24, so it also shows bits 24 and 31, which the loop does
    // not name. NameOf covers event values 5 to 15, past the end of the table.
    return {"ADO", Format("Type of Alert(%s, %02X)", types.c_str(), Bits(w, 31, 24)), Format("Fixed Batteries(%X)", fixed),
            Format("Hot Swappable Batteries(%X)", hotSwap),
            Format("Extended Alert Event Type(%s, %X)", NameOf(kExtended, ext, "Resrv"), ext)};
}

Lines CountryObject(uint32_t w, bool detail) { return same(w, detail, Format("Country Code:%08X", w)); }

Lines EnterUsbObject(uint32_t w, bool detail)
{
    static const char *const kModes[] = {"USB2.0", "USB3.2", "USB4", "Reserved", "Reserved", "Reserved", "Reserved",
                                         "Resreved"};
    static const char *const kSpeeds[] = {"USB2.0 only", "USB3.2 Gen1", "USB3.2 Gen2 and USB4 Gen2", "USB4 Gen3",
                                          "USB4 Gen4"};
    static const char *const kTypes[] = {"Passive", "Active Re-timer", "Active Re-driver", "Optically Isolated"};
    static const char *const kCurrents[] = {"VBus Supported", "Reserved", "3A", "5A"};
    // The mode, type and current tables have an entry for every value of their fields and are
    // indexed directly. The speed table has five for a three-bit field, so NameOf turns speeds 5
    // to 7 into Reserved. 20600000 holds mode 2 and speed 3, giving USB4 and USB4 Gen3.
    const uint32_t mode = Bits(w, 30, 28), speed = Bits(w, 23, 21), type = Bits(w, 20, 19), current = Bits(w, 18, 17);
    if (!detail)
        return Compact(w, Format("EUDO;USB Mode(%s);Cable Speed(%s)", kModes[mode], NameOf(kSpeeds, speed)));
    return {"EUDO",
            Format("USB Mode(%s, %u)", kModes[mode], mode),
            Format("USB4 DRD(%u)", Bit(w, 26)),
            Format("USB3 DRD(%u)", Bit(w, 25)),
            Format("Cable Speed(%s, %u)", NameOf(kSpeeds, speed), speed),
            Format("Cable Type(%s, %u)", kTypes[type], type),
            Format("Cable Current(%s, %u)", kCurrents[current], current),
            Format("PCIe Support(%u)", Bit(w, 16)),
            Format("DP Support(%u)", Bit(w, 15)),
            Format("TBT Support(%u)", Bit(w, 14)),
            Format("Host Support(%u)", Bit(w, 13))};
}

Lines EprModeObject(uint32_t w, bool detail)
{
    static const char *const kActions[] = {"Resrv", "Enter", "Enter Ack", "Enter Succeeded", "Enter Failed", "Exit"};
    static const char *const kFailures[] = {"Unknown cause", "Cable not EPR capable", "Source not Vconn",
                                            "Source not Vconn", "Unable to enter EPR Mode", "EPR Capable bit not set"};
    const uint32_t action = Bits(w, 31, 24), data = Bits(w, 23, 16);
    // The action decides what the data byte means: a sink's PDP for Enter, a cause for Enter
    // Failed. The bound keeps the lookup inside the six causes; a higher cause, like the data of
    // other actions, prints as a bare number. 04010000 gives Enter Failed with "Cable not EPR
    // capable".
    const char *dataText = action == 1 ? "EPR Sink PDP" : action == 4 && data < 6 ? kFailures[data] : nullptr;
    const char *name = NameOf(kActions, action, "Resrv");
    return same(w, detail,
                dataText ? Format("EPRMDO: Action(%s, %02X); Data(%s, %02X)", name, action, dataText, data)
                         : Format("EPRMDO: Action(%s, %02X); Data(%02X)", name, action, data));
}

Lines SourceInfoObject(uint32_t w, bool detail)
{
    const char *type = Bit(w, 31) ? "Assured Capacity" : "Shared Capacity";
    // The compact form stops at the port type and maximum; the detail form adds the present and
    // reported values. These bytes print in hex, so 100 shows as 64.
    if (!detail)
        return Compact(w, Format("Source_Info;Port Type(%s, %u);Port Max. PDP(%02X)", type, Bit(w, 31), Bits(w, 23, 16)));
    return {"Source_Info", Format("Port Type(%s, %u)", type, Bit(w, 31)), Format("Port Max. PDP(%02X)", Bits(w, 23, 16)),
            Format("Port Present PDP(%02X)", Bits(w, 15, 8)), Format("Port Report PDP(%02X)", Bits(w, 7, 0))};
}

Lines RevisionObject(uint32_t w, bool detail)
{
    // Four digits of four bits each, taken from the upper half: 32100000 reads as Revision 3.2,
    // Version 1.0.
    return same(w, detail, Format("Revision %u.%u, Version %u.%u", Bits(w, 31, 28), Bits(w, 27, 24), Bits(w, 23, 20),
                                  Bits(w, 19, 16)));
}

} // namespace pdtext
