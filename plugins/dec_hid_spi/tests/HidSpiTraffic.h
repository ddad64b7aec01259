#pragma once
// HID over SPI traffic on the SPI bus generator (mode 0, active-low chip select), written from
// the HID over SPI protocol: read approvals answered with an input report header or body, and
// output reports written by the host.

#include "plugins/dec_spi/tests/SpiBusGenerator.h"

#include <cstdint>
#include <vector>

class HidSpiTraffic
{
public:
    explicit HidSpiTraffic(SpiBusGenerator &bus) : m_bus(bus) {}

    // One selection: the host's bytes and the device's, side by side (the shorter filled with
    // the idle byte 0xFF).
    void Frame(const std::vector<uint8_t> &mosi, const std::vector<uint8_t> &miso = {});
    // Read approval 0B, the 24-bit input report address, one placeholder; the device answers
    // from the sixth byte.
    void ReadApproval(uint32_t address, const std::vector<uint8_t> &answer);
    // The header of an input report: version 1, the last-fragment flag and the body length.
    static std::vector<uint8_t> Header(uint16_t bodyLength, bool lastFragment = true);
    // An input report body: type, content length, content ID, the content and padding.
    static std::vector<uint8_t> Body(uint8_t type, uint8_t id, const std::vector<uint8_t> &content,
                                     const std::vector<uint8_t> &padding = {});
    // Output report 02, the output report address, type, content length, ID (or command), content.
    void OutputReport(uint32_t address, uint8_t type, uint8_t id, const std::vector<uint8_t> &content);
    void SetPower(uint32_t address, uint8_t state) { OutputReport(address, 7, 1, {state}); }

private:
    SpiBusGenerator &m_bus;
};
