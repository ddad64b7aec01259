#pragma once
// The LPT (EPP) decoder's settings in the host's _PLUGINCFG, reached through one accessor that
// caches the channels and writes every change straight through to the block:
//   160 assigned signals: 12 + the enabled optional ones
//   408 + 4n channels of signals 0..11 (Data0..Data7, /nWrite, /nWait, /nDStrb, /nAStrb)
//   456, 460 channels of the enabled optional signals (/nInit, /nIntr), packed in signal order
//   the fields below: words 0 and 1 and the flags at 404

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace Lpt {

constexpr int kSignals = 14;
constexpr int kRequired = 12;
enum Signal { kData0 = 0, kWrite = 8, kWait = 9, kDataStrobe = 10, kAddressStrobe = 11, kInit = 12, kIntr = 13 };

constexpr TypedField<uint32_t> kRangeFrom{"From", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"To", 0, 4, 4, 0, 0, 6};
// Bit k: optional signal kInit + k (/nInit, /nIntr) enabled; the other two bits are cleared.
constexpr TypedField<uint32_t> kOptionalSignals{"optional signals enabled", 0, 8, 4, 0, 0, 3};
constexpr TypedField<bool> kAddressTableField{"Address Table Report", 0, 12, 1, 0};
// Read Address, Write Address, Read Data, Write Data, and four more nibbles the defaults leave.
constexpr SettingsField kColourSlots[8] = {
    {"Read Address colour", 1, 0, 4, 0},  {"Write Address colour", 1, 4, 4, 1},
    {"Read Data colour", 1, 8, 4, 2},     {"Write Data colour", 1, 12, 4, 3},
    {"colour 4", 1, 16, 4, 0, 0, 15, SettingsField::kNotDefaulted},
    {"colour 5", 1, 20, 4, 0, 0, 15, SettingsField::kNotDefaulted},
    {"colour 6", 1, 24, 4, 0, 0, 15, SettingsField::kNotDefaulted},
    {"colour 7", 1, 28, 4, 0, 0, 15, SettingsField::kNotDefaulted}};
constexpr TypedField<bool> kStoredField{"stored", kDecoderFlagsWord, 0, 1, 0, 0, 1,
                                        SettingsField::kNotDefaulted | SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {kRangeFrom,      kRangeTo,        kOptionalSignals, kAddressTableField,
                                     kColourSlots[0], kColourSlots[1], kColourSlots[2],  kColourSlots[3],
                                     kColourSlots[4], kColourSlots[5], kColourSlots[6],  kColourSlots[7],
                                     kStoredField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);
constexpr uint16_t kStored = uint16_t(kStoredField.Mask());

} // namespace Lpt

class LptSettings
{
public:
    explicit LptSettings(_PLUGINCFG *cfg);

    int32_t Channel(int n) const { return n >= 0 && n < Lpt::kSignals ? m_channels[n] : 0; }
    void SetChannel(int n, int32_t channel);
    // Signals 0..11 always count as enabled.
    bool IsEnabled(int n) const { return n >= 0 && (n < Lpt::kRequired || (n < Lpt::kSignals && m_enabled[n])); }
    void SetEnabled(int n, bool on);
    int Color(int i) const { return i >= 0 && i < 8 ? int(Lpt::kColourSlots[i].Get(m_cfg)) : 0; }
    void SetColor(int i, int index);
    uint32_t From() const { return Lpt::kRangeFrom.get(m_cfg); }
    void SetFrom(uint32_t from) { Lpt::kRangeFrom.set(m_cfg, from); }
    uint32_t To() const { return Lpt::kRangeTo.get(m_cfg); }
    void SetTo(uint32_t to) { Lpt::kRangeTo.set(m_cfg, to); }
    bool AddressTableReport() const { return Lpt::kAddressTableField.get(m_cfg); }
    void SetAddressTableReport(bool on);
    // The signal the k-th assigned input carries: k for 0..11, the first or second enabled
    // optional signal for 12 and 13, else -1.
    int SignalOfInput(int k) const { return SignalOfInput(m_cfg, k); }
    static int SignalOfInput(const _PLUGINCFG *cfg, int k);
    void SetDefaults();

private:
    void repack();

    _PLUGINCFG *m_cfg;
    int32_t m_channels[Lpt::kSignals] = {};
    bool m_enabled[Lpt::kSignals] = {};
};
