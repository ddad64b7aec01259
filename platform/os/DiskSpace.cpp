/*
 * Measures and classifies volumes through QStorageInfo. A path is first walked up to an ancestor
 * that exists, and the volume holding that ancestor is then measured or tested. The drive listing
 * applies the same test to each mounted volume as the path check does, so both agree on what
 * counts as a fixed drive.
 */
#include "platform/os/DiskSpace.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>

namespace {

// The nearest existing folder of path, so that a folder about to be created is asked about
// through its parent.
QString existingAncestor(const QString &path)
{
    QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // With only "/data" present, "/data/new/run" is cut to "/data/new" and then to "/data", where
    // the loop stops.
    while (!p.isEmpty() && !QFileInfo::exists(p)) {
        const int slash = p.lastIndexOf(QLatin1Char('/'));
        // For a missing "/foo" the slash is at 0; cutting there would leave an empty path, so the
        // root is returned instead.
        if (slash <= 0)
            return QStringLiteral("/");
        p.truncate(slash);
    }
    return p;
}

DiskSpace spaceOf(const QStorageInfo &storage)
{
    DiskSpace space;
    if (!storage.isValid() || !storage.isReady())
        return space;
    space.valid = true;
    // A negative size cast straight to uint64_t would turn into a huge one, so it is raised to 0
    // first.
    space.totalBytes = uint64_t(std::max<qint64>(0, storage.bytesTotal()));
    space.freeBytes = uint64_t(std::max<qint64>(0, storage.bytesFree()));
    space.availableBytes = uint64_t(std::max<qint64>(0, storage.bytesAvailable()));
    return space;
}

bool isFixedFileSystem(const QStorageInfo &storage)
{
    // What a user would not call a local disk: network shares, memory-backed and kernel
    // file systems, and read-only images such as squashfs packages.
    static const char *const excluded[] = {
        "autofs", "binfmt_misc", "bpf", "cgroup", "cgroup2", "cifs", "configfs", "debugfs",
        "devpts", "devtmpfs", "efivarfs", "fuse.gvfsd-fuse", "fuse.sshfs", "fusectl",
        "hugetlbfs", "mqueue", "nfs", "nfs4", "nsfs", "proc", "pstore", "ramfs", "rpc_pipefs",
        "securityfs", "smb3", "smbfs", "squashfs", "sysfs", "tmpfs", "tracefs", "9p"};
    const QByteArray type = storage.fileSystemType();
    for (const char *name : excluded) {
        // The whole type name must match: "fuse.sshfs" is refused, while a fuse type missing from
        // the list goes on to the checks below.
        if (type == name)
            return false;
    }
    return storage.isValid() && storage.isReady() && !storage.isReadOnly() && storage.bytesTotal() > 0;
}

} // namespace

DiskSpace QueryDiskSpace(const QString &path)
{
    return spaceOf(QStorageInfo(existingAncestor(path)));
}

QList<FixedDrive> ListFixedDrives()
{
    QList<FixedDrive> drives;
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        if (!isFixedFileSystem(storage))
            continue;
        FixedDrive drive;
        drive.rootPath = storage.rootPath();
        drive.space = spaceOf(storage);
        drives.append(drive);
    }
    std::sort(drives.begin(), drives.end(),
              [](const FixedDrive &a, const FixedDrive &b) { return a.rootPath < b.rootPath; });
    return drives;
}

bool IsOnFixedDrive(const QString &path)
{
    return isFixedFileSystem(QStorageInfo(existingAncestor(path)));
}
