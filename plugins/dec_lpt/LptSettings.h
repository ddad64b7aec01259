#pragma once
// The LPT (EPP) decoder's settings in the host's _PLUGINCFG, reached through one accessor that
// caches the channels and writes every change straight through to the block:
//   160 assigned signals: 12 + the enabled optional ones
//   408 + 4n channels of signals 0..11 (Data0..Data7, /nWrite, /nWait, /nDStrb, /nAStrb)
//   456, 460 channels of the enabled optional signals (/nInit, /nIntr), packed in signal order
//   1688 bits 0-3 From, 4-7 To, bit 8 /nInit enabled, bit 9 /nIntr enabled, bit 12 Address
//        Table Report
//   1692 colour nibbles: 0 Read Address, 1 Write Address, 2 Read Data, 3 Write Data
//   404 flags: 0x01 stored

#include "common/plugin/PluginContract.h"

#include <cstdint>

namespace Lpt {

constexpr int kSignals = 14;
constexpr int kRequired = 12;
constexpr uint16_t kStored = 0x01;
enum Signal { kData0 = 0, kWrite = 8, kWait = 9, kDataStrobe = 10, kAddressStrobe = 11, kInit = 12, kIntr = 13 };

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
    int Color(int i) const { return int((m_cfg->dwSettings[1] >> (4 * i)) & 0xF); }
    void SetColor(int i, int index);
    uint32_t From() const { return m_cfg->dwSettings[0] & 0xF; }
    void SetFrom(uint32_t from) { m_cfg->dwSettings[0] = (m_cfg->dwSettings[0] & ~0xFu) | (from & 0xF); }
    uint32_t To() const { return (m_cfg->dwSettings[0] >> 4) & 0xF; }
    void SetTo(uint32_t to) { m_cfg->dwSettings[0] = (m_cfg->dwSettings[0] & ~0xF0u) | (to & 0xF) << 4; }
    bool AddressTableReport() const { return m_cfg->dwSettings[0] & (1u << 12); }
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
