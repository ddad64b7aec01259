#pragma once
// The DUZ3 module's parameter set: its 4776-byte parameter block (the common header, the SVC,
// SVD and SVT channels, the trigger-packet condition, the error triggers and decode options,
// the clock-count checks and the per-regulator type and scale tables), the conversion of blocks
// stored in the earlier layout, the firmware block of the instrument's DUZ3 trigger engine and
// the two-port hardware configuration block.

#include "apps/mixscope/protocol/params/cProtocolParam.h"

#include <cstdint>

namespace DUZ3ParamBlock {
constexpr int kSize = 4776;
constexpr uint32_t kProtocolId = 2520;
constexpr int kTrigType = 36;
constexpr int kHeaderFlag = 8;            // byte: the summary reports whether it is set
constexpr int kLayoutVersion = 14;        // byte: 0 earlier layout, 16 and above the current records
constexpr uint8_t kCurrentRecords = 16;
constexpr int kSvcChannel = 412;          // i32
constexpr int kSvdChannel = 416;          // i32
constexpr int kSvtChannel = 420;          // i32
constexpr int kTriggerPacketOn = 428;     // byte
constexpr int kSampleRateIndex = 432;     // i32: 200 MHz, 250 MHz, 500 MHz, 1 GHz
constexpr int kTriggerPacket = 437;       // 9 bytes: flags, word A, word B
constexpr int kTriggerPacketSize = 9;
constexpr int kErrorTriggers = 728;       // byte
constexpr int kDecodeOptions = 729;       // byte
constexpr int kSvcInitTiming = 730;       // byte
constexpr int kAckWaitClocks = 731;       // byte: bits 0 to 5
constexpr int kEditorState = 735;         // 128 bytes: four 32-byte records of the packet dialog
constexpr int kEditorStateSize = 128;
constexpr int kSelectedAddress = 841;     // byte
constexpr int kSvcInitOption = 842;       // byte
constexpr int kConverted846 = 846;        // byte, written by the earlier-layout conversion only
constexpr int kConverted847 = 847;        // byte, likewise
constexpr int kVrType = 863;              // u8[64]
constexpr int kIOutScale = 927;           // u8[64]
constexpr int kIInScale = 991;            // u8[64]
constexpr int kVInScale = 1055;           // u8[64]
constexpr int kPwrScale = 1119;           // u8[64]
constexpr int kIOutCustom = 1184;         // f64[64], A
constexpr int kIInCustom = 1696;          // f64[64], A
constexpr int kVInMinCustom = 2208;       // f64[64], V
constexpr int kVInMaxCustom = 2720;       // f64[64], V
constexpr int kPwrMaxCustom = 3232;       // f64[64], W
constexpr int kRevision = 4768;           // i32: 0 "Revision 1", 1 "Revision 2"
constexpr int kVrCount = 64;
constexpr int kFwSize = 374;
constexpr int kHwHalf = 390;
constexpr int kHwSize = 780;
constexpr int kTagSize = 32;              // one decode-label name of the window's label buffer
constexpr int kRateCount = 4;
constexpr uint64_t kDefaultRate = 500000000;
constexpr uint16_t kDefaultThreshold = 500;

// DecodeOptions bits.
constexpr uint8_t kOptVoltageType1 = 0x01;
constexpr uint8_t kOptCrcVerify = 0x04;
constexpr uint8_t kOptSvcInitCheck = 0x08;
constexpr uint8_t kOptTlmWaitCheck = 0x10;
constexpr uint8_t kOptAckWaitCheck = 0x20;

// The layout byte is read by the detail texts on the window's thread while a capture starting on
// the decode thread marks its block current: both go through relaxed atomic accesses.
inline uint8_t LayoutVersionOf(const uint8_t *block) { return __atomic_load_n(block + kLayoutVersion, __ATOMIC_RELAXED); }
inline void MarkLayoutCurrent(uint8_t *block)
{
    if (LayoutVersionOf(block) != kCurrentRecords)
        __atomic_store_n(block + kLayoutVersion, kCurrentRecords, __ATOMIC_RELAXED);
}

} // namespace DUZ3ParamBlock

// The sample rate of a rate index (0 to 3); the 500 MHz default outside the list.
uint64_t DUZ3SampleRateOf(int index);

class cDUZ3Param : public cProtocolParam
{
public:
    cDUZ3Param();

    // Null: the defaults (true). A block stored in the earlier layout (LayoutVersion 0) is
    // converted first; any other block goes through the core's copy.
    bool LoadParam(const uint8_t *stored) override;
    bool GetSummary(char *buffer, int size) override;
    // Both 390-byte halves (780 bytes when the buffer holds them, else the first half when it
    // holds 390), 2; 0 without a buffer or with a shorter one. The tag buffer receives the two
    // line names "SVD" and "SVT" as the window's decode labels.
    int GetHwConfig(uint8_t *buffer, int size, char *tag, int extra) override;

    void SetDefaults();
    // Builds the firmware block into the work area; the signed length (negative when nothing
    // is armed: no error trigger, no clock check, no trigger packet).
    int BuildFwConfig();
    const uint8_t *FwArea() const { return m_fw; }
    // The 4-byte conditions and 9-byte trigger-packet records handed to the block builder.
    void Conditions(uint8_t out[4]) const;
    void TriggerPacketRecord(uint8_t out[9]) const;
    bool NothingArmed() const;

    // The earlier layout converted into a full-size block: only the storedSize bytes of stored
    // are read (missing bytes read as zero), and stored is never written.
    static void ConvertEarlierLayout(const uint8_t *stored, int storedSize, uint8_t out[DUZ3ParamBlock::kSize]);

    int32_t Field(int offset) const;
    double Custom(int table, int address) const;

private:
    uint8_t m_block[DUZ3ParamBlock::kSize] = {};
    uint8_t m_fw[DUZ3ParamBlock::kFwSize] = {};
};
