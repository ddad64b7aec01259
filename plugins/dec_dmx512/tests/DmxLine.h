#pragma once
// Writes a DMX512 line as level changes of one capture channel: marks and spaces of given
// lengths, slots of a start bit, eight data bits (least significant first) and two stop bits,
// and whole packets (break, mark after break, start code, slots). Each boundary lies at the
// nearest sample of its exact time. A plain line idles high; an inverted one low.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

class DmxLine
{
public:
    // bitUs: the bit time (4 us at 250,000 bit/s).
    explicit DmxLine(uint64_t sampleRate, double bitUs = 4.0, bool inverted = false, int32_t channel = 0);

    DmxLine &MarkUs(double us) { return level(true, us); }
    DmxLine &SpaceUs(double us) { return level(false, us); }
    DmxLine &MarkBits(double bits) { return level(true, bits * m_bitUs); }
    DmxLine &SpaceBits(double bits) { return level(false, bits * m_bitUs); }
    // One slot, then `markBits` of mark after its stop bits.
    DmxLine &Slot(uint8_t value, double markBits = 0);
    // A break, a mark after break, the start code and the slots back to back, then `idleUs`.
    DmxLine &Packet(double breakUs, double mabUs, uint8_t startCode, const std::vector<uint8_t> &values,
                    double idleUs = 20);
    // The latest change to mark comes `samples` later, the changes after it where they were: a
    // slow rise that the analyser sees a sample late.
    DmxLine &LateRise(int64_t samples);

    int64_t Sample(double us) const;
    int64_t Now() const { return Sample(m_time); }
    int64_t BitSamples() const { return Sample(m_bitUs) - Sample(0); }
    // Where each slot's start bit begins, in the order written.
    const std::vector<int64_t> &SlotStarts() const { return m_starts; }
    const std::vector<uint8_t> &SlotValues() const { return m_values; }
    const std::vector<LevelChange> &Changes() const { return m_changes; }

    // A capture that ends `tailUs` of mark after the last change.
    Capture ToCapture(double tailUs = 40) const;
    // One byte per sample (channel c = bit c), for sigrok-cli.
    std::vector<uint8_t> RawBytes(double tailUs = 40) const;

private:
    DmxLine &level(bool mark, double us);

    uint64_t m_rate;
    double m_bitUs;
    bool m_inverted;
    int32_t m_channel;
    double m_time = 0; // us
    bool m_mark = true;
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_starts;
    std::vector<uint8_t> m_values;
};
