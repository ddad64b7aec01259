#pragma once
// Walks the host's capture from one change of the watched channels to the next, through the
// sample-access callback of _PLUGINCFG (one callback per stored change, never per sample). Can
// also walk a byte array in memory, one byte per sample.

#include "common/plugin/PluginContract.h"
#include "plugins/framework/samples/SampleStore.h"

#include <cstdint>
#include <vector>

class SampleCursor
{
public:
    SampleCursor() = default;
    ~SampleCursor() { Destroy(); }
    SampleCursor(const SampleCursor &) = delete;
    SampleCursor &operator=(const SampleCursor &) = delete;

    bool Init(_PLUGINCFG *cfg, int64_t first, int64_t last, uint8_t decoderByte = 0, int32_t decoderValue = 0);
    void ClearChannels();
    bool AddChannel(int32_t channel);
    void SetGlitchFilter(bool on, int32_t channel);
    // Walks `count` bytes (one per sample) whose byte 0 is sample `base`, instead of the capture.
    void SetByteArray(const uint8_t *bytes, int32_t count, int64_t base);

    bool Seek(int64_t index, uint8_t *word);
    bool Peek(int64_t index, uint8_t *word);
    bool NextChange(int64_t *position, uint8_t *word);
    double EstimateBitPeriod(int32_t channel, int64_t divisor);
    int64_t Rewind();
    uint32_t LabelColorIndex() const { return m_cfg ? m_cfg->dwLabelColor : 0; }
    void Destroy();

    // Chip-select tracker, over the level (decoderByte) and channel (decoderValue) given to Init.
    // ReadChipSelect stores the chip-select bit of a word as the last seen level and returns it.
    bool ReadChipSelect(const uint8_t *word);
    // 0 active, 1 inactive, 2 became active, 3 became inactive, 4 not yet seen.
    int32_t ChipSelectState(const uint8_t *word, int64_t pos);
    enum ChipSelect : int32_t { kCsActive = 0, kCsInactive = 1, kCsBecameActive = 2, kCsBecameInactive = 3, kCsUnknown = 4 };

    // Pulse-width bit reader of the single-wire decoders.
    void SetBitReader(int32_t dutyPercent, int32_t bitPeriod, int32_t dataChannel, uint8_t idleLevel, uint8_t invert);
    int32_t FirstBit(int64_t start, int64_t *bitStart);
    int32_t NextBit(int64_t *bitStart);

    int64_t RangeStart() const { return m_first; }
    int64_t RangeEnd() const { return m_last; }
    // True once the next NextChange would report nothing more.
    bool AtEnd() const { return m_pos == -1 || m_pos >= m_last; }
    int64_t Position() const { return m_pos; }
    uint8_t DecoderByte() const { return m_decoderByte; }
    int32_t DecoderValue() const { return m_decoderValue; }

    static bool Bit(const uint8_t *word, int32_t channel)
    {
        return channel >= 0 && channel < 128 && ((word[channel >> 3] >> (channel & 7)) & 1);
    }

private:
    int64_t fetch(int64_t index, uint8_t *word) const;
    int32_t bitResult(int64_t firstPhase, int64_t length) const;
    bool plausible(int64_t length) const;
    bool nextDataEdge(int64_t *position);
    bool chipSelectStaysInactive(int64_t pos, bool level) const;

    _PLUGINCFG *m_cfg = nullptr;
    int64_t m_first = 0, m_last = 0;
    int64_t m_pos = 0;
    int64_t m_mark = 0;
    std::vector<uint8_t> m_array;
    bool m_arrayMode = false;
    int64_t m_arrayEnd = 0;
    int64_t m_arrayBase = 0;
    uint8_t m_decoderByte = 0;
    int32_t m_decoderValue = 0;
    bool m_masking = false;
    bool m_glitch = false;
    int32_t m_glitchChannel = 0;
    uint8_t m_mask[16] = {};
    uint8_t m_lastWord[16] = {};
    uint8_t m_allMask[16] = {};
    int32_t m_duty = 50, m_bitPeriod = 0, m_dataChannel = 0;
    uint8_t m_idle = 1, m_invert = 0;
    int64_t m_bitPos = 0;
    int32_t m_csState = kCsUnknown;
    int64_t m_csActivation = -1; // position of the last accepted chip-select change
    bool m_csLastLevel = false;
};

// Progress of a decode pass (phase 0) or its report pass (phase 1) into _PLUGINCFG offset 1848;
// false when the host asked to stop or the range is empty.
bool UpdateProgress(_PLUGINCFG *cfg, int64_t first, int64_t last, int64_t pos, int32_t phase);
int32_t ProgressDivisor(int64_t records);
