#pragma once
// Writes EPP (IEEE 1284 enhanced parallel port) cycles: the host sets /nWrite (low for a write,
// with the byte on the data lines), pulls the data or address strobe low, the peripheral raises
// /nWait, the host raises the strobe (a read's byte is on the lines then, driven by the
// peripheral), the peripheral drops /nWait, and the host releases /nWrite. At rest the strobes
// and /nWrite are high and /nWait low. Channels: Data0..Data7 from `data0`, then the four
// control lines as the map gives them.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

struct LptLines {
    int32_t data0 = 0, write = 8, wait = 9, dataStrobe = 10, addressStrobe = 11;
};

class LptSignal
{
public:
    explicit LptSignal(LptLines lines = {}, int step = 4) : m_lines(lines), m_step(step) {}

    struct Cycle {
        int64_t strobeFalls; // the strobe's falling edge
        int64_t waitFalls;   // /nWait's falling edge, the cycle's end
    };
    Cycle Transfer(bool address, bool write, uint8_t byte);
    // /nWait high and low again with no strobe.
    int64_t WaitPulse();
    // Both strobes low and high within one /nWait cycle; returns the later strobe fall.
    Cycle BothStrobes(uint8_t byte);
    void Pause(int64_t samples) { m_time += samples; }
    int64_t Now() const { return m_time; }
    Capture ToCapture() const;

private:
    void set(int32_t channel, bool level) { m_changes.push_back({m_time, channel, level}); }
    void putByte(uint8_t byte);
    void tick() { m_time += m_step; }

    LptLines m_lines;
    int m_step;
    int64_t m_time = 10;
    std::vector<LevelChange> m_changes;
};
