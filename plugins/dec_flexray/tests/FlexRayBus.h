#pragma once
// FlexRay frames written from the protocol's coding, one bit a cell of samples, for the decoder's
// generated captures: the bus idles HIGH; a frame is the TSS (LOW, up to 15 bits), the FSS (one
// HIGH bit), every byte after a BSS (HIGH, LOW) with its bits most significant first, then the
// FES (LOW, HIGH). The header holds the indicator bits, the 11-bit frame ID, the payload length in
// two-byte words, the header CRC-11 and the 6-bit cycle count; the frame CRC-24 follows the
// payload, its register starting as channel A or B says. The CRCs are written here from their
// definition (the tests check them against Python). An enable line (channel 1) is low while a
// frame is sent.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace FlexRayBus {

struct Frame {
    int id = 1;
    std::vector<uint8_t> payload; // an even number of bytes, at most 254
    int cycle = 0;
    bool sync = false, startup = false;
    bool channelB = false;
    int tssBits = 5;
    bool badHeaderCrc = false; // the header CRC sent with its last bit flipped
};

uint32_t HeaderCrc(bool sync, bool startup, int id, int payloadWords);
uint32_t FrameCrc(const std::vector<uint8_t> &bytes, bool channelB);
// The five header bytes and the payload, as the frame CRC covers them.
std::vector<uint8_t> Covered(const Frame &f);

class Writer
{
public:
    // samplesPerBit samples a bit; the line starts idle.
    explicit Writer(int64_t samplesPerBit) : m_spb(samplesPerBit) {}

    Writer &Bits(int level, int count);
    // `samples` samples at `level` (a glitch shorter than a bit).
    Writer &Samples(int level, int64_t samples);
    Writer &Idle(int bits) { return Bits(1, bits); }
    // The enable line (channel 1) at `level` from sample `at` on.
    Writer &EnableAt(int64_t at, bool level)
    {
        m_changes.push_back({at, 1, level});
        return *this;
    }
    // A frame; the enable line is low from its TSS to its FES.
    Writer &Send(const Frame &f);

    int64_t Now() const { return m_at; }
    int64_t SamplesPerBit() const { return m_spb; }
    // The frame starts (TSS) and the first sample of each header and payload byte and of the
    // frame CRC, for the models.
    struct Sent {
        Frame frame;
        int64_t tss = 0;
        std::vector<int64_t> byteStarts; // header bytes, payload bytes, CRC bytes
        int64_t fes = 0;
    };
    const std::vector<Sent> &Frames() const { return m_sent; }

    Capture ToCapture(int64_t tailBits = 200) const;
    // One byte a sample (bit 0 the data line, bit 1 the enable line).
    QByteArray ToRaw(int64_t tailBits = 200) const;

private:
    void byte(uint8_t b, Sent &sent);

    int64_t m_spb;
    int64_t m_at = 0;
    int m_level = 1;
    std::vector<LevelChange> m_changes;
    std::vector<std::pair<int64_t, bool>> m_enable;
    std::vector<Sent> m_sent;
};

} // namespace FlexRayBus
