#pragma once
// Writes a DALI line as level changes of one capture channel, from the public definition: 1200
// bit/s, Manchester coded (a 1 is the idle level's opposite for the first half bit, then the idle
// level; a 0 the other way round), a start bit 1, the frame's bytes most significant bit first,
// then the line at idle (the stop bits and the settling time). The bus idles high; an active-high
// line is the same signal inverted. Each edge lies at the nearest sample of its exact time.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <random>
#include <vector>

class DaliLine
{
public:
    static constexpr double kBitUs = 1e6 / 1200.0;

    explicit DaliLine(uint64_t sampleRate, bool inverted = false, int32_t channel = 0);

    // The line at idle for `us`.
    DaliLine &IdleUs(double us);
    // A frame of the bytes (1, 2 or 3), its bits `scale` bit periods long, each half bit moved by
    // up to `edgeJitter` of a half bit (drawn from the generator when given) and then kept within
    // 10 % of the nominal half bit. The line is left at idle where the last bit ends.
    DaliLine &Frame(const std::vector<uint8_t> &bytes, double scale = 1.0, std::mt19937 *random = nullptr,
                    double edgeJitter = 0.0);

    // A start bit and the low `count` bits of `bits`, most significant first: frames of any
    // length, runts included.
    DaliLine &Bits(uint32_t bits, int count, double scale = 1.0);

    struct Sent {
        std::vector<uint8_t> bytes;
        int64_t firstEdge = 0;              // the start bit's first edge
        std::vector<int64_t> byteStarts;    // where each byte's first bit begins
        int64_t end = 0;                    // where the last bit ends
    };
    const std::vector<Sent> &Frames() const { return m_frames; }

    int64_t Sample(double us) const;
    int64_t Now() const { return Sample(m_time); }
    double NowUs() const { return m_time; }
    int64_t BitSamples() const { return Sample(kBitUs) - Sample(0); }
    const std::vector<LevelChange> &Changes() const { return m_changes; }

    // A capture that ends `tailUs` of idle after the last change.
    Capture ToCapture(double tailUs = 20000) const;
    // One byte per sample (channel c = bit c), for sigrok-cli.
    std::vector<uint8_t> RawBytes(double tailUs = 20000) const;

private:
    void half(bool active, double us);

    uint64_t m_rate;
    bool m_inverted;
    int32_t m_channel;
    double m_time = 0; // us
    bool m_active = false;
    std::vector<LevelChange> m_changes;
    std::vector<Sent> m_frames;
};
