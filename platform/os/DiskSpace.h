#pragma once
// Local disks and their free space. Mount points stand in for drive letters: a "drive" is a
// mounted local file system, named by its mount point.

#include <QList>
#include <QString>

#include <cstdint>

struct DiskSpace
{
    bool valid = false;          // false when the volume could not be asked
    uint64_t totalBytes = 0;     // size of the volume
    uint64_t freeBytes = 0;      // free bytes, including those kept back for the super-user
    uint64_t availableBytes = 0; // free bytes this user may fill
};

struct FixedDrive
{
    QString rootPath; // mount point, e.g. "/" or "/data"
    DiskSpace space;
};

// Space of the volume that holds path (the path itself need not exist yet: its nearest
// existing parent decides).
DiskSpace QueryDiskSpace(const QString &path);

// The mounted local disk file systems with a size above 0, in mount-point order. Network,
// memory-backed, read-only and kernel pseudo file systems are not listed.
QList<FixedDrive> ListFixedDrives();

// True when path lies on one of the drives ListFixedDrives gives.
bool IsOnFixedDrive(const QString &path);
