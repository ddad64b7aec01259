#pragma once
// MDIO management frames written as the capture words of the instrument's MDIO engine (the
// bytes after the preamble, framed by the frame-start and frame-end marks), framed as trace
// words (periods since the previous word in bits 24-28, the data word below), and the same bus
// as MDC/MDIO samples for an independent decoder; for the module tests, the end-to-end test
// and the benchmark.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace mdiotest {

// The four frame bytes of a frame: ST, OP, PHY address, register or device address, the
// turnaround bits and the 16-bit data or address value.
struct MdioFrame
{
    uint8_t st = 1;
    uint8_t op = 2;
    uint8_t phy = 0;
    uint8_t reg = 0;
    uint16_t value = 0;
    uint8_t ta = 2;   // the two turnaround bits, "10"

    void Bytes(uint8_t out[4]) const;
};

struct BusWords
{
    std::vector<uint32_t> words;
    uint32_t periods = 1;   // sample periods between words

    // A whole frame: start mark with the first byte, the other bytes, the end mark with the last.
    BusWords &Frame(const MdioFrame &f);
    BusWords &Clause22(uint8_t op, uint8_t phy, uint8_t reg, uint16_t value);
    BusWords &Clause45(uint8_t op, uint8_t phy, uint8_t device, uint16_t value);
    // A frame's first bytes, then a turnaround error that ends it (the engine's word for it).
    BusWords &TaErrorFrame(const MdioFrame &f, int bytesBefore = 2);
    // Single words: the start mark, bytes, an end mark, a turnaround error without an end.
    BusWords &Start();
    BusWords &Bytes(std::initializer_list<uint8_t> values);
    BusWords &Byte(uint8_t value);
    BusWords &End();
    BusWords &TaError();

    // The whole frames as MDC (bit 0) and MDIO (bit 1) samples, one byte a sample: a 32-bit
    // preamble of ones, then the 32 frame bits, MDIO changing while MDC is low; `half` samples
    // per clock phase, idle (MDIO high) between frames.
    std::vector<uint8_t> LogicTrace(int half = 2) const;

    const uint8_t *Data() const { return reinterpret_cast<const uint8_t *>(words.data()); }
    int64_t Length() const { return int64_t(words.size() * 4); }

private:
    BusWords &Word(uint32_t data);
    std::vector<MdioFrame> m_frames;   // the whole frames, for the logic trace
};

} // namespace mdiotest
