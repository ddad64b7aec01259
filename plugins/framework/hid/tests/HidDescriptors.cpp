/*
 * Builds test bytes in call order: Builder chains short items through PutItem, and the HID
 * descriptor is a word list split low byte first. Global items such as report size stay in force
 * until changed or popped, while usages apply only up to the next main item. Moving one call can
 * therefore change what later input items describe.
 */
#include "plugins/framework/hid/tests/HidDescriptors.h"

namespace hidtest {

namespace {

// Tags of the HID 1.11 short items used below.
enum : uint8_t {
    // Tag values repeat across item types: 0x8 is Input as a main item but Report ID as a global
    // one. A constant must go through the builder method of its own type.
    kInput = 0x8, kOutput = 0x9, kFeature = 0xB, kCollection = 0xA, kEndCollection = 0xC,
    kUsagePage = 0x0, kLogicalMin = 0x1, kLogicalMax = 0x2, kPhysicalMin = 0x3, kPhysicalMax = 0x4,
    kUnitExponent = 0x5, kUnit = 0x6, kReportSize = 0x7, kReportId = 0x8, kReportCount = 0x9, kPush = 0xA,
    kPop = 0xB, kUsage = 0x0, kUsageMin = 0x1, kUsageMax = 0x2,
};
constexpr uint8_t kMain = 0, kGlobal = 1, kLocal = 2;

// Appends items and returns itself so calls can be chained. The last argument is the number of
// data bytes; a value too wide for it loses its high bytes, which is why 1200 is passed with 2 and
// becomes B0 04.
struct Builder {
    std::vector<uint8_t> bytes;
    Builder &main(uint8_t tag, uint32_t v, int32_t n = 1) { PutItem(bytes, tag, kMain, v, n); return *this; }
    Builder &global(uint8_t tag, uint32_t v, int32_t n = 1) { PutItem(bytes, tag, kGlobal, v, n); return *this; }
    Builder &local(uint8_t tag, uint32_t v, int32_t n = 1) { PutItem(bytes, tag, kLocal, v, n); return *this; }
    Builder &end() { PutItem(bytes, kEndCollection, kMain, 0, 0); return *this; }
};

} // namespace

void PutItem(std::vector<uint8_t> &out, uint8_t tag, uint8_t type, uint32_t data, int32_t bytes)
{
    // The prefix has two bits for the size, so four data bytes are coded as 3. Unit 0xF011 in four
    // bytes gives 6 << 4 | 1 << 2 | 3 = 0x67, followed by 11 F0 00 00.
    const uint8_t size = bytes == 4 ? 3 : uint8_t(bytes);
    out.push_back(uint8_t(tag << 4 | type << 2 | size));
    for (int32_t i = 0; i < bytes; ++i)
        out.push_back(uint8_t(data >> (8 * i)));
}

std::vector<uint8_t> ReportDescriptor(Device device)
{
    Builder b;
    switch (device) {
    case Device::TouchScreen:
        // Report 1 holds a tip bit, seven constant bits, an 8-bit contact number, 16-bit X and Y
        // and an 8-bit count: 56 bits, or 7 bytes after the report ID. Push and pop bracket the
        // coordinates so that their page, size, limits and unit do not leak into later fields.
        // Report 3 is a feature of 256 one-byte values.
        b.global(kUsagePage, 0x0D).local(kUsage, 0x04).main(kCollection, 1).global(kReportId, 1)
            .local(kUsage, 0x22).main(kCollection, 2)
            .local(kUsage, 0x42).global(kLogicalMin, 0).global(kLogicalMax, 1).global(kReportSize, 1)
            .global(kReportCount, 1).main(kInput, 0x02)
            .global(kReportSize, 7).main(kInput, 0x03)
            .local(kUsage, 0x51).global(kReportSize, 8).global(kLogicalMax, 10).main(kInput, 0x02)
            .global(kPush, 0, 0).global(kUsagePage, 0x01).global(kLogicalMax, 0x0FFF, 2).global(kReportSize, 16)
            .global(kUnitExponent, 0x0E).global(kUnit, 0x11).local(kUsage, 0x30).global(kPhysicalMin, 0)
            .global(kPhysicalMax, 1200, 2).main(kInput, 0x02).global(kPhysicalMax, 720, 2).local(kUsage, 0x31)
            .main(kInput, 0x02).global(kPop, 0, 0).end()
            .global(kUsagePage, 0x0D).local(kUsage, 0x54).global(kLogicalMax, 10).global(kReportSize, 8)
            .main(kInput, 0x02)
            .global(kReportId, 2).local(kUsage, 0x55).main(kFeature, 0x02)
            .global(kUsagePage, 0xFF00, 2).local(kUsage, 0xC5).global(kReportId, 3)
            .global(kLogicalMax, 0xFFFF, 4).global(kUnit, 0xF011, 4).global(kReportCount, 256, 2)
            .main(kFeature, 0x102, 2).end();
        break;
    case Device::Mouse:
        // Three button bits and five constant bits fill one byte, and two relative 8-bit axes
        // follow, so a report is 3 bytes. The logical minimum 0x81 is a signed byte, -127.
        b.global(kUsagePage, 0x01).local(kUsage, 0x02).main(kCollection, 1).local(kUsage, 0x01)
            .main(kCollection, 0).global(kUsagePage, 0x09).local(kUsageMin, 1).local(kUsageMax, 3)
            .global(kLogicalMin, 0).global(kLogicalMax, 1).global(kReportCount, 3).global(kReportSize, 1)
            .main(kInput, 0x02).global(kReportCount, 1).global(kReportSize, 5).main(kInput, 0x01)
            .global(kUsagePage, 0x01).local(kUsage, 0x30).local(kUsage, 0x31).global(kLogicalMin, 0x81)
            .global(kLogicalMax, 0x7F).global(kReportSize, 8).global(kReportCount, 2).main(kInput, 0x06).end().end();
        break;
    case Device::Keyboard:
        // Input is eight modifier bits, a constant byte and six key codes, 8 bytes in all. Output
        // is five LED bits padded by three constant bits to one byte.
        b.global(kUsagePage, 0x01).local(kUsage, 0x06).main(kCollection, 1).global(kUsagePage, 0x07)
            .local(kUsageMin, 0xE0).local(kUsageMax, 0xE7).global(kLogicalMin, 0).global(kLogicalMax, 1)
            .global(kReportSize, 1).global(kReportCount, 8).main(kInput, 0x02).global(kReportCount, 1)
            .global(kReportSize, 8).main(kInput, 0x01).global(kReportCount, 5).global(kReportSize, 1)
            .global(kUsagePage, 0x08).local(kUsageMin, 1).local(kUsageMax, 5).main(kOutput, 0x02)
            .global(kReportCount, 1).global(kReportSize, 3).main(kOutput, 0x01).global(kReportCount, 6)
            .global(kReportSize, 8).global(kLogicalMin, 0).global(kLogicalMax, 0x65).global(kUsagePage, 0x07)
            .local(kUsageMin, 0).local(kUsageMax, 0x65).main(kInput, 0x00).end();
        break;
    }
    return b.bytes;
}

std::vector<uint8_t> HidDescriptor(uint16_t reportDescLength, uint16_t vendor, uint16_t product)
{
    // The words follow rows 1 to 15 of the field table. The first is the descriptor's own length,
    // 15 words of 2 bytes, and must change with the array's size.
    const uint16_t words[15] = {30, 0x0100, reportDescLength, 0x0002, 0x0003, 64, 0x0004, 16,
                                0x0005, 0x0006, vendor, product, 0x0011, 0, 0};
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) {
        bytes.push_back(uint8_t(w));
        bytes.push_back(uint8_t(w >> 8));
    }
    return bytes;
}

} // namespace hidtest
