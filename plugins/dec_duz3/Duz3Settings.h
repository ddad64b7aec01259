#pragma once
// Where the DUZ3 decoder keeps its settings in the host's _PLUGINCFG, read through one accessor
// that the decoder, the labels, the report and the dialogs share.
//   the fields below: SettingsFlags (404), words 0-3
//   408/412/416 channels of SVC, SVD, SVT
//   word 6 (1712): bit 0 switches the clock check off (the host's; nothing here writes it)
// Getters read the copies taken when the accessor was built; setters write into the block.

#include "plugins/dec_duz3/VrScaleTable.h"

#include "plugins/framework/settings/SettingsField.h"

#include <cstdint>

namespace Duz3Fields {

constexpr TypedField<uint32_t> kRangeFrom{"RangeFrom", 0, 0, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kRangeTo{"RangeTo", 0, 4, 4, 0, 0, 6};
constexpr TypedField<uint32_t> kTargetCount{"TargetCount", 0, 8, 6, 1, 1, 63};
constexpr int kColourCount = 12;
constexpr SettingsField kColourSlots[kColourCount] = {
    {"colour 0", 1, 0, 4, 0},  {"colour 1", 1, 4, 4, 1},   {"colour 2", 1, 8, 4, 2},   {"colour 3", 1, 12, 4, 3},
    {"colour 4", 1, 16, 4, 4}, {"colour 5", 1, 20, 4, 5},  {"colour 6", 1, 24, 4, 6},  {"colour 7", 1, 28, 4, 7},
    {"colour 8", 2, 0, 4, 13}, {"colour 9", 2, 4, 4, 9},   {"colour 10", 2, 8, 4, 10}, {"colour 11", 2, 12, 4, 11}};
// SvcTimeout before settings version 2.
constexpr TypedField<uint32_t> kOldSvcTimeout{"old SvcTimeout", 2, 22, 2, 0, 0, 3, SettingsField::kNotDefaulted};
constexpr TypedField<uint32_t> kSvcTimeout{"SvcTimeout", 3, 0, 2, 0, 0, 3, SettingsField::kNotDefaulted};
constexpr TypedField<bool> kTargetCountEnable{"TargetCountEnable", 3, 2, 1, 0};
constexpr TypedField<uint32_t> kRevision{"Revision", 3, 3, 2, 1, 0, 1};
// The dialog sets the marks of a stored block and the settings version on every OK.
constexpr TypedField<bool> kConfiguredFlag{"configured", kDecoderFlagsWord, 0, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<bool> kUnusedFlag{"not used, cleared by the defaults", kDecoderFlagsWord, 1, 1, 0};
constexpr TypedField<bool> kCrcVerifyFlag{"CRC verification", kDecoderFlagsWord, 2, 1, 0, 0, 1, SettingsField::kDialogDerived};
constexpr TypedField<uint32_t> kDefaultsMark{"set by the defaults", kDecoderFlagsWord, 3, 2, 3};
// Display line SVD (1) or SVT (0).
constexpr TypedField<bool> kShowSvdFlag{"display line SVD", kDecoderFlagsWord, 5, 1, 1};
constexpr TypedField<bool> kAckWaitFlag{"ACK-wait check", kDecoderFlagsWord, 6, 1, 0};
constexpr TypedField<bool> kTlmWaitFlag{"TLM-wait check", kDecoderFlagsWord, 7, 1, 0};
constexpr TypedField<bool> kInitCheckFlag{"init check", kDecoderFlagsWord, 8, 1, 0};
constexpr TypedField<bool> kClkAcceptedFlag{"clock-cycle settings accepted", kDecoderFlagsWord, 9, 1, 0};
constexpr TypedField<bool> kCrcAutoFlag{"CRC auto-detection", kDecoderFlagsWord, 10, 1, 1};
constexpr TypedField<bool> kOkWrittenFlag{"set by OK", kDecoderFlagsWord, 11, 1, 0, 0, 1, SettingsField::kDialogDerived};
// Where SvcTimeout lives, which scale-file reader runs.
constexpr TypedField<uint32_t> kSettingsVersion{"SettingsVersion", kDecoderFlagsWord, 12, 4, 2, 0, 15, SettingsField::kDialogDerived};
constexpr SettingsField kFields[] = {
    kRangeFrom,      kRangeTo,        kTargetCount,    kColourSlots[0], kColourSlots[1],  kColourSlots[2],
    kColourSlots[3], kColourSlots[4], kColourSlots[5], kColourSlots[6], kColourSlots[7],  kColourSlots[8],
    kColourSlots[9], kColourSlots[10], kColourSlots[11], kOldSvcTimeout, kSvcTimeout,     kTargetCountEnable,
    kRevision,       kConfiguredFlag, kUnusedFlag,     kCrcVerifyFlag,  kDefaultsMark,    kShowSvdFlag,
    kAckWaitFlag,    kTlmWaitFlag,    kInitCheckFlag,  kClkAcceptedFlag, kCrcAutoFlag,    kOkWrittenFlag,
    kSettingsVersion};
constexpr FieldTable kFieldTable = MakeFieldTable(kFields);
static_assert(DefaultWord(kFields, kDecoderFlagsWord) == 0x2438);

} // namespace Duz3Fields

class Duz3Settings
{
public:
    enum Flag : uint16_t {
        kConfigured = uint16_t(Duz3Fields::kConfiguredFlag.Mask()),
        kCrcVerify = uint16_t(Duz3Fields::kCrcVerifyFlag.Mask()),
        kShowSvd = uint16_t(Duz3Fields::kShowSvdFlag.Mask()),
        kAckWaitCheck = uint16_t(Duz3Fields::kAckWaitFlag.Mask()),
        kTlmWaitCheck = uint16_t(Duz3Fields::kTlmWaitFlag.Mask()),
        kInitCheck = uint16_t(Duz3Fields::kInitCheckFlag.Mask()),
        kClkAccepted = uint16_t(Duz3Fields::kClkAcceptedFlag.Mask()),
        kCrcAutoDetect = uint16_t(Duz3Fields::kCrcAutoFlag.Mask()),
        kOkWritten = uint16_t(Duz3Fields::kOkWrittenFlag.Mask()),
    };
    static constexpr int kColourFields = Duz3Fields::kColourCount;

    Duz3Settings() = default;
    explicit Duz3Settings(_PLUGINCFG *cfg) { Build(cfg); }
    // Keeps the block and takes the copies.
    void Build(_PLUGINCFG *cfg);
    // Takes the copies again without keeping the block (labels: no setter may be used).
    void Refresh(const _PLUGINCFG *cfg);

    uint32_t ChannelCount() const { return m_channelCount; }
    uint16_t SettingsFlags() const { return m_flags; }
    bool Flag(uint16_t bit) const { return (m_flags & bit) != 0; }
    uint32_t Word(int n) const { return m_words[n]; }
    int RangeFrom() const { return int(Duz3Fields::kRangeFrom.From(m_words[0])); }
    int RangeTo() const { return int(Duz3Fields::kRangeTo.From(m_words[0])); }
    int TargetCount() const { return int(Duz3Fields::kTargetCount.From(m_words[0])); }
    int32_t SvcChannel() const { return m_channels[0]; }
    int32_t SvdChannel() const { return m_channels[1]; }
    int32_t SvtChannel() const { return m_channels[2]; }
    int Colour(int k) const;
    int SvcTimeoutChoice() const;
    bool TargetCountEnable() const { return Duz3Fields::kTargetCountEnable.from(m_words[3]); }
    int Revision() const { return int(Duz3Fields::kRevision.From(m_words[3])); }
    int SettingsVersion() const { return int(Duz3Fields::kSettingsVersion.From(m_flags)); }
    bool SvdShown() const { return Flag(kShowSvd); }
    bool SvtShown() const { return !Flag(kShowSvd); }

    void SetRangeFrom(int v);
    void SetRangeTo(int v);
    void SetTargetCount(int v);
    void SetChannels(int32_t svc, int32_t svd, int32_t svt);
    void SetColour(int k, int v);
    void SetSvcTimeout(int v);
    void SetTargetCountEnable(bool on);
    void SetRevision(int v);
    void SetSettingsVersion(int v);
    void SetConfigured();
    void SetFlag(uint16_t bit, bool on);
    void SetSvdShown(bool on) { SetFlag(kShowSvd, on); }
    void SetSvtShown(bool on) { SetFlag(kShowSvd, !on); }
    void SetFlagsWord(uint16_t flags);
    // Channels 0, 1, 2 and the table's defaults (the SvcTimeout words stay).
    void ResetDecoderWords();

    // The scale entry of a VR address: slot 0 for an address above 6.
    const VrScaleEntry &Entry(int address) const;
    int VrType(int address) const { return Entry(address).vrType; }
    VrScaleTable &ScaleTable() { return m_table; }
    const VrScaleTable &ScaleTable() const { return m_table; }
    _PLUGINCFG *Block() const { return m_cfg; }

private:
    uint32_t m_channelCount = 0;
    int32_t m_dlgResult = 0;
    uint32_t m_lineCount = 0;
    uint16_t m_flags = 0;
    uint32_t m_words[4] = {};
    int32_t m_channels[3] = {0, 1, 2};
    _PLUGINCFG *m_cfg = nullptr;
    VrScaleTable m_table;
};
