#pragma once
// The BSD bus decoder: every bit on the line is a low phase and a high phase measured in time
// units; a low of one unit is a sync pulse, of two to eight units a data bit (five or more a 1).
// After a sync of at least three pulses the next 19 bits are cut into direction, slave address,
// read/write, register address, P1, data, P2 and acknowledge: one record where a field starts,
// then an end-of-field marker where it ends. Records are held back a while, so that a field
// starting where the previous one ended takes that one's marker's place. The object is the
// plug-in's one decoder on the decoder template: the template runs the entries, this class reads
// the options, picks BSD's range and runs the edge loop.

#include "plugins/framework/export/TemplateDecoder.h"

#include <cstdint>
#include <deque>

struct PluginSettingsV2;

namespace Bsd {
constexpr uint32_t kMarker = 0x7F000000, kSync = 0x7E000000, kDirection = 0x7D000000, kSlaveAddress = 0x7C000000,
                   kReadWrite = 0x7B000000, kRegister = 0x7A000000, kData = 0x79000000, kP1 = 0x78000000,
                   kP2 = 0x77000000, kAck = 0x76000000;
constexpr uint32_t kParityBits = 0x00F00000;
constexpr int kFieldEdges = 128;
} // namespace Bsd

class VoBSD : public TemplateDecoder
{
public:
    // The samples of one time unit for the settings, at least 1 (the automatic unit is measured
    // on the open cursor).
    static int64_t UnitFor(const PluginSettingsV2 &s, int32_t channel);

    int64_t Unit() const { return m_unit; }

protected:
    // BSD's range: From 0 the buffer start, To 0 the capture's last sample, cursors clamped into
    // the capture, a To before From swapped.
    void ResolveRange(const PluginSettingsV2 &s, int64_t *first, int64_t *last) override;
    // The channel guard; the line's channel and the rate into the object.
    bool ReadOptions(const PluginSettingsV2 &s) override;
    void Run() override;
    void WriteReport(const int64_t *positions, const uint32_t *codes, int32_t n) override;

private:
    void edgeLoop();
    void onFall(int64_t position);
    void emitFor(int count);
    void append(uint32_t code, int64_t position);
    void flushOldest();

    std::deque<uint32_t> m_pendingCodes;
    std::deque<int64_t> m_pendingPositions;
    int32_t m_channel = 0;
    int64_t m_sampleRate = 0, m_unit = 1;
    int64_t m_pos = 0, m_prevChange = 0, m_prevFall = 0, m_lastRise = 0;
    int64_t m_phase = 0, m_prevPhase = 0;
    uint32_t m_shift = 0;
    int m_bitCount = 0;
    int64_t m_fieldEdge[Bsd::kFieldEdges] = {};
    int m_syncCount = 0;
};
