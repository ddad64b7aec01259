#pragma once
// One entry of the program's device list: a real instrument or one of the run time's demo models.

#include <cstddef>
#include <cstdint>

struct PA_DEV_MODEL_INFO
{
    char modelName[16];     // catalogue name, zero-terminated (cut to 15 characters)
    char identity[32];      // the instrument's identity text; empty for a demo model
    int32_t deviceIndex;    // list index of a real instrument; minus the model id for a demo model
    uint32_t modelId;
    uint32_t reserved;      // not filled by the device list
    int32_t usbGeneration;  // 3 = USB 3; 0 for a demo model
    uint32_t modelFlags;    // the model's row flags (port kinds)
    uint32_t capability;    // the model's second capability bit (stack-capable)

    // True on USB 3. Otherwise tells the user to move the instrument to a USB 3 port (a modal
    // critical box) and gives false.
    bool checkUsb3() const;
};

static_assert(sizeof(PA_DEV_MODEL_INFO) == 72, "device list entry is 72 bytes");
static_assert(offsetof(PA_DEV_MODEL_INFO, deviceIndex) == 48, "device index after the texts");
static_assert(offsetof(PA_DEV_MODEL_INFO, usbGeneration) == 60, "USB generation after the spare word");
