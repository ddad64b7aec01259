/*
 * Works out total memory, available memory and load from the text of /proc/meminfo, and falls back
 * to sysinfo when that yields no total. Both ways cap available at total and share one percentage
 * calculation. A total of 0 is the sign of failure throughout.
 */
#include "platform/os/MemoryStatus.h"

#include <QFile>
#include <QList>

#include <sys/sysinfo.h>

namespace {

// Value of one "Name:   1234 kB" line in bytes; false when the line is absent.
bool meminfoField(const QList<QByteArray> &lines, const QByteArray &name, uint64_t &bytes)
{
    // The colon keeps a longer field name that begins with the same letters from matching.
    const QByteArray prefix = name + ':';
    for (const QByteArray &line : lines) {
        if (!line.startsWith(prefix))
            continue;
        // Runs of blanks are collapsed so that the number is the first part: "   1234 kB" gives
        // "1234" and "kB", hence 1263616 bytes.
        const QList<QByteArray> parts = line.mid(prefix.size()).simplified().split(' ');
        bool ok = false;
        const qulonglong value = parts.value(0).toULongLong(&ok);
        if (!ok)
            return false;
        const bool inKiB = parts.size() > 1 && parts[1].toLower() == "kb";
        bytes = inKiB ? uint64_t(value) * 1024u : uint64_t(value);
        return true;
    }
    return false;
}

uint32_t loadPercent(uint64_t total, uint64_t available)
{
    // This guards both the division by zero and the unsigned subtraction below.
    if (total == 0 || available >= total)
        return 0;
    // Adding half the total rounds to the nearest percent: total 8 and available 3 give (500 + 4)
    // / 8 = 63.
    return uint32_t(((total - available) * 100u + total / 2) / total);
}

} // namespace

MemoryStatus MemoryStatusFromMeminfo(const QByteArray &meminfo)
{
    MemoryStatus status;
    const QList<QByteArray> lines = meminfo.split('\n');
    uint64_t total = 0;
    if (!meminfoField(lines, "MemTotal", total) || total == 0)
        return status;
    uint64_t available = 0;
    if (!meminfoField(lines, "MemAvailable", available)) {
        // These start at 0 and the results of the look-ups are ignored, so an absent line simply
        // adds nothing to the sum.
        uint64_t freeBytes = 0, buffers = 0, cached = 0;
        meminfoField(lines, "MemFree", freeBytes);
        meminfoField(lines, "Buffers", buffers);
        meminfoField(lines, "Cached", cached);
        available = freeBytes + buffers + cached;
    }
    if (available > total)
        available = total;
    status.totalPhysicalBytes = total;
    status.availablePhysicalBytes = available;
    status.memoryLoadPercent = loadPercent(total, available);
    return status;
}

MemoryStatus QueryMemoryStatus()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (file.open(QIODevice::ReadOnly)) {
        const MemoryStatus status = MemoryStatusFromMeminfo(file.readAll());
        if (status.totalPhysicalBytes != 0)
            return status;
    }
    // Without /proc: sysinfo knows no page cache, so free + buffers stands in for available.
    MemoryStatus status;
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return status;
    // The sysinfo counts are in units of mem_unit bytes; a unit of 0 is taken as 1 so the sizes
    // are not wiped out.
    const uint64_t unit = info.mem_unit ? info.mem_unit : 1;
    status.totalPhysicalBytes = uint64_t(info.totalram) * unit;
    status.availablePhysicalBytes = (uint64_t(info.freeram) + uint64_t(info.bufferram)) * unit;
    if (status.availablePhysicalBytes > status.totalPhysicalBytes)
        status.availablePhysicalBytes = status.totalPhysicalBytes;
    status.memoryLoadPercent = loadPercent(status.totalPhysicalBytes, status.availablePhysicalBytes);
    return status;
}
