#pragma once
// The SVID module's reader of the capture words: the instrument hands one word per bus byte of
// a transaction (the processor's frame and the regulator's answer, most significant first),
// with the transaction's start and end, the alert line and error codes. The reader lists each
// transaction as one record and keeps what later transactions need: the voltage targets, the
// regulators' slew rates and generations, and the alert delay after a voltage change.

#include "apps/mixscope/protocol/capture/cPAFWData.h"
#include "apps/mixscope/protocol/modules/svid/cSVIDParam.h"
#include "apps/mixscope/protocol/records/PAReportRecord.h"

#include <QString>

#include <cstdint>

class cSVIDStat;

// The fields of one capture word of the SVID engine (targets of the word layout).
struct SVIDWordFields
{
    uint32_t frameStart = 0;   // bit 10
    uint32_t byteValid = 0;    // bit 11
    uint32_t frameEnd = 0;     // bit 9
    uint32_t alertEvent = 0;   // bit 8
    uint32_t dataByte = 0;     // bits 7..0
    uint32_t unused15 = 0;     // bit 15
    uint32_t coreByte = 0;     // bits 23..16
    uint32_t errCode = 0;      // bits 14..12: 1 end pattern, 2 parity
};

// A data word of the engine (the inverse of the layout; for tests, simulations and benches).
namespace SVIDWord {
constexpr uint32_t kFrameStart = 1u << 10;
constexpr uint32_t kByteValid = 1u << 11;
constexpr uint32_t kFrameEnd = 1u << 9;
constexpr uint32_t kAlert = 1u << 8;
inline uint32_t Byte(uint8_t b) { return kByteValid | b; }
inline uint32_t Error(uint32_t code) { return (code & 7u) << 12; }
} // namespace SVIDWord

// The fields of a transaction's bytes (the last eight, first byte most significant).
struct SVIDTransaction
{
    int address = 0;
    int command = 0;
    int master = 0;
    int ack = 0;
    int slave = 0;
    bool noAnswer = false;
};
SVIDTransaction SVIDFieldsOf(const uint8_t *bytes, int count);

class cPASVID_FWData : public cPAFWData
{
public:
    static constexpr int kMaxBytes = 1024;
    static constexpr uint8_t kPlain = 15, kSetVid = 2, kRegister = 3, kErrorAck = 7, kError = 0;

    cPASVID_FWData(PAProtocolSession *session, int columnCount);
    ~cPASVID_FWData() override;

    // False when the transaction was dropped (1024 bytes collected).
    bool ParseWord() override;
    void EmitRecord() override;

    // Phase 3 of the run slot: the core's preparation and the reader's own state.
    void PrepareCapture(int64_t length, bool flag);
    static int RunProtocolDecode(PAProtocolSession *session, const uint8_t *data, int64_t length, int phase);

    SVIDWordFields m_w;   // the current capture word

    // State the tests read.
    int32_t FastSlewRate() const { return m_iFastSlewRate; }
    int32_t SlowDivider() const { return m_iSlowDivider; }
    int32_t AddressSpec(int address) const { return m_iAddressSpec[address & 0xF]; }
    int32_t Target() const { return m_iTarget; }
    int32_t PreviousTarget() const { return m_iPreviousTarget; }
    int ByteCount() const { return m_iBytes; }

private:
    cSVIDStat *Stat() const;
    const uint8_t *Block() const;
    bool singleRegulator() const;
    QString masterText(const SVIDTransaction &t, double *volts);
    QString slaveText(const SVIDTransaction &t, QString *capability);
    QString alertText();
    void clearTransaction();

    int m_iColumns;
    bool m_bInFrame = false;
    bool m_bEndSeen = false;
    bool m_bAlertArmed = false;
    bool m_bAlertReport = false;
    bool m_bTriggerPending = false;
    uint8_t m_bytes[kMaxBytes] = {};
    int m_iBytes = 0;
    uint64_t m_u64RecordTime = 0;
    uint64_t m_u64FrameEndTime = 0;   // ps
    uint64_t m_u64ThirdByteTime = 0;
    uint64_t m_u64AlertDelay = 0;
    int32_t m_iTarget = -1;           // V x 10000
    int32_t m_iPreviousTarget = -1;
    int32_t m_iLastSetVidKind = 0;    // 1 fast, 2 slow, 3 decay
    int32_t m_iPowerState = 0;
    int32_t m_iRegPointer = -1;
    int32_t m_iLastCommand = -1;
    int32_t m_iFastSlewRate = 0;      // 0.1 mV/us
    int32_t m_iSlowDivider = 0;
    int32_t m_iAddressSpec[SVIDParamBlock::kAddresses] = {};
    QString m_errorText;
    PAReportRecord m_record;
};
