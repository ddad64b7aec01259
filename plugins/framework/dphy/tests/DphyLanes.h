#pragma once
// Writes MIPI D-PHY lanes as a logic analyser captures them: the LP pair of data lane 0 (LP-11
// stop, LP-10/01/00 sequences, escape entry with its command, spaced-one-hot bytes, escape exit,
// turnaround with or without an answer, HS request) and the HS burst on 1 to 4 lanes with a DDR
// clock (HS-zero, the sync byte 0xB8, the bytes spread over the lanes, the trail). Channels:
// LP-Dp 0, LP-Dn 1, clock 2, lanes 3..6. Packets are built from the CSI-2/DSI definitions with
// their own ECC and CRC (written here from the standard's parity equations and bit-serial CRC).

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dphytest {

constexpr int kDp = 0, kDn = 1, kClock = 2, kLane0 = 3;

// The six-bit header ECC from the parity equations P0..P5.
uint8_t Ecc(uint32_t header);
// CRC-16 x^16 + x^12 + x^5 + 1, LSB first, start 0xFFFF.
uint16_t Crc(const std::vector<uint8_t> &payload);
// A short packet: DI, two bytes, ECC.
std::vector<uint8_t> ShortPacket(uint8_t di, uint8_t b1, uint8_t b2);
// A long packet: DI, word count, ECC, payload, CRC.
std::vector<uint8_t> LongPacket(uint8_t di, const std::vector<uint8_t> &payload);

class Lanes
{
public:
    // lp: samples a line state lasts; bit: samples an HS bit lasts (the clock edge in its middle).
    explicit Lanes(int lanes = 1, int lp = 20, int bit = 4);

    int64_t Now() const { return m_now; }
    void Lp(int state, int samples = 0); // holds a line state (2 * Dp + Dn)
    void Stop(int samples = 0) { Lp(3, samples); }
    void EscapeEntry();                  // LP-11, 10, 00, 01, 00
    // A byte in spaced-one-hot code, its bits in the order given (most significant first when
    // msbFirst: the escape commands), each a mark and a space.
    void EscapeByte(uint8_t byte, bool msbFirst);
    void LpdtBytes(const std::vector<uint8_t> &bytes); // each byte least significant bit first
    void EscapeExit();                   // Mark-1, LP-11
    void Turnaround(bool answered);      // LP-11, 10, 00, 10, 00; the answer is the other side's LP-10, LP-11
    // LP-11, LP-01, LP-00, HS-zero, sync (unless withSync is false), the bytes lane by lane, the
    // trail, LP-11. The bytes are spread over the lanes in turn.
    void HsBurst(const std::vector<uint8_t> &bytes, bool withSync = true, int request = 1);
    // An HS burst on lane 0 alone without a clock: a preamble of alternating bits long enough for
    // the receiver's timing to settle, the sync byte, the bytes, LP-11.
    void SingleLineBurst(const std::vector<uint8_t> &bytes, int preambleBits = 300);
    // The channel flips for one sample at `at` (a glitch).
    void Glitch(int channel, int64_t at);
    // Every level inverted (a capture of inverted probes).
    Capture Finish(bool inverted = false);

private:
    void set(int channel, bool level);
    void hold(int samples);

    int m_lanes, m_lp, m_bit;
    int64_t m_now = 0;
    bool m_level[7] = {true, true, false, false, false, false, false};
    std::vector<LevelChange> m_changes;
    std::vector<std::pair<int, int64_t>> m_glitches;
};

} // namespace dphytest

namespace dphytest {

// Byte sequences joined.
inline std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Escape entry, LPDT, the bytes, escape exit.
Capture LpdtCapture(const std::vector<uint8_t> &bytes);

// The packets of a decode's records in the form of dphy_packets.py: one line per data
// identifier. HS records are read lane by lane (`lanes`); verdicts: ECC and CRC as "ok"/"bad"
// (HS records carry no expected values).
std::string PacketLines(const std::vector<uint32_t> &codes, int lanes, bool verdicts);
// dphy_packets.py on the bytes.
std::string ModelLines(const char *link, const std::vector<uint8_t> &bytes, bool verdicts);
// The kinds of the records (lane 0), for edge-case tables.
std::vector<uint32_t> Kinds(const std::vector<uint32_t> &codes);

} // namespace dphytest
