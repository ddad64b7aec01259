#pragma once
// The RC-5 infrared decoder object, on one channel. A frame is 14 Manchester bits, most
// significant first: S1 (always 1), S2, the toggle, a 5-bit address (system) and a 6-bit
// command; a half-bit lasts 889 µs (the windows are taken around 899 µs). The Manchester method
// reads a receiver's demodulated output by the times of its changes alone (either polarity). The
// carrier method reads the raw transmitter line: its carrier pulses (36 kHz) are joined into
// marks, a marked half-bit being a burst of 32 pulses, and the marks' edges go through the same
// cell rules; a line that gives nothing is read once more inverted.
//
// Record codes are flag bits with the value below; record i covers positions i to i + 1, the
// position store holding the range start first. A decode that runs to its end closes with one
// unknown code without a position.
//   0x80000000 unknown   0x02000000 idle (ends where a frame's first cell begins)
//   0x40000001 S1   0x20000000 + S2   0x10000000 + toggle   0x08000000 + address
//   0x04000000 + command, bit 6 = the complement of the frame's S2 (the extended command's
//   seventh bit), so that its label needs no other record

#include "plugins/framework/dialog/DecodeRangeChoice.h"
#include "plugins/framework/engines/infrared/IrMethod.h"
#include "plugins/framework/export/PluginDecoder.h"
#include "plugins/framework/report/ReportWriter.h"

#include <cstdint>

class ProgressGate;
class SampleCursor;

class JxRC5Analysis : public PluginDecoder
{
public:
    static constexpr uint32_t kUnknown = 0x80000000;
    static constexpr uint32_t kS1 = 0x40000000;
    static constexpr uint32_t kS2 = 0x20000000;
    static constexpr uint32_t kToggle = 0x10000000;
    static constexpr uint32_t kAddress = 0x08000000;
    static constexpr uint32_t kCommand = 0x04000000;
    static constexpr uint32_t kIdle = 0x02000000;
    static constexpr uint32_t kExtBit = 0x40; // in a command code: the complement of S2

    bool RunDecode(_PLUGINCFG *cfg) override;
    void BuildReport(_PLUGINCFG *cfg) override;
    // N = codes - 1: -1 for a refused capture; 0 for a method the settings do not name.
    int64_t PublishRecords(_PLUGINCFG *cfg, bool decoded) override;
    bool CompletesProgress(const _PLUGINCFG *cfg, int64_t records, bool) const override
    {
        return records > 0 && !PluginStopRequested(cfg);
    }

private:
    // Where the cell rules stand between changes.
    struct CellState {
        int64_t previous = 0;   // q: the previous change
        int64_t lastChange = 0; // the change before q
        int64_t anchor = 0;     // A: the last change of the idle search
        int64_t cellStart = 0;  // R: the start of the current bit cell
        int64_t idleEnd = 0;    // B: where a candidate frame's first cell begins
        bool searching = true;  // looking for a quiet stretch before a frame
        bool candidate = false; // a change after a quiet stretch may begin a frame
        bool inFrame = false;
        bool pending = false;   // activity since the last record that forms no frame
        uint32_t value = 1;     // the value of the current bit
        int bits = 0;           // bits completed in this frame
        uint32_t s2 = 0;
        uint32_t address = 0, command = 0;
    };

    void manchesterPass(SampleCursor &cursor);
    // Every real change of the channel from the range start, in batches, to onChange; false when
    // the range holds nothing or the host asked to stop.
    bool walkChanges(SampleCursor &cursor, ProgressGate &progress);
    // Returns whether the pass made any record.
    bool carrierPass(SampleCursor &cursor, bool pulseLevel, int run);
    void resetPass();
    void onChange(int64_t p);
    // False when the change broke the frame.
    bool onBitChange(int64_t p);
    // Whether the frame's last bit, its middle change at `last`, stayed at the idle level until
    // `until`.
    bool lastBitHeldIdle(int64_t last, int64_t until) const;
    void completeLastBit();
    void completeBit(uint32_t bit);
    void breakFrame(int64_t at);
    void writeReport(ReportWriter &w, _PLUGINCFG *cfg);

    _PLUGINCFG *m_cfg = nullptr;
    SampleRange m_range;
    int32_t m_channel = 0;
    int64_t m_h = 0, m_lo = 0, m_hi = 0; // half-bit and its window, samples
    bool m_noMethod = false;
    CellState m_s;
};
