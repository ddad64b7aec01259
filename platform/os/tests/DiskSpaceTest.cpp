/*
 * Compares the disk-space queries with an independent reading, Python's os.statvfs on the same
 * temporary folder, and checks relations that must hold on whatever machine runs the tests. Sizes
 * are not fixed in advance, since they depend on the disk below.
 */
#include "platform/os/DiskSpace.h"

#include "testing/python/RunPython.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

TEST(DiskSpace, AgreesWithStatvfs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const jxtest::PythonRun run = jxtest::RunPython({QStringLiteral("-c"),
                                                     QStringLiteral("import os,sys\n"
                                                                    "s=os.statvfs(sys.argv[1])\n"
                                                                    "print(s.f_blocks*s.f_frsize, s.f_bavail*s.f_frsize)"),
                                                     dir.path()});
    ASSERT_TRUE(run.ok()) << run;
    const QString reply = QString::fromUtf8(run.out).trimmed();
    const QStringList parts = reply.split(QLatin1Char(' '));
    // The script prints total and available bytes with one blank between them, so other output
    // would change the count.
    ASSERT_EQ(parts.size(), 2) << reply.toStdString();

    const DiskSpace space = QueryDiskSpace(dir.path());
    ASSERT_TRUE(space.valid);
    // The total must match exactly, since writing files does not change it.
    EXPECT_EQ(space.totalBytes, parts[0].toULongLong());
    // Other processes write meanwhile: allow 256 MiB of drift.
    const double drift = double(space.availableBytes) - parts[1].toDouble();
    EXPECT_LT(std::abs(drift), 256.0 * 1024 * 1024);
    // Available space leaves out blocks reserved for root, so it may be below the free space but
    // not above it.
    EXPECT_LE(space.availableBytes, space.freeBytes);
    EXPECT_LE(space.freeBytes, space.totalBytes);
}

TEST(DiskSpace, AFolderNotYetCreatedIsAskedThroughItsParent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const DiskSpace parent = QueryDiskSpace(dir.path());
    // None of the three folder levels exists, so the query has to climb several steps to the
    // temporary folder, and it must cope with the trailing slash.
    const DiskSpace missing = QueryDiskSpace(dir.path() + QStringLiteral("/not/yet/made/"));
    ASSERT_TRUE(missing.valid);
    EXPECT_EQ(missing.totalBytes, parent.totalBytes);
}

TEST(DiskSpace, FixedDrivesAreMountedFolders)
{
    // The list may be empty, for instance in a container; the loop then checks nothing.
    for (const FixedDrive &drive : ListFixedDrives()) {
        EXPECT_TRUE(QFileInfo(drive.rootPath).isDir()) << drive.rootPath.toStdString();
        EXPECT_TRUE(drive.space.valid);
        EXPECT_GT(drive.space.totalBytes, 0u);
        EXPECT_TRUE(IsOnFixedDrive(drive.rootPath));
    }
    // /proc is kept by the kernel and lies on no disk.
    EXPECT_FALSE(IsOnFixedDrive(QStringLiteral("/proc/self")));
}
