#pragma once
// The smart-card decoding core: the I/O line's characters from the shared UART engine, turned
// into the card's own records with the reset (RST) and clock (CLK) edges of the capture.
//
// Record codes (the four high bits give the kind):
//   0x90000000 + gap   idle timeout reset, gap = the pause in etu (20 bits), in the pause's middle
//   0xA0000000         reset released (RST rising edge)
//   0xB0000000         end of character
//   0xC0000000 + ok    parity result (1 right), at the parity bit
//   0xD0000000 + clocks << 8 + byte   the byte as it stood on the line, LSB first, not inverted;
//                      clocks = CLK cycles an etu over this character (20 bits), 0 without CLK
//   0xE0000000         start bit
//   0xF0000000         idle

#include "plugins/framework/engines/uart/VoUart.h"
#include "plugins/framework/samples/SampleStore.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>

// A byte's bits in the opposite order (most significant bit first on the line).
inline uint8_t ReverseBits(uint8_t b)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        r = uint8_t(r | ((b >> i) & 1) << (7 - i));
    return r;
}

class VoSmartCard : public VoUart
{
public:
    static constexpr uint32_t kTimeout = 0x90000000;
    static constexpr uint32_t kReset = 0xA0000000;
    static constexpr uint32_t kEnd = 0xB0000000;
    static constexpr uint32_t kParity = 0xC0000000;
    static constexpr uint32_t kByte = 0xD0000000;
    static constexpr uint32_t kStart = 0xE0000000;
    static constexpr uint32_t kIdleRecord = 0xF0000000;
    static constexpr uint32_t kKindMask = 0xF0000000;
    static constexpr int kDefaultClocksPerEtu = 372;

    // The records go to the stores the plug-in publishes.
    VoSmartCard(CodeStore &codes, PositionStore &positions) : m_out(codes), m_outPositions(positions) {}

    // Decodes the block's capture into the output stores; false only when the host's data check
    // refused the capture (stores then empty).
    bool Decode(_PLUGINCFG *cfg);
    void BuildRecords() override;

    int64_t RangeFirst() const { return m_first; }
    int64_t RangeLast() const { return m_last; }

private:
    PositionStore &ResetEdges() { return ExtraStore(0); }
    PositionStore &ClockEdges() { return ExtraStore(1); }
    // The rising edges of the RST and CLK lines (-1: a line not used) in one walk.
    void collectEdges(_PLUGINCFG *cfg, int32_t resetChannel, int32_t clockChannel);
    void add(uint32_t code, int64_t position);
    void closeCharacter(int64_t position);
    // Writes every RST edge not yet taken at or before `position` (INT64_MAX: all).
    void takeResets(int64_t position);
    // Counts CLK edges from the read index up to `position` (inclusive or not), advancing it.
    int64_t countClocks(int64_t position, bool inclusive);

    CodeStore &m_out;
    PositionStore &m_outPositions;
    int64_t m_resetIndex = 0;   // next RST edge not yet turned into a record
    int64_t m_clockIndex = 0;   // next CLK edge not yet counted
    uint32_t m_resetTimeout = 0; // idle timeout in etu, 0 off
    int64_t m_previousStop = 0;  // the last character's stop bit; 0 none since the last reset
    uint32_t m_clocksPerEtu = 0; // last measured CLK cycles an etu; 0 not measured
    int64_t m_first = 0, m_last = 0; // the decoded range
    bool m_characterOpen = false;    // a byte record's end record is still due
    double m_bitSamples = 0;         // the character pass's etu in samples
    int64_t m_lastStart = INT64_MIN; // start edge of the last character taken
    bool m_lastParityBad = false;    // its parity was wrong
    bool m_inErrorSignal = false;    // the engine's records of a receiver's error signal are skipped
};
