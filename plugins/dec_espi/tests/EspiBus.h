#pragma once
// Writes eSPI traffic as the bus carries it: CS# (channel 0, active low), SCK
// (channel 1, idle low), I/O 0-3 (channels 2-5, pulled up when nobody drives them), Alert#
// (channel 6) and Reset# (channel 7). The master drives each command bit group after a falling
// edge for the slave to take at the rising edge; after the two turn-around clocks the slave
// drives each response group shortly after a falling edge for the master to take at the next
// rising edge. Single I/O carries the command on I/O 0 and the response on I/O 1, dual I/O two
// bits a clock on I/O 1:0, quad I/O four on I/O 3:0, most significant bits first.

#include "testing/decodehost/Capture.h"

#include <cstdint>
#include <vector>

struct EspiFrame {
    std::vector<uint8_t> command;  // opcode and what follows, without the CRC
    std::vector<uint8_t> response; // response code to status, without the CRC; empty: no response phase
    int waitStates = 0;            // WAIT_STATE bytes before the response
    bool badCommandCrc = false;    // the command CRC is sent inverted
    bool raw = false;              // the command bytes only: no CRC, turn-around or response
    int csGlitchCycle = -1;        // a CS# pulse of 10 samples inside this clock cycle
    int cutAfterCycles = -1;       // CS# is deasserted after this many clock cycles
    bool fromSampleZero = false;   // CS# is already active when the capture starts
};

class EspiBus
{
public:
    enum Channel { kCs = 0, kSck = 1, kIo0 = 2, kIo1 = 3, kIo2 = 4, kIo3 = 5, kAlertPin = 6, kResetPin = 7 };

    // halfPeriod: samples a clock level lasts; slaveDelay: samples from a falling edge until the
    // slave's new bits are on the lines.
    explicit EspiBus(int halfPeriod = 25, int slaveDelay = 3);

    void SetWidth(int bitsPerClock) { m_width = bitsPerClock; }
    int Width() const { return m_width; }
    void Frame(const EspiFrame &frame);
    void Idle(int64_t samples) { m_time += samples; }
    // A line pulled low for `samples` (Alert# on I/O 1 or its pin, Reset#), then released.
    void Pulse(int channel, int64_t samples);
    // A line driven to `level` from now on (a pin held across frames).
    void Hold(int channel, bool level) { set(channel, level, m_time); m_time += 2 * m_half; }

    // The CRC-8 the bus appends (polynomial 07h, start 0; checked against crcmod).
    static uint8_t Crc(const std::vector<uint8_t> &bytes);

    // Rising edge of the first clock of the last frame, and of its response's first group.
    int64_t LastFrameStart() const { return m_frameStart; }
    int64_t LastResponseEdge() const { return m_responseEdge; }
    int64_t Now() const { return m_time; }

    // Each frame: CS# asserted and deasserted, its command clocks (CRC included), and the
    // packets whose CRC the bus appended (command, then response without wait states).
    struct Span {
        int64_t select, deselect;
        size_t commandClocks;
        std::vector<std::vector<uint8_t>> packets;
    };
    const std::vector<Span> &Frames() const { return m_frames; }
    Capture ToCapture() const;

private:
    void set(int channel, bool level, int64_t at);
    void drive(uint32_t bits, bool response, int64_t at);
    std::vector<uint32_t> groups(const std::vector<uint8_t> &bytes) const;

    int m_half;
    int m_slaveDelay;
    int m_width = 1;
    int64_t m_time = 0;
    int64_t m_frameStart = 0, m_responseEdge = 0;
    bool m_level[8] = {};
    std::vector<LevelChange> m_changes;
    std::vector<Span> m_frames;
};
