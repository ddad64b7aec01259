#pragma once
// USB PD packets on the CC lines as the physical layer defines them: BMC at 300 kbit/s (a change at
// every bit start, one more in the middle of a one), a 64-bit preamble of alternating bits from a
// zero, four K-codes of the ordered set, 4b5b data symbols sent least significant bit first, the
// CRC-32 over header and data, the EOP K-code and a final change that ends the last bit.

#include "testing/decodehost/Capture.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

struct PdPacket {
    int line = 0;               // 0 CC1, 1 CC2
    uint8_t kcodes[4] = {24, 24, 24, 17}; // SOP
    bool reset = false;         // a Hard or Cable Reset: no message after the ordered set
    uint16_t header = 0;
    bool hasExtendedHeader = false;
    uint16_t extendedHeader = 0;
    std::vector<uint32_t> objects; // a message's data objects
    std::vector<uint8_t> bytes;    // an extended message's chunk bytes (padding included)
    bool badCrc = false;
    int preambleBits = 64;
    uint8_t eop = 13;
};

// Where the generated fields begin (samples).
struct PdMarks {
    int64_t preamble = 0, orderedSet = 0, header = 0, data = 0, crc = 0, eop = 0, end = 0;
};

class PdSignal
{
public:
    explicit PdSignal(uint64_t sampleRate, double bitRate = 300000.0, double jitter = 0.0, uint32_t seed = 1);

    PdSignal &Quiet(double us);
    PdMarks Packet(const PdPacket &p);
    // Bits as BMC, from the current time; returns the sample of the first bit's start.
    int64_t Bits(int line, const std::vector<int> &bits);
    // Appends the low `count` bits of `value`, least significant first.
    static void Push(std::vector<int> &bits, uint32_t value, int count);
    static void PushNibbles(std::vector<int> &bits, uint32_t value, int nibbles);
    // A short pulse on a line `ns` after the current time, `samples` long.
    PdSignal &Glitch(int line, double atNs, int64_t samples);

    uint64_t Rate() const { return m_rate; }
    int64_t Now() const;
    Capture ToCapture(int64_t tail = 2000) const;
    // One byte a sample, CC1 = bit 0, CC2 = bit 1, for sigrok-cli.
    QByteArray ToRaw(int64_t tail = 2000) const;

private:
    void toggle(int line, double ns);
    int64_t sampleOf(double ns) const;

    uint64_t m_rate;
    double m_ui;      // ns
    double m_jitter;  // fraction of a UI
    uint32_t m_seed;
    double m_ns = 0;
    bool m_level[2] = {false, false};
    std::vector<LevelChange> m_changes;
};
