#pragma once
// cJxBiSSSettings: where the BiSS decoder keeps its configuration in the layer's settings copy,
// read through clamping getters and written by setters that touch only their own bits: the fields
// below (words 0-8 and the option word at +404, which holds the settings version), and the
// channel map entries 0 (MA) and 1 (SLO).

#include "plugins/framework/export/ExportLayer.h"
#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace Biss {

enum Mode : int { kMasterView = 0, kSlaveView = 1, kSingleCycle = 2 };
enum Protocol : int { kBissC = 0, kBissB = 1 };
enum Slot : int { kSlotAck = 0, kSlotStart, kSlotCds, kSlotData, kSlotFlag, kSlotDataCrc, kSlotStop, kSlotRead, kSlotWrite };
constexpr int kSlots = 9;
constexpr int kMaxPhase = 63;

constexpr TypedField<uint32_t> kDecodeStart{"decode start", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kDecodeEnd{"decode end", 0, 4, 4, 0, 0, 6};
// 0 register access seen from the master, 1 from the slave, 2 single-cycle data.
constexpr TypedField<uint32_t> kModeField{"mode", 0, 8, 4, kSingleCycle, 0, 2};
constexpr TypedField<uint32_t> kDataLengthField{"data length", 0, 12, 8, 12};
constexpr TypedField<uint32_t> kValueTypeField{"value type of the register ID labels", 0, 20, 4, 0, 0, 3};
constexpr TypedField<uint32_t> kDataChannelsField{"data channels - 1", 0, 24, 4, 0, 0, 7};
constexpr TypedField<bool> kCombineField{"combine multi-turn and single-turn", 0, 28, 1, 0};
constexpr TypedField<bool> kAutoField{"auto length", 0, 29, 1, 1};
constexpr TypedField<bool> kSixteenColumns{"sixteen register columns", 0, 30, 1, 0};
// Colour slots 0-7 in word 1, slot 8 in word 2.
constexpr SettingsField kColourSlots[kSlots] = {
    {"ACK colour", 1, 0, 4, 0},       {"Start colour", 1, 4, 4, 0}, {"CDS colour", 1, 8, 4, 2},
    {"data colour", 1, 12, 4, 5},     {"flag colour", 1, 16, 4, 5}, {"data CRC colour", 1, 20, 4, 5},
    {"Stop colour", 1, 24, 4, 0},     {"read colour", 1, 28, 4, 7}, {"write colour", 2, 0, 4, 13}};
constexpr TypedField<uint32_t> kDetectedLengthField{"detected data length", 2, 4, 6, 0};
constexpr TypedField<uint32_t> kSloMagnitude{"SLO sampling phase in samples", 2, 24, 7, 0, 0, kMaxPhase};
constexpr TypedField<bool> kSloNegative{"SLO sampling phase negative", 2, 31, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kSingleTurnField{"single-turn bits", 3, 0, 32, 8, 1, 64, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kCrcWidthField{"CRC width", 4, 0, 32, 6, 1, 16};
constexpr TypedField<uint32_t> kCrcPolynomialField{"CRC polynomial", 5, 0, 32, 0x43};
constexpr TypedField<uint32_t> kCrcInitialField{"CRC start value", 6, 0, 32, 0};
constexpr TypedField<uint32_t> kAlignmentField{"alignment", 7, 0, 32, 0, 0, 63, SettingsField::kDialogDerived};
// 0 BiSS-C, 1 BiSS-B.
// The dialog keeps the alignment and the single-turn bits inside the data length.
constexpr TypedField<uint32_t> kProtocolField{"protocol", 8, 0, 32, kBissC, 0, 1};
// The dialog stores the current version, valid.
constexpr TypedField<bool> kValidField{"settings valid", kDecoderFlagsWord, 0, 1, 1, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kVersionField{"settings version", kDecoderFlagsWord, 1, 15, 4, 0, 4,
                                            SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    kDecodeStart,     kDecodeEnd,     kModeField,     kDataLengthField, kValueTypeField,     kDataChannelsField,
    kCombineField,    kAutoField,     kSixteenColumns, kColourSlots[0], kColourSlots[1],     kColourSlots[2],
    kColourSlots[3],  kColourSlots[4], kColourSlots[5], kColourSlots[6], kColourSlots[7],    kColourSlots[8],
    kDetectedLengthField, kSloMagnitude, kSloNegative, kSingleTurnField, kCrcWidthField,     kCrcPolynomialField,
    kCrcInitialField, kAlignmentField, kProtocolField, kValidField,      kVersionField};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);

constexpr uint16_t kVersionWord = uint16_t(DefaultWord(kFields, kDecoderFlagsWord)); // version 4, valid
static_assert(kVersionWord == 9);

} // namespace Biss

class cJxBiSSSettings
{
public:
    explicit cJxBiSSSettings(PluginSettingsV2 *settings) : m_s(settings) {}

    PluginSettingsV2 &Raw() const { return *m_s; }

    int DecodeStart() const { return int(Biss::kDecodeStart.get(m_s)); }
    int DecodeEnd() const { return int(Biss::kDecodeEnd.get(m_s)); }
    int Mode() const { return int(Biss::kModeField.get(m_s)); }
    int DataLength() const { return int(Biss::kDataLengthField.get(m_s)); }
    int ValueType() const { return int(Biss::kValueTypeField.get(m_s)); }
    int DataChannels() const { return int(Biss::kDataChannelsField.get(m_s)); }
    bool Combine() const { return Biss::kCombineField.get(m_s); }
    bool Auto() const { return Biss::kAutoField.get(m_s); }
    int RegisterColumns() const { return Biss::kSixteenColumns.get(m_s) ? 16 : 8; }
    int DetectedLength() const { return int(Biss::kDetectedLengthField.get(m_s)); }
    int EffectiveDataLength() const;
    int Alignment() const;
    int PositionBits() const;
    // Word 3 held to 0 .. 64 (0: the whole position word is multi-turn; a data word holds at
    // most 64 bits): a stored word reads as no count of its own, whatever a file holds.
    int SingleTurnBits() const;
    int MultiTurnBits() const;
    int CrcWidth() const;
    uint32_t CrcMask() const { return (1u << CrcWidth()) - 1; }
    uint32_t CrcPolynomial() const { return Biss::kCrcPolynomialField.get(m_s); }
    uint32_t CrcInitial() const { return Biss::kCrcInitialField.get(m_s); }
    // The CRC a register mode uses (4, 0x13, 0), else the configured one: what the dialog shows.
    int RegisterAwareCrcWidth() const;
    uint32_t RegisterAwareCrcPolynomial() const;
    uint32_t RegisterAwareCrcInitial() const;
    int Protocol() const
    {
        const uint32_t p = Biss::kProtocolField.get(m_s);
        return p <= 1 ? int(p) : Biss::kBissC;
    }
    int ColourSlot(int slot) const;
    int SloPhase() const;
    int Channel(int input) const;
    uint16_t Version() const { return m_s->wDecoderFlags; }

    void SetDecodeStart(int v) { Biss::kDecodeStart.set(m_s, uint32_t(v)); }
    void SetDecodeEnd(int v) { Biss::kDecodeEnd.set(m_s, uint32_t(v)); }
    void SetMode(int v) { Biss::kModeField.set(m_s, uint32_t(v)); }
    void SetDataLength(int v) { Biss::kDataLengthField.set(m_s, uint32_t(v)); }
    void SetValueType(int v) { Biss::kValueTypeField.set(m_s, uint32_t(v)); }
    void SetDataChannels(int v) { Biss::kDataChannelsField.set(m_s, uint32_t(v)); }
    void SetCombine(bool on) { Biss::kCombineField.set(m_s, on); }
    void SetAuto(bool on) { Biss::kAutoField.set(m_s, on); }
    void SetRegisterColumns(int count) { Biss::kSixteenColumns.set(m_s, count > 15); }
    void SetDetectedLength(int v) { Biss::kDetectedLengthField.set(m_s, uint32_t(v)); }
    void SetSingleTurnBits(int v) { Biss::kSingleTurnField.set(m_s, uint32_t(v)); }
    void SetCrcWidth(int v) { Biss::kCrcWidthField.set(m_s, uint32_t(v)); }
    void SetCrcPolynomial(uint32_t v) { Biss::kCrcPolynomialField.set(m_s, v); }
    void SetCrcInitial(uint32_t v) { Biss::kCrcInitialField.set(m_s, v); }
    void SetAlignment(int v) { Biss::kAlignmentField.set(m_s, uint32_t(v)); }
    void SetProtocol(int v) { Biss::kProtocolField.set(m_s, uint32_t(v)); }
    void SetColourSlot(int slot, int colour);
    void SetSloPhase(int samples);
    void SetChannel(int input, int channel);
    void SetVersion(uint16_t word) { m_s->wDecoderFlags = word; }

    void SetDefaults();
    // Settings of an older version brought to the current one; invalid ones replaced by the
    // defaults.
    void Upgrade();

private:

    PluginSettingsV2 *m_s;
};
