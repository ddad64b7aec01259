#pragma once
// One row of the connection report a VISA driver hands over after a failed open: one
// instrument it tried, the status of its last step and what the instrument answered.

#include <cstddef>
#include <cstdint>

struct StackConnectRow
{
    uint32_t session;             // instrument session that answered, 0 when the open failed
    int32_t status;               // VISA status of the last step; 0 a known model; -1 an unknown one
    uint8_t usbSearch;            // 1 for rows of the USB search, 0 for the TCP/IP row
    char resource[256];           // resource descriptor or TCP/IP resource string, NUL-terminated
    char identification[4096];    // the identification reply as read, NUL-terminated
    // (3 bytes of padding: rows are contiguous, 4364 bytes each)
};
static_assert(sizeof(StackConnectRow) == 4364, "StackConnectRow is 4364 bytes");
static_assert(offsetof(StackConnectRow, usbSearch) == 8, "StackConnectRow layout");
static_assert(offsetof(StackConnectRow, resource) == 9, "StackConnectRow layout");
static_assert(offsetof(StackConnectRow, identification) == 265, "StackConnectRow layout");
