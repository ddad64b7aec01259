// Tags and sizes of the fixed packets the LA-mode family-4 instruments take on bulk OUT.
#pragma once

#include <cstdint>

namespace acqlink {

constexpr uint32_t kRegWriteTag = 0x57421206u;      // register write, also the configuration write
constexpr uint32_t kReadRequestTag = 0x57423275u;
constexpr uint32_t kCommandPacketTag = 0x29993275u;
constexpr uint32_t kConfigWriteWord = 0x01300000u;
constexpr uint32_t kPacketSize = 32;
constexpr uint32_t kConfigImageSize = 192;
constexpr uint32_t kConfigWriteSize = 8 + kConfigImageSize + 1024;

// Command packet codes.
enum PacketCommand : uint32_t {
    PacketInit = 1,
    PacketForceTrigger = 2,
    PacketTriggerOrRun = 4,     // trigger state (other devices) or run (stacked models)
    PacketStop = 8,             // stacked models
    PacketTrigger = 16,         // stacked models
    PacketInitDone = 32,        // stacked models
};

// Status-word ranges and areas.
constexpr uint32_t kAreaStatus = 0;
constexpr uint32_t kAreaCalibration = 3;
constexpr uint32_t kStackedStreamArea = 0x10001u;

} // namespace acqlink
