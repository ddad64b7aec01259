#pragma once
// Synthetic demo captures in the forms the analysers deliver, so that a demo model shows a
// capture worth looking at: 150,000 sample periods with
//   channel 0      a clock (100 periods per cycle),
//   channels 1-4   a 4-bit counter of its rising edges,
//   channel 5      UART 8N1, idle high, 100 periods per bit: "Hello from the demo!\r\n", twice,
//   channels 6, 7  I2C SCL and SDA, 250 periods per bit: a write of 0x12 0x34 to register 0x00
//                  of device 0x50 and a read of two bytes back,
//   channels 8-11  SPI mode 0 (CS, SCK, MOSI, MISO), 50 periods per bit: command 0x9F answered
//                  by 0xEF 0x40 0x18, twice;
// the trigger mark sits on the first UART start bit (10 % into the capture).

#include <cstdint>
#include <vector>

// One change of the channel values at a time in sample periods.
struct DemoChange
{
    uint64_t time;
    uint32_t value;
};

// The channel values of the demo capture, one entry per change, the first at time 0, and the
// time its trigger mark falls on; `duration` is the capture's length in sample periods.
std::vector<DemoChange> demoCaptureChanges(uint64_t &triggerTime, uint64_t &duration);

// Trace words (32-bit, little-endian). Data word (bit 31 clear): channel data in bits 0-23, the
// periods since the previous word in bits 24-28, the trigger mark in bit 30. Gap word (bit 31
// set): periods in bits 0-23; with bit 30 it ends the data.
std::vector<uint8_t> demoTraceCapture();

// Sample tokens of the 16-channel analysers. Sample token (bits 31-30 = 10): channel value in
// bits 0-15, the further periods the value holds in bits 16-27, the trigger mark in bit 28.
// Repeat token (bits 31-30 = 11): further periods of the last value in bits 0-28.
std::vector<uint8_t> demoTokenCapture();

// The mixed-signal frame stream of the analysers' demo in the setup a demo window starts with:
// logic channels 0-3 and analog channels 0 and 1, both at the logic rate. One frame a sample
// period, 7 nibbles (the low half of a byte first): analog channel 0 (12 bits, low nibble
// first), the logic word (channels 0-3 of the demo capture above), analog channel 1. The analog
// inputs carry, in the converters' uncalibrated codes (code = 2039.854842 - volts / 0.012472655),
// a sine of 1.5 V amplitude (channel 0) and a triangle from 0 V to 2 V (channel 1).
constexpr int kDemoFrameNibbles = 7;
constexpr uint64_t kDemoSinePeriod = 25000;    // sample periods
constexpr uint64_t kDemoTrianglePeriod = 10000; // sample periods
std::vector<uint8_t> demoMixedSignalCapture();
