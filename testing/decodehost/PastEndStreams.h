#pragma once
// An outside host for the report walk past the record count: it serves a StreamHost's finished
// decode and counts how often the code count is asked once the walk has read its last record,
// setting its own stop word at the `stopAt`-th such ask (0: never). A report that leaves records
// at its end unread (a closing separator) names how many.

#include "testing/decodehost/StreamHost.h"

#include "common/plugin/PluginContract.h"

#include <algorithm>
#include <cstdint>

struct PastEndStreams {
    const StreamHost *inner = nullptr;
    HostStreams streams{};
    int64_t unreadAtEnd = 0;
    int64_t highestRead = -1;
    int asksAtEnd = 0;
    int stopAt = 0;
    uint32_t stop = 0;

    static PastEndStreams *of(uint64_t user) { return reinterpret_cast<PastEndStreams *>(user); }
    explicit PastEndStreams(const StreamHost &host, int64_t unread = 0) : inner(&host), unreadAtEnd(unread)
    {
        streams = *host.Streams();
        streams.user = uint64_t(uintptr_t(this));
        streams.pfnGet = [](uint64_t user, int32_t stream, int64_t index) -> const void * {
            PastEndStreams &h = *of(user);
            h.highestRead = std::max(h.highestRead, index);
            const HostStreams &s = *h.inner->Streams();
            return s.pfnGet(s.user, stream, index);
        };
        streams.pfnCount = [](uint64_t user, int32_t stream) -> int64_t {
            PastEndStreams &h = *of(user);
            const HostStreams &s = *h.inner->Streams();
            const int64_t n = s.pfnCount(s.user, stream);
            if (stream == kHostStreamCodes && h.highestRead >= n - 1 - h.unreadAtEnd) {
                ++h.asksAtEnd;
                if (h.asksAtEnd == h.stopAt)
                    PluginStoreStopWord(&h.stop, 1);
            }
            return n;
        };
    }
};
