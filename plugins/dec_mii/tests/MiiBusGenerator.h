#pragma once
// Writes the four MAC-PHY interfaces as a logic analyser records them, input k on channel k
// (the decoder's default channel map): MII (clock, 4 data lines, enable, error), RMII (clock,
// 2 data lines, CRS_DV), GMII (clock, 8 data lines, enable, error) and RGMII (clock, 4 data
// lines, control; both edges at 1 Gb/s). Data change half a clock phase before the edge that
// takes them, so either edge reads them; the frames themselves come from Python (zlib's CRC).

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

namespace MiiGen {

enum Interface { kMii = 0, kRmii = 1, kGmii = 2, kRgmii = 3 };

class MiiBus
{
public:
    // `half` samples per clock phase.
    MiiBus(int iface, int64_t half);

    // One clock period (falling edge, then rising edge) carrying the value; `repeat` periods alike.
    void Cycle(uint32_t value, bool enable, bool error = false, int repeat = 1);
    void Idle(int periods) { Cycle(0, false, false, periods); }
    // Values in a row with the enable line high.
    void Units(const std::vector<uint32_t> &values, int repeat = 1);
    // RGMII at 1 Gb/s: the low nibble and enable at the rising edge, the high nibble and
    // enable XOR error at the falling edge.
    void Ddr(uint8_t byte, bool enable, bool error = false);
    void DdrBytes(const std::vector<uint8_t> &bytes);
    // Where data change relative to the edge that takes them (default: half a phase before).
    void SetDataOffset(int64_t offset) { m_offset = offset; }

    // The sample of every rising edge so far (every edge's sample that takes data).
    const std::vector<int64_t> &Rising() const { return m_rising; }
    const std::vector<int64_t> &Falling() const { return m_falling; }
    int64_t Now() const { return m_now; }
    // The capture, with `tail` idle periods after the last.
    Capture Build(int tail = 8);

private:
    void set(int64_t at, int input, bool level);
    void setValue(int64_t at, uint32_t value, bool enable, bool error);

    int m_iface;
    int64_t m_half;
    int64_t m_offset;
    int64_t m_now = 0;
    bool m_ddr = false;      // RGMII at 1 Gb/s: idle tails are double-rate too
    bool m_level[16] = {};
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_rising, m_falling;
};

// The eight bytes before a frame: seven 0x55 and the SFD 0xD5.
std::vector<uint8_t> Preamble(int fives = 7, uint8_t sfd = 0xD5);
template <typename T>
std::vector<T> Join(std::vector<T> a, const std::vector<T> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// Bytes as line units, least significant first: nibbles (MII, RGMII at 100 Mb/s) or dibits (RMII).
std::vector<uint32_t> Nibbles(const std::vector<uint8_t> &bytes);
std::vector<uint32_t> Dibits(const std::vector<uint8_t> &bytes);

struct FrameSpec {
    int payload;     // bytes after the Length/Type
    int seed;        // varies the addresses and the payload
    uint16_t type;   // Length/Type
};
// Ethernet frames with their FCS, built by Python (addresses, type, payload, zlib.crc32 lowest
// byte first); the test fails when Python does not run.
std::vector<std::vector<uint8_t>> PythonFrames(const std::vector<FrameSpec> &specs);

} // namespace MiiGen
