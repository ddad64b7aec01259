/*
 * Keeps the latest values the host sends and hands them back under the same type numbers. The low
 * 16 bits of a type select a field of one shared store: StoreMsgInfo writes that field and
 * GetMsgInfo copies it into the caller's memory. Storing, reading and clearing hold the same lock
 * for their whole body, so a value of several bytes is not seen half written. A field that no
 * message has set reads as zero, or as false for the two flags.
 */
#include "plugins/framework/export/MsgStore.h"

#include "common/plugin/PluginExports.h"

#include <cstring>
#include <mutex>

namespace {

struct MsgStore {
    char dataFolder[260];
    int32_t channels[16];
    int32_t keyed[kMsgKeyCount];
    int32_t value6;
    uint64_t values7[4];
    uint64_t channelTable;
    bool hostIdentity;
    bool deviceFamily;
    uint8_t timing[kTimingBlockKept];
};

// Calls for different instances may overlap (DataConv on the GUI thread while a decode runs), so
// the store is read and written under a lock.
std::mutex g_lock;
MsgStore g_store{};

} // namespace

void ResetMsgStore()
{
    std::lock_guard<std::mutex> guard(g_lock);
    g_store = MsgStore{};
}

// Null data leaves the field's earlier value in place, except for kMsgDeviceFamily, where the
// arrival of the message is itself the information.
void StoreMsgInfo(uint32_t type, const void *data)
{
    std::lock_guard<std::mutex> guard(g_lock);
    const uint32_t kind = type & 0xFFFF;
    switch (kind) {
    case kMsgDataFolder:
        if (data) {
            std::memset(g_store.dataFolder, 0, sizeof g_store.dataFolder);
            // At most 259 characters are copied, so the last of the 260 bytes stays zero and a
            // longer path is cut but still terminated.
            std::strncpy(g_store.dataFolder, static_cast<const char *>(data), sizeof g_store.dataFolder - 1);
        }
        break;
    case kMsgChannelList:
        if (data) {
            const int32_t *list = static_cast<const int32_t *>(data);
            for (int i = 0; i < 16; ++i) {
                // The end mark -1 is stored too; entries after it keep what an earlier, longer
                // list left there.
                g_store.channels[i] = list[i];
                if (list[i] == -1)
                    break;
            }
        }
        break;
    case kMsgKeyedValue: {
        // The high half of the type is the key, so 2 in the upper 16 bits addresses keyed[2]; a
        // key past the array is dropped.
        const uint32_t key = type >> 16;
        if (data && key < kMsgKeyCount)
            g_store.keyed[key] = *static_cast<const int32_t *>(data);
        break;
    }
    case kMsgHostValue6:
        if (data)
            g_store.value6 = *static_cast<const int32_t *>(data);
        break;
    case kMsgHostValues7:
        if (data)
            std::memcpy(g_store.values7, data, sizeof g_store.values7);
        break;
    case kMsgChannelTable:
        // Keeps the eight bytes found at data as a value, not a copy of what that value may refer
        // to.
        if (data)
            std::memcpy(&g_store.channelTable, data, sizeof g_store.channelTable);
        break;
    case kMsgHostIdentity:
        // A match sets the flag and a later mismatch does not clear it; ResetMsgStore does.
        if (data && std::memcmp(data, kMsgHostIdentityText, sizeof kMsgHostIdentityText) == 0)
            g_store.hostIdentity = true;
        break;
    case kMsgDeviceFamily:
        g_store.deviceFamily = true;
        break;
    case kMsgTimingBlock:
        if (data) {
            uint32_t length;
            std::memcpy(&length, data, sizeof length);
            // The block starts with its own length. Zero or a length beyond the store's room
            // counts as a full block, so the sender must then have kTimingBlockKept readable
            // bytes.
            if (length == 0 || length > kTimingBlockKept)
                length = kTimingBlockKept;
            // Cleared first so that a shorter block does not keep the tail of the previous one.
            std::memset(g_store.timing, 0, sizeof g_store.timing);
            std::memcpy(g_store.timing, data, length);
            const uint32_t kept = kTimingBlockKept;
            std::memcpy(g_store.timing, &kept, sizeof kept);
        }
        break;
    default:
        break;
    }
}

bool GetMsgInfo(uint32_t type, void *data)
{
    std::lock_guard<std::mutex> guard(g_lock);
    const uint32_t kind = type & 0xFFFF;
    switch (kind) {
    case kMsgDataFolder:
        if (!data)
            return false;
        std::memcpy(data, g_store.dataFolder, sizeof g_store.dataFolder);
        return true;
    case kMsgChannelList: {
        if (!data)
            return false;
        int32_t *out = static_cast<int32_t *>(data);
        for (int i = 0; i < 16; ++i) {
            out[i] = g_store.channels[i];
            if (out[i] == -1)
                return false;
        }
        return true;
    }
    case kMsgKeyedValue: {
        const uint32_t key = type >> 16;
        if (!data || key >= kMsgKeyCount)
            return false;
        *static_cast<int32_t *>(data) = g_store.keyed[key];
        return true;
    }
    case kMsgHostValue6:
        if (!data)
            return false;
        *static_cast<int32_t *>(data) = g_store.value6;
        return true;
    case kMsgHostValues7:
        if (!data)
            return false;
        std::memcpy(data, g_store.values7, sizeof g_store.values7);
        return true;
    case kMsgChannelTable:
        if (!data)
            return false;
        std::memcpy(data, &g_store.channelTable, sizeof g_store.channelTable);
        return true;
    case kMsgHostIdentity:
        return g_store.hostIdentity;
    case kMsgDeviceFamily:
        return g_store.deviceFamily;
    case kMsgTimingBlock: {
        if (!data)
            return false;
        uint32_t size;
        // The first word of the caller's buffer is input, the room it has, and must be set before
        // the call.
        std::memcpy(&size, data, sizeof size);
        if (size == 0 || size > kTimingBlockKept)
            size = kTimingBlockKept;
        std::memcpy(data, g_store.timing, size);
        // A buffer under four bytes has no room for the size word: size 2 gets two bytes and
        // nothing more.
        if (size >= 4) {
            const uint32_t kept = kTimingBlockKept;
            std::memcpy(data, &kept, sizeof kept);
        }
        return true;
    }
    default:
        return false;
    }
}

int32_t GetHostValue6()
{
    // Call this without holding g_lock: GetMsgInfo takes it, and std::mutex is not recursive.
    int32_t value = 0;
    return GetMsgInfo(kMsgHostValue6, &value) ? value : -1;
}
