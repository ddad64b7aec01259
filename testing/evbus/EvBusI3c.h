// The EV bus kit's I3C traffic: the bench's I3C lines (sim/scope/I3cBusSignals.h) as an
// acquisition whose samples hold whole millivolts, so that a walk's interpolation between two
// samples is exact, and as the description the kit's Python model (evbus_i3c.py) reads to work
// out every edge crossing from the corners alone.
#pragma once

#include "sim/scope/I3cBusSignals.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

struct WAVE_DATA;

namespace evbus {

// SCL on channel 0 and SDA on channel 1 at `rate` (1 GS/s or 500 MS/s put every sample on a
// corner), 16-bit codes of one millivolt each (the scale records give 1 mV a code, 0 at the
// code 32768), one period of the traffic or `samples` of it repeated.
std::unique_ptr<WAVE_DATA> I3cWaveData(const sim::I3cLines &lines, int64_t rate, int64_t samples = 0);

// The corners of both lines, their plateaus and the traffic's length as JSON.
QByteArray I3cDescription(const sim::I3cLines &lines, int32_t lowMv, int32_t highMv);

// The I3C decoder settings words 3 to 31 of a device list holding one I2C device at the 7-bit
// static address `i2cAddress`, written at their place in an I3C general block (busBlockA).
void I3cDeviceList(uint8_t *generalBlock, int i2cAddress);

} // namespace evbus
