#pragma once
// The MIPI I3C trigger (TrigType 32, and 49 and 50 for MCTP over I3C and over SMBus/I2C) as a
// clause structure on the I2C family's record layout: eight I3C conditions, the simple events
// of byte 344, the SDR and HDR-DDR error triggers of bytes 345-346, the eight timing-violation
// thresholds (units of 5 ns here, sample periods in the words at 347) and the port choice.
//
// The thresholds follow the sample rate at offset 32: at 200 MHz and below they are divided by
// f = 200 MHz / rate (truncated); above 200 MHz the words hold threshold x rate / 200 MHz,
// truncated, and decoding rounds back up, so a record reopened at such a rate keeps its
// thresholds; a rate of 0 leaves the words as they are and decodes as no thresholds.

#include "core/triggers/protocol/i2c/I2CFamilyClauseStruct.h"
#include "core/triggers/protocol/i3c/I3CTimingSettings.h"

#include <memory>

class I3C_TrigObj;

namespace jx::triggers::i3c {
constexpr int kFwBlockSize = 307;
constexpr int kChMapBegin = 14;
constexpr uint8_t kEnthdrFirst = 0x20;
constexpr uint8_t kEnthdrLast = 0x22;

// The 16-bit words of the thresholds at a rate, and back.
uint16_t ThresholdWord(uint16_t threshold, uint64_t sampleRate, uint16_t stored);
uint16_t ThresholdFromWord(uint16_t word, uint64_t sampleRate);

// The reset record (start of frame, HDR flag, SCL 0, SDA 1, the port) and the default record of
// the protocol analyser's conversion (start of frame, the port, the channels, 200 MHz).
void ResetI3CRecord(ClauseTrigRecord &record, bool i2cPort);
void MakeI3CDefaultRecord(ClauseTrigRecord &record, const int32_t *channels, bool i2cPort);
// The 307-byte block: SCL and SDA remapped with mode, the I2C family's packed record behind.
std::unique_ptr<uint8_t[]> BuildI3CBlock(const ClauseTrigRecord &record, bool mode);
} // namespace jx::triggers::i3c

class I3C_ClauseStruct : public I2CFamilyClauseStruct
{
public:
    // withEditors: the eight conditions carry their editors (the trigger dialog's structure).
    explicit I3C_ClauseStruct(const jx::triggers::ClauseTrigRecord *record, bool withEditors = false);

    bool EncodeProtocol(bool encode) override;
    I3C_TrigObj *Condition(int n) const;

    enum SimpleFlag { kStart = 1, kRepeatStart = 2, kStop = 3, kAck = 4, kNack = 5 };
    bool m_fHdr = false;
    bool m_fTE[6] = {};
    bool m_fCrcError = false;
    bool m_fParityError = false;
    bool m_fPreambleError = false;
    bool m_fReadDdrNack = false;
    jx::triggers::i3c::I3CTimingSettings m_Timing;
};
