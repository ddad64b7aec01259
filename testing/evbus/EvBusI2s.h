// The EV bus kit's I2S link: stereo frames of words on SD with the word select WS and the bit
// clock SCK (data and WS changed after SCK's falls and taken at its rises), drawn by the
// simulator's I2S traffic as the oscilloscope's three analog lines, as a value-change dump for
// sigrok-cli, and as the description evbus_i2s.py reads to lay the edges out again and work out
// what the I2S EV test must measure.
#pragma once

#include "sim/scope/SerialBusSignals.h"

#include <QByteArray>

#include <cstdint>
#include <utility>
#include <vector>

namespace evbus {

struct I2sBus
{
    std::vector<std::pair<uint32_t, uint32_t>> frames; // (left, right) words
    sim::I2sShape shape;
    double noise = 0.0;          // volts RMS on each line
    uint32_t seed = 1;           // the lines take seed .. seed + 2
};

struct I2sAnalog
{
    sim::ChannelSignal sck, ws, sd;
    double period = 0.0;
};

I2sAnalog I2sAnalogLines(const I2sBus &bus);
// The three lines' logic levels as a dump (wires "sck", "ws", "sd"), one period, a level changing
// where its edge starts; times in units of `stepSeconds`.
QByteArray I2sVcd(const I2sBus &bus, double stepSeconds = 1e-9);
QByteArray I2sDescription(const I2sBus &bus);

} // namespace evbus
