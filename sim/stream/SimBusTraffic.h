// Bus traffic for the simulated analysers' logic inputs, so that a run without hardware has
// something for the protocol decoders: I2C, UART, SPI and CAN on channels 0-6, repeated every
// kSimBusPeriodSteps steps. Timing is counted in steps of eight samples (the signal model changes
// only there, which the transitional storage's trace words rely on), so the bus rates follow the
// sample rate; at 50 MHz a step is 160 ns:
//   CH 0 SCL, CH 1 SDA   I2C, SCL high and low 8 steps each (390.6 kHz): a write to 0x50 of
//                        12 34, then a write to 0x3C of AB
//   CH 2                 UART 8N1, LSB first, 25 steps a bit (250000 baud): "Hi!"
//   CH 3 SCK, CH 4 data, SPI mode 0, MSB first, SCK high and low 2 steps each (1.5625 MHz), the
//   CH 5 chip select     chip select low around each byte: A5 3C 0F
//   CH 6                 CAN 2.0A receive line (1 recessive), 50 steps a bit (125 kbit/s):
//                        0x123 [11 22 33], 0x7A5 [DE AD], 0x045 [01 02 03 04 05], each
//                        acknowledged
// Every line idles at its bus's idle level between the transfers.
#pragma once

#include <cstdint>

namespace sim {

constexpr int64_t kSimBusPeriodSteps = 20000;
constexpr int kSimBusSamplesPerStep = 8;
constexpr uint16_t kSimBusChannels = 0x7F;   // the channels the traffic drives

// The levels of channels 0-6 (bit n = channel n) at a step (any integer: the traffic repeats).
uint16_t simBusLines(int64_t step);

// The first step after `step` at which one of `lines` (bit n = channel n) changes; INT64_MAX
// when none of them ever does.
int64_t simBusNextChange(int64_t step, uint16_t lines);

} // namespace sim
