#pragma once
// The SMBus module's reader of the capture words: one record per segment of a transaction (a
// START or repeated START up to the next repeated START or STOP), the PEC checked in software
// over the whole transaction at its STOP, the segment classified into command, byte count and
// data, Smart Battery and SPD values decoded, reserved addresses named. The text of the
// segment's ASCII column and the SPD decode's timebase belong to this reader alone, so that
// windows decoding at the same time never write into each other's records.

#include "apps/mixscope/protocol/modules/smbus/SMBusDevices.h"
#include "apps/mixscope/protocol/modules/smbus/SMBusFamilyReader.h"

#include <cstdint>
#include <string>

class PAProtocolSession;

class cPASMBus_FWData : public cSMBusFamilyReader
{
public:
    static constexpr int kSegmentBytes = 1024;
    static constexpr int kNoAddressClass = 13;

    cPASMBus_FWData(PAProtocolSession *session, int columnCount);
    ~cPASMBus_FWData() override;

    // False when the segment overflowed and was dropped.
    bool ParseWord() override;
    void EmitRecord() override;

    void StartCapture(int64_t length, bool trace);
    void FinishCapture();

    // The transaction's bytes end with their PEC: true when the CRC-8 of the others equals it
    // (and for fewer than one byte, which gets no test).
    static bool CheckPec(const uint8_t *bytes, unsigned count);
    // The first reserved-address row the address byte matches, or kNoAddressClass.
    static int ClassifyAddress(uint8_t addressByte);
    static const char *AddressClassName(int index);

    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    const SpdDecoderState &SpdState() const { return m_spd; }

private:
    void ClearFrame();

    bool m_fOpen = false;
    bool m_fRestart = false;
    bool m_fStopSeen = false;
    bool m_fPecError = false;
    int32_t m_iCount = 0;
    int32_t m_iWrite = 0;   // bytes of write-direction segments since the START
    int32_t m_iRead = 0;    // bytes of read-direction segments since the START
    uint64_t m_u64SegmentStart = 0;
    int32_t m_iSbsCommand = -1;
    int32_t m_iSpdOffset = 0;
    int32_t m_iSpdPrevious = 0;
    SpdDecoderState m_spd;
    std::string m_ascii;   // one character per byte after the address byte
    uint8_t m_bytes[kSegmentBytes] = {};
    uint8_t m_naks[kSegmentBytes] = {};
};
