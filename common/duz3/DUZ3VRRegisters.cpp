/*
 * Holds one object per register address and per telemetry index and keeps them matched to the
 * regulator's type and revision variant. Init empties both arrays and builds every slot afresh; a
 * change of variant runs the same build over the live objects, which hands their values and scales
 * on. A type change only updates the objects in place. The power-state and VID texts do not use
 * the objects: they are composed on each call from the stored indicator, code and type.
 */
#include "common/duz3/DUZ3VRRegisters.h"

#include <cstdio>
#include <cstring>

namespace {

// Revision variants 0 and 1 are described; any other stored value reads as variant 1, the one
// a new set starts with.
int duz3Variant(int revision) { return revision == 0 ? 0 : 1; }

// Start value of a register with no earlier object. Build asks for it only when the slot is empty,
// so a revision change does not bring these values back.
int duz3InitialValue(unsigned address)
{
    switch (address) {
    case 33: return 0x0A;
    case 42: return 0x8C;
    case 43: return 0xA5;
    case 44: return 0x66;
    case 45: return 0x11;
    default: return 0;
    }
}

// Here n leaves out the terminator, so a text of 19 characters needs a capacity of 20. A capacity
// of zero or less is refused too.
bool duz3CopySetText(const char *text, char *out, int capacity, int *length)
{
    const int n = int(std::strlen(text));
    if (!out || n >= capacity)
        return false;
    std::memcpy(out, text, size_t(n) + 1);
    if (length)
        *length = n;
    return true;
}

} // namespace

void DUZ3VRRegisters::build(int variant)
{
    for (unsigned a = 0; a < unsigned(kRegisterCount); ++a) {
        const DUZ3Register *old = m_registers[a].get();
        auto made = DUZ3MakeRegister(a, variant, m_iType, old ? old->Value() : duz3InitialValue(a));
        // The factory takes no scale, so it is copied separately; without this a scaled register
        // would fall back to a range of 0 to 0.
        if (old)
            made->SetScale(old->ScaleMinimum(), old->ScaleMaximum(), old->Decimals());
        // The assignment destroys the old object, so everything needed from it must be read before
        // this line.
        m_registers[a] = std::move(made);
    }
    for (unsigned i = 0; i < unsigned(kTelemetryCount); ++i) {
        const DUZ3Register *old = m_telemetry[i].get();
        auto made = DUZ3MakeTelemetryRegister(i, variant, m_iType, old ? old->Value() : 0);
        if (old)
            made->SetScale(old->ScaleMinimum(), old->ScaleMaximum(), old->Decimals());
        m_telemetry[i] = std::move(made);
    }
    m_iBuilt = variant;
}

void DUZ3VRRegisters::Init(int index, int type, int revision)
{
    m_iIndex = index;
    m_iType = type;
    m_iRevision = revision;
    m_iPowerState = 0;
    m_iVid = 0;
    // Emptied slots make build use the initial values; otherwise a second Init would carry over
    // the values of the previous use.
    for (auto &r : m_registers)
        r.reset();
    for (auto &r : m_telemetry)
        r.reset();
    build(duz3Variant(revision));
}

void DUZ3VRRegisters::SetType(int type)
{
    m_iType = type;
    for (auto &r : m_registers)
        if (r)
            r->SetType(type);
    for (auto &r : m_telemetry)
        if (r)
            r->SetType(type);
}

void DUZ3VRRegisters::SetRevision(int revision)
{
    // The number is stored as given, but only a change between variants rebuilds. Before Init
    // nothing is built. A rebuild replaces every object, so pointers from GetRegister or
    // GetTelemetryRegister taken earlier dangle.
    m_iRevision = revision;
    if (m_iBuilt >= 0 && m_iBuilt != duz3Variant(revision))
        build(duz3Variant(revision));
}

DUZ3Register *DUZ3VRRegisters::GetRegister(unsigned address) const
{
    return address < unsigned(kRegisterCount) ? m_registers[address].get() : nullptr;
}

DUZ3Register *DUZ3VRRegisters::GetTelemetryRegister(unsigned index) const
{
    return index < unsigned(kTelemetryCount) ? m_telemetry[index].get() : nullptr;
}

bool DUZ3VRRegisters::GetPowerStateText(char *out, int capacity, int *length) const
{
    struct Mode
    {
        const char *whole;   // the one-line name
        const char *first;   // the two-line layout: the first part and the rest, or null
        const char *rest;
    };
    static const Mode kType1[8] = {
        {"Full Phase Count", nullptr, nullptr},
        {"Phase Count 1st Level", nullptr, nullptr},
        {"Phase Count 2nd Level", nullptr, nullptr},
        {"Single Phase Operation Active Diode Emulation", "Single Phase Operation", "+ Active Diode Emulation"},
        {"Single Phase Operation Passive Diode Emulation", "Single Phase Operation", "+ Passive Diode Emulation"},
        {"Reserved", nullptr, nullptr},
        {"Power down to 0 V", nullptr, nullptr},
        {"Automated Phase Shedding Active Diode Emulation", "Automated Phase Shedding", "+ Active Diode Emulation"}};
    static const Mode kType2[8] = {
        {"Force CCM", nullptr, nullptr},
        {"Not Supported", nullptr, nullptr},
        {"Not Supported", nullptr, nullptr},
        {"Single Phase Operation Active Dode Emulation", "Single Phase Operation", "+ Active Dode Emulation"},
        {"Not Supported", nullptr, nullptr},
        {"Reserved", nullptr, nullptr},
        {"Power down to 0 V", nullptr, nullptr},
        {"Not Supported", nullptr, nullptr}};
    // Both numbers index the tables below, so negative ones are refused as well.
    if (m_iType < 0 || m_iType >= 2 || m_iPowerState < 0 || m_iPowerState >= 8)
        return false;
    // Choose between the tables as pointers: a conditional over two arrays may copy them.
    const Mode *modes = m_iType == 0 ? &kType1[0] : &kType2[0];
    const Mode &mode = modes[m_iPowerState];
    char name[64];
    // The width of 25 right-aligns the second line: "+ Passive Diode Emulation" fills it exactly,
    // while "+ Active Diode Emulation" has 24 characters and gets one leading space.
    if (m_bSplitPowerState && mode.first)
        std::snprintf(name, sizeof name, "%s\n%25s", mode.first, mode.rest);
    else
        std::snprintf(name, sizeof name, "%s", mode.whole);
    char text[128];
    std::snprintf(text, sizeof text, "Type %d\nPower State Indicator:%Xh\n%s", m_iType + 1, unsigned(m_iPowerState),
                  name);
    return duz3CopySetText(text, out, capacity, length);
}

bool DUZ3VRRegisters::GetVIDText(char *out, int capacity, int *length) const
{
    if (m_iType < 0 || m_iType >= 2 || m_iVid < 0 || m_iVid >= 512)
        return false;
    char volts[32];
    // Code 0 means off, so the voltage steps count from code 1: for type 0 code 1 gives 0.250 V
    // and code 511 gives 510 * 0.005 + 0.25 = 2.800 V.
    if (m_iVid == 0)
        std::snprintf(volts, sizeof volts, "OFF");
    else if (m_iType == 0)
        std::snprintf(volts, sizeof volts, "%.3fV", (m_iVid - 1) * 0.005 + 0.25);
    else
        std::snprintf(volts, sizeof volts, "%.3fV", (m_iVid - 1) * 0.01 + 0.5);
    char text[64];
    std::snprintf(text, sizeof text, "Type%d VID:%03Xh(%s)", m_iType + 1, unsigned(m_iVid), volts);
    return duz3CopySetText(text, out, capacity, length);
}
