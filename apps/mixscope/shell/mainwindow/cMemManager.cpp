#include "apps/mixscope/shell/mainwindow/cMemManager.h"

#include "platform/os/MemoryStatus.h"

#include <QFile>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

namespace {

int clampKB(uint64_t kb)
{
    return static_cast<int>(std::min<uint64_t>(kb, std::numeric_limits<int>::max()));
}

// Resident set size of this process in KiB; 0 when /proc cannot be read.
uint64_t residentKB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    const long page = sysconf(_SC_PAGESIZE);
    return fields[1].toULongLong() * static_cast<uint64_t>(page > 0 ? page : 4096) / 1024;
}

} // namespace

cMemManager::cMemManager()
{
    updateMemoryStatus();
    iMemoryPercent = 50;
}

void cMemManager::updateMemoryStatus()
{
    iAvailKB = clampKB(QueryMemoryStatus().availablePhysicalBytes / 1024);
    // Hands freed heap pages back to the system, as trimming the working set does elsewhere.
    malloc_trim(0);
    iWorkingSetKB = clampKB(residentKB());
    iUsableKB = static_cast<int>(0.8 * iAvailKB);
}

void cMemManager::setMemoryPercent(unsigned int percent)
{
    iMemoryPercent = percent <= 100 ? static_cast<int>(percent) : 50;
}

unsigned int totalPhysicalMemoryMB()
{
    return static_cast<unsigned int>(QueryMemoryStatus().totalPhysicalBytes / (1024 * 1024));
}
