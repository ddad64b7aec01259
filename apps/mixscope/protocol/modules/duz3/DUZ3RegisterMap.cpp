#include "apps/mixscope/protocol/modules/duz3/DUZ3RegisterMap.h"

#include <cstdio>
#include <cstring>

namespace {

const char *const kType1Modes[8] = {"Full Phase Count",
                                    "Phase Count 1st Level",
                                    "Phase Count 2nd Level",
                                    "Single Phase Operation Active Diode Emulation",
                                    "Single Phase Operation Passive Diode Emulation",
                                    "Reserved",
                                    "Power down to 0 V",
                                    "Automated Phase Shedding Active Diode Emulation"};
const char *const kType2Modes[8] = {"Force CCM",        "Not Supported", "Not Supported",
                                    "Single Phase Operation Active Dode Emulation",
                                    "Not Supported",    "Reserved",      "Power down to 0 V",
                                    "Not Supported"};

bool copyText(const char *text, char *out, int capacity, int *length)
{
    const int n = int(std::strlen(text));
    if (length)
        *length = n;
    if (out && n < capacity)
        std::memcpy(out, text, size_t(n) + 1);
    return true;
}

} // namespace

void DUZ3VRRegisters::Init(int index, int type, int revision)
{
    m_iIndex = index;
    m_iType = type;
    m_iRevision = revision;
    m_iPowerState = 0;
    m_iVid = 0;
}

bool DUZ3VRRegisters::GetPowerStateText(char *out, int capacity, int *length) const
{
    if (m_iType < 0 || m_iType >= 2 || m_iPowerState < 0 || m_iPowerState >= 8)
        return false;
    char text[160];
    std::snprintf(text, sizeof text, "Type %d\nPower State Indicator:%Xh\n%s", m_iType + 1, unsigned(m_iPowerState),
                  (m_iType == 0 ? kType1Modes : kType2Modes)[m_iPowerState]);
    return copyText(text, out, capacity, length);
}

bool DUZ3VRRegisters::GetVIDText(char *out, int capacity, int *length) const
{
    if (m_iType < 0 || m_iType >= 2 || m_iVid < 0 || m_iVid >= 512)
        return false;
    char volts[32];
    if (m_iVid == 0)
        std::snprintf(volts, sizeof volts, "OFF");
    else if (m_iType == 0)
        std::snprintf(volts, sizeof volts, "%.3fV", (m_iVid - 1) * 0.005 + 0.25);
    else
        std::snprintf(volts, sizeof volts, "%.3fV", (m_iVid - 1) * 0.01 + 0.5);
    char text[64];
    std::snprintf(text, sizeof text, "Type%d VID:%03Xh(%s)", m_iType + 1, unsigned(m_iVid), volts);
    return copyText(text, out, capacity, length);
}

DUZ3RegisterMap::DUZ3RegisterMap()
{
    for (int i = 0; i < kVrCount; ++i)
        m_sets[i].Init(i, 0, 1);
}

DUZ3VRRegisters *DUZ3RegisterMap::GetVR(unsigned address) { return address < kVrCount ? &m_sets[address] : nullptr; }

void DUZ3RegisterMap::SetRevision(int revision)
{
    QMutexLocker guard(&m_lock);
    m_iRevision.store(revision, std::memory_order_relaxed);
    for (DUZ3VRRegisters &set : m_sets)
        set.SetRevision(revision);
}
