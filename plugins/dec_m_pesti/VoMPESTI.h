#pragma once
// The M-PESTI decoding core: the sideband line's characters (250,000 baud, 8 data bits, odd
// parity, one stop bit) from the shared UART engine, the initiator breaks from the line's low
// times, and the packet machine that turns both into the plug-in's records.
//
// Record code: bits 28-31 the kind (the whole top byte 4Fh for Power Break), bits 4-11 the byte,
// bits 0-3 the byte's UART error flags (bit 1 parity error). The stores end with the end
// sentinel (80000000h at the end of the range), which is not a record of its own.

#include "plugins/framework/engines/uart/VoUart.h"
#include "plugins/framework/samples/SampleStore.h"

#include "common/plugin/PluginContract.h"

#include <cstdint>
#include <vector>

namespace MPestiRecord {
constexpr uint32_t kIdle = 0x10000000, kUnknown = 0x20000000, kData = 0x30000000, kBroadcast = 0x40000000,
                   kPowerBreak = 0x4F000000, kVwOutput = 0x50000000, kVwInput = 0x60000000, kVwCommand = 0x70000000,
                   kChecksumFailed = 0x80000000, kChecksumPassed = 0x90000000, kPadding = 0xA0000000,
                   kDstWire = 0xB0000000, kEndPoint = 0xC0000000, kHeader = 0xD0000000, kRequest = 0xE0000000,
                   kInitiatorBreak = 0xF0000000, kEndSentinel = 0x80000000;
// The kind of a code: its top nibble, or 4Fh's whole top byte.
inline uint32_t KindOf(uint32_t code)
{
    return (code & 0xFF000000) == kPowerBreak ? kPowerBreak : code & 0xF0000000;
}
inline uint32_t ValueOf(uint32_t code) { return (code >> 4) & 0xFF; }
inline uint32_t FlagsOf(uint32_t code) { return code & 0xF; }
inline uint32_t Code(uint32_t kind, uint32_t value, uint32_t flags = 0)
{
    return kind | (value & 0xFF) << 4 | (flags & 0xF);
}
} // namespace MPestiRecord

// CRC-8 (x^8 + x^2 + x + 1, initial 0, most significant bit first) of the low byte of each
// gathered entry, compared with the checksum byte.
bool MPestiChecksum(const std::vector<uint32_t> &bytes, uint8_t checksum);

class VoMPESTI : public VoUart
{
public:
    static constexpr double kBaud = 250000;

    // The records go to the stores the plug-in publishes.
    VoMPESTI(CodeStore &codes, PositionStore &positions) : m_out(codes), m_outPositions(positions) {}

    // One full decode of the block's capture; false only when the host's data check refused it
    // (stores then empty).
    bool Decode(_PLUGINCFG *cfg);

private:
    enum class State { AfterData = 0, Request, Header, EndPoints, DstWires, PaddingOrChecksum, Checksum, VwInputs,
                       VwOutputs, AfterBroadcast };

    // The starts of the low times on the line that are initiator breaks: longer than a character
    // and 40 to 66 microseconds long.
    std::vector<int64_t> initiatorBreaks(_PLUGINCFG *cfg, int32_t channel, int64_t first, int64_t last) const;
    // The engine's records but its two closing ones, with the breaks in position order.
    void convertRecords(const std::vector<int64_t> &breaks, int64_t converted);
    void onByte(int64_t position, uint32_t value, uint32_t flags);
    void onInitiatorBreak(int64_t position);
    void add(uint32_t code, int64_t position);

    CodeStore &m_out;
    PositionStore &m_outPositions;
    State m_state = State::Request;
    int32_t m_index = -1;       // byte of the current part; -1 before a packet's first header byte
    int32_t m_phase = 0;        // bytes of the current phase
    int32_t m_payloadLength = 0;
    int32_t m_vwInputs = 0, m_vwOutputs = 0;
    int32_t m_endPoints = 0;
    std::vector<uint32_t> m_checksumBytes;
};
