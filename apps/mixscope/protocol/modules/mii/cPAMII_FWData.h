#pragma once
// The MII / RMII / RGMII module's reader of the capture words: one record per Ethernet frame
// (and one per carrier-extend gap), for the transmit and the receive direction independently.
// MII and RMII words carry the frame from the destination address on (the engine strips
// preamble and SFD); RGMII words carry the eight preamble/SFD bytes too, which are skipped.
// The module computes no CRC: a CRC error is known only from the words' status code.

#include "apps/mixscope/protocol/capture/cPAFWData.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class cMIIParam;
class cMIIStat;

// The fields of one capture word of the MII engine (targets of the word layout).
struct MIIWordFields
{
    uint32_t carrierExt = 0;   // bit 15
    uint32_t dir = 0;          // bit 14: 0 transmit, 1 receive
    uint32_t errCode = 0;      // bits 13..11, 0 none
    uint32_t byteValid = 0;    // bit 10
    uint32_t frameStart = 0;   // bit 9
    uint32_t frameEnd = 0;     // bit 8
    uint32_t dataByte = 0;     // bits 7..0
};

// A data word of the engine (the inverse of the layout; for tests, simulations and benches).
namespace MIIWord {
constexpr uint32_t kCarrierExt = 1u << 15;
constexpr uint32_t kRx = 1u << 14;
constexpr uint32_t kByteValid = 1u << 10;
constexpr uint32_t kFrameStart = 1u << 9;
constexpr uint32_t kFrameEnd = 1u << 8;
inline uint32_t ErrCode(uint32_t code) { return (code & 7u) << 11; }
inline uint32_t Byte(uint8_t value) { return kByteValid | value; }
} // namespace MIIWord

// Status flags of a frame, ORed over its words; error code k gives kMIIErrorFlags[k].
extern const uint8_t kMIIErrorFlags[8];

class cPAMII_FWData : public cPAFWData
{
public:
    static constexpr int kPayloadBytes = 2048;
    static constexpr uint32_t kMaxFrame = 1518;

    // Record types (the record's flag byte; bit 7 the trigger mark).
    enum RecordType : uint8_t { kCrcError = 0, kTxFrame = 3, kRxFrame = 4, kWarning = 6, kFrameError = 7, kCarrier = 13 };

    struct DirState
    {
        bool inFrame = false, ended = false, carrierDone = false, triggerPending = false;
        int32_t dstCount = 0, srcCount = 0, typeCount = 0;
        uint8_t dst[6] = {}, src[6] = {};
        uint16_t etherType = 0;
        uint8_t status = 0;
        uint32_t fcs = 0;
        uint32_t total = 0;
        int32_t payloadCount = 0;
        uint64_t time = 0;
        uint8_t payload[kPayloadBytes] = {};
    };

    cPAMII_FWData(PAProtocolSession *session, int columnCount);

    // False when the word was dropped (frame start and end at once).
    bool ParseWord() override;
    void EmitRecord() override;

    // Capture start: the core's preparation, the columns, the name table and the reader reset.
    void PrepareCapture(int64_t length, bool decodeOption);
    void StartCapture(int64_t length, bool decodeOption) { PrepareCapture(length, decodeOption); }

    // The Ethernet type names the records show (one constant table; every capture sees the same).
    static QString EtherTypeName(uint16_t value);
    static void FillEtherTypeNames() {}

    MIIWordFields m_w;   // the current capture word

    const DirState &State(int d) const { return m_dir[d & 1]; }
    int ColumnCount() const { return m_iColumns; }

private:
    cMIIParam *Param() const;
    cMIIStat *Stat() const;
    void storeByte(DirState &s, uint8_t b);
    uint32_t frameBytes(const DirState &s) const;
    void triggerMarkStep();
    void clearFrame(DirState &s);

    int m_iColumns;
    DirState m_dir[2];
    int32_t m_iLastDir = -1;
    int64_t m_i64LastTriggerIndex = -1;
    bool m_bCarrierTriggerLatch = false;
};

// The data cell of a frame record: byte 3, the EtherType twice (high byte first), then the
// raw-data cell of the payload without its FCS.
QByteArray MIIMakeDataCell(uint16_t etherType, const uint8_t *payload, int payloadCount);
