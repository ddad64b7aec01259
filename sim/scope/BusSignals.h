// Bus traffic and supply rails for the simulated oscilloscope's inputs, as Table signals: an I2C
// bus's SCL and SDA lines playing a list of transfers over and over (start, address, data bytes
// with their acknowledge bits, stop, with linear rise and fall ramps), and power rails that ramp
// up one after another and down again, once a period, for an edge trigger on the first to find.
#pragma once

#include "sim/scope/SignalModel.h"

#include <cstdint>
#include <vector>

namespace sim {

// One I2C transfer: START, the 7-bit address with its read bit, the data bytes, STOP. A NACK on
// the address ends the transfer there; a read's last byte is NACKed by the controller, as a
// controller ends a read; `nackLast` NACKs a write's last byte (a target that takes no more).
struct I2cTransfer
{
    uint8_t address = 0x50;
    bool read = false;
    std::vector<uint8_t> data;
    bool addressNack = false;
    bool nackLast = false;
};

// The bus's electrical shape. Each bit holds SCL low for `lowShare` of the bit time, then high
// for the rest; SDA changes `dataDelay` into the low phase. By default the halves are equal and
// SDA changes a quarter bit into the low phase, so that set-up and hold times are both a quarter
// bit less the ramps, and a START holds SDA low, as a STOP holds SCL high before SDA rises, for a
// quarter bit too.
struct I2cBusShape
{
    double bitRate = 100e3;   // hertz of SCL
    double low = 0.0;         // volts of a low line
    double high = 3.3;        // volts of an idle (pulled-up) line
    double rise = 300e-9;     // seconds of a rising ramp, 0 % to 100 % (the pull-up's)
    double fall = 20e-9;      // seconds of a falling ramp (the driver's)
    double lead = 20e-6;      // idle bus before the first START of each period
    double gap = 50e-6;       // bus free time from a STOP to the next START
    double lowShare = 0.5;    // SCL's low part of a bit
    double dataDelay = -1;    // seconds from SCL's fall to SDA's change; below 0: a quarter bit
    double startHold = -1;    // seconds from SDA's fall (START) to SCL's; below 0: a quarter bit
    double stopSetup = -1;    // seconds from SCL's rise (STOP) to SDA's; below 0: a quarter bit
    double undershoot = 0;    // volts a falling line rings below its low level, settling to it
    double settle = 100e-9;   // over these seconds after its fall
};

struct I2cLines
{
    std::vector<TablePoint> scl;
    std::vector<TablePoint> sda;
    double period = 0.0;      // seconds: the traffic repeats with it (the tables' last time)
};

// The two lines of the transfers, one after another, then the lead of the next period.
I2cLines I2cTraffic(const std::vector<I2cTransfer> &transfers, const I2cBusShape &shape = I2cBusShape());

// One supply rail: 0 V until `on`, a linear ramp over `ramp` to `volts`, held until `off`, a
// ramp of the same length down to 0 V.
struct PowerRail
{
    double volts = 3.3;
    double on = 1e-3;
    double off = 40e-3;
    double ramp = 500e-6;
};

// The rail as a Table signal repeating every `period` seconds (longer than off + ramp).
ChannelSignal PowerRailWave(const PowerRail &rail, double period);

// The bench's I2C traffic on all four inputs: SCL on CH1 and SDA on CH2 at 100 kHz in standard
// mode's timing, the same transfers on CH3 (SCL) and CH4 (SDA) at 400 kHz in fast mode's (an
// EEPROM written and read back, an absent target that NACKs its address, a write whose last byte
// is refused), lines pulled up to 3.3 V and driven down to 0.1 V, ringing 0.2 V below that after
// each fall, times `scale` (0.1: the bus seen through a x10 probe). Each START holds SDA low 4.7 us (0.8 us at 400 kHz) before SCL
// falls, and each STOP lets SDA rise as long after SCL; `offSpec` holds each START 2.5 us (0.5 us
// at 400 kHz), under the 4 us (0.6 us) that standard (fast) mode asks.
void BenchI2cInputs(SignalModel &inputs, double scale = 1.0, bool offSpec = false);
// The bench's supply rails: 5 V, 3.3 V, 1.8 V and 1.2 V on CH1-CH4, up 1 ms apart from 1 ms over
// 500 us each, down together at 40 ms, every 50 ms; volts times `scale`.
void BenchPowerRails(SignalModel &inputs, double scale = 1.0);

} // namespace sim
