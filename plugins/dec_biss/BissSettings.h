#pragma once
// cJxBiSSSettings: where the BiSS decoder keeps its configuration in the layer's settings copy,
// read through clamping getters and written by setters that touch only their own bits.
//   word 0: bits 0-3 decode start, 4-7 decode end, 8-11 mode (0 register access seen from the
//       master, 1 from the slave, 2 single-cycle data), 12-19 data length, 20-23 value type of the
//       register ID labels, 24-27 data channels - 1, 28 combine multi-turn and single-turn,
//       29 auto length, 30 sixteen register columns
//   word 1: colour slots 0-7, four bits each; word 2: bits 0-3 colour slot 8, 4-9 the detected
//       data length, 24-30 the SLO sampling phase's magnitude in samples, 31 its sign
//   words 3-8: single-turn bits, CRC width, CRC polynomial, CRC start value, alignment, protocol
//       (0 BiSS-C, 1 BiSS-B)
//   channel map entries 0 (MA) and 1 (SLO); the option word (+404) holds the settings version:
//       bit 0 valid, the version above it (4, so that current settings read 9)

#include "plugins/framework/export/ExportLayer.h"

#include <cstdint>

namespace Biss {

enum Mode : int { kMasterView = 0, kSlaveView = 1, kSingleCycle = 2 };
enum Protocol : int { kBissC = 0, kBissB = 1 };
enum Slot : int { kSlotAck = 0, kSlotStart, kSlotCds, kSlotData, kSlotFlag, kSlotDataCrc, kSlotStop, kSlotRead, kSlotWrite };
constexpr int kSlots = 9;
constexpr uint16_t kVersionWord = 9; // version 4, valid
constexpr int kMaxPhase = 63;

} // namespace Biss

class cJxBiSSSettings
{
public:
    explicit cJxBiSSSettings(PluginSettingsV2 *settings) : m_s(settings) {}

    PluginSettingsV2 &Raw() const { return *m_s; }

    int DecodeStart() const { return int(w(0) & 0xF); }
    int DecodeEnd() const { return int((w(0) >> 4) & 0xF); }
    int Mode() const { return int((w(0) >> 8) & 0xF); }
    int DataLength() const { return int((w(0) >> 12) & 0xFF); }
    int ValueType() const { return int((w(0) >> 20) & 0xF); }
    int DataChannels() const { return int((w(0) >> 24) & 0xF); }
    bool Combine() const { return (w(0) >> 28) & 1; }
    bool Auto() const { return (w(0) >> 29) & 1; }
    int RegisterColumns() const { return ((w(0) >> 30) & 1) ? 16 : 8; }
    int DetectedLength() const { return int((w(2) >> 4) & 0x3F); }
    int EffectiveDataLength() const;
    int Alignment() const;
    int PositionBits() const;
    int SingleTurnBits() const { return int32_t(w(3)); }
    int MultiTurnBits() const;
    int CrcWidth() const;
    uint32_t CrcMask() const { return (1u << CrcWidth()) - 1; }
    uint32_t CrcPolynomial() const { return w(5); }
    uint32_t CrcInitial() const { return w(6); }
    // The CRC a register mode uses (4, 0x13, 0), else the configured one: what the dialog shows.
    int RegisterAwareCrcWidth() const;
    uint32_t RegisterAwareCrcPolynomial() const;
    uint32_t RegisterAwareCrcInitial() const;
    int Protocol() const { return w(8) <= 1 ? int(w(8)) : Biss::kBissC; }
    int ColourSlot(int slot) const;
    int SloPhase() const;
    int Channel(int input) const;
    uint16_t Version() const { return m_s->wDecoderFlags; }

    void SetDecodeStart(int v) { field(0, 0, 4, uint32_t(v)); }
    void SetDecodeEnd(int v) { field(0, 4, 4, uint32_t(v)); }
    void SetMode(int v) { field(0, 8, 4, uint32_t(v)); }
    void SetDataLength(int v) { field(0, 12, 8, uint32_t(v)); }
    void SetValueType(int v) { field(0, 20, 4, uint32_t(v)); }
    void SetDataChannels(int v) { field(0, 24, 4, uint32_t(v)); }
    void SetCombine(bool on) { field(0, 28, 1, on); }
    void SetAuto(bool on) { field(0, 29, 1, on); }
    void SetRegisterColumns(int count) { field(0, 30, 1, count > 15); }
    void SetDetectedLength(int v) { field(2, 4, 6, uint32_t(v)); }
    void SetSingleTurnBits(int v) { m_s->dwSettings[3] = uint32_t(v); }
    void SetCrcWidth(int v) { m_s->dwSettings[4] = uint32_t(v); }
    void SetCrcPolynomial(uint32_t v) { m_s->dwSettings[5] = v; }
    void SetCrcInitial(uint32_t v) { m_s->dwSettings[6] = v; }
    void SetAlignment(int v) { m_s->dwSettings[7] = uint32_t(v); }
    void SetProtocol(int v) { m_s->dwSettings[8] = uint32_t(v); }
    void SetColourSlot(int slot, int colour);
    void SetSloPhase(int samples);
    void SetChannel(int input, int channel);
    void SetVersion(uint16_t word) { m_s->wDecoderFlags = word; }

    void SetDefaults();
    // Settings of an older version brought to the current one; invalid ones replaced by the
    // defaults.
    void Upgrade();

private:
    uint32_t w(int k) const { return m_s->dwSettings[k]; }
    void field(int word, int shift, int bits, uint32_t value)
    {
        const uint32_t mask = ((1u << bits) - 1) << shift;
        m_s->dwSettings[word] = (m_s->dwSettings[word] & ~mask) | ((value << shift) & mask);
    }

    PluginSettingsV2 *m_s;
};
