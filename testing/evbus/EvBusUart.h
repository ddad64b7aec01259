// The EV bus kit's UART line: frames of characters (start bit, data bits least significant first,
// an optional parity bit, stop bits) at a given bit rate, drawn as the simulated oscilloscope's
// analog line with linear edges, as a value-change dump for sigrok-cli, and as the description
// evbus_uart.py reads to lay the edges out again and work out what the UART EV test must measure.
#pragma once

#include "sim/scope/SignalModel.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace evbus {

struct UartBus
{
    std::vector<uint8_t> bytes;  // one frame each
    double bitRate = 9600.0;     // the line's actual rate, bit/s
    int dataBits = 8;
    int parity = 0;              // 0 none, 1 odd, 2 even
    int stopBits = 1;
    bool idleLow = false;        // the idle (mark) level is the low one, as an RS-232 line's
    double low = -5.0;           // volts of the two levels
    double high = 5.0;
    double rise = 2e-6;          // seconds of a rising ramp, 0 % to 100 %, from the bit boundary
    double fall = 1e-6;          // seconds of a falling ramp
    double lead = 200e-6;        // idle line before the first frame of each period
    double gap = 300e-6;         // idle line after each frame
    double noise = 0.0;          // volts RMS
    uint32_t seed = 1;
};

struct UartAnalog
{
    sim::ChannelSignal line;
    double period = 0.0;         // seconds: the traffic repeats with it
};

UartAnalog UartAnalogLine(const UartBus &bus);
// The line's logic level (1 the mark, idle, level) as a dump with wire "rx", one period, a level
// changing at its bit boundary; times in units of `stepSeconds`.
QByteArray UartVcd(const UartBus &bus, double stepSeconds = 100e-9);
QByteArray UartDescription(const UartBus &bus);

} // namespace evbus
