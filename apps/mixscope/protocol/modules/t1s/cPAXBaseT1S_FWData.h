#pragma once
// The 10BASE-T1S module's reader of the capture words: the instrument's front end reports the
// bus symbol by symbol, one word per received byte or line event (start and end of frame, the
// ESD and BEACON symbols, receive errors). The reader assembles the Ethernet frames and lists
// one record per frame, and one per BEACON between frames.

#include "apps/mixscope/protocol/capture/cPAFWData.h"

#include <QString>

#include <cstdint>

class cXBaseT1SStat;

// The fields of one capture word (targets of the word layout).
struct XBaseT1SWordFields
{
    uint32_t event = 0;   // bits 17..14: line event, 0 none
    uint32_t error = 0;   // bits 13..11: receive error, 0 none
    uint32_t valid = 0;   // bit 10: the byte field holds a received byte
    uint32_t sof = 0;     // bit 9: first word of a frame
    uint32_t eof = 0;     // bit 8: last word of the frame
    uint32_t byte = 0;    // bits 7..0
};

// A data word of the front end (the inverse of the layout; for tests, simulations and benches).
namespace XBaseT1SWord {
constexpr uint32_t kValid = 1u << 10, kSof = 1u << 9, kEof = 1u << 8;
enum Event : uint32_t { Silence = 1, Commit = 2, EsdErr = 3, EsdHb = 4, EsdOk = 5, Ssd = 6, Beacon = 7, EsdJab = 8 };
inline uint32_t Byte(uint8_t value) { return kValid | value; }
inline uint32_t EventCode(uint32_t code) { return (code & 15u) << 14; }
inline uint32_t Error(uint32_t code) { return (code & 7u) << 11; }
} // namespace XBaseT1SWord

class cPAXBaseT1S_FWData : public cPAFWData
{
public:
    static constexpr int kBodySize = 2048;
    // Record kinds (the flag byte; bit 7 marks a trigger record).
    static constexpr uint8_t kBeacon = 1, kBrs = 2, kFrame = 3, kEsdError = 6, kFormat = 7;

    cPAXBaseT1S_FWData(PAProtocolSession *session, int columnCount);
    ~cPAXBaseT1S_FWData() override;

    bool ParseWord() override;
    void EmitRecord() override;

    // The capture-start preparation (phase 3 of the run slot).
    void PrepareCapture(int64_t length, bool flag);
    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    // "01-23-45-67-89-AB".
    static QString AddressText(const uint8_t *address);
    // The IANA keyword of an IPv4 protocol number; empty for 146 and above.
    static QString ProtocolName(int number);
    // The EtherType name of a value (the MII module's table, read by value).
    static QString EtherTypeName(uint16_t value);

    XBaseT1SWordFields m_w;
    int ColumnCount() const { return m_iColumns; }

private:
    cXBaseT1SStat *Stat() const;
    uint32_t events() const;
    void takeByte();
    void clearFrame();
    void markTrigger();

    int m_iColumns;
    bool m_bInFrame = false;
    bool m_bEnded = false;
    uint8_t m_dest[6] = {}, m_src[6] = {};
    int m_iDestFill = 0, m_iSrcFill = 0;
    uint16_t m_uType = 0;
    int m_iTypeBytes = 0;
    uint8_t m_body[kBodySize] = {};
    int m_iBodyCount = 0;
    int m_iDataBytes = 0;
    uint8_t m_uErrors = 0;
    bool m_bHb = false, m_bOk = false, m_bBrs = false, m_bErr = false, m_bJab = false;
    bool m_bBeaconSeen = false, m_bBeaconEmitted = false;
    uint32_t m_uFcs = 0;
    bool m_bTriggerPending = false;
    int64_t m_i64LastMark = -1;
    bool m_bIpValid = false;
    uint8_t m_uIpProtocol = 0;
    uint16_t m_uIpLength = 0;
    uint8_t m_ipSrc[4] = {}, m_ipDst[4] = {};
    uint64_t m_u64FrameTime = 0;
};
