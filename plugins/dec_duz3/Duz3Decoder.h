#pragma once
// The DUZ3 decoder: a processor and up to six voltage regulators on three lines, SVC (the
// processor's clock), SVD (its commands and VID frames) and SVT (the regulators' acknowledges,
// address-offset counts, headers, telemetry and register read-backs). Bits are taken at rising
// SVC edges two SVC changes late, once the clock phases on both sides of the edge have been
// checked; a state machine per data line turns them into records, which reach two pairs of
// stores: the combined stores (both lines in time order, the report's) and the display stores
// (the line chosen for display, the host's labels).
//
// Record codes: the kind is code & 0xFFF00000, the value in the low bits.
//   SVD: 07 Idle, 08 Unknown, 09 End (2), 0A CRC failed, 0B CRC correct, 0C global command,
//        0D register type, 0E register data, 0F register offset, 10 reserved, 20 manufacturer,
//        30 PSI, 40 command, 50 VID (bit 9 the VR type), 60 VR address, 70 ADRSEL, 80 VIDSEL,
//        90 Start (1), C0 init cycles short (all as the top byte)
//   SVT: 001 address error, 002 Idle, 003 Unknown, 004 CRC failed, 005 CRC correct,
//        006 address offset, 007 ACK, 008 read-back data, 009 read-back offset, 00A reserved,
//        00B manufacturer, 00C expanded telemetry type, 00E telemetry data, 00F telemetry index,
//        010 expansion, 017 ACK start, 020 header address, 02C unknown data, 030 packet type,
//        040 packet start, 050 TLM-wait wrong, 060 ACK-wait wrong, B00 init cycles short
//        (as the top three hex digits)

#include "plugins/dec_duz3/Duz3Settings.h"

#include "common/duz3/DUZ3VRRegisters.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ReportWriter;
class SampleCursor;

namespace Duz3 {

enum SvdKind : uint32_t {
    kSvdIdle = 0x07000000u, kSvdUnknown = 0x08000000u, kSvdEnd = 0x09000000u, kSvdCrcFail = 0x0A000000u,
    kSvdCrcOk = 0x0B000000u, kSvdGlobal = 0x0C000000u, kSvdRegType = 0x0D000000u, kSvdRegData = 0x0E000000u,
    kSvdRegOffset = 0x0F000000u, kSvdReserved = 0x10000000u, kSvdMfg = 0x20000000u, kSvdPsi = 0x30000000u,
    kSvdCommand = 0x40000000u, kSvdVid = 0x50000000u, kSvdAddress = 0x60000000u, kSvdAdrsel = 0x70000000u,
    kSvdVidsel = 0x80000000u, kSvdStart = 0x90000000u, kSvdInitShort = 0xC0000000u,
};
enum SvtKind : uint32_t {
    kSvtAddrError = 0x00100000u, kSvtIdle = 0x00200000u, kSvtUnknown = 0x00300000u, kSvtCrcFail = 0x00400000u,
    kSvtCrcOk = 0x00500000u, kSvtAddrOffset = 0x00600000u, kSvtAck = 0x00700000u, kSvtRdData = 0x00800000u,
    kSvtRdOffset = 0x00900000u, kSvtReserved = 0x00A00000u, kSvtMfg = 0x00B00000u, kSvtExpType = 0x00C00000u,
    kSvtTlmData = 0x00E00000u, kSvtTlmIndex = 0x00F00000u, kSvtExp = 0x01000000u, kSvtAckStart = 0x01700000u,
    kSvtHeader = 0x02000000u, kSvtUnknownData = 0x02C00000u, kSvtPacketType = 0x03000000u,
    kSvtPacketStart = 0x04000000u, kSvtTlmWait = 0x05000000u, kSvtAckWait = 0x06000000u,
    kSvtInitShort = 0xB0000000u,
};
constexpr uint32_t kKindMask = 0xFFF00000u;
constexpr int kCrcBits = 2048;

// The number of bits up to a value's highest set bit (0 for 0).
inline int BitLength(uint32_t v)
{
    return v == 0 ? 0 : 32 - __builtin_clz(v);
}

// The 3-bit CRC (x^3 + x + 1) of the stored bits compared with the received value.
uint32_t Crc3Of(const uint8_t *bits, int count);
bool Crc3(const uint8_t *bits, int count, uint32_t received);

// "OFF", "%.3f V" (type 0) or "%.3f" (type 1) of a VID.
std::string VidVoltageText(int vrType, uint32_t vid);

// The label of one record: text into the buffer, the colour index and whether it is an Idle.
struct Duz3Label {
    int colour = 0;
    bool idle = false;
};
Duz3Label MakeLabel(const _PLUGINCFG *cfg, uint32_t code, char *text, int32_t size);

} // namespace Duz3

class Duz3Decoder : public PluginDecoder
{
public:
    Duz3Decoder();
    ~Duz3Decoder() override;

    // One decode pass into the four stores (reset first): false when the host's check refuses,
    // the stop word is set or the range is empty.
    bool Decode(_PLUGINCFG *cfg);
    void WriteReport(_PLUGINCFG *cfg);

    bool RunDecode(_PLUGINCFG *cfg) override { return Decode(cfg); }
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    // A decode that failed publishes nothing; one that ran publishes the display stores.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool reported) const override;
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override { return Decode(cfg) ? 1 : 0; }
    void ReportRoutine(_PLUGINCFG *cfg) override { WriteReport(cfg); }

    // The outside host's streams: combined positions 0, codes 1; display positions 3, codes 4.
    void BindHostStreams(const HostStreams *streams);
    CodeStore &CombinedCodes() { return m_combinedCodes; }
    PositionStore &CombinedPositions() { return m_combinedPositions; }

private:
    struct Event {
        int64_t position = -1;
        uint32_t code = 0;
        int32_t bits = 0;
    };
    struct Item {
        int64_t position;
        uint32_t code;
    };
    struct EventList {
        std::vector<Item> items;
        size_t head = 0;
        bool Empty() const { return head == items.size(); }
        void Push(int64_t p, uint32_t c) { items.push_back({p, c}); }
        void Pop()
        {
            if (++head == items.size()) {
                items.clear();
                head = 0;
            }
        }
        void Clear()
        {
            items.clear();
            head = 0;
        }
    };
    struct Window {
        bool open = false;
        int32_t count = 0;
        int64_t first = -1;
        void Open() { open = true, count = 0, first = -1; }
        void Close() { open = false, count = 0, first = -1; }
    };
    // A line's last three changes: index 0 the newest.
    struct History {
        int level[3] = {0, 0, 0};
        int64_t position[3] = {0, 0, 0};
        int direction[3] = {0, 0, 0};
        int svdAt[3] = {0, 0, 0};
        int svtAt[3] = {0, 0, 0};
        void Reset(int lvl, int64_t pos);
        void Shift(int lvl, int64_t pos, int svd, int svt);
    };
    struct CrcBuffer {
        uint8_t bits[Duz3::kCrcBits];
        int count = 0;
        int64_t first = -1; // the first bit's edge, where an overrun closes the sequence
    };
    // The clock check's limits as sample counts, equal to the nanosecond comparisons.
    struct ClockLimits {
        bool valid = false;
        int64_t periodMin = 0, periodMax = 0, highMin = 0, lowMin = 0, phaseMax = 0;
    };

    bool walk(SampleCursor &cursor);
    bool detectCrc(SampleCursor &cursor);
    bool checkClock(const History &svc) const;
    void invalidClock();
    void updateWindows(int64_t edge);
    void stepSvd(int64_t edge, int bit);
    void stepSvt(int64_t edge, int bit);
    void svdAppend(int64_t p, uint32_t c) { m_svdList.Push(p, c); }
    void svtAppend(int64_t p, uint32_t c) { m_svtList.Push(p, c); }
    bool collect(Event &e, int bit, int n);
    bool crcPush(CrcBuffer &b, int bit, int64_t edge);
    void svdOverrun();
    void svtOverrun();
    void svtBrokenEnd(uint32_t record);
    void idlePlacement();
    void mergeEvents();
    void endOfCapture();
    bool heldFor2100(const History &h) const;

    // The report pass.
    void writeReportLines(ReportWriter &w);
    void resetColumnColours(ReportWriter &w);
    void startReportLine(ReportWriter &w, int64_t clock, bool svd);
    void writeSvdLine(ReportWriter &w, uint32_t code, int64_t position);
    void writeSvtLine(ReportWriter &w, uint32_t code, int64_t position);
    void newFrame(ReportWriter &w);
    void textLines(ReportWriter &w, int column, const char *text);
    void telemetryScaling(int index);
    std::string field(uint32_t value, int bits) const;

    CodeStore m_combinedCodes;
    PositionStore m_combinedPositions;
    uint32_t m_lastDisplayCode = 0;
    uint32_t m_lastCombinedCode = 0;

    _PLUGINCFG *m_cfg = nullptr;
    Duz3Settings m_settings;
    int64_t m_first = 0, m_last = 0, m_markFrom = 0;
    int32_t m_svcChannel = 0, m_svdChannel = 1, m_svtChannel = 2;
    uint64_t m_rate = 0;
    ClockLimits m_limits;
    bool m_clockBypass = false;

    History m_svc, m_svd, m_svt;
    Event m_svdEvent, m_svtEvent;
    EventList m_svdList, m_svtList;
    std::unique_ptr<CrcBuffer> m_svdCrc, m_svtCrc;
    int m_svdState = 0, m_svtState = 16, m_lastSvtEnd = 16;
    bool m_svdStarted = false, m_svtStarted = false, m_svdComplete = true, m_svtComplete = true;
    bool m_svdIdle = false, m_svtIdle = false, m_crcInUse = false, m_vidsel = false, m_adrsel = false;
    bool m_headerSeen = false, m_initPending = false;
    int m_lastCommand = 0, m_lastGlobal = -1, m_vrType = 0;
    int32_t m_targetInForce = 0;
    int m_firstHeader = -1, m_currentHeader = -1;
    Window m_ackWindow, m_tlmWindow, m_idleWindow, m_initWindow;
    int64_t m_brokenPosition = -1;
    bool m_ackCheck = false, m_tlmCheck = false, m_initCheck = false;
    int64_t m_initThreshold = 0;
    bool m_showSvd = true;

    // Report fields of one pass.
    struct ReportFields {
        std::string svcInit, svtInit, wait;
        bool svcInitPending = false, svtInitPending = false;
        int lineState = 0;
        bool vidsel = false, adrsel = false;
        int lastCommand = 0, lastOffset = 0, lastReadOffset = 0, lastTlmIndex = 0, lastHeader = 0;
    } m_r;
    DUZ3VRRegisters m_model;
};
