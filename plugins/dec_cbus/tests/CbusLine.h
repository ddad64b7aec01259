#pragma once
// MHL CBUS written onto a PulseTrain from its definition, for the decoder's generated captures.
// The line rests high between characters (build the train as PulseTrain(rate, true)). A
// character is a sync (low three half bits, high one), then biphase-coded bits, two half bits
// each with a change at every bit start and one more in the middle of a 1: two header bits
// (0 DDC, 1 vendor, 2 MSC), the control bit, the data byte (most significant bit first) and the
// even parity over them; the receiver acknowledges by driving a change at the start of the
// acknowledge bit and another two half bits later, and leaves the line alone to refuse.
// Arbitration pulses are low for two (sink) or eight (source) half bits; a wake-up train is
// T, T, T, 3T, T, T, T of 20 ms after a long low; discovery pulses are 100 µs.
//
// The writer logs what a decoder should record for each character and pulse, in nanoseconds.

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>
#include <vector>

namespace CbusLine {

enum Header : uint8_t { kDdc = 0, kVendor = 1, kMsc = 2 };

struct Character {
    uint8_t header = kDdc;
    bool control = false;
    uint8_t data = 0;
    bool ack = true;
    bool badParity = false;
    uint32_t kind = 0; // the interpreted kind a decoder should give its byte (0: plain)
};

struct Logged {
    enum What { kCharacter, kPulse } what;
    Character character;
    uint32_t pulseKind;  // for a pulse
    uint64_t start;      // sync start, or the pulse's start
    uint64_t parity;     // the parity bit's start (a character)
    uint64_t end;        // the Idle record (the character's or pulse's end)
};

class Writer
{
public:
    Writer(PulseTrain &train, uint64_t halfNs = 500) : m_train(train), m_half(halfNs), m_now(train.Duration()) {}
    ~Writer() { Flush(); }

    uint64_t Half() const { return m_half; }
    // The line high (or low) for ns.
    Writer &High(uint64_t ns) { return level(true, ns); }
    Writer &Low(uint64_t ns) { return level(false, ns); }
    // A character, then the line high for `gapHalves` half bits.
    Writer &Put(const Character &c, int gapHalves = 4);
    Writer &Ddc(bool control, uint8_t data, uint32_t kind = 0, bool ack = true)
    {
        return Put({kDdc, control, data, ack, false, kind});
    }
    Writer &Msc(bool control, uint8_t data, uint32_t kind = 0, bool ack = true)
    {
        return Put({kMsc, control, data, ack, false, kind});
    }
    Writer &ArbitrationSink() { return arbitration(2, 0x00080000u); }
    Writer &ArbitrationSource() { return arbitration(8, 0x00100000u); }
    // A long low, then the wake-up train, ending in a high that the next low closes.
    Writer &Wake(uint64_t tNs = 20000000);
    // A long low, then `pulses` discovery pulses of 100 µs high and low; the line is left high.
    Writer &Discovery(int pulses = 6);

    const std::vector<Logged> &Log() const { return m_log; }
    // Writes what is held onto the train (the destructor does it too).
    void Flush();
    uint64_t Now() const { return m_now; }

private:
    Writer &level(bool high, uint64_t ns);
    Writer &arbitration(int halves, uint32_t kind);
    void toggle(uint64_t ns) { level(!m_level, ns); }

    PulseTrain &m_train;
    uint64_t m_half;
    uint64_t m_now;            // where the writer stands on the train, in ns
    bool m_level = true;       // the line's level now
    bool m_heldLevel = true;   // the run not yet written
    uint64_t m_held = 0;
    std::vector<Logged> m_log;
};

} // namespace CbusLine
