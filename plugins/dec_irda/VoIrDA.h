#pragma once
// The IrDA decoder object: one channel of infrared pulses into records, after the three physical
// layers: SIR (3/16-bit pulses, asynchronous characters), HDLC (1/4-bit pulses, bit-stuffed
// frames between flags with the FCS-16) and 4PPM (four-chip symbols, preamble, flags, CRC-32).
//
// Record codes:
//   0x80000000 idle mark: range start and end, after each frame, at a rejected frame's start
//   0x20000000 start (SIR start bit, HDLC opening flag, FIR start flag)
//   0x40000000 + byte data        0x08000000 + byte HDLC address
//   0x04000000 + value frame check (HDLC: the received FCS; FIR: 0)
//   0x10000000 stop (SIR stop bit, closing flag, FIR stop flag)
//   0x01000000 FIR preamble        0x02000000 frame that failed its frame check

#include "plugins/dec_irda/IrdaSettings.h"

#include "plugins/framework/report/ReportWriter.h"
#include "plugins/framework/samples/ProgressGate.h"
#include "plugins/framework/samples/SampleCursor.h"
#include "plugins/framework/export/PluginDecoder.h"

#include <cstdint>

class VoIrDA : public PluginDecoder
{
public:
    static constexpr uint32_t kIdleMark = 0x80000000;
    static constexpr uint32_t kStart = 0x20000000;
    static constexpr uint32_t kData = 0x40000000;
    static constexpr uint32_t kAddress = 0x08000000;
    static constexpr uint32_t kCheck = 0x04000000;
    static constexpr uint32_t kStop = 0x10000000;
    static constexpr uint32_t kPreamble = 0x01000000;
    static constexpr uint32_t kRejected = 0x02000000;
    // Longest HDLC frame (address, data and FCS) and longest FIR frame body.
    static constexpr size_t kMaxHdlcBytes = 2047;
    static constexpr size_t kMaxFirBytes = 2045;

    // Decodes the range; false when the host has no capture or the bit period is 0.
    bool RunDecode(_PLUGINCFG *cfg) override;
    // Writes the report of the decoded records (nothing when the host asks for none).
    void BuildReport(_PLUGINCFG *cfg) override;

    // A decode that left only its opening idle mark found nothing: Analysis answers 0 and neither
    // reports nor ends the progress. Any other decode, one of no records included (no capture),
    // gets its report (when the host names one) and ends the progress at 1000, stopped or not.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool WantsReport(const _PLUGINCFG *cfg, int64_t records) const override;
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool reported) const override;

    // For outside hosts: the record count.
    int32_t DecodeRoutine(_PLUGINCFG *cfg) override { return RunDecode(cfg) ? int32_t(Positions().Count()) : 0; }

private:
    // Calls onEdge(pos, now, length, prevEdge, final) at each level change: pos, level after it
    // (pulse = 1), length of the level that ended. A template, so that the layer's handler is
    // inlined into the walk rather than called through a function object at every change.
    template <typename EdgeFn>
    bool walk(_PLUGINCFG *cfg, EdgeFn &&onEdge);
    void DecodeSir(_PLUGINCFG *cfg);
    void DecodeHdlc(_PLUGINCFG *cfg);
    void DecodeFir(_PLUGINCFG *cfg);
    void ReportSir(ReportWriter *w, _PLUGINCFG *cfg, uint32_t rate);
    void ReportFramed(ReportWriter *w, _PLUGINCFG *cfg, uint32_t rate, bool fir);
    // Appends a record, never before the last one.
    void append(uint32_t code, int64_t position);
    bool foundAnything() const { return m_stored != 1; }
    // The stores' last entries, read again only when their counts changed (a store's Last is out
    // of line, and the layers ask at every pulse).
    uint32_t lastCode()
    {
        const int64_t n = Codes().Count();
        if (n != m_lastCodeAt) {
            m_lastCode = n ? Codes().Last() : 0;
            m_lastCodeAt = n;
        }
        return m_lastCode;
    }
    int64_t lastPosition()
    {
        const int64_t n = Positions().Count();
        if (n == 0)
            return m_first;
        if (n != m_lastPositionAt) {
            m_lastPosition = Positions().Last();
            m_lastPositionAt = n;
        }
        return m_lastPosition;
    }

    Irda::Mode m_mode = Irda::kModeNone;
    int32_t m_channel = 0;
    int64_t m_first = 0, m_last = 0;
    int64_t m_pulse = 0;   // pulse width w in samples
    uint32_t m_rate = 0;   // bit/s
    int64_t m_bit = 0;     // bit length b in samples
    SampleCursor *m_cursor = nullptr;
    int64_t m_stored = 0;  // records the last decode stored
    // lastCode's and lastPosition's values and the counts they were read at (-1: none since the
    // stores were reset).
    uint32_t m_lastCode = 0;
    int64_t m_lastPosition = 0, m_lastCodeAt = -1, m_lastPositionAt = -1;
};

template <typename EdgeFn>
bool VoIrDA::walk(_PLUGINCFG *cfg, EdgeFn &&onEdge)
{
    const bool invert = Irda::Inverted(cfg);
    uint8_t word[16] = {};
    m_cursor->Seek(m_first, word);
    bool level = SampleCursor::Bit(word, m_channel) != invert;
    int64_t prev = m_first;
    ProgressGate progress(cfg, m_first, 1000, m_last > m_first ? m_last - m_first : 0, 0, ProgressGate::kUnbounded);
    // The changes in batches; the stop word once a batch.
    const ChangeBit bit(m_channel);
    constexpr int kBatch = 256;
    CursorChange batch[kBatch];
    for (int n; (n = m_cursor->NextChanges(batch, kBatch)) > 0;) {
        if (PluginStopRequested(cfg))
            return false;
        for (int i = 0; i < n; ++i) {
            const bool now = bit.In(batch[i]) != invert;
            if (now == level)
                continue;
            const int64_t pos = batch[i].position;
            progress.At(pos);
            onEdge(pos, now, pos - prev, prev, false);
            prev = pos;
            level = now;
        }
    }
    // The level that lasts to the end of the range ends there.
    if (m_last > prev)
        onEdge(m_last, !level, m_last - prev, prev, true);
    append(kIdleMark, m_last);
    return true;
}
