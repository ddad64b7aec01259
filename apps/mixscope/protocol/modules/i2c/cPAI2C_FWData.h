#pragma once
// The I2C module's reader of the capture words: one record per I2C frame (START or repeated
// START up to the next one or the STOP), frames longer than a record holds split into
// continuation records, clock-stretching events attached to the next record, and the
// statistics counted as the bytes arrive.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/i2c/I2CAddressClasses.h"

#include <cstdint>

class cI2CParam;
class cI2CStat;

class cPAI2C_FWData : public cPAFWData
{
public:
    static constexpr int kBufferBytes = 65536;
    static constexpr int kFirstSegment = 65409;   // address + 65,408 data bytes
    static constexpr int kLaterSegment = 65408;

    cPAI2C_FWData(PAProtocolSession *session, int columnCount);

    bool ParseWord() override;
    void EmitRecord() override;

    // Capture start: the core's preparation, the columns with the Error column, the decoder
    // reset and the legend record.
    void StartCapture(int64_t length, bool waveform);
    // At the last call of a capture: the frame still open becomes a record.
    void EmitPending();

    I2CWordFields m_w;   // the current capture word

    bool TenBitShown() const { return m_fTenBitShown; }
    int PendingCount() const { return m_iCount; }

private:
    cI2CParam *Param() const;
    cI2CStat *Stat() const;
    int32_t Mode() const;

    int m_iColumns;
    int32_t m_iPrevByte = 0;
    bool m_fInFrame = false;
    bool m_fIsRestart = false;
    bool m_fStopSeen = false;
    int32_t m_iCount = 0;
    int32_t m_iAddrBits = 7;
    int32_t m_iSaved10 = 0;
    bool m_fTenBitShown = false;
    int32_t m_iTenBitCount = 0;
    int32_t m_iAddr10x2 = 0;
    bool m_fContinuation = false;
    int32_t m_iFirstByte = -1;
    int32_t m_iSegment = 0;
    uint32_t m_uPendingEvent = 0;
    uint64_t m_u64FrameStart = 0;
    uint8_t m_bytes[kBufferBytes] = {};
    uint8_t m_nack[kBufferBytes] = {};
};
