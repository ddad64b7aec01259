#pragma once
// HID over I2C traffic on the I2C bus generator, written from the HID over I2C protocol: register
// writes, write-then-read exchanges through a repeated START (descriptors, GET_REPORT), input
// reports read on their own, and commands such as SET_POWER.

#include "plugins/dec_i2c/tests/I2cBusGenerator.h"

#include <cstdint>
#include <vector>

class HidI2cTraffic
{
public:
    enum class Addressing { Bits7, Bits10 };
    explicit HidI2cTraffic(I2cBusGenerator &bus, uint16_t address = 0x2C, Addressing addressing = Addressing::Bits7)
        : m_bus(bus), m_address(address), m_addressing(addressing)
    {
    }

    // START, the address for writing, the bytes, STOP.
    void Write(const std::vector<uint8_t> &bytes);
    // START, the address for writing, the written bytes, a repeated START, the address for
    // reading, the bytes read (the host NACKs the last), STOP.
    void WriteRead(const std::vector<uint8_t> &written, const std::vector<uint8_t> &read);
    // An input report read without a register write first.
    void Read(const std::vector<uint8_t> &read);

    void ReadHidDescriptor(const std::vector<uint8_t> &descriptor) { WriteRead({0x00, 0x00}, descriptor); }
    void ReadReportDescriptor(const std::vector<uint8_t> &descriptor) { WriteRead({0x02, 0x00}, descriptor); }
    // GET_REPORT of a feature report through the command (0x0005) and data (0x0006) registers.
    void GetReport(uint8_t reportId, const std::vector<uint8_t> &report);
    // SET_POWER to a power state (0 on, 1 sleep).
    void SetPower(uint8_t state) { Write({0x05, 0x00, state, 0x08}); }

private:
    void address(bool read);
    void readBytes(const std::vector<uint8_t> &read);

    I2cBusGenerator &m_bus;
    uint16_t m_address;
    Addressing m_addressing;
};
