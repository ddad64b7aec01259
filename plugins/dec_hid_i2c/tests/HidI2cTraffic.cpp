/*
 * Turns each HID exchange into calls on the bus generator that m_bus refers to, appended in call
 * order. Write, WriteRead and Read frame a transaction from START to STOP and end with an idle gap
 * that keeps it apart from the next; GetReport only builds the bytes and passes them to WriteRead.
 */
#include "plugins/dec_hid_i2c/tests/HidI2cTraffic.h"

void HidI2cTraffic::address(bool read)
{
    if (m_addressing == Addressing::Bits10)
        m_bus.Address10(m_address, read);
    else
        m_bus.Address7(uint8_t(m_address), read);
}

void HidI2cTraffic::readBytes(const std::vector<uint8_t> &read)
{
    for (size_t i = 0; i < read.size(); ++i)
        m_bus.Byte(read[i], i + 1 < read.size());
}

void HidI2cTraffic::Write(const std::vector<uint8_t> &bytes)
{
    m_bus.Start();
    address(false);
    for (uint8_t b : bytes)
        m_bus.Byte(b);
    m_bus.Stop();
    m_bus.Idle(300);
}

void HidI2cTraffic::WriteRead(const std::vector<uint8_t> &written, const std::vector<uint8_t> &read)
{
    m_bus.Start();
    address(false);
    for (uint8_t b : written)
        m_bus.Byte(b);
    m_bus.RepeatedStart();
    address(true);
    readBytes(read);
    m_bus.Stop();
    m_bus.Idle(300);
}

void HidI2cTraffic::Read(const std::vector<uint8_t> &read)
{
    m_bus.Start();
    address(true);
    readBytes(read);
    m_bus.Stop();
    m_bus.Idle(300);
}

void HidI2cTraffic::GetReport(uint8_t reportId, const std::vector<uint8_t> &report)
{
    // Feature report (type 3) with its ID in the command's low nibble; the length field first.
    std::vector<uint8_t> answer{uint8_t(report.size() + 3), 0x00, reportId};
    // The length counts its own two bytes and the ID: three data bytes give 06 00. Its high byte
    // is fixed at zero, so a report may have at most 252 bytes.
    answer.insert(answer.end(), report.begin(), report.end());
    WriteRead({0x05, 0x00, uint8_t(0x30 | (reportId & 0xF)), 0x02, 0x06, 0x00}, answer);
}
