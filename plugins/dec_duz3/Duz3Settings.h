#pragma once
// Where the DUZ3 decoder keeps its settings in the host's _PLUGINCFG, read through one accessor
// that the decoder, the labels, the report and the dialogs share.
//   404 (16-bit) SettingsFlags: 0 configured, 2 CRC verification, 3/4 set by the defaults,
//       5 display line SVD (1) or SVT (0), 6 ACK-wait check, 7 TLM-wait check, 8 init check,
//       9 clock-cycle settings accepted, 10 CRC auto-detection, 11 set by OK,
//       12-15 SettingsVersion (where SvcTimeout lives, which scale-file reader runs)
//   408/412/416 channels of SVC, SVD, SVT
//   word 0 (1688): 0-3 RangeFrom, 4-7 RangeTo, 8-13 TargetCount
//   words 1, 2 (1692, 1696): twelve colour nibbles; bits 22-23 of word 2 the old SvcTimeout
//   word 3 (1700): 0-1 SvcTimeout, 2 TargetCountEnable, 3-4 Revision
//   word 6 (1712): bit 0 switches the clock check off (the host's; nothing here writes it)
// Getters read the copies taken when the accessor was built; setters write into the block.

#include "plugins/dec_duz3/VrScaleTable.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>

class Duz3Settings
{
public:
    enum Flag : uint16_t {
        kConfigured = 1u << 0,
        kCrcVerify = 1u << 2,
        kShowSvd = 1u << 5,
        kAckWaitCheck = 1u << 6,
        kTlmWaitCheck = 1u << 7,
        kInitCheck = 1u << 8,
        kClkAccepted = 1u << 9,
        kCrcAutoDetect = 1u << 10,
        kOkWritten = 1u << 11,
    };
    static constexpr int kColourFields = 12;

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
    int RangeFrom() const { return int(m_words[0] & 0xF); }
    int RangeTo() const { return int((m_words[0] >> 4) & 0xF); }
    int TargetCount() const { return int((m_words[0] >> 8) & 0x3F); }
    int32_t SvcChannel() const { return m_channels[0]; }
    int32_t SvdChannel() const { return m_channels[1]; }
    int32_t SvtChannel() const { return m_channels[2]; }
    int Colour(int k) const;
    int SvcTimeoutChoice() const;
    bool TargetCountEnable() const { return (m_words[3] & 4) != 0; }
    int Revision() const { return int((m_words[3] >> 3) & 3); }
    int SettingsVersion() const { return m_flags >> 12; }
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
    // Channels 0, 1, 2, range 0/0, colour field k := k (field 8 := 13), flags 0x0438.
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
