#pragma once
// Writes TC6 links (MAC-PHY serial interface) on an SPI bus in mode 0, MSB first, chip select
// low: control transactions (register reads and writes, protected or not) and data transactions
// of chunks (data header on SDI before each payload, footer on SDO after it). Frames end with
// the FCS zlib computes.

#include "plugins/dec_spi/tests/SpiBusGenerator.h"

#include <cstdint>
#include <vector>

namespace Tc6 {

// Channels of the decoder's defaults: CLK 0, CS 1, SDI 2, SDO 3.
constexpr SpiBusGenerator::Lines kLines{1, 0, 2, 3};

// The parity bit that makes the 32 bits of the word odd.
uint32_t WithParity(uint32_t word);
// A control header (DNC 0): write, MMS, address, LEN (words - 1); parity set right.
uint32_t ControlHeader(bool write, uint32_t mms, uint32_t address, uint32_t len);

// The valid-data fields of a chunk's header (SDI) or footer (SDO).
struct ChunkFlags {
    bool dv = false, sv = false, ev = false, fd = false;
    uint32_t swo = 0, ebo = 0;
    uint32_t Bits() const;
};
// A data header (DNC 1) with the valid-data fields, parity set right.
uint32_t DataHeader(const ChunkFlags &f, bool seq = false);
// A data footer with the valid-data fields, parity set right.
uint32_t DataFooter(const ChunkFlags &f);

// The frame followed by its FCS (zlib's CRC-32, lowest byte first).
std::vector<uint8_t> WithFcs(const std::vector<uint8_t> &frame);
// A frame of `length` bytes (without FCS): destination, source, EtherType/Length and a counting payload.
std::vector<uint8_t> MakeFrame(size_t length, uint8_t seed);

// One data chunk as it goes on the bus.
struct Chunk {
    uint32_t header = 0;           // SDI: the data header
    std::vector<uint8_t> transmit; // SDI: the payload (payload size bytes)
    std::vector<uint8_t> receive;  // SDO: the payload (payload size bytes)
    uint32_t footer = 0;           // SDO: the footer
};
// The chunks carrying `bytes` in one direction, from the first chunk's start (SV, SWO 0) to the
// end byte of the last (EV); the other direction carries nothing.
std::vector<Chunk> FrameChunks(const std::vector<uint8_t> &bytes, int payload, bool receive);

class LinkGenerator
{
public:
    explicit LinkGenerator(int64_t half = 2);

    // Any transaction: the SDI and SDO bytes clocked out while chip select is low.
    void Transaction(const std::vector<uint8_t> &sdi, const std::vector<uint8_t> &sdo);
    // A register write of the words (protected: each value followed by its complement).
    void ControlWrite(uint32_t mms, uint32_t address, const std::vector<uint32_t> &values, bool protectedMode,
                      uint32_t header = 0);
    // A register read the MAC-PHY answers with the words.
    void ControlRead(uint32_t mms, uint32_t address, const std::vector<uint32_t> &values, bool protectedMode,
                     uint32_t header = 0);
    // A data transaction of the chunks, and `extra` bytes of zeros beyond the last.
    void Data(const std::vector<Chunk> &chunks, size_t extra = 0);

    SpiBusGenerator &Bus() { return m_bus; }
    Capture Build() const { return m_bus.Build(); }

private:
    SpiBusGenerator m_bus;
};

} // namespace Tc6
