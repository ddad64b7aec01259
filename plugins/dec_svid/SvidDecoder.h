#pragma once
// The SVID decoder: Intel's serial VID bus between a processor and its voltage regulators from
// SClk, SData and (optionally) the regulator's Alert#. Master bits are sampled when SClk falls,
// the regulator's (after the turnaround) when it rises. Each frame's records are held back until
// the frame closes, so a frame broken by an idle gap or a wrong start leaves nothing half-stored.
//
// Record code: low 16 bits the kind (SvidRecordKind), high 16 bits the field value with flags.

#include "plugins/dec_svid/SvidSettings.h"

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <string>

class ReportWriter;
class SampleCursor;
class SdkReport;

enum SvidRecordKind : uint32_t {
    kSvidStart = 0,
    kSvidAddr = 1,
    kSvidCmd = 2,
    kSvidMaPayload = 3,
    kSvidMaParity = 4,
    kSvidEnd = 5,
    kSvidTurn = 6,
    kSvidAck = 7,
    kSvidSlPayload = 8,
    kSvidSlParity = 9,
    kSvidFinalTurn = 10,
    kSvidFrameFill = 11,
    kSvidAlert = 12,
    kSvidIdle = 13,
    kSvidUnknown = 14,
    kSvidAlertLevel = 15,   // Alert# level change inside a frame (display bit 9)
    kSvidAlertTiming = 16,  // alert-timing verdict (display bit 9)
    kSvidAlertAtCmd = 17,   // Alert# level at the end of the command field (display bit 9)
};

namespace Svid {

// Flags in the high half of a code.
constexpr uint32_t kFlagPreamble = 0x1000;
constexpr uint32_t kFlagParity = 0x4000;
constexpr uint32_t kFlagEnd = 0x8000;
constexpr uint32_t kFlagStatus1 = 0x8000;
constexpr uint32_t kFlagStatus2 = 0x4000;
constexpr uint32_t kStartPattern = 0xA; // the sampled bits 1, 0, 1, 0

inline uint32_t Code(uint32_t kind, uint32_t value) { return (value << 16) | (kind & 0xFFFF); }
inline uint32_t KindOf(uint32_t code) { return code & 0xFFFF; }
inline uint32_t ValueOf(uint32_t code) { return code >> 16; }

// The voltage of a VID under a PWM spec, with the VID offset OFFSET (33h) was last given.
double VidToVolts(uint32_t vid, int pwmSpec, int offset);
// "%.3f" (VID kind 0) or "%.2f", trailing zeros and a bare point removed.
std::string FormatVolts(double volts, int vidKind);

extern const char *const kCommandNames[20];
extern const char *const kAckNames[4];
// The register's name, or null for a code without an entry.
const char *RegisterName(uint32_t reg);

} // namespace Svid

class SvidDecoder : public PluginDecoder
{
public:
    ~SvidDecoder() override;

    // One decode into the two stores; true when both hold the same number of records.
    bool Decode(_PLUGINCFG *cfg);
    void WriteReport(_PLUGINCFG *cfg);
    // The label of a record (DataConv): the colour slot, or -1 for no label.
    static int LabelText(const _PLUGINCFG *cfg, uint64_t record, char *text, int32_t size);

    bool RunDecode(_PLUGINCFG *cfg) override { return Decode(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override { return Decode(cfg) ? 1 : 0; }

private:
    struct Pending {
        uint32_t code;
        int64_t position;
    };
    // The frame's state (one struct: every reset replaces it).
    struct Frame {
        int state = 13;
        bool synced = false;
        int samplingLevel = 0;  // 0: bits at SClk falling, 1: at SClk rising
        int bitsLeft = 4;
        int fieldBits = 4;
        uint32_t value = 0;
        int64_t fieldStart = 0;
        int parity = 0;
        int64_t frameStart = 0;
        int64_t bitPeriod = 0;
        uint32_t statusFlag = 0;
        bool frameFill = false;
        uint32_t command = 0;
        uint32_t ack = 0;
        int count = 0;          // pending records
        Pending pending[31];
    };

    void decodeFrames(SampleCursor &cursor);
    void onChange(int64_t position, bool clock, bool data, int alert);
    void resetFrame(int state);
    void startField(int state);
    bool file(uint32_t code, int64_t position);
    void storePending();
    void store(uint32_t code, int64_t position);
    void completeField(int64_t position);
    void closeFrame(int64_t position, int64_t limitPeriods, bool closeAtIdle);
    bool alertTimingExceeded(int64_t position) const;
    int64_t nsBetween(int64_t from, int64_t to) const;
    void noteTargetVoltage(uint32_t command, uint32_t vid);
    int specOf(uint32_t address) const { return m_pwm[address & 15]; }

    // Report passes.
    void writeTextReport(ReportWriter &w);
    void writeRecordReport(SdkReport &report);
    void describeMasterPayload(uint32_t v);
    void describeRegisterData(uint32_t reg, uint32_t v);
    void writeFrameColumns(ReportWriter &w);
    void describeAlert(ReportWriter &w, int64_t position);
    void appendError(const char *text);
    std::string voltageText(uint32_t vid) const;

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_first = 0, m_last = 0;
    int32_t m_clock = 0, m_data = 1, m_alertChannel = 2;
    uint16_t m_options = 0;
    bool m_recordKinds = false; // display bit 9: kinds 15-17 and the record report
    int m_pwm[Svid::kAddresses] = {};
    bool m_multiple = false;

    // Alert timing (decode and report).
    int32_t m_fastRate = 0;   // 0.1 mV/us
    int32_t m_divider = 4;
    int32_t m_prevTarget = -1, m_newTarget = -1; // 0.1 mV
    bool m_armed = false;
    uint32_t m_armedCommand = 0;
    int64_t m_timeRef = -1;
    bool m_awaitingAlert = false;
    uint32_t m_lastAddress = 0, m_armAddress = 0;
    int m_alertLevel = 0;

    // Decode walk.
    Frame m_f;
    bool m_clockLevel = false;
    uint16_t m_dataHistory = 0;
    int64_t m_edges[10] = {};
    int64_t m_previousChange = 0;
    int64_t m_lastChange = 0;
    int64_t m_idleSamples = 0; // a gap of this many samples is an idle bus

    // Report walk.
    int m_vidOffset = 0;
    uint32_t m_value = 0;
    uint32_t m_register = 0;
    uint32_t m_statusFlags = 0;
    int32_t m_selectedRegister = -1;
    int32_t m_powerState = 0;
    uint32_t m_frameAddress = 0, m_frameCommand = 0;
    std::string m_masterText, m_ackText, m_vrText, m_errorText, m_infoText;
};
