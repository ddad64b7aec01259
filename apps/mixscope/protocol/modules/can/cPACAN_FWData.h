#pragma once
// The CAN / CAN FD module's reader of the capture words: the instrument hands a frame as one
// byte per word between a start mark and an end mark, each word with the error state it saw.
// The reader takes the identifier, the data length, the data, the stuff count, the CRC and the
// acknowledge bit from their fixed byte positions, counts the statistics as it goes and lists
// one record per frame.

#include "apps/mixscope/protocol/capture/cPAFWData.h"

#include <QString>

#include <cstdint>

class cCANStat;
class cCANParam;

// The fields of one capture word (targets of the word layout).
struct CANWordFields
{
    uint32_t byte = 0;     // bits 7..0
    uint32_t end = 0;      // bit 8: the frame ends with this word
    uint32_t start = 0;    // bit 9: a frame starts with this word
    uint32_t valid = 0;    // bit 10: the byte belongs to the frame
    uint32_t error = 0;    // bits 14..11: 0 none, 1-7 error state, 8 overload, 9 error frame
};

// A data word of the engine (the inverse of the layout; for tests, simulations and benches).
namespace CANWord {
constexpr uint32_t kEnd = 1u << 8, kStart = 1u << 9, kValid = 1u << 10;
inline uint32_t Byte(uint8_t value) { return kValid | value; }
inline uint32_t Error(uint32_t code) { return (code & 15u) << 11; }
} // namespace CANWord

class cPACAN_FWData : public cPAFWData
{
public:
    static constexpr int kMaxBytes = 1024;
    static constexpr uint8_t kComplete = 15, kCut = 0;
    enum Kind { Data = 0, DataExt = 1, Remote = 2, RemoteExt = 3, Overload = 4, ErrorFrame = 5 };

    cPACAN_FWData(PAProtocolSession *session, int columnCount);
    ~cPACAN_FWData() override;

    bool ParseWord() override;
    void EmitRecord() override;

    // The start of a decode pass (phase 3 of the run slot).
    void BeginDecode(int64_t length, bool flag);
    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    // The data length of a base-format frame from its bytes b0 to b3.
    static int DataLength(const uint8_t *frame);
    // The error text of an error state code 1 to 7; empty otherwise.
    static const char *ErrorText(int code);

    CANWordFields m_w;
    int ColumnCount() const { return m_iColumns; }

private:
    cCANStat *Stat() const;
    bool isoCrc() const;
    void startFrame();
    void process(int index);
    void afterData();
    int offset() const { return m_bExtended ? 6 : 4; }

    int m_iColumns;
    uint8_t m_bytes[kMaxBytes] = {};
    int m_iCount = 0;
    bool m_bInFrame = false;
    bool m_bEndPending = false;
    int m_iState = 8;
    bool m_bExtended = false;   // the extended-format thresholds are in use
    int m_iKind = 0;
    bool m_bHaveId = false;     // the identifier bytes of this frame were complete
    bool m_bCounted = false;    // an overload or error frame was counted
    uint32_t m_uId = 0;
    bool m_bIde = false, m_bRtr = false, m_bFdf = false;
    int m_iLength = 0;
    uint8_t m_data[256] = {};
    int m_iDataCount = 0;
    uint32_t m_uCrc = 0;
    int m_iCrcBytes = 0;
    int m_iCrcBits = 0;
    int m_iCrcLength = 0;
    uint8_t m_crcBytes[3] = {};
    int m_iStuffCount = 0;
    bool m_bAck = false;
    uint8_t m_uErrorCode = 0;
    QString m_errorText;
    uint64_t m_u64FrameTime = 0;
};
