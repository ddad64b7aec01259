#pragma once
// The PMBus module's reader of the capture words: one record per frame (a START or repeated
// START up to the next one), the packet error code checked in software over the whole
// transaction, the statistics counted as the bytes arrive, and the last command and VOUT_MODE
// kept so that every data cell carries what its detail text needs. The SMBus reader shares the
// capture word.

#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyReader.h"

#include <cstdint>

class PAProtocolSession;
struct PAReportRecord;

class cPAPMBus_FWData : public cSMBusFamilyReader
{
public:
    static constexpr int kFrameBytes = 1024;

    cPAPMBus_FWData(PAProtocolSession *session, int columnCount);
    ~cPAPMBus_FWData() override;

    bool ParseWord() override;
    void EmitRecord() override;

    void StartCapture(int64_t length, bool waveform);
    void FinishCapture();

    // The transaction's bytes end with their PEC: true when the CRC-8 of the others equals it.
    static bool CheckPec(const uint8_t *bytes, unsigned count);
    void MakeCommandDataCell(PAReportRecord &record, const uint8_t *data, const uint8_t *naks, int count, int command);

    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    int32_t LastCommand() const { return m_iLastCommand; }
    int32_t VoutMode() const { return m_iVoutMode; }
    int32_t VoutExponent() const { return m_iVoutExponent; }

private:
    void CloseFrame(bool byStart, bool byRestart);
    void ClearFrame();

    bool m_fOpen = false;
    bool m_fRestart = false;
    bool m_fStopSeen = false;
    bool m_fPecFailed = false;
    bool m_fClosedByStart = false;   // how the frame being written out was closed
    bool m_fClosedByRestart = false;
    int32_t m_iCount = 0;
    uint64_t m_u64FrameStart = 0;
    int32_t m_iLastCommand = -1;
    int32_t m_iVoutMode = -1;
    int32_t m_iVoutExponent = -1;
    uint8_t m_bytes[kFrameBytes] = {};
    uint8_t m_naks[kFrameBytes] = {};
};
