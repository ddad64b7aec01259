/*
 * Turns the host's channel table into group records holding a name, a type and a channel list
 * ended by 0xFF. HostGroupList gets the table's address from the message store and hands it to
 * HostGroupListOf, which walks the entries once. Each group is built in the next free output
 * record and counted only when its last entry arrives.
 */
#include "plugins/framework/export/HostGroupList.h"

#include "common/plugin/PluginExports.h"
#include "plugins/framework/export/MsgStore.h"

#include <cstring>

namespace {

constexpr size_t kRoom = sizeof(ChannelGroupRecord::channels) - 1; // the last byte is kept for the 0xFF

void startGroup(ChannelGroupRecord &g, const HostChannelEntry &e, int32_t type)
{
    std::memset(&g, 0, sizeof g);
    const void *end = std::memchr(e.name, 0, sizeof e.name);
    const size_t n = end ? size_t(static_cast<const char *>(end) - e.name) : sizeof e.name;
    // A longer name is cut, and the zeroed record supplies its NUL.
    std::memcpy(g.name, e.name, n < sizeof g.name ? n : sizeof g.name - 1);
    g.type = type;
    // Unused slots hold 0xFF, so the list is ended wherever filling stops.
    std::memset(g.channels, 0xFF, sizeof g.channels);
}

} // namespace

int HostGroupListOf(const HostChannelEntry *table, ChannelGroupRecord *out, int maxGroups, bool includeHidden)
{
    if (!table || !out || maxGroups <= 0)
        return 0;
    int count = 0;
    bool open = false;
    size_t used = 0;
    const auto add = [&](uint8_t channel) {
        // Channels beyond the room are dropped, but the group can still complete.
        if (used < kRoom)
            out[count].channels[used++] = channel;
    };
    for (int i = 0; i < kHostChannelEntries && count < maxGroups; ++i) {
        const HostChannelEntry &e = table[i];
        if (e.kind == kHostGroupEnd)
            break;
        if ((e.flags & kHostChannelHidden) && !includeHidden)
            continue;
        if (e.kind == kHostGroupSingle) {
            startGroup(out[count], e, 0);
            out[count].channels[0] = e.channel;
            out[count++].complete = kChannelGroupComplete;
            open = false;
        } else if (e.kind == kHostGroupFirst) {
            // If a group is still open, count has not moved, so the new group overwrites the
            // unfinished one.
            startGroup(out[count], e, 1);
            used = 0;
            add(e.channel);
            // Other kinds of entry are ignored until a group has been opened.
            open = true;
        } else if (open) {
            add(e.channel);
            if (e.kind == kHostGroupLast) {
                out[count++].complete = kChannelGroupComplete;
                open = false;
            }
        }
    }
    // A group left open may have been written into the next free record: it does not count.
    if (open && count < maxGroups)
        std::memset(&out[count], 0, sizeof out[count]);
    return count;
}

int HostGroupList(ChannelGroupRecord *out, int maxGroups, bool includeHidden)
{
    uint64_t address = 0;
    if (!GetMsgInfo(kMsgChannelTable, &address) || address == 0)
        return 0;
    return HostGroupListOf(reinterpret_cast<const HostChannelEntry *>(uintptr_t(address)), out, maxGroups,
                           includeHidden);
}
