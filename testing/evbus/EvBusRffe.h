// The EV bus kit's MIPI RFFE bus: frames of a master's and a slave's bits after each sequence
// start condition, drawn by the simulator's RFFE traffic as the oscilloscope's two analog lines,
// and described for evbus_rffe.py, which lays the edges out again and works out what the RFFE EV
// test must measure in each record context.
#pragma once

#include "sim/scope/SerialBusSignals.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace evbus {

struct RffeBus
{
    std::vector<sim::RffeFrame> frames;
    sim::RffeShape shape;
    double noise = 0.0;          // volts RMS on each line
    uint32_t seed = 1;           // SDATA takes seed + 1
};

struct RffeAnalog
{
    sim::ChannelSignal sclk, sdata;
    double period = 0.0;
};

RffeAnalog RffeAnalogLines(const RffeBus &bus);
QByteArray RffeDescription(const RffeBus &bus);

} // namespace evbus
