// The EV bus kit: one description of bus traffic, given as the simulated oscilloscope's analog
// lines, as a value-change dump of the same traffic for sigrok-cli, and as a JSON text that the
// kit's Python model (evbus_i2c.py) reads to work out, from the edge geometry alone, the timings
// and levels an EV test must measure. A test compares the library's records with the model's
// values, never with a second run of the library's own walk.
//
// I2C: the traffic is sim::I2cTraffic's (the bus the simulated bench plays), its 0/1 level
// changes redrawn here as linear ramps or RC edges between plateaus that may sit off the
// nominal levels, with seeded noise on each line.
//
// A later bus joins the kit the same way: its description here, its lines drawn from it, its
// dump for sigrok-cli, and a model script of its own (evbus_<bus>.py) that lays the edges out
// again from the description by the bus's timing rules.
#pragma once

#include "sim/scope/BusSignals.h"
#include "sim/scope/SignalModel.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace evbus {

enum class Edge
{
    Linear, // a straight ramp over the rise (fall) time, 0 % to 100 %
    Rc,     // a pull-up's charge curve: five time constants over the rise (fall) time, scaled so
            // that it ends on the plateau
};

// Volts added to a line's plateaus: a low that sits above ground, a high below the pull-up rail.
struct Plateaus
{
    double low = 0.0;
    double high = 0.0;
};

struct I2cBus
{
    std::vector<sim::I2cTransfer> transfers;
    sim::I2cBusShape shape;       // bit rate, nominal levels, ramp times, lead and gap
    Edge edge = Edge::Linear;
    Plateaus scl, sda;            // offsets of each line's plateaus from shape.low / shape.high
    double noise = 0.0;           // volts RMS on each line
    uint32_t seed = 1;            // the noise's seed (SDA takes seed + 1)
};

// One line's corners: seconds and volts, repeating with the traffic's period.
struct I2cAnalog
{
    sim::ChannelSignal scl, sda;
    double period = 0.0;
};

I2cAnalog I2cAnalogLines(const I2cBus &bus);

// The two lines' logic levels as a value-change dump (wires "scl" and "sda"), one period of the
// traffic, a level changing where its edge starts; times in units of `stepSeconds`.
QByteArray I2cVcd(const I2cBus &bus, double stepSeconds = 10e-9);

// The description the Python model reads.
QByteArray I2cDescription(const I2cBus &bus);

// Transfers with every kind of event the walk and the decoders tell apart: a write of two bytes,
// a read of two bytes ended with a NACK, an address nobody answers, a write whose last byte is
// refused.
std::vector<sim::I2cTransfer> MixedI2cTransfers();

} // namespace evbus
