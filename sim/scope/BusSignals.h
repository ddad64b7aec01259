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

// The bus's electrical shape. Each bit holds SCL low for half the bit time, then high for the
// other half; SDA changes a quarter bit into the low phase, so that set-up and hold times are
// both a quarter bit less the ramps.
struct I2cBusShape
{
    double bitRate = 100e3;   // hertz of SCL
    double low = 0.0;         // volts of a low line
    double high = 3.3;        // volts of an idle (pulled-up) line
    double rise = 300e-9;     // seconds of a rising ramp, 0 % to 100 % (the pull-up's)
    double fall = 20e-9;      // seconds of a falling ramp (the driver's)
    double lead = 20e-6;      // idle bus before the first START of each period
    double gap = 50e-6;       // bus free time from a STOP to the next START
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

// The bench's I2C traffic on all four inputs: SCL on CH1 and SDA on CH2 at 100 kHz, the same
// transfers on CH3 (SCL) and CH4 (SDA) at 400 kHz (an EEPROM written and read back, an absent
// target that NACKs its address, a write whose last byte is refused), 3.3 V lines times `scale`
// (0.1: the bus seen through a x10 probe).
void BenchI2cInputs(SignalModel &inputs, double scale = 1.0);
// The bench's supply rails: 5 V, 3.3 V, 1.8 V and 1.2 V on CH1-CH4, up 1 ms apart from 1 ms over
// 500 us each, down together at 40 ms, every 50 ms; volts times `scale`.
void BenchPowerRails(SignalModel &inputs, double scale = 1.0);

} // namespace sim
