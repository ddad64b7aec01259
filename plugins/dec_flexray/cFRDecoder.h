#pragma once
// The FlexRay decoder object. It measures every level run of the data line (RxD, TxD, or the
// BP/BM pair turned into bits) in whole bit times and drives a state machine over the runs:
// TSS, FSS, a BSS before every byte, the five header bytes with their CRC-11, the payload, the
// CRC-24 (channel A or B start value), FES and DTS, and the WUS and CAS symbols. A watched enable
// line (TxEN, RxEN) going high closes a frame.
//
// Record codes (bit 15 marks the error form of the code in the low bits); some codes are followed
// by a value record (the field's value in its code word) at the same position:
//   0 indicator bits (20-24 the five bits R, P, N, C, S, each with its value)
//   1 frame ID +value, 2 payload length +value, 3 header CRC +value (0x8003: wrong),
//   4 cycle count +value, 5 data byte +value, 6 frame CRC +value (0x8006: wrong)
//   7 TSS, 8 FSS, 9 BSS, 10 FES, 11 DTS, 12 WUS, 13 CAS/MTS, 15 unknown, 16 closed (idle)
//   0x8007 TSS not found, 0x8008 FSS not found, 0x8009 BSS not found, 0x800A FES not found

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

namespace FlexRay {

constexpr uint32_t kErrorForm = 0x8000;
enum Code : uint32_t {
    kIndicators = 0, kFrameId = 1, kPayloadLength = 2, kHeaderCrc = 3, kCycleCount = 4, kData = 5, kFrameCrc = 6,
    kTss = 7, kFss = 8, kBss = 9, kFes = 10, kDts = 11, kWus = 12, kCas = 13, kUnknown = 15, kClosed = 16,
    kFirstIndicator = 20
};

// The run source over the data and enable levels: the last completed run of the data line and
// whether the enable line was high at the previous step.
class cFlexRaySignal
{
public:
    virtual ~cFlexRaySignal() = default;
    virtual int Step() = 0;
    virtual bool EnableWasHigh() const = 0;
};

class cFRDigital final : public cFlexRaySignal
{
public:
    void Bind(const int *data, const int *enable, const int64_t *position)
    {
        m_data = data;
        m_enable = enable;
        m_position = position;
    }
    void Start(int data, int enable, int64_t position, bool useEnable)
    {
        m_curLevel = data;
        m_enableLevel = enable;
        m_runStart = m_curStart = position;
        m_useEnable = useEnable;
    }
    int Step() override
    {
        const int data = *m_data;
        if (data != m_curLevel) {
            m_runLevel = m_curLevel;
            m_runStart = m_curStart;
            m_curLevel = data;
            m_curStart = *m_position;
        }
        if (m_useEnable) {
            m_enableWasHigh = m_enableLevel != 0;
            m_enableLevel = *m_enable;
        } else {
            m_enableWasHigh = false;
        }
        return m_runLevel;
    }
    bool EnableWasHigh() const override { return m_enableWasHigh; }
    int64_t RunStart() const { return m_runStart; }
    int64_t RunLength() const { return *m_position - m_runStart; }

private:
    const int *m_data = nullptr;
    const int *m_enable = nullptr;
    const int64_t *m_position = nullptr;
    int64_t m_runStart = 0, m_curStart = 0;
    int m_runLevel = 0, m_curLevel = 0;
    int m_enableLevel = 0;
    bool m_enableWasHigh = false;
    bool m_useEnable = false;
};

} // namespace FlexRay

class cFRDecoder : public PluginDecoder
{
public:
    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override { WriteReport(cfg); }
    // Analysis counts the records of a decode that ran and stored some; 0 otherwise, with the
    // emptied stores published.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;

    void WriteReport(_PLUGINCFG *cfg);

private:
    void record(int64_t position, uint32_t code) { AddRecord2(position, code); }
    void AddRecord2(int64_t position, uint32_t code)
    {
        Positions().Append(position);
        Codes().Append(code);
    }
    void valued(int64_t position, uint32_t code, uint32_t value)
    {
        record(position, code);
        record(position, value);
    }
    int64_t bits(int64_t n) const { return n * m_samplesPerBit; }

    void decodeEdges(class SampleCursor &cursor, bool pair);
    bool table(int level, int w, int64_t s, int *next);
    int closeFrame();
    bool bitStep(int level, int64_t p, int n);
    bool byteBoundary(int level, int64_t p, int n);
    void afterByte(int level, int64_t p, int n);
    void byteDone();
    void headerByte();
    void payloadByte();
    void trailerByte();
    void errorAt(int64_t p);
    bool headerCrcOk(uint32_t received) const;
    bool frameCrcOk(uint32_t received, size_t length) const;

    _PLUGINCFG *m_cfg = nullptr;
    SampleRange m_range;
    int64_t m_samplesPerBit = 0;
    uint64_t m_bitRate = 0;
    int32_t m_dataBit = 0, m_enableBit = 0;
    int m_state = 1;
    int m_lastCode = 0;
    int m_byteIndex = 0;
    uint8_t m_bytes[256] = {};
    uint8_t m_frame[264] = {};
    uint32_t m_byte = 0;
    int64_t m_runStart = 0;
    int64_t m_wusLowPos = 0, m_wusIdleSpan = 0, m_pendingHighPos = 0, m_byteStart = 0;
    int64_t m_hcrcPos = 0, m_crcPos = 0, m_endSeqPos = 0, m_errorEndPos = 0;
    int m_bitCount = 0;
    int m_frameId = -1, m_payloadLength = -1;
    bool m_channelB = false;
};
