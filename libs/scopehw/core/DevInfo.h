// What a scan reports of one instrument (also what a back end's GetInfo returns).
#pragma once

#include <QString>

#include <cstdint>

namespace scopehw {

#pragma pack(push, 1)
// One row of the rate table (GetData 4096 hands these out, 24 bytes each).
struct ResolutionRecord
{
    int64_t baseRate;
    int64_t secondRate;
    int32_t bits;
    uint16_t channels;
    uint16_t multiplier;   // bit 1: x4, else bit 0: x2
};
#pragma pack(pop)
static_assert(sizeof(ResolutionRecord) == 24, "resolution record is 24 bytes");

} // namespace scopehw

struct _DEV_INFO
{
    int32_t kind = 0;        // 9: the four-channel oscilloscope; 4: 8 (or 16) channels; 12: 2 channels
    int32_t productId = 0;   // the USB product code; 500 for a demo device
    QString name;            // the serial number, or "Demo n" for a demo device
    int32_t usbType = 0;     // the USB generation the manager reports; 0 for a demo device
};
