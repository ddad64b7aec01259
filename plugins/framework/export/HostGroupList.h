#pragma once
// The host's channel groups (the table the host sends with SetMsgInfo type 8) as the decoders'
// channel lists show them.

#include <cstddef>
#include <cstdint>

// One entry of the host's table (256 of them).
struct HostChannelEntry {
    uint8_t channel;       // 0: capture channel
    uint8_t reserved1[11]; // 1
    char name[32];         // 12: group name, NUL-terminated unless it fills all 32
    uint8_t reserved44[44]; // 44
    int32_t kind;          // 88: kHostGroup... or a further channel of the open group
    uint32_t flags;        // 92: bit 1 hidden
    uint8_t reserved96[16]; // 96
};
static_assert(sizeof(HostChannelEntry) == 112);

constexpr int kHostChannelEntries = 256;
constexpr int32_t kHostGroupEnd = 0;      // end of the table
constexpr int32_t kHostGroupSingle = 1;   // a group of one channel
constexpr int32_t kHostGroupFirst = 2;    // first channel of a multi-channel group
constexpr int32_t kHostGroupLast = 9999;  // last channel of a multi-channel group
constexpr uint32_t kHostChannelHidden = 0x2;

// One group as the decoders list it.
struct ChannelGroupRecord {
    uint32_t complete;     // 0: kChannelGroupComplete once the group is closed
    char name[32];         // 4: NUL-terminated (at most 31 characters kept)
    int32_t type;          // 36: 0 single channel, 1 multi-channel
    uint8_t channels[88];  // 40: capture channels, ended by 0xFF
};
static_assert(sizeof(ChannelGroupRecord) == 128);

constexpr uint32_t kChannelGroupComplete = 0x80;

// Walks `table` (kHostChannelEntries entries) up to its end entry and writes the complete groups
// into out (at most maxGroups), leaving hidden entries out unless includeHidden. A group still open
// at the end of the table, or left open by the next first channel, is not written. Channels beyond
// the record's room are dropped. Returns the number of groups written.
int HostGroupListOf(const HostChannelEntry *table, ChannelGroupRecord *out, int maxGroups, bool includeHidden);

// HostGroupListOf over the table the host sent (0 when it sent none).
int HostGroupList(ChannelGroupRecord *out, int maxGroups, bool includeHidden);
