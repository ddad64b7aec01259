// UART, SPI, PDM, I2S and MIPI RFFE bus traffic for the simulated oscilloscope's inputs, as Table signals with
// linear edges that repeat with the traffic's period: a UART line's frames (start bit, data least
// significant bit first, optional parity, stop bits), an SPI bus in mode 0 (SCLK idling low and
// rising to take each bit, chip select active low), a PDM link's clock and bit stream, an I2S
// link's bit clock, word select and data and an RFFE bus's frames. The bench's traffic of each is offered for the
// validation runs of a program without hardware.
#pragma once

#include "sim/scope/SignalModel.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct UartShape
{
    double bitRate = 9600.0;  // bit/s
    int dataBits = 8;
    int parity = 0;           // 0 none, 1 odd, 2 even
    int stopBits = 1;
    bool idleLow = false;     // the idle (mark) level is the low one
    double low = -5.0;        // volts of the two levels
    double high = 5.0;
    double rise = 2e-6;       // seconds of a rising ramp, 0 % to 100 %, from the bit boundary
    double fall = 1e-6;       // seconds of a falling ramp
    double lead = 200e-6;     // idle line before the first frame of each period
    double gap = 300e-6;      // idle line after each frame
};

struct UartTrafficLine
{
    ChannelSignal line;
    std::vector<std::pair<double, int>> changes; // (seconds, mark 1 / space 0) at bit boundaries
    double period = 0.0;
};

UartTrafficLine UartTraffic(const std::vector<uint8_t> &bytes, const UartShape &shape);

struct SpiShape
{
    int wordBits = 8;         // most significant bit first
    double clock = 10e6;      // SCLK, hertz
    double highTime = 40e-9;  // SCLK's high part of a period
    double low = 0.0;
    double high = 3.3;
    double rise = 4e-9;       // every rising ramp, 0 % to 100 %
    double fall = 4e-9;
    double csSetup = 60e-9;   // chip select's fall to the first SCLK rise
    double csHold = 100e-9;   // last SCLK fall to chip select's rise
    double sdiDelay = 10e-9;  // SDI changes this long after an SCLK fall (the first bit after the chip select's)
    double sdoDelay = 15e-9;
    double gap = 300e-9;      // chip select high between transfers
    double lead = 500e-9;     // idle bus before the first transfer of each period
};

// One transfer's words: (SDI value, SDO value) each.
using SpiTransfer = std::vector<std::pair<uint32_t, uint32_t>>;

struct SpiTrafficLines
{
    ChannelSignal line[4];                          // SCLK, CS, SDI, SDO
    std::vector<std::pair<double, int>> changes[4]; // (seconds, level) where each edge starts
    double period = 0.0;
};

SpiTrafficLines SpiTraffic(const std::vector<SpiTransfer> &transfers, const SpiShape &shape);

struct PdmShape
{
    double clock = 3.072e6;   // hertz
    double duty = 0.5;        // the clock's high share of a period, from its rise to its fall
    double low = 0.0;
    double high = 1.8;
    double rise = 4e-9;       // every rising ramp, 0 % to 100 %
    double fall = 4e-9;
    double dataDelay = 20e-9; // the data changes this long after each clock edge (both, in stereo)
    double lead = 1e-6;       // the clock runs, the data low, before the first bit
};

struct PdmTrafficLines
{
    ChannelSignal clk, data;
    std::vector<std::pair<double, int>> changes[2]; // CLK, DATA: (seconds, level) where each edge starts
    double period = 0.0;
};

// The clock and the data line of `bits`, one bit after each clock edge from the first rise after
// the lead (left and right channel alternately, as a stereo link interleaves them).
PdmTrafficLines PdmTraffic(const std::vector<uint8_t> &bits, const PdmShape &shape);

struct I2sShape
{
    int wordBits = 16;        // most significant bit first
    bool leftJustified = false; // the word's first bit in the slot of its WS change, not the one after
    double clock = 2.5e6;     // SCK, hertz
    double duty = 0.5;        // SCK's high share of a period, from its rise to its fall
    double low = 0.0;
    double high = 3.3;
    double rise = 4e-9;       // every rising ramp, 0 % to 100 %
    double fall = 4e-9;
    double wsDelay = 30e-9;   // WS changes this long after an SCK fall
    double sdDelay = 50e-9;   // SD likewise
    int leadSlots = 4;        // clock periods before the first word, WS high and SD low
    int tailSlots = 4;        // clock periods after the last word's WS phase, WS low
};

struct I2sTrafficLines
{
    ChannelSignal line[3];                          // SCK, WS, SD
    std::vector<std::pair<double, int>> changes[3]; // (seconds, level) where each edge starts
    double period = 0.0;
};

// The lines of `frames` (left, right word each; WS low for the left word): every clock period a
// slot that begins with SCK's fall, data and WS changing after it and taken at SCK's rise; a
// word's WS phase spans wordBits slots, its bits from the slot after its WS change (I2S) or from
// that slot (left justified). SCK runs throughout; WS starts low and rises in the first slot.
I2sTrafficLines I2sTraffic(const std::vector<std::pair<uint32_t, uint32_t>> &frames, const I2sShape &shape);

struct RffeShape
{
    double clock = 10e6;       // SCLK of the master's bits, hertz
    double low = 0.0;
    double high = 1.8;
    double rise = 4e-9;        // every rising ramp, 0 % to 100 %
    double fall = 4e-9;
    double masterDelay = 6e-9; // SDATA changes this long after the SCLK rise of a master's bit
    double slaveDelay = 12e-9; // after the rise of a slave's bit, or after the fall before it
    bool syncRead = false;     // the slave drives its bits after the SCLK fall before them (sRead)
    double lead = 1e-6;        // idle bus before the first frame of each period
    double gap = 2e-6;         // idle bus after each frame
};

// One frame: its bits after the sequence start condition, '0'/'1' the master's, 'a'/'b' the
// slave's (0 and 1), the bus park bits among them; the slave's bits at `slaveScale` times the
// master's half period.
struct RffeFrame
{
    std::string bits;
    double slaveScale = 1.0;
};

struct RffeTrafficLines
{
    ChannelSignal sclk, sdata;
    std::vector<std::pair<double, int>> changes[2]; // SCLK, SDATA: (seconds, level) where each edge starts
    double period = 0.0;
};

// The lines of `frames`: each a sequence start condition (SDATA high for two half periods with
// SCLK low), then per bit a low half period of SCLK and a high one, SDATA set after the rise (a
// slave's with sRead after the fall before), then half a period more before the idle gap.
RffeTrafficLines RffeTraffic(const std::vector<RffeFrame> &frames, const RffeShape &shape);
// A command frame's bits: the slave address (4 bits), the command byte and its odd parity.
std::string RffeCommandBits(uint32_t slaveAddress, uint32_t command);
// A byte's field: its bits most significant first and its odd parity, the slave's with `slave`.
std::string RffeFieldBits(uint32_t byte, bool slave = false);

// The bench's buses, each conforming to its standard's timing and levels as the electrical
// validation's default limits take them; `offSpec` breaks one of them on purpose (each names its
// own), times `scale` (0.1: seen through a x10 probe).
// The UART line on CH1: 115,200 bit/s 8N1 +-5 V characters; off the standard, a 4.2 V mark.
void BenchUartInputs(SignalModel &inputs, double scale = 1.0, bool offSpec = false);
// The SPI bus on CH1 to CH4 (SCLK, CS, SDI, SDO): 3.3 V, SCLK at 5 MHz with a 50 % duty cycle,
// its data set up half a 10 MHz period before the edge that samples it and held a whole one
// after, as the default limits of a 10 MHz bus ask (which no 10 MHz clock leaves room for); off
// the standard, a 40 % duty cycle.
void BenchSpiInputs(SignalModel &inputs, double scale = 1.0, bool offSpec = false);
// The PDM link on CH1 (CLK) and CH2 (DATA): 1.8 V, a 2.8224 MHz clock, the data 55 ns after each
// clock edge, a stereo bit stream of two tones' densities; off the standard, a 3.2 MHz clock.
void BenchPdmInputs(SignalModel &inputs, double scale = 1.0, bool offSpec = false);
// The I2S link on CH1 (SCK), CH2 (WS) and CH3 (SD): 3.3 V, SCK at 2.7 MHz, 16-bit stereo words;
// off the standard, WS set up too early.
void BenchI2sInputs(SignalModel &inputs, double scale = 1.0, bool offSpec = false);
// The MIPI RFFE bus on CH1 (SCLK) and CH2 (SDATA): 10 MHz, driven between 0.05 V and 1.75 V with
// 12 ns edges, a register write, a register read and an extended register read at half the clock;
// off the standard, SDATA skewed 12 ns from SCLK.
void BenchRffeInputs(SignalModel &inputs, double scale = 1.0, bool offSpec = false);
// Those frames.
std::vector<RffeFrame> BenchRffeFrames();

} // namespace sim
