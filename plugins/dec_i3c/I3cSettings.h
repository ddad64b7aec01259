#pragma once
// Where the MIPI I3C plug-in keeps its settings in the layer's settings copy: the channels, the
// frame decoder's fields (the option halfword, the decode range, the ten colour slots, the report
// options and the start mode), the device entries of decoder words 4-31, and the defaults.

#include "plugins/framework/engines/i3c/I3cAnalysis.h"

#include <cstdint>

namespace i3c {

constexpr int kColourSlots = kColourSlotCount;

constexpr SettingsField kFields[] = {
    kConfirmedField, kDdr5Field, kOldI2cField, kMctpField, kPecField, kOldDdrField, kPdtField, kThermalField,
    kDriveLaneField, kDirectionLaneField, kMarkActivityField, kLayoutField, kRangeFrom, kRangeTo, kMipiDebugField,
    kCccDetailField, kTernaryField, kDialogField, kModeField, kCustomField, kDeviceCountField, kColourSlotField[0],
    kColourSlotField[1], kColourSlotField[2], kColourSlotField[3], kColourSlotField[4], kColourSlotField[5],
    kColourSlotField[6], kColourSlotField[7], kColourSlotField[8], kColourSlotField[9]};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

class SettingsView
{
public:
    explicit SettingsView(PluginSettingsV2 *s) : m_s(s) {}
    uint32_t GetStartSelection() const { return kRangeFrom.get(m_s); }
    void SetStartSelection(uint32_t v) { kRangeFrom.set(m_s, v); }
    uint32_t GetEndSelection() const { return kRangeTo.get(m_s); }
    void SetEndSelection(uint32_t v) { kRangeTo.set(m_s, v); }
    int GetSclChannel() const { return m_s->iChannelMap[0]; }
    void SetSclChannel(int v) { m_s->iChannelMap[0] = v; }
    int GetSdaChannel() const { return m_s->iChannelMap[1]; }
    void SetSdaChannel(int v) { m_s->iChannelMap[1] = v; }
    int GetColorIndex(int slot) const;
    void SetColorIndex(int slot, int v);
    void ResetDefaults();

private:
    PluginSettingsV2 *m_s;
};

// The same words read from a host block (the dialog works on one).
int ColourSlotOf(const _PLUGINCFG *cfg, int slot);

} // namespace i3c
