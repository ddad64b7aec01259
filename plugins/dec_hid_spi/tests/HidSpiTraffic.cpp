/*
 * Turns HID over SPI messages into byte pairs on the generated bus. ReadApproval and OutputReport
 * lay out the bytes and hand them to Frame, which clocks them within one chip select; Header and
 * Body only build answers for ReadApproval.
 */
#include "plugins/dec_hid_spi/tests/HidSpiTraffic.h"

#include <algorithm>

void HidSpiTraffic::Frame(const std::vector<uint8_t> &mosi, const std::vector<uint8_t> &miso)
{
    m_bus.Select();
    const size_t n = std::max(mosi.size(), miso.size());
    for (size_t i = 0; i < n; ++i)
        m_bus.Word(i < mosi.size() ? mosi[i] : 0xFF, i < miso.size() ? miso[i] : 0xFF, 8);
    m_bus.Deselect();
    m_bus.Idle(100);
}

void HidSpiTraffic::ReadApproval(uint32_t address, const std::vector<uint8_t> &answer)
{
    std::vector<uint8_t> mosi{0x0B, uint8_t(address >> 16), uint8_t(address >> 8), uint8_t(address), 0xFF};
    std::vector<uint8_t> miso(5, 0xFF);
    miso.insert(miso.end(), answer.begin(), answer.end());
    // Filled with 0x00 up to the answer's length, so Frame's 0xFF filler is not used here: a
    // 4-byte answer makes 9 bytes on both lines.
    mosi.resize(miso.size(), 0x00);
    Frame(mosi, miso);
}

std::vector<uint8_t> HidSpiTraffic::Header(uint16_t bodyLength, bool lastFragment)
{
    // High length bits first, 14 bits in all: 0x0120 with the flag gives 0x41, 0x20.
    return {0x01, uint8_t((lastFragment ? 0x40 : 0x00) | ((bodyLength >> 8) & 0x3F)), uint8_t(bodyLength), 0x5A};
}

std::vector<uint8_t> HidSpiTraffic::Body(uint8_t type, uint8_t id, const std::vector<uint8_t> &content,
                                         const std::vector<uint8_t> &padding)
{
    // Low length byte first, unlike Header, and the padding is not counted.
    std::vector<uint8_t> body{type, uint8_t(content.size()), uint8_t(content.size() >> 8), id};
    body.insert(body.end(), content.begin(), content.end());
    body.insert(body.end(), padding.begin(), padding.end());
    return body;
}

void HidSpiTraffic::OutputReport(uint32_t address, uint8_t type, uint8_t id, const std::vector<uint8_t> &content)
{
    std::vector<uint8_t> mosi{0x02, uint8_t(address >> 16), uint8_t(address >> 8), uint8_t(address), type,
                              uint8_t(content.size()), uint8_t(content.size() >> 8), id};
    mosi.insert(mosi.end(), content.begin(), content.end());
    Frame(mosi);
}
