#pragma once
// Humidity and temperature sensor transactions written onto a PulseTrain (built as
// PulseTrain(rate, true): the line idles high, marks are its low pulses), after the sensors'
// data sheets: the host's start signal (a long low, a short high), the sensor's echo (about
// 80 us low and high), 40 bits (a low pulse, then a high whose length tells 0 from 1; humidity,
// temperature and checksum, most significant bit first) and the sensor's final low pulse.

#include "testing/decodehost/PulseTrain.h"

#include <cstdint>

namespace HtSensorBus {

// Bit 24 of settings word 1: the settings were confirmed in the dialog.
constexpr uint32_t kConfirmed = 0x01000000;

// Nanoseconds of each phase.
struct Timing {
    uint64_t startLow, startHigh, echoLow, echoHigh, bitLow, zeroHigh, oneHigh, endLow;
};
// The middle of each window of the four presets (AM2120, AM2320, CHTA30, DHT11).
extern const Timing kPresetTimings[4];

// The 40 bits of one reading; the checksum is the sum of the four bytes unless given.
struct Reading {
    uint16_t humidity = 0, temperature = 0;
    int checksum = -1; // -1: the right one
    uint8_t Checksum() const
    {
        return checksum >= 0 ? uint8_t(checksum)
                             : uint8_t((humidity >> 8) + (humidity & 0xFF) + (temperature >> 8) + (temperature & 0xFF));
    }
};

class Writer
{
public:
    Writer(PulseTrain &train, const Timing &timing) : m_train(train), m_t(timing) {}
    Timing &Times() { return m_t; }
    Writer &Idle(uint64_t ns = 2000000);
    Writer &Start();
    Writer &Echo();
    // A bit with the phase's times, or a high of highNs when it is given.
    Writer &Bit(int bit, uint64_t highNs = 0);
    Writer &Bits(uint64_t value, int count);
    Writer &End();
    // Start, echo, 40 bits and end, then `idleNs` of high line.
    Writer &Transaction(const Reading &r, uint64_t idleNs = 2000000);

private:
    PulseTrain &m_train;
    Timing m_t;
};

} // namespace HtSensorBus
