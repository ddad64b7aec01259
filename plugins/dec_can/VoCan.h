#pragma once
// The CAN / CAN FD decoder object. The line is taken run by run (edge to edge): each run's length
// in bit times (to the nearest bit; a run half-way between two counts as its frame shows, else
// half a bit counting as one), stuff bits taken off by the classic rule or, in the CAN FD
// stuff-count and CRC fields, the fixed-stuff rule,
// then the bits handed to the handler of the field expected next. A frame's records stay pending
// until the frame ends (end of frame, error flag, stuff error, overload delimiter, end of
// capture) and are then written in order; stuff bits on a field boundary relabel the pending
// records. The CRC is checked over the frame's bits kept in two bit buffers, one without and one
// with the dynamic stuff bits.

#include "plugins/dec_can/CanRecords.h"

#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>
#include <vector>

class SampleCursor;
class ReportWriter;
class SdkReport;

// The line from edge to edge: the start of the run that just ended and its level as a bus bit.
class cCANSignal
{
public:
    explicit cCANSignal(int mode) : m_mode(mode) {}
    virtual ~cCANSignal() = default;
    void Bind(const int *level, const int64_t *edge)
    {
        m_level = level;
        m_edge = edge;
    }
    void Start(int level, int64_t position)
    {
        m_prevLevel = level;
        m_prevEdge = m_runStart = position;
    }
    // The bus bit of the run that just ended (CAN_H and the two-channel line are high when
    // dominant, CAN_L(Rx) and Tx low).
    virtual int Step()
    {
        m_runStart = m_prevEdge;
        m_prevEdge = *m_edge;
        const int ended = m_prevLevel;
        m_prevLevel = *m_level;
        m_flag = 0;
        return (m_mode == 2 || m_mode == 3) ? ended : (ended ^ 1);
    }
    virtual uint8_t Flag() const { return m_flag; }
    int64_t RunStart() const { return m_runStart; }
    int64_t RunLength() const { return *m_edge - m_runStart; }
    int64_t EdgePos() const { return *m_edge; }

private:
    const int *m_level = nullptr;
    const int64_t *m_edge = nullptr;
    int64_t m_runStart = 0;
    int64_t m_prevEdge = 0;
    int m_prevLevel = 0;
    uint8_t m_flag = 0;
    int m_mode;
};

class VoCan : public PluginDecoder
{
public:
    VoCan();

    // The whole decode; false when the host reports no data, the channel cannot be read, the
    // two-channel conversion fails or the automatic rate detection measures nothing.
    bool CanDecode(_PLUGINCFG *cfg);
    // The report of the records in the stores (the SDK record report with display flag bit 9).
    void CanReport(_PLUGINCFG *cfg);

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override { CanReport(cfg); }
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool CompletesProgress(const _PLUGINCFG *, int64_t records, bool) const override { return records != 0; }
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override { return CanDecode(cfg) ? 1 : 0; }
    void ReportRoutine(_PLUGINCFG *cfg) override;

    // Bit buffers of the CRC: 256 bytes of up to 8 bits, shifted in at the low end.
    struct BitBuffer {
        uint8_t bytes[256];
        uint8_t counts[256];
        int index;
        void Clear();
        // Short runs (the usual case) inline: they fit the current byte.
        [[gnu::always_inline]] void Append(int bit, int64_t count)
        {
            const int c = counts[index];
            if (count > 0 && c + count < 8) {
                const int k = int(count);
                bytes[index] = uint8_t(unsigned(bytes[index]) << k | ((bit ? 0xFFu : 0u) >> (8 - k)));
                counts[index] = uint8_t(c + k);
                return;
            }
            if (count > 0 && count < 8 && index < 255) {
                // A short run across a byte's end: the byte filled, the rest begins the next.
                const unsigned ones = bit ? 0xFFu : 0u;
                const int fill = 8 - c, rest = int(count) - fill;
                bytes[index] = fill == 8 ? uint8_t(ones) : uint8_t(unsigned(bytes[index]) << fill | (ones >> c));
                counts[index] = 8;
                ++index;
                bytes[index] = uint8_t(ones >> (8 - rest));
                counts[index] = uint8_t(rest);
                return;
            }
            AppendLong(bit, count);
        }
        void AppendLong(int bit, int64_t count);
        void Remove(int64_t count);
    };

private:
    struct Frame {
        uint32_t baseId, baseBits, extId, extBits;
        uint32_t dataLength, dlcBits;
        int ide, r0, r1, rtr, srr, ack, ackDel, crcDel, res, esi;
        bool fdFrame, brs, crcOk;
        uint32_t sc, scBits;
        uint32_t data[64], dataBits[64];
        uint32_t byteIndex;
        uint32_t crc, crcBits;
        uint32_t eof, eofBits;
    };
    // Everything a decode changes, in one place.
    struct State {
        int frameKind = 5; // 0 base data, 1 extended data, 2 base remote, 3 extended remote
        int state = 1;     // the field kind expected next
        int32_t channelBit = 0;
        int64_t nominalRate = 0;
        int64_t dataRateKbps = 0;
        int64_t edgePos = 0, startPos = 0, bitPos = 0;
        int64_t bitTime = 0, dataBitTime = 0, nominalBitTime = 0;
        int level = 0;
        bool txMode = false;
        int stuffLast = 0;
        int64_t stuffCount = 0;
        bool firstFixedStuff = false;
        int samplePoint = 80;
        int lag = 0; // the frame's half-way runs: +1 dominant ones long, -1 recessive ones, 0 unseen
        bool inFrame = false;
        int crcWidth = 15;
        int srrIndex = -1;
        bool fdEnabled = false, isoCrc = true, errorDelimiter = false;
        int64_t rangeStart = 0, rangeEnd = 0;
        int64_t walkFirst = 0, walkLast = INT64_MAX; // the samples the cursor walks
        Frame f{};
    };

    // Set-up helpers.
    bool prepare(_PLUGINCFG *cfg, SampleCursor &cursor, std::vector<uint8_t> &pairBits);
    void run(SampleCursor &cursor);

    // Records.
    void append(int64_t position, uint32_t code);
    // Records stay inside the walked range: a position counted in bit times past its end (the
    // Idle eight bits after an error flag, a capture ending inside a field) names its last sample.
    void write(int64_t position, uint32_t code)
    {
        AddRecord(code, position < s.walkFirst ? s.walkFirst : position > s.walkLast ? s.walkLast : position);
    }
    int64_t FlushPending();
    void clearPending();
    void ResetFrame();
    void advance() { s.bitPos += s.bitTime; }
    int goOn(int next, int a, int64_t n) { return n <= 1 ? next : handle(next, a, n - 1); }

    int CollectField(int kind, int a, int64_t k, uint32_t w, int x, uint32_t &v, uint32_t &c);
    // CollectField for a run that fills the field or goes past it.
    int collectFieldEnd(int kind, int a, int64_t k, uint32_t w, int x, uint32_t &v, uint32_t &c);
    int handle(int kind, int a, int64_t n);
    int onUnknown(int a, int64_t n);
    int onIdle(int a, int64_t n);
    int onSof(int a, int64_t n);
    int onSrr(int a, int64_t n);
    int onIde(int a, int64_t n);
    int onRtr(int a, int64_t n);
    int onR0(int a, int64_t n);
    int onR1(int a, int64_t n);
    int onData(int a, int64_t n);
    int onDataNext(int a, int64_t n);
    int onEdlR0(int a, int64_t n);
    int onBrs(int a, int64_t n);
    int onEsi(int a, int64_t n);
    int onStuffCount(int a, int64_t n);
    int onCrcDel(int a, int64_t n);
    int onAck(int a, int64_t n);
    int onAckDel(int a, int64_t n);
    int onEofFinish(int a, int64_t n);
    int onOverload(int a, int64_t n);
    int onOverloadDel(int a, int64_t n);

    // Whether a run half-way between q and q + 1 bits (of bus bit m, the next run `following`
    // samples long, -1 unknown) holds q + 1.
    bool halfWayTakesUpper(int m, int64_t q, int64_t following);

    // Stuffing, CRC, error and overload frames.
    int64_t ApplyStuffRule(int a, int64_t n);
    int64_t ApplyFdStuffRule(int a, int64_t n);
    void stuffMarker();
    void AppendBits(int a, int64_t count, bool stuffedOnly);
    bool CheckCrc();
    bool CheckErrorFlag(int a, int64_t n);
    bool CheckOverload(int a, int64_t n);
    void AppendStuffErrorMarks(int64_t lastCode);

    // Report.
    void buildReport(ReportWriter &w, _PLUGINCFG *cfg);
    void sdkReport(SdkReport &report, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    State s;
    cCANSignal *m_signal = nullptr;
    BitBuffer m_plain{}, m_stuffed{};
    std::vector<uint32_t> m_pendCodes;
    std::vector<int64_t> m_pendPos;
    std::vector<int64_t> m_flushPos; // FlushPending's resolved positions
};
