#pragma once
// The MDIO module's reader of the capture words: one record per management frame (the bytes
// after the preamble between the frame-start and frame-end marks), Clause 22 and Clause 45
// decoded from the ST and OP fields, and the statistics counted per PHY address and operation.
// A turnaround error emits what the frame held so far, without addresses or value.

#include "apps/mixscope/protocol/capture/cPAFWData.h"

#include <QString>

#include <cstdint>

class cMDIOParam;
class cMDIOStat;

// The fields of one capture word of the MDIO engine (targets of the word layout).
struct MDIOWordFields
{
    uint32_t byte = 0;        // bits 7..0: the next 8 frame bits, first bit in bit 7
    uint32_t frameEnd = 0;    // bit 8
    uint32_t frameStart = 0;  // bit 9
    uint32_t byteValid = 0;   // bit 10
    uint32_t taError = 0;     // bit 11: turnaround error
    uint32_t field16 = 0;     // bits 27..12, not read
};

// A data word of the engine (the inverse of the layout; for tests, simulations and benches).
namespace MDIOWord {
constexpr uint32_t kFrameEnd = 1u << 8;
constexpr uint32_t kFrameStart = 1u << 9;
constexpr uint32_t kByteValid = 1u << 10;
constexpr uint32_t kTaError = 1u << 11;
inline uint32_t Byte(uint8_t value) { return kByteValid | value; }
} // namespace MDIOWord

class cPAMDIO_FWData : public cPAFWData
{
public:
    static constexpr int kFrameBytes = 1024;

    cPAMDIO_FWData(PAProtocolSession *session, int columnCount);

    // False only when a frame is dropped for length.
    bool ParseWord() override;
    void EmitRecord() override;

    // Capture start: the core's preparation, the current columns, the decoder reset.
    void StartCapture(int64_t length, bool waveform);

    MDIOWordFields m_w;   // the current capture word

    int PendingCount() const { return m_iCount; }
    int ColumnCount() const { return m_iColumns; }

private:
    cMDIOParam *Param() const;
    cMDIOStat *Stat() const;
    uint8_t FrameByte(int i) const { return i < m_iCount ? m_bytes[i] : 0; }

    int m_iColumns;
    uint8_t m_u8InFrame = 0;
    uint8_t m_u8EndSeen = 0;
    int32_t m_iCount = 0;
    uint8_t m_u8St = 0, m_u8Op = 0, m_u8Phy = 0, m_u8Reg = 0;
    uint16_t m_u16Value = 0;
    int32_t m_iValueIndex = 0;
    uint8_t m_u8ErrorCode = 0;
    uint8_t m_u8Partial = 0;
    QString m_errorText;
    uint64_t m_u64FrameStart = 0;
    uint8_t m_bytes[kFrameBytes] = {};
};
