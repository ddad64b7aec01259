// The EV bus kit's SPI bus (mode 0: SCLK idles low, data taken on its rising edges and changed
// after its falling ones; chip select active low): transfers of words on SDI and SDO, drawn as the
// simulated oscilloscope's four analog lines with linear edges, as a value-change dump for
// sigrok-cli, and as the description evbus_spi.py reads to lay the edges out again and work out
// what the SPI EV test must measure.
#pragma once

#include "sim/scope/SignalModel.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace evbus {

// One word: its SDI (controller out) and SDO (controller in) values.
struct SpiWord
{
    uint32_t sdi = 0;
    uint32_t sdo = 0;
};

struct SpiBus
{
    std::vector<std::vector<SpiWord>> transfers; // one chip-select period each
    int wordBits = 8;            // most significant bit first
    double clock = 10e6;         // SCLK, hertz
    double highTime = 40e-9;     // SCLK's high part of a period, from its rise to its fall
    double low = 0.0;            // volts of the two levels
    double high = 3.3;
    double rise = 4e-9;          // seconds of every rising ramp, 0 % to 100 %
    double fall = 4e-9;          // seconds of every falling ramp
    double csSetup = 60e-9;      // chip select's fall to the first SCLK rise
    double csHold = 100e-9;      // last SCLK fall to chip select's rise
    double sdiDelay = 10e-9;     // SDI changes this long after an SCLK fall (the first bit after the chip select's)
    double sdoDelay = 15e-9;     // SDO likewise
    double gap = 300e-9;         // chip select high between transfers
    double lead = 500e-9;        // idle bus before the first transfer of each period
    double noise = 0.0;          // volts RMS on each line
    uint32_t seed = 1;           // the lines take seed .. seed + 3
};

struct SpiAnalog
{
    sim::ChannelSignal sclk, cs, sdi, sdo;
    double period = 0.0;
};

SpiAnalog SpiAnalogLines(const SpiBus &bus);
// The four lines' logic levels as a dump (wires "clk", "cs", "mosi", "miso"), one period, a level
// changing where its edge starts; times in units of `stepSeconds`.
QByteArray SpiVcd(const SpiBus &bus, double stepSeconds = 1e-9);
QByteArray SpiDescription(const SpiBus &bus);

} // namespace evbus
