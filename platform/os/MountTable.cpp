#include "platform/os/MountTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/statvfs.h>

namespace {

// mountinfo writes blanks, tabs, newlines and backslashes in paths as three octal digits.
QString Unescape(const QByteArray &field)
{
    QByteArray out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code < 256) {
                out.append(char(code));
                i += 3;
                continue;
            }
        }
        out.append(field.at(i));
    }
    return QString::fromUtf8(out);
}

} // namespace

QList<MountEntry> ParseMountInfo(const QByteArray &text)
{
    QList<MountEntry> entries;
    for (const QByteArray &line : text.split('\n')) {
        // id parent major:minor root mount-point options [optional fields...] - type source super-options
        const QList<QByteArray> fields = line.split(' ');
        const int dash = fields.indexOf("-");
        if (fields.size() < 10 || dash < 6 || dash + 2 >= fields.size())
            continue;
        MountEntry entry;
        entry.mountPoint = Unescape(fields.at(4));
        entry.fsType = Unescape(fields.at(dash + 1));
        entry.source = Unescape(fields.at(dash + 2));
        if (entry.mountPoint.startsWith(QLatin1Char('/')))
            entries.append(entry);
    }
    return entries;
}

QList<MountEntry> ReadMountTable()
{
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseMountInfo(file.readAll());
}

bool IsLocalMount(const MountEntry &entry)
{
    static const char *const network[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p",
                                          "ceph", "glusterfs", "fuse.sshfs", "fuse.gvfsd-fuse", "davfs"};
    for (const char *type : network)
        if (entry.fsType == QLatin1String(type))
            return false;
    // Only a block device is a disk: "/dev/sda1", "/dev/mapper/root", "/dev/nvme0n1p2".
    return entry.source.startsWith(QLatin1String("/dev/")) && !entry.source.startsWith(QLatin1String("/dev/loop"));
}

const MountEntry *MountOf(const QList<MountEntry> &mounts, const QString &path)
{
    QString p = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // An existing folder is taken at its real place, so that a link into another disk counts
    // as that disk; a folder still to be made is taken as written.
    const QString real = QFileInfo(p).canonicalFilePath();
    if (!real.isEmpty())
        p = real;
    const MountEntry *best = nullptr;
    for (const MountEntry &m : mounts) {
        const QString &mp = m.mountPoint;
        const bool holds = mp == QLatin1String("/") || p == mp || p.startsWith(mp + QLatin1Char('/'));
        if (holds && (!best || mp.size() >= best->mountPoint.size()))
            best = &m;
    }
    return best;
}

VolumeSpace QueryVolumeSpace(const QString &path)
{
    VolumeSpace space;
    struct statvfs s {};
    if (::statvfs(QFile::encodeName(path).constData(), &s) != 0)
        return space;
    space.valid = true;
    space.totalBytes = uint64_t(s.f_blocks) * s.f_frsize;
    space.availableBytes = uint64_t(s.f_bavail) * s.f_frsize;
    return space;
}
