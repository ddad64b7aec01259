/*
 * Times exported packets and names their files. Start picks the time source and must come before
 * Time, which only reads that choice, so one decode never mixes host time with wall-clock time.
 * The two naming functions are independent of the clock object.
 */
#include "plugins/framework/pcap/PcapClock.h"

#include "common/plugin/PluginExports.h"
#include "plugins/framework/export/MsgStore.h"

#include <algorithm>

void PcapClock::Start(std::time_t now)
{
    *this = PcapClock();
    m_baseSeconds = int64_t(now);
    PluginTimingBlock timing{};
    timing.dwLength = kTimingBlockKept;
    if (GetMsgInfo(kMsgTimingBlock, &timing) && timing.u64PsPerSample != 0) {
        // Microseconds win over milliseconds; if both are zero, the wall clock stays in use.
        const uint64_t base = timing.u64StartUs ? timing.u64StartUs : timing.u64StartMs * 1000;
        if (base != 0) {
            m_hostTime = true;
            m_baseMicros = base;
            m_psPerSample = timing.u64PsPerSample;
        }
    }
}

void PcapClock::Time(int64_t position, int64_t first, uint64_t rate, uint32_t *seconds, uint32_t *micros) const
{
    *seconds = *micros = 0;
    if (rate == 0 || position < 0)
        return;
    if (m_hostTime) {
        // The product is taken in 128 bits because picoseconds can outgrow 64. Position 2,000,000
        // at 10,000 ps adds 20,000 microseconds.
        const unsigned __int128 t = (unsigned __int128)uint64_t(position) * m_psPerSample / 1000000 + m_baseMicros;
        *seconds = uint32_t(t / 1000000);
        *micros = uint32_t(t % 1000000);
        return;
    }
    // Positions before the range start count as the start itself.
    const uint64_t q = uint64_t(std::max<int64_t>(position - first, 0));
    uint64_t s = q / rate + uint64_t(m_baseSeconds);
    // Only the remainder is scaled: 10,000,000 samples at 4,000,000 per second give 2 s and
    // 500,000 microseconds.
    uint64_t us = uint64_t((unsigned __int128)(q % rate) * 1000000 / rate);
    s += us / 1000000;
    us %= 1000000;
    *seconds = uint32_t(s);
    *micros = uint32_t(us);
}

std::string PcapFileName(const char *prefix, std::time_t now, const std::string &folder)
{
    char stamp[32] = "00000000_000000";
    std::tm local{};
    if (localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", &local);
    const std::string name = std::string(prefix) + stamp + ".pcap";
    if (folder.empty())
        return name;
    const char last = folder.back();
    return folder + (last == '/' || last == '\\' ? "" : "/") + name;
}

std::string PcapHostFolder()
{
    char folder[261] = {};
    if (!GetMsgInfo(kMsgDataFolder, folder))
        folder[0] = 0;
    // Guarantees a terminator even if the buffer was filled completely.
    folder[260] = 0;
    return folder;
}
