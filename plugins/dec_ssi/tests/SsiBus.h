#pragma once
// A synchronous serial interface as its transmitter drives it: a bit clock (SCK) whose rising
// edges put each data bit on DATA and whose falling edges are where the receiver takes it, most
// significant bit first; and the frame sync (FS). The transmit side frames its words with FS high
// from the first bit's rising edge to the rising edge after the last bit; the receive side's FS
// is a pulse the receiver sees at a falling edge (the sync slot), after which the frame's words
// follow bit after bit. SCK idles low between bursts.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace SsiGen {

struct Lines {
    int32_t sck = 0, fs = 1, data = 2;
};

class Bus
{
public:
    explicit Bus(int64_t half = 4, Lines lines = Lines());

    // One SCK cycle: SCK rises with DATA = data (and FS = fsAtRise unless -1), falls `half`
    // later (with FS = fsAtFall unless -1). Returns the falling edge.
    int64_t Cycle(int data, int fsAtRise = -1, int fsAtFall = -1);
    // The words' bits on the transmit side: FS high from the first bit's rise to the rise after
    // the last (`bits` bits of each word, 8 normally). Returns the rising edge that raised FS.
    int64_t TransmitFrame(const std::vector<uint32_t> &words, int bits = 8);
    // The receive side: the sync slot (FS rising at its fall), then the words' bits. Returns the
    // fall of the first data bit.
    int64_t ReceiveFrame(const std::vector<uint32_t> &words, int bits = 8);
    // Bits on DATA without any FS change.
    void Bits(uint32_t value, int bits);
    // FS alone rises (or falls) now, between clock edges.
    void Fs(int level);
    void Idle(int64_t samples) { m_t += samples; }
    Capture ToCapture(int64_t tail = 20) const;
    int64_t Now() const { return m_t; }
    int64_t Half() const { return m_half; }
    const std::vector<int64_t> &Falls() const { return m_falls; }

private:
    void set(int32_t channel, int level, int64_t at) { m_changes.push_back({at, channel, level != 0}); }

    int64_t m_half;
    Lines m_lines;
    int64_t m_t;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_falls;
};

} // namespace SsiGen
