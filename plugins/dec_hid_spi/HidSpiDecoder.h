#pragma once
// The HID over SPI decoder: SPI mode 0 bytes under an active-low chip select, one frame per
// selection, each frame read as HID over SPI: read approvals with the input report header or
// body the device returns, and output reports written by the host.
//
// One code per record: bits 30-31 the direction (01 read approval and what the device returned,
// 10 written by the host, 00 idle between frames), bits 24-29 the field kind, bits 8-23 an index,
// bits 0-7 the byte (the address kind holds the 24-bit address in bits 0-23, the length kind the
// 16-bit length in bits 0-15). Each record sits at the first clock edge of its byte.

#include "plugins/dec_hid_spi/HidSpiSettings.h"

#include <cstdint>
#include <vector>

namespace hidspi {

enum Kind : uint32_t {
    kCommandOpcode = 0x07, kPadding = 0x08, kContentId = 0x0A, kLength = 0x0B, kType = 0x0C,
    kPlaceholder = 0x0D, kAddress = 0x0E, kOpcode = 0x0F, kHeader = 0x10, kContent = 0x20,
    kHidDescContent = 0x21, kReportDescContent = 0x22, kCommandContent = 0x23, kRaw = 0x3F,
};
constexpr uint32_t kRead = 0x40000000u, kWrite = 0x80000000u;
constexpr uint8_t kReadApproval = 0x0B, kOutputReport = 0x02;
constexpr int32_t kMaxFrameBytes = 65536;

inline uint32_t KindOf(uint32_t code) { return (code >> 24) & 0x3F; }
inline bool IsRead(uint32_t code) { return (code >> 30) == 1; }
inline uint32_t IndexOf(uint32_t code) { return (code >> 8) & 0xFFFF; }

class HidSpiDecoder
{
public:
    bool DecodeCapture(const PluginSettingsV2 &settings);
    const std::vector<uint32_t> &Codes() const { return m_codes; }
    const std::vector<int64_t> &Positions() const { return m_positions; }

private:
    void interpretFrame();
    void readApproval();
    void outputReport();
    void put(uint32_t direction, uint32_t kind, uint32_t index, uint32_t low, size_t byte);
    // The content kind of a report type by direction (kRaw for types past the table).
    static uint32_t contentKind(bool read, uint8_t type);

    std::vector<uint32_t> m_codes;
    std::vector<int64_t> m_positions;

    // The frame being received.
    std::vector<uint8_t> m_mosi, m_miso;
    std::vector<int64_t> m_at;
    // Kept across the frames of one decode.
    int32_t m_phase = 0;         // 0: the next read approval returns a header, 1: a body
    uint32_t m_approvals = 0;    // read approvals of a fragmented body
    uint8_t m_type = 0;
    uint8_t m_opcode = 0;
    bool m_lastFragment = false;
};

} // namespace hidspi
