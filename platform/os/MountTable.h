#pragma once
// The mounted file systems as the kernel lists them (/proc/self/mountinfo), and the space of one
// through statvfs. A "local volume" is a file system on a block device: network shares (nfs,
// cifs, smb3, sshfs, ...), memory-backed and kernel file systems are not.

#include <QList>
#include <QString>

#include <cstdint>

struct MountEntry
{
    QString mountPoint; // "/" or "/data", escapes such as "\040" decoded
    QString fsType;     // "ext4", "nfs4", "fuse.sshfs"
    QString source;     // "/dev/sda1", "server:/export", "tmpfs"
};

struct VolumeSpace
{
    bool valid = false;          // false when statvfs failed
    uint64_t totalBytes = 0;     // size of the volume
    uint64_t availableBytes = 0; // free bytes this user may fill
};

// The entries of a mountinfo text in the kernel's order; lines that do not parse are skipped.
QList<MountEntry> ParseMountInfo(const QByteArray &text);
// The entries of /proc/self/mountinfo (empty when it cannot be read).
QList<MountEntry> ReadMountTable();
// True for a file system on a block device that is not a network file system.
bool IsLocalMount(const MountEntry &entry);
// The entry whose mount point holds path (the longest mount point that is path or a parent
// folder of it; the last one mounted there wins); null when none does.
const MountEntry *MountOf(const QList<MountEntry> &mounts, const QString &path);
// statvfs of path.
VolumeSpace QueryVolumeSpace(const QString &path);
