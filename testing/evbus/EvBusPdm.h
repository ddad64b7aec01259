// The EV bus kit's PDM link: a clock and a stereo bit stream (one bit after each clock edge),
// drawn by the simulator's PDM traffic as the oscilloscope's two analog lines, and described for
// evbus_pdm.py, which lays the edges out again and works out what the PDM EV test must measure.
#pragma once

#include "sim/scope/SerialBusSignals.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace evbus {

struct PdmBus
{
    std::vector<uint8_t> bits;   // left, right, left, ... one after each clock edge
    sim::PdmShape shape;
    double noise = 0.0;          // volts RMS on each line
    uint32_t seed = 1;           // DATA takes seed + 1
};

struct PdmAnalog
{
    sim::ChannelSignal clk, data;
    double period = 0.0;
};

PdmAnalog PdmAnalogLines(const PdmBus &bus);
QByteArray PdmDescription(const PdmBus &bus);
// Bits of a first-order sigma-delta stream of `density` (0..1) for each channel, interleaved.
std::vector<uint8_t> PdmStereoBits(int frames, double left, double right);

} // namespace evbus
