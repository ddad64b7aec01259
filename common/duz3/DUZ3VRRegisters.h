#pragma once
// The register set of one DUZ3 voltage regulator: its address, type and revision variant, the
// last power-state indicator and VID, and one description object per register address (256)
// and per telemetry index (8). The protocol-analyser module keeps one set per address; the
// decoder plug-in keeps one set of its own.

#include "common/duz3/DUZ3Register.h"

#include <cstdint>
#include <memory>

class DUZ3VRRegisters
{
public:
    static constexpr int kRegisterCount = 256;
    static constexpr int kTelemetryCount = 8;

    DUZ3VRRegisters() = default;
    DUZ3VRRegisters(const DUZ3VRRegisters &) = delete;
    DUZ3VRRegisters &operator=(const DUZ3VRRegisters &) = delete;

    // Stores the three, clears the power-state indicator and the VID and builds the register
    // objects of the revision variant with their initial values.
    void Init(int index, int type, int revision);
    // The type of the set and of every register object.
    void SetType(int type);
    // A new revision variant rebuilds the register objects, so their texts follow the revision
    // the user chose; every register keeps its value and scale (a register that one variant does
    // not describe keeps them in its default object).
    void SetRevision(int revision);
    void SetPowerState(int indicator) { m_iPowerState = indicator; }
    void SetVID(int code) { m_iVid = code; }

    int Index() const { return m_iIndex; }
    int Type() const { return m_iType; }
    int Revision() const { return m_iRevision; }
    int PowerState() const { return m_iPowerState; }
    int VID() const { return m_iVid; }

    // Null for an address of 256 or more, an index of 8 or more, or before Init.
    DUZ3Register *GetRegister(unsigned address) const;
    DUZ3Register *GetTelemetryRegister(unsigned index) const;

    // The copy contract of the register texts. The power-state text is false for a type of 2 or
    // more or an indicator of 8 or more, the VID text for a type of 2 or more or a code of 512 or
    // more.
    bool GetPowerStateText(char *out, int capacity, int *length) const;
    bool GetVIDText(char *out, int capacity, int *length) const;

    // The decoder plug-in's layout of the power-state text: the long mode names on two lines.
    void SetSplitPowerStateText(bool split) { m_bSplitPowerState = split; }
    bool SplitPowerStateText() const { return m_bSplitPowerState; }

private:
    void build(int variant);

    int32_t m_iIndex = 0;
    int32_t m_iType = 0;
    int32_t m_iRevision = 1;
    int32_t m_iPowerState = 0;
    int32_t m_iVid = 0;
    int32_t m_iBuilt = -1;   // the variant the objects were built for, -1 before Init
    bool m_bSplitPowerState = false;
    std::unique_ptr<DUZ3Register> m_registers[kRegisterCount];
    std::unique_ptr<DUZ3Register> m_telemetry[kTelemetryCount];
};
