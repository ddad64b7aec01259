// The analysers' USB controller protocol as their firmware speaks it: the ids the controller
// shows, the driver's device interface, and the tagged blocks on the bulk pipes. One definition
// for the run time (libs/acqlink), the oscilloscope libraries and the simulated analysers (sim/).
#pragma once

#include <stdint.h>

// Vendor id of the analysers (their boot loader runs under the controller vendor's ids below).
#define ACQLINK_VENDOR_ID 0x207D
#define ACQLINK_BOOT_VENDOR_ID 0x04B4
#define ACQLINK_BOOT_PRODUCT_ID 0x00F3
// Device interface of the analysers' driver.
#define ACQLINK_INTERFACE_GUID "{AE18AA60-7F6A-11D4-97DD-00010229B959}"

// Tag of every command block (bytes 96 94 62 17 on the wire) and of status/information blocks.
#define ACQLINK_CMD_TAG 0x17629496u
#define ACQLINK_STATUS_TAG 0x96946217u
#define ACQLINK_CMD_BLOCK_SIZE 1024

#pragma pack(push, 1)

// Command block sent on bulk OUT (little-endian).
typedef struct PA_CMD_BLOCK
{
    uint8_t reserved[16];   // zero
    uint32_t tag;           // ACQLINK_CMD_TAG
    uint8_t command;
    uint8_t params[1003];   // command-specific
} PA_CMD_BLOCK;

#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(PA_CMD_BLOCK) == ACQLINK_CMD_BLOCK_SIZE, "command block is 1024 bytes");
#endif

// The oscilloscopes' controller: its vendor id and the command block its USB manager sends.
#define USBPORT_VENDOR_ID 0x5E17
#define USBPORT_SCOPE_PRODUCT_ID 0x0500
#define USBPORT_CMD_TAG 0x29993275u

#pragma pack(push, 1)

// Command block of the oscilloscopes (32 bytes, little-endian, one bulk-OUT transfer).
typedef struct USB_CMD_BLOCK
{
    uint32_t tag;           // USBPORT_CMD_TAG
    uint32_t command;
    uint32_t parameter;
    uint8_t reserved[20];   // zero
} USB_CMD_BLOCK;

#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(USB_CMD_BLOCK) == 32, "oscilloscope command block is 32 bytes");
#endif
