#pragma once
// The LIN module's reader of the capture words of the instrument's LIN engine: one record per
// frame (break, sync field, protected identifier, data bytes, checksum), and error records for
// the sync and checksum errors the engine reports. A frame without its end is closed by the
// next break, by a byte timeout or at the end of the capture.

#include "apps/mixscope/protocol/capture/cPAFWData.h"

#include <QString>

#include <cstdint>

class cLINParam;
class cLINStat;

// The fields of one capture word (targets of the word layout).
struct LINWordFields
{
    uint32_t byte = 0;        // bits 7..0
    uint32_t frameEnd = 0;    // bit 8
    uint32_t brk = 0;         // bit 9: a new frame begins
    uint32_t byteValid = 0;   // bit 10
    uint32_t status = 0;      // bits 13..11: 0 none, 1 sync, 2 parity, 3 checksum, 4 stop bit
    uint32_t field14 = 0;     // bits 27..14, not read
};

// A data word of the engine (the inverse of the layout; for tests and simulations).
namespace LINWord {
constexpr uint32_t kFrameEnd = 1u << 8;
constexpr uint32_t kBreak = 1u << 9;
constexpr uint32_t kByteValid = 1u << 10;
inline uint32_t Byte(uint8_t value) { return kByteValid | value; }
inline uint32_t Status(uint32_t code) { return (code & 7) << 11; }
} // namespace LINWord

// The error names by status code (0-4); null outside.
const char *LINErrorName(int32_t status);

class cPALIN_FWData : public cPAFWData
{
public:
    // Identifier, 8 data bytes, checksum and the byte of the frame-end word; the further bytes
    // of an overlong frame are dropped.
    static constexpr int kFrameBytes = 11;

    cPALIN_FWData(PAProtocolSession *session, int columnCount);

    bool ParseWord() override;
    void EmitRecord() override;

    void StartCapture(int64_t length, bool waveform);
    // At the last call of a capture: the frame still open becomes a record.
    void FinishCapture();

    LINWordFields m_w;   // the current capture word

    int32_t PendingCount() const { return m_iCount; }
    uint64_t ByteTimeout() const { return m_u64ByteTimeout; }

private:
    cLINParam *Param() const;
    cLINStat *Stat() const;
    void ErrorRecord();
    void Close();

    int m_iColumns;
    int32_t m_iCount = 0;
    uint8_t m_bytes[kFrameBytes] = {};
    uint8_t m_u8SyncSeen = 0;
    int32_t m_iPendingStatus = 0;
    int32_t m_iPid = 0;
    uint64_t m_u64LastByteTime = 0;
    uint64_t m_u64ByteTimeout = 0;
    uint64_t m_u64FrameStart = 0;
    bool m_fLin13 = false;
    QString m_errorText;
    QString m_ascii;
};
