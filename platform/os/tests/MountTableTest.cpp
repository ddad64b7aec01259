// The mount table as the kernel lists it, which file systems count as local disks, and the mount
// that holds a path.
#include "platform/os/MountTable.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

TEST(MountTable, MountInfoLinesAndTheVolumeOfAPath)
{
    const QByteArray text =
        "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
        "30 22 0:25 / /run rw,nosuid - tmpfs tmpfs rw,size=100k\n"
        "31 22 0:40 / /mnt/my\\040share rw - nfs4 server:/export rw\n"
        "32 22 8:17 / /data rw master:3 shared:7 - xfs /dev/sdb1 rw\n"
        "broken line\n"
        "40 22 0:50 / /home/u/remote rw - fuse.sshfs u@host: rw\n";
    const QList<MountEntry> m = ParseMountInfo(text);
    ASSERT_EQ(m.size(), 5);
    EXPECT_EQ(m[2].mountPoint, QStringLiteral("/mnt/my share"));
    EXPECT_EQ(m[3].fsType, QStringLiteral("xfs"));
    EXPECT_EQ(m[3].source, QStringLiteral("/dev/sdb1"));
    const bool local[] = {true, false, false, true, false};
    for (int i = 0; i < m.size(); ++i)
        EXPECT_EQ(IsLocalMount(m[i]), local[i]) << i;
    struct Case
    {
        const char *path;
        const char *mount;
    };
    const Case cases[] = {{"/data/x/y", "/data"}, {"/data", "/data"}, {"/database", "/"}, {"/run/z", "/run"}, {"/", "/"}};
    for (const Case &c : cases) {
        const MountEntry *e = MountOf(m, QLatin1String(c.path));
        ASSERT_NE(e, nullptr) << c.path;
        EXPECT_EQ(e->mountPoint, QLatin1String(c.mount)) << c.path;
    }
    // The system's own table lists "/" and statvfs answers for it.
    const QList<MountEntry> system = ReadMountTable();
    EXPECT_NE(MountOf(system, QDir::tempPath()), nullptr);
    EXPECT_TRUE(QueryVolumeSpace(QStringLiteral("/")).valid);
    EXPECT_FALSE(QueryVolumeSpace(QStringLiteral("/no/such/folder")).valid);
}

} // namespace
