#pragma once
// The SENT (SAE J2716) decoder: frames between falling edges of one channel, a 56-tick
// synchronisation pulse that re-measures the tick, the status nibble, 1-8 data nibbles and the
// CRC-4 nibble (version 2010/2016), an optional pause pulse; in the serial modes the short
// (16 frames) and enhanced (18 frames, CRC-6) serial messages from bits 3 and 2 of the status
// nibbles. Frame-level records go to the published stores in Fast Channel mode and to a frame
// pair of their own in the serial modes, where only messages are published.
//
// Record codes: 0xFFFFFFFF idle; 0x04000000 + w sync pulse of w samples, 0x04000001 sync error;
// 0x02000000 + k status nibble of k ticks; 0x01000000 + k data nibble; kind + 2 a width error;
// 0x00800000 + (v << 4) CRC, + 3 mismatch; 0x00400000 + k pause, 0x00400004 out of range;
// 0x20000000 / 0x30000000 + (ID << 12) + (D << 4) + C short serial (good / bad CRC);
// 0x40000000 / 0x50000000 + (D << 10) + (ID << 6) + C enhanced, configuration bit 1;
// 0x80000000 / 0x90000000 + (ID << 18) + (C << 12) + D enhanced, configuration bit 0.

#include "plugins/dec_sent/SentSettings.h"
#include "plugins/framework/export/TemplateDecoder.h"

#include <cstdint>

namespace sent {

constexpr uint32_t kIdle = 0xFFFFFFFFu;
constexpr uint32_t kSync = 0x04000000u, kSyncError = 0x04000001u, kStatus = 0x02000000u, kDataNibble = 0x01000000u,
                   kCrc = 0x00800000u, kPause = 0x00400000u, kPauseError = 0x00400004u;
constexpr uint32_t kWidthError = 2;

// The message-ID names: 16 of the 4-bit IDs, then the 8-bit IDs 0x00-0x30.
extern const char *const kMessageIdNames[65];
// The text of an 8-bit ID: its name up to 0x2C (with the prefix), the four range texts above.
const char *EightBitIdRange(uint32_t id);

class VoSENT : public TemplateDecoder
{
public:
    static uint32_t *ColumnWidths();
    static int32_t DataConv(const PluginSettingsV2 &s, uint32_t code, char *text, int32_t size);
    static const char *ColumnTitles(uint32_t mode);

protected:
    void ResolveRange(const PluginSettingsV2 &s, int64_t *first, int64_t *last) override;
    bool ReadOptions(const PluginSettingsV2 &s) override;
    void Run() override;
    void WriteReport(const int64_t *positions, const uint32_t *codes, int32_t n) override;

private:
    enum State { kSearch, kInStatus, kInData, kInCrc, kInPause };

    void frameRecord(int64_t position, uint32_t code);
    // A nibble segment ending at a falling edge: the tick count, or -1 for a width error.
    int32_t measureNibble(int64_t v, uint32_t kind);
    void onEdge(int64_t v);
    void onStatus(int64_t v, uint32_t record);
    void dropOldest();
    void examineWindow(int64_t v);

    SentSettings m_s;
    int32_t m_channel = 0;
    double m_nominal = 0;   // N, samples a nominal tick
    double m_tick = 0;      // samples a tick, as the last sync pulse measured it
    int m_percent = 20;     // tolerance in per cent
    // low x (1 - t) <= ticks <= high x (1 + t), the bounds from whole numbers so that a width
    // written as the bound itself (44.8 ticks at 20 %) lies inside. The bounds are worked out
    // once a decode, for the three windows the loop asks about at every edge.
    struct Window {
        double low = 0, high = 0;
        bool Holds(double ticks) const { return ticks >= low && ticks <= high; }
    };
    Window window(int low, int high) const
    {
        return {double(low * (100 - m_percent)) / 100.0, double(high * (100 + m_percent)) / 100.0};
    }
    Window m_syncWindow, m_nibbleWindow, m_pauseWindow;
    State m_state = kSearch;
    bool m_inSync = false;
    bool m_error = false;
    int64_t m_segment = 0;  // where the segment being measured began
    uint32_t m_nibbles[8] = {};
    int m_next = 0;
    int32_t m_statusOffset = 12;
    // The serial window: bit 3 and bit 2 of each collected frame (newest in bit 0), their count,
    // the frames per message, and the end of each frame's status nibble (oldest first).
    uint32_t m_r3 = 0, m_r2 = 0;
    int m_frames = 0, m_perMessage = 0;
    int64_t m_frameAt[18] = {};
    SampleStore<uint32_t> m_frameCodes;
    SampleStore<int64_t> m_framePositions;
};

VoSENT &Decoder();

} // namespace sent
