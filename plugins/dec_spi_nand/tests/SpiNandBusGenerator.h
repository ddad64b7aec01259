#pragma once
// Builds SPI NAND bus captures for the tests, SPI mode 0: CS# (channel 0), SCK (1), SI/SO0 (2),
// SO/SO1 (3), WP/SO2 (4), Hold#/SO3 (5). A bit cell is `half` samples of SCK low (the host sets
// its lines at the cell's start) and `half` samples high; the device sets its lines one sample
// after the falling edge before the cell (valid tCLQV after that edge and at the cell's rise).

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

class SpiNandBusGenerator
{
public:
    explicit SpiNandBusGenerator(int64_t half = 8, int64_t lead = 40);

    void Select();                   // CS# low, then half a cell
    void Deselect(int64_t gap = 40); // CS# high for `gap` samples
    // A byte from the host on 1, 2 or 4 lines (most significant bits first), `edges` cells of it.
    void HostByte(uint8_t byte, int lines = 1);
    // A byte from the device on SO/SO1 (1 line) or SI/SO0.. (2, 4 lines).
    void DeviceByte(uint8_t byte, int lines = 1);
    // Host bytes for a command: opcode and the rest on one line.
    void HostBytes(std::initializer_list<uint8_t> bytes, int lines = 1);
    // A host byte and a device byte in the same eight cells (a full-duplex pair).
    void Duplex(uint8_t host, uint8_t device);
    // A byte clocked on both edges (DTR), host side: lines bits a half cell.
    void HostByteDtr(uint8_t byte, int lines);
    // A device byte on both edges: each group of bits driven just after the edge before it.
    void DeviceByteDtr(uint8_t byte, int lines);
    // HOLD# low for the next `cells` bit cells of host data on one line (their bits are ignored
    // by a decoder that refers to HOLD#).
    void HeldCells(int cells, uint8_t bits);
    // A CS# high pulse of `width` samples, now (does not move time).
    void CsPulse(int64_t width);
    void Idle(int64_t samples) { m_now += samples; }

    int64_t Now() const { return m_now; }
    const std::vector<int64_t> &Rises() const { return m_rises; }
    const std::vector<int64_t> &Falls() const { return m_falls; }
    Capture Build(int64_t tail = 40) const;

private:
    void set(int32_t channel, bool level, int64_t at);
    void setLines(uint32_t value, int lines, int64_t at, bool device);

    int64_t m_half, m_now;
    bool m_level[6] = {true, false, false, false, false, true};
    std::vector<LevelChange> m_changes;
    std::vector<int64_t> m_rises, m_falls;
};
