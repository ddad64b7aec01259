#pragma once
// The protocol trigger ids of the oscilloscope program (0x1000 + n, 4097 to 4130) with the dialog
// each one opens, who makes that dialog, and the firmware block size of the program's build.

#include <cstdint>

namespace scopeapp::triggers {

enum class TriggerDialogMaker : uint8_t
{
    None,    // no dialog (4120)
    Factory, // CreateProtocolTriggerDialog, from the registry
    Opener,  // TrigParam_Protocol::OpenTriggerDialog builds it itself (4105, 4129)
};

struct ProtocolTriggerEntry
{
    int32_t id;
    const char *protocol;
    const char *dialogClass;    // null for none
    TriggerDialogMaker maker;
    int32_t fwBlockSize;        // bytes of the dialog's firmware block
};

constexpr int32_t kFirstProtocolTriggerId = 4097;
constexpr int32_t kLastProtocolTriggerId = 4130;
constexpr int32_t kProtocolTriggerIdMask = 0x1FFF;
constexpr int32_t kI2STriggerId = 4105;
constexpr int32_t kMiniLedTriggerId = 4111;
constexpr int32_t kLaChannelTriggerId = 4129;

// One entry per id from 4097 to 4130, in id order.
extern const ProtocolTriggerEntry kProtocolTriggerTable[34];

// The entry of a masked id, null outside 4097 .. 4130.
const ProtocolTriggerEntry *FindProtocolTrigger(int32_t maskedId);

} // namespace scopeapp::triggers
