#pragma once
// Builds captures of a 93xx EEPROM's Microwire bus: CS on channel 0, CLK on 1, DI on 2, DO on 3.
// Each clock period is 10 samples: DI and DO change at its start, CLK rises 5 samples later and
// falls at its end. Chip select is active high.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

class MicrowireBusGenerator
{
public:
    static constexpr int32_t CS = 0, CLK = 1, DI = 2, DO = 3;
    static constexpr int64_t kPeriod = 10;

    explicit MicrowireBusGenerator(bool csActiveHigh = true, int64_t shift = 0);

    void Select();
    void Release();
    void Gap(int64_t samples) { m_t += samples; }
    // One clock with the given levels of DI and DO.
    void Clock(bool di, bool dout = false);
    // n bits of value on DI, most significant first (DO low).
    void Di(uint32_t value, int n);
    // n bits of value on DO, most significant first (DI low).
    void Do(uint32_t value, int n);

    // Whole instructions: start bit, opcode, (don't-care bit,) address.
    void Instruction(uint32_t opcode, uint32_t address, int addressBits, int dummyBit = 0, bool dummyValue = false);
    // A read: instruction, the dummy 0 and the words on DO.
    void Read(uint32_t address, int addressBits, const std::vector<uint32_t> &words, int dataBits, int dummyBit = 0);
    void Write(uint32_t address, int addressBits, uint32_t data, int dataBits, int dummyBit = 0);

    int64_t Now() const { return m_t; }
    // Position of the rising clock edge of the clock that starts at t.
    static int64_t Edge(int64_t t) { return t + 5; }
    Capture Build();
    // One byte per sample (channel c = bit c), as the raw input of sigrok-cli reads it.
    QByteArray RawSamples() const;

private:
    void set(int32_t channel, bool level);

    bool m_high;
    int64_t m_shift;
    int64_t m_t = 20;
    bool m_levels[4] = {false, false, false, false};
    std::vector<LevelChange> m_changes;
};
